#pragma once

// Counted numbers on texts: a text runs at most one count-up at a time.
//
// Two count-ups writing the same text would fight frame by frame and leave
// whichever wrote last. So every count-up registers itself for its text here;
// a new count-up on that text stops the running one and starts from the value
// the text shows at that moment, which also keeps the number from jumping
// back. Count-ups are routines of whoever started them (the shell, the
// balance counter); the registry only remembers which routine writes which
// text and what it wrote last.

#include <cstdint>
#include <optional>

#include "engine/Object.h"
#include "engine/Routine.h"

namespace engine {
class Component;
class Text;
}  // namespace engine

namespace shell {

class TextCountUps {
  public:
    TextCountUps() = delete;

    struct Start {
        std::uint64_t token = 0;  // names this count-up in the calls below
        std::int64_t from = 0;    // where it starts counting
    };

    // Begins a count-up of `text` that would start at `from`: a count-up
    // already running on that text is stopped, and the new one starts from
    // the value it showed last instead.
    static Start Begin(const engine::Text* text, std::int64_t from);
    // The routine that runs the count-up, so a later one can stop it.
    static void Attach(std::uint64_t token, engine::Component* owner,
                       engine::RoutineHandle routine);
    // The count-up has written `shown` into its text.
    static void Shown(std::uint64_t token, std::int64_t shown);
    // The count-up has ended by itself.
    static void End(std::uint64_t token);

    // True while a count-up runs on `text`.
    static bool IsCounting(const engine::Text* text);
};

}  // namespace shell
