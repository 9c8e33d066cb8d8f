#include "tools/peer/Peer.h"

#include <algorithm>
#include <deque>
#include <exception>
#include <map>
#include <optional>
#include <stdexcept>
#include <thread>
#include <type_traits>

#include <boost/asio/executor_work_guard.hpp>
#include <boost/asio/io_context.hpp>
#include <boost/asio/ip/tcp.hpp>
#include <boost/asio/post.hpp>
#include <boost/asio/ssl.hpp>
#include <boost/asio/steady_timer.hpp>
#include <boost/asio/write.hpp>
#include <boost/beast/core.hpp>
#include <boost/beast/http.hpp>
#include <boost/beast/ssl.hpp>
#include <boost/beast/websocket.hpp>
#include <boost/beast/websocket/ssl.hpp>

#include "core/IncomingPacket.h"
#include "core/OutgoingPacket.h"
#include "core/PacketError.h"
#include "engine/Log.h"

namespace peer {

namespace asio = boost::asio;
namespace beast = boost::beast;
namespace http = boost::beast::http;
namespace websocket = boost::beast::websocket;
namespace ssl = boost::asio::ssl;
using tcp = boost::asio::ip::tcp;
using Bytes = std::vector<std::uint8_t>;

namespace {

constexpr std::string_view kGamePath = "/ws/gameServer";

std::chrono::steady_clock::duration Seconds(double seconds) {
    return std::chrono::duration_cast<std::chrono::steady_clock::duration>(
        std::chrono::duration<double>(seconds));
}

std::string ReplaceAll(std::string text, std::string_view from, std::string_view to) {
    for (auto at = text.find(from); at != std::string::npos; at = text.find(from, at + to.size())) {
        text.replace(at, from.size(), to);
    }
    return text;
}

// What a WebSocket connection offers to the rest of the peer (io thread only).
class Connection {
  public:
    virtual ~Connection() = default;
    virtual void SendFrame(Bytes frame) = 0;
    virtual void Drop() = 0;
};

}  // namespace

struct Peer::Core {
    Core(Scenario scenario_in, PeerOptions options_in)
        : scenario(std::move(scenario_in)),
          options(std::move(options_in)),
          work(asio::make_work_guard(context)),
          acceptor(context),
          tls(ssl::context::tls_server) {
        uses.resize(scenario.rules.size(), 0);
    }

    std::string Expand(const std::string& text) const {
        return ReplaceAll(ReplaceAll(text, "${PORT}", std::to_string(port)), "${HOST}",
                          options.bind_address);
    }

    Bytes BuildFrame(const std::string& command, std::optional<int> status,
                     const std::vector<Field>& fields) const {
        core::OutgoingPacket packet(command);
        packet.WriteCommand();
        if (status) packet.WriteByte(*status);
        for (const auto& field : fields) {
            switch (field.kind) {
                case Field::Kind::Byte:
                    packet.WriteByte(static_cast<std::int32_t>(field.number));
                    break;
                case Field::Kind::Int16:
                    packet.WriteInt16(static_cast<std::int32_t>(field.number));
                    break;
                case Field::Kind::Int32:
                    packet.WriteInt32(static_cast<std::int32_t>(field.number));
                    break;
                case Field::Kind::Int64:
                    packet.WriteInt64(field.number);
                    break;
                case Field::Kind::String:
                    packet.WriteString(Expand(field.text));
                    break;
                case Field::Kind::LongString:
                    packet.WriteLongString(Expand(field.text));
                    break;
                case Field::Kind::Unicode:
                    packet.WriteUnicodeString(Expand(field.text));
                    break;
                case Field::Kind::ByteList:
                    packet.WriteByteList(field.bytes);
                    break;
                case Field::Kind::StringList:
                    // The client only reads string lists, so the packet writer
                    // has no writer for them: a count, then Unicode fields.
                    if (field.texts.size() > core::OutgoingPacket::kMaxListItems) {
                        throw core::PacketError("a StringList holds at most 32767 texts");
                    }
                    packet.WriteInt16(static_cast<std::int32_t>(field.texts.size()));
                    for (const auto& text : field.texts) packet.WriteUnicodeString(Expand(text));
                    break;
            }
        }
        return packet.ToBytes();
    }

