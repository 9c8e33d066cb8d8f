#include "engine/net/WsStream.h"

#include <boost/beast/websocket.hpp>

#include "engine/net/WsStreamImpl.h"

namespace engine {

namespace websocket = boost::beast::websocket;

WsStream::WsStream(TransportStream stream) : impl_(std::make_unique<Impl>(std::move(stream))) {}

WsStream::~WsStream() = default;

TransportStream& WsStream::Transport() {
    return impl_->ws.next_layer();
}

void WsStream::SetHandshakeTimeout(std::chrono::steady_clock::duration limit) {
    websocket::stream_base::timeout timeouts{};
    timeouts.handshake_timeout = limit;
    timeouts.idle_timeout = websocket::stream_base::none();
    timeouts.keep_alive_pings = false;
    impl_->ws.set_option(timeouts);
}

void WsStream::SetReadMessageMax(std::size_t bytes) {
    impl_->ws.read_message_max(bytes);
}

void WsStream::SetBinary(bool binary) {
    impl_->ws.binary(binary);
}

bool WsStream::GotBinary() const {
    return impl_->ws.got_binary();
}

int WsStream::CloseCode() const {
    return static_cast<int>(impl_->ws.reason().code);
}

std::string WsStream::CloseReason() const {
    const auto& reason = impl_->ws.reason().reason;
    return std::string(reason.data(), reason.size());
}

void WsStream::AsyncRead(boost::beast::flat_buffer& buffer, AnyCompletion done) {
    impl_->ws.async_read(buffer, std::move(done));
}

void WsStream::AsyncWrite(boost::asio::const_buffer message, AnyCompletion done) {
    impl_->ws.async_write(message, std::move(done));
}

void WsStream::AsyncClose(std::uint16_t code, std::string_view reason, AnyCompletion done) {
    websocket::close_reason frame(code);
    reason = reason.substr(0, frame.reason.max_size());
    frame.reason.assign(reason.data(), reason.size());
    impl_->ws.async_close(frame, std::move(done));
}

}  // namespace engine
