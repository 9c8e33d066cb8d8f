// Reads HTTP requests on one accepted connection, plain or TLS: serves
// routes, or hands the connection over to the game side when it asks for the
// WebSocket upgrade.

#include <algorithm>
#include <chrono>
#include <memory>
#include <optional>
#include <string>

#include <boost/asio/steady_timer.hpp>
#include <boost/asio/write.hpp>
#include <boost/beast/core/flat_buffer.hpp>
#include <boost/beast/http.hpp>
#include <boost/beast/websocket/rfc6455.hpp>

#include "engine/Log.h"
#include "tools/peer/Streams.h"

namespace peer {
namespace {

namespace http = boost::beast::http;

// One accepted connection as a chain of handlers: Start, then Read, OnRequest and Respond, and
// back to Read while the connection is kept alive. A slow route leaves the loop through StartSlow
// and NextChunk, and a game upgrade moves the stream away. Each pending handler holds a shared
// pointer to the session, so ending the chain without starting another operation frees it and
// closes the socket.
class HttpSession final : public std::enable_shared_from_this<HttpSession> {
    using error_code = boost::beast::error_code;
    using tcp = boost::asio::ip::tcp;

  public:
    HttpSession(tcp::socket socket, Peer::Core* core)
        : stream_(std::move(socket), core->options.tls ? &core->tls : nullptr), core_(core) {}

    void Start() {
        // Bounds the TLS handshake; a plain connection replaces it at once with the limit set in
        // Read.
        Lowest().expires_after(std::chrono::seconds(10));
        if (stream_.IsTls()) {
            stream_.async_handshake(
                boost::asio::ssl::stream_base::server,
                [self = shared_from_this()](error_code error) {
                    if (error) {
                        engine::Log::Debug("peer: TLS handshake failed: " + error.message());
                        return;
                    }
                    // Null when the client named no host, which is recorded as an empty string, so
                    // the journal holds one entry per completed handshake.
                    const char* name =
                        SSL_get_servername(self->stream_.NativeHandle(), TLSEXT_NAMETYPE_host_name);
                    self->core_->journal.RecordServerName(name ? name : "");
                    self->Read();
                });
        } else {
            Read();
        }
    }

  private:
    boost::beast::tcp_stream& Lowest() { return stream_.next_layer(); }

    void Read() {
        // The read parses into this object, so the fields and body of the previous request have to
        // go first. buffer_ is kept, as it may already hold the start of the next request.
        request_ = {};
        // Set anew for each request, so it also limits how long a kept-alive connection may sit
        // idle. The deadline stays in force while an ordinary response is written.
        Lowest().expires_after(std::chrono::seconds(30));
        http::async_read(
            stream_, buffer_, request_,
            [self = shared_from_this()](error_code error, std::size_t) { self->OnRequest(error); });
    }

    void OnRequest(error_code error) {
        if (error) return;  // the client went away or sent nonsense
        const std::string target(request_.target());
        if (boost::beast::websocket::is_upgrade(request_)) {
            // Compares the whole target, so the game path with a query string added does not match
            // and gets the 404 below.
            if (target == kGamePath) {
                // The deadline belongs to the TCP layer and would otherwise go on to cut the game
                // connection 30 seconds after this read began.
                Lowest().expires_never();
                // stream_ and request_ are moved from here on, so the session must return without
                // touching them. The upgrade is not entered among the HTTP requests.
                StartGame(std::move(stream_), std::move(request_), core_);
                return;
            }
            core_->journal.RecordHttp(target);
            return Respond(http::status::not_found, "text/plain", "no WebSocket here", false);
        }
        core_->journal.RecordHttp(target);
        if (request_.method() != http::verb::get && request_.method() != http::verb::head) {
            return Respond(http::status::method_not_allowed, "text/plain", "GET only", false);
        }
        const Route* route = core_->responder.FindRoute(target);
        if (!route) return Respond(http::status::not_found, "text/plain", "not found", false);
        // Kept in a member because the chunked path writes straight from it over many handlers.
        body_ = route->expand ? core_->responder.Expand(route->body) : route->body;
        // drop_after_bytes is tested for being set, not for its value: 0 also takes the slow path
        // and, with a body that is not empty, sends the header alone before the cut.
        if (route->chunk_delay > 0 || route->drop_after_bytes) return StartSlow(*route);
        Respond(static_cast<http::status>(route->status), route->content_type, body_,
                request_.keep_alive(), core_->responder.Expand(route->location));
    }