    bool Matches(const std::vector<Field>& match, const Bytes& frame) const {
        if (match.empty()) return true;
        try {
            core::IncomingPacket packet(frame);
            for (const auto& field : match) {
                bool same = false;
                switch (field.kind) {
                    case Field::Kind::Byte:
                        same = packet.ReadByte() == field.number;
                        break;
                    case Field::Kind::Int16:
                        same = packet.ReadInt16() == field.number;
                        break;
                    case Field::Kind::Int32:
                        same = packet.ReadInt32() == field.number;
                        break;
                    case Field::Kind::Int64:
                        same = packet.ReadInt64() == field.number;
                        break;
                    case Field::Kind::String:
                        same = packet.ReadString() == Expand(field.text);
                        break;
                    case Field::Kind::Unicode:
                        same = packet.ReadUnicodeString() == Expand(field.text);
                        break;
                    case Field::Kind::ByteList:
                        same = packet.ReadByteList() == field.bytes;
                        break;
                    case Field::Kind::StringList: {
                        auto texts = field.texts;
                        for (auto& text : texts) text = Expand(text);
                        same = packet.ReadStringList() == texts;
                        break;
                    }
                    case Field::Kind::LongString:
                        same = false;
                        break;
                }
                if (!same) return false;
            }
            return true;
        } catch (const core::PacketError&) {
            return false;  // a request too short for the fields asked about
        }
    }

    // The first rule that answers this frame; uses one of its uses.
    const Rule* FindRule(const Bytes& frame) {
        const std::uint16_t id = static_cast<std::uint16_t>((frame[0] << 8) | frame[1]);
        for (std::size_t i = 0; i < scenario.rules.size(); ++i) {
            const Rule& rule = scenario.rules[i];
            if (rule.command_id != id) continue;
            if (rule.times >= 0 && uses[i] >= rule.times) continue;
            if (!Matches(rule.match, frame)) continue;
            ++uses[i];
            return &rule;
        }
        return nullptr;
    }

    void Record(int connection, const Bytes& frame) {
        {
            std::lock_guard lock(mutex);
            ReceivedFrame received;
            received.connection = connection;
            received.command_id =
                frame.size() >= 2 ? static_cast<std::uint16_t>((frame[0] << 8) | frame[1]) : 0;
            received.bytes = frame;
            frames.push_back(std::move(received));
        }
        changed.notify_all();
    }

    int AddConnection(std::weak_ptr<Connection> connection) {
        connections.push_back(std::move(connection));
        {
            std::lock_guard lock(mutex);
            ++connection_count;
        }
        changed.notify_all();
        return static_cast<int>(connections.size());
    }

    void RecordServerName(std::string name) {
        std::lock_guard lock(mutex);
        server_names.push_back(std::move(name));
    }

    void RecordHttp(std::string target) {
        std::lock_guard lock(mutex);
        http_requests.push_back(std::move(target));
    }

    const Route* FindRoute(std::string_view target) const {
        const std::string_view path = target.substr(0, target.find('?'));
        for (const auto& route : scenario.routes) {
            if (route.path == target) return &route;
        }
        for (const auto& route : scenario.routes) {
            if (route.path == path) return &route;
        }
        return nullptr;
    }

    Scenario scenario;
    PeerOptions options;
    std::uint16_t port = 0;
    asio::io_context context;
    asio::executor_work_guard<asio::io_context::executor_type> work;
    tcp::acceptor acceptor;
    ssl::context tls;
    std::thread thread;
    bool stopped = false;

    // io thread only
    std::vector<int> uses;
    std::vector<std::weak_ptr<Connection>> connections;

