#pragma once

// Easing curves: pure functions from linear progress to eased progress.
//
// EaseValue(ease, t) takes t in [0, 1] (values outside are clamped) and returns
// the eased progress: 0 at t = 0 and exactly 1 at t = 1. Between the ends the
// back and elastic curves leave [0, 1] on purpose (an overshoot past the goal,
// or a wind-up before the start), so code that maps the result onto a value
// must not clamp it.
//
// The curves are Robert Penner's easing equations, in the forms published on
// easings.net: In starts slowly, Out ends slowly, InOut does both, and for
// every family Out(t) = 1 - In(1 - t). The back curves overshoot by
// kBackOvershoot (10 %); the elastic curves swing with amplitude 1 and a period
// of 0.3 (In, Out) or 0.45 (InOut) of the duration unless EaseOptions says
// otherwise.
//
// Tweens use kDefaultEase (OutQuad: a quick start that settles gently) when
// no ease is set.

#include <cstdint>
#include <string_view>

namespace engine {

// clang-format off
enum class Ease : std::uint8_t {
    Linear,
    InSine, OutSine, InOutSine,
    InQuad, OutQuad, InOutQuad,
    InCubic, OutCubic, InOutCubic,
    InQuart, OutQuart, InOutQuart,
    InQuint, OutQuint, InOutQuint,
    InExpo, OutExpo, InOutExpo,
    InCirc, OutCirc, InOutCirc,
    InBack, OutBack, InOutBack,
    InElastic, OutElastic, InOutElastic,
    InBounce, OutBounce, InOutBounce,
};
// clang-format on

// How many values Ease has (for tables that walk every curve).
inline constexpr int kEaseCount = static_cast<int>(Ease::InOutBounce) + 1;

// The ease of a tween that sets none.
inline constexpr Ease kDefaultEase = Ease::OutQuad;

// How far the back curves pull past their ends.
inline constexpr float kBackOvershoot = 1.70158f;

// Shape parameters of the back and elastic curves; the other curves ignore them.
struct EaseOptions {
    // Back curves: the overshoot (0 gives a plain cubic). InOutBack scales it by 1.525.
    float overshoot = kBackOvershoot;
    // Elastic curves: the swing's height relative to the distance (below 1 counts as 1).
    float amplitude = 1.0f;
    // Elastic curves: the swing's period as a fraction of the duration;
    // 0 or less picks the standard period (0.3, or 0.45 for InOutElastic).
    float period = 0.0f;
};

// Eased progress for linear progress t.
float EaseValue(Ease ease, float t, const EaseOptions& options = {});

// "OutBack"; "Ease(<n>)" for a value outside the enumeration.
std::string_view EaseName(Ease ease);

}  // namespace engine
