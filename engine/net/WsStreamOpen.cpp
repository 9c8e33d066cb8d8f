// The opening handshakes of WsStream, client and server, built apart from
// its reads and writes so the two halves build side by side.

#include <boost/beast/websocket.hpp>

#include "engine/net/WsStream.h"
#include "engine/net/WsStreamImpl.h"

namespace engine {

namespace websocket = boost::beast::websocket;

void WsStream::SetUserAgent(std::string agent) {
    impl_->ws.set_option(websocket::stream_base::decorator(
        [agent = std::move(agent)](websocket::request_type& request) {
            request.set(boost::beast::http::field::user_agent, agent);
        }));
}

void WsStream::AsyncHandshake(const std::string& host, const std::string& target,
                              AnyCompletion done) {
    impl_->ws.async_handshake(host, target, std::move(done));
}

void WsStream::AsyncAccept(const UpgradeRequest& request, AnyCompletion done) {
    impl_->ws.async_accept(request, std::move(done));
}

}  // namespace engine
