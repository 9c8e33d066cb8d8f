/*
 * Tests the egg breaking game at three depths: the rules that draw and place prizes, the formula
 * that moves the eggs, and the window itself with the test playing the server. The rule and motion
 * tests call plain functions with fixed inputs. The window tests sign in, call Open, tap an egg,
 * push a hand-built reply and step time forward, looking at the board between phases. The waits
 * after a reply add up, so changing one shifts the moment at which the later checks look.
 */
#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "core/SessionData.h"
#include "minigames/EggBreakControl.h"
#include "minigames/EggMotion.h"
#include "engine/ui/Animator.h"
#include "engine/ui/Image.h"
#include "minigames/EggBreakRules.h"
#include "minigames/MiniGameFrames.h"
#include "tests/minigames/MiniGameFixture.h"

namespace minigames {
namespace {

// Entry i is worth 1000 * (i + 1), so a value tells its index: 7000 on an egg can come only from
// entry 6. No entry is a jackpot, which leaves that flag to the own prize.
std::vector<EggPrize> Entries(int count) {
    std::vector<EggPrize> entries;
    for (int i = 0; i < count; ++i) entries.push_back({1000 * (i + 1), false});
    return entries;
}

TEST(EggBreakRules, TheEggsShowTheOwnPrizeAndTheDrawnDecoys) {
    const EggPrize own{77, true};
    struct Case {
        const char* what;
        int count;
        std::array<int, kEggCount> decoys;
        int r, chosen;
        std::array<std::int32_t, kEggCount> values;
    };
    // The decoys are put in ascending order, the one at position r changes places with the last,
    // and the own prize then covers the chosen egg. In the third case 0, 1, 2, 3, 5 with r = 3
    // becomes 0, 1, 2, 5, 3; the 77 on egg 3 hides entry 5, so 6000 does not show and egg 4 gets
    // 4000.
    const Case cases[] = {
        // Decoys drawn 6, 1, 3, 0: the eggs hold 0, 1, 3, 6, 8; with r = 1: 0, 8, 3, 6, 1.
        {"nine entries", 9, {6, 1, 3, 0, 8}, 1, 2, {1000, 9000, 77, 7000, 2000}},
        {"five entries keep their order", 5, {3, 0, 2, 1, 4}, 4, 0, {77, 2000, 3000, 4000, 5000}},
        {"r on the chosen egg hides the last entry", 6, {0, 1, 2, 3, 5}, 3, 3, {1000, 2000, 3000, 77, 4000}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const auto eggs = ArrangeEggPrizes(Entries(c.count), c.decoys, c.r, own, c.chosen);
        for (int k = 0; k < kEggCount; ++k) EXPECT_EQ(eggs[k].value, c.values[k]) << "egg " << k;
        // The list entries carry false, so a true flag here proves the own prize was placed whole
        // and not just its value.
        EXPECT_TRUE(eggs[c.chosen].jackpot);
    }
}

// However the random numbers fall, the draw ends with distinct decoys from
// the list (all of them, then repeats, when it is shorter than five).
TEST(EggBreakRules, TheDrawEndsForEveryListLength) {
    int seed = 0;
    // The upper bound is exclusive. This generator gives the same answer for the same range, so a
    // draw that simply retried on a duplicate would hang here.
    const RandomRange always_last = [](int, int high) { return high - 1; };
    // The seed runs on across list lengths, so each draw starts at another point of the cycle. The
    // modulo needs high > low; an empty range would divide by zero.
    const RandomRange cycling = [&seed](int low, int high) { return low + (seed++ % (high - low)); };
    for (const RandomRange* random : {&always_last, &cycling}) {
        for (int count = 0; count <= 12; ++count) {
            SCOPED_TRACE(count);
            const std::array<int, kEggCount> decoys = DrawDecoys(count, *random);
            if (count >= kEggCount) {
                // The last slot holds the last entry, index 8 for a list of nine. Since the five
                // must be distinct, the other four then come from the entries before it.
                EXPECT_EQ(decoys[4], count - 1);
                const std::set<int> distinct(decoys.begin(), decoys.end());
                EXPECT_EQ(distinct.size(), 5u);
                for (int index : decoys) EXPECT_LT(index, count);
            } else {
                // For an empty list the bound is 0, so the indices must be negative: there is no
                // entry to point at. ArrangeEggPrizes gets those indices as they are and still has
                // to put the own prize on egg 0.
                for (int index : decoys) EXPECT_LT(index, std::max(count, 0));
                const auto eggs = ArrangeEggPrizes(Entries(count), decoys, 0, {5, false}, 0);
                EXPECT_EQ(eggs[0].value, 5);
            }
        }
    }
}

class EggBreakWindowTest : public test::MiniGameTest {
  protected:
    static constexpr const char* kWindow = "Shell/Windows/EggBreakWindow";
    std::string W(const std::string& path) const { return std::string(kWindow) + "/" + path; }
    static std::vector<std::uint8_t> Info() {
        return MiniGameFrame("EGGY.GET_INFO", [](core::OutgoingPacket& p) {
            p.WriteByte(3);
            // The first element fixes the type as a pair of const char* and int; the bare braces
            // after it convert to that type.
            for (auto [label, bet] : {std::pair{"100", 100}, {"1K", 1000}, {"5K", 5000}}) {
                p.WriteUnicodeString(label);
                p.WriteInt32(bet);
            }
            p.WriteInt32(3200000);
            p.WriteByte(0);
        });
    }
    // The own prize goes first, then the list for the decoys. The own value need not be in the
    // list: 10000 with count 8 lies above its top entry of 8000.
    static std::vector<std::uint8_t> Break(std::int32_t own, int count) {
        return MiniGameFrame("EGGY.START", [&](core::OutgoingPacket& p) {
            p.WriteInt32(own);
            p.WriteByte(0);
            p.WriteByte(count);
            for (int i = 0; i < count; ++i) {
                p.WriteInt32(1000 * (i + 1));
                p.WriteByte(0);
            }
            p.WriteInt64(0);
            p.WriteByte(0);
        });
    }
    // A failed ASSERT_TRUE returns from this helper only; the calling test goes on without the
    // info frame.
    void Open() {
        shell::GameOpeners::OpenEggBreak();
        t.Step();
        ASSERT_TRUE(t.IsActive(kWindow));
        Push(Info());
    }
    EggBreakControl& Window() { return *EggBreakControl::instance.Get(); }
};

TEST_F(EggBreakWindowTest, ABreakOpensEveryEggAndTheBoardComesBack) {
    StartSignedIn();
    Open();
    EXPECT_EQ(Window().SelectedLevel(), 1);
    EXPECT_EQ(t.GetText(W("Jackpot/Amount")), "3,200,000");
    t.Click(W("Eggs/Egg2"));
    // Called directly on another egg while the first break still waits for its reply; it must send
    // nothing.
    Window().Spin(3);
    ASSERT_EQ(CountSent("EGGY.START"), 1) << "one tap, one paid break";
    // Level 1 is the second entry of Info, the 1K one, so its bet of 1000 goes out.
    EXPECT_EQ(SentOf("EGGY.START").front().ReadInt32(), 1000);
    Push(Break(10000, 8));
    // The new balance is 1,250,000 plus the win of 10,000. It arrives right after the reply, and
    // the label must hold it back until the eggs have been shown.
    core::SessionData::UpdateBalance("chip", 1260000);
    t.Step();
    EXPECT_EQ(t.GetText(W("Balance/Amount")), "1,250,000") << "the win waits for its egg";
    EXPECT_TRUE(t.IsActive(W("Eggs/Egg2/Body/Cracked")));
    t.StepSeconds(1.1);
    for (int egg = 0; egg < kEggCount; ++egg) {
        EXPECT_TRUE(t.IsActive(W("Eggs/Egg" + std::to_string(egg) + "/Plate"))) << egg;
    }
    // Both calls come while the plates show: Spin must not send a second request and Close must
    // leave the window open.
    Window().Spin(0);
    Window().Close();
    EXPECT_EQ(CountSent("EGGY.START"), 1) << "nothing while the eggs are open";
    EXPECT_TRUE(t.IsActive(kWindow));
    t.StepSeconds(2);
    EXPECT_EQ(t.GetText(W("Eggs/Egg2/Plate/Prize")), "10,000");
    // About 3.7 seconds after the reply (1.1 + 2 + 0.6) the round is over: the balance catches up,
    // the plate goes and the whole egg returns.
    t.StepSeconds(0.6);
    EXPECT_EQ(t.GetText(W("Balance/Amount")), "1,260,000") << "the own win counted into the balance";
    EXPECT_TRUE(Window().Ready());
    EXPECT_TRUE(t.IsActive(W("Eggs/Egg2/Body")));
    EXPECT_FALSE(t.IsActive(W("Eggs/Egg2/Plate")));

    // A short list still ends its draw; a refusal frees the board.
    t.Click(W("Eggs/Egg0"));
    // Two entries cannot fill five eggs without repeats, so this covers the short list in the
    // running window.
    Push(Break(0, 2));
    t.StepSeconds(3.6);
    ASSERT_TRUE(Window().Ready());
    t.Click(W("Eggs/Egg1"));
    core::OutgoingPacket refusal("EGGY.START");
    refusal.WriteCommand();
    refusal.WriteByte(1);
    refusal.WriteUnicodeString("NotEnoughAmount");
    Push(refusal.ToBytes());
    EXPECT_TRUE(Window().Ready());
}

TEST_F(EggBreakWindowTest, EveryRiseOfTheBalanceShows) {
    StartSignedIn();
    Open();
    t.Click(W("Levels/Level0"));
    EXPECT_EQ(Window().SelectedLevel(), 0);
    core::SessionData::UpdateBalance("chip", 1300000);  // a top-up from elsewhere
    t.Step();
    EXPECT_EQ(t.GetText(W("Balance/Amount")), "1,300,000");
    t.Click(W("Eggs/Egg4"));
    // Here the balance comes before the reply, the other way round from the test above, and the
    // win of 500 must still reach the label.
    core::SessionData::UpdateBalance("chip", 1300500);
    Push(Break(500, 6));
    t.StepSeconds(3.2);
    EXPECT_EQ(t.GetText(W("Balance/Amount")), "1,300,500") << "a win at level 0 shows too";
}


// Each egg moves in the state of its look, and an opened egg stands still.
TEST(EggMotion, EachLookStateHasItsOwnMotionAndIdleStandsStill) {
    struct Case {
        std::string_view state;
        float seconds;
        EggPose pose;
    };
    // The empty pose stands for EggPose's defaults. It is expected for Idle and also for
    // Egg_state_06, a name beyond the five looks, so an unknown state stands still.
    for (const Case& c : {Case{"Egg_state_01", 0.4f, {5, 0, 1}},      // a quarter of the sway
                          Case{"Egg_state_02", 0.3f, {0, 12, 1}},     // the top of the bob
                          Case{"Egg_state_03", 0.35f, {0, 0, 1.04f}},  // a full breath
                          Case{"Egg_state_04", 0.5f, {8, 3, 1}},
                          Case{"Egg_state_05", 0.45f, {0, 12, 1}},  // the top of the hop
                          Case{"Egg_state_05", 0.9f, {0, 0, 1}},    // back on the ground
                          Case{"Idle", 0.4f, {}}, Case{"Egg_state_06", 0.4f, {}}}) {
        SCOPED_TRACE(std::string(c.state) + " at " + std::to_string(c.seconds));
        const EggPose pose = EggPoseAt(c.state, c.seconds);
        EXPECT_NEAR(pose.angle, c.pose.angle, 1e-3);
        EXPECT_NEAR(pose.lift, c.pose.lift, 1e-3);
        // The tolerance is tighter than for angle and lift because the breath changes the scale by
        // no more than 0.04.
        EXPECT_NEAR(pose.scale, c.pose.scale, 1e-4);
    }
    // Looks count from 0 and state names from 01, so look 4 is state 05.
    EXPECT_EQ(EggLookState(0), "Egg_state_01");
    EXPECT_EQ(EggLookState(4), "Egg_state_05");
}

// Each egg moves in the state of its look, stands still once opened, and
// takes its new look's state when the board comes back.
TEST_F(EggBreakWindowTest, EachEggMovesInItsLooksStateAndStandsStillOnceOpened) {
    StartSignedIn();
    Open();
    auto expect_look_states = [&] {
        for (int egg = 0; egg < kEggCount; ++egg) {
            const std::string path = W("Eggs/Egg" + std::to_string(egg));
            // The expected state is built from the last character of the sprite on the egg's body,
            // so the check holds whichever look an egg was given. The sprite name must not be
            // empty, or size() - 1 wraps around and substr throws.
            const std::string& look = t.Get<engine::Image>(path + "/Body")->Sprite();
            EXPECT_EQ(t.Get<engine::Animator>(path)->CurrentState(),
                      "Egg_state_0" + look.substr(look.size() - 1))
                << egg;
        }
    };
    expect_look_states();
    t.Click(W("Eggs/Egg2"));
    Push(Break(10000, 8));
    t.StepSeconds(1.1);
    for (int egg = 0; egg < kEggCount; ++egg) {
        EXPECT_EQ(t.Get<engine::Animator>(W("Eggs/Egg" + std::to_string(egg)))->CurrentState(), "Idle");
    }
    t.StepSeconds(2.6);
    ASSERT_TRUE(Window().Ready());
    expect_look_states();
}

}  // namespace
}  // namespace minigames
