// The update and maintenance check after the connection opens.

#include <gtest/gtest.h>

#include <string>

#include "engine/ui/Button.h"
#include "tests/lobby/LobbyFixture.h"

namespace lobby {
namespace {

using test::Reply;

constexpr const char* kDialog = "Shell/Dialogs/CheckVersionDialog";
constexpr const char* kPortraitDialog = "Shell/Dialogs/CheckVersionDialogPortrait";

class LobbyUpdateCheckTest : public test::LobbyTest {
  protected:
    // Brings the test to the point where the maintenance question has just gone out and waits for
    // its answer. A failed ASSERT here only returns from this helper, so the calling test would
    // still run on.
    void Connected() {
        StartConnected();
        // The check waits for the first second of the connection to pass, and the extra 0.1 covers
        // that limit.
        t.StepSeconds(1.1);
        ASSERT_EQ(CountSent("APP.MAINTAIN"), 1);
    }
    // Answers the first question. Flag "0" lets the check go on to APP.NEW_VERSION, while flag "1"
    // with kind "0" opens the notice and ends it there.
    void Maintain(const char* flag, const char* kind) {
        Push(Reply("APP.MAINTAIN").Unicode(flag).Unicode(kind).Unicode("Bảo trì đến 10h"));
        t.StepSeconds(0.3);
    }
    // Answers the second question, so it belongs after Maintain("0", "0"), which is what makes the
    // client ask it.
    void Update(const char* flag, const char* kind, const char* link) {
        Push(Reply("APP.NEW_VERSION")
                 .Unicode(flag)
                 .Unicode(kind)
                 .Unicode("Có bản mới")
                 .Unicode(link));
        t.StepSeconds(0.3);
    }
};

// The check belongs to the connection, not to the lobby that opened it: a
// lobby left within the first second still asks both questions, and a later
// lobby on the same connection asks nothing again.
TEST_F(LobbyUpdateCheckTest, TheCheckRunsOncePerConnectionWhateverSceneFollows) {
    StartConnected();
    t.LoadScene("TableList");  // at once: before the first second is over
    t.StepSeconds(1.1);
    EXPECT_EQ(CountSent("APP.MAINTAIN"), 1);
    Maintain("0", "0");
    EXPECT_EQ(CountSent("APP.NEW_VERSION"), 1);
    Update("0", "0", "");

    // Coming back to the lobby on the same connection must leave both counts at 1, and two seconds
    // is longer than the delay before the first question.
    t.LoadScene("Lobby");
    t.StepSeconds(2.0);
    EXPECT_EQ(CountSent("APP.MAINTAIN"), 1);
    EXPECT_EQ(CountSent("APP.NEW_VERSION"), 1);
}

TEST_F(LobbyUpdateCheckTest, AMaintenanceNoticeHidesTheActionAndAsksNothingMore) {
    Connected();
    Maintain("1", "0");
    EXPECT_TRUE(t.IsActive(kDialog));
    EXPECT_EQ(t.GetText(std::string(kDialog) + "/Message"), "Bảo trì đến 10h");
    EXPECT_FALSE(t.IsActive(std::string(kDialog) + "/Action"));
    EXPECT_TRUE(t.IsActive(std::string(kDialog) + "/Close"));
    EXPECT_EQ(CountSent("APP.NEW_VERSION"), 0);
}

TEST_F(LobbyUpdateCheckTest, ABlockingMaintenanceLeavesNoButton) {
    Connected();
    Maintain("1", "2");
    EXPECT_FALSE(t.IsActive(std::string(kDialog) + "/Action"));
    // Kind "2" takes Close away as well, where the notice of kind "0" keeps it, so the player
    // cannot dismiss the dialog.
    EXPECT_FALSE(t.IsActive(std::string(kDialog) + "/Close"));
}

TEST_F(LobbyUpdateCheckTest, AnOptionalUpdateOpensItsLinkAndKeepsTheSecondButton) {
    Connected();
    Maintain("0", "0");
    Update("1", "0", "https://store.example/velkora");
    EXPECT_TRUE(t.IsActive(std::string(kDialog) + "/Close"));
    t.Click(std::string(kDialog) + "/Action");
    EXPECT_EQ(platform.urls.browser_links,
              (std::vector<std::string>{"https://store.example/velkora"}));
}

TEST_F(LobbyUpdateCheckTest, ARequiredUpdateHidesTheSecondButton) {
    Connected();
    Maintain("0", "0");
    // Kind "1" makes the update required: Close goes, but Action stays and still opens the link.
    Update("1", "1", "http://store.example/velkora");
    EXPECT_FALSE(t.IsActive(std::string(kDialog) + "/Close"));
    t.Click(std::string(kDialog) + "/Action");
    EXPECT_EQ(platform.urls.browser_links,
              (std::vector<std::string>{"http://store.example/velkora"}))
        << "a plain page may be http";
}

TEST_F(LobbyUpdateCheckTest, AnUpdateShownAgainOpensItsLinkOnceAndKeepsOtherListeners) {
    LobbyControl* lobby = StartConnected();
    lobby->showUpdate("Có bản mới", "https://store.example/old");
    int other = 0;
    // A listener that does not belong to the lobby. The second showUpdate has to replace its own
    // earlier listener without clearing the whole list, or this count would stay at 0.
    t.GetButton(std::string(kDialog) + "/Action")->OnClick().AddListener([&] { ++other; });
    lobby->showUpdate("Có bản mới", "https://store.example/velkora");  // a later connection's check
    t.StepSeconds(0.3);
    t.Click(std::string(kDialog) + "/Action");
    // One link, and the newer one: had the first listener stayed, the click would have opened the
    // old page as well.
    EXPECT_EQ(platform.urls.browser_links,
              (std::vector<std::string>{"https://store.example/velkora"}));
    EXPECT_EQ(other, 1);
}

TEST_F(LobbyUpdateCheckTest, AnUpdateLinkOfAnotherSchemeIsNotOffered) {
    Connected();
    Maintain("0", "0");
    Update("1", "0", "intent://store#Intent;end");
    // The test leaves open whether the button is shown. What counts is that a press with an intent
    // link reaches no browser.
    t.GetButton(std::string(kDialog) + "/Action")->Press();
    EXPECT_TRUE(platform.urls.browser_links.empty());
}

TEST_F(LobbyUpdateCheckTest, NothingToShowShowsNothingAndAPortraitScreenUsesItsVariant) {
    Connected();
    Maintain("0", "0");
    Update("0", "0", "");
    EXPECT_FALSE(t.IsActive(kDialog));

    // The screen is now taller than wide, and the next message has to pick the portrait dialog and
    // leave the other one hidden.
    t->SetScreenSize({720, 1280});
    LobbyControl::instance->showMaintain("Portrait");
    t.StepSeconds(0.3);
    EXPECT_TRUE(t.IsActive(kPortraitDialog));
    EXPECT_FALSE(t.IsActive(kDialog));
    EXPECT_FALSE(t.IsActive(std::string(kPortraitDialog) + "/Action"));
}

}  // namespace
}  // namespace lobby
