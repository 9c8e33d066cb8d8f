// Start-up of the lobby: server discovery, the connection, the look-ups that
// sign-in needs, and the guest counters.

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
#include "lobby/LobbyTables.h"
#include "lobby/ServerDiscovery.h"
#include "shell/SafeLinks.h"
#include "shell/SignInPanels.h"

namespace lobby {

using internal::Shell;


// ---- discovery and connect -----------------------------------------------------------

void LobbyControl::StartDiscovery() {
    // One discovery runs at a time. The flag is set before the routine starts, so an early end
    // that clears it is not overwritten, and EnsureConnected waits for it to drop.
    if (discovering_) return;
    discovering_ = true;
    StartRoutine(DiscoverAndConnect());
}

engine::Routine LobbyControl::DiscoverAndConnect() {
    const std::string document_url = LobbySettings::ServerAddressUrl;
    if (const std::optional<std::string> problem = ServerAddressUrlProblem(document_url)) {
        // Cleared before the retry is offered, here and in the two failures below: the retry goes
        // through StartDiscovery, which returns at once while the flag is set.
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
    core::AppUtils::Log("Bytes : " + body);
    const std::optional<std::string> address = FindGameServerAddress(body);
    if (!address) {
        discovering_ = false;
        OfferDiscoveryRetry("the server-address document names no valid game server");
        co_return;
    }
    uri = *address;
    core::AppUtils::Log(uri);
    // The flag stays set until the connection attempt has ended, not just the download, so a
    // routine waiting in EnsureConnected goes on only when the outcome is known.
    co_await ConnectTo(uri);
    discovering_ = false;
}

// Takes the address by value because the routine keeps using its own copy across waits, whatever
// becomes of the caller's string. An address that cannot be used ends in the same retry offer as a
// failed discovery.
engine::Routine LobbyControl::ConnectTo(std::string address) {
    try {
        core::AppUtils::CreateConnection(address);
    } catch (const std::exception& error) {
        OfferDiscoveryRetry(std::string("the game server's address cannot be used (") +
                            error.what() + ")");
        co_return;
    }
    // This shared copy keeps the connection alive during the wait and is compared with the current
    // one afterwards. If another connection has replaced it meanwhile, AfterConnect is not run for
    // the old one.
    std::shared_ptr<core::ServerConnection> connection = core::AppUtils::Connection;
    co_await connection->GetSocket().Connect();
    // A connect that failed has shown the disconnect panel, whose restart
    // leads back here with a fresh discovery.
    if (connection == core::AppUtils::Connection && connection->GetSocket().IsConnected()) {
        AfterConnect();
    }
}

void LobbyControl::AfterConnect() {
    // No callback is passed: the look-up is only meant to refresh countryCode early.
    getCountryCodeURL({});
    getForgetPassURL();
    StartRoutine(checkMaintainAndUpdate());
    getXpot();
    // The exchange empties pending_login_ before the login starts, so a kept login is sent once
    // and a later reconnect does not repeat it.
    if (std::optional<PendingLogin> login = std::exchange(pending_login_, std::nullopt)) {
        StartRoutine(loginSequence(std::move(login->kind), std::move(login->name),
                                   std::move(login->password), login->remember));
    }
}

// The reason goes to the log only; the player sees the fixed text.
void LobbyControl::OfferDiscoveryRetry(const std::string& reason) {
    engine::Log::Warning("Server discovery failed: " + reason + "; the player is offered a retry");
    core::AppUtils::ShowConfirm(kDiscoveryFailedText, [] {
        if (shell::LoadingControl* shell = Shell()) shell->CloseConfirm();
        // The lobby is looked up again when the player answers instead of being captured, since it
        // may be gone by then. Nothing is started either if a connection has come up in the
        // meantime.
        LobbyControl* lobby = instance.Get();
        if (lobby && !core::AppUtils::Connected) lobby->StartDiscovery();
    });
}

// The Connected flag alone is not enough: it can be set while the socket is still opening, the
// case EnsureConnected handles separately. Hence the flag, the object and the socket are all
// tested.
bool LobbyControl::ConnectionOpen() const {
    const core::ServerConnection* connection = core::AppUtils::Connection.get();
    return core::AppUtils::Connected && connection &&
           const_cast<core::ServerConnection*>(connection)->GetSocket().IsConnected();
}

// Returns when an attempt has ended, not when it has succeeded. A caller that needs the connection
// must still test ConnectionOpen afterwards. If a discovery is already running, this joins it
// instead of starting a second one.
engine::Routine LobbyControl::EnsureConnected() {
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

void LobbyControl::getCountryCodeURL(CountryCallback callback) {
    // The growing number identifies this look-up in country_callbacks_ and also tells
    // FinishCountryLookup which of two look-ups is the newer.
    const std::uint64_t lookup = ++country_lookup_;
    // The caller waits for this look-up's own answer: one started earlier and
    // ending later (or timing out) never answers it with an older code.
    std::vector<CountryCallback>& waiting = country_callbacks_[lookup];
    // The map entry is made even without a callback, because its presence is what marks the
    // look-up as still open.
    if (callback) waiting.push_back(std::move(callback));
    // The timer starts before the request is sent, so the look-up ends and its callers are
    // answered even if no reply arrives.
    StartRoutine(CountryLookupTimeout(lookup));
    core::OutgoingPacket packet("IP_LOOKUP.URL");
    packet.WriteCommand();
    packet.WriteUnicodeString(core::AppUtils::ClientCode());
    core::Request(*this, packet, [lookup](LobbyControl& lobby, core::IncomingPacket& reply) {
        lobby.OnCountryAddress(lookup, reply.ReadUnicodeString());
    });
}

// Tries up to three sources in turn: the page at the server's address, the public service, and
// last the code known so far. Each path ends in FinishCountryLookup.
void LobbyControl::OnCountryAddress(std::uint64_t lookup, const std::string& address) {
    core::AppUtils::Log("ilu: " + shell::LoggableAddress(address));
    // The last resort always finishes the look-up: without a usable answer it passes the present
    // countryCode, which leaves the code as it was.
    const auto fallback = [this, lookup] {
        StartRoutine(downloadText(
            LobbySettings::CountryLookupUrl, [this, lookup](bool ok, const std::string& text) {
                const std::optional<std::string> code = CountryCodeFromText(text);
                FinishCountryLookup(lookup, ok && code ? *code : countryCode);
            }));
    };
    if (!shell::IsAllowedServerLink(address, shell::ServerLinkKind::SecurePage)) {
        engine::Log::Warning(
            "The server's country look-up address is not https; the public "
            "service is asked instead");
        fallback();
        return;
    }
    // The fallback is copied into the callback because the download ends after this function has
    // returned.
    StartRoutine(downloadText(address, [this, lookup, fallback](bool ok, const std::string& text) {
        const std::optional<std::string> code = CountryCodeFromText(text);
        // Both tests are needed: after a failed download the text is an error message, not an
        // answer to be parsed as a country.
        if (ok && code) {
            FinishCountryLookup(lookup, *code);
        } else {
            fallback();
        }
    }));
}

engine::Routine LobbyControl::CountryLookupTimeout(std::uint64_t lookup) {
    co_await engine::WaitRealSeconds(LobbySettings::CountryLookupTimeoutSeconds);
    // An entry still in the map means that no answer has finished this look-up; a finished one has
    // been erased, and the timer then does nothing.
    if (country_callbacks_.contains(lookup)) {
        engine::Log::Warning(
            "The country look-up did not end in time; the code known so far "
            "is used");
        FinishCountryLookup(lookup, countryCode);
    }
}

// The first end of a look-up wins, be it an answer or the time-out; later ones find no entry and
// return.
void LobbyControl::FinishCountryLookup(std::uint64_t lookup, const std::string& code) {
    const auto waiting = country_callbacks_.find(lookup);
    if (waiting == country_callbacks_.end()) return;  // ended already (answer or time-out)
    // The callbacks are moved out and the entry erased before any of them runs, so a callback may
    // start another look-up and change the map.
    std::vector<CountryCallback> callbacks = std::move(waiting->second);
    country_callbacks_.erase(waiting);
    // An older look-up never overwrites a newer one. If look-up 2 ends first, the applied number
    // is 2; when look-up 1 ends, 1 > 2 fails and its code is dropped.
    if (lookup > country_lookup_applied_) {
        country_lookup_applied_ = lookup;
        countryCode = code;
        if (shell::LoadingControl* shell = Shell()) shell->countryCode = code;
    }
    // Passes countryCode, not code, so callers of an overtaken look-up get the newer result.
    for (const CountryCallback& callback : callbacks) callback(countryCode);
}

void LobbyControl::getForgetPassURL() {
    core::OutgoingPacket packet("LOST_PWD.URL");
    packet.WriteCommand();
    packet.WriteUnicodeString(core::AppUtils::ClientCode());
    core::Request(*this, packet, [](LobbyControl& lobby, core::IncomingPacket& reply) {
        lobby.forgetPassURL = reply.ReadUnicodeString();
        core::AppUtils::Log("fpu: " + shell::LoggableAddress(lobby.forgetPassURL));
    });
}

// Calls the callback once at either end: with true and the body, or with false and a message for
// display. lastDownloadedText changes only on success.
engine::Routine LobbyControl::downloadText(std::string url, DownloadCallback callback) {
    engine::HttpRequestOptions options;
    options.timeout_seconds = LobbySettings::DownloadTimeoutSeconds;
    std::shared_ptr<engine::HttpTransfer> transfer = engine::Net::Http().Get(url, options);
    co_await *transfer;
    if (!transfer->Succeeded()) {
        core::AppUtils::Log("Download failed: " + transfer->Error());
        if (callback) callback(false, kDownloadFailedText);
        co_return;
    }
    lastDownloadedText = transfer->Text();
    core::AppUtils::Log(*lastDownloadedText);
    if (callback) callback(true, *lastDownloadedText);
}

// ---- guest counters and count-ups -----------------------------------------------------

engine::Routine LobbyControl::GuestCounterGrowth() {
    // Each second adds the tab's step to the first table's values and animates the change: on tab
    // 1, a value of 5000 becomes 5100 and its text counts up between the two.
    while (true) {
        co_await engine::WaitSeconds(1.0f);
        // Tested on every round, so growth begins by itself once a table has been filled.
        if (fakePotTables.empty()) continue;
        std::vector<std::int32_t>& values = fakePotTables.front();
        const std::int32_t step = GuestCounterStep(topPotTab);
        // A count-up takes over a second, longer than one round, so some are still running here.
        // Only the ended ones are dropped, which keeps the list from growing without limit.
        std::erase_if(guest_count_ups_, [this](engine::RoutineHandle h) { return !IsRunning(h); });
        for (int slot = 0; slot < kPotSlotCount && slot < static_cast<int>(values.size()); ++slot) {
            const std::int32_t value = values[static_cast<std::size_t>(slot)];
            if (static_cast<std::size_t>(slot) < lobbyPotText.size() &&
                lobbyPotText[static_cast<std::size_t>(slot)]) {
                guest_count_ups_.push_back(
                    StartRoutine(countUpPotText(lobbyPotText[static_cast<std::size_t>(slot)], value,
                                                value + step, slot, true)));
            }
            // The value grows even when the slot has no text, so the counters stay in step with
            // each other.
            values[static_cast<std::size_t>(slot)] = value + step;
        }
    }
}

// After a random delay, which keeps the counters from all moving together, shows the text enlarged
// and counts for about half a second, as progress rises by 2 per second. From 100 to 200, a
// quarter of a second shows 150. The text is tested after each wait because its object may be
// gone.
engine::Routine LobbyControl::CountUpSteps(engine::Ref<engine::Text> text, std::int32_t from,
                                           std::int32_t to, bool quickStart) {
    co_await engine::WaitSeconds(quickStart ? engine::Random::Range(0.5f, 1.0f)
                                            : engine::Random::Range(0.0f, 3.0f));
    if (!text) co_return;
    text->GetNode().SetLocalScale({1.2f, 1.2f, 1.2f});
    double progress = 0;
    bool more = true;
    while (more) {
        // One more frame after the one that reaches the end, so the last
        // frame written shows `to`.
        more = progress < 1;
        progress += static_cast<double>(GetWorld().GetTime().DeltaTime()) * 2.0;
        // Worked out in double, so the end shows exactly `to` even for pots
        // too large for single precision.
        const double value = from + (static_cast<double>(to) - from) * std::min(progress, 1.0);
        // Adding 0.5 before the cut to a whole number rounds to the nearest: 149.6 shows 150.
        // Values at or below zero show as 0.
        text->SetText(value <= 0
                          ? std::string("0")
                          : core::AppUtils::FormatNumber(static_cast<std::int64_t>(value + 0.5)));
        co_await engine::NextFrame();
        if (!text) co_return;
    }
    text->GetNode().SetLocalScale({1, 1, 1});
}

engine::Routine LobbyControl::countUpText(engine::Ref<engine::Text> text, std::int32_t from,
                                          std::int32_t to, bool quickStart) {
    co_await CountUpSteps(text, from, to, quickStart);
    co_await engine::WaitSeconds(0.05f);
}

// lobbyPotValues takes the new value only after the count-up, and only if the text still exists. A
// slot outside the table is animated but not stored.
engine::Routine LobbyControl::countUpPotText(engine::Ref<engine::Text> text, std::int32_t from,
                                             std::int32_t to, int slot, bool quickStart) {
    co_await CountUpSteps(text, from, to, quickStart);
    if (text && slot >= 0 && slot < kPotSlotCount) {
        lobbyPotValues[static_cast<std::size_t>(slot)] = to;
    }
    co_await engine::WaitSeconds(0.05f);
}

}  // namespace lobby
