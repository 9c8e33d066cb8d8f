#pragma once

// The socket client: owns the WebSocket to the game server and does the work
// behind ServerConnection: the connect sequence, sending, the table of
// one-shot reply handlers and the table of standing push handlers, routing of
// every received frame by its command, the status byte and the server's
// error text, and the close and error events.
//
// Handlers never run where a frame arrives: every piece of screen work (reply
// and push handlers, error steps, the close step, the waiting step of a send)
// is queued on the main-thread queue (Loom), in arrival order. The engine
// delivers socket events on the main thread, and every method here is for the
// main thread only.
//
// A frame answers a request when its command has a pending reply handler:
// its first byte is then the status, 0 for success (the handler gets a
// reader placed after it) or anything else for failure (a Unicode error text
// follows, shown to the player; the handler is not called). Any other frame
// is a push for the command's standing handler, read from its first field.
// A frame nobody handles is logged and dropped.
//
// Handlers may have an owner (any engine object, normally the screen
// component that sent or subscribed): a handler whose owner is gone never
// runs, and a push subscription ends with its owner. A reply whose request's
// owner is gone is still taken as the reply (it ends the wait and shows its
// error text); only the handler is skipped. What the player sees of an error
// text is decided in ErrorTextRules.
//
// A frame taken as a reply whose status byte or error text runs past its end
// (a push of the same command as a waiting request) is logged and dropped:
// it uses up the reply entry and ends the wait, and the connection stays up.
//
// Every request sent expecting a reply ends in exactly one way, and a
// request's failure handler (optional) hears of each but success, on the
// main thread, while its owner lives (RequestFailure):
//   Refused   the status byte was not 0; after the error text's dialog
//   TimedOut  no reply within ShellHooks::kReplyTimeoutSeconds of game time:
//             the reply slot ends, so a later frame of the command is a push
//   Lost      the connection ended (or was not open) before the reply
//   Replaced  a later request of the same command took the reply slot
// A reply slot whose owner is gone ends too: the next frame of its command
// goes to the command's push handler when there is one (otherwise it is
// still taken as the late reply: it ends the wait and shows its error text).
//
// Commands that are both a request and a standing push (FOLD, CHECK, RAISE,
// START_MATCH, ASK_DRAW, SIDE_BET, CAOTHAP.END_GAME) are told apart by
// shape while their request waits, so the answer reaches the push handler
// once, whichever comes first: a frame is the reply only when it is shaped
// like one (the status byte 0 alone, or a status other than 0 followed by
// exactly one text); any other frame goes to the push handler and counts as
// the answer (the wait ends, and the reply that may follow is taken quietly).
// CAOTHAP.END_GAME's reply has the push's own layout (a leading byte the
// push skips), so a status-0 frame reaches the push handler as a push and
// then the request's handler; its push handler must bear being told twice,
// as the server may send both.
// A frame that cannot be routed (shorter than its command id), a socket
// error, a lost connection, or a connect that does not open within the
// network settings' connect time-out closes the socket, clears AppUtils::Connected, stops the reply
// watchdog and opens the shell's disconnect panel. There is no automatic
// reconnect: the player signs in again and the lobby makes a new connection.
//
// The reply watchdog (ShellHooks::ReplyWatchdogSeconds, -1 when off): a send
// with showWaiting starts it at 0; the awaited reply stops it whatever its
// status and whether or not it has a handler; a reply to any other command
// leaves it running; a push restarts it only while it runs; a closed or lost
// connection stops it. A frame that could not go out (socket not open)
// neither waits for a reply nor starts the watchdog.
//
// Log lines name commands by their name in the command table ("LOGIN");
// the debug lines of the protocol ("[SEND MESS = 146]") keep the key first.

#include <cstdint>
#include <functional>
#include <memory>
#include <span>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "core/IncomingPacket.h"
#include "engine/Object.h"
#include "engine/Routine.h"

namespace core {

// An address the client cannot connect to, or a send without a socket.
class ConnectionError : public std::runtime_error {
  public:
    using std::runtime_error::runtime_error;
};

// The text key of a frame's command: the decimal text of byte 0 followed by
// that of byte 1 ("144" for id 300, "4101" for id 1125). Log lines and
// SessionData::WaitingCommandKey use it. Throws PacketError for fewer than
// two bytes.
std::string HandlerKey(std::span<const std::uint8_t> bytes);

// How a request ended without a successful reply.
struct RequestFailure {
    enum class Kind { Refused, TimedOut, Lost, Replaced };
    Kind kind = Kind::Lost;
    // Refused only: the status byte, and the server's text with its machine
    // texts in the player's words (TranslatedErrorText), tags kept.
    std::int32_t status = 0;
    std::string text;

