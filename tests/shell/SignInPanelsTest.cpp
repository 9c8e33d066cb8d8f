// The shell's sign-in panels: what they check, what they hand over to the
// lobby, and the web view of server pages.

#include "shell/SignInPanels.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/Prefs.h"
#include "engine/platform/WebView.h"
#include "engine/ui/InputField.h"
#include "engine/ui/Text.h"
#include "engine/ui/Toggle.h"
#include "shell/RememberedLogin.h"
#include "shell/SafeLinks.h"
#include "tests/shell/ShellFixture.h"

namespace shell {
namespace {

constexpr const char* kPanels = "Shell/Panels/SignInPanels";
using T = ShellText;

// The lobby's side of the hand-over, recorded.
class RecordingTarget : public SignInTarget {
  public:
    void DoLogin(const std::string& name, const std::string& password, bool remember) override {
        // Joins the arguments with colons, so one string comparison checks them together: name
        // "Lan", password "pass 99" and remember on give "DoLogin:Lan:pass 99:1".
        calls.push_back("DoLogin:" + name + ":" + password + ":" + (remember ? "1" : "0"));
    }
    void DoReg(const std::string& name, const std::string& password) override {
        calls.push_back("DoReg:" + name + ":" + password);
    }
    void loginFacebook() override { calls.push_back("loginFacebook"); }
    void checkShowButton() override { calls.push_back("checkShowButton"); }
    std::string ForgetPassUrl() const override { return forget_pass_url; }

    std::vector<std::string> calls;
    std::string forget_pass_url = "https://help.example/lost?u=1";
};

// Tests the panels as they sit in the shell's own layout: a test calls Ready, drives the panels by
// clicks or direct calls, and then looks at `target.calls` for what reached the lobby's side. An
// empty list means that the input was stopped in the panels.
class SignInPanelsTest : public ShellTest {
  protected:
    SignInPanelsTest() {
        // These are static values that the recovery SMS is built from: the code becomes its number
        // and the keyword its first word, as in "VK MK lan1990".
        SignInPanels::RecoveryShortCode = "8079";
        SignInPanels::RecoveryKeyword = "VK";
    }

    // The panels exist once the client has started, so the target is registered after that. The
    // returned registration is stored in the fixture to last for the whole test.
    SignInPanels* Ready() {
        StartClient();
        SignInPanels* panels = SignInPanels::instance.Get();
        EXPECT_NE(panels, nullptr);
        target_registration = SignInPanels::SetTarget(target);
        return panels;
    }

    std::string At(const std::string& path) { return std::string(kPanels) + "/" + path; }
    // The enum type selects the overload of Slot: a ShellText yields a Text, a ShellInput yields
    // an InputField.
    engine::Text* Message(ShellText slot) { return LoadingControl::instance->Slot(slot); }
    engine::InputField* Input(ShellInput slot) { return LoadingControl::instance->Slot(slot); }

