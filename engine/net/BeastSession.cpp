// The network half of one BeastWebSocket connection, plain or TLS.

#include "engine/net/BeastSession.h"

#include <openssl/err.h>

#include <chrono>
#include <deque>
#include <sstream>

#include <boost/asio/ip/tcp.hpp>
#include <boost/asio/post.hpp>
#include <boost/asio/ssl/error.hpp>
#include <boost/asio/steady_timer.hpp>
#include <boost/beast/websocket/error.hpp>
#include <boost/beast/websocket/rfc6455.hpp>

#include "engine/Log.h"
#include "engine/net/TlsClient.h"
#include "engine/net/WsStream.h"

namespace engine {
namespace {

namespace asio = boost::asio;
namespace ssl = boost::asio::ssl;
using tcp = boost::asio::ip::tcp;
using error_code = boost::system::error_code;

// Zero or less becomes one millisecond, so such a setting means an almost immediate timeout, not
// an unlimited wait.
std::chrono::steady_clock::duration Seconds(double seconds) {
    if (seconds <= 0) seconds = 0.001;
    return std::chrono::duration_cast<std::chrono::steady_clock::duration>(
        std::chrono::duration<double>(seconds));
}

// The stream's default format adds no trailing zeros: 10 gives "10" and 2.5 gives "2.5".
std::string FormatSeconds(double seconds) {
    std::ostringstream text;
    text << seconds;
    return text.str();
}

// One connection, from host lookup to close. The public methods only post to the io_context, so
// the members are used by its handlers and need no lock. Each pending operation holds a shared
// pointer to the session, which keeps it alive until the handler has run. stopping_ silences all
// reports after Stop; failed_ marks a connection that is over, whether by an error or by the
// server's close.
class WsSession final : public BeastWebSocket::Session,
                        public std::enable_shared_from_this<WsSession> {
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
          timer_(context),
          ws_(TransportStream(context, tls_.get())) {}

    void Start() override {
        asio::post(context_, [self = shared_from_this()] { self->BeginConnect(); });
    }

    void Send(Bytes frame) override {
        asio::post(context_, [self = shared_from_this(), frame = std::move(frame)]() mutable {
            self->QueueWrite(std::move(frame));
        });
    }

    void Stop() override {
        asio::post(context_, [self = shared_from_this()] { self->DoStop(); });
    }

  private:
    void BeginConnect() {
        // Stop may have been handled before this ran.
        if (stopping_) return;
        // One timer covers lookup, connecting, the TLS handshake and the WebSocket handshake; it
        // is cancelled only when the connection opens, fails or is stopped.
        timer_.expires_after(Seconds(settings_.connect_timeout_seconds));
        timer_.async_wait([self = shared_from_this()](error_code error) {
            if (!error) self->OnTimeout();
        });
        resolver_.async_resolve(
            url_.host, std::to_string(url_.port),
            [self = shared_from_this()](error_code error, tcp::resolver::results_type results) {
                self->OnResolved(error, results);
            });
    }

    // Reports nothing itself. Cancelling the lookup and closing the socket make the pending step
    // complete with an error, which reaches Fail, where timed_out_ selects the timeout text. The
    // check at the top covers a timer that expired just as the connection opened.
    void OnTimeout() {
        if (open_ || stopping_ || failed_) return;
        timed_out_ = true;
        resolver_.cancel();
        ws_.Lowest().close();
    }

    void OnResolved(error_code error, const tcp::resolver::results_type& results) {
        if (stopping_) return;
        if (error) return Fail("looking up the host", error);
        ws_.Lowest().async_connect(
            results, [self = shared_from_this()](error_code error, const tcp::endpoint&) {
                self->OnConnected(error);
            });
    }

    void OnConnected(error_code error) {
        if (stopping_) return;
        if (error) return Fail("connecting", error);
        if (ws_.Transport().IsTls()) {
            // Must come before the handshake, during which the certificate is examined.
            if (!RequireHostName(ws_.Transport().NativeHandle(), url_.host)) {
                return Fail(
                    "setting up the host-name check",
                    error_code(static_cast<int>(ERR_get_error()), asio::error::get_ssl_category()));
            }
            ws_.Transport().async_handshake(
                ssl::stream_base::client,
                [self = shared_from_this()](error_code error) { self->OnTlsHandshake(error); });
        } else {
            WebSocketHandshake();
        }
    }

    void OnTlsHandshake(error_code error) {
        if (stopping_) return;
        if (error) return Fail("the TLS handshake", error);
        WebSocketHandshake();
    }

    void WebSocketHandshake() {
        // The game's reply watchdog notices a silent server: the stream
        // needs no idle limit of its own.
        ws_.SetHandshakeTimeout(Seconds(settings_.connect_timeout_seconds));
        ws_.SetUserAgent("Velkora");
        // A longer message makes the read fail, which ends the connection through Fail.
        ws_.SetReadMessageMax(settings_.max_message_bytes);
        ws_.AsyncHandshake(url_.HostHeader(), url_.target,
                           AnyCompletion::ErrorOnly([self = shared_from_this()](error_code error) {
                               self->OnWebSocketHandshake(error);
                           }));
    }

    void OnWebSocketHandshake(error_code error) {
        if (stopping_) return;
        if (error) return Fail("the WebSocket handshake", error);
        timer_.cancel();
        open_ = true;
        ws_.SetBinary(true);
        // Posted before the first read is armed, so the opening is announced ahead of any message.
        poster_.Open();
        Read();
    }

    void Read() {
        ws_.AsyncRead(buffer_,
                      AnyCompletion([self = shared_from_this()](error_code error, std::size_t) {
                          self->OnRead(error);
                      }));
    }

    void OnRead(error_code error) {
        if (stopping_) return;
        if (error == boost::beast::websocket::error::closed) {
            // The server closed in an orderly way, so Close is posted with its code and reason
            // instead of Fail. Setting failed_ makes QueueWrite drop later frames and keeps DoStop
            // from starting a second close handshake.
            failed_ = true;
            poster_.Close(ws_.CloseCode(), ws_.CloseReason());
            return;
        }
        if (error) return Fail("receiving", error);
        bool room = true;
        if (ws_.GotBinary()) {
            // A flat_buffer holds the message in one contiguous piece, so a single range copies it
            // all. The copy is needed because the buffer is emptied below and reused.
            const auto data = buffer_.cdata();
            const auto* begin = static_cast<const std::uint8_t*>(data.data());
            room = poster_.Message(Bytes(begin, begin + data.size()), [weak = weak_from_this()] {
                if (auto self = weak.lock()) self->Resume();
            });
        } else {
            Log::Debug("WebSocket: a text message from the server was ignored");
        }
        // Reads append to the buffer; without this the next message would arrive behind the old
        // one.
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
        // Posting also settles the order: even if the inbox calls back at once, this runs after
        // OnRead has returned and set paused_. The paused_ check keeps a repeated call from arming
        // a second read, as Beast allows only one at a time.
        asio::post(context_, [self = shared_from_this()] {
            if (!self->paused_) return;
            self->paused_ = false;
            if (!self->stopping_ && !self->failed_) self->Read();
        });
    }

    void QueueWrite(Bytes frame) {
        // Frames sent before the connection is open are dropped, not kept for later.
        if (stopping_ || failed_ || !open_) return;
        outgoing_.push_back(std::move(frame));
        // Only one write may run at a time; otherwise OnWritten picks the frame up from the queue.
        if (!writing_) Write();
    }

    void Write() {
        writing_ = true;
        // The write uses the frame's memory in place, so the frame stays at the front until
        // OnWritten. Adding to the back of a deque does not move it.
        ws_.AsyncWrite(asio::buffer(outgoing_.front()),
                       AnyCompletion([self = shared_from_this()](error_code error, std::size_t) {
                           self->OnWritten(error);
                       }));
    }

    void OnWritten(error_code error) {
        writing_ = false;
        outgoing_.pop_front();
        // Checked before the error: after Stop even a failed write leads on to the close
        // handshake, and nothing is reported.
        if (stopping_) {
            if (close_after_write_) CloseHandshake();
            return;
        }
        if (error) return Fail("sending", error);
        if (!outgoing_.empty()) Write();
    }

    // Stops without telling the poster. An open connection gets a close handshake; one still being
    // set up has its socket closed, and the handlers that this wakes return on stopping_.
    void DoStop() {
        if (stopping_) return;
        stopping_ = true;
        timer_.cancel();
        resolver_.cancel();
        if (open_ && !failed_) {
            // Beast allows one write-like operation at a time; the close frame
            // waits for the message being written.
            while (outgoing_.size() > (writing_ ? 1u : 0u)) outgoing_.pop_back();
            if (writing_) {
                close_after_write_ = true;
            } else {
                CloseHandshake();
            }
            return;
        }
        ws_.Lowest().close();
    }

    void CloseHandshake() {
        ws_.AsyncClose(boost::beast::websocket::close_code::normal, {},
                       AnyCompletion::ErrorOnly([self = shared_from_this()](error_code) {
                           // The socket is closed whether or not the close handshake succeeded.
                           self->ws_.Lowest().close();
                       }));
    }

    // Reports the first failure only. Closing the socket makes other pending operations fail too,
    // and their calls return at the top.
    void Fail(const char* stage, error_code error) {
        if (failed_ || stopping_) return;
        failed_ = true;
        timer_.cancel();
        // Built before the socket is closed, while the TLS handle still reflects the failed
        // connection.
        const std::string text = Describe(stage, error);
        Log::Warning("WebSocket: " + text);
        ws_.Lowest().close();
        poster_.Fail(text);
    }

    std::string Describe(const char* stage, error_code error) {
        // The timeout comes first because the error at hand is then only the result of OnTimeout
        // closing the socket. Next comes a refused certificate, which explains more than a general
        // handshake error; an empty text means there was none.
        if (timed_out_) {
            return "connecting to " + url_text_ + " timed out after " +
                   FormatSeconds(settings_.connect_timeout_seconds) +
                   " s; check the server address and the network, then try again";
        }
        if (std::string refused = CertificateRefusalText(ws_.Transport().NativeHandle(), url_text_);
            !refused.empty()) {
            return refused;
        }
        return std::string(stage) + " failed for " + url_text_ + ": " + error.message() +
               "; check the server address and the network, then try again";
    }

    asio::io_context& context_;
    std::unique_ptr<ssl::context> tls_;  // null for a plain connection; outlives ws_
    Url url_;
    std::string url_text_;
    NetSettings settings_;
    WebSocketBase::Poster poster_;
    tcp::resolver resolver_;
    asio::steady_timer timer_;
    WsStream ws_;
    boost::beast::flat_buffer buffer_;
    std::deque<Bytes> outgoing_;
    bool open_ = false;
    bool writing_ = false;
    bool stopping_ = false;
    bool failed_ = false;
    bool timed_out_ = false;
    bool close_after_write_ = false;
    bool paused_ = false;  // reading waits for room in the inbox
};

}  // namespace

// Nothing happens on the network until Start is called. The session has to be owned by a
// shared_ptr, because its methods call shared_from_this.
std::shared_ptr<BeastWebSocket::Session> MakeSession(boost::asio::io_context& context,
                                                     std::unique_ptr<boost::asio::ssl::context> tls,
                                                     Url url, std::string url_text,
                                                     NetSettings settings,
                                                     WebSocketBase::Poster poster) {
    return std::make_shared<WsSession>(context, std::move(tls), std::move(url), std::move(url_text),
                                       std::move(settings), std::move(poster));
}

}  // namespace engine
