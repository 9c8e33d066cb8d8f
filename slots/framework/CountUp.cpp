/*
 * Runs a number on a text as a coroutine that recomputes the value from elapsed time each frame.
 * StartCountUp gets a token and a start value from TextCountUps, starts the routine and attaches
 * it to that record. The routine reports each value it shows and ends the record under the same
 * token.
 */
#include "slots/framework/CountUp.h"

#include <cmath>

#include "core/AppUtils.h"
#include "engine/Component.h"
#include "engine/Node.h"
#include "engine/Tween.h"
#include "engine/World.h"
#include "engine/ui/Text.h"
#include "shell/CountUp.h"

namespace slots::kit {
namespace {

constexpr const char* kCountScaleTween = "count";

engine::Routine CountUp(engine::Ref<engine::Text> text, std::uint64_t token, std::int64_t from,
                        std::int64_t to, CountUpStyle style) {
    if (style.delay > 0) co_await engine::WaitSeconds(style.delay);
    // The text can be destroyed during any wait, so the Ref is tested again after each one; the
    // record is ended even then.
    if (!text) {
        shell::TextCountUps::End(nullptr, token);
        co_return;
    }
    engine::Tweens::Scale(&text->GetNode(), style.scale, style.seconds)
        .SetId(text.Get(), kCountScaleTween);
    double elapsed = 0;
    while (text) {
        const std::int64_t value = CountUpValue(from, to, elapsed, style.seconds);
        ShowCount(*text, value);
        shell::TextCountUps::Shown(text.Get(), token, value);
        // Rounding can reach the goal before the time is up, and from may equal to, so the time is
        // tested too and the scale tween gets its full run.
        if (value == to && elapsed >= style.seconds) break;
        co_await engine::NextFrame();
        if (!text) break;
        elapsed += text->GetWorld().GetTime().DeltaTime();
    }
    // The tween is killed first, so it can't write the scale again after the reset to 1.
    if (engine::Text* label = text.Get()) {
        label->GetWorld().Tweens().Kill(label, kCountScaleTween);
        label->GetNode().SetLocalScale(engine::Vec3::One());
    }
    shell::TextCountUps::End(text.Get(), token);
}

}  // namespace

std::int64_t CountUpValue(std::int64_t from, std::int64_t to, double elapsed, double seconds) {
    if (seconds <= 0 || elapsed >= seconds) return to;
    if (elapsed <= 0) return from;
    const long double part = static_cast<long double>(elapsed / seconds);
    // Both ends are widened before the subtraction, so to - from can't overflow int64. From 100 to
    // 200, 0.125 s into 0.5 s: part is 0.25 and the value 125.
    const long double value =
        static_cast<long double>(from) +
        (static_cast<long double>(to) - static_cast<long double>(from)) * part;
    return static_cast<std::int64_t>(std::llround(value));
}

void ShowCount(engine::Text& text, std::int64_t value) {
    text.SetText(value > 0 ? core::AppUtils::FormatNumber(value) : std::string("0"));
}

engine::RoutineHandle StartCountUp(engine::Component& owner, engine::Text* text, std::int64_t from,
                                   std::int64_t to, CountUpStyle style) {
    if (!text) return {};
    const shell::TextCountUps::Start start = shell::TextCountUps::Begin(text, from);
    // Uses start.from, not from: a text that was already counting goes on from the value it shows.
    engine::RoutineHandle routine = owner.StartRoutine(
        CountUp(engine::Ref<engine::Text>(text), start.token, start.from, to, style));
    shell::TextCountUps::Attach(text, start.token, &owner, routine);
    return routine;
}

}  // namespace slots::kit
