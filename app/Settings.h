#pragma once

// Deployment settings: the addresses and codes that differ between
// deployments of the client and are never built into it.
//
// They are read, the first that exists winning, from
//   1. the file given with --settings FILE (an error when it cannot be read),
//   2. $XDG_CONFIG_HOME/velkora/settings.json (~/.config/velkora/settings.json),
//   3. the defaults below.
// The file is a JSON object; every key is optional:
//
//   {
//     "serverAddressUrl": "https://example.org/server.txt",
//     "countryLookupUrl": "https://ipinfo.io/country",
//     "versionBaseUrl": "https://example.org/versions/",
//     "bundleBaseUrl": "https://example.org/bundles/",
//     "bundleCdnUrl": "https://cdn.example.org/bundles/",
//     "buildTag": "z730android-2.0.2",
//     "verificationShortCode": "8085", "verificationKeyword": "VK",
//     "recoveryShortCode": "8085", "recoveryKeyword": "VK",
//     "fanPageUrl": "https://www.facebook.com/...",
//     "pushApplicationId": "0f8fad5b-d9cb-469f-a165-70867728950e",
//     "caFile": "ca.pem",              // relative to the settings file's folder
//     "connectTimeoutSeconds": 15,
//     "inboxMaxBytes": 8388608         // received frames waiting for the game
//   }
//
// Base addresses (version, bundles) get a closing "/" when they lack one.
// A file must give "serverAddressUrl" as an https address (the lobby's own
// rule, lobby::ServerAddressUrlProblem); without any file the defaults leave
// it empty and a warning says so.
// A key of the wrong type, a text longer than its kind takes (2048 bytes for
// an address, 4096 for the CA file, 255 for the other texts, which go out in
// 1-byte-counted fields), an address that is not http(s), a CA file that
// does not exist, a push id that is not a GUID or a time-out out of range is
// an error that names the key:
// a client that silently ignored a broken deployment file would talk to the
// wrong server or trust the wrong certificates. Unknown keys are warnings of
// one short line (a long key is cut).

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/net/NetSettings.h"

namespace velkora {

struct DeploymentSettings {
    // The published text document that names the game server's wss address.
    std::string server_address_url;
    // A public service that answers a GET with the caller's country code.
    std::string country_lookup_url = "https://ipinfo.io/country";
    // Where the version file and the downloadable game bundles are (each ends in "/").
    std::string version_base_url;
    std::string bundle_base_url;
    std::string bundle_cdn_url;
    // Sent at login; shared with the server.
    std::string build_tag = "z730android-2.0.2";
    // The SMS short codes and keywords of phone verification and password recovery.
    std::string verification_short_code;
    std::string verification_keyword;
    std::string recovery_short_code;
    std::string recovery_keyword;
    std::string fan_page_url;
    // A demo account signed in once per run (DemoSignIn; local runs against
    // the protocol peer only; empty in a player's deployment).
    std::string demo_account;
    std::string demo_password;
    // The push-notification application id, a GUID in its 36-character form.
    std::string push_application_id;
    // PEM file of the certificate authorities to trust; empty: the system's.
    std::string ca_file;
    double connect_timeout_seconds = 15.0;
    // Bytes of received frames that may wait for the frame loop before the
    // connection stops reading (engine/Inbox.h).
    std::size_t inbox_max_bytes = engine::Inbox::Limits{}.max_queued_bytes;

    // The network clients' part.
    engine::NetSettings Net() const;
};

// The settings read from a file, and what was noticed on the way.
struct LoadedSettings {
    DeploymentSettings settings;
    std::filesystem::path source;  // empty: the defaults
    std::vector<std::string> warnings;
};

// Reads settings text. `base_dir` resolves a relative CA file. Returns false
// with `error` naming the key and the fix when the text is not acceptable.
bool ParseDeploymentSettings(std::string_view text, const std::filesystem::path& base_dir,
                             LoadedSettings& out, std::string& error);

// The user's settings file: $XDG_CONFIG_HOME/velkora/settings.json when that
// variable is an absolute path, else ~/.config/velkora/settings.json. Empty
// when neither can be worked out.
std::filesystem::path UserSettingsPath();

// Hands the settings to the parts of the client that read them: the network
// clients, the platform info (build tag), core::AppUtils (version and bundle
// addresses, verification code) and the shell (push application id).
void ApplyDeploymentSettings(const DeploymentSettings& settings);

// Loads by the rules at the top: `explicit_file` (from --settings) must be
// readable; the user's file is used when it exists; otherwise the defaults.
bool LoadDeploymentSettings(const std::optional<std::filesystem::path>& explicit_file,
                            LoadedSettings& out, std::string& error);

}  // namespace velkora
