/*
 * Runs the shell's sign-in windows: login, registration, lost password and phone verification.
 * Input is read from the shell's named slots and checked here, and an accepted login or
 * registration is handed to the registered SignInTarget, which does the actual signing in. A
 * refused one shows a fading message in the window instead. Lost password and verification share
 * one web view, held in web_view_, which openWebview creates on first need and reuses until it is
 * closed. Closing runs as a delayed routine, and after a verification it also refreshes the
 * player's profile in the session data.
 */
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

// Applied by DoReg to the name, the password and its repeat, in characters. DoLogin has no length
// rule.
constexpr int kMinimumLength = 6;

// The message texts whose layout text a message may replace for a while.
constexpr ShellText kMessageSlots[] = {
    ShellText::LoginNameMissing,      ShellText::LoginPasswordMissing,
    ShellText::RegisterNameMessage,   ShellText::RegisterPasswordMessage,
    ShellText::RegisterRepeatMessage, ShellText::RegisterMismatchMessage,
};

// Null while no shell lives, so callers test the result before using a slot.
LoadingControl* Shell() {
    return LoadingControl::instance.Get();
}

// Characters, not bytes: the length rules count what the player typed.
int TypedLength(const std::string& text) {
    int count = 0;
    // In UTF-8 every byte after a character's first has the form 10xxxxxx, and those are skipped.
    // The letter é is the bytes C3 A9: C3 masks to C0 and counts, A9 masks to 80 and does not, so
    // the result is 1.
    for (unsigned char c : text) count += (c & 0xC0) != 0x80 ? 1 : 0;
    return count;
}

}  // namespace

