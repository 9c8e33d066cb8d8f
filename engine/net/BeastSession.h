#pragma once

// The network half of one BeastWebSocket connection (BeastSession.cpp).

#include <memory>
#include <string>

#include <boost/asio/io_context.hpp>
#include <boost/asio/ssl/context.hpp>

#include "engine/net/BeastWebSocket.h"
#include "engine/net/Url.h"

namespace engine {

class BeastWebSocket::Session {
  public:
    virtual ~Session() = default;
    // Main thread; the work itself is posted to the network thread.
    virtual void Start() = 0;
    virtual void Send(Bytes frame) = 0;
    // Ends the connection (with a close handshake when it is open) without
    // raising any event. Safe to call more than once.
    virtual void Stop() = 0;
};

// `tls` is the client TLS context of this connection, which the session
// keeps; null for a plain connection.
std::shared_ptr<BeastWebSocket::Session> MakeSession(boost::asio::io_context& context,
                                                     std::unique_ptr<boost::asio::ssl::context> tls,
                                                     Url url, std::string url_text,
                                                     NetSettings settings,
                                                     WebSocketBase::Poster poster);

}  // namespace engine
