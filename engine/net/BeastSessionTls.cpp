/*
 * Instantiates WsSession with TLS. Beast's ssl.hpp has to be included here, because it supplies
 * the teardown functions that a WebSocket over a TLS stream needs.
 */
#include <boost/beast/websocket/ssl.hpp>

#include "engine/net/WsSession.h"

namespace engine {

std::shared_ptr<BeastWebSocket::Session> MakeTlsSession(
    boost::asio::io_context& context, std::unique_ptr<boost::asio::ssl::context> tls, Url url,
    std::string url_text, NetSettings settings, WebSocketBase::Poster poster) {
    // Ownership of the TLS context passes to the session.
    return std::make_shared<net_detail::WsSession<true>>(context, std::move(tls), std::move(url),
                                                         std::move(url_text), std::move(settings),
                                                         std::move(poster));
}

}  // namespace engine
