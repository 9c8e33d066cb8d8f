/*
 * Checks the tip banner shown on entering a game and the rule that decides whether the guide
 * follows it. Activating the overlay node starts the banner, and the test samples it as time
 * passes until the overlay switches itself off. The guide rule is tried directly with a scene name
 * and a stored preference, then once through the running overlay.
 */
#include <gtest/gtest.h>

#include <string>

#include "engine/Prefs.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "shell/EnterGameControl.h"
#include "tests/shell/ShellFixture.h"

namespace shell {
namespace {

constexpr const char* kTips = "Shell/EnterGameTips";
constexpr const char* kBanner = "Shell/EnterGameTips/Banner";
constexpr const char* kGuide = "Shell/GuideOverlay";

class EnterGameTipsTest : public ShellTest {
  protected:
    void SetUp() override { StartClient(); }
};

TEST_F(EnterGameTipsTest, ABannerFloatsUpWithATipAndTheOverlayHidesAgain) {
    t.Find(kTips)->SetActive(true);
    const int tip = t.Get<EnterGameControl>(kTips)->LastTip();
    // Asserted rather than expected, because the value indexes tips[] below.
    ASSERT_GE(tip, 0);
    ASSERT_LT(tip, 4);
    t.StepSeconds(0.6);
    EXPECT_TRUE(t.IsActive(kBanner));
    EXPECT_EQ(t.GetText(std::string(kBanner) + "/Tip"),
              "<color=red>Chú ý: </color>" + std::string(EnterGameControl::tips[tip]));
    t.StepSeconds(1);
    EXPECT_GT(t.Find(kBanner)->LocalScale().x, 1.1f);
    t.StepSeconds(1.1);
    EXPECT_FALSE(t.Find(kTips)->ActiveSelf());
    engine::Node* banner = t.Find(kBanner);
    EXPECT_FALSE(banner->ActiveSelf());
    // The banner has to be back at its starting position, scale and zero alpha, ready for the next
    // showing.
    EXPECT_EQ(banner->AnchoredPosition(), (engine::Vec2{-207, 250}));
    EXPECT_FLOAT_EQ(banner->LocalScale().x, 1);
    EXPECT_FLOAT_EQ(t.Get<engine::Image>(kBanner)->Color().a, 0);
}

TEST_F(EnterGameTipsTest, TheGuideOpensOnlyOutsideTheLobbyForPlayersWhoNeverFinishedIt) {
    struct Case {
        const char* scene;
        int need_guide;  // -1: not stored
        bool opens;
    };
    // A missing value opens the guide in "Fish" just as 0 does in "TLMN", while 2 keeps it shut.
    // "MiniPoker" and "Xeng" refuse it even at 0, as the lobby does.
    const Case cases[] = {{"Lobby", 0, false}, {"Lobby", -1, false},    {"Fish", -1, true},
                          {"Fish", 2, false},  {"MiniPoker", 0, false}, {"Xeng", 0, false},
                          {"TLMN", 0, true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.scene << ", needGuide " << c.need_guide);
        // Removes the previous case's value, which would otherwise still be stored when a case
        // wants none.
        engine::Prefs::Default().DeleteKey("needGuide");
        if (c.need_guide >= 0) engine::Prefs::Default().SetInt("needGuide", c.need_guide);
        EXPECT_EQ(EnterGameControl::ShouldOpenGuide(c.scene), c.opens);
    }
    // And end to end in the lobby, where it never opens.
    engine::Prefs::Default().DeleteKey("needGuide");
    t.Find(kTips)->SetActive(true);
    t.StepSeconds(3);
    EXPECT_FALSE(t.IsActive(kGuide));
}

}  // namespace
}  // namespace shell
