#pragma once

// What every TLS connection of the client shares: how its context trusts
// servers and how a connection checks the name of the one it reached. Used by
// the WebSocket sessions and the HTTP downloads alike.

#include <memory>
#include <string>

#include <boost/asio/ssl/context.hpp>

#include "engine/net/NetSettings.h"

typedef struct ssl_st SSL;

namespace engine {

// A client context: TLS 1.2 or newer, peer verification always on, trust from
// the CA file of the settings or else the system store. Null, with the reason
// in `error_text`, when the trust anchors cannot be loaded.
std::unique_ptr<boost::asio::ssl::context> MakeTlsContext(const NetSettings& settings,
                                                          std::string& error_text);

// Makes OpenSSL check the certificate's name against the host we dialled: an
// IP literal must appear as an IP address entry, a name as a DNS entry. Names
// also go out as SNI so that a server with several certificates picks the
// right one (IP literals are never sent as SNI).
bool RequireHostName(SSL* ssl, const std::string& host);

// What to tell the player when the certificate of the server at `address` was
// refused: why, and what to check. Empty when it was not refused (or `ssl` is
// null, a plain connection).
std::string CertificateRefusalText(SSL* ssl, const std::string& address);

}  // namespace engine
