#pragma once

// A WebSocket over a TransportStream: the one WebSocket stream of the whole
// program, used by the client's sessions and by the local protocol peer's
// game connections alike. Its operations are compiled in WsStream.cpp (the
// opening handshakes in WsStreamOpen.cpp); this header carries none of the
// WebSocket templates.

#include <chrono>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

#include <boost/beast/core/flat_buffer.hpp>
#include <boost/beast/http/message.hpp>
#include <boost/beast/http/string_body.hpp>

#include "engine/net/TransportStream.h"

namespace engine {

class WsStream {
  public:
    using UpgradeRequest = boost::beast::http::request<boost::beast::http::string_body>;

    explicit WsStream(TransportStream stream);
    ~WsStream();
    WsStream(const WsStream&) = delete;
    WsStream& operator=(const WsStream&) = delete;

    TransportStream& Transport();
    // The TCP stream underneath: its connect and close.
    TransportStream::Tcp& Lowest() { return Transport().next_layer(); }

    // Bounds the opening and the closing handshakes. There is no idle limit
    // and no pings of the stream's own: a silent peer is noticed above it.
    void SetHandshakeTimeout(std::chrono::steady_clock::duration limit);
    // The User-Agent of the client's opening handshake.
    void SetUserAgent(std::string agent);
    void SetReadMessageMax(std::size_t bytes);
    void SetBinary(bool binary);
    // Whether the message read last was binary.
    bool GotBinary() const;
    // The code and reason of the close frame the peer sent.
    int CloseCode() const;
    std::string CloseReason() const;

    // Client: the opening handshake. `done` gets (error).
    void AsyncHandshake(const std::string& host, const std::string& target, AnyCompletion done);
    // Server: answers the upgrade request already read. `done` gets (error).
    void AsyncAccept(const UpgradeRequest& request, AnyCompletion done);
    // One whole message into `buffer`; `done` gets (error, bytes).
    void AsyncRead(boost::beast::flat_buffer& buffer, AnyCompletion done);
    // One whole message; the bytes stay valid until `done` (error, bytes) runs.
    void AsyncWrite(boost::asio::const_buffer message, AnyCompletion done);
    // The closing handshake; a reason longer than a close frame carries (123
    // bytes) is cut. `done` gets (error).
    void AsyncClose(std::uint16_t code, std::string_view reason, AnyCompletion done);

  private:
    struct Impl;
    std::unique_ptr<Impl> impl_;
};

}  // namespace engine
