#include "engine/Ease.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <numbers>

namespace engine {
namespace {

constexpr float kPi = std::numbers::pi_v<float>;
constexpr float kHalfPi = kPi / 2;
constexpr float kTwoPi = kPi * 2;

// Most families are written once as their In curve, and Out and InOut are
// derived from it, which keeps Out(t) = 1 - In(1 - t) true by construction.
float Power(float t, int n) {
    float r = t;
    for (int i = 1; i < n; ++i) r *= t;
    return r;
}

float InSine(float t) {
    return 1 - std::cos(t * kHalfPi);
}
float InExpo(float t) {
    return t <= 0 ? 0 : std::pow(2.0f, 10 * t - 10);
}
float InCirc(float t) {
    return 1 - std::sqrt(std::max(0.0f, 1 - t * t));
}
float InBack(float t, float s) {
    return t * t * ((s + 1) * t - s);
}

float ElasticPeriod(const EaseOptions& options, float standard) {
    return options.period > 0 ? options.period : standard;
}

// Penner's elastic with an explicit amplitude a and period p: the phase shift
// makes the swing start (In) or end (Out) exactly at the curve's end point.
float ElasticShift(float& a, float p) {
    if (a < 1) {
        a = 1;
        return p / 4;
    }
    return p / kTwoPi * std::asin(1 / a);
}

float InElastic(float t, const EaseOptions& options, float p) {
    if (t <= 0) return 0;
    if (t >= 1) return 1;
    float a = options.amplitude;
    float s = ElasticShift(a, p);
    float u = t - 1;
    return -(a * std::pow(2.0f, 10 * u) * std::sin((u - s) * kTwoPi / p));
}

// The elastic Out and InOut curves are written out as published: with an
// amplitude above 1 they are not mirror images of InElastic.
float OutElastic(float t, const EaseOptions& options) {
    float p = ElasticPeriod(options, 0.3f);
    float a = options.amplitude;
    float s = ElasticShift(a, p);
    return a * std::pow(2.0f, -10 * t) * std::sin((t - s) * kTwoPi / p) + 1;
}

float InOutElastic(float t, const EaseOptions& options) {
    float p = ElasticPeriod(options, 0.45f);
    float a = options.amplitude;
    float s = ElasticShift(a, p);
    float u = 2 * t - 1;
    float swing = a * std::pow(2.0f, -10 * std::abs(u)) * std::sin((u - s) * kTwoPi / p) / 2;
    return u < 0 ? -swing : swing + 1;
}

float OutBounce(float t) {
    constexpr float n = 7.5625f;
    constexpr float d = 2.75f;
    if (t < 1 / d) return n * t * t;
    if (t < 2 / d) {
        t -= 1.5f / d;
        return n * t * t + 0.75f;
    }
    if (t < 2.5f / d) {
        t -= 2.25f / d;
        return n * t * t + 0.9375f;
    }
    t -= 2.625f / d;
    return n * t * t + 0.984375f;
}

float InFamily(Ease family_in, float t, const EaseOptions& options) {
    switch (family_in) {
        case Ease::InSine:
            return InSine(t);
        case Ease::InQuad:
            return Power(t, 2);
        case Ease::InCubic:
            return Power(t, 3);
        case Ease::InQuart:
            return Power(t, 4);
        case Ease::InQuint:
            return Power(t, 5);
        case Ease::InExpo:
            return InExpo(t);
        case Ease::InCirc:
            return InCirc(t);
        case Ease::InBack:
            return InBack(t, options.overshoot);
        case Ease::InElastic:
            return InElastic(t, options, ElasticPeriod(options, 0.3f));
        case Ease::InBounce:
            return 1 - OutBounce(1 - t);
        default:
            return t;
    }
}

float Out(Ease family_in, float t, const EaseOptions& options) {
    return 1 - InFamily(family_in, 1 - t, options);
}

float InOut(Ease family_in, float t, const EaseOptions& options) {
    if (t < 0.5f) return InFamily(family_in, 2 * t, options) / 2;
    return 1 - InFamily(family_in, 2 - 2 * t, options) / 2;
}

// clang-format off
constexpr std::array<std::string_view, kEaseCount> kNames = {
    "Linear",
    "InSine", "OutSine", "InOutSine",
    "InQuad", "OutQuad", "InOutQuad",
    "InCubic", "OutCubic", "InOutCubic",
    "InQuart", "OutQuart", "InOutQuart",
    "InQuint", "OutQuint", "InOutQuint",
    "InExpo", "OutExpo", "InOutExpo",
    "InCirc", "OutCirc", "InOutCirc",
    "InBack", "OutBack", "InOutBack",
    "InElastic", "OutElastic", "InOutElastic",
    "InBounce", "OutBounce", "InOutBounce",
};
// clang-format on

float Curve(Ease ease, float t, const EaseOptions& options);

}  // namespace

float EaseValue(Ease ease, float t, const EaseOptions& options) {
    // Shape options from game code could be anything; a curve that cannot be
    // computed falls back to linear rather than handing NaN to a tween.
    const float eased = Curve(ease, t, options);
    return std::isfinite(eased) ? eased : std::clamp(t, 0.0f, 1.0f);
}

namespace {

float Curve(Ease ease, float t, const EaseOptions& options) {
    // The ends are exact for every curve, so a finished tween lands on its goal.
    if (!(t > 0)) return 0;  // also catches NaN
    if (t >= 1) return 1;
    const int index = static_cast<int>(ease);
    if (ease == Ease::Linear || index <= 0 || index >= kEaseCount) return t;
    // Families come in threes: In, Out, InOut.
    const int offset = (index - 1) % 3;
    const auto family_in = static_cast<Ease>(index - offset);
    if (family_in == Ease::InElastic) {
        if (offset == 0) return InFamily(family_in, t, options);
        return offset == 1 ? OutElastic(t, options) : InOutElastic(t, options);
    }
    switch (offset) {
        case 0:
            return InFamily(family_in, t, options);
        case 1:
            return Out(family_in, t, options);
        default:
            break;
    }
    // InOutBack keeps its published shape, whose overshoot is widened by 1.525.
    if (family_in == Ease::InBack) {
        EaseOptions wider = options;
        wider.overshoot = options.overshoot * 1.525f;
        return InOut(family_in, t, wider);
    }
    return InOut(family_in, t, options);
}

}  // namespace

std::string_view EaseName(Ease ease) {
    const int index = static_cast<int>(ease);
    if (index < 0 || index >= kEaseCount) return "Ease(unknown)";
    return kNames[static_cast<std::size_t>(index)];
}

}  // namespace engine
