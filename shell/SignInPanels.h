#pragma once

// SignInPanels: the shell's panels through which a player signs in or
// repairs an account: the login panel, the registration panel, the
// lost-password page, the phone-verification panel and page, and the in-app
// web view that shows server pages (verification, lost password, the lobby's
// captcha page). The panels only check what the player typed and open pages;
// the sign-in itself belongs to the lobby, to which they hand over through
// SignInTarget.
//
// The panels are shell objects: the prefab "SignInPanels" (root with this
// component) is placed by the shell's layout under its panel container, and
// the shell's named slots point into it (shell/ShellSlots.h): the login,
// registration and phone-verification panels, the web-view frames of the
// verification and captcha pages and of the lost-password page, the input
// fields, the remember toggle and the validation messages. The panels reach
// all of them through the shell's slots, like every other screen.
//
// Safety: the password fields are masked and emptied once their text has
// been handed over (and when their panel closes); no password is ever
// logged. Server pages open only over https. An account name or password
// with characters outside printable ASCII is refused with a message, since
// the wire carries them as ASCII. The recovery SMS is built with its text
// percent-encoded and only for a plain account name.

#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/Component.h"
#include "engine/Hook.h"
#include "engine/Event.h"
#include "engine/Object.h"
#include "engine/Routine.h"
#include "shell/ShellSlots.h"

namespace engine {
class InputField;
class Node;
class Text;
class Toggle;
class WebView;
}  // namespace engine

namespace shell {

// What the panels hand over to: the lobby (LobbyControl), while it exists.
class SignInTarget {
  public:
    virtual ~SignInTarget() = default;
    virtual void DoLogin(const std::string& name, const std::string& password, bool remember) = 0;
    virtual void DoReg(const std::string& name, const std::string& password) = 0;
    virtual void loginFacebook() = 0;
    // Asks the server again which bonus buttons the lobby shows.
    virtual void checkShowButton() = 0;
    // The lost-password page's address as the server gave it.
    virtual std::string ForgetPassUrl() const = 0;
};

class SignInPanels : public engine::Behaviour {
    ENGINE_COMPONENT(SignInPanels)
  public:
    static constexpr float kCloseDelaySeconds = 0.5f;
    static constexpr float kMessageFadeSeconds = 2.0f;
    static constexpr float kWebViewTransitionSeconds = 0.4f;

    static constexpr const char* kNameEmptyText = "Tên tài khoản không được để trống";
    static constexpr const char* kNameShortText = "Tên tài khoản phải dài tối thiểu 6 ký tự";
    static constexpr const char* kPasswordEmptyText = "Mật khẩu không được để trống";
    static constexpr const char* kPasswordShortText = "Mật khẩu phải dài tối thiểu 6 ký tự";
    static constexpr const char* kPlainNameText =
        "Tên tài khoản chỉ gồm chữ cái và chữ số không dấu";

    // The live panels, part of the live shell; empty while no shell exists.
    static inline engine::Ref<SignInPanels> instance;
    // Deployment settings of password recovery by SMS.
    static inline std::string RecoveryShortCode;
    static inline std::string RecoveryKeyword;

    // The lobby makes itself the target while it lives: the target stays
    // while the returned registration is held (the lobby keeps it as a
    // member, so it ends with the lobby). The latest live one is the target.
    [[nodiscard]] static engine::Registration SetTarget(SignInTarget& target);
    static SignInTarget* Target();

    SignInPanels() = default;

    // "reg" opens the registration panel, "log" the login panel, any other
    // kind does nothing.
    void showLogPanel(const std::string& kind);
    // Opens the login panel filled from the remembered login, or closes it.
    void showLogPanel(bool show);
    void showRegPanel(bool show);
    void DoLogin();
    void DoReg();
    void DoLoginFB();
    void showPassLostPanel(bool unused);
    void DoPassLost();
    void CloseWebViewLostPass();
    void showAuthen(bool show);
    void DoAuthen();
    void CloseWebViewAuthen();
    // Shows a server page in the web view, in the lost-password frame or the
    // verification frame; refused (logged) unless it is an https address.
    void openWebview(const std::string& url, bool lostPasswordFrame);
    void ReloadInfoPlayerAfterCloseWebView();

    // The remember toggle's state: the player's choice for every account
    // login, the one after registration included.
    bool RememberPassword() const;
    // The web view shown now; null when none.
    engine::WebView* webView() const { return web_view_.get(); }

    void Bind(engine::Binder& b) override;

  protected:
    void Awake() override;
    void OnDestroy() override;

  private:
    static inline engine::Hook<SignInTarget*&> targets_;
    // A validation message in the text `slot`: `text`, or the layout's own
    // text when none is given, shown and faded out over 2 s under `id`.
    void ShowMessage(ShellText slot, const std::optional<std::string>& text,
                     const std::string& id);
    void ClearPasswordFields();
    engine::InputField* Field(ShellInput slot) const;
    std::string FieldText(ShellInput slot) const;
    engine::Routine CloseLostPasswordView(std::shared_ptr<engine::WebView> view);
    engine::Routine CloseVerificationView(std::shared_ptr<engine::WebView> view);
    void CloseView(const std::shared_ptr<engine::WebView>& view);
    bool AllowClose(engine::WebView& view);

    // The layout's own texts of the message slots, kept so a message that
    // wrote another text can put the layout's back.
    std::map<ShellText, std::string> layout_texts_;
    std::shared_ptr<engine::WebView> web_view_;
    // A view whose close request was allowed; released once the event that
    // asked has returned, never from inside it.
    std::shared_ptr<engine::WebView> closed_view_;
    std::vector<engine::EventToken> view_tokens_;
};

}  // namespace shell
