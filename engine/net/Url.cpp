/*
 * Turns text into a Url, and a redirect's target back into text. ParseUrl cuts at "://", then at
 * the first "/", "?" or "#", and checks host and port separately; the first rule broken returns
 * nothing. ResolveLocation does no validation of its own, so its result has to go through ParseUrl
 * before a connection can use it. Hosts are held without brackets, and the code that writes them
 * out puts the brackets back when it sees a colon.
 */
#include "engine/net/Url.h"

#include <algorithm>
#include <cctype>
#include <charconv>

namespace engine {
namespace {

// Zero doubles as "scheme not supported", which ParseUrl relies on. The comparison is
// case-sensitive, so the scheme must be lower case by then.
std::uint16_t DefaultPort(std::string_view scheme) {
    if (scheme == "ws" || scheme == "http") return 80;
    if (scheme == "wss" || scheme == "https") return 443;
    return 0;
}

bool IsHostCharacter(char c) {
    // The cast matters: std::isalnum is undefined for a negative char.
    return std::isalnum(static_cast<unsigned char>(c)) || c == '-' || c == '.' || c == '_';
}

}  // namespace

std::string Url::HostHeader() const {
    std::string name = host.find(':') != std::string::npos ? "[" + host + "]" : host;
    if (port == DefaultPort(scheme)) return name;
    return name + ":" + std::to_string(port);
}

std::optional<Url> ParseUrl(std::string_view text) {
    const auto scheme_end = text.find("://");
    if (scheme_end == std::string_view::npos) return std::nullopt;
    Url url;
    url.scheme = std::string(text.substr(0, scheme_end));
    std::transform(url.scheme.begin(), url.scheme.end(), url.scheme.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    if (DefaultPort(url.scheme) == 0) return std::nullopt;

    std::string_view rest = text.substr(scheme_end + 3);
    const auto authority_end = rest.find_first_of("/?#");
    std::string_view authority = rest.substr(0, authority_end);
    std::string_view after =
        authority_end == std::string_view::npos ? std::string_view() : rest.substr(authority_end);
    if (authority.empty() || authority.find('@') != std::string_view::npos) return std::nullopt;

    std::string_view port_text;
    if (authority.front() == '[') {
        const auto close = authority.find(']');
        // A closing bracket at index 1 means "[]", an empty host.
        if (close == std::string_view::npos || close == 1) return std::nullopt;
        url.host = std::string(authority.substr(1, close - 1));
        std::string_view tail = authority.substr(close + 1);
        if (!tail.empty()) {
            if (tail.front() != ':') return std::nullopt;
            port_text = tail.substr(1);
            if (port_text.empty()) return std::nullopt;
        }
        const bool hex_or_colon = std::all_of(url.host.begin(), url.host.end(), [](char c) {
            return std::isxdigit(static_cast<unsigned char>(c)) || c == ':' || c == '.';
        });
        if (!hex_or_colon) return std::nullopt;
    } else {
        const auto colon = authority.find(':');
        url.host = std::string(authority.substr(0, colon));
        if (colon != std::string_view::npos) {
            port_text = authority.substr(colon + 1);
            if (port_text.empty()) return std::nullopt;
        }
        if (url.host.empty() || !std::all_of(url.host.begin(), url.host.end(), IsHostCharacter)) {
            return std::nullopt;
        }
    }

    url.port = DefaultPort(url.scheme);
    if (!port_text.empty()) {
        unsigned value = 0;
        const auto [end, error] =
            std::from_chars(port_text.data(), port_text.data() + port_text.size(), value);
        // from_chars stops at the first character that is not a digit, so the end is compared to
        // refuse "80x". The value is parsed as unsigned, so "70000" is seen as too large rather
        // than cut down to 16 bits.
        if (error != std::errc() || end != port_text.data() + port_text.size() || value == 0 ||
            value > 65535) {
            return std::nullopt;
        }
        url.port = static_cast<std::uint16_t>(value);
    }

    // The fragment never goes on the wire.
    const auto fragment = after.find('#');
    after = after.substr(0, fragment);
    url.target =
        after.empty() || after.front() != '/' ? "/" + std::string(after) : std::string(after);
    return url;
}

std::string ResolveLocation(const Url& from, std::string_view location) {
    // Absolute only when it starts with a scheme: a path or query may hold
    // "://" too ("/go?to=http://x" stays on this server).
    const auto scheme_end = location.find("://");
    const std::string_view scheme = location.substr(0, scheme_end);
    const bool absolute =
        scheme_end != std::string_view::npos && !scheme.empty() &&
        std::isalpha(static_cast<unsigned char>(scheme.front())) &&
        std::all_of(scheme.begin(), scheme.end(), [](char c) {
            return std::isalnum(static_cast<unsigned char>(c)) || c == '+' || c == '-' || c == '.';
        });
    if (absolute) return std::string(location);
    if (location.starts_with("//")) return from.scheme + ":" + std::string(location);
    // The port is written even when it is the default, so the result names the same server and
    // port as `from`.
    const std::string origin =
        from.scheme + "://" +
        (from.host.find(':') != std::string::npos ? "[" + from.host + "]" : from.host) + ":" +
        std::to_string(from.port);
    if (location.starts_with('/')) return origin + std::string(location);
    // The query goes first because it may contain slashes. With target "/a/b?x=/c" and location
    // "d", path is "/a/b", the part up to its last slash is "/a/", and the result ends in "/a/d".
    const std::string path = from.target.substr(0, from.target.find('?'));
    return origin + path.substr(0, path.rfind('/') + 1) + std::string(location);
}

}  // namespace engine
