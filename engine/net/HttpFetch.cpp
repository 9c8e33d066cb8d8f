// One hop of an HTTP download: look-up, connect, TLS handshake with the host
// name checked, one GET, then the answer read as it arrives.

#include <openssl/err.h>

#include <array>
#include <chrono>
#include <optional>
#include <string>

#include <boost/asio/ip/tcp.hpp>
#include <boost/asio/post.hpp>
#include <boost/asio/ssl/error.hpp>
#include <boost/beast/core/flat_buffer.hpp>
#include <boost/beast/http.hpp>

#include "engine/net/HttpFetchJob.h"
#include "engine/net/TlsClient.h"
#include "engine/net/TransportStream.h"

namespace engine::net_detail {
namespace {

// Runs a hop as a chain of callbacks, from Start through OnHeader to a loop of ReadBody and
// OnBody. Each pending operation holds a shared_ptr to the hop, which keeps it alive until the
// callback has run. The callbacks test Ended() first, because the job may have ended while they
// waited.
class HttpFetch final : public std::enable_shared_from_this<HttpFetch> {
    using tcp = boost::asio::ip::tcp;
    using error_code = boost::system::error_code;

  public:
    HttpFetch(std::shared_ptr<FetchJob> job, Url url)
        : job_(std::move(job)),
          url_(std::move(url)),
          resolver_(job_->Io()),
          stream_(job_->Io(), url_.Secure() ? job_->Tls() : nullptr) {}

    void Start() {
        // A weak pointer, since the hop owns the job and a strong one kept in the job would form a
        // cycle.
        job_->SetCloser([weak = std::weak_ptr<HttpFetch>(shared_from_this())] {
            if (auto self = weak.lock()) self->Close();
        });
        resolver_.async_resolve(url_.host, std::to_string(url_.port),
                                [self = shared_from_this()](
                                    error_code error, const tcp::resolver::results_type& results) {
                                    self->OnResolved(error, results);
                                });
    }

  private:
    boost::beast::tcp_stream& Lowest() { return stream_.next_layer(); }

    // Converts seconds to clock ticks: 0.5 gives 500 ms, while zero or less gives 24 hours, as a
    // span of 0 would expire at once.
    static std::chrono::steady_clock::duration Limit(double seconds) {
        if (seconds <= 0) seconds = 24 * 3600;  // no limit of its own; the job's deadline rules
        return std::chrono::duration_cast<std::chrono::steady_clock::duration>(
            std::chrono::duration<double>(seconds));
    }

    // Makes pending operations finish with an error, so that their handlers let go of the hop.
    // Closing twice is harmless, as the error is dropped.
    void Close() {
        resolver_.cancel();
        error_code ignored;
        Lowest().socket().close(ignored);
    }

    void OnResolved(error_code error, const tcp::resolver::results_type& results) {
        if (job_->Ended()) return;
        if (error) return Fail("looking up " + url_.host, error);
        // This limit also covers the TLS handshake, because the clock is next set in SendRequest.
        Lowest().expires_after(Limit(job_->Settings().connect_timeout_seconds));
        Lowest().async_connect(results,
                               [self = shared_from_this()](error_code error, const tcp::endpoint&) {
                                   self->OnConnected(error);
                               });
    }

    void OnConnected(error_code error) {
        if (job_->Ended()) return;
        if (error) return Fail("connecting", error);
        if (stream_.IsTls()) {
            // Must precede the handshake, which sends the server name and checks the certificate
            // against the host.
            if (!RequireHostName(stream_.NativeHandle(), url_.host)) {
                return Fail("setting up the host-name check",
                            error_code(static_cast<int>(ERR_get_error()),
                                       boost::asio::error::get_ssl_category()));
            }
            stream_.async_handshake(
                boost::asio::ssl::stream_base::client,
                [self = shared_from_this()](error_code error) { self->OnHandshake(error); });
        } else {
            SendRequest();
        }
    }

    void OnHandshake(error_code error) {
        if (job_->Ended()) return;
        if (error) {
            // The text is empty when the handshake failed for a reason other than the certificate,
            // such as a timeout; the general message then serves.
            if (const std::string refused =
                    CertificateRefusalText(stream_.NativeHandle(), job_->Address());
                !refused.empty()) {
                return job_->Fail(refused);
            }
            return Fail("the TLS handshake", error);
        }
        SendRequest();
    }