    // Declared before the registration: members are destroyed in reverse order, so the
    // registration ends while the target still exists.
    RecordingTarget target;
    engine::Registration target_registration;
};

TEST_F(SignInPanelsTest, TheShellsLayoutPlacesThePanelsInItsSlotsWithMaskedPasswords) {
    Ready();
    LoadingControl* shell = LoadingControl::instance.Get();
    struct Case {
        ShellObject slot;
        const char* path;
    };
    for (const Case& c : {Case{ShellObject::LoginPanel, "LoginPanel"},
                          Case{ShellObject::RegisterPanel, "RegisterPanel"},
                          Case{ShellObject::PhoneVerificationPanel, "PhoneVerificationPanel"},
                          Case{ShellObject::WebViewFrame, "WebViewFrame"},
                          Case{ShellObject::LostPasswordFrame, "LostPasswordFrame"}}) {
        // Path removes the leading "Shell/", which is why the expected paths start at "Panels/".
        EXPECT_EQ(Path(shell->Slot(c.slot)), std::string("Panels/SignInPanels/") + c.path);
    }
    for (ShellInput slot :
         {ShellInput::LoginPassword, ShellInput::RegisterPassword, ShellInput::RegisterRepeat}) {
        EXPECT_EQ(Input(slot)->GetContentType(), engine::ContentType::Password)
            << engine::SlotIndex(slot);
    }
    // Looks directly under Panels, one level above SignInPanels, where a second login panel would
    // sit.
    EXPECT_EQ(t.Find("Shell/Panels")->FindChild("LoginPanel"), nullptr)
        << "no placeholder panel beside the real one";
    EXPECT_FALSE(t.Logs().Contains("Layout error")) << t.Logs().Text();
}

TEST_F(SignInPanelsTest, TheLoginPanelOpensFromTheRememberedLogin) {
    SignInPanels* panels = Ready();
    panels->showLogPanel(true);
    t.StepSeconds(0.3);
    EXPECT_TRUE(t.IsOn(At("LoginPanel/RememberToggle"))) << "nothing stored: the toggle is on";

    // The panel is already open here; showing it again is what reads the stored login into the
    // fields.
    RememberedLoginStore::Save("LanAnh", "secret1", true);
    panels->showLogPanel(true);
    EXPECT_EQ(t.GetInputText(At("LoginPanel/NameInput")), "LanAnh");
    EXPECT_EQ(t.GetInputText(At("LoginPanel/PasswordInput")), "secret1");
    // One star for each of the seven characters of "secret1"; the field's real text stays readable
    // through GetInputText.
    EXPECT_EQ(Input(ShellInput::LoginPassword)->DisplayText(), "*******");

    // Saved with remember off, the password does not come back, and the field filled by the
    // previous opening is emptied.
    RememberedLoginStore::Save("LanAnh", "secret1", false);
    panels->showLogPanel(true);
    EXPECT_FALSE(t.IsOn(At("LoginPanel/RememberToggle")));
    EXPECT_EQ(t.GetInputText(At("LoginPanel/PasswordInput")), "");
}

TEST_F(SignInPanelsTest, EmptyFieldsShowTheirMessageWhichFadesOutOverTwoSeconds) {
    SignInPanels* panels = Ready();
    panels->showLogPanel(true);
    t.StepSeconds(0.3);
    // Read before the first click, while the message still holds the text from the layout.
    const std::string layout_text = Message(T::LoginNameMissing)->GetText();
    t.Click(At("LoginPanel/Login"));
    EXPECT_TRUE(Message(T::LoginNameMissing)->GetNode().ActiveSelf());
    EXPECT_EQ(Message(T::LoginNameMissing)->GetText(), layout_text) << "the layout's own text";
    EXPECT_FLOAT_EQ(Message(T::LoginNameMissing)->Alpha(), 1.0f);
    // The timing tells a restarted fade from a continued one. After the second tap and another 1.5
    // s, 3.0 s have passed since the first tap but 1.5 s since the second, so the message is still
    // there. A further 0.7 s makes 2.2 s, past the two seconds, and it is gone.
    t.StepSeconds(1.5);
    // A second tap restarts the fade of the same message.
    t.Click(At("LoginPanel/Login"));
    EXPECT_FLOAT_EQ(Message(T::LoginNameMissing)->Alpha(), 1.0f);
    t.StepSeconds(1.5);
    EXPECT_TRUE(Message(T::LoginNameMissing)->GetNode().ActiveSelf());
    t.StepSeconds(0.7);
    EXPECT_FALSE(Message(T::LoginNameMissing)->GetNode().ActiveSelf());

    // With a name present the check moves on to the password, whose message has its own slot.
    t.Type(At("LoginPanel/NameInput"), "lan");
    t.Click(At("LoginPanel/Login"));
    EXPECT_TRUE(Message(T::LoginPasswordMissing)->GetNode().ActiveSelf());
    EXPECT_TRUE(target.calls.empty());
}

TEST_F(SignInPanelsTest, ALoginHandsOverAndEmptiesThePasswordField) {
    SignInPanels* panels = Ready();
    panels->showLogPanel(true);
    t.StepSeconds(0.3);
    t.Type(At("LoginPanel/NameInput"), "Lan");
    // The space is part of the password and has to arrive unchanged.
    t.Type(At("LoginPanel/PasswordInput"), "pass 99");
    t.Click(At("LoginPanel/Login"));
    EXPECT_EQ(target.calls, (std::vector<std::string>{"DoLogin:Lan:pass 99:1"}));
    EXPECT_TRUE(t.IsActive("Shell/Processing"));
    // The password field is emptied within the click itself, before the panel has finished
    // closing.
    EXPECT_EQ(t.GetInputText(At("LoginPanel/PasswordInput")), "");
    t.StepSeconds(0.3);
    EXPECT_FALSE(t.IsActive(At("LoginPanel")));
    EXPECT_FALSE(t.Logs().Contains("pass 99"));
}

TEST_F(SignInPanelsTest, ALoginWithCharactersOutsideAsciiIsRefusedWithAMessage) {
    SignInPanels* panels = Ready();
    panels->showLogPanel(true);
    t.StepSeconds(0.3);
    // One letter outside ASCII is enough to stop the login, although the password is acceptable.
    t.Type(At("LoginPanel/NameInput"), "Lân");
    t.Type(At("LoginPanel/PasswordInput"), "secret1");
    t.Click(At("LoginPanel/Login"));
    EXPECT_TRUE(target.calls.empty());
    // The refusal borrows the slot of the empty-name message, so its text has to be put back
    // afterwards.
    EXPECT_EQ(Message(T::LoginNameMissing)->GetText(), kNonAsciiNameText);
    // The layout's text comes back for the next empty-name message.
    t.StepSeconds(2.1);
    Input(ShellInput::LoginName)->SetText("");
    t.Click(At("LoginPanel/Login"));
    EXPECT_NE(Message(T::LoginNameMissing)->GetText(), kNonAsciiNameText);
}

TEST_F(SignInPanelsTest, RegistrationChecksTheFieldsInOrder) {
    struct Case {
        const char* name;
        const char* password;
        const char* repeat;
        ShellText slot;
        // The mismatch row leaves this empty, and the loop then compares with the text read from
        // the layout.
        std::string text;  // "" for the layout's own text
    };
    // The rows follow the order of the checks: name, password, repeat, then equality. Within a
    // field, empty comes before too short, and too short before non-ASCII. The limit lies between
    // five and six characters: "lanan" and "secre" fail where "lananh" and "secret" pass. In the
    // last row both passwords are long enough, so the comparison is what fails.
    const Case cases[] = {
        {"", "secret1", "secret1", T::RegisterNameMessage, "Tên tài khoản không được để trống"},
        {"lanan", "secret1", "secret1", T::RegisterNameMessage,
         "Tên tài khoản phải dài tối thiểu 6 ký tự"},
        {"lânanh", "secret1", "secret1", T::RegisterNameMessage, std::string(kNonAsciiNameText)},
        {"lananh", "", "secret1", T::RegisterPasswordMessage, "Mật khẩu không được để trống"},
        {"lananh", "secre", "secret1", T::RegisterPasswordMessage,
         "Mật khẩu phải dài tối thiểu 6 ký tự"},
        {"lananh", "mật khẩu", "mật khẩu", T::RegisterPasswordMessage,
         std::string(kNonAsciiPasswordText)},
        {"lananh", "secret", "", T::RegisterRepeatMessage, "Mật khẩu không được để trống"},
        {"lananh", "secret", "secr", T::RegisterRepeatMessage,
         "Mật khẩu phải dài tối thiểu 6 ký tự"},
        {"lananh", "secret", "secret7", T::RegisterMismatchMessage, ""},
    };
    SignInPanels* panels = Ready();
    // Taken before the loop, when no check has yet touched the message.
    const std::string mismatch = Message(T::RegisterMismatchMessage)->GetText();
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.name) + "/" + c.password + "/" + c.repeat);
        panels->showRegPanel(true);
        t.StepSeconds(0.3);
        t.Type(At("RegisterPanel/NameInput"), c.name);
        t.Type(At("RegisterPanel/PasswordInput"), c.password);
        t.Type(At("RegisterPanel/RepeatInput"), c.repeat);
        t.Click(At("RegisterPanel/Register"));
        EXPECT_TRUE(Message(c.slot)->GetNode().ActiveSelf());
        EXPECT_EQ(Message(c.slot)->GetText(), c.text.empty() ? mismatch : c.text);
        // Longer than the two-second fade, so each row starts with its message hidden and the
        // active check above proves that this row's click raised it.
        t.StepSeconds(2.1);
    }
    // The calls accumulate over the loop, so one check at the end covers all nine rows.
    EXPECT_TRUE(target.calls.empty()) << "nothing is sent";

    panels->showRegPanel(true);
    t.StepSeconds(0.3);
    t.Type(At("RegisterPanel/NameInput"), "lananh");
    t.Type(At("RegisterPanel/PasswordInput"), "secret");
    t.Type(At("RegisterPanel/RepeatInput"), "secret");
    t.Click(At("RegisterPanel/Register"));
    EXPECT_EQ(target.calls, (std::vector<std::string>{"DoReg:lananh:secret"}));
    // Unlike a login, a registration leaves its panel open after the hand-over; the password goes
    // when the panel is closed.
    EXPECT_TRUE(t.IsActive(At("RegisterPanel"))) << "open until the lobby closes it";
    panels->showRegPanel(false);
    t.StepSeconds(0.3);
    EXPECT_FALSE(t.IsActive(At("RegisterPanel")));
    EXPECT_FALSE(t.IsActive(At("LoginPanel")));
    EXPECT_EQ(t.GetInputText(At("RegisterPanel/PasswordInput")), "");
}