    bool Refused() const { return kind == Kind::Refused; }
};

// "refused", "timed out", "lost", "replaced".
const char* RequestFailureName(RequestFailure::Kind kind);

class SocketClient {
  public:
    // Takes the reader of a reply (after its status byte) or of a push (at
    // its first field).
    using Handler = std::function<void(IncomingPacket& packet)>;
    using FailureHandler = std::function<void(const RequestFailure& failure)>;

    // Keeps the address. Throws ConnectionError "Unsupported protocol: "
    // followed by the scheme for a scheme other than ws and wss, and for an
    // address that is not a URL. Makes sure the main-thread queue exists.
    explicit SocketClient(const std::string& uri);
    ~SocketClient();
    SocketClient(const SocketClient&) = delete;
    SocketClient& operator=(const SocketClient&) = delete;

    const std::string& ServerAddress() const;

    // The connect sequence, run by the calling screen:
    //   StartRoutine(client.Connect([this] { AfterConnect(); }));
    // It makes a new socket (the handler tables stay), opens it and waits
    // frame by frame until it is open, then calls `on_connected` (may be
    // empty). It ends without calling it when the connect fails or takes
    // longer than the connect time-out (then the disconnect path above).
    engine::Routine Connect(std::function<void()> on_connected = {});
    bool IsConnected() const;

    // Sends one frame (its first two bytes are the command id). With
    // `expect_reply` the handler (may be empty) becomes the one pending reply
    // handler of the command, replacing an earlier one; with `show_waiting`
    // the reply watchdog starts and SessionData::WaitingCommandKey takes the
    // frame's key. The handlers run only while `owner` lives (null: they
    // belong to the link itself); `on_failure` hears how an expected reply
    // failed (see above). Returns false, with a log line and nothing
    // registered or started, when the socket is not open and the frame could
    // not go out (`on_failure` then hears Lost at the next drain). Throws
    // ConnectionError before the connect sequence has made a socket, and for
    // a frame of fewer than two bytes.
    bool Send(std::vector<std::uint8_t> bytes, Handler handler, bool expect_reply,
              bool show_waiting, const engine::Object* owner = nullptr,
              FailureHandler on_failure = {});
    // Makes `handler` the standing push handler of the command named by a
    // command-only packet's bytes, replacing any handler there; with an
    // `owner` the subscription ends when the owner is destroyed. Sends
    // nothing. A non-empty tag writes "[SEND] " and the tag to the debug log.
    void Subscribe(const std::vector<std::uint8_t>& bytes, Handler handler, std::string_view tag,
                   const engine::Object* owner = nullptr);
    // Removes the command's push handler, if there is one.
    void Unsubscribe(const std::vector<std::uint8_t>& bytes);

    // Ends the connection on the client's own wish (log-out): clears
    // AppUtils::Connected, closes the socket and stops the reply watchdog;
    // no dialog follows.
    void Close();

    // The socket's events; public so that tests and the fuzzer can feed them.
    void OnMessage(const std::vector<std::uint8_t>& frame);
    void OnError(const std::string& error);
    void OnClosed(int code, const std::string& reason);

    // Whether a reply or push handler is registered for the command of a
    // command-only packet (a push handler of an owner that is gone is not).
    bool HasReplyHandler(const std::vector<std::uint8_t>& bytes) const;
    bool HasPushHandler(const std::vector<std::uint8_t>& bytes) const;
    // Whether a frame sent expecting a reply still waits for it (a request
    // answered by its push waits no more).
    bool AwaitsReply() const;
    // How many frames have gone out so far.
    std::uint64_t SentCount() const;

    // Tells `on_failure` (owned by `owner`, may be null) that its request
    // ended with `kind`, at the next drain. For requests that never reached
    // a socket.
    static void QueueFailure(FailureHandler on_failure, const engine::Object* owner,
                             RequestFailure::Kind kind);

    struct Impl;

  private:
    std::shared_ptr<Impl> impl_;
};

}  // namespace core
