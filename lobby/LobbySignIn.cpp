#include "lobby/LobbySignIn.h"

#include <exception>
#include <string>
#include <utility>

#include "core/AppUtils.h"
#include "core/IncomingPacket.h"
#include "core/OutgoingPacket.h"
#include "core/PacketError.h"
#include "core/ServerConnection.h"
#include "core/SessionData.h"
#include "engine/Log.h"
#include "engine/Prefs.h"
#include "engine/World.h"
#include "engine/platform/Platform.h"
#include "lobby/LobbyControl.h"
#include "lobby/LobbyDiscovery.h"
#include "lobby/LobbyInternal.h"
#include "shell/RememberedLogin.h"
#include "shell/SafeLinks.h"
#include "shell/SignInPanels.h"

namespace lobby {

using internal::CommandOnly;
using internal::LowerAscii;
using internal::Shell;
using internal::ShowProcessing;

namespace {

constexpr const char* kLoginFailedText = "Đăng nhập không thành công. Vui lòng thử lại.";
constexpr const char* kTooLongText = "Tên tài khoản hoặc mật khẩu quá dài";
constexpr const char* kVerificationText =
    "- Xác thực số điện thoại để bảo mật tài khoản và kích hoạt VIP\n"
    "- Tặng ngay 2000 Gold sau khi xác thực thành công\n"
    "- Nhận miễn phí VQMM hàng ngày\n"
    "(*)Phí: 1000 vnđ";

std::string DeviceIdLowerCase() {
    return LowerAscii(engine::Platform::Device().Value());
}

std::string PushUserId() {
    shell::LoadingControl* shell = Shell();
    return shell && !shell->userID.empty() ? shell->userID : std::string("null");
}

}  // namespace

LobbyDiscovery& LobbySignIn::Discovery() const {
    return *Part<LobbyDiscovery>();
}

// ---- the sign-in form ----------------------------------------------------------------

void LobbySignIn::showLogPanel(const std::string& kind) {
    Lobby().getCountryCodeURL({});
    Lobby().getForgetPassURL();
    shell::SignInPanels* panels = shell::SignInPanels::instance.Get();
    if (!panels) return;
    if (kind == "reg") {
        panels->showRegPanel(true);
    } else if (kind == "log") {
        panels->showLogPanel(true);
    }
}

bool LobbySignIn::CredentialsAcceptable(const std::string& name,
                                        const std::string& password) const {
    // The wire carries both as ASCII: anything else would be sent as "?".
    if (!shell::IsPrintableAscii(name)) {
        core::AppUtils::ShowMessage(std::string(shell::kNonAsciiNameText), false);
        return false;
    }
    if (!shell::IsPrintableAscii(password)) {
        core::AppUtils::ShowMessage(std::string(shell::kNonAsciiPasswordText), false);
        return false;
    }
    if (name.size() > core::OutgoingPacket::kMaxStringBytes ||
        password.size() > core::OutgoingPacket::kMaxStringBytes) {
        core::AppUtils::ShowMessage(kTooLongText, false);
        return false;
    }
    return true;
}

// ---- account and Facebook login ------------------------------------------------------

void LobbySignIn::DoLogin(const std::string& name, const std::string& password, bool remember) {
    if (!CredentialsAcceptable(name, password)) return;
    StartRoutine(loginSequence("log", name, password, remember));
}

void LobbySignIn::loginFacebook() {
    engine::Prefs::Default().SetString("clickFB", "true");
    if (!Lobby().facebookToken.empty()) {
        StartRoutine(loginSequence("fb", "", "", false));
        return;
    }
    engine::Ref<LobbySignIn> self(this);
    engine::Platform::Facebook().LogInWithReadPermissions(
        {"public_profile", "email"}, [self](const engine::FacebookLoginResult& result) {
            LobbySignIn* lobby = self.Get();
            if (!lobby) return;
            std::string token;
            if (result.token) {
                token = result.token->token;
            } else if (auto current = engine::Platform::Facebook().CurrentAccessToken()) {
                token = current->token;
            }
            lobby->onFacebookLogin(
                result.cancelled, result.error.empty() && engine::Platform::Facebook().IsLoggedIn(),
                token);
        });
}

void LobbySignIn::onFacebookLogin(bool cancelled, bool logged_in, const std::string& token) {
    if (cancelled) {
        core::AppUtils::ShowMessage(LobbyControl::kNotSignedInToFacebookText, false);
        return;
    }
    if (!logged_in || token.empty()) return;
    // The player's own access token, never the service's client token.
    Lobby().facebookToken = token;
    StartRoutine(loginSequence("fb", "", "", false));
}

void LobbySignIn::CallbackFromWebGL(const std::string& token) {
    if (token.empty()) {
        core::AppUtils::ShowMessage(LobbyControl::kFacebookErrorText, false);
        return;
    }
    Lobby().facebookToken = token;
    StartRoutine(loginSequence("fb", "", "", false));
}

engine::Routine LobbySignIn::loginSequence(std::string kind, std::string name, std::string password,
                                           bool remember) {
    ShowProcessing(true);
    core::SessionData::LoginMethod = kind;
    const engine::PlatformInfo& info = engine::Platform::Info();
    core::OutgoingPacket packet(kind == "fb" ? "LOGIN_NEW" : "LOGIN_EX");
    try {
        packet.WriteCommand();
        packet.WriteString(info.build_tag);
        packet.WriteString(LobbyControl::kLanguage);
        if (kind == "fb") {
            packet.WriteByte(12);
            packet.WriteUnicodeString(DeviceIdLowerCase());
            packet.WriteLongString(Lobby().facebookToken);
            packet.WriteString(core::AppUtils::ClientCode());
        } else {
            packet.WriteByte(0);
            packet.WriteString(LowerAscii(name));
            packet.WriteUnicodeString(password);
            packet.WriteUnicodeString(core::AppUtils::ClientCode());
        }
        packet.WriteUnicodeString(Lobby().countryCode);
        packet.WriteUnicodeString(PushUserId());
        packet.WriteByte(1);
    } catch (const core::PacketError& error) {
        engine::Log::Warning(std::string("The login request cannot be built: ") + error.what());
        core::AppUtils::ShowMessage(kTooLongText, false);
        co_return;
    }

    co_await Discovery().EnsureConnected();
    if (!Discovery().ConnectionOpen()) {
        // Discovery has offered its retry, or the disconnect panel is shown.
        // The login is kept: the panel has handed it over and cleared its
        // password, so it goes out as soon as the retry connects.
        ShowProcessing(false);
        pending_login_ = PendingLogin{kind, name, password, remember};
        co_return;
    }
    core::Request(
        *this, packet,
        [kind, name, password, remember](LobbySignIn& lobby, core::IncomingPacket& reply) {
            lobby.onLoginReply(reply, kind, name, password, remember);
        });
}

void LobbySignIn::onLoginReply(core::IncomingPacket& reply, const std::string& kind,
                               const std::string& name, const std::string& password,
                               bool remember) {
    std::int64_t user_id = 0;
    std::int32_t unread = 0;
    try {
        // The whole reply is read first: a broken one changes nothing.
        user_id = reply.ReadInt64();
        reply.ReadString();
        reply.ReadUnicodeString();
        reply.ReadUnicodeString();
        reply.ReadByte();
        reply.ReadByte();
        reply.ReadByte();
        unread = reply.ReadInt32();
    } catch (const core::PacketError& error) {
        engine::Log::Error(std::string("The login reply is broken (") + error.what() +
                           "); the player stays signed out");
        core::AppUtils::ShowMessage(kLoginFailedText, false);
        return;
    }
    internal::SetShellSlotShown(shell::ShellObject::MiniGameLauncher, true);
    MarkSignedIn();
    if (kind == "fb") {
        shell::RememberedLoginStore::Save("", "", false);
    } else {
        shell::RememberedLoginStore::Save(name, password, remember);
    }
    core::SessionData::UserId = user_id;
    ShowProcessing(false);
    Lobby().OpenTopSlide();
    Lobby().startPostLogin();
    Lobby().OpenTaiXiu();
    Lobby().setMailBadge(unread);
}

void LobbySignIn::SendPendingLogin() {
    if (std::optional<PendingLogin> login = std::exchange(pending_login_, std::nullopt)) {
        StartRoutine(loginSequence(std::move(login->kind), std::move(login->name),
                                   std::move(login->password), login->remember));
    }
}

void LobbySignIn::MarkSignedIn() {
    core::SessionData::LoggedIn = true;
    pending_login_.reset();
    // A solved captcha arriving now would sign the device guest in over
    // this session.
    if (core::ServerConnection* connection = core::AppUtils::Connection.get()) {
        connection->Unsubscribe(CommandOnly("LOGIN_CAPTCHA.SUCCESS"));
    }
    if (engine::Node* settings = Lobby().settingBtnGO.Get()) settings->SetActive(true);
    if (engine::Node* guest = Lobby().button_Reg.Get(); guest && guest->Parent()) {
        guest->Parent()->SetActive(false);
    }
}

// ---- play now ------------------------------------------------------------------------

void LobbySignIn::checkSuccess() {
    core::ServerConnection* connection = core::AppUtils::Connection.get();
    if (!connection) return;
    const std::vector<std::uint8_t> command = CommandOnly("LOGIN_CAPTCHA.SUCCESS");
    connection->Unsubscribe(command);
    // Lasts for the play-now flow: it ends when the captcha is solved or a
    // login succeeds; it reaches whichever lobby is shown then.
    connection->SubscribeForSession(
        command,
        [](core::IncomingPacket& push) {
            LobbyControl* lobby = LobbyControl::instance.Get();
            if (LobbySignIn* sign_in = lobby ? lobby->GetComponent<LobbySignIn>() : nullptr) {
                sign_in->onCaptchaSuccess(push);
            }
        },
        "");
}

void LobbySignIn::PlayNow() {
    checkSuccess();
    Lobby().getCountryCodeURL({});
    Lobby().getForgetPassURL();
    StartRoutine(PlayNowWhenConnected());
}

engine::Routine LobbySignIn::PlayNowWhenConnected() {
    co_await Discovery().EnsureConnected();
    if (!Discovery().ConnectionOpen()) co_return;
    // Subscribed again, in case the connection was made just now.
    checkSuccess();
    DoCaptcha([this](const std::string& address) { OpenCaptchaPage(address); });
}

void LobbySignIn::OpenCaptchaPage(const std::string& address) {
    if (shell::SignInPanels* panels = shell::SignInPanels::instance.Get()) {
        panels->openWebview(address, false);
    }
}

void LobbySignIn::DoCaptcha(CaptchaCallback callback) {
    core::OutgoingPacket packet("LOGIN_NOW.CAPTCHA");
    packet.WriteCommand();
    packet.WriteString(engine::Platform::Info().build_tag);
    packet.WriteString(LobbyControl::kLanguage);
    packet.WriteUnicodeString(DeviceIdLowerCase());
    core::Request(
        *this, packet,
        [callback = std::move(callback)](LobbySignIn& lobby, core::IncomingPacket& reply) {
            lobby.onCaptchaReply(reply, callback);
        });
}

void LobbySignIn::onCaptchaReply(core::IncomingPacket& reply, const CaptchaCallback& callback) {
    const std::int32_t flag = reply.ReadInt32();
    const std::string address = reply.ReadUnicodeString();
    core::AppUtils::Log("Captcha page: " + shell::LoggableAddress(address));
    if (flag == 0) {
        engine::Ref<LobbySignIn> self(this);
        Lobby().getCountryCodeURL([self](const std::string&) {
            if (LobbySignIn* lobby = self.Get()) lobby->StartRoutine(lobby->playNowSequence());
        });
        return;
    }
    if (callback) callback(address);
}

void LobbySignIn::onCaptchaSuccess(core::IncomingPacket& push) {
    if (push.ReadByte() != 0) return;
    if (core::ServerConnection* connection = core::AppUtils::Connection.get()) {
        connection->Unsubscribe(CommandOnly("LOGIN_CAPTCHA.SUCCESS"));
    }
    if (core::SessionData::LoggedIn) {
        engine::Log::Warning("A solved captcha arrived while a player is signed in; it is ignored");
        return;
    }
    if (shell::SignInPanels* panels = shell::SignInPanels::instance.Get()) {
        panels->CloseWebViewLostPass();
        panels->CloseWebViewAuthen();
    }
    StartRoutine(playNowSequence());
}

engine::Routine LobbySignIn::playNowSequence() {
    core::OutgoingPacket packet("LOGIN_NOW");
    packet.WriteCommand();
    packet.WriteString(engine::Platform::Info().build_tag);
    packet.WriteString(LobbyControl::kLanguage);
    packet.WriteByte(0);
    packet.WriteUnicodeString(DeviceIdLowerCase());
    packet.WriteString("");
    packet.WriteUnicodeString("");
    packet.WriteUnicodeString(core::AppUtils::ClientCode());
    packet.WriteUnicodeString(Lobby().countryCode);
    packet.WriteUnicodeString(PushUserId());
    packet.WriteByte(1);
    co_await Discovery().EnsureConnected();
    if (!Discovery().ConnectionOpen()) {
        ShowProcessing(false);
        co_return;
    }
    core::Request(*this, packet, [](LobbySignIn& lobby, core::IncomingPacket& reply) {
        lobby.onPlayNowReply(reply);
    });
}

void LobbySignIn::onPlayNowReply(core::IncomingPacket& reply) {
    const std::int64_t user_id = reply.ReadInt64();
    reply.ReadString();
    reply.ReadUnicodeString();
    reply.ReadUnicodeString();
    reply.ReadUnicodeString();
    reply.ReadByte();
    ShowProcessing(false);
    internal::SetShellSlotShown(shell::ShellObject::MiniGameLauncher, true);
    MarkSignedIn();
    core::SessionData::UserId = user_id;
    Lobby().startPostLogin();
    Lobby().OpenTaiXiu();
}

// ---- registration --------------------------------------------------------------------

void LobbySignIn::DoReg(const std::string& name, const std::string& password) {
    if (!CredentialsAcceptable(name, password)) return;
    StartRoutine(registerSequence(name, password));
}

engine::Routine LobbySignIn::registerSequence(std::string name, std::string password) {
    ShowProcessing(true);
    co_await engine::WaitSeconds(0.5f);
    co_await Discovery().EnsureConnected();
    if (!Discovery().ConnectionOpen()) {
        ShowProcessing(false);
        co_return;
    }
    core::OutgoingPacket packet("REGISTER_ACCOUNT_EX");
    packet.WriteCommand();
    packet.WriteString(core::AppUtils::ClientCode());
    packet.WriteString(LowerAscii(name));
    packet.WriteString(password);
    packet.WriteString("0");
    packet.WriteUnicodeString(engine::Platform::Device().Value());
    core::Request(*this, packet, [name, password](LobbySignIn& lobby, core::IncomingPacket&) {
        shell::SignInPanels* panels = shell::SignInPanels::instance.Get();
        if (panels) panels->showRegPanel(false);
        ShowProcessing(true);
        // The remember toggle decides here too, as for any account login.
        lobby.DoLogin(name, password, panels ? panels->RememberPassword() : true);
    });
}

// ---- phone verification --------------------------------------------------------------

void LobbySignIn::doAuthen() {
    // The SMS names the signed-in account: a guest would send "XT 0".
    if (!RequireLogin()) return;
    shell::LoadingControl* shell = Shell();
    if (!shell) return;
    engine::Ref<LobbySignIn> self(this);
    shell->OpenConfirmDialog(kVerificationText, [self] {
        if (LobbySignIn* lobby = self.Get()) {
            lobby->sendVerificationSms();
        } else if (shell::LoadingControl* live = Shell()) {
            live->closeConfirmDialog();
        }
    });
}

void LobbySignIn::sendVerificationSms() {
    if (shell::LoadingControl* shell = Shell()) shell->closeConfirmDialog();
    if (!core::SessionData::LoggedIn || core::SessionData::UserId <= 0) {
        RequireLogin();
        return;
    }
    const std::optional<std::string> link = shell::BuildSmsLink(
        core::AppUtils::VerificationShortCode,
        core::AppUtils::VerificationKeyword + " XT " + std::to_string(core::SessionData::UserId));
    if (!link) {
        engine::Log::Warning(
            "Phone verification by SMS is not set up: the verification short "
            "code setting is missing or not a phone number");
        return;
    }
    engine::Platform::Urls().Open(*link);
}

}  // namespace lobby
