/*
 * Owns the listening socket and the thread that serves it, and passes calls from other threads on
 * to that thread. Start prepares everything on the caller's thread, queues the first accept and
 * only then launches the io thread. From there on links and acceptor are touched only by handlers
 * posted to the context, while the journal is read directly under its own lock. Stop ends the
 * thread but keeps the core, so the records can still be read.
 */
#include "tools/peer/Peer.h"

#include <exception>
#include <stdexcept>

#include <boost/asio/post.hpp>
#include <boost/asio/steady_timer.hpp>

#include "engine/Log.h"
#include "tools/peer/PeerCore.h"

namespace peer {

namespace asio = boost::asio;
using tcp = boost::asio::ip::tcp;
using error_code = boost::system::error_code;

namespace {

// Takes one connection and then calls itself for the next. Handlers hold the core as a raw
// pointer, which works because the destructor joins the io thread before the core is freed.
void Accept(Peer::Core* core) {
    core->acceptor.async_accept(core->context, [core](error_code error, tcp::socket socket) {
        if (error) {
            if (error != asio::error::operation_aborted) {
                engine::Log::Warning("peer: accept failed: " + error.message());
            }
            // Closing the acceptor in Stop completes the pending accept with an error, and this
            // ends the loop. After other failures it goes on accepting.
            if (!core->acceptor.is_open()) return;
        } else {
            ServeHttp(std::move(socket), core);
        }
        Accept(core);
    });
}

// Follows the shared clock file: every millisecond its time moves the
// followed clock on.
void PollSharedClock(Peer::Core* core) {
    core->shared_poll.expires_after(std::chrono::milliseconds(1));
    core->shared_poll.async_wait([core](error_code error) {
        if (error) return;
        core->FollowSharedClock();
        PollSharedClock(core);
    });
}

}  // namespace

Peer::Peer(Scenario scenario, PeerOptions options)
    : scenario_(std::move(scenario)), options_(std::move(options)) {}

Peer::~Peer() {
    Stop();
}

void Peer::Start() {
    // core_ is kept after Stop, so a Peer starts successfully at most once.
    if (core_) throw std::runtime_error("the peer is already running");
    // Held locally until the end: a throw on the way destroys the half-built core and leaves core_
    // empty, so Start can be tried again, for example with another port.
    auto core = std::make_unique<Core>(scenario_, options_);
    if (options_.tls) {
        const auto certificates = TestCertificates::Built();
        // The certificate and the key fall back to the built ones separately, so a caller with its
        // own certificate has to name both files.
        const std::string cert =
            options_.cert_file.empty() ? certificates.server_cert.string() : options_.cert_file;
        const std::string key =
            options_.key_file.empty() ? certificates.server_key.string() : options_.key_file;
        error_code error;
        SSL_CTX_set_min_proto_version(core->tls.native_handle(), TLS1_2_VERSION);
        core->tls.use_certificate_chain_file(cert, error);
        if (!error) core->tls.use_private_key_file(key, asio::ssl::context::pem, error);
        if (error) {
            throw std::runtime_error("the peer cannot load its certificate " + cert + " and key " +
                                     key + ": " + error.message() +
                                     "; build the peer_certificates target or pass --cert-dir");
        }
    }
    error_code error;
    const auto address = asio::ip::make_address(options_.bind_address, error);
    if (error) throw std::runtime_error("the peer cannot use the address " + options_.bind_address);
    const tcp::endpoint endpoint(address, options_.port);
    // Each step runs only if the one before succeeded, so error still holds the first failure when
    // it is reported.
    core->acceptor.open(endpoint.protocol(), error);
    if (!error) core->acceptor.set_option(asio::socket_base::reuse_address(true), error);
    if (!error) core->acceptor.bind(endpoint, error);
    if (!error) core->acceptor.listen(asio::socket_base::max_listen_connections, error);
    if (error) {
        throw std::runtime_error("the peer cannot listen on " + options_.bind_address + ":" +
                                 std::to_string(options_.port) + ": " + error.message() +
                                 "; pick another port or 0 for any free one");
    }
    // Read back from the socket because the requested port may be 0; if the system picks 49731,
    // that is what Port and the URLs give.
    core->port = core->acceptor.local_endpoint().port();
    // Done before the first accept, so the responder knows the port by the time a request comes
    // in.
    core->responder.SetPort(core->port);
    port_ = core->port;
    if (options_.clock == PeerOptions::Clock::Followed && !options_.clock_file.empty()) {
        std::string problem;
        if (!core->shared.Open(options_.clock_file, problem)) {
            throw std::runtime_error("the peer cannot follow the frame clock: " + problem);
        }
        // Published before polling begins, so the file does not show a due time when no wait has
        // been set yet.
        core->shared.PublishNextDue(engine::SharedClock::kNever);
        PollSharedClock(core.get());
    }
    // The accept is pending before the thread starts, so a client can be served as soon as run()
    // is entered.
    Accept(core.get());
    core->thread = std::thread([raw = core.get()] {
        // An exception from a handler comes out of run(), and Asio allows run() to be called again
        // afterwards. The loop thus loses that one handler and keeps the other connections going;
        // a normal return ends the thread.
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
    // Makes a second call harmless, such as the destructor's after an explicit Stop.
    if (!core_ || core_->stopped) return;
    Core* core = core_.get();
    core->stopped = true;
    // Posted because the io thread may be using the acceptor and the links right now.
    asio::post(core->context, [raw = core] {
        error_code ignored;
        raw->acceptor.close(ignored);
        raw->shared_poll.cancel();
        for (auto& weak : raw->links) {
            // Expired entries belong to connections already gone and are skipped.
            if (auto link = weak.lock()) link->Drop();
        }
    });
    // Lets run() return by itself if nothing is left to do.
    core->work.reset();
    // Give the drops a moment to go out, then stop whatever still waits
    // (slow downloads, idle HTTP connections).
    asio::post(core->context, [raw = core] {
        // This handler is posted after the one that drops the links, so the 50 milliseconds begin
        // once the drops have been asked for. The timer is held by its own handler, as its
        // destruction would cancel the wait.
        auto timer =
            std::make_shared<asio::steady_timer>(raw->context, std::chrono::milliseconds(50));
        timer->async_wait([raw, timer](error_code) { raw->context.stop(); });
    });
    if (core->thread.joinable()) core->thread.join();
    // Waits still pending hold shared pointers to their connections and would keep them alive.
    // Cleared after the join, when the io thread can no longer add or run any.
    core->followed.Clear();
}

void Peer::FollowClock(double seconds) {
    if (!core_ || options_.clock != PeerOptions::Clock::Followed) return;
    // MoveTo hands back the waits that have run out; posting them makes them run on the io thread,
    // in the order returned, rather than on the caller's.
    for (auto& then : core_->followed.MoveTo(seconds)) asio::post(core_->context, std::move(then));
}

std::string Peer::WebSocketUrl() const {
    // The port is 0 until Start has succeeded, so the URL is of use only after that.
    return std::string(options_.tls ? "wss://" : "ws://") + options_.bind_address + ":" +
           std::to_string(port_) + std::string(kGamePath);
}

std::string Peer::HttpUrl(std::string_view path) const {
    return std::string(options_.tls ? "https://" : "http://") + options_.bind_address + ":" +
           std::to_string(port_) + std::string(path);
}

std::vector<ReceivedFrame> Peer::Frames() const {
    // Before Start there is no journal, so the readers return empty results and the waits below
    // return false at once.
    return core_ ? core_->journal.Frames() : std::vector<ReceivedFrame>{};
}

std::vector<std::string> Peer::HttpRequests() const {
    return core_ ? core_->journal.HttpRequests() : std::vector<std::string>{};
}

std::vector<std::string> Peer::TlsServerNames() const {
    return core_ ? core_->journal.ServerNames() : std::vector<std::string>{};
}

int Peer::ConnectionCount() const {
    return core_ ? core_->journal.ConnectionCount() : 0;
}

std::size_t Peer::SentFrameCount() const {
    return core_ ? core_->journal.SentFrameCount() : 0;
}

bool Peer::WaitForFrames(std::size_t count, std::chrono::milliseconds timeout) const {
    return core_ && core_->journal.WaitForFrames(count, timeout);
}

bool Peer::WaitForConnections(int count, std::chrono::milliseconds timeout) const {
    return core_ && core_->journal.WaitForConnections(count, timeout);
}

void Peer::SendToAll(std::vector<std::uint8_t> frame) {
    if (!core_) return;
    // Returns before anything is sent. The frame moves into the handler and is copied for each
    // live connection, whose own queue then sends it after what is already waiting there.
    asio::post(core_->context, [raw = core_.get(), frame = std::move(frame)] {
        for (auto& weak : raw->links) {
            if (auto link = weak.lock()) link->SendFrame(frame);
        }
    });
}

void Peer::DropAll() {
    if (!core_) return;
    // The drop takes its turn in each connection's queue, so frames queued earlier go out first.
    asio::post(core_->context, [raw = core_.get()] {
        for (auto& weak : raw->links) {
            if (auto link = weak.lock()) link->Drop();
        }
    });
}

}  // namespace peer
