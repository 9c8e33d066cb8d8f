#include "core/SocketClient.h"

#include <algorithm>
#include <cctype>
#include <cstdint>
#include <exception>
#include <string_view>
#include <unordered_map>
#include <utility>

#include "core/AppUtils.h"
#include "core/CommandTable.h"
#include "core/ErrorTextRules.h"
#include "core/Loom.h"
#include "core/PacketError.h"
#include "core/SessionData.h"
#include "core/ShellHooks.h"
#include "engine/Log.h"
#include "engine/World.h"
#include "engine/net/Net.h"
#include "engine/net/Url.h"

namespace core {
namespace {

// What the disconnect path passes to AppUtils::ShowMessage. The disconnect
// panel shows its own text; these tell the three causes apart in the code.
constexpr const char* kSocketErrorText = "Bị mất nối bị ngắt. Vui lòng đăng nhập lại";
constexpr const char* kBrokenFrameText = "Kết nối bị ngắt. Vui lòng đăng nhập lại";
constexpr const char* kLostConnectionText = "Mất kết nối, vui lòng đăng nhập lại";

std::uint16_t CommandIdOf(std::span<const std::uint8_t> bytes) {
    if (bytes.size() < 2) {
        throw PacketError("A frame of " + std::to_string(bytes.size()) +
                          " byte(s) has no command id");
    }
    return static_cast<std::uint16_t>((bytes[0] << 8) | bytes[1]);
}

ShellHooks& Shell() {
    return ShellHooks::Current();
}

// The awaited reply has come: the watchdog and the waiting indicator stop.
void StopWaitingFor(const std::string& key) {
    if (SessionData::WaitingCommandKey != key) return;
    AppUtils::SetWaiting(false);
    Shell().SetReplyWatchdogSeconds(-1.0f);
}

// The name of a frame's command, for log lines.
std::string CommandName(std::uint16_t id) {
    return CommandTable::Instance().NameOf(id);
}

// Runs a screen's handler. A handler that reads past the end of its frame
// has met a frame it cannot use: that frame is logged and dropped and the
// connection stays up. Any other failure goes on to the queue, which logs it.
void RunHandler(const SocketClient::Handler& handler, IncomingPacket& packet, std::uint16_t id,
                const char* kind) {
    try {
        handler(packet);
    } catch (const PacketError& error) {
        engine::Log::Warning(std::string("The ") + kind + " of " + CommandName(id) +
                             " could not be read and is dropped: " + error.what());
    }
}

// How the reply of a command that is also a standing push is told from
// the push while its request waits.
enum class ReplyForm {
    Plain,       // an ordinary request: any frame of its command is the reply
    StatusOnly,  // the reply is its status byte alone (or a refusal)
    PushLayout,  // the reply has the push's layout behind its status byte
};

ReplyForm ReplyFormOf(std::uint16_t id) {
    struct Known {
        std::string_view command;
        ReplyForm form;
    };
    static constexpr Known kKnown[] = {
        {"FOLD", ReplyForm::StatusOnly},       {"CHECK", ReplyForm::StatusOnly},
        {"RAISE", ReplyForm::StatusOnly},      {"START_MATCH", ReplyForm::StatusOnly},
        {"ASK_DRAW", ReplyForm::StatusOnly},   {"SIDE_BET", ReplyForm::StatusOnly},
        {"CAOTHAP.END_GAME", ReplyForm::PushLayout},
    };
    const std::string name = CommandName(id);
    for (const Known& known : kKnown) {
        if (known.command == name) return known.form;
    }
    return ReplyForm::Plain;
}

// A refusal exactly: a status other than 0, then one Unicode text (its
// 16-bit count of UTF-16 units) that ends the frame.
bool IsRefusalShaped(std::span<const std::uint8_t> body) {
    if (body.size() < 3 || body[0] == 0) return false;
    const std::size_t units = static_cast<std::size_t>((body[1] << 8) | body[2]);
    return body.size() == 3 + 2 * units;
}

// Whether a frame of a command that is also a push is its waiting request's
// reply (or refusal) rather than a push.
bool IsReplyShaped(ReplyForm form, std::span<const std::uint8_t> body) {
    if (IsRefusalShaped(body)) return true;
    switch (form) {
        case ReplyForm::Plain:
            return true;
        case ReplyForm::StatusOnly:
            return body.size() == 1 && body[0] == 0;
        case ReplyForm::PushLayout:
            return !body.empty() && body[0] == 0;
    }
    return true;
}

}  // namespace

const char* RequestFailureName(RequestFailure::Kind kind) {
    switch (kind) {
        case RequestFailure::Kind::Refused:
            return "refused";
        case RequestFailure::Kind::TimedOut:
            return "timed out";
        case RequestFailure::Kind::Lost:
            return "lost";
        case RequestFailure::Kind::Replaced:
            return "replaced";
    }
    return "unknown";
}

std::string HandlerKey(std::span<const std::uint8_t> bytes) {
    CommandIdOf(bytes);
    return std::to_string(bytes[0]) + std::to_string(bytes[1]);
}

// ---- Impl ---------------------------------------------------------------------

// A handler as the tables keep it, with the object it belongs to. A handler
// of an owner that is gone never runs; one without an owner belongs to the
// link itself. This and ReplySlot are the types of the Impl's tables, so they
// are not in the anonymous namespace, which the Impl (a named class) may not
// hold members of.
struct HandlerEntry {
    SocketClient::Handler handler;
    engine::ObjectId owner;
    bool owned = false;