    // shared with the test's thread
    mutable std::mutex mutex;
    mutable std::condition_variable changed;
    std::vector<ReceivedFrame> frames;
    std::vector<std::string> http_requests;
    std::vector<std::string> server_names;
    int connection_count = 0;
};

namespace {

using Core = Peer::Core;

template <class Stream>
class GameConnection final : public Connection,
                             public std::enable_shared_from_this<GameConnection<Stream>> {
  public:
    GameConnection(Stream&& stream, Core* core) : ws_(std::move(stream)), core_(core) {}

    void Accept(http::request<http::string_body> request) {
        websocket::stream_base::timeout timeouts{};
        timeouts.handshake_timeout = std::chrono::seconds(10);
        timeouts.idle_timeout = websocket::stream_base::none();
        timeouts.keep_alive_pings = false;
        ws_.set_option(timeouts);
        ws_.read_message_max(1024 * 1024);
        ws_.async_accept(request, [self = this->shared_from_this()](beast::error_code error) {
            self->OnAccepted(error);
        });
    }

    void SendFrame(Bytes frame) override { Queue({Item::Kind::Frame, std::move(frame), 0, {}}); }

    void Drop() override { Queue({Item::Kind::Drop, {}, 0, {}}); }

    void Run(const std::vector<Action>& actions) {
        if (actions.empty()) return;
        auto runner = std::make_shared<Runner>(this->shared_from_this(), actions);
        runner->Step();
    }

  private:
    struct Item {
        enum class Kind { Frame, Drop, Close } kind;
        Bytes frame;
        int code;
        std::string reason;
    };

    // Runs one action sequence; a wait holds back only the rest of its own
    // sequence.
    struct Runner : std::enable_shared_from_this<Runner> {
        Runner(std::shared_ptr<GameConnection> owner_in, const std::vector<Action>& actions_in)
            : owner(std::move(owner_in)), actions(actions_in), timer(owner->ws_.get_executor()) {}

        void Step() {
            while (next < actions.size() && !owner->finished_) {
                const Action& action = actions[next++];
                switch (action.kind) {
                    case Action::Kind::Wait:
                        timer.expires_after(Seconds(action.seconds));
                        timer.async_wait(
                            [self = this->shared_from_this()](beast::error_code error) {
                                if (!error) self->Step();
                            });
                        return;
                    case Action::Kind::Push:
                        owner->QueueBuilt(action.command, std::nullopt, action.fields);
                        break;
                    case Action::Kind::Raw:
                        owner->SendFrame(action.raw);
                        break;
                    case Action::Kind::Drop:
                        owner->Drop();
                        break;
                    case Action::Kind::Close:
                        owner->Queue({Item::Kind::Close, {}, action.close_code, action.reason});
                        break;
                    case Action::Kind::StopAnswering:
                        owner->answering_ = false;
                        break;
                }
            }
        }

        std::shared_ptr<GameConnection> owner;
        std::vector<Action> actions;
        asio::steady_timer timer;
        std::size_t next = 0;
    };

    void OnAccepted(beast::error_code error) {
        if (error) {
            engine::Log::Debug("peer: WebSocket handshake failed: " + error.message());
            return;
        }
        ws_.binary(true);
        index_ = core_->AddConnection(this->weak_from_this());
        engine::Log::Debug("peer: game connection " + std::to_string(index_) + " open");
        Run(core_->scenario.on_connect);
        Read();
    }

    void Read() {
        ws_.async_read(buffer_, [self = this->shared_from_this()](
                                    beast::error_code error, std::size_t) { self->OnRead(error); });
    }

    void OnRead(beast::error_code error) {
        if (error) {
            finished_ = true;
            engine::Log::Debug("peer: game connection " + std::to_string(index_) +
                               " ended: " + error.message());
            return;
        }
        if (!ws_.got_binary()) {
            engine::Log::Debug("peer: a text message was ignored");
        } else {
            const auto data = buffer_.cdata();
            const auto* begin = static_cast<const std::uint8_t*>(data.data());
            Bytes frame(begin, begin + data.size());
            core_->Record(index_, frame);
            Answer(frame);
        }
        buffer_.consume(buffer_.size());
        Read();
    }

    void Answer(const Bytes& frame) {
        if (!answering_ || finished_) return;
        if (frame.size() < 2) {
            engine::Log::Warning("peer: a frame of " + std::to_string(frame.size()) +
                                 " byte(s) has no command id; not answered");
            return;
        }
        const Rule* rule = core_->FindRule(frame);
        if (!rule) return;
        if (rule->reply) QueueBuilt(rule->command, rule->reply->status, rule->reply->fields);
        Run(rule->then);
    }

    void QueueBuilt(const std::string& command, std::optional<int> status,
                    const std::vector<Field>& fields) {
        try {
            SendFrame(core_->BuildFrame(command, status, fields));
        } catch (const std::exception& failure) {
            engine::Log::Error("peer: cannot build the " + command + " frame: " + failure.what() +
                               "; fix the scenario");
        }
    }

    void Queue(Item item) {
        if (finished_) return;
        outgoing_.push_back(std::move(item));
        Pump();
    }

    void Pump() {
        if (writing_ || outgoing_.empty() || finished_) return;
        Item& item = outgoing_.front();
        switch (item.kind) {
            case Item::Kind::Frame:
                writing_ = true;
                ws_.async_write(
                    asio::buffer(item.frame),
                    [self = this->shared_from_this()](beast::error_code error, std::size_t) {
                        self->OnWritten(error);
                    });
                return;
            case Item::Kind::Drop:
                // No close frame and no TLS close_notify: the client sees the
                // connection vanish, as when a network goes away.
                finished_ = true;
                outgoing_.clear();
                beast::get_lowest_layer(ws_).socket().shutdown(tcp::socket::shutdown_both,
                                                               ignored_);
                beast::get_lowest_layer(ws_).close();
                return;
            case Item::Kind::Close: {
                finished_ = true;
                writing_ = true;
                websocket::close_reason reason(static_cast<websocket::close_code>(item.code));
                // A close frame carries at most 123 bytes of reason.
                reason.reason = item.reason.substr(0, reason.reason.max_size());
                outgoing_.clear();
                ws_.async_close(reason, [self = this->shared_from_this()](beast::error_code) {
                    self->writing_ = false;
                });
                return;
            }
        }
    }

    void OnWritten(beast::error_code error) {
        writing_ = false;
        if (!outgoing_.empty()) outgoing_.pop_front();
        if (error) {
            finished_ = true;
            return;
        }
        Pump();
    }

    websocket::stream<Stream> ws_;
    Core* core_;
    beast::flat_buffer buffer_;
    std::deque<Item> outgoing_;
    beast::error_code ignored_;
    int index_ = 0;
    bool writing_ = false;
    bool answering_ = true;
    bool finished_ = false;
};

// Reads HTTP requests on one accepted connection: serves routes, or hands the
// connection over to the game side when it asks for the WebSocket upgrade.
template <bool kTls>
class HttpSession final : public std::enable_shared_from_this<HttpSession<kTls>> {
    using Stream =
        std::conditional_t<kTls, beast::ssl_stream<beast::tcp_stream>, beast::tcp_stream>;

