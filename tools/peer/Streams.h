#pragma once

// The streams an HTTP connection hands over when it is upgraded to a game
// connection. Declared apart so that the HTTP side and the game side build
// in separate files.

#include <boost/asio/ssl/stream.hpp>
#include <boost/beast/core/tcp_stream.hpp>
#include <boost/beast/http/message.hpp>
#include <boost/beast/http/string_body.hpp>

#include "tools/peer/PeerCore.h"

namespace peer {

using PlainStream = boost::beast::tcp_stream;
// Asio's own TLS stream: Beast's wrapper around it only merges buffers,
// and costs a fifth more to build.
using TlsStream = boost::asio::ssl::stream<boost::beast::tcp_stream>;
using UpgradeRequest = boost::beast::http::request<boost::beast::http::string_body>;

void StartGame(PlainStream&& stream, UpgradeRequest request, Peer::Core* core);  // GamePlain.cpp
void StartGame(TlsStream&& stream, UpgradeRequest request, Peer::Core* core);    // GameTls.cpp

}  // namespace peer
