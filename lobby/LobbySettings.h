#pragma once

// Deployment settings of the lobby, written by the application at start-up
// from its settings file. None is built into the client.

#include <string>

namespace lobby {

struct LobbySettings {
    LobbySettings() = delete;

    // The published server-address document; fetched over verified HTTPS
    // only.
    static inline std::string ServerAddressUrl;
    // A public service that answers a plain GET with the caller's country
    // code, tried when the server's own look-up address fails.
    static inline std::string CountryLookupUrl = "https://ipinfo.io/country";
    // The product's fan page, opened by the lobby's fan-page button.
    static inline std::string FanPageUrl;

    // A text download that has not ended after this long counts as failed.
    static inline float DownloadTimeoutSeconds = 15.0f;
    // A country look-up that has not ended after this long (its reply failed
    // or never came) ends with the code it has, so a play-now login that
    // waits for it goes on.
    static inline float CountryLookupTimeoutSeconds = 20.0f;
};

}  // namespace lobby
