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
// not start the watchdog pass core::Waiting::Silent as the last argument.
// A reply that comes after its owner has gone is still the reply: it ends
// the wait and shows its error text; only the handler is skipped (unless the
// command has a push handler, which then gets the frame).
//
// A screen that locks itself for a request (a spin button, a bet) unlocks
// on any outcome: a failure handler after the reply handler hears every way
// the request can end without a reply, once, on the main thread, while the
// owner lives:
//
//   core::Request(*this, spin, &SlotScreen::OnSpin, &SlotScreen::OnSpinFailed);
//   void SlotScreen::OnSpinFailed(const core::RequestFailure& failure) {
//       UnlockSpin();                      // failure.kind: Refused (status and
//   }                                      // text set), TimedOut, Lost, Replaced
//
// A refusal still shows the server's text in the shell's error dialog first;
// the failure handler runs after it. A request that could not go out at all
// returns false and its failure handler hears Lost at the next drain, so
// the one handler is all a screen needs. TimedOut comes when no reply has
// come within ShellHooks::kReplyTimeoutSeconds: the reply slot then ends and
// a later frame of the command goes to its push handler.
//
// Commands that are both a request and a standing push (FOLD, CHECK, RAISE,
// START_MATCH, ASK_DRAW, SIDE_BET, CAOTHAP.END_GAME) are sent the same way;
// their answer reaches the push handler once, whether the server's reply or
// its push comes first (SocketClient tells them apart by shape). Pass
// nullptr as the reply handler when the push does the work:
//
//   core::Request(*this, fold, nullptr, &PokerTable::OnActionFailed, core::Waiting::Silent);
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
    if constexpr (std::is_null_pointer_v<F>) {
        return {};
    } else if constexpr (std::is_invocable_v<F&, Owner&, IncomingPacket&>) {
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

// The same for a failure handler: (Owner&, const RequestFailure&) or
// (const RequestFailure&).
template <typename Owner, typename G>
SocketClient::FailureHandler OwnedFailureHandler(Owner& owner, G handler) {
    if constexpr (std::is_invocable_v<G&, Owner&, const RequestFailure&>) {
        return [self = engine::Ref<Owner>(&owner),
                handler = std::move(handler)](const RequestFailure& failure) mutable {
            if (Owner* live = self.Get()) std::invoke(handler, *live, failure);
        };
    } else {
        static_assert(std::is_invocable_v<G&, const RequestFailure&>,
                      "a failure handler takes (Owner&, const RequestFailure&) or "
                      "(const RequestFailure&)");
        return SocketClient::FailureHandler(std::move(handler));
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
                 const engine::Object& owner, Waiting waiting,
                 SocketClient::FailureHandler on_failure = {});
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

// The same, with a failure handler that hears how the request ended without
// its reply (see above).
template <typename Owner, typename F, typename G>
requires std::derived_from<std::remove_const_t<Owner>, engine::Object> &&
         (!std::same_as<G, Waiting>)
bool Request(Owner& owner, const OutgoingPacket& packet, F handler, G on_failure,
             Waiting waiting = Waiting::Shown) {
    return detail::SendRequest(packet, detail::OwnedHandler(owner, std::move(handler)), owner,
                               waiting, detail::OwnedFailureHandler(owner, std::move(on_failure)));
}

}  // namespace core
