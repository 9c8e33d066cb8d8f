// The free-chip panel: the phone button, sharing through the Facebook
// service and reporting the share, and the desktop without Facebook.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "cashier/CashierKit.h"
#include "cashier/FreeChipControl.h"
#include "core/SessionData.h"
#include "engine/World.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "tests/cashier/CashierFixture.h"

namespace cashier::test {
namespace {

// Tests the free-chip panel with a fake Facebook service in place of the real one. A share runs in
// steps: log in if needed, ask the server what to share, hand its answer to the service, then
// report the token and the post id back to the server. The tests set the service's next result
// first, play the server's answers and check what was sent or shown. A failed share must end in a
// message and send no report.
constexpr const char* kFreeChipPanel = "Lobby/FreeChipPanel";

class FreeChipPanelTest : public CashierTest {
  protected:
    // Unlike the shell's panels, this one is instantiated under the lobby for each call, and the
    // wait lets it finish opening. A new host is added as well, and `host` points to the latest.
    FreeChipControl* Open() {
        engine::Node* lobby = t->ActiveScene().Roots().front().get();
        host = lobby->AddComponent<RecordingHost>();
        engine::Node* panel = t.Instantiate("FreeChipPanel", "Lobby");
        panel->SetName("FreeChipPanel");
        panel->SetActive(true);
        t.StepSeconds(0.4);
        return panel->GetComponent<FreeChipControl>();
    }
    // The fields are the link, the title, the picture's address and the description. This answer
    // is what sets off the share itself.
    void AnswerShareContent() {
        Answer(Reply("SOCIAL.VALIDATE_FB_SHARING")
                   .Unicode("https://velkora.example/share")
                   .Unicode("Velkora")
                   .Unicode("https://velkora.example/share.png")
                   .Unicode("Chơi cùng mình nhé"));
    }
    // Owned by the lobby node it was added to, so the pointer is good only while that node exists.
    RecordingHost* host = nullptr;
};

TEST_F(FreeChipPanelTest, ThePhoneButtonShowsOnlyWithoutAPhoneNumber) {
    Start();
    struct Case {
        const char* phone;
        bool shown;
    };
    // A number that is too short counts as none: ten digits hide the button, while "091234" shows
    // it just as an empty number does.
    for (const Case c : {Case{"0912345678", false}, Case{"", true}, Case{"091234", true}}) {
        core::SessionData::PhoneNumber = c.phone;
        FreeChipControl* panel = Open();
        engine::Node& button = panel->btns[0]->GetNode();
        EXPECT_EQ(button.ActiveSelf(), c.shown) << c.phone;
        if (c.shown) {
            EXPECT_EQ(button.GetComponent<engine::Image>()->Sprite(), "button_verify");
        }
        // The panel is removed before the next case, so the next Open does not leave two nodes of
        // the same name under the lobby. The step lets the removal take effect.
        engine::Destroy(&panel->GetNode());
        t.Step();
    }
}

TEST_F(FreeChipPanelTest, AShareThroughANewLoginIsReportedWithThePlayersOwnToken) {
    Start();
    // Sets what the fake login will return; the player is not logged in yet, so ShareFacebook has
    // to go through it.
    platform.facebook.GiveAccessToken("token-of-lan", "fb-42");
    FreeChipControl* panel = Open();
    panel->ShareFacebook();
    ASSERT_EQ(platform.facebook.login_permissions.size(), 1u);
    EXPECT_EQ(platform.facebook.login_permissions[0], (std::vector<std::string>{"public_profile"}));
    EXPECT_EQ(panel->facebookUserId, "fb-42");
    EXPECT_EQ(LastSent("SOCIAL.VALIDATE_FB_SHARING").ReadString(), core::AppUtils::ClientCode());

    // Must be set before the answer, because the share runs while that answer is handled.
    platform.facebook.share_result.post_id = "post-7";
    AnswerShareContent();
    ASSERT_EQ(platform.facebook.shares.size(), 1u);
    EXPECT_EQ(platform.facebook.shares[0].content_url, "https://velkora.example/share");
    EXPECT_EQ(platform.facebook.shares[0].photo_url, "https://velkora.example/share.png");
    EXPECT_EQ(platform.facebook.shares[0].description, "Chơi cùng mình nhé");
    core::IncomingPacket completion = LastSent("SOCIAL.COMPLETE_FB_SHARING");
    // The token goes first and the post id second. Both are Unicode strings, so a swap would still
    // be readable and only the values show it.
    EXPECT_EQ(completion.ReadUnicodeString(), "token-of-lan");
    EXPECT_EQ(completion.ReadUnicodeString(), "post-7");
    Answer(Reply("SOCIAL.COMPLETE_FB_SHARING").Unicode("Bạn nhận được 5,000 Gold"));
    EXPECT_EQ(Message(), "Bạn nhận được 5,000 Gold");
    EXPECT_FALSE(t.Logs().Contains("token-of-lan")) << "access tokens are never logged";

    panel->Close();
    t.StepSeconds(0.4);
    EXPECT_FALSE(panel->GetNode().ActiveSelf());
    // Closing forgets the Facebook user along with hiding the panel.
    EXPECT_EQ(panel->facebookUserId, "");
    EXPECT_EQ(host->closed, (std::vector<CashierPanel>{CashierPanel::FreeChip}));
}

TEST_F(FreeChipPanelTest, FailedSharesSendNothingAndAnEarlierLoginUsesItsToken) {
    Start();
    platform.facebook.SetLoggedIn("token-from-before", "fb-1");
    FreeChipControl* panel = Open();
    platform.facebook.share_result.cancelled = true;
    panel->ShareFacebook();
    EXPECT_TRUE(platform.facebook.login_permissions.empty()) << "already logged in";
    AnswerShareContent();
    EXPECT_EQ(Message(), FreeChipControl::kShareFailedText);
    CloseMessage();
    // The second way to fail: not cancelled by the player, but ended with an error. Both lead to
    // the same message.
    platform.facebook.share_result = {false, "network", ""};
    panel->ShareFacebook();
    AnswerShareContent();
    EXPECT_EQ(Message(), FreeChipControl::kShareFailedText);
    // Counted after both failures, so neither a cancel nor an error was reported as a share.
    EXPECT_EQ(CountSent("SOCIAL.COMPLETE_FB_SHARING"), 0);
    CloseMessage();

    // The default result has neither a cancel nor an error and therefore counts as a success, so a
    // report is sent.
    platform.facebook.share_result = {};
    panel->ShareFacebook();
    AnswerShareContent();
    EXPECT_EQ(LastSent("SOCIAL.COMPLETE_FB_SHARING").ReadUnicodeString(), "token-from-before")
        << "never an empty id";
}

TEST_F(FreeChipPanelTest, WithoutAFacebookServiceThePanelSaysSo) {
    Start();
    engine::LocalFacebookService none;
    engine::Platform::Services services;
    services.facebook = &none;
    // Install hands back the services that were in use. They are put back at the end, because
    // `none` lives only as long as this test.
    const engine::Platform::Services previous = engine::Platform::Install(services);
    FreeChipControl* panel = Open();
    panel->ShareFacebook();
    EXPECT_EQ(Message(), FreeChipControl::kNoFacebookText);
    // The panel stops before asking the server, since without Facebook the content could not be
    // shared.
    EXPECT_EQ(CountSent("SOCIAL.VALIDATE_FB_SHARING"), 0);
    panel->InviteFacebook();
    EXPECT_EQ(Message(), FreeChipControl::kNotReadyText);
    engine::Platform::Install(previous);
}

}  // namespace
}  // namespace cashier::test
