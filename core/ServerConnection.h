#pragma once

// The one connection to the game server (AppUtils::Connection), as every
// screen uses it. Every handler has an owner: the component whose work it
// does. A handler whose owner is gone never runs, and an owner's push
// subscriptions end when it is destroyed, so no handler needs a guard of its
// own and none may capture a bare `this` to outlive its screen.
//
// A request of a screen (expects its reply and shows the waiting indicator,
// which starts the reply watchdog):
//
//   core::OutgoingPacket packet("PLAYER_PROFILE");
//   packet.WriteCommand();
//   packet.WriteInt64(player_id);
//   core::Request(*this, packet, &ProfilePanel::OnProfile);
//   core::Request(*this, packet, [](ProfilePanel& panel, core::IncomingPacket& reply) {
//       panel.ShowName(reply.ReadString());
//   });
//
// The handler takes the owner and the reply (read after its status byte) and
// runs on the main thread; a member function of the owner serves as well. A
// handler that needs nothing of its owner may take the reply alone. Request
// logs and returns false when there is no connection or the frame could not
// go out; a refused request (status byte not 0) never reaches the handler:
// the player sees the server's text (ErrorTextRules). Table actions that must
// not start the watchdog pass core::Waiting::Silent as a fourth argument.
// A reply that comes after its owner has gone is still the reply: it ends
// the wait and shows its error text; only the handler is skipped.
//
// The rest goes through the connection itself, once it exists:
//
//   core::ServerConnection& connection = *core::AppUtils::Connection;
//
// A frame that needs no handler (a chat line) goes without an owner:
//
//   connection.Send(packet.ToBytes(), /*expect_reply=*/false, /*show_waiting=*/false);
//
// Pushes a screen listens to while it is shown:
//
//   connection.Subscribe(core::CommandOnly("CHAT.MSG"), *this, &ChatPanel::OnLine);
//   ...
//   connection.Unsubscribe(core::CommandOnly("CHAT.MSG"));  // or let the owner go
//
// Pushes of the whole session that are no screen's (balance, invitations,
// the lobby's standing handlers) use SubscribeForSession: they stay in every
// scene until they are replaced, removed, or the connection ends.
//
// The flags of the lower-level Send, as callers use them: expectReply and
// showWaiting both set for nearly every request (what Request does);
// expectReply without showWaiting for table actions; a Send without a
// handler and with expectReply consumes the reply and still shows an error
// text; expectReply clear sends without any reply entry (chat lines);
// showWaiting without expectReply starts the watchdog only.
//
// The work is done by SocketClient (see there); main thread only.

#include <concepts>
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <type_traits>
#include <utility>
#include <vector>

#include "core/IncomingPacket.h"
#include "core/OutgoingPacket.h"
#include "core/SocketClient.h"
#include "engine/Object.h"

namespace core {

// Whether a request shows the waiting indicator and starts the watchdog.
enum class Waiting { Shown, Silent };

namespace detail {

// Turns a handler of `owner` into the socket client's form. The socket
// client runs it only while the owner lives; the weak handle here gives the
// handler its owner's type.
template <typename Owner, typename F>
SocketClient::Handler OwnedHandler(Owner& owner, F handler) {
    if constexpr (std::is_invocable_v<F&, Owner&, IncomingPacket&>) {
        return [self = engine::Ref<Owner>(&owner),
                handler = std::move(handler)](IncomingPacket& packet) mutable {
            if (Owner* live = self.Get()) std::invoke(handler, *live, packet);
        };
    } else {
        static_assert(std::is_invocable_v<F&, IncomingPacket&>,
                      "a handler takes (Owner&, IncomingPacket&) or (IncomingPacket&)");
        return SocketClient::Handler(std::move(handler));
    }
}

}  // namespace detail

class ServerConnection {
  public:
    using Handler = SocketClient::Handler;

    // Throws ConnectionError as SocketClient does for an address that is not
    // ws or wss.
    explicit ServerConnection(const std::string& url) : socket_(url) {}

    // Sends a frame whose reply handler belongs to `owner` (see above).
    template <typename Owner, typename F>
    requires std::derived_from<std::remove_const_t<Owner>, engine::Object>
    bool Send(std::vector<std::uint8_t> bytes, Owner& owner, F handler, bool expect_reply,
              bool show_waiting) {
        return socket_.Send(std::move(bytes), detail::OwnedHandler(owner, std::move(handler)),
                            expect_reply, show_waiting, &owner);
    }
    // Sends a frame without a reply handler.
    bool Send(std::vector<std::uint8_t> bytes, bool expect_reply, bool show_waiting) {
        return socket_.Send(std::move(bytes), {}, expect_reply, show_waiting);
    }

    // Makes a handler of `owner` the push handler of a command-only packet's
    // command, replacing any; it ends when the owner is destroyed.
    template <typename Owner, typename F>
    requires std::derived_from<std::remove_const_t<Owner>, engine::Object>
    void Subscribe(const std::vector<std::uint8_t>& bytes, Owner& owner, F handler,
                   std::string_view tag = {}) {
        socket_.Subscribe(bytes, detail::OwnedHandler(owner, std::move(handler)), tag, &owner);
    }
    // A push handler of the whole session, owned by this connection.
    void SubscribeForSession(const std::vector<std::uint8_t>& bytes, Handler handler,
                             std::string_view tag = {}) {
        socket_.Subscribe(bytes, std::move(handler), tag);
    }
    void Unsubscribe(const std::vector<std::uint8_t>& bytes) { socket_.Unsubscribe(bytes); }

    SocketClient& GetSocket() { return socket_; }

  private:
    SocketClient socket_;
};

namespace detail {
// Request without its template: sends over AppUtils::Connection, or logs why
// it could not.
bool SendRequest(const OutgoingPacket& packet, SocketClient::Handler handler,
                 const engine::Object& owner, Waiting waiting);
}  // namespace detail

// Sends `packet` over the one connection, expecting its reply; `handler`
// runs while `owner` lives. Returns false, with a log line naming the
// command, when there is no connection, no socket yet, or the frame could
// not go out.
template <typename Owner, typename F>
requires std::derived_from<std::remove_const_t<Owner>, engine::Object>
bool Request(Owner& owner, const OutgoingPacket& packet, F handler,
             Waiting waiting = Waiting::Shown) {
    return detail::SendRequest(packet, detail::OwnedHandler(owner, std::move(handler)), owner,
                               waiting);
}

}  // namespace core