    bool OwnerGone() const { return owned && !engine::Object::IsAlive(owner); }
    bool Runs() const { return handler && !OwnerGone(); }
};

// A request waiting for its reply.
struct ReplySlot {
    HandlerEntry entry;
    SocketClient::FailureHandler on_failure;
    // Tells this slot from a later one of the same command, for its time-out.
    std::uint64_t serial = 0;
    // A push of its command has come while it waited (a command that is also
    // a push): the wait is over, and the reply that may follow is taken
    // quietly.
    bool answered = false;
};

namespace {

HandlerEntry MakeEntry(SocketClient::Handler handler, const engine::Object* owner) {
    return HandlerEntry{std::move(handler), owner ? owner->Id() : engine::ObjectId{}, owner != nullptr};
}

// Runs `on_failure` at the next drain, while its owner lives.
void QueueFailureCall(SocketClient::FailureHandler on_failure, const HandlerEntry& owner,
                      RequestFailure failure) {
    if (!on_failure) return;
    Loom::QueueOnMainThread([on_failure = std::move(on_failure), owner = owner.owner,
                             owned = owner.owned, failure = std::move(failure)] {
        if (owned && !engine::Object::IsAlive(owner)) return;
        on_failure(failure);
    });
}

void QueueFailureOf(ReplySlot& slot, RequestFailure::Kind kind) {
    QueueFailureCall(std::move(slot.on_failure), slot.entry, RequestFailure{kind, 0, {}});
}

// The success step of a reply: its handler, then the end of the wait. No
// handler, or its owner has gone: the reply is consumed and still ends the
// wait.
void QueueReplyStep(HandlerEntry entry, IncomingPacket packet, const std::string& key,
                    std::uint16_t id) {
    Loom::QueueOnMainThread([entry = std::move(entry), packet = std::move(packet), key,
                             id]() mutable {
        try {
            if (entry.Runs()) RunHandler(entry.handler, packet, id, "reply");
        } catch (...) {
            StopWaitingFor(key);
            throw;
        }
        StopWaitingFor(key);
    });
}

}  // namespace

struct SocketClient::Impl : std::enable_shared_from_this<Impl> {
    explicit Impl(std::string address) : uri(std::move(address)) {}

