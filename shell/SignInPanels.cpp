#include "shell/SignInPanels.h"

#include <functional>
#include <utility>

#include "core/AppUtils.h"
#include "core/IncomingPacket.h"
#include "core/OutgoingPacket.h"
#include "core/PlayerProfile.h"
#include "core/ServerConnection.h"
#include "core/SessionData.h"
#include "engine/Binder.h"
#include "engine/Log.h"
#include "engine/Node.h"
#include "engine/SceneLoader.h"
#include "engine/Tween.h"
#include "engine/World.h"
#include "engine/net/Url.h"
#include "engine/platform/Platform.h"
#include "engine/platform/WebView.h"
#include "engine/ui/InputField.h"
#include "engine/ui/Text.h"
#include "engine/ui/Toggle.h"
#include "shell/LoadingControl.h"
#include "shell/RememberedLogin.h"
#include "shell/SafeLinks.h"

namespace shell {
namespace {

// Input fields (ldIpfList) and message texts (ldTextList) of the panels.
constexpr int kLoginName = 0;
constexpr int kLoginPassword = 1;
constexpr int kRegisterName = 2;
constexpr int kRegisterPassword = 3;
constexpr int kRegisterRepeat = 4;
constexpr int kLostPasswordName = 5;
constexpr int kFieldCount = 6;
constexpr int kLoginNameMessage = 1;
constexpr int kLoginPasswordMessage = 2;
constexpr int kRegisterNameMessage = 3;
constexpr int kRegisterPasswordMessage = 4;
constexpr int kRegisterRepeatMessage = 5;
constexpr int kRegisterMismatchMessage = 6;
constexpr int kMessageCount = 7;
constexpr int kMinimumLength = 6;
constexpr int kMessageColour = 0;

SignInTarget*& TargetSlot() {
    static SignInTarget* target = nullptr;
    return target;
}

LoadingControl* Shell() {
    return LoadingControl::instance.Get();
}

// Characters, not bytes: the length rules count what the player typed.
int CharacterCount(const std::string& text) {
    int count = 0;
    for (unsigned char c : text) count += (c & 0xC0) != 0x80 ? 1 : 0;
    return count;
}

template <typename T>
void PutInto(std::vector<engine::Ref<T>>& list, int slot, T* object) {
    if (!object) return;
    if (list.size() <= static_cast<std::size_t>(slot))
        list.resize(static_cast<std::size_t>(slot) + 1);
    T* old = list[static_cast<std::size_t>(slot)].Get();
    if (old && old != object) {
        // The shell's own placeholder stays in its layout, hidden, so that
        // only these panels ever show.
        if constexpr (std::is_same_v<T, engine::Node>) {
            old->SetActive(false);
        } else {
            old->GetNode().SetActive(false);
        }
    }
    list[static_cast<std::size_t>(slot)] = object;
}

}  // namespace

SignInPanels::SignInPanels(const SignInPanels& other)
    : Behaviour(other),
      loginPanel(other.loginPanel),
      registerPanel(other.registerPanel),
      verificationPanel(other.verificationPanel),
      webViewFrame(other.webViewFrame),
      lostPasswordFrame(other.lostPasswordFrame),
      inputs(other.inputs),
      rememberToggle(other.rememberToggle),
      messages(other.messages) {}

void SignInPanels::Bind(engine::Binder& b) {
    b.Ref("loginPanel", loginPanel);
    b.Ref("registerPanel", registerPanel);
    b.Ref("verificationPanel", verificationPanel);
    b.Ref("webViewFrame", webViewFrame);
    b.Ref("lostPasswordFrame", lostPasswordFrame);
    b.List("inputs", inputs);
    b.Ref("rememberToggle", rememberToggle);
    b.List("messages", messages);
    b.Operation<bool>("showLogPanel", &SignInPanels::showLogPanel);
    b.Operation("showRegPanel", &SignInPanels::showRegPanel);
    b.Operation("DoLogin", &SignInPanels::DoLogin);
    b.Operation("DoReg", &SignInPanels::DoReg);
    b.Operation("DoLoginFB", &SignInPanels::DoLoginFB);
    b.Operation("showPassLostPanel", &SignInPanels::showPassLostPanel);
    b.Operation("DoPassLost", &SignInPanels::DoPassLost);
    b.Operation("CloseWebViewLostPass", &SignInPanels::CloseWebViewLostPass);
    b.Operation("showAuthen", &SignInPanels::showAuthen);
    b.Operation("DoAuthen", &SignInPanels::DoAuthen);
    b.Operation("CloseWebViewAuthen", &SignInPanels::CloseWebViewAuthen);
}

// ---- placement -----------------------------------------------------------------------

SignInPanels* SignInPanels::Ensure() {
    if (SignInPanels* live = instance.Get()) return live;
    LoadingControl* shell = Shell();
    if (!shell) return nullptr;
    engine::Node& shell_node = shell->GetNode();
    // Under the shell's panel container when it has one, so the panels draw
    // with the other shell panels and persist with the shell.
    engine::Node* parent = shell_node.FindChild("Panels");
    if (!parent) parent = &shell_node;
    engine::Node* made = engine::Instantiate(kPrefab, parent);
    if (!made) {
        engine::Log::Error(std::string("The sign-in panels cannot be built from the prefab \"") +
                           kPrefab + "\"; check assets/prefabs and the layout errors above");
        return nullptr;
    }
    return made->GetComponent<SignInPanels>();
}

void SignInPanels::SetTarget(SignInTarget* target) {
    TargetSlot() = target;
}
SignInTarget* SignInPanels::Target() {
    return TargetSlot();
}

void SignInPanels::Awake() {
    if (!ClaimSingleton(instance)) return;
    layout_texts_.assign(kMessageCount, std::string());
    for (int slot = 0; slot < kMessageCount && slot < static_cast<int>(messages.size()); ++slot) {
        if (engine::Text* text = messages[static_cast<std::size_t>(slot)].Get()) {
            layout_texts_[static_cast<std::size_t>(slot)] = text->GetText();
        }
    }
    // The toggle starts as the player left it, so a login that follows a
    // registration keeps the password exactly when the player wants it kept.
    if (engine::Toggle* toggle = rememberToggle.Get()) {
        toggle->SetIsOn(RememberedLoginStore::Read().remember_pass != "false");
    }
    InstallIntoShell();
}

void SignInPanels::InstallIntoShell() {
    LoadingControl* shell = Shell();
    if (!shell) return;
    PutInto(shell->loadingGojList, kLoginPanel, loginPanel.Get());
    PutInto(shell->loadingGojList, kRegisterPanel, registerPanel.Get());
    PutInto(shell->loadingGojList, kVerificationPanel, verificationPanel.Get());
    PutInto(shell->loadingGojList, kWebViewFrame, webViewFrame.Get());
    PutInto(shell->loadingGojList, kLostPasswordFrame, lostPasswordFrame.Get());
    for (int slot = 0; slot < kFieldCount && slot < static_cast<int>(inputs.size()); ++slot) {
        PutInto(shell->ldIpfList, slot, inputs[static_cast<std::size_t>(slot)].Get());
    }
    PutInto(shell->ldTogList, 0, rememberToggle.Get());
    for (int slot = 1; slot < kMessageCount && slot < static_cast<int>(messages.size()); ++slot) {
        PutInto(shell->ldTextList, slot, messages[static_cast<std::size_t>(slot)].Get());
    }
}

void SignInPanels::OnDestroy() {
    if (instance.Get() == this) instance.Reset();
    web_view_.reset();
    closed_view_.reset();
}

// ---- helpers -------------------------------------------------------------------------

engine::InputField* SignInPanels::Field(int slot) const {
    LoadingControl* shell = Shell();
    if (!shell || slot < 0 || static_cast<std::size_t>(slot) >= shell->ldIpfList.size()) {
        return nullptr;
    }
    return shell->ldIpfList[static_cast<std::size_t>(slot)].Get();
}

std::string SignInPanels::FieldText(int slot) const {
    engine::InputField* field = Field(slot);
    return field ? field->GetText() : std::string();
}

void SignInPanels::ClearPasswordFields() {
    for (int slot : {kLoginPassword, kRegisterPassword, kRegisterRepeat}) {
        if (engine::InputField* field = Field(slot)) field->SetTextWithoutNotify("");
    }
}

void SignInPanels::ShowMessage(int slot, const std::optional<std::string>& text,
                               const std::string& id) {
    LoadingControl* shell = Shell();
    engine::Text* message = shell ? shell->LdText(slot) : nullptr;
    if (!message) return;
    engine::World& world = message->GetNode().GetWorld();
    // A new message of the same id replaces the one still fading.
    world.Tweens().Kill(id);
    if (text) {
        message->SetText(*text);
    } else if (static_cast<std::size_t>(slot) < layout_texts_.size()) {
        message->SetText(layout_texts_[static_cast<std::size_t>(slot)]);
    }
    engine::Color colour = shell->LdColor(kMessageColour);
    colour.a = 1.0f;
    message->SetColor(colour);
    message->GetNode().SetActive(true);
    engine::Ref<engine::Text> ref(message);
    engine::Tweens::Alpha(message, 0.0f, kMessageFadeSeconds).SetId(id).OnComplete([ref] {
        if (engine::Text* faded = ref.Get()) faded->GetNode().SetActive(false);
    });
}

bool SignInPanels::RememberPassword() const {
    LoadingControl* shell = Shell();
    engine::Toggle* toggle = nullptr;
    if (shell && !shell->ldTogList.empty()) toggle = shell->ldTogList[0].Get();
    if (!toggle) toggle = rememberToggle.Get();
    return toggle ? toggle->IsOn() : RememberedLoginStore::Read().remember_pass != "false";
}

// ---- login and registration ----------------------------------------------------------

void SignInPanels::showLogPanel(const std::string& kind) {
    if (kind == "reg") {
        showRegPanel(true);
    } else if (kind == "log") {
        showLogPanel(true);
    }
}

void SignInPanels::showLogPanel(bool show) {
    if (!show) {
        LoadingControl::PopOut(ShellSlot(kLoginPanel));
        return;
    }
    const RememberedLogin login = RememberedLoginStore::Read();
    LoadingControl* shell = Shell();
    if (shell && !shell->ldTogList.empty()) {
        if (engine::Toggle* toggle = shell->ldTogList[0].Get()) {
            toggle->SetIsOn(false);
            if (login.remember_pass != "false") toggle->SetIsOn(true);
        }
    }
    if (engine::InputField* name = Field(kLoginName)) name->SetText(login.user);
    if (engine::InputField* password = Field(kLoginPassword)) password->SetText(login.password);
    LoadingControl::PopIn(ShellSlot(kLoginPanel));
}

void SignInPanels::DoLogin() {
    const std::string name = FieldText(kLoginName);
    std::string password = FieldText(kLoginPassword);
    if (name.empty()) {
        ShowMessage(kLoginNameMessage, std::nullopt, "error_name");
        return;
    }
    if (password.empty()) {
        ShowMessage(kLoginPasswordMessage, std::nullopt, "error_pass");
        return;
    }
    if (!IsPrintableAscii(name)) {
        ShowMessage(kLoginNameMessage, std::string(kNonAsciiNameText), "error_name");
        return;
    }
    if (!IsPrintableAscii(password)) {
        ShowMessage(kLoginPasswordMessage, std::string(kNonAsciiPasswordText), "error_pass");
        return;
    }
    const bool remember = RememberPassword();
    showLogPanel(false);
    if (LoadingControl* shell = Shell()) shell->showProcessing(true);
    // The password leaves the panel here: the field is emptied at once.
    if (engine::InputField* field = Field(kLoginPassword)) field->SetTextWithoutNotify("");
    if (SignInTarget* target = Target()) {
        target->DoLogin(name, password, remember);
    } else {
        engine::Log::Warning(
            "Login asked for while no lobby exists; the player must try again "
            "from the lobby");
        if (LoadingControl* shell = Shell()) shell->showProcessing(false);
    }
    password.assign(password.size(), '\0');
}

void SignInPanels::showRegPanel(bool show) {
    engine::Node* panel = ShellSlot(kRegisterPanel);
    if (show) {
        for (int slot : {kRegisterName, kRegisterPassword, kRegisterRepeat}) {
            if (engine::InputField* field = Field(slot)) field->SetText("");
        }
        LoadingControl::PopIn(panel);
        return;
    }
    ClearPasswordFields();
    if (!panel) return;
    panel->GetWorld().Tweens().Kill(panel);
    engine::Ref<engine::Node> ref(panel);
    // When the registration panel has closed, neither it nor the login panel
    // stays in front: the lobby signs the new account in at once.
    engine::Tweens::Scale(panel, 0.0f, LoadingControl::kPopSeconds)
        .SetEase(engine::Ease::InBack)
        .OnComplete([ref] {
            if (engine::Node* login = ShellSlot(kLoginPanel)) login->SetActive(false);
            if (engine::Node* closed = ref.Get()) closed->SetActive(false);
        });
}

void SignInPanels::DoReg() {
    const std::string name = FieldText(kRegisterName);
    std::string password = FieldText(kRegisterPassword);
    std::string repeat = FieldText(kRegisterRepeat);
    struct Check {
        bool fails;
        int slot;
        const char* text;
        const char* id;
    };
    const Check checks[] = {
        {name.empty(), kRegisterNameMessage, kNameEmptyText, "error_name_req"},
        {CharacterCount(name) < kMinimumLength, kRegisterNameMessage, kNameShortText,
         "error_name_req"},
        {!IsPrintableAscii(name), kRegisterNameMessage, kNonAsciiNameText.data(), "error_name_req"},
        {password.empty(), kRegisterPasswordMessage, kPasswordEmptyText, "error_pass_req"},
        {CharacterCount(password) < kMinimumLength, kRegisterPasswordMessage, kPasswordShortText,
         "error_pass_req"},
        {!IsPrintableAscii(password), kRegisterPasswordMessage, kNonAsciiPasswordText.data(),
         "error_pass_req"},
        {repeat.empty(), kRegisterRepeatMessage, kPasswordEmptyText, "error_pass_req_2"},
        {CharacterCount(repeat) < kMinimumLength, kRegisterRepeatMessage, kPasswordShortText,
         "error_pass_req_2"},
        {repeat != password, kRegisterMismatchMessage, nullptr, "error_wrong_pass"},
    };
    for (const Check& check : checks) {
        if (!check.fails) continue;
        ShowMessage(check.slot, check.text ? std::optional<std::string>(check.text) : std::nullopt,
                    check.id);
        return;
    }
    // The panel stays open until the lobby closes it after a successful
    // registration.
    if (SignInTarget* target = Target()) {
        target->DoReg(name, password);
    } else {
        engine::Log::Warning("Registration asked for while no lobby exists");
    }
    password.assign(password.size(), '\0');
    repeat.assign(repeat.size(), '\0');
}

void SignInPanels::DoLoginFB() {
    if (SignInTarget* target = Target()) target->loginFacebook();
}

// ---- lost password -------------------------------------------------------------------

void SignInPanels::showPassLostPanel(bool) {
    SignInTarget* target = Target();
    openWebview(target ? target->ForgetPassUrl() : std::string(), true);
}

void SignInPanels::DoPassLost() {
    showPassLostPanel(true);
    const std::string name = FieldText(kLostPasswordName);
    if (!IsPlainAccountName(name)) {
        core::AppUtils::ShowMessage(kPlainNameText, false);
        return;
    }
    const std::optional<std::string> link =
        BuildSmsLink(RecoveryShortCode, RecoveryKeyword + " MK " + name);
    if (!link) {
        engine::Log::Warning(
            "Password recovery by SMS is not set up: the recovery short code "
            "setting is missing or not a phone number");
        return;
    }
    engine::Platform::Urls().Open(*link);
}

void SignInPanels::CloseWebViewLostPass() {
    StartRoutine(CloseLostPasswordView(web_view_));
}

engine::Routine SignInPanels::CloseLostPasswordView(std::shared_ptr<engine::WebView> view) {
    co_await engine::WaitSeconds(kCloseDelaySeconds);
    CloseView(view);
    if (engine::Node* frame = ShellSlot(kLostPasswordFrame)) frame->SetActive(false);
}

// ---- phone verification --------------------------------------------------------------

void SignInPanels::showAuthen(bool show) {
    if (!Shell()) return;
    if (show) {
        LoadingControl::PopIn(ShellSlot(kVerificationPanel));
    } else {
        LoadingControl::PopOut(ShellSlot(kVerificationPanel));
    }
}

void SignInPanels::DoAuthen() {
    core::OutgoingPacket packet("PHONE.ACTIVE");
    packet.WriteCommand();
    core::Request(*this, packet, [](SignInPanels& panels, core::IncomingPacket& reply) {
        const std::string url = reply.ReadUnicodeString();
        core::AppUtils::Log("[RECV] PHONE.ACTIVE");
        core::AppUtils::Log("Verification page: " + LoggableAddress(url));
        panels.openWebview(url, false);
    });
}

void SignInPanels::CloseWebViewAuthen() {
    StartRoutine(CloseVerificationView(web_view_));
}

engine::Routine SignInPanels::CloseVerificationView(std::shared_ptr<engine::WebView> view) {
    co_await engine::WaitSeconds(kCloseDelaySeconds);
    CloseView(view);
    if (engine::Node* frame = ShellSlot(kWebViewFrame)) frame->SetActive(false);
    if (SignInTarget* target = Target()) target->checkShowButton();
    if (engine::Node* info = ShellSlot(kPlayerInfoPanel); info && info->ActiveSelf()) {
        // Hidden and shown again so that its on-show work runs once more.
        info->SetActive(false);
        info->SetActive(true);
    }
    ReloadInfoPlayerAfterCloseWebView();
}

void SignInPanels::ReloadInfoPlayerAfterCloseWebView() {
    const core::OutgoingPacket packet = core::PlayerProfile::Request(core::SessionData::UserId);
    core::Request(*this, packet, [](core::IncomingPacket& reply) {
        // Every field is read before any is stored, so a short reply changes
        // nothing.
        core::PlayerProfile profile = core::PlayerProfile::Read(reply);
        core::SessionData::UserName = std::move(profile.UserName);
        core::SessionData::DisplayName = std::move(profile.DisplayName);
        core::SessionData::Avatar = std::move(profile.Avatar);
        core::SessionData::Chip = profile.Chip;
        core::SessionData::ManAmount = profile.ManAmount;
        core::SessionData::PhoneNumber = std::move(profile.PhoneNumber);
    });
}

// ---- web view ------------------------------------------------------------------------

void SignInPanels::openWebview(const std::string& url, bool lostPasswordFrame) {
    if (!IsAllowedServerLink(url, ServerLinkKind::SecurePage)) {
        engine::Log::Warning("A server page was not opened: only https addresses are shown (" +
                             LoggableAddress(url) + ")");
        return;
    }
    if (engine::Node* frame = ShellSlot(lostPasswordFrame ? kLostPasswordFrame : kWebViewFrame)) {
        frame->SetActive(true);
    }
    std::shared_ptr<engine::WebView> view = web_view_;
    if (!view) {
        view = std::shared_ptr<engine::WebView>(engine::Platform::WebViews().Create());
        if (!view) {
            engine::Log::Warning("No web view is available to show the page");
            return;
        }
        std::weak_ptr<engine::WebView> weak = view;
        view_tokens_.clear();
        view_tokens_.push_back(
            view->MessageReceived.Add([](const std::string& message) {
                // A page's message can carry a token or a code the player typed:
                // the log gets its size, never its text.
                core::AppUtils::Log("Web view message received (" +
                                    std::to_string(message.size()) + " bytes)");
            }));
        view_tokens_.push_back(view->PageLoaded.Add([weak](bool success, std::string) {
            if (auto loaded = weak.lock(); loaded && success) {
                loaded->Show(false, kWebViewTransitionSeconds);
            }
        }));
        view_tokens_.push_back(view->ScriptFinished.Add([](std::string) {}));
        engine::Ref<SignInPanels> self(this);
        view->should_close = [self](engine::WebView& closing) {
            SignInPanels* panels = self.Get();
            return panels && panels->AllowClose(closing);
        };
        view->insets = [](bool) {
            engine::WebViewInsets insets;
            insets.top = insets.bottom = core::ScreenInfo::Height() / 10;
            insets.left = insets.right = core::ScreenInfo::Width() / 10;
            return insets;
        };
    }
    view->Load(url);
    web_view_ = view;
    view->Show(false, kWebViewTransitionSeconds);
}

bool SignInPanels::AllowClose(engine::WebView& view) {
    if (web_view_.get() != &view) return false;
    // Forgotten now, destroyed later: the view is still raising its event.
    closed_view_ = std::move(web_view_);
    view_tokens_.clear();
    Invoke("releaseClosedView", 0.0f, [this] { closed_view_.reset(); });
    return true;
}

void SignInPanels::CloseView(const std::shared_ptr<engine::WebView>& view) {
    if (!view) return;
    view->Hide(false, kWebViewTransitionSeconds);
    view->MessageReceived.RemoveAll();
    view->PageLoaded.RemoveAll();
    view->ScriptFinished.RemoveAll();
    view->should_close = nullptr;
    view->insets = nullptr;
    if (web_view_ == view) {
        web_view_.reset();
        view_tokens_.clear();
    }
}

}  // namespace shell