TEST_F(SignInPanelsTest, LostPasswordOpensThePageAndAnEncodedRecoveryMessage) {
    SignInPanels* panels = Ready();
    // Written straight into the field because the lost-password frame is not open yet; DoPassLost
    // reads the name from there.
    Input(ShellInput::LostPasswordName)->SetText("lan1990");
    panels->DoPassLost();
    ASSERT_EQ(platform.web_views.LoadedUrls().size(), 1u);
    // The address is the one the registered target returns from ForgetPassUrl.
    EXPECT_EQ(platform.web_views.LoadedUrls()[0], "https://help.example/lost?u=1");
    EXPECT_TRUE(t.IsActive(At("LostPasswordFrame")));
    ASSERT_EQ(platform.urls.sms_messages.size(), 1u);
    EXPECT_EQ(platform.urls.sms_messages[0].number, "8079");
    EXPECT_EQ(platform.urls.sms_messages[0].body, "VK MK lan1990");

    // A name that could smuggle text into the message is refused.
    Input(ShellInput::LostPasswordName)->SetText("lan&body=x");
    panels->DoPassLost();
    // Still the one message from the accepted name; the second call added none.
    EXPECT_EQ(platform.urls.sms_messages.size(), 1u);
    t.Step();
    EXPECT_EQ(t.GetText("Shell/Dialogs/ErrorDialog/Message"), SignInPanels::kPlainNameText);
}

