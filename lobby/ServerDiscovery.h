#pragma once

// Finding the game server: the server-address document is a small published
// text whose game-server address sits between "wss://" and "/ws/gameServer".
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

}  // namespace lobby
