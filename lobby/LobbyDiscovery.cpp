#include "lobby/LobbyDiscovery.h"

#include <algorithm>
#include <exception>
#include <memory>
#include <optional>
#include <string>
#include <utility>

#include "core/AppUtils.h"
#include "core/IncomingPacket.h"
#include "core/OutgoingPacket.h"
#include "core/ServerConnection.h"
#include "core/SessionData.h"
#include "engine/Log.h"
#include "engine/Random.h"
#include "engine/World.h"
#include "engine/net/HttpClient.h"
#include "engine/net/Net.h"
#include "engine/ui/InputField.h"
#include "engine/ui/Text.h"
#include "lobby/LobbyControl.h"
#include "lobby/LobbyInternal.h"
#include "lobby/LobbySettings.h"
#include "lobby/LobbySignIn.h"
#include "lobby/LobbyTables.h"
#include "lobby/LobbyUpdateCheck.h"
#include "lobby/ServerDiscovery.h"
#include "shell/SafeLinks.h"
#include "shell/SignInPanels.h"

namespace lobby {

using internal::Shell;

// ---- discovery and connect -----------------------------------------------------------

void LobbyDiscovery::StartDiscovery() {
    if (discovering_) return;
    discovering_ = true;
    StartRoutine(DiscoverAndConnect());
}

engine::Routine LobbyDiscovery::DiscoverAndConnect() {
    const std::string document_url = LobbySettings::ServerAddressUrl;
    if (const std::optional<std::string> problem = ServerAddressUrlProblem(document_url)) {
        discovering_ = false;
        OfferDiscoveryRetry("the setting \"serverAddressUrl\" " + *problem);
        co_return;
    }
    engine::HttpRequestOptions options;
    options.timeout_seconds = LobbySettings::DownloadTimeoutSeconds;
    std::shared_ptr<engine::HttpTransfer> transfer = engine::Net::Http().Get(document_url, options);
    co_await *transfer;
    if (!transfer->Succeeded()) {
        discovering_ = false;
        OfferDiscoveryRetry("the server-address document could not be downloaded (" +
                            transfer->Error() + ")");
        co_return;
    }
    const std::string body = transfer->Text();
    const std::optional<std::string> address = FindGameServerAddress(body);
    // Logged by its size and the address it gives only: the rest of the
    // document is whatever its publisher put there, of any length.
    core::AppUtils::Log("Bytes : " + std::to_string(body.size()) +
                        (address ? ", game server " + *address : ", no game server address"));
    if (!address) {
        discovering_ = false;
        OfferDiscoveryRetry("the server-address document names no valid game server");
        co_return;
    }
    Lobby().uri = *address;
    co_await ConnectTo(*address);
    discovering_ = false;
}

engine::Routine LobbyDiscovery::ConnectTo(std::string address) {
    try {
        core::AppUtils::CreateConnection(address);
    } catch (const std::exception& error) {
        OfferDiscoveryRetry(std::string("the game server's address cannot be used (") +
                            error.what() + ")");
        co_return;
    }
    std::shared_ptr<core::ServerConnection> connection = core::AppUtils::Connection;
    co_await connection->GetSocket().Connect();
    // A connect that failed has shown the disconnect panel, whose restart
    // leads back here with a fresh discovery.
    if (connection == core::AppUtils::Connection && connection->GetSocket().IsConnected()) {
        AfterConnect();
    }
}

void LobbyDiscovery::AfterConnect() {
    getCountryCodeURL({});
    getForgetPassURL();
    if (LobbyUpdateCheck* check = Part<LobbyUpdateCheck>()) check->StartCheck();
    Lobby().getXpot();
    if (LobbySignIn* sign_in = Part<LobbySignIn>()) sign_in->SendPendingLogin();
}

void LobbyDiscovery::OfferDiscoveryRetry(const std::string& reason) {
    engine::Log::Warning("Server discovery failed: " + reason + "; the player is offered a retry");
    core::AppUtils::ShowConfirm(LobbyControl::kDiscoveryFailedText, [] {
        if (shell::LoadingControl* shell = Shell()) shell->CloseConfirm();
        LobbyControl* lobby = LobbyControl::instance.Get();
        if (lobby && !core::AppUtils::Connected) lobby->StartDiscovery();
    });
}

void LobbyDiscovery::OnDisable() {
    // The sequences stop with the lobby; a discovery that was under way
    // starts again when it is asked for next.
    discovering_ = false;
}

bool LobbyDiscovery::ConnectionOpen() const {
    const core::ServerConnection* connection = core::AppUtils::Connection.get();
    return core::AppUtils::Connected && connection &&
           const_cast<core::ServerConnection*>(connection)->GetSocket().IsConnected();
}

engine::Routine LobbyDiscovery::EnsureConnected() {
    if (ConnectionOpen()) co_return;
    if (!discovering_ && core::AppUtils::Connected && core::AppUtils::Connection) {
        // The connection object exists but its socket is not open yet.
        std::shared_ptr<core::ServerConnection> connection = core::AppUtils::Connection;
        co_await connection->GetSocket().Connect();
        co_return;
    }
    // No usable connection (discovery failed, or the connection was lost):
    // find the server again.
    StartDiscovery();
    while (discovering_) co_await engine::NextFrame();
}

// ---- look-ups ------------------------------------------------------------------------

void LobbyDiscovery::getCountryCodeURL(CountryCallback callback) {
    const std::uint64_t lookup = ++country_lookup_;
    // The caller waits for this look-up's own answer: one started earlier and
    // ending later (or timing out) never answers it with an older code.
    std::vector<CountryCallback>& waiting = country_callbacks_[lookup];
    if (callback) waiting.push_back(std::move(callback));
    StartRoutine(CountryLookupTimeout(lookup));
    core::OutgoingPacket packet("IP_LOOKUP.URL");
    packet.WriteCommand();
    packet.WriteUnicodeString(core::AppUtils::ClientCode());
    core::Request(*this, packet, [lookup](LobbyDiscovery& discovery, core::IncomingPacket& reply) {
        discovery.OnCountryAddress(lookup, reply.ReadUnicodeString());
    });
}

void LobbyDiscovery::OnCountryAddress(std::uint64_t lookup, const std::string& address) {
    core::AppUtils::Log("ilu: " + shell::LoggableAddress(address));
    const auto fallback = [this, lookup] {
        StartRoutine(downloadText(
            LobbySettings::CountryLookupUrl, [this, lookup](bool ok, const std::string& text) {
                const std::optional<std::string> code = CountryCodeFromText(text);
                FinishCountryLookup(lookup, ok && code ? *code : Lobby().countryCode);
            }));
    };
    if (!shell::IsAllowedServerLink(address, shell::ServerLinkKind::SecurePage)) {
        engine::Log::Warning(
            "The server's country look-up address is not https; the public "
            "service is asked instead");
        fallback();
        return;
    }
    StartRoutine(downloadText(address, [this, lookup, fallback](bool ok, const std::string& text) {
        const std::optional<std::string> code = CountryCodeFromText(text);
        if (ok && code) {
            FinishCountryLookup(lookup, *code);
        } else {
            fallback();
        }
    }));
}

engine::Routine LobbyDiscovery::CountryLookupTimeout(std::uint64_t lookup) {
    co_await engine::WaitRealSeconds(LobbySettings::CountryLookupTimeoutSeconds);
    if (country_callbacks_.contains(lookup)) {
        engine::Log::Warning(
            "The country look-up did not end in time; the code known so far "
            "is used");
        FinishCountryLookup(lookup, Lobby().countryCode);
    }
}

void LobbyDiscovery::FinishCountryLookup(std::uint64_t lookup, const std::string& code) {
    const auto waiting = country_callbacks_.find(lookup);
    if (waiting == country_callbacks_.end()) return;  // ended already (answer or time-out)
    std::vector<CountryCallback> callbacks = std::move(waiting->second);
    country_callbacks_.erase(waiting);
    std::string& country_code = Lobby().countryCode;
    if (lookup > country_lookup_applied_) {
        country_lookup_applied_ = lookup;
        country_code = code;
        if (shell::LoadingControl* shell = Shell()) shell->countryCode = code;
    }
    for (const CountryCallback& callback : callbacks) callback(country_code);
}

void LobbyDiscovery::getForgetPassURL() {
    core::OutgoingPacket packet("LOST_PWD.URL");
    packet.WriteCommand();
    packet.WriteUnicodeString(core::AppUtils::ClientCode());
    core::Request(*this, packet, [](LobbyDiscovery& discovery, core::IncomingPacket& reply) {
        std::string& address = discovery.Lobby().forgetPassURL;
        address = reply.ReadUnicodeString();
        core::AppUtils::Log("fpu: " + shell::LoggableAddress(address));
    });
}

engine::Routine LobbyDiscovery::downloadText(std::string url, DownloadCallback callback) {
    engine::HttpRequestOptions options;
    options.timeout_seconds = LobbySettings::DownloadTimeoutSeconds;
    std::shared_ptr<engine::HttpTransfer> transfer = engine::Net::Http().Get(url, options);
    co_await *transfer;
    if (!transfer->Succeeded()) {
        core::AppUtils::Log("Download failed: " + transfer->Error());
        if (callback) callback(false, LobbyControl::kDownloadFailedText);
        co_return;
    }
    std::optional<std::string>& text = Lobby().lastDownloadedText;
    text = transfer->Text();
    core::AppUtils::Log(*text);
    if (callback) callback(true, *text);
}

}  // namespace lobby
