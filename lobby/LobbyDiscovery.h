#pragma once

// LobbyDiscovery: the lobby's start-up road to the game server. It downloads
// the server-address document, makes the one connection and connects, then
// asks what sign-in needs (the country code, the lost-password page) and
// starts the update check and the x-pot marks. A discovery that finds no
// valid address, or whose download fails, offers a retry; the country
// look-up always calls back (also after an error reply, a failed download or
// a time-out).

#include <cstdint>
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "engine/Routine.h"
#include "lobby/LobbyPart.h"

namespace lobby {

class LobbyDiscovery final : public LobbyPart {
    ENGINE_COMPONENT(LobbyDiscovery)
  public:
    using CountryCallback = std::function<void(const std::string& country_code)>;
    using DownloadCallback = std::function<void(bool ok, const std::string& text)>;

    LobbyDiscovery() = default;

    void StartDiscovery();
    bool IsDiscovering() const { return discovering_; }
    // True once a country look-up has ended (answered, failed or timed out)
    // and none is under way.
    bool CountryLookupDone() const { return country_lookup_ > 0 && country_callbacks_.empty(); }
    // Waits until the connection is open, discovering the server again when
    // there is none; callers check ConnectionOpen() afterwards, since
    // discovery or the connect may have failed (and said so to the player).
    engine::Routine EnsureConnected();
    bool ConnectionOpen() const;

    void getCountryCodeURL(CountryCallback callback);
    void getForgetPassURL();
    engine::Routine downloadText(std::string url, DownloadCallback callback);

  protected:
    void OnDisable() override;

  private:
    engine::Routine DiscoverAndConnect();
    engine::Routine ConnectTo(std::string address);
    void AfterConnect();
    void OfferDiscoveryRetry(const std::string& reason);
    void FinishCountryLookup(std::uint64_t lookup, const std::string& code);
    engine::Routine CountryLookupTimeout(std::uint64_t lookup);
    void OnCountryAddress(std::uint64_t lookup, const std::string& address);

    bool discovering_ = false;
    std::uint64_t country_lookup_ = 0;
    // The look-up whose answer countryCode holds: an older one ending later
    // leaves it alone.
    std::uint64_t country_lookup_applied_ = 0;
    // Each look-up's waiting callers, answered by that look-up only.
    std::map<std::uint64_t, std::vector<CountryCallback>> country_callbacks_;
};

}  // namespace lobby