    void Respond(http::status status, const std::string& type, std::string body, bool keep_alive,
                 const std::string& location = {}) {
        // Shared with the completion handler, since async_write only refers to the response and
        // needs it alive until the write is done.
        auto response =
            std::make_shared<http::response<http::string_body>>(status, request_.version());
        response->set(http::field::server, "velkora-peer");
        response->set(http::field::content_type, type);
        if (!location.empty()) response->set(http::field::location, location);
        response->body() = std::move(body);
        response->keep_alive(keep_alive);
        // Must follow the body and keep_alive, because it derives Content-Length from the body as
        // it stands.
        response->prepare_payload();
        http::async_write(stream_, *response,
                          [self = shared_from_this(), response](error_code error, std::size_t) {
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
        // A cut beyond the end is capped: 500 on a body of 100 bytes gives 100, and the response
        // then ends normally.
        stop_at_ =
            route.drop_after_bytes ? std::min(*route.drop_after_bytes, body_.size()) : body_.size();
        header_.result(static_cast<http::status>(route.status));
        header_.version(request_.version());
        header_.set(http::field::server, "velkora-peer");
        header_.set(http::field::content_type, route.content_type);
        // Announces the full body even when it will be cut, which is how the client can tell that
        // bytes are missing.
        header_.content_length(body_.size());
        // A slow response is the last on its connection, so sent_ never needs resetting.
        header_.keep_alive(false);
        // The pauses may add up to more than the 30 seconds set in Read.
        Lowest().expires_never();
        // The serializer refers to header_ and the write refers to the serializer, so both are
        // members.
        serializer_.emplace(header_);
        http::async_write_header(stream_, *serializer_,
                                 [self = shared_from_this()](error_code error, std::size_t) {
                                     if (!error) self->NextChunk();
                                 });
    }

    void NextChunk() {
        if (sent_ >= stop_at_) {
            if (stop_at_ < body_.size()) {
                Lowest().close();  // cut short on purpose
            } else {
                Shutdown();
            }
            return;
        }
        // With 100 bytes, a cut at 40 and chunks of 16, the writes are 16, 16 and 8; then sent_
        // reaches stop_at_ and the connection is closed with 60 bytes missing.
        const std::size_t size = std::min(chunk_bytes_, stop_at_ - sent_);
        boost::asio::async_write(
            stream_, boost::asio::buffer(body_.data() + sent_, size),
            [self = shared_from_this(), size](error_code error, std::size_t) {
                if (error) return;  // the client aborted
                self->sent_ += size;
                // The pause also follows the last chunk, so the close or shutdown comes one delay
                // after it.
                if (self->chunk_delay_ <= 0) return self->NextChunk();
                self->timer_.expires_after(
                    std::chrono::duration_cast<std::chrono::steady_clock::duration>(
                        std::chrono::duration<double>(self->chunk_delay_)));
                self->timer_.async_wait([self](error_code wait_error) {
                    if (!wait_error) self->NextChunk();
                });
            });
    }

    void Shutdown() {
        if (stream_.IsTls()) {
            // A client that does not answer the TLS shutdown is given two seconds; the socket is
            // closed whatever the result.
            Lowest().expires_after(std::chrono::seconds(2));
            stream_.async_shutdown(
                [self = shared_from_this()](error_code) { self->Lowest().close(); });
        } else {
            // Closes the sending side only, so the client sees the end of the stream after the
            // last byte; the socket itself goes with the session.
            Lowest().socket().shutdown(tcp::socket::shutdown_send, ignored_);
        }
    }

    engine::TransportStream stream_;
    Peer::Core* core_;
    boost::beast::flat_buffer buffer_;
    http::request<http::string_body> request_;
    std::string body_;
    http::response<http::empty_body> header_;
    std::optional<http::response_serializer<http::empty_body>> serializer_;
    // Built from stream_'s executor, so it must stay declared after stream_.
    boost::asio::steady_timer timer_{stream_.get_executor()};
    std::size_t chunk_bytes_ = 0;
    double chunk_delay_ = 0;
    std::size_t stop_at_ = 0;
    std::size_t sent_ = 0;
    error_code ignored_;
};

}  // namespace

void ServeHttp(boost::asio::ip::tcp::socket socket, Peer::Core* core) {
    std::make_shared<HttpSession>(std::move(socket), core)->Start();
}

}  // namespace peer
