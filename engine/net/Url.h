#pragma once

// Splits the absolute URLs the network clients accept (ws, wss, http, https)
// into the parts a connection needs.

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace engine {

struct Url {
    std::string scheme;      // lower case: "ws", "wss", "http" or "https"
    std::string host;        // without the brackets of an IPv6 literal
    std::uint16_t port = 0;  // the scheme's default when the URL names none
    std::string target;      // path and query, at least "/"

    bool Secure() const { return scheme == "wss" || scheme == "https"; }
    // "host" or "host:port" when the port is not the scheme's default, as an
    // HTTP Host header wants it.
    std::string HostHeader() const;
};

// Returns nothing for text that is not an absolute URL of one of the four
// schemes, has no host, carries user information or names a bad port.
std::optional<Url> ParseUrl(std::string_view text);

// The address a redirect's Location header points to, seen from `from`:
// absolute ("https://host/x"), scheme-relative ("//host/x"), an absolute
// path ("/x") or a relative one ("x"). The result may still fail ParseUrl.
std::string ResolveLocation(const Url& from, std::string_view location);

}  // namespace engine
