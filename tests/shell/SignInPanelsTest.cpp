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

constexpr const char* kPanels = "Shell/Panels/LobbySignInPanels(Clone)";

// The lobby's side of the hand-over, recorded.
class RecordingTarget : public SignInTarget {
  public:
    void DoLogin(const std::string& name, const std::string& password, bool remember) override {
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

class SignInPanelsTest : public ShellTest {
  protected:
    SignInPanelsTest() {
        engine::ComponentRegistry::Global().Register<SignInPanels>();
        SignInPanels::RecoveryShortCode = "8079";
        SignInPanels::RecoveryKeyword = "VK";
    }
    ~SignInPanelsTest() override { SignInPanels::SetTarget(nullptr); }

    SignInPanels* Ready() {
        StartClient();
        SignInPanels* panels = SignInPanels::Ensure();
        EXPECT_NE(panels, nullptr);
        SignInPanels::SetTarget(&target);
        return panels;
    }

    std::string At(const std::string& path) { return std::string(kPanels) + "/" + path; }
    engine::Text* Message(int slot) { return LoadingControl::instance->LdText(slot); }

    RecordingTarget target;
};

TEST_F(SignInPanelsTest, ThePanelsTakeTheShellsSlotsAndMaskThePasswords) {
    Ready();
    LoadingControl* shell = LoadingControl::instance.Get();
    EXPECT_EQ(Path(shell->Goj(2)), "Panels/LobbySignInPanels(Clone)/LoginPanel");
    EXPECT_EQ(Path(shell->Goj(4)), "Panels/LobbySignInPanels(Clone)/RegisterPanel");
    EXPECT_EQ(Path(shell->Goj(19)), "Panels/LobbySignInPanels(Clone)/PhoneVerificationPanel");
    EXPECT_EQ(Path(shell->Goj(35)), "Panels/LobbySignInPanels(Clone)/LostPasswordFrame");
    for (int slot : {1, 3, 4}) {
        EXPECT_EQ(shell->ldIpfList[static_cast<std::size_t>(slot)]->GetContentType(),
                  engine::ContentType::Password)
            << slot;
    }
    EXPECT_EQ(SignInPanels::Ensure(), SignInPanels::instance.Get()) << "made once";
    EXPECT_FALSE(t.Logs().Contains("Layout error")) << t.Logs().Text();
}

TEST_F(SignInPanelsTest, TheLoginPanelOpensFromTheRememberedLogin) {
    SignInPanels* panels = Ready();
    panels->showLogPanel(true);
    t.StepSeconds(0.3);
    EXPECT_TRUE(t.IsOn(At("LoginPanel/RememberToggle"))) << "nothing stored: the toggle is on";

    RememberedLoginStore::Save("LanAnh", "secret1", true);
    panels->showLogPanel(true);
    EXPECT_EQ(t.GetInputText(At("LoginPanel/NameInput")), "LanAnh");
    EXPECT_EQ(t.GetInputText(At("LoginPanel/PasswordInput")), "secret1");
    EXPECT_EQ(LoadingControl::instance->ldIpfList[1]->DisplayText(), "*******");

    RememberedLoginStore::Save("LanAnh", "secret1", false);
    panels->showLogPanel(true);
    EXPECT_FALSE(t.IsOn(At("LoginPanel/RememberToggle")));
    EXPECT_EQ(t.GetInputText(At("LoginPanel/PasswordInput")), "");
}

TEST_F(SignInPanelsTest, EmptyFieldsShowTheirMessageWhichFadesOutOverTwoSeconds) {
    SignInPanels* panels = Ready();
    panels->showLogPanel(true);
    t.StepSeconds(0.3);
    const std::string layout_text = Message(1)->GetText();
    t.Click(At("LoginPanel/Login"));
    EXPECT_TRUE(Message(1)->GetNode().ActiveSelf());
    EXPECT_EQ(Message(1)->GetText(), layout_text) << "the layout's own text";
    EXPECT_FLOAT_EQ(Message(1)->Alpha(), 1.0f);
    t.StepSeconds(1.5);
    // A second tap restarts the fade of the same message.
    t.Click(At("LoginPanel/Login"));
    EXPECT_FLOAT_EQ(Message(1)->Alpha(), 1.0f);
    t.StepSeconds(1.5);
    EXPECT_TRUE(Message(1)->GetNode().ActiveSelf());
    t.StepSeconds(0.7);
    EXPECT_FALSE(Message(1)->GetNode().ActiveSelf());

    t.Type(At("LoginPanel/NameInput"), "lan");
    t.Click(At("LoginPanel/Login"));
    EXPECT_TRUE(Message(2)->GetNode().ActiveSelf());
    EXPECT_TRUE(target.calls.empty());
}

TEST_F(SignInPanelsTest, ALoginHandsOverAndEmptiesThePasswordField) {
    SignInPanels* panels = Ready();
    panels->showLogPanel(true);
    t.StepSeconds(0.3);
    t.Type(At("LoginPanel/NameInput"), "Lan");
    t.Type(At("LoginPanel/PasswordInput"), "pass 99");
    t.Click(At("LoginPanel/Login"));
    EXPECT_EQ(target.calls, (std::vector<std::string>{"DoLogin:Lan:pass 99:1"}));
    EXPECT_TRUE(t.IsActive("Shell/Processing"));
    EXPECT_EQ(t.GetInputText(At("LoginPanel/PasswordInput")), "");
    t.StepSeconds(0.3);
    EXPECT_FALSE(t.IsActive(At("LoginPanel")));
    EXPECT_FALSE(t.Logs().Contains("pass 99"));
}

TEST_F(SignInPanelsTest, ALoginWithCharactersOutsideAsciiIsRefusedWithAMessage) {
    SignInPanels* panels = Ready();
    panels->showLogPanel(true);
    t.StepSeconds(0.3);
    t.Type(At("LoginPanel/NameInput"), "Lân");
    t.Type(At("LoginPanel/PasswordInput"), "secret1");
    t.Click(At("LoginPanel/Login"));
    EXPECT_TRUE(target.calls.empty());
    EXPECT_EQ(Message(1)->GetText(), kNonAsciiNameText);
    // The layout's text comes back for the next empty-name message.
    t.StepSeconds(2.1);
    LoadingControl::instance->ldIpfList[0]->SetText("");
    t.Click(At("LoginPanel/Login"));
    EXPECT_NE(Message(1)->GetText(), kNonAsciiNameText);
}

TEST_F(SignInPanelsTest, RegistrationChecksTheFieldsInOrder) {
    struct Case {
        const char* name;
        const char* password;
        const char* repeat;
        int slot;
        std::string text;  // "" for the layout's own text
    };
    const Case cases[] = {
        {"", "secret1", "secret1", 3, "Tên tài khoản không được để trống"},
        {"lanan", "secret1", "secret1", 3, "Tên tài khoản phải dài tối thiểu 6 ký tự"},
        {"lânanh", "secret1", "secret1", 3, std::string(kNonAsciiNameText)},
        {"lananh", "", "secret1", 4, "Mật khẩu không được để trống"},
        {"lananh", "secre", "secret1", 4, "Mật khẩu phải dài tối thiểu 6 ký tự"},
        {"lananh", "mật khẩu", "mật khẩu", 4, std::string(kNonAsciiPasswordText)},
        {"lananh", "secret", "", 5, "Mật khẩu không được để trống"},
        {"lananh", "secret", "secr", 5, "Mật khẩu phải dài tối thiểu 6 ký tự"},
        {"lananh", "secret", "secret7", 6, ""},
    };
    SignInPanels* panels = Ready();
    const std::string mismatch = Message(6)->GetText();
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
        t.StepSeconds(2.1);
    }
    EXPECT_TRUE(target.calls.empty()) << "nothing is sent";

    panels->showRegPanel(true);
    t.StepSeconds(0.3);
    t.Type(At("RegisterPanel/NameInput"), "lananh");
    t.Type(At("RegisterPanel/PasswordInput"), "secret");
    t.Type(At("RegisterPanel/RepeatInput"), "secret");
    t.Click(At("RegisterPanel/Register"));
    EXPECT_EQ(target.calls, (std::vector<std::string>{"DoReg:lananh:secret"}));
    EXPECT_TRUE(t.IsActive(At("RegisterPanel"))) << "open until the lobby closes it";
    panels->showRegPanel(false);
    t.StepSeconds(0.3);
    EXPECT_FALSE(t.IsActive(At("RegisterPanel")));
    EXPECT_FALSE(t.IsActive(At("LoginPanel")));
    EXPECT_EQ(t.GetInputText(At("RegisterPanel/PasswordInput")), "");
}

TEST_F(SignInPanelsTest, LostPasswordOpensThePageAndAnEncodedRecoveryMessage) {
    SignInPanels* panels = Ready();
    LoadingControl::instance->ldIpfList[5]->SetText("lan1990");
    panels->DoPassLost();
    ASSERT_EQ(platform.web_views.LoadedUrls().size(), 1u);
    EXPECT_EQ(platform.web_views.LoadedUrls()[0], "https://help.example/lost?u=1");
    EXPECT_TRUE(t.IsActive(At("LostPasswordFrame")));
    ASSERT_EQ(platform.urls.sms_messages.size(), 1u);
    EXPECT_EQ(platform.urls.sms_messages[0].number, "8079");
    EXPECT_EQ(platform.urls.sms_messages[0].body, "VK MK lan1990");

    // A name that could smuggle text into the message is refused.
    LoadingControl::instance->ldIpfList[5]->SetText("lan&body=x");
    panels->DoPassLost();
    EXPECT_EQ(platform.urls.sms_messages.size(), 1u);
    t.Step();
    EXPECT_EQ(t.GetText("Shell/Dialogs/ErrorDialog/Message"), SignInPanels::kPlainNameText);
}

TEST_F(SignInPanelsTest, ServerPagesOpenOnlyOverHttps) {
    SignInPanels* panels = Ready();
    for (const char* url : {"http://help.example/lost", "javascript:alert(1)",
                            "file:///etc/passwd", ""}) {
        panels->openWebview(url, true);
    }
    EXPECT_TRUE(platform.web_views.LoadedUrls().empty());
    EXPECT_EQ(panels->webView(), nullptr);
    EXPECT_FALSE(t.IsActive(At("LostPasswordFrame")));
}

TEST_F(SignInPanelsTest, TheVerificationPageClosesAfterHalfASecondAndRefreshes) {
    SignInPanels* panels = Ready();
    panels->openWebview("https://verify.example/page", false);
    ASSERT_NE(panels->webView(), nullptr);
    engine::WebView* view = panels->webView();
    EXPECT_TRUE(view->IsShown());
    ASSERT_NE(view->insets, nullptr);
    engine::WebViewInsets insets = view->insets(true);
    EXPECT_EQ(insets.top, core::ScreenInfo::Height() / 10);
    EXPECT_EQ(insets.left, core::ScreenInfo::Width() / 10);
    // What the page says can carry a token: it is never written to the log.
    platform.web_views.Newest()->SimulateMessage("token=SECRET-4711");
    EXPECT_TRUE(t.Logs().Contains("Web view message received (17 bytes)"));
    EXPECT_FALSE(t.Logs().Contains("SECRET-4711"));
    EXPECT_EQ(platform.web_views.LiveViews(), 1);

    // A second page reuses the same view.
    panels->openWebview("https://verify.example/again", false);
    EXPECT_EQ(platform.web_views.CreatedViews(), 1);

    panels->CloseWebViewAuthen();
    t.StepSeconds(0.4);
    EXPECT_NE(panels->webView(), nullptr);
    t.StepSeconds(0.2);
    EXPECT_EQ(panels->webView(), nullptr);
    EXPECT_EQ(platform.web_views.LiveViews(), 0);
    EXPECT_FALSE(t.IsActive(At("WebViewFrame")));
    EXPECT_EQ(target.calls, (std::vector<std::string>{"checkShowButton"}));
}

TEST_F(SignInPanelsTest, OnlyTheShownViewMayCloseItself) {
    SignInPanels* panels = Ready();
    panels->openWebview("https://verify.example/page", false);
    engine::WebView* view = panels->webView();
    EXPECT_TRUE(view->RequestClose());
    EXPECT_EQ(panels->webView(), nullptr) << "forgotten at once";
    t.Step(2);
    EXPECT_EQ(platform.web_views.LiveViews(), 0) << "destroyed after its event";
}

TEST_F(SignInPanelsTest, ThePanelButtonsReachTheirOperations) {
    SignInPanels* panels = Ready();
    panels->showLogPanel(true);
    t.StepSeconds(0.3);
    t.Click(At("LoginPanel/Facebook"));
    EXPECT_EQ(target.calls, (std::vector<std::string>{"loginFacebook"}));
    t.Click(At("LoginPanel/Register"));
    t.StepSeconds(0.3);
    EXPECT_TRUE(t.IsActive(At("RegisterPanel")));
    EXPECT_FALSE(t.IsActive(At("LoginPanel")));
    panels->showAuthen(true);
    t.StepSeconds(0.3);
    EXPECT_TRUE(t.IsActive(At("PhoneVerificationPanel")));
    t.Click(At("PhoneVerificationPanel/Close"));
    t.StepSeconds(0.3);
    EXPECT_FALSE(t.IsActive(At("PhoneVerificationPanel")));
}

}  // namespace
}  // namespace shell