    void SendRequest() {
        namespace http = boost::beast::http;
        // The request is a member because async_write reads it until OnWritten runs.
        request_.method(http::verb::get);
        request_.target(url_.target);
        request_.version(11);
        request_.set(http::field::host, url_.HostHeader());
        request_.set(http::field::user_agent, "Velkora");
        request_.set(http::field::connection, "close");
        Lowest().expires_after(Limit(job_->Settings().http_stall_timeout_seconds));
        http::async_write(
            stream_, request_,
            [self = shared_from_this()](error_code error, std::size_t) { self->OnWritten(error); });
    }

    void OnWritten(error_code error) {
        if (job_->Ended()) return;
        if (error) return Fail("sending the request", error);
        parser_.emplace();
        // Without this, Beast's default limit of 8 MB for a response body would apply.
        parser_->body_limit(job_->Settings().max_http_body_bytes);
        Lowest().expires_after(Limit(job_->Settings().http_stall_timeout_seconds));
        boost::beast::http::async_read_header(
            stream_, buffer_, *parser_,
            [self = shared_from_this()](error_code error, std::size_t) { self->OnHeader(error); });
    }

    void OnHeader(error_code error) {
        if (job_->Ended()) return;
        if (error) return Fail("receiving the answer", error);
        const auto& answer = parser_->get();
        const int status = static_cast<int>(answer.result_int());
        // A 302 with a Location starts another hop and its body is not read; a 304, or a 302
        // without a Location, is reported as the answer itself.
        if (status >= 300 && status < 400 && status != 304) {
            const auto location = answer[boost::beast::http::field::location];
            if (!location.empty()) {
                const std::string next(location.data(), location.size());
                Close();
                return job_->Redirect(next);
            }
        }
        const auto length = parser_->content_length();
        job_->Headers(status, length ? std::optional<std::uint64_t>(*length) : std::nullopt);
        ReadBody();
    }

    void ReadBody() {
        // Tested before reading, so that an answer without a body completes at once.
        if (parser_->is_done()) return job_->Complete();
        auto& body = parser_->get().body();
        body.data = chunk_.data();
        body.size = chunk_.size();
        // Renewed for each read, so it bounds silence and not the length of the download.
        Lowest().expires_after(Limit(job_->Settings().http_stall_timeout_seconds));
        boost::beast::http::async_read_some(
            stream_, buffer_, *parser_,
            [self = shared_from_this()](error_code error, std::size_t) { self->OnBody(error); });
    }

    void OnBody(error_code error) {
        if (job_->Ended()) return;
        // Only means that chunk_ is full; ReadBody offers the same array again.
        if (error == boost::beast::http::error::need_buffer) error = {};
        // The parser lowers size as it fills the array: 10000 left of 16384 means 6384 bytes
        // arrived. They are appended before the error is examined, and 0 means the read brought no
        // body bytes.
        const std::size_t got = chunk_.size() - parser_->get().body().size;
        if (got > 0 && !job_->Append(chunk_.data(), got)) return Close();
        if (error) return Fail("receiving the answer", error);
        ReadBody();
    }

    // Gives the job a message such as "connecting: nothing arrived in time". Does nothing once the
    // job has ended, so a late error cannot replace the first result.
    void Fail(const std::string& stage, error_code error) {
        if (job_->Ended()) return;
        Close();
        std::string detail = error.message();
        if (error == boost::beast::error::timeout) {
            detail = "nothing arrived in time";
        } else if (error == boost::beast::http::error::body_limit) {
            detail = "the answer is larger than " +
                     std::to_string(job_->Settings().max_http_body_bytes) + " bytes";
        }
        job_->Fail(stage + ": " + detail);
    }

    // The job and the URL are declared before the stream because its initialiser reads both.
    // Destruction runs in reverse, so the job's TLS context outlives the stream.
    std::shared_ptr<FetchJob> job_;
    Url url_;
    tcp::resolver resolver_;
    TransportStream stream_;  // TLS for an https:// address
    boost::beast::flat_buffer buffer_;
    boost::beast::http::request<boost::beast::http::empty_body> request_;
    std::optional<boost::beast::http::response_parser<boost::beast::http::buffer_body>> parser_;
    std::array<std::uint8_t, 16 * 1024> chunk_{};
};

}  // namespace

void StartFetch(const std::shared_ptr<FetchJob>& job, Url url) {
    // Start uses shared_from_this, so a shared_ptr must own the hop; after this statement the
    // look-up's handler keeps it alive.
    std::make_shared<HttpFetch>(job, std::move(url))->Start();
}

}  // namespace engine::net_detail
