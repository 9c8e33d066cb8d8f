#pragma once

// A WebSocket client as game code sees it. Every event is raised on the main
// thread, from the network inbox that the frame loop drains.
//
//   std::unique_ptr<engine::WebSocket> socket = engine::Net::CreateWebSocket();
//   socket->OnOpen().Add([] { ... });
//   socket->OnMessage().Add([](const engine::Bytes& frame) { ... });
//   socket->OnClose().Add([](int code, const std::string& reason) { ... });
//   socket->OnError().Add([](const std::string& text) { ... });
//   socket->Connect("wss://example.org/ws/gameServer");
//
// A connection that fails (bad address, refused, time-out, certificate not
// trusted, dropped) raises an error event and then a close event with code
// 1006. A close handshake from the server raises only the close event, with
// the server's code and reason. Close() is silent: after it, no event of that
// connection reaches the handlers, and destroying the socket has the same
// effect, so a handler never runs for a socket its owner has let go of.

#include <cstdint>
#include <string>
#include <vector>

#include "engine/Event.h"

namespace engine {

using Bytes = std::vector<std::uint8_t>;

enum class WebSocketState {
    Idle,        // never connected
    Connecting,  // Connect() called, open event not raised yet
    Open,        // open event raised; Send() works
    Closed,      // Close() called, or the close event raised
};

const char* WebSocketStateName(WebSocketState state);

// Close code raised when a connection ends without a close handshake.
inline constexpr int kWebSocketAbnormalClose = 1006;

class WebSocket {
  public:
    WebSocket() = default;
    virtual ~WebSocket() = default;
    WebSocket(const WebSocket&) = delete;
    WebSocket& operator=(const WebSocket&) = delete;

    // Starts a connection to a ws:// or wss:// URL. A connection still in
    // progress or open is closed first (silently). An unusable URL ends in the
    // error and close events, like any other failed connect.
    virtual void Connect(const std::string& url) = 0;
    // Sends one binary message. Returns false, and sends nothing, unless the
    // state is Open.
    virtual bool Send(Bytes bytes) = 0;
    // Ends the connection with a normal close handshake. No event follows.
    virtual void Close() = 0;
    virtual WebSocketState State() const = 0;

    Event<>& OnOpen() { return open_; }
    Event<const Bytes&>& OnMessage() { return message_; }
    Event<int, const std::string&>& OnClose() { return close_; }
    Event<const std::string&>& OnError() { return error_; }

  protected:
    Event<> open_;
    Event<const Bytes&> message_;
    Event<int, const std::string&> close_;
    Event<const std::string&> error_;
};

}  // namespace engine
