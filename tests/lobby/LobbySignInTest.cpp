// The sign-in flows: account login from the login panel, Facebook login,
// play-now with its captcha check, registration, phone verification.

#include <gtest/gtest.h>

#include <string>

#include "engine/platform/SecureStore.h"
#include "engine/ui/Button.h"
#include "engine/ui/InputField.h"
#include "engine/ui/Toggle.h"
#include "tests/lobby/LobbyFixture.h"

namespace lobby {
namespace {

using test::Reply;

// The tests append "/NameInput", "/Login" and the like to these two paths, so renaming a panel
// node in the shell's layout means changing them here.
constexpr const char* kLoginPanel = "Shell/Panels/SignInPanels/LoginPanel";
constexpr const char* kRegisterPanel = "Shell/Panels/SignInPanels/RegisterPanel";

class LobbySignInTest : public test::LobbyTest {
  protected:
    // Brings the client to a connected lobby whose start-up questions are answered. The record of
    // sent messages is cleared last, so a later CountSent sees what the test itself caused and not
    // the start-up traffic.
    LobbyControl* Ready() {
        LobbyControl* lobby = StartConnected();
        AnswerStartUp();
        Socket()->ClearSent();
        return lobby;
    }

    // Signs in the way a player does: guest button, 0.3 seconds of waiting, typing, Login. It
    // takes no step after the last click, so a caller can look at the state right after it and
    // must step itself before expecting the message to be sent.
    void LoginFromPanel(const std::string& name, const std::string& password) {
        t.Click("Lobby/Top/TopBar/GuestButtons/Login");
        t.StepSeconds(0.3);
        t.Type(std::string(kLoginPanel) + "/NameInput", name);
        t.Type(std::string(kLoginPanel) + "/PasswordInput", password);
        t.Click(std::string(kLoginPanel) + "/Login");
    }
};

TEST_F(LobbySignInTest, AnAccountLoginSendsLoginExAndRemembersAsAsked) {
    LobbyControl* lobby = Ready();
    // Given a known value here because the login message carries the country code, read back as
    // "VN" below.
    lobby->countryCode = "VN";
    LoginFromPanel("LanAnh", "bi mat 9");
    EXPECT_TRUE(t.IsActive("Shell/Processing")) << "the overlay shows before anything is sent";
    EXPECT_EQ(t.GetInputText(std::string(kLoginPanel) + "/PasswordInput"), "")
        << "the password field is emptied once handed over";
    t.Step(2);

    ASSERT_EQ(CountSent("LOGIN_EX"), 1);
    // Each read consumes the next field, so the order and the type of these reads are the wire
    // layout itself. Swapping two lines, or reading a Unicode string as a plain one, would misread
    // what follows.
    core::IncomingPacket login = SentOf("LOGIN_EX")[0];
    EXPECT_EQ(login.ReadString(), platform.info.build_tag);
    EXPECT_EQ(login.ReadString(), "vi-VN");
    EXPECT_EQ(login.ReadByte(), 0);
    EXPECT_EQ(login.ReadString(), "lananh") << "the account name goes lower-cased";
    EXPECT_EQ(login.ReadUnicodeString(), "bi mat 9");
    EXPECT_EQ(login.ReadUnicodeString(), "Z730V2_ANDROID");
    EXPECT_EQ(login.ReadUnicodeString(), "VN");
    EXPECT_EQ(login.ReadUnicodeString(), "null");
    EXPECT_EQ(login.ReadByte(), 1);
    EXPECT_EQ(core::SessionData::LoginMethod, "log");

    // The reply carries user id 4242. It turns the guest lobby into a signed-in one: the overlay
    // and the guest buttons go, while settings, mail badge and mini-game launcher appear.
    Push(LoginReply(4242, 7));
    EXPECT_TRUE(core::SessionData::LoggedIn);
    EXPECT_EQ(core::SessionData::UserId, 4242);
    EXPECT_FALSE(t.IsActive("Shell/Processing"));
    EXPECT_FALSE(t.IsActive("Lobby/Top/TopBar/GuestButtons"));
    EXPECT_TRUE(t.IsActive("Lobby/Top/TopBar/Settings"));
    EXPECT_TRUE(t.IsActive(std::string("Lobby/Top/TopBar/Mail/MailBadge")));
    EXPECT_EQ(t.GetText("Lobby/Top/TopBar/Mail/MailBadge/Count"), "1+");
    EXPECT_TRUE(t.IsActive("Shell/FloatingButtons/MiniGameLauncher"));
    engine::Prefs& prefs = engine::Prefs::Default();
    // Two forms of one name: the server was sent "lananh", while the stored name keeps its
    // capitals.
    EXPECT_EQ(prefs.GetString("user"), "LanAnh") << "kept as typed";
    EXPECT_EQ(prefs.GetString("rememberPass"), "true");
    // Checks the form of the stored value, so the password must have gone through SecureStore
    // before it reached the preferences.
    EXPECT_TRUE(engine::SecureStore::LooksSealed(prefs.GetString("pass")));
    EXPECT_EQ(CountSent("PLAYER_PROFILE"), 1);
    // Placed last so that it covers the whole flow: sending the login, handling the reply and
    // storing the password.
    EXPECT_FALSE(t.Logs().Contains("bi mat 9")) << "no password in the log";
}

TEST_F(LobbySignInTest, TheRememberToggleOffKeepsNoPassword) {
    Ready();
    t.Click("Lobby/Top/TopBar/GuestButtons/Login");
    t.StepSeconds(0.3);
    // A single flip has to end at off, so this relies on the panel opening with the toggle on when
    // no choice has been stored yet.
    t.Toggle(std::string(kLoginPanel) + "/RememberToggle");
    t.Type(std::string(kLoginPanel) + "/NameInput", "lan");
    t.Type(std::string(kLoginPanel) + "/PasswordInput", "secret1");
    t.Click(std::string(kLoginPanel) + "/Login");
    t.Step(2);
    // The choice is checked after a successful reply, the point at which the account login test
    // also finds its stored values.
    Push(LoginReply(1));
    EXPECT_EQ(engine::Prefs::Default().GetString("rememberPass"), "false");
    EXPECT_EQ(engine::Prefs::Default().GetString("pass"), "");

    // The next opening of the panel starts with the toggle off and no password.
    shell::SignInPanels::instance->showLogPanel(true);
    t.StepSeconds(0.3);
    // Turning the toggle off affects the password alone: the name "lan" is still filled in when
    // the panel opens again.
    EXPECT_FALSE(t.IsOn(std::string(kLoginPanel) + "/RememberToggle"));
    EXPECT_EQ(t.GetInputText(std::string(kLoginPanel) + "/PasswordInput"), "");
    EXPECT_EQ(t.GetInputText(std::string(kLoginPanel) + "/NameInput"), "lan");
}

TEST_F(LobbySignInTest, AnErrorReplyLeavesTheGuestSignedOut) {
    Ready();
    LoginFromPanel("lan", "wrong12");
    t.Step(2);
    // Built with Frame instead of Reply so that the test can write the leading byte itself: 1
    // marks an error, and the text after it is the message the dialog has to show unchanged.
    Push(test::Frame("LOGIN_EX").Byte(1).Unicode("Sai mật khẩu"));
    t.Step();
    EXPECT_FALSE(core::SessionData::LoggedIn);
    // The overlay must go on failure too, or the player would be left behind it with no way to try
    // again.
    EXPECT_FALSE(t.IsActive("Shell/Processing"));
    EXPECT_TRUE(t.IsActive("Shell/Dialogs/ErrorDialog"));
    EXPECT_EQ(t.GetText("Shell/Dialogs/ErrorDialog/Message"), "Sai mật khẩu");
}

TEST_F(LobbySignInTest, CredentialsOutsideAsciiAreRefusedBeforeTheWire) {
    LobbyControl* lobby = Ready();
    // Calls the lobby directly, past the panels, so the refusal has to come from DoLogin and DoReg
    // themselves. The first call has the accent in the name and the second in the password, so
    // both fields are covered.
    lobby->DoLogin("lân", "secret1", true);
    lobby->DoReg("lanlan", "mật khẩu");
    t.Step(2);
    EXPECT_EQ(CountSent("LOGIN_EX"), 0);
    EXPECT_EQ(CountSent("REGISTER_ACCOUNT_EX"), 0);
    EXPECT_TRUE(t.IsActive("Shell/Dialogs/ErrorDialog"));
}

TEST_F(LobbySignInTest, ASignInWithoutAConnectionDiscoversTheServerAgain) {
    // Has to be set before the client starts, since discovery runs during start-up. The 503 leaves
    // the lobby without a socket, which is the state this test needs.
    net->FakeHttp().SetResponse(test::kDocumentUrl, engine::FakeHttpResponse::Status(503));
    LobbyControl* lobby = StartClient();
    EXPECT_EQ(net->CreatedWebSocketCount(), 0);
    // The document is good again before the sign-in, and no dialog is clicked here: DoLogin alone
    // has to start the new discovery.
    net->FakeHttp().SetResponse(test::kDocumentUrl,
                                engine::FakeHttpResponse::Ok(test::kServerAddress));
    lobby->DoLogin("lan", "secret1", false);
    t.Step(3);
    // An ASSERT, because the next line uses the socket and there would be none if discovery had
    // not run again.
    ASSERT_EQ(net->CreatedWebSocketCount(), 1);
    Socket()->PushOpen();
    t.Step(6);
    EXPECT_EQ(CountSent("LOGIN_EX"), 1) << "the login goes out once the new connection is open";
}

// ---- Facebook ---------------------------------------------------------------------

TEST_F(LobbySignInTest, FacebookSendsOnlyThePlayersOwnAccessToken) {
    // The token can come from one place here, the login dialog of the fake Facebook platform. It
    // is shown to be empty first, then followed through the message, the session and the log.
    LobbyControl* lobby = Ready();
    EXPECT_EQ(lobby->facebookToken, "") << "start-up fills in no token";
    platform.facebook.GiveAccessToken("player-access-token", "fb-1");
    lobby->loginFacebook();
    t.Step(2);
    // The fake records one permission list per dialog it runs, so the size of this list is the
    // number of dialogs shown. The end of the test uses it again.
    ASSERT_EQ(platform.facebook.login_permissions.size(), 1u) << "the login dialog ran";
    EXPECT_EQ(platform.facebook.login_permissions[0],
              (std::vector<std::string>{"public_profile", "email"}));
    ASSERT_EQ(CountSent("LOGIN_NEW"), 1);
    core::IncomingPacket login = SentOf("LOGIN_NEW")[0];
    // These two strings are read just to reach the byte behind them. Leaving one out would shift
    // the reads that follow.
    login.ReadString();
    login.ReadString();
    EXPECT_EQ(login.ReadByte(), 12);
    EXPECT_EQ(login.ReadUnicodeString(), engine::TestPlatform::kDeviceId);
    // The length is read as a 32-bit count and the bytes one by one, unlike the other strings.
    // "player-access-token" has 19 characters, and the ASSERT stops the test before the loop could
    // run on a wrong count.
    const std::int32_t token_length = login.ReadInt32();  // a long string: count, then bytes
    ASSERT_EQ(token_length, 19);
    std::string token;
    for (std::int32_t i = 0; i < token_length; ++i) token += static_cast<char>(login.ReadByte());
    EXPECT_EQ(token, "player-access-token") << "the token of the player who signed in";
    EXPECT_EQ(core::SessionData::LoginMethod, "fb");
    EXPECT_EQ(engine::Prefs::Default().GetString("clickFB"), "true");
    EXPECT_FALSE(t.Logs().Contains("player-access-token"));

    // A successful reply for user id 77 with its text fields left empty. The order and types of
    // the fields must match what the lobby reads for LOGIN_NEW.
    Push(Reply("LOGIN_NEW")
             .Int64(77)
             .String("")
             .Unicode("")
             .Unicode("")
             .Byte(0)
             .Byte(0)
             .Byte(0)
             .Int32(0));
    EXPECT_TRUE(core::SessionData::LoggedIn);
    // A Facebook sign-in has no name or password to fill into the login panel, so the stored name
    // and password stay empty and remembering is off.
    EXPECT_EQ(engine::Prefs::Default().GetString("user"), "");
    EXPECT_EQ(engine::Prefs::Default().GetString("rememberPass"), "false");
    EXPECT_EQ(engine::Prefs::Default().GetString("pass"), "");

    // With the token known, a second login skips the dialog.
    lobby->loginFacebook();
    t.Step(2);
    EXPECT_EQ(platform.facebook.login_permissions.size(), 1u);
    // Two in total, because the record of sent messages has not been cleared since the first
    // login.
    EXPECT_EQ(CountSent("LOGIN_NEW"), 2);
}

TEST_F(LobbySignInTest, ACancelledFacebookLoginSaysSo) {
    LobbyControl* lobby = Ready();
    // Makes the fake dialog end as if the player had closed it. No token exists then, so no
    // LOGIN_NEW may go out.
    platform.facebook.CancelLogins();
    lobby->loginFacebook();
    t.Step(2);
    EXPECT_EQ(CountSent("LOGIN_NEW"), 0);
    EXPECT_EQ(t.GetText("Shell/Dialogs/ErrorDialog/Message"), "Bạn chưa đăng nhập Facebook");
    // An empty token handed to the callback is a different case from a cancelled dialog and has
    // its own message, which replaces the earlier one in the same dialog.
    lobby->CallbackFromWebGL("");
    t.Step();
    EXPECT_EQ(t.GetText("Shell/Dialogs/ErrorDialog/Message"), "Có lỗi khi đăng nhập Facebook");
}

// ---- play now ---------------------------------------------------------------------

TEST_F(LobbySignInTest, PlayNowWithoutCaptchaWaitsForTheCountryCode) {
    LobbyControl* lobby = Ready();
    lobby->PlayNow();
    // The second press stands for an impatient player. It may lead to a second captcha question,
    // hence the ASSERT_GE below, but there must still be a single LOGIN_NOW at the end.
    lobby->PlayNow();
    t.Step(2);
    ASSERT_GE(CountSent("LOGIN_NOW.CAPTCHA"), 1);
    core::IncomingPacket captcha = SentOf("LOGIN_NOW.CAPTCHA")[0];
    captcha.ReadString();
    EXPECT_EQ(captcha.ReadString(), "vi-VN");
    EXPECT_EQ(captcha.ReadUnicodeString(), engine::TestPlatform::kDeviceId);

    // The 0 says that no captcha is needed, so the address is empty. The next test sends 1 with an
    // address.
    Push(Reply("LOGIN_NOW.CAPTCHA").Int32(0).Unicode(""));
    EXPECT_EQ(CountSent("LOGIN_NOW"), 0) << "sent only once the country look-up has ended";
    EXPECT_EQ(platform.web_views.CreatedViews(), 0);
    // The page's answer must be in place before the address is pushed, since the push is what
    // starts the download.
    net->FakeHttp().SetResponse("https://geo2.example/ip", engine::FakeHttpResponse::Ok("SG"));
    Push(Reply("IP_LOOKUP.URL").Unicode("https://geo2.example/ip"));
    t.Step(3);
    ASSERT_EQ(CountSent("LOGIN_NOW"), 1);
    // The first two strings are skipped. The rest is the layout of LOGIN_NOW, whose last checked
    // field proves that the login waited: it holds "SG" from the look-up that has just ended.
    core::IncomingPacket now = SentOf("LOGIN_NOW")[0];
    now.ReadString();
    now.ReadString();
    EXPECT_EQ(now.ReadByte(), 0);
    EXPECT_EQ(now.ReadUnicodeString(), engine::TestPlatform::kDeviceId);
    EXPECT_EQ(now.ReadString(), "");
    EXPECT_EQ(now.ReadUnicodeString(), "");
    EXPECT_EQ(now.ReadUnicodeString(), "Z730V2_ANDROID");
    EXPECT_EQ(now.ReadUnicodeString(), "SG") << "the new country code";

    Push(Reply("LOGIN_NOW").Int64(9).String("").Unicode("").Unicode("").Unicode("").Byte(0));
    EXPECT_TRUE(core::SessionData::LoggedIn);
    EXPECT_EQ(core::SessionData::UserId, 9);
    // A play-now account has no name the player typed, so signing in leaves the stored name empty.
    EXPECT_EQ(engine::Prefs::Default().GetString("user"), "") << "nothing is persisted";
}

TEST_F(LobbySignInTest, PlayNowWithACaptchaOpensThePageAndGoesOnWhenItIsSolved) {
    LobbyControl* lobby = Ready();
    lobby->PlayNow();
    lobby->PlayNow();  // pressed twice: still one captcha handler
    t.Step(2);
    Push(Reply("LOGIN_NOW.CAPTCHA").Int32(1).Unicode("https://captcha.example/solve?t=1"));
    ASSERT_EQ(platform.web_views.LoadedUrls().size(), 1u);
    EXPECT_EQ(platform.web_views.LoadedUrls()[0], "https://captcha.example/solve?t=1");
    EXPECT_TRUE(t.IsActive(std::string("Shell/Panels/SignInPanels/WebViewFrame")));

    // The failure has to be pushed before the success. After a solved captcha a login would
    // already have been sent, and the count of 0 could no longer show that byte 2 is ignored.
    Push(test::Frame("LOGIN_CAPTCHA.SUCCESS").Byte(2));
    EXPECT_EQ(CountSent("LOGIN_NOW"), 0) << "a failed captcha changes nothing";
    Push(test::Frame("LOGIN_CAPTCHA.SUCCESS").Byte(0));
    // With one handler per press, the two presses above would give 2 here. No country reply has
    // been pushed either, so this path does not wait for the look-up as the one without a captcha
    // does.
    EXPECT_EQ(CountSent("LOGIN_NOW"), 1) << "one handler answers the solved captcha";
    // Gives the frame time to close. Afterwards the web view itself must be gone as well, not just
    // hidden.
    t.StepSeconds(0.6);
    EXPECT_FALSE(t.IsActive(std::string("Shell/Panels/SignInPanels/WebViewFrame")));
    EXPECT_EQ(platform.web_views.LiveViews(), 0);
}

TEST_F(LobbySignInTest, ACaptchaPageThatIsNotHttpsIsNotOpened) {
    LobbyControl* lobby = Ready();
    lobby->PlayNow();
    t.Step(2);
    // The address comes from the server, so its scheme is checked before it reaches a web view. A
    // script address must not be loaded even though the reply asks for a captcha.
    Push(Reply("LOGIN_NOW.CAPTCHA").Int32(1).Unicode("javascript:alert(1)"));
    EXPECT_TRUE(platform.web_views.LoadedUrls().empty());
}

// ---- registration -----------------------------------------------------------------

TEST_F(LobbySignInTest, RegistrationSignsInWithTheRememberChoiceOfTheToggle) {
    Ready();
    // Must be stored before the login panel is opened below, because opening it is what copies the
    // stored choice into the toggle.
    engine::Prefs::Default().SetString("rememberPass", "false");
    t.Click("Lobby/Top/TopBar/GuestButtons/Register");
    t.StepSeconds(0.3);
    t.Type(std::string(kRegisterPanel) + "/NameInput", "NewPlayer");
    t.Type(std::string(kRegisterPanel) + "/PasswordInput", "secret12");
    t.Type(std::string(kRegisterPanel) + "/RepeatInput", "secret12");
    shell::SignInPanels::instance->showLogPanel(true);  // reads the stored choice: off
    // Closes the login panel again but leaves its toggle off. Registration has no toggle of its
    // own in this test and has to use that one when it signs in.
    shell::SignInPanels::instance->showLogPanel(false);
    t.Click(std::string(kRegisterPanel) + "/Register");
    EXPECT_TRUE(t.IsActive("Shell/Processing"));
    EXPECT_EQ(CountSent("REGISTER_ACCOUNT_EX"), 0) << "sent half a second later";
    // 0.6 seconds covers the half-second delay. The check before it shows that the message was not
    // sent at once.
    t.StepSeconds(0.6);
    ASSERT_EQ(CountSent("REGISTER_ACCOUNT_EX"), 1);
    core::IncomingPacket reg = SentOf("REGISTER_ACCOUNT_EX")[0];
    EXPECT_EQ(reg.ReadString(), "Z730V2_ANDROID");
    // Lower-cased for the server as in a login, while the name stored at the end keeps the form
    // "NewPlayer".
    EXPECT_EQ(reg.ReadString(), "newplayer");
    EXPECT_EQ(reg.ReadString(), "secret12");
    EXPECT_EQ(reg.ReadString(), "0");
    EXPECT_EQ(reg.ReadUnicodeString(), engine::TestPlatform::kDeviceId);

    // The success reply needs no fields. The lobby follows it with a LOGIN_EX on its own, using
    // the name and password that were just registered.
    Push(Reply("REGISTER_ACCOUNT_EX"));
    t.Step(2);
    EXPECT_TRUE(t.IsActive("Shell/Processing")) << "shown until the login reply";
    ASSERT_EQ(CountSent("LOGIN_EX"), 1);
    t.StepSeconds(0.3);
    // Both panels have to be closed before the login reply arrives, leaving the overlay alone on
    // the screen.
    EXPECT_FALSE(t.IsActive(kRegisterPanel));
    EXPECT_FALSE(t.IsActive(kLoginPanel));
    Push(LoginReply(5));
    EXPECT_FALSE(t.IsActive("Shell/Processing"));
    // The "false" has travelled from the preferences to the toggle, through registration and
    // login, and back, so no password is kept for the new account.
    EXPECT_EQ(engine::Prefs::Default().GetString("rememberPass"), "false");
    EXPECT_EQ(engine::Prefs::Default().GetString("pass"), "");
    EXPECT_EQ(engine::Prefs::Default().GetString("user"), "NewPlayer");
}

// ---- phone verification -----------------------------------------------------------

TEST_F(LobbySignInTest, ThePhoneVerificationOfferOpensTheSmsComposer) {
    LobbyControl* lobby = Ready();
    // Sets the signed-in state directly, without a login exchange. The id is chosen to be
    // recognisable, as it has to come back at the end of the SMS text: "VK XT 31337".
    core::SessionData::UserId = 31337;
    core::SessionData::LoggedIn = true;
    lobby->doAuthen();
    t.Step();
    EXPECT_EQ(t.GetText("Shell/Dialogs/ConfirmDialog/Box/Message"),
              "- Xác thực số điện thoại để bảo mật tài khoản và kích hoạt VIP\n"
              "- Tặng ngay 2000 Gold sau khi xác thực thành công\n"
              "- Nhận miễn phí VQMM hàng ngày\n"
              "(*)Phí: 1000 vnđ");
    t.GetButton("Shell/Dialogs/ConfirmDialog/Box/Ok")->Press();
    t.Step();
    // Ok opens the composer with number and text filled in. An ASSERT, since the next lines index
    // the list.
    ASSERT_EQ(platform.urls.sms_messages.size(), 1u);
    EXPECT_EQ(platform.urls.sms_messages[0].number, "8085");
    EXPECT_EQ(platform.urls.sms_messages[0].body, "VK XT 31337");
}

TEST_F(LobbySignInTest, AGuestIsAskedToSignInBeforeTheVerificationSms) {
    Ready();
    t.Click("Lobby/Bottom/BottomBar/Verify");
    t.StepSeconds(0.3);
    EXPECT_TRUE(t.IsActive(kLoginPanel));
    // The dialog's text is read whether or not it is showing, so this also catches an offer
    // prepared behind the login panel.
    EXPECT_EQ(t.GetText("Shell/Dialogs/ConfirmDialog/Box/Message").find("Xác thực"),
              std::string::npos)
        << "no verification offer for a guest";
    EXPECT_TRUE(platform.urls.sms_messages.empty()) << "never \"VK XT 0\"";
}

// ---- sign-in across a failed discovery, late pushes, broken replies ---------------

TEST_F(LobbySignInTest, ALoginAskedForWhileNoServerIsFoundGoesOutOnceTheRetryConnects) {
    net->FakeHttp().SetResponse(test::kDocumentUrl, engine::FakeHttpResponse::Status(503));
    StartClient();
    ASSERT_TRUE(t.IsActive("Shell/Dialogs/SimpleConfirm"));
    // The start-up dialog is closed without a retry. If it stayed open, the check further down
    // could not tell whether the login had raised a dialog of its own.
    t.Click("Shell/Dialogs/SimpleConfirm/Buttons/Close");
    t.StepSeconds(0.3);
    // The document still answers 503, so the discovery this login starts fails too. What is typed
    // here must outlive that failure.
    LoginFromPanel("LanAnh", "bi mat 9");
    t.Step(3);
    EXPECT_EQ(net->CreatedWebSocketCount(), 0);
    EXPECT_TRUE(t.IsActive("Shell/Dialogs/SimpleConfirm")) << "the player is told why";

    net->FakeHttp().SetResponse(
        test::kDocumentUrl, engine::FakeHttpResponse::Ok(std::string(test::kServerAddress)));
    // The retry comes from the dialog and not from a second login, so the LOGIN_EX counted below
    // can only be the one asked for earlier.
    t.Click("Shell/Dialogs/SimpleConfirm/Buttons/Ok");
    t.Step(2);
    Socket()->PushOpen();
    t.Step(3);
    ASSERT_EQ(CountSent("LOGIN_EX"), 1) << "the login was kept";
    core::IncomingPacket login = SentOf("LOGIN_EX")[0];
    // Skips the three leading fields. Name and password are what could have been lost while
    // waiting.
    login.ReadString();
    login.ReadString();
    login.ReadByte();
    EXPECT_EQ(login.ReadString(), "lananh");
    EXPECT_EQ(login.ReadUnicodeString(), "bi mat 9");
    Push(LoginReply(4242));
    EXPECT_TRUE(core::SessionData::LoggedIn);
}

TEST_F(LobbySignInTest, ALateSolvedCaptchaNeverReplacesASignedInAccount) {
    LobbyControl* lobby = Ready();
    lobby->PlayNow();
    t.Step(2);
    // From here on the lobby is waiting for a solved captcha, and the account login that follows
    // must make that wait harmless.
    Push(Reply("LOGIN_NOW.CAPTCHA").Int32(1).Unicode("https://captcha.example/solve?t=1"));
    // The player gives up on the captcha and signs in with an account.
    lobby->DoLogin("LanAnh", "bi mat 9", false);
    t.Step(2);
    Push(LoginReply(4242));
    ASSERT_EQ(core::SessionData::UserId, 4242);
    // The same message makes the lobby send LOGIN_NOW in the captcha test above. Here the player
    // is already signed in as 4242, so it must send nothing and leave the id alone.
    Push(test::Frame("LOGIN_CAPTCHA.SUCCESS").Byte(0));
    t.Step(2);
    EXPECT_EQ(CountSent("LOGIN_NOW"), 0);
    EXPECT_EQ(core::SessionData::UserId, 4242);
}

TEST_F(LobbySignInTest, ABrokenProfileReplyIsExplainedAndAskedForAgain) {
    LobbyControl* lobby = Ready();
    lobby->DoLogin("LanAnh", "bi mat 9", false);
    t.Step(2);
    Push(LoginReply(4242));
    ASSERT_EQ(CountSent("PLAYER_PROFILE"), 1);
    // The reply ends after its first field, so reading it runs out of data part-way. That must
    // lead to a dialog with a retry instead of a half-filled profile.
    Push(Reply("PLAYER_PROFILE").String("lan"));  // cut short
    t.Step();
    EXPECT_TRUE(t.IsActive("Shell/Dialogs/SimpleConfirm"));
    EXPECT_EQ(t.GetText("Shell/Dialogs/SimpleConfirm/Message"), LobbyControl::kProfileFailedText);
    // Ok asks for the profile alone. The player stays signed in, so the count goes from 1 to 2
    // without another login.
    t.Click("Shell/Dialogs/SimpleConfirm/Buttons/Ok");
    t.Step();
    ASSERT_EQ(CountSent("PLAYER_PROFILE"), 2);
    Push(ProfileReply("lan", 1000, 5));
    EXPECT_EQ(core::SessionData::UserName, "lan");
}

}  // namespace
}  // namespace lobby