    std::string uri;
    std::unique_ptr<engine::WebSocket> socket;
    bool connected = false;
    bool closed_by_client = false;
    // Connect attempts so far; a close step queued for an older one must not
    // touch the socket of a newer one.
    std::uint64_t attempt = 0;
    // The current attempt has failed or its connection has ended.
    bool attempt_ended = false;
    // Tables keyed by the 16-bit command id. The text key is unique for
    // every id of the command table, but two other ids can share one (14 04
    // and 01 2C both give "144"), and such a frame must not reach a handler.
    std::unordered_map<std::uint16_t, ReplySlot> replies;
    std::unordered_map<std::uint16_t, HandlerEntry> pushes;
    std::uint64_t last_serial = 0;
    // Frames that went out since the client began.
    std::uint64_t sent = 0;

    void BeginConnect();
    bool Send(std::vector<std::uint8_t> bytes, HandlerEntry entry, bool expect_reply, bool show_waiting,
              SocketClient::FailureHandler on_failure = {});
    void ArmReplyTimeOut(std::uint16_t id, std::uint64_t serial);
    void FailPendingReplies(RequestFailure::Kind kind);
    const HandlerEntry* PushEntry(std::uint16_t id);
    void Route(const std::vector<std::uint8_t>& frame);
    void TakeReply(std::uint16_t id, const std::string& key, IncomingPacket packet);
    void TakePushLayoutReply(std::uint16_t id, const std::string& key, IncomingPacket packet);
    void RoutePush(std::uint16_t id, const std::string& key, IncomingPacket packet);
    void OnMessage(const std::vector<std::uint8_t>& frame);
    void OnError(const std::string& error);
    void OnClosed(int code, const std::string& reason);
    void Close();
    void LoseConnection(const std::string& why, const char* text);
    void QueueWatchdogStop();

