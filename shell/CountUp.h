#pragma once

// Counted numbers on texts: a text runs at most one count-up at a time.
//
// Two count-ups writing the same text would fight frame by frame and leave
// whichever wrote last. So every count-up registers itself with its text: a
// new count-up on that text stops the running one and starts from the value
// the text shows at that moment, which also keeps the number from jumping
// back. Count-ups are routines of whoever started them (the shell, the
// balance counter); the text keeps, in a small component of its node
// (TextCountUp), only which routine writes it and what it wrote last, so
// that record ends with the text.
//
//   const TextCountUps::Start start = TextCountUps::Begin(text, from);
//   handle = StartRoutine(CountUp(text, start.token, start.from, to));
//   TextCountUps::Attach(text, start.token, this, handle);
//   ... TextCountUps::Shown(text, token, value) each frame, End(text, token) at the end

#include <cstdint>

#include "engine/Component.h"
#include "engine/Object.h"
#include "engine/Routine.h"

namespace engine {
class Text;
}  // namespace engine

namespace shell {

// The count-up running on the text of its node, if any.
class TextCountUp final : public engine::Component {
    ENGINE_COMPONENT(TextCountUp)
  public:
    TextCountUp() = default;

    // The record TextCountUps keeps; nothing else writes it.
    bool Running() const;

    std::uint64_t token_ = 0;  // 0: none
    std::uint64_t last_token_ = 0;
    engine::Ref<engine::Component> owner_;
    engine::RoutineHandle routine_;
    std::int64_t shown_ = 0;
    bool attached_ = false;
};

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
    static Start Begin(engine::Text* text, std::int64_t from);
    // The routine that runs the count-up, so a later one can stop it.
    static void Attach(engine::Text* text, std::uint64_t token, engine::Component* owner,
                       engine::RoutineHandle routine);
    // The count-up has written `shown` into its text.
    static void Shown(engine::Text* text, std::uint64_t token, std::int64_t shown);
    // The count-up has ended by itself.
    static void End(engine::Text* text, std::uint64_t token);

    // True while a count-up runs on `text`.
    static bool IsCounting(const engine::Text* text);
};

}  // namespace shell
