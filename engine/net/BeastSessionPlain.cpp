/*
 * Instantiates WsSession without TLS and returns it behind the Session interface, so callers need
 * not see the template.
 */
#include "engine/net/WsSession.h"

namespace engine {

std::shared_ptr<BeastWebSocket::Session> MakePlainSession(boost::asio::io_context& context, Url url,
                                                          std::string url_text,
                                                          NetSettings settings,
                                                          WebSocketBase::Poster poster) {
    // The null fills the place of the TLS context, which a plain connection does not have.
    return std::make_shared<net_detail::WsSession<false>>(context, nullptr, std::move(url),
                                                          std::move(url_text), std::move(settings),
                                                          std::move(poster));
}

}  // namespace engine