    static void RunErrorStep(const std::weak_ptr<Impl>& weak, const std::string& key,
                             const std::string& text);
};

void SocketClient::Impl::BeginConnect() {
    const std::uint64_t this_attempt = ++attempt;
    connected = false;
    attempt_ended = false;
    // A new connection is not one the client has closed, and no reply of an
    // older one can come on it.
    closed_by_client = false;
    FailPendingReplies(RequestFailure::Kind::Lost);

    // The socket made before, if any, goes silently: it raises no more events.
    socket = engine::Net::CreateWebSocket();
    std::weak_ptr<Impl> weak = weak_from_this();
    auto current = [weak, this_attempt]() -> std::shared_ptr<Impl> {
        std::shared_ptr<Impl> impl = weak.lock();
        return impl && impl->attempt == this_attempt ? impl : nullptr;
    };
    socket->OnOpen().Add([current] {
        if (auto impl = current()) impl->connected = true;
    });
    socket->OnMessage().Add([current](const engine::Bytes& frame) {
        if (auto impl = current()) impl->OnMessage(frame);
    });
    socket->OnError().Add([current](const std::string& error) {
        if (auto impl = current()) impl->OnError(error);
    });
    socket->OnClose().Add([current](int code, const std::string& reason) {
        if (auto impl = current()) impl->OnClosed(code, reason);
    });
    socket->Connect(uri);
}

bool SocketClient::Impl::Send(std::vector<std::uint8_t> bytes, HandlerEntry entry, bool expect_reply,
                              bool show_waiting, SocketClient::FailureHandler on_failure) {
    if (!socket) {
        throw ConnectionError(
            "Cannot send before the connection has a socket; run SocketClient::Connect first");
    }
    std::uint16_t id;
    try {
        id = CommandIdOf(bytes);
    } catch (const PacketError& error) {
        throw ConnectionError(std::string("Cannot send: ") + error.what());
    }
    const std::string key = HandlerKey(bytes);
    // A frame that did not go out has no reply to wait for: it leaves no
    // reply entry and starts no watchdog. (Socket events arrive in the
    // socket's own update, never inside Send, so the entry made after the
    // send is in place before the reply can be routed.)
    if (!socket->Send(std::move(bytes))) {
        engine::Log::Warning("Request " + CommandName(id) +
                             " was not sent: the connection to the game server is not open");
        if (expect_reply) {
            QueueFailureCall(std::move(on_failure), entry,
                             RequestFailure{RequestFailure::Kind::Lost, 0, {}});
        }
        return false;
    }
    ++sent;
    if (expect_reply) {
        // One pending reply per command: the one waiting before is replaced.
        if (auto old = replies.find(id); old != replies.end()) {
            QueueFailureOf(old->second, RequestFailure::Kind::Replaced);
        }
        const std::uint64_t serial = ++last_serial;
        replies[id] = ReplySlot{std::move(entry), std::move(on_failure), serial, false};
        ArmReplyTimeOut(id, serial);
    }
    if (show_waiting) {
        Loom::QueueOnMainThread([key, id] {
            Shell().SetReplyWatchdogSeconds(0.0f);
            SessionData::WaitingCommandKey = key;
            AppUtils::Log("[SEND MESS = " + key + "] " + CommandName(id));
            AppUtils::SetWaiting(true);
        });
    }
    return true;
}

void SocketClient::Impl::ArmReplyTimeOut(std::uint16_t id, std::uint64_t serial) {
    std::weak_ptr<Impl> weak = weak_from_this();
    Loom::QueueOnMainThread(
        [weak, id, serial] {
            std::shared_ptr<Impl> impl = weak.lock();
            if (!impl) return;
            const auto slot = impl->replies.find(id);
            if (slot == impl->replies.end() || slot->second.serial != serial) return;
            ReplySlot ended = std::move(slot->second);
            impl->replies.erase(slot);
            // Answered by its push already: nothing was lost.
            if (ended.answered) return;
            engine::Log::Warning(
                "Request " + CommandName(id) + " had no reply within " +
                std::to_string(static_cast<int>(ShellHooks::kReplyTimeoutSeconds)) +
                " s; it has timed out, and the next frame of its command is a push");
            QueueFailureOf(ended, RequestFailure::Kind::TimedOut);
        },
        ShellHooks::kReplyTimeoutSeconds);
}

void SocketClient::Impl::FailPendingReplies(RequestFailure::Kind kind) {
    for (auto& [id, slot] : replies) {
        if (!slot.answered) QueueFailureOf(slot, kind);
    }
    replies.clear();
}

const HandlerEntry* SocketClient::Impl::PushEntry(std::uint16_t id) {
    const auto push = pushes.find(id);
    if (push == pushes.end()) return nullptr;
    // A subscription ends with its owner.
    if (push->second.OwnerGone()) {
        pushes.erase(push);
        return nullptr;
    }
    return &push->second;
}

void SocketClient::Impl::OnMessage(const std::vector<std::uint8_t>& frame) {
    // Keeps this object alive should a direct call below end the connection.
    std::shared_ptr<Impl> self = shared_from_this();
    try {
        Route(frame);
    } catch (const std::exception& error) {
        LoseConnection(std::string("A frame from the game server cannot be routed (") +
                           error.what() + "); closing the connection",
                       kBrokenFrameText);
    }
}

void SocketClient::Impl::Route(const std::vector<std::uint8_t>& frame) {
    const std::uint16_t id = CommandIdOf(frame);
    const std::string key = HandlerKey(frame);
    IncomingPacket packet(frame);

    if (auto reply = replies.find(id); reply != replies.end()) {
        ReplySlot& slot = reply->second;
        const std::span<const std::uint8_t> body(frame.data() + 2, frame.size() - 2);
        if (slot.entry.OwnerGone() && PushEntry(id)) {
            // Nobody waits for this reply any more, and the command has a push
            // handler: the frame is the push's, and the wait the request
            // started is over.
            replies.erase(reply);
            Loom::QueueOnMainThread([key] { StopWaitingFor(key); });
        } else if (const ReplyForm form = ReplyFormOf(id); !IsReplyShaped(form, body)) {
            // A push of a command whose request waits: the push answers it.
            if (!slot.answered) {
                slot.answered = true;
                Loom::QueueOnMainThread([key] { StopWaitingFor(key); });
            }
        } else if (form == ReplyForm::PushLayout && !IsRefusalShaped(body)) {
            TakePushLayoutReply(id, key, std::move(packet));
            return;
        } else {
            TakeReply(id, key, std::move(packet));
            return;
        }
    }

    RoutePush(id, key, std::move(packet));
}

void SocketClient::Impl::TakeReply(std::uint16_t id, const std::string& key,
                                   IncomingPacket packet) {
    // The slot is used up by this frame whatever follows: a reply too short
    // for its status or its error text leaves none behind.
    const auto found = replies.find(id);
    ReplySlot slot = std::move(found->second);
    replies.erase(found);
    AppUtils::Log("[RECV MESS = " + key + "] " + CommandName(id));
    std::int32_t status = 0;
    std::string text;
    try {
        status = packet.ReadByte();
        if (status != 0) text = packet.ReadUnicode(false);
    } catch (const PacketError& error) {
        // Replies and pushes share command ids, so a push that comes while
        // a request of its command waits is taken as that reply; a push
        // has no status byte or error text to read. The frame is dropped
        // with a line in the log: the wait it ended is over, and the
        // connection stays up.
        engine::Log::Warning("A frame of " + CommandName(id) +
                             " taken as the reply of its request has no readable status (" +
                             error.what() + "); dropped");
        Loom::QueueOnMainThread([key] { StopWaitingFor(key); });
        QueueFailureOf(slot, RequestFailure::Kind::Lost);
        return;
    }
    if (status != 0) {
        AppUtils::Log("ERRORRRRRRRRRRRR!");
        AppUtils::Log(text);
        std::weak_ptr<Impl> weak = weak_from_this();
        text = TranslatedErrorText(std::move(text), CommandName(id));
        Loom::QueueOnMainThread([weak, key, text] { RunErrorStep(weak, key, text); });
        // The owner hears of the refusal after the player has seen it.
        QueueFailureCall(std::move(slot.on_failure), slot.entry,
                         RequestFailure{RequestFailure::Kind::Refused, status, text});
        return;
    }
    QueueReplyStep(std::move(slot.entry), std::move(packet), key, id);
}

void SocketClient::Impl::TakePushLayoutReply(std::uint16_t id, const std::string& key,
                                             IncomingPacket packet) {
    // The answer reaches the push handler as a push (which skips the
    // leading byte), then the request's handler after the status byte.
    IncomingPacket as_reply = packet;
    as_reply.ReadByte();
    const auto found = replies.find(id);
    HandlerEntry entry = std::move(found->second.entry);
    replies.erase(found);
    AppUtils::Log("[RECV MESS = " + key + "] " + CommandName(id));
    RoutePush(id, key, std::move(packet));
    QueueReplyStep(std::move(entry), std::move(as_reply), key, id);
}

void SocketClient::Impl::RoutePush(std::uint16_t id, const std::string& key,
                                   IncomingPacket packet) {
    if (const HandlerEntry* push = PushEntry(id)) {
        Loom::QueueOnMainThread([entry = *push, packet = std::move(packet), id]() mutable {
            // A push keeps a running watchdog alive; it never turns one on.
            auto restart = [] {
                ShellHooks& shell = Shell();
                if (shell.ReplyWatchdogSeconds() > -1.0f) shell.SetReplyWatchdogSeconds(0.0f);
            };
            try {
                if (entry.Runs()) RunHandler(entry.handler, packet, id, "push");
            } catch (...) {
                restart();
                throw;
            }
            restart();
        });
        return;
    }

    Loom::QueueOnMainThread([key, id] {
        AppUtils::Log("No Handler or Mess with cmd = " + key + " (" + CommandName(id) + ")");
    });
}

void SocketClient::Impl::RunErrorStep(const std::weak_ptr<Impl>& weak, const std::string& key,
                                      const std::string& text) {
    // Only the awaited request's error ends the wait: an error to another
    // command leaves the watchdog and the overlay of the awaited one alone.
    if (SessionData::WaitingCommandKey == key) {
        ShellHooks& shell = Shell();
        shell.SetReplyWatchdogSeconds(-1.0f);
        shell.HideLoadingOverlay();
        AppUtils::SetWaiting(false);
    }
    ApplyErrorTextRules(text, [weak](std::vector<std::uint8_t> bytes, Handler on_reply) {
        std::shared_ptr<Impl> impl = weak.lock();
        if (!impl || !impl->socket) return;
        impl->Send(std::move(bytes), MakeEntry(std::move(on_reply), nullptr), true, true);
    });
}

void SocketClient::Impl::OnError(const std::string& error) {
    std::shared_ptr<Impl> self = shared_from_this();
    LoseConnection("The connection to the game server failed: " + error, kSocketErrorText);
}

void SocketClient::Impl::OnClosed(int code, const std::string& reason) {
    connected = false;
    attempt_ended = true;
    FailPendingReplies(RequestFailure::Kind::Lost);
    engine::Log::Warning("The game server closed the connection (code " + std::to_string(code) +
                         (reason.empty() ? "" : ", " + reason) + ")");
    std::weak_ptr<Impl> weak = weak_from_this();
    const std::uint64_t this_attempt = attempt;
    Loom::QueueOnMainThread([weak, this_attempt] {
        std::shared_ptr<Impl> impl = weak.lock();
        if (!impl || impl->attempt != this_attempt) return;
        Shell().SetReplyWatchdogSeconds(-1.0f);
        if (impl->closed_by_client) return;
        if (impl->socket) impl->socket->Close();
        AppUtils::Connected = false;
        if (!Shell().ShellExists()) return;
        AppUtils::Log("CONNECT FAILED! FROM WS CL", "red");
        AppUtils::ShowMessage(kLostConnectionText, true);
    });
}

void SocketClient::Impl::Close() {
    AppUtils::Connected = false;
    if (socket) socket->Close();
    connected = false;
    closed_by_client = true;
    attempt_ended = true;
    FailPendingReplies(RequestFailure::Kind::Lost);
    // The socket raises no close event after Close, so the watchdog is
    // stopped here, in queue order behind any waiting step already queued.
    QueueWatchdogStop();
}

void SocketClient::Impl::LoseConnection(const std::string& why, const char* text) {
    engine::Log::Warning(why);
    if (socket) socket->Close();
    connected = false;
    attempt_ended = true;
    AppUtils::Connected = false;
    FailPendingReplies(RequestFailure::Kind::Lost);
    QueueWatchdogStop();
    AppUtils::ShowMessage(text, true);
}

void SocketClient::Impl::QueueWatchdogStop() {
    std::weak_ptr<Impl> weak = weak_from_this();
    const std::uint64_t this_attempt = attempt;
    Loom::QueueOnMainThread([weak, this_attempt] {
        std::shared_ptr<Impl> impl = weak.lock();
        // A connection made since then has a watchdog of its own.
        if (impl && impl->attempt != this_attempt) return;
        Shell().SetReplyWatchdogSeconds(-1.0f);
    });
}

// ---- Connect sequence -----------------------------------------------------------------

namespace {

engine::Routine RunConnectSequence(std::weak_ptr<SocketClient::Impl> weak,
                                   std::function<void()> on_connected) {
    std::uint64_t attempt = 0;
    {
        std::shared_ptr<SocketClient::Impl> impl = weak.lock();
        if (!impl) co_return;
        impl->BeginConnect();
        attempt = impl->attempt;
    }
    const double timeout = engine::Net::Settings().connect_timeout_seconds;
    const double started = engine::World::Current().GetTime().RealTime();
    for (;;) {
        co_await engine::NextFrame();
        std::shared_ptr<SocketClient::Impl> impl = weak.lock();
        // Gone, or another connect sequence has taken over.
        if (!impl || impl->attempt != attempt) co_return;
        if (impl->connected) {
            impl.reset();
            if (on_connected) on_connected();
            co_return;
        }
        // A failed connect has taken the disconnect path already.
        if (impl->attempt_ended) co_return;
        const double waited = engine::World::Current().GetTime().RealTime() - started;
        if (timeout > 0 && waited >= timeout) {
            impl->LoseConnection("The game server did not answer within " +
                                     std::to_string(static_cast<int>(timeout)) +
                                     " s; check the network and the server address",
                                 kSocketErrorText);
            co_return;
        }
    }
}

std::string LowerScheme(std::string_view uri) {
    const std::size_t colon = uri.find(':');
    std::string scheme(uri.substr(0, colon == std::string_view::npos ? 0 : colon));
    std::transform(scheme.begin(), scheme.end(), scheme.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return scheme;
}

}  // namespace

// ---- SocketClient ---------------------------------------------------------------------

SocketClient::SocketClient(const std::string& uri) {
    const std::string scheme = LowerScheme(uri);
    if (uri.find(':') == std::string::npos) {
        throw ConnectionError("\"" + uri +
                              "\" is not a server address; expected wss://host/ws/gameServer");
    }
    if (scheme != "ws" && scheme != "wss") throw ConnectionError("Unsupported protocol: " + scheme);
    if (!engine::ParseUrl(uri)) {
        throw ConnectionError(
            "\"" + uri + "\" is not a valid server address; expected wss://host/ws/gameServer");
    }
    impl_ = std::make_shared<Impl>(uri);
    // Every step of this client goes through the queue, so it must exist on
    // the main thread before the first event can arrive.
    if (engine::World::CurrentOrNull()) Loom::Initialize();
}

SocketClient::~SocketClient() = default;

const std::string& SocketClient::ServerAddress() const {
    return impl_->uri;
}

engine::Routine SocketClient::Connect(std::function<void()> on_connected) {
    return RunConnectSequence(impl_, std::move(on_connected));
}

bool SocketClient::IsConnected() const {
    return impl_->connected;
}

bool SocketClient::Send(std::vector<std::uint8_t> bytes, Handler handler, bool expect_reply,
                        bool show_waiting, const engine::Object* owner,
                        FailureHandler on_failure) {
    return impl_->Send(std::move(bytes), MakeEntry(std::move(handler), owner), expect_reply,
                       show_waiting, std::move(on_failure));
}

void SocketClient::QueueFailure(FailureHandler on_failure, const engine::Object* owner,
                                RequestFailure::Kind kind) {
    QueueFailureCall(std::move(on_failure), MakeEntry({}, owner), RequestFailure{kind, 0, {}});
}

void SocketClient::Subscribe(const std::vector<std::uint8_t>& bytes, Handler handler,
                             std::string_view tag, const engine::Object* owner) {
    impl_->pushes[CommandIdOf(bytes)] = MakeEntry(std::move(handler), owner);
    if (!tag.empty()) AppUtils::Log("[SEND] " + std::string(tag), "red");
}

void SocketClient::Unsubscribe(const std::vector<std::uint8_t>& bytes) {
    impl_->pushes.erase(CommandIdOf(bytes));
}

void SocketClient::Close() {
    impl_->Close();
}

void SocketClient::OnMessage(const std::vector<std::uint8_t>& frame) {
    impl_->OnMessage(frame);
}

void SocketClient::OnError(const std::string& error) {
    impl_->OnError(error);
}

void SocketClient::OnClosed(int code, const std::string& reason) {
    impl_->OnClosed(code, reason);
}

bool SocketClient::HasReplyHandler(const std::vector<std::uint8_t>& bytes) const {
    return impl_->replies.contains(CommandIdOf(bytes));
}

bool SocketClient::AwaitsReply() const {
    return std::any_of(impl_->replies.begin(), impl_->replies.end(),
                       [](const auto& slot) { return !slot.second.answered; });
}

std::uint64_t SocketClient::SentCount() const {
    return impl_->sent;
}

bool SocketClient::HasPushHandler(const std::vector<std::uint8_t>& bytes) const {
    const auto push = impl_->pushes.find(CommandIdOf(bytes));
    return push != impl_->pushes.end() && !push->second.OwnerGone();
}

}  // namespace core
