#include "core/SocketClient.h"

#include <algorithm>
#include <cctype>
#include <exception>
#include <unordered_map>
#include <utility>

#include "core/AppUtils.h"
#include "core/Loom.h"
#include "core/OutgoingPacket.h"
#include "core/PacketError.h"
#include "core/SessionData.h"
#include "core/ShellHooks.h"
#include "engine/Log.h"
#include "engine/World.h"
#include "engine/net/Net.h"
#include "engine/net/Url.h"
#include "engine/platform/Platform.h"

namespace core {
namespace {

// What the disconnect path passes to AppUtils::ShowMessage. The disconnect
// panel shows its own text; these tell the three causes apart in the code.
constexpr const char* kSocketErrorText = "Bị mất nối bị ngắt. Vui lòng đăng nhập lại";
constexpr const char* kBrokenFrameText = "Kết nối bị ngắt. Vui lòng đăng nhập lại";
constexpr const char* kLostConnectionText = "Mất kết nối, vui lòng đăng nhập lại";

constexpr const char* kVerificationText =
    "- Xác thực số điện thoại để bảo mật tài khoản và kích hoạt VIP\n"
    "- Tặng ngay 2000 Chip sau khi xác thực thành công\n"
    "- Nhận miễn phí VQMM hàng ngày\n"
    "(*)Phí: 1000 vnđ";

bool Contains(std::string_view text, std::string_view part) {
    return text.find(part) != std::string_view::npos;
}

std::uint16_t CommandIdOf(std::span<const std::uint8_t> bytes) {
    if (bytes.size() < 2) {
        throw PacketError("A frame of " + std::to_string(bytes.size()) +
                          " byte(s) has no command id");
    }
    return static_cast<std::uint16_t>((bytes[0] << 8) | bytes[1]);
}

// The server's two machine texts, in the words the player reads.
std::string Translated(std::string text) {
    if (text == "NotEnoughAmount") return "Bạn không đủ Gold.";
    if (text == "NoSpinAvailable") return "Số lượt quay của bạn đã hết.";
    return text;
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

// Runs a screen's handler. A handler that reads past the end of its frame
// has met a frame it cannot use: that frame is logged and dropped and the
// connection stays up. Any other failure goes on to the queue, which logs it.
void RunHandler(const SocketClient::Handler& handler, IncomingPacket& packet,
                const std::string& key, const char* kind) {
    try {
        handler(packet);
    } catch (const PacketError& error) {
        engine::Log::Warning(std::string("The ") + kind + " of command " + key +
                             " could not be read and is dropped: " + error.what());
    }
}

}  // namespace

std::string HandlerKey(std::span<const std::uint8_t> bytes) {
    CommandIdOf(bytes);
    return std::to_string(bytes[0]) + std::to_string(bytes[1]);
}

// ---- Impl ---------------------------------------------------------------------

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
    std::unordered_map<std::uint16_t, Handler> replies;
    std::unordered_map<std::uint16_t, Handler> pushes;

    void BeginConnect();
    bool Send(std::vector<std::uint8_t> bytes, Handler handler, bool expect_reply,
              bool show_waiting);
    void Route(const std::vector<std::uint8_t>& frame);
    void OnMessage(const std::vector<std::uint8_t>& frame);
    void OnError(const std::string& error);
    void OnClosed(int code, const std::string& reason);
    void Close();
    void LoseConnection(const std::string& why, const char* text);
    void QueueWatchdogStop();