// Only https pages open. The lost-password frame shows anyway, since its SMS
// recovery needs no page; the verification frame has nothing else to show.
TEST_F(SignInPanelsTest, ServerPagesOpenOnlyOverHttps) {
    SignInPanels* panels = Ready();
    for (const char* url :
         {"http://help.example/lost", "javascript:alert(1)", "file:///etc/passwd", ""}) {
        // The second argument picks the frame: false for verification, true for the lost password.
        // Each address is tried with both, because a refused one keeps the first frame closed but
        // not the second.
        panels->openWebview(url, false);
        EXPECT_FALSE(t.IsActive(At("WebViewFrame"))) << url;
        panels->openWebview(url, true);
        EXPECT_TRUE(t.IsActive(At("LostPasswordFrame"))) << url;
        EXPECT_TRUE(t.IsActive(At("LostPasswordFrame/NameInput"))) << url;
    }
    // Refused addresses do not even create a view, so there is nothing to load or clean up.
    EXPECT_TRUE(platform.web_views.LoadedUrls().empty());
    EXPECT_EQ(panels->webView(), nullptr);
}

TEST_F(SignInPanelsTest, TheVerificationPageClosesAfterHalfASecondAndRefreshes) {
    SignInPanels* panels = Ready();
    panels->openWebview("https://verify.example/page", false);
    ASSERT_NE(panels->webView(), nullptr);
    engine::WebView* view = panels->webView();
    EXPECT_TRUE(view->IsShown());
    ASSERT_NE(view->insets, nullptr);
    // The margins are a tenth of the screen: a height of 1000 gives a top inset of 100.
    engine::WebViewInsets insets = view->insets(true);
    EXPECT_EQ(insets.top, core::ScreenInfo::Height() / 10);
    EXPECT_EQ(insets.left, core::ScreenInfo::Width() / 10);
    // What the page says can carry a token: it is never written to the log.
    platform.web_views.Newest()->SimulateMessage("token=SECRET-4711");
    // The log gets the length alone: "token=" is 6 bytes and "SECRET-4711" is 11, which makes 17.
    EXPECT_TRUE(t.Logs().Contains("Web view message received (17 bytes)"));
    EXPECT_FALSE(t.Logs().Contains("SECRET-4711"));
    EXPECT_EQ(platform.web_views.LiveViews(), 1);

    // A second page reuses the same view.
    panels->openWebview("https://verify.example/again", false);
    // CreatedViews counts every view ever made, so 1 shows that the second page did not replace
    // the view with a new one.
    EXPECT_EQ(platform.web_views.CreatedViews(), 1);

    panels->CloseWebViewAuthen();
    // Checks both sides of the half second: at 0.4 s the view still exists, at 0.6 s it is
    // destroyed and its frame hidden.
    t.StepSeconds(0.4);
    EXPECT_NE(panels->webView(), nullptr);
    t.StepSeconds(0.2);
    EXPECT_EQ(panels->webView(), nullptr);
    EXPECT_EQ(platform.web_views.LiveViews(), 0);
    EXPECT_FALSE(t.IsActive(At("WebViewFrame")));
    // Closing the verification page makes the lobby look at its button again, exactly once.
    EXPECT_EQ(target.calls, (std::vector<std::string>{"checkShowButton"}));
}