  public:
    HttpSession(tcp::socket socket, Core* core)
        : stream_(MakeStream(std::move(socket), *core)), core_(core) {}

    void Start() {
        beast::get_lowest_layer(stream_).expires_after(std::chrono::seconds(10));
        if constexpr (kTls) {
            stream_.async_handshake(ssl::stream_base::server, [self = this->shared_from_this()](
                                                                  beast::error_code error) {
                if (error) {
                    engine::Log::Debug("peer: TLS handshake failed: " + error.message());
                    return;
                }
                const char* name =
                    SSL_get_servername(self->stream_.native_handle(), TLSEXT_NAMETYPE_host_name);
                self->core_->RecordServerName(name ? name : "");
                self->Read();
            });
        } else {
            Read();
        }
    }

  private:
    static Stream MakeStream(tcp::socket socket, Core& core) {
        if constexpr (kTls) {
            return Stream(std::move(socket), core.tls);
        } else {
            return Stream(std::move(socket));
        }
    }

    void Read() {
        request_ = {};
        beast::get_lowest_layer(stream_).expires_after(std::chrono::seconds(30));
        http::async_read(stream_, buffer_, request_,
                         [self = this->shared_from_this()](beast::error_code error, std::size_t) {
                             self->OnRequest(error);
                         });
    }

    void OnRequest(beast::error_code error) {
        if (error) return;  // the client went away or sent nonsense
        const std::string target(request_.target());
        if (websocket::is_upgrade(request_)) {
            if (target == kGamePath) {
                beast::get_lowest_layer(stream_).expires_never();
                std::make_shared<GameConnection<Stream>>(std::move(stream_), core_)
                    ->Accept(std::move(request_));
                return;
            }
            core_->RecordHttp(target);
            return Respond(http::status::not_found, "text/plain", "no WebSocket here", false);
        }
        core_->RecordHttp(target);
        if (request_.method() != http::verb::get && request_.method() != http::verb::head) {
            return Respond(http::status::method_not_allowed, "text/plain", "GET only", false);
        }
        const Route* route = core_->FindRoute(target);
        if (!route) return Respond(http::status::not_found, "text/plain", "not found", false);
        body_ = route->expand ? core_->Expand(route->body) : route->body;
        if (route->chunk_delay > 0 || route->drop_after_bytes) return StartSlow(*route);
        Respond(static_cast<http::status>(route->status), route->content_type, body_,
                request_.keep_alive());
    }

