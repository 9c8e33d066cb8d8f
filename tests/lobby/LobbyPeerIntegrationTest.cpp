// The client started at "Main" against the local protocol peer and its demo
// scenario, over verified HTTPS and WSS on loopback: start-up, discovery and
// the start-up questions, the guest lobby, a login typed into the login
// panel, the profile and its follow-up requests, a balance push that
// changes the balance the lobby shows, the mailbox taking a message
// pushed while a conversation is open, and a password change from the
// profile panel that the server refuses and then accepts.

#include <gtest/gtest.h>

#include <chrono>
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "core/AppUtils.h"
#include "core/IncomingPacket.h"
#include "core/Loom.h"
#include "core/OutgoingPacket.h"
#include "core/SessionData.h"
#include "engine/ComponentRegistry.h"
#include "engine/TestWorld.h"
#include "engine/net/Net.h"
#include "engine/platform/Platform.h"
#include "engine/ui/Text.h"
#include "lobby/LobbyControl.h"
#include "lobby/LobbySettings.h"
#include "shell/RegisterShell.h"
#include "tools/peer/Peer.h"
#include "tests/shell/CashierStandIn.h"

namespace lobby {
namespace {

using namespace std::chrono_literals;

constexpr const char* kPeerLoginPanel = "Shell/Panels/SignInPanels/LoginPanel";

class LobbyPeerIntegrationTest : public ::testing::Test {
  protected:
    LobbyPeerIntegrationTest()
        : server_(peer::Scenario::FromFile(peer::ScenarioDir() / "demo.json")) {
        shell::InstallFloatingGameStandIns(t);
        shell::RegisterShellComponents(engine::ComponentRegistry::Global());
        RegisterLobbyComponents(engine::ComponentRegistry::Global());
        core::SessionData::ResetForLogout();
        core::SessionData::GameCode.clear();
        core::AppUtils::Connection.reset();
        core::AppUtils::Connected = false;
        core::Loom::DiscardPending();
        engine::Net::Configure(peer::TrustTestCa(10));
        server_.Start();
        LobbySettings::ServerAddressUrl = server_.HttpUrl("/server-address.txt");
        LobbySettings::CountryLookupUrl = server_.HttpUrl("/country");
    }
    ~LobbyPeerIntegrationTest() override {
        core::AppUtils::Connection.reset();
        core::AppUtils::Connected = false;
        core::Loom::DiscardPending();
        core::SessionData::ResetForLogout();
        server_.Stop();
        engine::Net::Configure(engine::NetSettings{});
    }

    // Runs frames, as the client's loop does, while the network works.
    bool StepUntil(const std::function<bool()>& done, std::chrono::milliseconds limit = 15s) {
        return t.StepUntil(done, limit);
    }

    // The commands the peer received, in order, by name.
    std::vector<std::string> Received(const std::vector<std::string>& names) const {
        std::vector<std::string> out;
        for (const peer::ReceivedFrame& frame : server_.Frames()) {
            for (const std::string& name : names) {
                if (frame.command_id == core::OutgoingPacket(name).CommandId()) out.push_back(name);
            }
        }
        return out;
    }
    bool Got(const std::string& name) const { return !Received({name}).empty(); }
    bool Shown(const std::string& path) const { return t.Exists(path) && t.IsActive(path); }
    // The fields of every CHANGE_PASSWORD the peer received: old, new.
    std::vector<std::pair<std::string, std::string>> PasswordChanges() const {
        std::vector<std::pair<std::string, std::string>> changes;
        for (const peer::ReceivedFrame& frame : server_.Frames()) {
            if (frame.command_id != core::OutgoingPacket("CHANGE_PASSWORD").CommandId()) continue;
            core::IncomingPacket packet(frame.bytes);
            std::string old_password = packet.ReadUnicodeString();
            changes.emplace_back(std::move(old_password), packet.ReadUnicodeString());
        }
        return changes;
    }

