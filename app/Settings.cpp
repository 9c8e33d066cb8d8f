/*
 * Turns a JSON settings file into a DeploymentSettings value and hands that value to the rest of
 * the client. LoadDeploymentSettings picks the file and reads it, ParseDeploymentSettings checks
 * it key by key and then as a whole, and ApplyDeploymentSettings copies the result into the
 * network layer and the static fields other modules read. Loading changes none of that shared
 * state, so a caller can still stop on an error before applying. The helpers at the top hold the
 * form rules for single values.
 */
#include "app/Settings.h"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <fstream>
#include <functional>
#include <map>
#include <sstream>
#include <system_error>

#include "core/AppUtils.h"
#include "engine/JsonLimits.h"
#include "engine/net/Net.h"
#include "engine/platform/Platform.h"
#include "lobby/LobbySettings.h"
#include "lobby/ServerDiscovery.h"
#include "shell/LoadingControl.h"
#include "shell/SignInPanels.h"

namespace velkora {
namespace {

using Json = nlohmann::json;

bool IsHttpUrl(std::string_view url) {
    return url.starts_with("https://") || url.starts_with("http://");
}

// The loop variable is unsigned so that UTF-8 bytes from 0x80 up are not taken for negative values
// below 0x20; accented text therefore passes.
bool HasControlCharacters(std::string_view text) {
    for (unsigned char c : text) {
        if (c < 0x20 || c == 0x7f) return true;
    }
    return false;
}

// True for an empty text too, which lets a short code be left blank.
bool IsDigits(std::string_view text) {
    for (char c : text) {
        if (c < '0' || c > '9') return false;
    }
    return true;
}

// Expects groups of 8-4-4-4-12 hex digits, in either case, with hyphens at indexes 8, 13, 18 and
// 23. The cast is needed because isxdigit is undefined for negative char values.
bool IsGuid(std::string_view text) {
    if (text.size() != 36) return false;
    for (std::size_t i = 0; i < text.size(); ++i) {
        const char c = text[i];
        if (i == 8 || i == 13 || i == 18 || i == 23) {
            if (c != '-') return false;
        } else if (!std::isxdigit(static_cast<unsigned char>(c))) {
            return false;
        }
    }
    return true;
}

// A key's kind selects both its length limit in MaxBytes and its form check in
// ParseDeploymentSettings; a new kind needs a case in both switches. Plain and Path have no form
// check beyond length and control characters.
enum class TextKind { Url, BaseUrl, Plain, Path, ShortCode, Guid };

// The longest value each kind takes, in bytes: a longer one is a broken file,
// not a setting (the build tag goes out in a login field of 255 bytes).
std::size_t MaxBytes(TextKind kind) {
    switch (kind) {
        case TextKind::Url:
        case TextKind::BaseUrl:
            return 2048;
        case TextKind::Path:
            return 4096;
        case TextKind::ShortCode:
            return 16;
        case TextKind::Guid:
            return 36;
        case TextKind::Plain:
            return 255;
    }
    // Reached only by a value outside the enumerators; the switch has no default, so a compiler
    // can warn when a new kind is not handled.
    return 255;
}

// A text from the file as a message shows it: on one line and short, so a
// huge or many-lined key or value cannot flood the log.
std::string Shown(std::string_view text) {
    constexpr std::size_t kShownBytes = 60;
    std::size_t end = std::min(text.size(), kShownBytes);
    // Never cut a UTF-8 sequence in two.
    while (end < text.size() && end > 0 && (static_cast<unsigned char>(text[end]) & 0xC0) == 0x80)
        --end;
    std::string shown;
    for (char c : text.substr(0, end)) {
        const auto byte = static_cast<unsigned char>(c);
        shown += byte < 0x20 || byte == 0x7f ? '?' : c;
    }
    // The count is that of the full text: 200 ASCII bytes show as the first 60 followed by "...
    // (200 bytes)".
    if (end < text.size()) shown += "... (" + std::to_string(text.size()) + " bytes)";
    return shown;
}

}  // namespace

engine::NetSettings DeploymentSettings::Net() const {
    engine::NetSettings net;
    net.ca_file = ca_file;
    net.connect_timeout_seconds = connect_timeout_seconds;
    net.inbox.max_queued_bytes = inbox_max_bytes;
    return net;
}

// Works on a copy of the settings and stores it in `out` only when every check has passed, so a
// refused file leaves out.settings as it was. Warnings are the exception: they are appended as
// keys are read and stay there even if a later check fails.
bool ParseDeploymentSettings(std::string_view text, const std::filesystem::path& base_dir,
                             LoadedSettings& out, std::string& error) {
    std::string problem;
    const Json root = engine::ParseBoundedJson(text, &problem, engine::JsonComments::Ignored);
    if (root.is_discarded()) {
        error = problem + "; a JSON object of settings is expected";
        return false;
    }
    if (!root.is_object()) {
        error = "must be a JSON object of settings, like {\"serverAddressUrl\": \"https://...\"}";
        return false;
    }
    // Starting from the caller's values is what makes keys optional: a key missing from the file
    // keeps what was there before.
    DeploymentSettings s = out.settings;
    struct TextKey {
        std::string* field;
        TextKind kind;
    };
    // The table points into `s`, so `s` must stay in place until the loop over the keys has ended.
    // A new text setting needs just a row here; the numeric settings are handled by hand in the
    // loop.
    const std::map<std::string, TextKey, std::less<>> texts = {
        {"serverAddressUrl", {&s.server_address_url, TextKind::Url}},
        {"countryLookupUrl", {&s.country_lookup_url, TextKind::Url}},
        {"versionBaseUrl", {&s.version_base_url, TextKind::BaseUrl}},
        {"bundleBaseUrl", {&s.bundle_base_url, TextKind::BaseUrl}},
        {"bundleCdnUrl", {&s.bundle_cdn_url, TextKind::BaseUrl}},
        {"fanPageUrl", {&s.fan_page_url, TextKind::Url}},
        {"buildTag", {&s.build_tag, TextKind::Plain}},
        {"verificationShortCode", {&s.verification_short_code, TextKind::ShortCode}},
        {"verificationKeyword", {&s.verification_keyword, TextKind::Plain}},
        {"recoveryShortCode", {&s.recovery_short_code, TextKind::ShortCode}},
        {"recoveryKeyword", {&s.recovery_keyword, TextKind::Plain}},
        {"pushApplicationId", {&s.push_application_id, TextKind::Guid}},
        {"caFile", {&s.ca_file, TextKind::Path}},
        {"demoAccount", {&s.demo_account, TextKind::Plain}},
        {"demoPassword", {&s.demo_password, TextKind::Plain}},
    };
    // A misspelt key leaves its setting at the default, which is often what a
    // later check refuses; such an error names the keys that were not known.
    std::string unknown_keys;
    int unknown_count = 0;
    // Captures the list by reference and is called after the loop, so the note covers unknown keys
    // from the whole file, wherever they stand.
    const auto unknown_note = [&unknown_keys] {
        return unknown_keys.empty() ? std::string()
                                    : " (not known, so ignored: " + unknown_keys + ")";
    };
    for (const auto& [key, value] : root.items()) {
        if (key == "connectTimeoutSeconds") {
            if (!value.is_number()) {
                error = "\"connectTimeoutSeconds\" must be a number of seconds, like 15";
                return false;
            }
            const double seconds = value.get<double>();
            // Fractions are accepted: 0.5 passes, while 0 and 600.5 are refused.
            if (!std::isfinite(seconds) || seconds <= 0 || seconds > 600) {
                error = "\"connectTimeoutSeconds\" must be more than 0 and at most 600 seconds";
                return false;
            }
            s.connect_timeout_seconds = seconds;
            continue;
        }
        if (key == "inboxMaxBytes") {
            // At least one largest frame, at most what a player's machine can spare.
            constexpr std::int64_t kLeast = 64 * 1024;
            constexpr std::int64_t kMost = std::int64_t{1} << 30;
            // The type test comes first, so 8388608.0 is refused as not an integer. An unsigned
            // number too large for int64 turns negative in the conversion and fails the lower
            // bound instead of slipping past the upper one.
            if (!value.is_number_integer() || value.get<std::int64_t>() < kLeast ||
                value.get<std::int64_t>() > kMost) {
                error = "\"inboxMaxBytes\" must be a whole number of bytes from 65536 to "
                        "1073741824, like 8388608";
                return false;
            }
            s.inbox_max_bytes = value.get<std::size_t>();
            continue;
        }
        auto it = texts.find(key);
        if (it == texts.end()) {
            out.warnings.push_back("unknown setting \"" + Shown(key) +
                                   "\" is ignored; check its spelling");
            // Each unknown key gets its own warning, but the note for errors names the first
            // three; the fourth adds ", ..." and later ones add nothing.
            if (++unknown_count <= 3) {
                unknown_keys += (unknown_keys.empty() ? "" : ", ") + ("\"" + Shown(key) + "\"");
            } else if (unknown_count == 4) {
                unknown_keys += ", ...";
            }
            continue;
        }
        if (!value.is_string()) {
            error = "\"" + key + "\" must be a text in double quotes";
            return false;
        }
        std::string v = value.get<std::string>();
        // Length and control characters are checked before the form, for all kinds alike.
        if (v.size() > MaxBytes(it->second.kind)) {
            error = "\"" + key + "\" is " + std::to_string(v.size()) + " bytes long; at most " +
                    std::to_string(MaxBytes(it->second.kind)) + " are taken";
            return false;
        }
        if (HasControlCharacters(v)) {
            error = "\"" + key + "\" holds control characters; write it on one line";
            return false;
        }
        switch (it->second.kind) {
            case TextKind::Url:
            case TextKind::BaseUrl:
                // An empty address means "not set" and is let through here; serverAddressUrl gets
                // its stricter check after the loop.
                if (!v.empty() && !IsHttpUrl(v)) {
                    error = "\"" + key + "\" must be an https:// (or http://) address, not \"" +
                            Shown(v) + "\"";
                    return false;
                }
                // An empty base address stays empty instead of becoming "/", so it can still be
                // recognised as unset.
                if (it->second.kind == TextKind::BaseUrl && !v.empty() && v.back() != '/') v += '/';
                break;
            case TextKind::Guid:
                // As with addresses, empty means no id is configured.
                if (!v.empty() && !IsGuid(v)) {
                    error = "\"" + key +
                            "\" must be a GUID like \"0f8fad5b-d9cb-469f-a165-70867728950e\"";
                    return false;
                }
                break;
            case TextKind::ShortCode:
                if (!IsDigits(v)) {
                    error = "\"" + key + "\" must be the SMS short code's digits, like \"8085\"";
                    return false;
                }
                break;
            case TextKind::Plain:
            case TextKind::Path:
                break;
        }
        *it->second.field = std::move(v);
    }
    // The lobby downloads nothing else first: a file that leaves the address
    // out or names a plain http one would only show "check your network".
    if (const std::optional<std::string> problem = lobby::ServerAddressUrlProblem(s.server_address_url)) {
        error = "\"serverAddressUrl\" " + *problem + unknown_note();
        return false;
    }
    // The checks from here on need the final values, whether they came from the file or from the
    // defaults. As the default tag is not empty, a file normally gets here by setting "buildTag"
    // to "".
    if (s.build_tag.empty()) {
        error = "\"buildTag\" must not be empty: the server refuses a login without it" + unknown_note();
        return false;
    }
    if (!s.ca_file.empty()) {
        std::filesystem::path ca = s.ca_file;
        // With the settings file in /etc/velkora, "ca.pem" becomes /etc/velkora/ca.pem, whatever
        // the working directory is.
        if (ca.is_relative()) ca = base_dir / ca;
        std::error_code fs_error;
        // The error_code overload does not throw on a file-system failure; a path that cannot be
        // examined counts as not a file.
        if (!std::filesystem::is_regular_file(ca, fs_error)) {
            error = "\"caFile\" names " + ca.string() +
                    ", which is not a file; give the PEM file of the certificate authorities to "
                    "trust, or leave it out to use the system's" + unknown_note();
            return false;
        }
        s.ca_file = ca.lexically_normal().string();
    }
    out.settings = std::move(s);
    return true;
}

// Overwrites process-wide state, so code that reads these fields earlier sees their previous
// values. The CA file, time-out and inbox limit travel inside Net(); the demo account and password
// are not passed on here.
void ApplyDeploymentSettings(const DeploymentSettings& settings) {
    engine::Net::Configure(settings.Net());
    engine::Platform::Info().build_tag = settings.build_tag;
    core::AppUtils::VersionBaseUrl = settings.version_base_url;
    core::AppUtils::BundleBaseUrl = settings.bundle_base_url;
    core::AppUtils::BundleCdnUrl = settings.bundle_cdn_url;
    core::AppUtils::VerificationShortCode = settings.verification_short_code;
    core::AppUtils::VerificationKeyword = settings.verification_keyword;
    shell::LoadingControl::SetPushApplicationId(settings.push_application_id);
    lobby::LobbySettings::ServerAddressUrl = settings.server_address_url;
    lobby::LobbySettings::CountryLookupUrl = settings.country_lookup_url;
    lobby::LobbySettings::FanPageUrl = settings.fan_page_url;
    shell::SignInPanels::RecoveryShortCode = settings.recovery_short_code;
    shell::SignInPanels::RecoveryKeyword = settings.recovery_keyword;
}

std::filesystem::path UserSettingsPath() {
    // A relative or empty value is treated as if the variable were unset, and HOME is tried next
    // under the same rule.
    if (const char* xdg = std::getenv("XDG_CONFIG_HOME"); xdg && *xdg == '/') {
        return std::filesystem::path(xdg) / "velkora" / "settings.json";
    }
    if (const char* home = std::getenv("HOME"); home && *home == '/') {
        return std::filesystem::path(home) / ".config" / "velkora" / "settings.json";
    }
    return {};
}

bool LoadDeploymentSettings(const std::optional<std::filesystem::path>& explicit_file,
                            LoadedSettings& out, std::string& error) {
    // Clears what an earlier load left, so parsing starts from the defaults.
    out = LoadedSettings{};
    std::filesystem::path file;
    if (explicit_file) {
        file = *explicit_file;
    } else {
        const std::filesystem::path user = UserSettingsPath();
        std::error_code fs_error;
        // A missing user file is not an error: the defaults stay, `source` remains empty and the
        // warning tells the user what will not work. An explicit file skips this branch and must
        // open below.
        if (user.empty() || !std::filesystem::exists(user, fs_error)) {
            out.warnings.push_back(
                "no settings file: \"serverAddressUrl\" is not set, so the lobby cannot find "
                "the game server; give one with --settings FILE");
            return true;
        }
        file = user;
    }
    std::ifstream in(file, std::ios::binary);
    if (!in) {
        error = "Cannot read the settings file " + file.string() +
                "; check the path given with --settings and its permissions";
        return false;
    }
    std::ostringstream text;
    text << in.rdbuf();
    std::string problem;
    // The file's folder is the base for a relative CA path. For a bare "settings.json" that folder
    // is empty, so the path stays relative to the working directory.
    if (!ParseDeploymentSettings(text.str(), file.parent_path(), out, problem)) {
        error = "Settings file " + file.string() + ": " + problem;
        return false;
    }
    // Set only after a successful parse, so a non-empty source means the settings came from that
    // file.
    out.source = file;
    return true;
}

}  // namespace velkora