    void Respond(http::status status, const std::string& type, std::string body, bool keep_alive) {
        auto response =
            std::make_shared<http::response<http::string_body>>(status, request_.version());
        response->set(http::field::server, "velkora-peer");
        response->set(http::field::content_type, type);
        response->body() = std::move(body);
        response->keep_alive(keep_alive);
        response->prepare_payload();
        http::async_write(
            stream_, *response,
            [self = this->shared_from_this(), response](beast::error_code error, std::size_t) {
                if (error) return;
                if (response->keep_alive()) return self->Read();
                self->Shutdown();
            });
    }

    // Sends the header, then the body in chunks with a pause between them,
    // optionally cutting it short; for progress, stall and abort tests.
    void StartSlow(const Route& route) {
        chunk_bytes_ = route.chunk_bytes;
        chunk_delay_ = route.chunk_delay;
        stop_at_ =
            route.drop_after_bytes ? std::min(*route.drop_after_bytes, body_.size()) : body_.size();
        header_.result(static_cast<http::status>(route.status));
        header_.version(request_.version());
        header_.set(http::field::server, "velkora-peer");
        header_.set(http::field::content_type, route.content_type);
        header_.content_length(body_.size());
        header_.keep_alive(false);
        beast::get_lowest_layer(stream_).expires_never();
        serializer_.emplace(header_);
        http::async_write_header(
            stream_, *serializer_,
            [self = this->shared_from_this()](beast::error_code error, std::size_t) {
                if (!error) self->NextChunk();
            });
    }

    void NextChunk() {
        if (sent_ >= stop_at_) {
            if (stop_at_ < body_.size()) {
                beast::get_lowest_layer(stream_).close();  // cut short on purpose
            } else {
                Shutdown();
            }
            return;
        }
        const std::size_t size = std::min(chunk_bytes_, stop_at_ - sent_);
        asio::async_write(
            stream_, asio::buffer(body_.data() + sent_, size),
            [self = this->shared_from_this(), size](beast::error_code error, std::size_t) {
                if (error) return;  // the client aborted
                self->sent_ += size;
                if (self->chunk_delay_ <= 0) return self->NextChunk();
                self->timer_.expires_after(Seconds(self->chunk_delay_));
                self->timer_.async_wait([self](beast::error_code wait_error) {
                    if (!wait_error) self->NextChunk();
                });
            });
    }

    void Shutdown() {
        if constexpr (kTls) {
            beast::get_lowest_layer(stream_).expires_after(std::chrono::seconds(2));
            stream_.async_shutdown([self = this->shared_from_this()](beast::error_code) {
                beast::get_lowest_layer(self->stream_).close();
            });
        } else {
            beast::get_lowest_layer(stream_).socket().shutdown(tcp::socket::shutdown_send,
                                                               ignored_);
        }
    }

