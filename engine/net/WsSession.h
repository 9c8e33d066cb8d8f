/*
 * Drives one connection as a chain of asynchronous steps: host lookup, TCP connect, TLS handshake
 * if any, WebSocket handshake, then a read loop beside a write queue. Start, Send and Stop merely
 * post to the io_context, and the flags and the queue carry no lock, so the code relies on a
 * single thread running that context. Pending operations hold a shared pointer to the session,
 * which keeps it alive until they finish. Two flags end the chain: stopping_ for a silent end
 * asked for by the owner, failed_ for one that is reported through the poster.
 */
#pragma once

// The session template behind BeastWebSocket, for a plain or a TLS stream.
// Built by BeastSessionPlain.cpp and BeastSessionTls.cpp only.

#include <openssl/err.h>
#include <openssl/ssl.h>

#include <chrono>
#include <deque>
#include <optional>
#include <sstream>
#include <type_traits>

#include <boost/asio/ip/tcp.hpp>
#include <boost/asio/post.hpp>
#include <boost/asio/ssl/error.hpp>
#include <boost/asio/ssl/stream.hpp>
#include <boost/asio/steady_timer.hpp>
#include <boost/beast/core.hpp>
#include <boost/beast/websocket.hpp>

#include "engine/Log.h"
#include "engine/net/BeastSession.h"
#include "engine/net/TlsClient.h"

