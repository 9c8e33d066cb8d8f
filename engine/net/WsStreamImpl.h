#pragma once

// What WsStream.cpp and WsStreamOpen.cpp share: the WebSocket stream itself.

#include <boost/beast/websocket/stream.hpp>

#include "engine/net/WsStream.h"

namespace engine {

struct WsStream::Impl {
    explicit Impl(TransportStream stream) : ws(std::move(stream)) {}
    boost::beast::websocket::stream<TransportStream> ws;
};

}  // namespace engine