    Stream stream_;
    Core* core_;
    beast::flat_buffer buffer_;
    http::request<http::string_body> request_;
    std::string body_;
    http::response<http::empty_body> header_;
    std::optional<http::response_serializer<http::empty_body>> serializer_;
    asio::steady_timer timer_{stream_.get_executor()};
    std::size_t chunk_bytes_ = 0;
    double chunk_delay_ = 0;
    std::size_t stop_at_ = 0;
    std::size_t sent_ = 0;
    beast::error_code ignored_;
};

void Accept(Core* core) {
    core->acceptor.async_accept(core->context, [core](beast::error_code error, tcp::socket socket) {
        if (error) {
            if (error != asio::error::operation_aborted) {
                engine::Log::Warning("peer: accept failed: " + error.message());
            }
            if (!core->acceptor.is_open()) return;
        } else if (core->options.tls) {
            std::make_shared<HttpSession<true>>(std::move(socket), core)->Start();
        } else {
            std::make_shared<HttpSession<false>>(std::move(socket), core)->Start();
        }
        Accept(core);
    });
}

}  // namespace

Peer::Peer(Scenario scenario, PeerOptions options)
    : scenario_(std::move(scenario)), options_(std::move(options)) {}

Peer::~Peer() {
    Stop();
}

void Peer::Start() {
    if (core_) throw std::runtime_error("the peer is already running");
    auto core = std::make_unique<Core>(scenario_, options_);
    if (options_.tls) {
        const auto certificates = TestCertificates::Built();
        const std::string cert =
            options_.cert_file.empty() ? certificates.server_cert.string() : options_.cert_file;
        const std::string key =
            options_.key_file.empty() ? certificates.server_key.string() : options_.key_file;
        beast::error_code error;
        SSL_CTX_set_min_proto_version(core->tls.native_handle(), TLS1_2_VERSION);
        core->tls.use_certificate_chain_file(cert, error);
        if (!error) core->tls.use_private_key_file(key, ssl::context::pem, error);
        if (error) {
            throw std::runtime_error("the peer cannot load its certificate " + cert + " and key " +
                                     key + ": " + error.message() +
                                     "; build the peer_certificates target or pass --cert-dir");
        }
    }
    beast::error_code error;
    const auto address = asio::ip::make_address(options_.bind_address, error);
    if (error) throw std::runtime_error("the peer cannot use the address " + options_.bind_address);
    const tcp::endpoint endpoint(address, options_.port);
    core->acceptor.open(endpoint.protocol(), error);
    if (!error) core->acceptor.set_option(asio::socket_base::reuse_address(true), error);
    if (!error) core->acceptor.bind(endpoint, error);
    if (!error) core->acceptor.listen(asio::socket_base::max_listen_connections, error);
    if (error) {
        throw std::runtime_error("the peer cannot listen on " + options_.bind_address + ":" +
                                 std::to_string(options_.port) + ": " + error.message() +
                                 "; pick another port or 0 for any free one");
    }
    core->port = core->acceptor.local_endpoint().port();
    port_ = core->port;
    Accept(core.get());
    core->thread = std::thread([raw = core.get()] {
        for (;;) {
            try {
                raw->context.run();
                return;
            } catch (const std::exception& failure) {
                engine::Log::Error(std::string("peer: unexpected failure: ") + failure.what());
            }
        }
    });
    core_ = std::move(core);
}

void Peer::Stop() {
    if (!core_ || core_->stopped) return;
    Core* core = core_.get();
    core->stopped = true;
    asio::post(core->context, [raw = core] {
        beast::error_code ignored;
        raw->acceptor.close(ignored);
        for (auto& weak : raw->connections) {
            if (auto connection = weak.lock()) connection->Drop();
        }
    });
    core->work.reset();
    // Give the drops a moment to go out, then stop whatever still waits
    // (slow downloads, idle HTTP connections).
    asio::post(core->context, [raw = core] {
        auto timer =
            std::make_shared<asio::steady_timer>(raw->context, std::chrono::milliseconds(50));
        timer->async_wait([raw, timer](beast::error_code) { raw->context.stop(); });
    });
    if (core->thread.joinable()) core->thread.join();
}

std::string Peer::WebSocketUrl() const {
    return std::string(options_.tls ? "wss://" : "ws://") + options_.bind_address + ":" +
           std::to_string(port_) + std::string(kGamePath);
}

std::string Peer::HttpUrl(std::string_view path) const {
    return std::string(options_.tls ? "https://" : "http://") + options_.bind_address + ":" +
           std::to_string(port_) + std::string(path);
}

std::vector<ReceivedFrame> Peer::Frames() const {
    if (!core_) return {};
    std::lock_guard lock(core_->mutex);
    return core_->frames;
}

std::vector<std::string> Peer::HttpRequests() const {
    if (!core_) return {};
    std::lock_guard lock(core_->mutex);
    return core_->http_requests;
}

std::vector<std::string> Peer::TlsServerNames() const {
    if (!core_) return {};
    std::lock_guard lock(core_->mutex);
    return core_->server_names;
}

int Peer::ConnectionCount() const {
    if (!core_) return 0;
    std::lock_guard lock(core_->mutex);
    return core_->connection_count;
}

bool Peer::WaitForFrames(std::size_t count, std::chrono::milliseconds timeout) const {
    if (!core_) return false;
    std::unique_lock lock(core_->mutex);
    return core_->changed.wait_for(lock, timeout, [&] { return core_->frames.size() >= count; });
}

bool Peer::WaitForConnections(int count, std::chrono::milliseconds timeout) const {
    if (!core_) return false;
    std::unique_lock lock(core_->mutex);
    return core_->changed.wait_for(lock, timeout, [&] { return core_->connection_count >= count; });
}

void Peer::SendToAll(std::vector<std::uint8_t> frame) {
    if (!core_) return;
    asio::post(core_->context, [raw = core_.get(), frame = std::move(frame)] {
        for (auto& weak : raw->connections) {
            if (auto connection = weak.lock()) connection->SendFrame(frame);
        }
    });
}

void Peer::DropAll() {
    if (!core_) return;
    asio::post(core_->context, [raw = core_.get()] {
        for (auto& weak : raw->connections) {
            if (auto connection = weak.lock()) connection->Drop();
        }
    });
}

}  // namespace peer
