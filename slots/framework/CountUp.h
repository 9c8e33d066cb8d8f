#pragma once

// Counted amounts on texts (pots, the big-win and jackpot popups, bonus
// totals). The count is timed, not stepped: whatever the frame times, it
// reaches its goal at its end and shows the goal. A text runs one count-up
// at a time: starting one on a text that counts already stops the running
// one and counts on from the value shown (shell::TextCountUps keeps that
// record on the text).
//
// The value is written with "," between groups of three and at least two
// digits (core::AppUtils::FormatNumber); a count that is not above 0 shows "0".

#include <cstdint>

#include "engine/Object.h"
#include "engine/Routine.h"

namespace engine {
class Component;
class Text;
}  // namespace engine

namespace slots::kit {

struct CountUpStyle {
    float seconds = 0.5f;  // how long the number runs
    float scale = 1.0f;    // the text grows to this while it counts, then is set back to 1
    float delay = 0.0f;    // before the count starts
};

// How a slot counts: a pot's counter up to its new value, and the amount of a
// big-win or jackpot popup.
inline constexpr CountUpStyle kPotCountUp{0.5f, 1.0f, 0.0f};
inline constexpr CountUpStyle kPopupCountUp{1.5f, 1.5f, 0.0f};

// The value shown `elapsed` seconds into a count from `from` to `to` that
// runs `seconds`: linear, rounded, `to` from the end on.
std::int64_t CountUpValue(std::int64_t from, std::int64_t to, double elapsed, double seconds);

// The text as a count-up shows `value`.
void ShowCount(engine::Text& text, std::int64_t value);

// Starts the count on `owner` (it stops with the owner); returns its routine.
engine::RoutineHandle StartCountUp(engine::Component& owner, engine::Text* text, std::int64_t from,
                                   std::int64_t to, CountUpStyle style = {});

}  // namespace slots::kit
