#pragma once

// The one connection to the game server, as every screen uses it:
//
//   core::OutgoingPacket packet("PLAYER_PROFILE");
//   packet.WriteCommand();
//   AppUtils::Connection->Send(packet.ToBytes(), [this](core::IncomingPacket& reply) {
//       ... read the reply's fields on the main thread ...
//   }, true, true);
//
//   core::OutgoingPacket balance("BALANCE_CHANGED");   // command only
//   balance.WriteCommand();
//   AppUtils::Connection->Subscribe(balance.ToBytes(), handler, "");
//   ...
//   AppUtils::Connection->Unsubscribe(balance.ToBytes());
//
// The flags as callers use them: a request with a reply handler sends
// expectReply and showWaiting (nearly every request); expectReply without
// showWaiting serves table actions that must not start the reply watchdog;
// expectReply with an empty handler consumes the reply and still shows an
// error text; expectReply clear sends without any reply entry (chat lines);
// showWaiting without expectReply starts the watchdog only.
//
// The work is done by SocketClient (see there); main thread only.

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "core/SocketClient.h"

namespace core {

class ServerConnection {
  public:
    using Handler = SocketClient::Handler;

    // Throws ConnectionError as SocketClient does for an address that is not
    // ws or wss.
    explicit ServerConnection(const std::string& url) : socket_(url) {}

    bool Send(std::vector<std::uint8_t> bytes, Handler handler, bool expect_reply,
              bool show_waiting) {
        return socket_.Send(std::move(bytes), std::move(handler), expect_reply, show_waiting);
    }
    void Subscribe(const std::vector<std::uint8_t>& bytes, Handler handler, std::string_view tag) {
        socket_.Subscribe(bytes, std::move(handler), tag);
    }
    void Unsubscribe(const std::vector<std::uint8_t>& bytes) { socket_.Unsubscribe(bytes); }

    SocketClient& GetSocket() { return socket_; }

  private:
    SocketClient socket_;
};

}  // namespace core
