/*
 * Checks EaseValue against a table of known values and against properties that hold apart from it:
 * exact ends, clamped input, mirrored families and usable results for odd options. Loops turn the
 * integers from 0 up to kEaseCount into Ease values, so the enum must stay without gaps. From
 * InSine on it must also stay in triples of In, Out and InOut, which the mirror test steps
 * through. A new curve therefore needs both a table row and a place in such a triple.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <numbers>
#include <set>
#include <string>
#include <vector>

#include "engine/Ease.h"

namespace engine {
namespace {

// Published values of every curve (Penner's equations as given on easings.net,
// evaluated independently of this code) at t = 0.1, 0.25, 0.5, 0.7, 0.9.
struct EaseRow {
    Ease ease;
    // One value for each entry of kSamples, in the same order. The test indexes both with the same
    // i, so a shorter list would be read past its end.
    std::vector<float> values;
};

// 0.5 is where the two halves of an InOut curve meet; the other points lie on both sides of it.
const std::vector<float> kSamples = {0.1f, 0.25f, 0.5f, 0.7f, 0.9f};

const std::vector<EaseRow> kPublished = {
    {Ease::Linear, {0.1f, 0.25f, 0.5f, 0.7f, 0.9f}},
    {Ease::InSine, {0.0123116594f, 0.0761204675f, 0.292893219f, 0.5460095f, 0.843565535f}},
    {Ease::OutSine, {0.156434465f, 0.382683432f, 0.707106781f, 0.891006524f, 0.987688341f}},
    {Ease::InOutSine, {0.0244717419f, 0.146446609f, 0.5f, 0.793892626f, 0.975528258f}},
    {Ease::InQuad, {0.01f, 0.0625f, 0.25f, 0.49f, 0.81f}},
    {Ease::OutQuad, {0.19f, 0.4375f, 0.75f, 0.91f, 0.99f}},
    {Ease::InOutQuad, {0.02f, 0.125f, 0.5f, 0.82f, 0.98f}},
    {Ease::InCubic, {0.001f, 0.015625f, 0.125f, 0.343f, 0.729f}},
    {Ease::OutCubic, {0.271f, 0.578125f, 0.875f, 0.973f, 0.999f}},
    {Ease::InOutCubic, {0.004f, 0.0625f, 0.5f, 0.892f, 0.996f}},
    {Ease::InQuart, {0.0001f, 0.00390625f, 0.0625f, 0.2401f, 0.6561f}},
    {Ease::OutQuart, {0.3439f, 0.68359375f, 0.9375f, 0.9919f, 0.9999f}},
    {Ease::InOutQuart, {0.0008f, 0.03125f, 0.5f, 0.9352f, 0.9992f}},
    {Ease::InQuint, {1e-05f, 0.0009765625f, 0.03125f, 0.16807f, 0.59049f}},
    {Ease::OutQuint, {0.40951f, 0.762695312f, 0.96875f, 0.99757f, 0.99999f}},
    {Ease::InOutQuint, {0.00016f, 0.015625f, 0.5f, 0.96112f, 0.99984f}},
    {Ease::InExpo, {0.001953125f, 0.00552427173f, 0.03125f, 0.125f, 0.5f}},
    {Ease::OutExpo, {0.5f, 0.823223305f, 0.96875f, 0.9921875f, 0.998046875f}},
    {Ease::InOutExpo, {0.001953125f, 0.015625f, 0.5f, 0.96875f, 0.998046875f}},
    {Ease::InCirc, {0.00501256289f, 0.0317541634f, 0.133974596f, 0.285857157f, 0.564110106f}},
    {Ease::OutCirc, {0.435889894f, 0.661437828f, 0.866025404f, 0.953939201f, 0.994987437f}},
    {Ease::InOutCirc, {0.0101020514f, 0.0669872981f, 0.5f, 0.9f, 0.989897949f}},
    {Ease::InBack, {-0.01431422f, -0.0641365625f, -0.0876975f, 0.09286774f, 0.59117202f}},
    {Ease::OutBack, {0.40882798f, 0.817409688f, 1.0876975f, 1.08019954f, 1.01431422f}},
    {Ease::InOutBack, {-0.037518552f, -0.0996818437f, 0.5f, 1.07883348f, 1.03751855f}},
    {Ease::InElastic, {0.001953125f, -0.00552427173f, -0.015625f, 0.125f, -0.25f}},
    {Ease::OutElastic, {1.25f, 0.911611652f, 1.015625f, 1.00390625f, 0.998046875f}},
    {Ease::InOutElastic, {0.000339156597f, 0.0119694444f, 0.5f, 0.976061111f, 0.999660843f}},
    {Ease::InBounce, {0.011875f, 0.02734375f, 0.234375f, 0.319375f, 0.924375f}},
    {Ease::OutBounce, {0.075625f, 0.47265625f, 0.765625f, 0.930625f, 0.988125f}},
    {Ease::InOutBounce, {0.03f, 0.1171875f, 0.5f, 0.955f, 0.97f}},
};

TEST(EaseTest, EveryCurveMatchesItsPublishedEquation) {
    // A curve added to the enum without a row fails here instead of going untested.
    ASSERT_EQ(kPublished.size(), static_cast<std::size_t>(kEaseCount));
    for (const EaseRow& row : kPublished) {
        for (std::size_t i = 0; i < kSamples.size(); ++i) {
            EXPECT_NEAR(EaseValue(row.ease, kSamples[i]), row.values[i], 2e-5f)
                << EaseName(row.ease) << " at t = " << kSamples[i];
        }
    }
}

TEST(EaseTest, EndsAreExactAndInputIsClamped) {
    for (int i = 0; i < kEaseCount; ++i) {
        const auto ease = static_cast<Ease>(i);
        SCOPED_TRACE(std::string(EaseName(ease)));
        // The comparison is exact on purpose. The exponential formula, 2 to the power 10t - 10,
        // gives about 0.001 at t = 0, so a curve that merely evaluates it would not start at 0.
        EXPECT_EQ(EaseValue(ease, 0.0f), 0.0f);
        EXPECT_EQ(EaseValue(ease, 1.0f), 1.0f);
        EXPECT_EQ(EaseValue(ease, -0.5f), 0.0f);
        EXPECT_EQ(EaseValue(ease, 7.0f), 1.0f);
        // NaN compares false with every number, so a clamp made of comparisons can let it through;
        // it must give the start value.
        EXPECT_EQ(EaseValue(ease, std::nanf("")), 0.0f);
    }
}

TEST(EaseTest, OutMirrorsInForEveryFamily) {
    // For Quad at t = 0.1, Out is 0.19 and 1 - In(0.9) is 1 - 0.81 = 0.19. InOut is its own
    // mirror: 0.02 against 1 - 0.98.
    for (int in = static_cast<int>(Ease::InSine); in < kEaseCount; in += 3) {
        const auto ease_in = static_cast<Ease>(in);
        const auto ease_out = static_cast<Ease>(in + 1);
        const auto ease_in_out = static_cast<Ease>(in + 2);
        SCOPED_TRACE(std::string(EaseName(ease_in)));
        for (float t : kSamples) {
            EXPECT_NEAR(EaseValue(ease_out, t), 1 - EaseValue(ease_in, 1 - t), 1e-5f);
            EXPECT_NEAR(EaseValue(ease_in_out, t), 1 - EaseValue(ease_in_out, 1 - t), 1e-5f);
        }
        EXPECT_NEAR(EaseValue(ease_in_out, 0.5f), 0.5f, 1e-6f);
    }
}

TEST(EaseTest, BackOvershootIsAdjustable) {
    // Without overshoot the back curve is a plain cubic.
    EXPECT_NEAR(EaseValue(Ease::InBack, 0.5f, {.overshoot = 0}), 0.125f, 1e-6f);
    // A bigger overshoot pulls further past the goal.
    EXPECT_GT(EaseValue(Ease::OutBack, 0.6f, {.overshoot = 3}), EaseValue(Ease::OutBack, 0.6f));
    // Options that cannot be computed give the linear value, never NaN.
    EXPECT_EQ(EaseValue(Ease::OutBack, 0.25f, {.overshoot = std::nanf("")}), 0.25f);
    // The linear value is t itself, hence 0.25. The regular curve gives about 0.91 at this point,
    // so the fallback cannot be mistaken for it.
    EXPECT_EQ(
        EaseValue(Ease::OutElastic, 0.25f, {.period = std::numeric_limits<float>::infinity()}),
        0.25f);
    // The default is the classic 10 % overshoot: the peak of OutBack is 1.1.
    float peak = 0;
    // Steps of 0.001 come close enough to the flat top of the curve for the tolerance below.
    for (int i = 0; i <= 1000; ++i) peak = std::max(peak, EaseValue(Ease::OutBack, i / 1000.0f));
    EXPECT_NEAR(peak, 1.1f, 1e-3f);
}

TEST(EaseTest, ElasticAmplitudeAndPeriodFollowPennersGeneralForm) {
    const float a = 2;
    const float p = 0.4f;
    // The shift s makes the curve start at 0: at t = 0 the sine's argument is -asin(1 / a), so a *
    // sin(...) + 1 is -1 + 1. With a = 2 the arcsine is pi / 6 and s is 0.4 / 12, about 0.033. For
    // a below 1, 1 / a lies outside the arcsine's domain, which is why such amplitudes are raised
    // to 1.
    const float s = p / (2 * std::numbers::pi_v<float>)*std::asin(1 / a);
    for (float t : kSamples) {
        float expected =
            a * std::pow(2.0f, -10 * t) * std::sin((t - s) * 2 * std::numbers::pi_v<float> / p) + 1;
        EXPECT_NEAR(EaseValue(Ease::OutElastic, t, {.amplitude = a, .period = p}), expected, 1e-5f);
    }
    // An amplitude below 1 counts as 1.
    EXPECT_NEAR(EaseValue(Ease::OutElastic, 0.3f, {.amplitude = 0.2f}),
                EaseValue(Ease::OutElastic, 0.3f), 1e-6f);
}

TEST(EaseTest, NamesAreDistinctAndTheDefaultIsOutQuad) {
    std::set<std::string_view> names;
    // A set drops duplicates, so two curves sharing a name would leave it smaller than kEaseCount.
    for (int i = 0; i < kEaseCount; ++i) names.insert(EaseName(static_cast<Ease>(i)));
    EXPECT_EQ(names.size(), static_cast<std::size_t>(kEaseCount));
    EXPECT_EQ(EaseName(Ease::OutBack), "OutBack");
    EXPECT_EQ(kDefaultEase, Ease::OutQuad);
}

}  // namespace
}  // namespace engine