    engine::TestPlatform platform;
    peer::Peer server_;
    engine::TestWorld t;
};

TEST_F(LobbyPeerIntegrationTest, StartUpLoginProfileAndABalancePushAgainstThePeer) {
    t.LoadScene("Main");
    ASSERT_TRUE(StepUntil([&] { return t->ActiveSceneName() == "Lobby"; }));

    // Discovery over HTTPS, the connection over WSS, the start-up questions.
    ASSERT_TRUE(StepUntil([&] { return Got("APP.NEW_VERSION"); })) << t.Logs().Text();
    EXPECT_EQ(LobbyControl::instance->uri, server_.WebSocketUrl());
    EXPECT_EQ(
        Received({"IP_LOOKUP.URL", "LOST_PWD.URL", "XPOT.INFO", "APP.MAINTAIN", "APP.NEW_VERSION"}),
        (std::vector<std::string>{"IP_LOOKUP.URL", "LOST_PWD.URL", "XPOT.INFO", "APP.MAINTAIN",
                                  "APP.NEW_VERSION"}));
    ASSERT_TRUE(StepUntil([&] { return LobbyControl::instance->countryCode == "VN"; }));
    EXPECT_EQ(LobbyControl::instance->forgetPassURL, server_.HttpUrl("/lost-password"));
    EXPECT_TRUE(t.IsActive("Lobby/Top/TopBar/GuestButtons"));
    EXPECT_FALSE(t.IsActive("Shell/Dialogs/CheckVersionDialog")) << "nothing to report";

    // The login panel, typed into as a player would.
    t.Click("Lobby/Top/TopBar/GuestButtons/Login");
    t.StepSeconds(0.3);
    t.Type(std::string(kPeerLoginPanel) + "/NameInput", "Demo");
    t.Type(std::string(kPeerLoginPanel) + "/PasswordInput", "demo1234");
    t.Click(std::string(kPeerLoginPanel) + "/Login");
    ASSERT_TRUE(StepUntil([&] { return core::SessionData::LoggedIn; })) << t.Logs().Text();
    EXPECT_EQ(core::SessionData::UserId, 10001);

    // The profile and the follow-up requests it sets off.
    ASSERT_TRUE(
        StepUntil([&] { return Got("EVENT.LIST") && core::SessionData::UserName == "demo"; }));
    EXPECT_EQ(Received({"LOGIN_EX", "PLAYER_PROFILE", "BONUS_BUTTON.SHOW", "HONOUR",
                        "UTIL.GET_HEADLINES", "UTIL.STORE_REVIEW_BYPASS_EX", "EVENT.LIST"}),
              (std::vector<std::string>{"LOGIN_EX", "PLAYER_PROFILE", "BONUS_BUTTON.SHOW", "HONOUR",
                                        "UTIL.GET_HEADLINES", "UTIL.STORE_REVIEW_BYPASS_EX",
                                        "EVENT.LIST"}));
    const std::string balance = "Lobby/Top/TopBar/ProfileBox/Balance";
    ASSERT_TRUE(StepUntil([&] { return t.GetText(balance) == "1,250,000"; })) << t.GetText(balance);
    EXPECT_EQ(t.GetText("Lobby/Top/TopBar/ProfileBox/PlayerName"), "demo");
    EXPECT_FALSE(t.IsActive("Lobby/Top/TopBar/GuestButtons"));
    ASSERT_TRUE(StepUntil([&] { return LobbyControl::instance->headlineLines().size() == 3; }));
    EXPECT_EQ(LobbyControl::instance->headlineLines()[1],
              "Chúc mừng Minh thắng 1,200,000 Gold ở Tài Xỉu");

    // The balance push of the scenario arrives while the lobby is shown.
    ASSERT_TRUE(StepUntil([&] { return core::SessionData::Chip == 1300000; }));
    ASSERT_TRUE(StepUntil([&] { return t.GetText(balance) == "1,300,000"; }, 5s))
        << t.GetText(balance);
    // And the pot push: the WILD 10000 counter counts up to the new value.
    ASSERT_TRUE(StepUntil(
        [&] { return t.GetText("Lobby/Right/Side/Board/Game2/Pot10000") == "118,250,000"; }, 10s))
        << t.GetText("Lobby/Right/Side/Board/Game2/Pot10000");
    EXPECT_FALSE(t.Logs().Contains("demo1234")) << "no password in the log";
}

// The mailbox against the peer: the demo account opens it, reads a
// conversation from its received messages, and a message the other player
// sends while the conversation is open joins it.
TEST_F(LobbyPeerIntegrationTest, TheMailboxTakesAMessagePushedWhileItIsOpen) {
    const std::string mailbox = "Lobby/Mailbox";
    const std::string list = mailbox + "/ListView/List/Viewport/Content";
    const std::string lines = mailbox + "/ConversationView/Lines/Viewport/Content";
    t.LoadScene("Main");
    ASSERT_TRUE(StepUntil([&] { return t->ActiveSceneName() == "Lobby"; }));
    ASSERT_TRUE(StepUntil([&] { return Shown("Lobby/Top/TopBar/GuestButtons/Login"); }));
    t.Click("Lobby/Top/TopBar/GuestButtons/Login");
    t.StepSeconds(0.3);
    t.Type(std::string(kPeerLoginPanel) + "/NameInput", "demo");
    t.Type(std::string(kPeerLoginPanel) + "/PasswordInput", "demo1234");
    t.Click(std::string(kPeerLoginPanel) + "/Login");
    ASSERT_TRUE(StepUntil([&] { return core::SessionData::UserName == "demo"; })) << t.Logs().Text();
    // The post-login sequence opens the Tai Xiu window over the lobby.
    ASSERT_TRUE(StepUntil([&] { return Shown("Shell/Windows/TaiXiuWindow"); }, 20s));
    t.Click("Shell/Windows/TaiXiuWindow/Close");
    t.StepSeconds(0.5);

    t.Click("Lobby/Top/TopBar/Mail");
    ASSERT_TRUE(StepUntil([&] { return t.Exists(list + "/PlainRowTemplate(Clone)"); }))
        << t.Logs().Text();
    EXPECT_TRUE(Got("PM.SUBS"));
    t.Toggle(mailbox + "/ListView/Tabs/Inbox");
    ASSERT_TRUE(StepUntil([&] { return t.Exists(list + "/RowTemplate(Clone)"); }));
    EXPECT_EQ(t.GetText(list + "/RowTemplate(Clone)/Sender"), "lan_anh");
    t.Click(list + "/RowTemplate(Clone)");
    ASSERT_TRUE(StepUntil([&] { return t.Exists(lines + "/OwnBubble(Clone)"); }));
    EXPECT_EQ(t.GetText(mailbox + "/ConversationView/Partner"), "lan_anh");

    const std::string pushed = "Bạn vào bàn số 3 nhé, mình đợi!";
    auto last_line = [&]() -> std::string {
        const engine::Node* last = t.Find(lines)->Children().back().get();
        if (last->Name() != "TheirBubble(Clone)") return "";
        return last->Find("Box/Text")->GetComponent<engine::Text>()->VisibleText();
    };
    ASSERT_TRUE(StepUntil([&] { return last_line() == pushed; }, 10s)) << last_line();
    EXPECT_TRUE(t.IsActive(mailbox + "/ConversationView")) << "the message joined the open view";
}

TEST_F(LobbyPeerIntegrationTest, APasswordChangeRefusedThenAcceptedAgainstThePeer) {
    t.LoadScene("Main");
    ASSERT_TRUE(StepUntil([&] { return Got("APP.NEW_VERSION"); })) << t.Logs().Text();
    ASSERT_TRUE(StepUntil([&] { return t.IsActive("Lobby/Top/TopBar/GuestButtons"); }));
    t.Click("Lobby/Top/TopBar/GuestButtons/Login");
    t.StepSeconds(0.3);
    t.Type(std::string(kPeerLoginPanel) + "/NameInput", "Demo");
    t.Type(std::string(kPeerLoginPanel) + "/PasswordInput", "demo1234");
    t.Click(std::string(kPeerLoginPanel) + "/Login");
    ASSERT_TRUE(StepUntil([&] { return core::SessionData::UserName == "demo"; }));
    // The scenario opens the Tai Xiu window after sign-in; it is closed first.
    ASSERT_TRUE(StepUntil([&] { return t.IsActive("Shell/Windows/TaiXiuWindow"); }));
    t.StepSeconds(1);
    t.Click("Shell/Windows/TaiXiuWindow/Close");
    t.StepSeconds(0.5);

    const std::string window = "Lobby/ProfilePanels/ProfilePanel/Window";
    const std::string form = window + "/ChangePassPanel";
    t.Click("Lobby/Top/TopBar/ProfileBox/AvatarFrame");
    ASSERT_TRUE(StepUntil([&] { return t.IsActive(window + "/ChangePass"); }));
    EXPECT_EQ(t.GetText(window + "/Username"), "demo");
    ASSERT_TRUE(StepUntil([&] { return t.GetText(window + "/VipPoints") == "1520"; }));

    const std::string message = "Shell/Dialogs/ErrorDialog/Message";
    auto change = [&](const char* old_password) {
        t.Type(form + "/OldPassword", old_password);
        t.Type(form + "/NewPassword", "new-pass-1");
        t.Type(form + "/RepeatPassword", "new-pass-1");
        t.Click(form + "/Ok");
    };
    t.Click(window + "/ChangePass");
    change("wrong-pass");
    ASSERT_TRUE(StepUntil([&] { return t.GetText(message) == "Mật khẩu cũ không đúng"; }))
        << t.GetText(message);
    EXPECT_TRUE(t.IsActive(form)) << "a refused change keeps the form";
    EXPECT_EQ(t.GetInputText(form + "/OldPassword"), "");
    t.StepSeconds(0.5);
    t.Click("Shell/Dialogs/ErrorDialog/Close");
    t.StepSeconds(0.5);

    change("demo1234");
    ASSERT_TRUE(StepUntil([&] { return t.GetText(message) == "Đổi mật khẩu thành công"; }))
        << t.GetText(message);
    EXPECT_FALSE(t.IsActive(form));
    EXPECT_EQ(PasswordChanges(), (std::vector<std::pair<std::string, std::string>>{
                                     {"wrong-pass", "new-pass-1"}, {"demo1234", "new-pass-1"}}));
    for (const char* secret : {"wrong-pass", "new-pass-1", "demo1234"}) {
        EXPECT_FALSE(t.Logs().Contains(secret)) << "no password in the log";
    }
}

}  // namespace
}  // namespace lobby