    static void RunErrorStep(const std::weak_ptr<Impl>& weak, const std::string& key,
                             const std::string& text);
    static void ShowCurrentPath(IncomingPacket& reply);
};

void SocketClient::Impl::BeginConnect() {
    const std::uint64_t this_attempt = ++attempt;
    connected = false;
    attempt_ended = false;
    // A new connection is not one the client has closed.
    closed_by_client = false;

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

bool SocketClient::Impl::Send(std::vector<std::uint8_t> bytes, Handler handler, bool expect_reply,
                              bool show_waiting) {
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
    if (expect_reply) replies[id] = std::move(handler);
    const bool sent = socket->Send(std::move(bytes));
    if (!sent) {
        engine::Log::Warning("Request " + key +
                             " was not sent: the connection to the game server is not open");
    }
    if (show_waiting) {
        Loom::QueueOnMainThread([key] {
            Shell().SetReplyWatchdogSeconds(0.0f);
            SessionData::WaitingCommandKey = key;
            AppUtils::Log("[SEND MESS = " + key + "]");
            AppUtils::SetWaiting(true);
        });
    }
    return sent;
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
        AppUtils::Log("[RECV MESS = " + key + "]");
        const std::int32_t status = packet.ReadByte();
        if (status != 0) {
            AppUtils::Log("ERRORRRRRRRRRRRR!");
            std::string text = packet.ReadUnicode(false);
            AppUtils::Log(text);
            replies.erase(reply);
            std::weak_ptr<Impl> weak = weak_from_this();
            Loom::QueueOnMainThread(
                [weak, key, text = Translated(std::move(text))] { RunErrorStep(weak, key, text); });
            return;
        }
        Handler handler = std::move(reply->second);
        replies.erase(reply);
        Loom::QueueOnMainThread(
            [handler = std::move(handler), packet = std::move(packet), key]() mutable {
                if (!handler) {
                    StopWaitingFor(key);
                    return;
                }
                try {
                    RunHandler(handler, packet, key, "reply");
                } catch (...) {
                    StopWaitingFor(key);
                    throw;
                }
                StopWaitingFor(key);
            });
        return;
    }

    if (auto push = pushes.find(id); push != pushes.end()) {
        Loom::QueueOnMainThread(
            [handler = push->second, packet = std::move(packet), key]() mutable {
                // A push keeps a running watchdog alive; it never turns one on.
                auto restart = [] {
                    ShellHooks& shell = Shell();
                    if (shell.ReplyWatchdogSeconds() > -1.0f) shell.SetReplyWatchdogSeconds(0.0f);
                };
                try {
                    if (handler) RunHandler(handler, packet, key, "push");
                } catch (...) {
                    restart();
                    throw;
                }
                restart();
            });
        return;
    }

    Loom::QueueOnMainThread([key] { AppUtils::Log("No Handler or Mess with cmd = " + key); });
}

void SocketClient::Impl::RunErrorStep(const std::weak_ptr<Impl>& weak, const std::string& key,
                                      const std::string& text) {
    ShellHooks& shell = Shell();
    if (SessionData::WaitingCommandKey == key) {
        shell.SetReplyWatchdogSeconds(-1.0f);
        shell.HideLoadingOverlay();
        AppUtils::SetWaiting(false);
    }

    if (text == "NotInRoom") {
        std::shared_ptr<Impl> impl = weak.lock();
        if (!impl || !impl->socket) return;
        OutgoingPacket packet("GET_CURRENT_PATH");
        packet.WriteCommand();
        impl->Send(packet.ToBytes(), &Impl::ShowCurrentPath, true, true);
    } else if (Contains(text, "cần xác thực tài khoản")) {
        AppUtils::Log("RCV [CASH_OUT.EXCHANGE_ITEM]");
        shell.OpenConfirmDialog(kVerificationText, [] {
            Shell().CloseConfirmDialog();
            engine::Platform::Urls().Open("sms:" + AppUtils::VerificationShortCode +
                                          "?body=" + AppUtils::VerificationKeyword + " XT " +
                                          std::to_string(SessionData::UserId));
        });
    } else if (Contains(text, "chưa đăng nhập vào game") || Contains(text, "đủ chip để vào bàn")) {
        // The server refused the invitation: say why, never that it succeeded.
        AppUtils::ShowMessage(AppUtils::StripTags(text), false);
    } else if (Contains(text, "đã bị đóng bởi chủ bàn")) {
        if (shell.TableListExists()) {
            AppUtils::ShowMessage("Bàn chơi đã bị đóng bởi chủ bàn", false);
        }
    } else if (Contains(text, "không được vào chơi do không đủ Gold")) {
        shell.NotEnoughChip(AppUtils::StripTags(text));
    } else if (Contains(text, "không ở bàn chơi") && !Contains(text, "không đủ")) {
        // The player has already left the table; nothing to say.
    } else {
        if (!Contains(text, "không đủ")) shell.HideLoadingOverlay();
        AppUtils::ShowMessage(AppUtils::StripTags(text), false);
    }
}

void SocketClient::Impl::ShowCurrentPath(IncomingPacket& reply) {
    const std::int32_t count = reply.ReadByte();
    if (count < 0) {
        engine::Log::Warning("GET_CURRENT_PATH reply with a negative entry count (" +
                             std::to_string(count) + ") is ignored");
        return;
    }
    for (std::int32_t i = 0; i < count; ++i) {
        const std::string kind = reply.ReadString();
        const std::string id = reply.ReadString();
        const std::string name = reply.ReadUnicode(false);
        AppUtils::ShowMessage("[NotInRoom] type = " + kind + "|id= " + id + "|name = " + name,
                              false);
    }
}

void SocketClient::Impl::OnError(const std::string& error) {
    std::shared_ptr<Impl> self = shared_from_this();
    LoseConnection("The connection to the game server failed: " + error, kSocketErrorText);
}

void SocketClient::Impl::OnClosed(int code, const std::string& reason) {
    connected = false;
    attempt_ended = true;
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
                        bool show_waiting) {
    return impl_->Send(std::move(bytes), std::move(handler), expect_reply, show_waiting);
}

void SocketClient::Subscribe(const std::vector<std::uint8_t>& bytes, Handler handler,
                             std::string_view tag) {
    impl_->pushes[CommandIdOf(bytes)] = std::move(handler);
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

bool SocketClient::HasPushHandler(const std::vector<std::uint8_t>& bytes) const {
    return impl_->pushes.contains(CommandIdOf(bytes));
}

}  // namespace core
