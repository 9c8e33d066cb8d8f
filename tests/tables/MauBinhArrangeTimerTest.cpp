// The Mau Binh arrange timer on the fixed frame clock: the rings show the
// time left of the server's arrange time, and the own rows go out on their
// own a margin before it ends, only when there are rows not yet sent.

#include <gtest/gtest.h>

#include <optional>
#include <vector>

#include "tables/maubinh/MauBinhArrangeTimer.h"

namespace tables::maubinh {
namespace {

constexpr float kFrame = 1.0f / 60.0f;

// Seconds from the start until the automatic submission, on the frame
// clock; null when it never comes within `limit` seconds.
std::optional<float> AutoSubmitAfter(MauBinhArrangeTimer& timer, bool hasRows, bool submitted, float limit) {
    for (int frame = 1; frame * kFrame <= limit; ++frame) {
        if (timer.step(kFrame, hasRows, submitted).autoSubmit) return frame * kFrame;
    }
    return std::nullopt;
}

TEST(MauBinhArrangeTimerTest, TheOwnRowsGoOutAMarginBeforeTheArrangeTimeEnds) {
    struct Case {
        float time;
        bool hasRows;
        bool submitted;
        std::optional<float> at;
    };
    const std::vector<Case> cases{
        {120, true, false, 115.0f},
        {60, true, false, 55.0f},
        {8, true, false, 6.0f},  // a quarter of a short time
        {60, false, false, std::nullopt},
        {60, true, true, std::nullopt},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.time);
        MauBinhArrangeTimer timer;
        timer.start(c.time);
        const std::optional<float> at = AutoSubmitAfter(timer, c.hasRows, c.submitted, c.time + 10);
        ASSERT_EQ(at.has_value(), c.at.has_value());
        if (at) {
            EXPECT_NEAR(*at, *c.at, 2 * kFrame);
        }
    }
}

TEST(MauBinhArrangeTimerTest, TheRingShowsTheTimeLeftOfTheArrangeTime) {
    MauBinhArrangeTimer timer;
    EXPECT_EQ(timer.step(kFrame, true, false).fill, std::nullopt);
    timer.start(60);
    EXPECT_NEAR(*timer.step(kFrame, true, false).fill, 1.0f, 0.001f);
    for (int frame = 1; frame < 30 * 60; ++frame) timer.step(kFrame, true, false);
    EXPECT_NEAR(*timer.step(0, true, false).fill, 0.5f, 0.001f);
    for (int frame = 0; frame < 40 * 60; ++frame) timer.step(kFrame, true, false);
    EXPECT_EQ(*timer.step(kFrame, true, false).fill, 0.0f);

    timer.start(0);
    EXPECT_FALSE(timer.running());
    EXPECT_EQ(timer.step(kFrame, true, false).fill, std::nullopt);
}

}  // namespace
}  // namespace tables::maubinh
