#pragma once

// Finding the game server: the server-address document is a small published
// text whose game-server address sits between "wss://" and "/ws/gameServer".
// The document itself is downloaded only from an https address, since it
// decides which server the player's password goes to.
// The document comes from outside the client, so the host taken out of it is
// checked before anything connects to it: only a plain host name or address,
// optionally with a port, is accepted. Anything else counts as no address.

#include <optional>
#include <string>
#include <string_view>

namespace lobby {

// True for "host" or "host:port", where host is made of ASCII letters,
// digits, '.' and '-' (at least one character) and port is a decimal number
// from 1 to 65535.
bool IsValidServerHost(std::string_view host);

// The WebSocket address named by a server-address document: "wss://", the
// text between the first "wss://" and the first "/ws/gameServer" behind it,
// and "/ws/gameServer". Nothing when the document lacks either mark, when
// "/ws/gameServer" comes only before the first "wss://", or when the host
// between them is not a valid server host.
std::optional<std::string> FindGameServerAddress(std::string_view document);

// What is wrong with the server-address document's address, as the end of a
// sentence ("is empty", "must be an https:// address ..."), or nothing when
// the lobby can download the document from it. The deployment settings and
// the start-up server check apply this same rule.
std::optional<std::string> ServerAddressUrlProblem(std::string_view url);

// The country code in a country look-up's answer ("VN\n" gives "VN"): the
// text without surrounding blanks, when that is 1 to 8 ASCII letters, digits
// or '-'. Anything else (an error page, a huge body) gives nothing: the code
// is sent with every login.
std::optional<std::string> CountryCodeFromText(std::string_view text);

}  // namespace lobby