namespace engine::net_detail {

namespace beast = boost::beast;
namespace websocket = boost::beast::websocket;
namespace asio = boost::asio;
namespace ssl = boost::asio::ssl;
using tcp = boost::asio::ip::tcp;

// Zero and negative settings become one millisecond, so a time-out is still armed; 2.5 becomes
// 2500 milliseconds.
inline std::chrono::steady_clock::duration Seconds(double seconds) {
    if (seconds <= 0) seconds = 0.001;
    return std::chrono::duration_cast<std::chrono::steady_clock::duration>(
        std::chrono::duration<double>(seconds));
}

inline std::string FormatSeconds(double seconds) {
    std::ostringstream text;
    text << seconds;
    return text.str();
}

// Must be owned by a shared_ptr before Start, Send or Stop is called, because shared_from_this
// throws without one. The constructor therefore starts nothing.
template <bool kTls>
class WsSession final : public BeastWebSocket::Session,
                        public std::enable_shared_from_this<WsSession<kTls>> {
    // Asio's own TLS stream: Beast's wrapper around it only merges buffers,
    // and costs a fifth more to build.
    using Stream = std::conditional_t<kTls, websocket::stream<ssl::stream<beast::tcp_stream>>,
                                      websocket::stream<beast::tcp_stream>>;

  public:
    WsSession(asio::io_context& context, std::unique_ptr<ssl::context> tls, Url url,
              std::string url_text, NetSettings settings, WebSocketBase::Poster poster)
        : context_(context),
          tls_(std::move(tls)),
          url_(std::move(url)),
          url_text_(std::move(url_text)),
          settings_(std::move(settings)),
          poster_(std::move(poster)),
          resolver_(context),
          timer_(context) {
        if constexpr (kTls) {
            ws_.emplace(context, *tls_);
        } else {
            ws_.emplace(context);
        }
    }

    void Start() override {
        asio::post(context_, [self = this->shared_from_this()] { self->BeginConnect(); });
    }

    void Send(Bytes frame) override {
        asio::post(context_, [self = this->shared_from_this(), frame = std::move(frame)]() mutable {
            self->QueueWrite(std::move(frame));
        });
    }

    void Stop() override {
        asio::post(context_, [self = this->shared_from_this()] { self->DoStop(); });
    }

  private:
    void BeginConnect() {
        if (stopping_) return;
        // One deadline covers everything from the lookup to the end of the WebSocket handshake,
        // where it is cancelled.
        timer_.expires_after(Seconds(settings_.connect_timeout_seconds));
        timer_.async_wait([self = this->shared_from_this()](beast::error_code error) {
            // Cancelling the timer also runs this handler, with an error, and must not count as a
            // time-out.
            if (!error) self->OnTimeout();
        });
        resolver_.async_resolve(url_.host, std::to_string(url_.port),
                                [self = this->shared_from_this()](
                                    beast::error_code error, tcp::resolver::results_type results) {
                                    self->OnResolved(error, results);
                                });
    }

    // Reports nothing itself. Cancelling the lookup and closing the socket make the pending step
    // complete with an error; its handler calls Fail, and Describe sees timed_out_ and words it as
    // a time-out. The open_ test covers an expiry that was already queued when the handshake
    // finished.
    void OnTimeout() {
        if (open_ || stopping_ || failed_) return;
        timed_out_ = true;
        resolver_.cancel();
        beast::get_lowest_layer(*ws_).close();
    }

    void OnResolved(beast::error_code error, const tcp::resolver::results_type& results) {
        if (stopping_) return;
        if (error) return Fail("looking up the host", error);
        beast::get_lowest_layer(*ws_).async_connect(
            results,
            [self = this->shared_from_this()](beast::error_code error, const tcp::endpoint&) {
                self->OnConnected(error);
            });
    }

    void OnConnected(beast::error_code error) {
        if (stopping_) return;
        if (error) return Fail("connecting", error);
        if constexpr (kTls) {
            // Has to come before the handshake, during which the server's certificate is checked.
            if (!RequireHostName(ws_->next_layer().native_handle(), url_.host)) {
                return Fail("setting up the host-name check",
                            beast::error_code(static_cast<int>(ERR_get_error()),
                                              asio::error::get_ssl_category()));
            }
            ws_->next_layer().async_handshake(
                ssl::stream_base::client,
                [self = this->shared_from_this()](beast::error_code error) {
                    self->OnTlsHandshake(error);
                });
        } else {
            WebSocketHandshake();
        }
    }

    void OnTlsHandshake(beast::error_code error) {
        if (stopping_) return;
        if (error) return Fail("the TLS handshake", error);
        WebSocketHandshake();
    }

    void WebSocketHandshake() {
        websocket::stream_base::timeout timeouts{};
        // Bounds the opening and the closing handshakes; no idle limit and no
        // pings of our own, the game's reply watchdog notices a silent server.
        timeouts.handshake_timeout = Seconds(settings_.connect_timeout_seconds);
        timeouts.idle_timeout = websocket::stream_base::none();
        timeouts.keep_alive_pings = false;
        ws_->set_option(timeouts);
        // Has to be set before the handshake starts, because the decorator edits the upgrade
        // request that it sends.
        ws_->set_option(websocket::stream_base::decorator([](websocket::request_type& request) {
            request.set(beast::http::field::user_agent, "Velkora");
        }));
        ws_->read_message_max(settings_.max_message_bytes);
        ws_->async_handshake(url_.HostHeader(), url_.target,
                             [self = this->shared_from_this()](beast::error_code error) {
                                 self->OnWebSocketHandshake(error);
                             });
    }

    void OnWebSocketHandshake(beast::error_code error) {
        if (stopping_) return;
        if (error) return Fail("the WebSocket handshake", error);
        timer_.cancel();
        open_ = true;
        ws_->binary(true);
        // Posted before the first read is armed, so the open event is ahead of any message in the
        // inbox; Deliver drops messages that arrive before the state is Open.
        poster_.Open();
        Read();
    }

    void Read() {
        ws_->async_read(buffer_,
                        [self = this->shared_from_this()](beast::error_code error, std::size_t) {
                            self->OnRead(error);
                        });
    }

    void OnRead(beast::error_code error) {
        if (stopping_) return;
        if (error == websocket::error::closed) {
            // Marks the end as reported, so a write that fails after this raises no second close
            // event.
            failed_ = true;
            const auto& reason = ws_->reason();
            poster_.Close(static_cast<int>(reason.code),
                          std::string(reason.reason.data(), reason.reason.size()));
            return;
        }
        if (error) return Fail("receiving", error);
        bool room = true;
        if (ws_->got_binary()) {
            const auto data = buffer_.cdata();
            const auto* begin = static_cast<const std::uint8_t*>(data.data());
            // The bytes are copied out, so the buffer can be reused at once. The callback holds a
            // weak pointer, so a resume waiting in the inbox does not keep the session alive.
            room = poster_.Message(Bytes(begin, begin + data.size()),
                                   [weak = this->weak_from_this()] {
                                       if (auto self = weak.lock()) self->Resume();
                                   });
        } else {
            Log::Debug("WebSocket: a text message from the server was ignored");
        }
        // Also done for ignored text messages, since async_read appends to whatever the buffer
        // still holds.
        buffer_.consume(buffer_.size());
        // A full inbox: no read is armed until the game has caught up, so
        // the socket's buffers fill and TCP holds the server back.
        if (!room) {
            paused_ = true;
            return;
        }
        Read();
    }

    // Main thread (the inbox's resume): reading goes on, on the network thread.
    void Resume() {
        // Running as a posted task, this comes after the OnRead that was told there is no room has
        // set paused_. A second resume finds paused_ false and starts no second read, which Beast
        // does not allow alongside the first.
        asio::post(context_, [self = this->shared_from_this()] {
            if (!self->paused_) return;
            self->paused_ = false;
            if (!self->stopping_ && !self->failed_) self->Read();
        });
    }

    void QueueWrite(Bytes frame) {
        if (stopping_ || failed_ || !open_) return;
        outgoing_.push_back(std::move(frame));
        if (!writing_) Write();
    }

    void Write() {
        writing_ = true;
        // asio::buffer does not copy; the frame must stay at the front of the queue until
        // OnWritten removes it.
        ws_->async_write(asio::buffer(outgoing_.front()),
                         [self = this->shared_from_this()](beast::error_code error, std::size_t) {
                             self->OnWritten(error);
                         });
    }

    void OnWritten(beast::error_code error) {
        writing_ = false;
        outgoing_.pop_front();
        if (stopping_) {
            // A stop was waiting for this write. Whether the write succeeded no longer matters, as
            // nothing is reported after a stop.
            if (close_after_write_) CloseHandshake();
            return;
        }
        if (error) return Fail("sending", error);
        if (!outgoing_.empty()) Write();
    }

    void DoStop() {
        if (stopping_) return;
        stopping_ = true;
        timer_.cancel();
        resolver_.cancel();
        if (open_ && !failed_) {
            // Beast allows one write-like operation at a time; the close frame
            // waits for the message being written.
            while (outgoing_.size() > (writing_ ? 1u : 0u)) outgoing_.pop_back();
            // With three frames queued and the first being written, the other two have just been
            // discarded unsent.
            if (writing_) {
                close_after_write_ = true;
            } else {
                CloseHandshake();
            }
            return;
        }
        // Not open yet, or already failed: closing the socket ends a pending connect or handshake,
        // and its handler returns on stopping_.
        beast::get_lowest_layer(*ws_).close();
    }

    // Reached with no write in progress. The peer's answer is waited for up to handshake_timeout,
    // and the socket is closed whatever the result.
    void CloseHandshake() {
        ws_->async_close(websocket::close_code::normal,
                         [self = this->shared_from_this()](beast::error_code) {
                             beast::get_lowest_layer(*self->ws_).close();
                         });
    }

    void Fail(const char* stage, beast::error_code error) {
        if (failed_ || stopping_) return;
        // Set before the socket is closed: that completes the other pending operations with
        // errors, and their calls to Fail must return at the test above.
        failed_ = true;
        timer_.cancel();
        const std::string text = Describe(stage, error);
        Log::Warning("WebSocket: " + text);
        beast::get_lowest_layer(*ws_).close();
        poster_.Fail(text);
    }

    std::string Describe(const char* stage, beast::error_code error) const {
        // Checked first, since the error at hand is then merely the cancelled operation's.
        if (timed_out_) {
            return "connecting to " + url_text_ + " timed out after " +
                   FormatSeconds(settings_.connect_timeout_seconds) +
                   " s; check the server address and the network, then try again";
        }
        if constexpr (kTls) {
            SSL* ssl = const_cast<Stream&>(*ws_).next_layer().native_handle();
            if (const std::string refusal = CertificateRefusal(ssl); !refusal.empty()) {
                return "the certificate of " + url_text_ + " was refused (" + refusal +
                       "); check that the address names the right server and that the CA file "
                       "setting names the authority that signed its certificate";
            }
        }
        return std::string(stage) + " failed for " + url_text_ + ": " + error.message() +
               "; check the server address and the network, then try again";
    }

    asio::io_context& context_;
    std::unique_ptr<ssl::context> tls_;  // outlives ws_, which refers to it
    Url url_;
    std::string url_text_;
    NetSettings settings_;
    WebSocketBase::Poster poster_;
    tcp::resolver resolver_;
    asio::steady_timer timer_;
    std::optional<Stream> ws_;
    beast::flat_buffer buffer_;
    std::deque<Bytes> outgoing_;
    // Stays true after a failure, so it is tested together with failed_.
    bool open_ = false;
    bool writing_ = false;
    bool stopping_ = false;
    bool failed_ = false;
    bool timed_out_ = false;
    bool close_after_write_ = false;
    bool paused_ = false;  // reading waits for room in the inbox
};

}  // namespace engine::net_detail
