#pragma once

// LobbySignIn: the ways into a signed-in session: account login, Facebook
// login, play-now as a device guest (with its captcha check), registration;
// and the phone-verification offer. A sign-in without a connection discovers
// the server again; only the player's own Facebook access token is ever
// sent; account names and passwords outside ASCII are refused with a message.

#include <functional>
#include <optional>
#include <string>

#include "core/IncomingPacket.h"
#include "engine/Routine.h"
#include "lobby/LobbyPart.h"

namespace lobby {

class LobbyDiscovery;

class LobbySignIn final : public LobbyPart {
    ENGINE_COMPONENT(LobbySignIn)
  public:
    using CaptchaCallback = std::function<void(const std::string& address)>;

    LobbySignIn() = default;

    void showLogPanel(const std::string& kind);
    void DoLogin(const std::string& name, const std::string& password, bool remember);
    void loginFacebook();
    void CallbackFromWebGL(const std::string& token);
    void PlayNow();
    void DoReg(const std::string& name, const std::string& password);
    void doAuthen();
    void checkSuccess();
    void DoCaptcha(CaptchaCallback callback);
    // Sends the login kept while no server could be found (none: nothing).
    void SendPendingLogin();

  private:
    // A login asked for while no server was found: sent once the retry connects.
    struct PendingLogin {
        std::string kind;
        std::string name;
        std::string password;
        bool remember = false;
    };

    LobbyDiscovery& Discovery() const;
    bool CredentialsAcceptable(const std::string& name, const std::string& password) const;
    engine::Routine loginSequence(std::string kind, std::string name, std::string password,
                                  bool remember);
    void onLoginReply(core::IncomingPacket& packet, const std::string& kind,
                      const std::string& name, const std::string& password, bool remember);
    void onFacebookLogin(bool cancelled, bool logged_in, const std::string& token);
    void MarkSignedIn();
    engine::Routine PlayNowWhenConnected();
    void OpenCaptchaPage(const std::string& address);
    void onCaptchaReply(core::IncomingPacket& packet, const CaptchaCallback& callback);
    void onCaptchaSuccess(core::IncomingPacket& packet);
    engine::Routine playNowSequence();
    void onPlayNowReply(core::IncomingPacket& packet);
    engine::Routine registerSequence(std::string name, std::string password);
    void sendVerificationSms();

    std::optional<PendingLogin> pending_login_;
};

}  // namespace lobby