void SignInPanels::Bind(engine::Binder& b) {
    // The explicit bool picks the overload that opens or closes the panel; the other showLogPanel
    // takes a text.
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

// ---- lifecycle -----------------------------------------------------------------------

engine::Registration SignInPanels::SetTarget(SignInTarget& target) {
    // The target is captured by reference, so the registration must end before the target is
    // destroyed.
    return targets_.Register([&target](SignInTarget*& found) { found = &target; });
}
SignInTarget* SignInPanels::Target() {
    // Stays null when nothing is registered, because only a registered callback fills it in.
    // Callers must handle null, which is the normal state while no lobby exists.
    SignInTarget* found = nullptr;
    targets_.Call(found);
    return found;
}

void SignInPanels::Awake() {
    // A second copy of this component stops here and leaves the first one's state alone.
    if (!ClaimSingleton(instance)) return;
    LoadingControl* shell = Shell();
    if (!shell) return;
    for (ShellText slot : kMessageSlots) {
        // Taken before any message can overwrite the texts. ShowMessage puts them back when it is
        // called without a text of its own.
        if (engine::Text* text = shell->Slot(slot)) layout_texts_[slot] = text->GetText();
    }
    // The toggle starts as the player left it, so a login that follows a
    // registration keeps the password exactly when the player wants it kept.
    if (engine::Toggle* toggle = shell->Slot(ShellToggle::RememberPassword)) {
        // Only the exact text "false" turns the toggle off; any other stored value, even an empty
        // one, counts as on.
        toggle->SetIsOn(RememberedLoginStore::Read().remember_pass != "false");
    }
}

void SignInPanels::OnDestroy() {
    // A copy that failed to claim the singleton must not clear the reference to the live one.
    if (instance.Get() == this) instance.Reset();
    web_view_.reset();
    // A view closed just before may still be waiting here for its delayed release.
    closed_view_.reset();
}

// ---- helpers -------------------------------------------------------------------------

engine::InputField* SignInPanels::Field(ShellInput slot) const {
    LoadingControl* shell = Shell();
    return shell ? shell->Slot(slot) : nullptr;
}

std::string SignInPanels::FieldText(ShellInput slot) const {
    engine::InputField* field = Field(slot);
    return field ? field->GetText() : std::string();
}

void SignInPanels::ClearPasswordFields() {
    for (ShellInput slot :
         {ShellInput::LoginPassword, ShellInput::RegisterPassword, ShellInput::RegisterRepeat}) {
        if (engine::InputField* field = Field(slot)) field->SetTextWithoutNotify("");
    }
}

// Shows a message at full strength and fades it out over kMessageFadeSeconds. Without a text the
// slot gets its layout text back: after the name slot has shown the non-ASCII warning, an empty
// name shows the original wording again. The id names the fade, so messages in different slots
// that share an id also cut each other's fade short.
void SignInPanels::ShowMessage(ShellText slot, const std::optional<std::string>& text,
                               const std::string& id) {
    LoadingControl* shell = Shell();
    engine::Text* message = shell ? shell->Slot(slot) : nullptr;
    if (!message) return;
    // The earlier fade has to go first, or its completion step would switch the message off while
    // the new one is still showing.
    engine::World& world = message->GetNode().GetWorld();
    // A new message of the same id replaces the one still fading.
    world.Tweens().Kill(this, id);
    if (text) {
        message->SetText(*text);
    } else if (auto layout_text = layout_texts_.find(slot); layout_text != layout_texts_.end()) {
        message->SetText(layout_text->second);
    }
    engine::Color colour = shell->Slot(ShellColour::MessageColour);
    // Each message starts opaque, whatever alpha the layout's colour carries.
    colour.a = 1.0f;
    message->SetColor(colour);
    message->GetNode().SetActive(true);
    // The text may be destroyed before the fade ends, so the completion step looks it up again
    // through the reference.
    engine::Ref<engine::Text> ref(message);
    engine::Tweens::Alpha(message, 0.0f, kMessageFadeSeconds).SetId(this, id).OnComplete([ref] {
        if (engine::Text* faded = ref.Get()) faded->GetNode().SetActive(false);
    });
}

// Without a toggle in the layout, the choice stored with the last remembered login decides.
bool SignInPanels::RememberPassword() const {
    LoadingControl* shell = Shell();
    engine::Toggle* toggle = shell ? shell->Slot(ShellToggle::RememberPassword) : nullptr;
    return toggle ? toggle->IsOn() : RememberedLoginStore::Read().remember_pass != "false";
}

// ---- login and registration ----------------------------------------------------------

void SignInPanels::showLogPanel(const std::string& kind) {
    // Any other kind is ignored.
    if (kind == "reg") {
        showRegPanel(true);
    } else if (kind == "log") {
        showLogPanel(true);
    }
}

void SignInPanels::showLogPanel(bool show) {
    if (!show) {
        LoadingControl::PopOut(ShellSlot(ShellObject::LoginPanel));
        return;
    }
    // Read into a local copy before the toggle is touched, so the fields below are filled from
    // this state whatever a toggle change sets off.
    const RememberedLogin login = RememberedLoginStore::Read();
    LoadingControl* shell = Shell();
    if (engine::Toggle* toggle = shell ? shell->Slot(ShellToggle::RememberPassword) : nullptr) {
        toggle->SetIsOn(false);
        if (login.remember_pass != "false") toggle->SetIsOn(true);
    }
    if (engine::InputField* name = Field(ShellInput::LoginName)) name->SetText(login.user);
    if (engine::InputField* password = Field(ShellInput::LoginPassword))
        password->SetText(login.password);
    LoadingControl::PopIn(ShellSlot(ShellObject::LoginPanel));
}

// Stops at the first problem, so one tap shows one message. Both fields are checked for being
// empty before either is checked for its characters: an empty password is reported ahead of a name
// with accents.
void SignInPanels::DoLogin() {
    const std::string name = FieldText(ShellInput::LoginName);
    std::string password = FieldText(ShellInput::LoginPassword);
    if (name.empty()) {
        ShowMessage(ShellText::LoginNameMissing, std::nullopt, "error_name");
        return;
    }
    if (password.empty()) {
        ShowMessage(ShellText::LoginPasswordMissing, std::nullopt, "error_pass");
        return;
    }
    if (!IsPrintableAscii(name)) {
        ShowMessage(ShellText::LoginNameMissing, std::string(kNonAsciiNameText), "error_name");
        return;
    }
    if (!IsPrintableAscii(password)) {
        ShowMessage(ShellText::LoginPasswordMissing, std::string(kNonAsciiPasswordText),
                    "error_pass");
        return;
    }
    // Read while the panel is still open and passed along, so the target does not have to know
    // about the toggle.
    const bool remember = RememberPassword();
    showLogPanel(false);
    // Stays on after the target has been called. This method hides it again only when there is no
    // target to take the login.
    if (LoadingControl* shell = Shell()) shell->showProcessing(true);
    // The password leaves the panel here: the field is emptied at once.
    if (engine::InputField* field = Field(ShellInput::LoginPassword))
        field->SetTextWithoutNotify("");
    if (SignInTarget* target = Target()) {
        target->DoLogin(name, password, remember);
    } else {
        engine::Log::Warning(
            "Login asked for while no lobby exists; the player must try again "
            "from the lobby");
        if (LoadingControl* shell = Shell()) shell->showProcessing(false);
    }
    // password is not const so that this copy can be overwritten. A target that needs the text
    // after its DoLogin returns must have made its own copy, not kept a reference.
    password.assign(password.size(), '\0');
}

// Opening empties all three registration fields. Closing empties the password fields, the login
// one included, but leaves the typed name until the next opening.
void SignInPanels::showRegPanel(bool show) {
    engine::Node* panel = ShellSlot(ShellObject::RegisterPanel);
    if (show) {
        for (ShellInput slot :
             {ShellInput::RegisterName, ShellInput::RegisterPassword, ShellInput::RegisterRepeat}) {
            if (engine::InputField* field = Field(slot)) field->SetText("");
        }
        LoadingControl::PopIn(panel);
        return;
    }
    // Comes before the panel test so that the passwords go even when the layout has no
    // registration panel.
    ClearPasswordFields();
    if (!panel) return;
    // Ends a pop-in that is still running, which would otherwise work on the same scale as the
    // closing animation.
    panel->GetWorld().Tweens().Kill(panel);
    engine::Ref<engine::Node> ref(panel);
    // When the registration panel has closed, neither it nor the login panel
    // stays in front: the lobby signs the new account in at once.
    engine::Tweens::Scale(panel, 0.0f, LoadingControl::kPopSeconds)
        .SetEase(engine::Ease::InBack)
        .OnComplete([ref] {
            if (engine::Node* login = ShellSlot(ShellObject::LoginPanel)) login->SetActive(false);
            if (engine::Node* closed = ref.Get()) closed->SetActive(false);
        });
}

void SignInPanels::DoReg() {
    const std::string name = FieldText(ShellInput::RegisterName);
    std::string password = FieldText(ShellInput::RegisterPassword);
    std::string repeat = FieldText(ShellInput::RegisterRepeat);
    // One rule of the form. A null text means the slot's layout text; any other is read as a C
    // string, so it must end in a null character.
    struct Check {
        bool fails;
        ShellText slot;
        const char* text;
        const char* id;
    };
    // All conditions are worked out up front and the order of the rows decides which message wins.
    // An empty name fails the first two rows and is reported as empty, "abc" as too short, and
    // "héllo1" passes with six characters but fails the ASCII row. The mismatch row comes last, so
    // it is reached only when both passwords are acceptable by themselves.
    const Check checks[] = {
        {name.empty(), ShellText::RegisterNameMessage, kNameEmptyText, "error_name_req"},
        {TypedLength(name) < kMinimumLength, ShellText::RegisterNameMessage, kNameShortText,
         "error_name_req"},
        {!IsPrintableAscii(name), ShellText::RegisterNameMessage, kNonAsciiNameText.data(),
         "error_name_req"},
        {password.empty(), ShellText::RegisterPasswordMessage, kPasswordEmptyText,
         "error_pass_req"},
        {TypedLength(password) < kMinimumLength, ShellText::RegisterPasswordMessage,
         kPasswordShortText, "error_pass_req"},
        {!IsPrintableAscii(password), ShellText::RegisterPasswordMessage,
         kNonAsciiPasswordText.data(), "error_pass_req"},
        {repeat.empty(), ShellText::RegisterRepeatMessage, kPasswordEmptyText, "error_pass_req_2"},
        {TypedLength(repeat) < kMinimumLength, ShellText::RegisterRepeatMessage,
         kPasswordShortText, "error_pass_req_2"},
        {repeat != password, ShellText::RegisterMismatchMessage, nullptr, "error_wrong_pass"},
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
    // Both local copies are overwritten once the target has returned, so the target must not hold
    // references to them.
    password.assign(password.size(), '\0');
    repeat.assign(repeat.size(), '\0');
}

void SignInPanels::DoLoginFB() {
    // Without a lobby the tap does nothing.
    if (SignInTarget* target = Target()) target->loginFacebook();
}

// ---- lost password -------------------------------------------------------------------

void SignInPanels::showPassLostPanel(bool) {
    // The flag is ignored: either value opens the window. Without a target the address is empty,
    // which still brings up the frame with its SMS form.
    SignInTarget* target = Target();
    openWebview(target ? target->ForgetPassUrl() : std::string(), true);
}

// Brings the frame up again before reading the name typed in it. The name becomes part of a text
// message, so it must pass IsPlainAccountName before the link is built. For the name player1 the
// message is the recovery keyword followed by " MK player1".
void SignInPanels::DoPassLost() {
    showPassLostPanel(true);
    const std::string name = FieldText(ShellInput::LostPasswordName);
    if (!IsPlainAccountName(name)) {
        core::AppUtils::ShowMessage(kPlainNameText, false);
        return;
    }
    const std::optional<std::string> link =
        BuildSmsLink(RecoveryShortCode, RecoveryKeyword + " MK " + name);
    // The player sees no message in this case; only the log tells that the setting is at fault.
    if (!link) {
        engine::Log::Warning(
            "Password recovery by SMS is not set up: the recovery short code "
            "setting is missing or not a phone number");
        return;
    }
    engine::Platform::Urls().Open(*link);
}

void SignInPanels::CloseWebViewLostPass() {
    // The view is passed by value, so the routine closes the one that was open at the tap, even if
    // web_view_ changes during the delay.
    StartRoutine(CloseLostPasswordView(web_view_));
}

engine::Routine SignInPanels::CloseLostPasswordView(std::shared_ptr<engine::WebView> view) {
    co_await engine::WaitSeconds(kCloseDelaySeconds);
    CloseView(view);
    // Runs even when there was no view, because the frame can be open with only the SMS form.
    if (engine::Node* frame = ShellSlot(ShellObject::LostPasswordFrame)) frame->SetActive(false);
}

// ---- phone verification --------------------------------------------------------------

void SignInPanels::showAuthen(bool show) {
    if (!Shell()) return;
    if (show) {
        LoadingControl::PopIn(ShellSlot(ShellObject::PhoneVerificationPanel));
    } else {
        LoadingControl::PopOut(ShellSlot(ShellObject::PhoneVerificationPanel));
    }
}

// The page address is not known beforehand: the server sends it in its reply, and the page then
// opens in the general web view frame, not the lost-password one.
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

// The view and its frame go first, then the lobby's buttons and any open player info are brought
// up to date, and the profile request comes last. The reply arrives later, so the steps before it
// still see the old session data.
engine::Routine SignInPanels::CloseVerificationView(std::shared_ptr<engine::WebView> view) {
    co_await engine::WaitSeconds(kCloseDelaySeconds);
    CloseView(view);
    if (engine::Node* frame = ShellSlot(ShellObject::WebViewFrame)) frame->SetActive(false);
    if (SignInTarget* target = Target()) target->checkShowButton();
    // The player info exists as two separate objects, and either may be the one on screen.
    for (ShellObject slot : {ShellObject::PlayerInfoPanel, ShellObject::PlayerInfoScreen}) {
        if (engine::Node* info = ShellSlot(slot); info && info->ActiveSelf()) {
            // Hidden and shown again so that its on-show work runs once more:
            // the player info screen asks for the verified profile.
            info->SetActive(false);
            info->SetActive(true);
        }
    }
    ReloadInfoPlayerAfterCloseWebView();
}

void SignInPanels::ReloadInfoPlayerAfterCloseWebView() {
    const core::OutgoingPacket packet = core::PlayerProfile::Request(core::SessionData::UserId);
    core::Request(*this, packet, [](core::IncomingPacket& reply) {
        // Every field is read before any is stored, so a short reply changes
        // nothing.
        core::PlayerProfile profile = core::PlayerProfile::Read(reply);
        // Only these six fields are taken over; the rest of the session data stays as it was.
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
    // The lost-password frame holds the SMS recovery as well: it shows even
    // while no page address (or no safe one) is known; only the page waits.
    if (lostPasswordFrame) SetShellSlotShown(ShellObject::LostPasswordFrame, true);
    // A refused address leaves the general frame closed, while the lost-password frame is already
    // open by now.
    if (!IsAllowedServerLink(url, ServerLinkKind::SecurePage)) {
        engine::Log::Warning("A server page was not opened: only https addresses are shown (" +
                             LoggableAddress(url) + ")");
        return;
    }
    if (engine::Node* frame = ShellSlot(lostPasswordFrame ? ShellObject::LostPasswordFrame
                                                          : ShellObject::WebViewFrame)) {
        frame->SetActive(true);
    }
    // An existing view is reused and only given a new address. Its handlers were attached when it
    // was created and must not be added a second time.
    std::shared_ptr<engine::WebView> view = web_view_;
    if (!view) {
        view = std::shared_ptr<engine::WebView>(engine::Platform::WebViews().Create());
        if (!view) {
            engine::Log::Warning("No web view is available to show the page");
            return;
        }
        // The view holds this handler, so a shared pointer inside it would keep the view alive for
        // good.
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
        // The view can ask to close after this component is gone; the reference then yields null
        // and the answer is no.
        engine::Ref<SignInPanels> self(this);
        view->should_close = [self](engine::WebView& closing) {
            SignInPanels* panels = self.Get();
            return panels && panels->AllowClose(closing);
        };
        // Leaves a margin of a tenth of the screen on each side, worked out at every request so
        // that it follows a change of size. On a 1920 by 1080 screen that is 192 left and right
        // and 108 top and bottom, leaving 1536 by 864 for the page.
        view->insets = [](bool) {
            engine::WebViewInsets insets;
            insets.top = insets.bottom = core::ScreenInfo::Height() / 10;
            insets.left = insets.right = core::ScreenInfo::Width() / 10;
            return insets;
        };
    }
    view->Load(url);
    web_view_ = view;
    // Shows the view without waiting for the page; the PageLoaded handler calls Show again once
    // loading has succeeded.
    view->Show(false, kWebViewTransitionSeconds);
}

// Handles a close that starts in the view itself. Only the current view may close this way; one
// already forgotten gets false.
bool SignInPanels::AllowClose(engine::WebView& view) {
    if (web_view_.get() != &view) return false;
    // Forgotten now, destroyed later: the view is still raising its event.
    closed_view_ = std::move(web_view_);
    view_tokens_.clear();
    // With no delay asked for, the last reference held here is dropped by a separate call, after
    // this method has returned to the view.
    Invoke("releaseClosedView", 0.0f, [this] { closed_view_.reset(); });
    return true;
}

// Closes a view from the panels' side; null is accepted, for a close tapped with nothing open. All
// handlers are taken off so that a late event cannot call back into the panels.
void SignInPanels::CloseView(const std::shared_ptr<engine::WebView>& view) {
    if (!view) return;
    view->Hide(false, kWebViewTransitionSeconds);
    view->MessageReceived.RemoveAll();
    view->PageLoaded.RemoveAll();
    view->ScriptFinished.RemoveAll();
    view->should_close = nullptr;
    view->insets = nullptr;
    // If a newer view has taken its place meanwhile, that one and its handler tokens are kept.
    if (web_view_ == view) {
        web_view_.reset();
        view_tokens_.clear();
    }
}

}  // namespace shell