TEST_F(SignInPanelsTest, OnlyTheShownViewMayCloseItself) {
    SignInPanels* panels = Ready();
    panels->openWebview("https://verify.example/page", false);
    // Held in a local because webView() returns null as soon as the close request is accepted.
    engine::WebView* view = panels->webView();
    EXPECT_TRUE(view->RequestClose());
    EXPECT_EQ(panels->webView(), nullptr) << "forgotten at once";
    // The request comes from the view itself, so the object has to outlive that call; it is
    // destroyed in the steps that follow.
    t.Step(2);
    EXPECT_EQ(platform.web_views.LiveViews(), 0) << "destroyed after its event";
}

TEST_F(SignInPanelsTest, ThePanelButtonsReachTheirOperations) {
    SignInPanels* panels = Ready();
    panels->showLogPanel(true);
    t.StepSeconds(0.3);
    t.Click(At("LoginPanel/Facebook"));
    EXPECT_EQ(target.calls, (std::vector<std::string>{"loginFacebook"}));
    // This Register button switches from the login panel to the registration panel; the button of
    // the same name inside RegisterPanel is the one that submits.
    t.Click(At("LoginPanel/Register"));
    t.StepSeconds(0.3);
    EXPECT_TRUE(t.IsActive(At("RegisterPanel")));
    EXPECT_FALSE(t.IsActive(At("LoginPanel")));
    // Opened by a direct call, then closed through its own button, so the Close wiring is what is
    // tested here.
    panels->showAuthen(true);
    t.StepSeconds(0.3);
    EXPECT_TRUE(t.IsActive(At("PhoneVerificationPanel")));
    t.Click(At("PhoneVerificationPanel/Close"));
    t.StepSeconds(0.3);
    EXPECT_FALSE(t.IsActive(At("PhoneVerificationPanel")));
}

}  // namespace
}  // namespace shell
