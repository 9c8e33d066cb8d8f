/*
 * Runs GET downloads as jobs on the network thread and hands their results to the main thread
 * through the main inbox. Get checks the address, creates a job and returns its transfer; the job
 * then follows redirects hop by hop, gathering the body until End posts the outcome. Job state
 * such as ended_ and body_ changes in handlers posted to the io_context, so Start, Abort and
 * Shutdown only post. Jobs hold their transfer weakly, and the client holds its jobs weakly.
 */
#include "engine/net/BeastHttpClient.h"

#include <boost/asio/post.hpp>

#include "engine/Inbox.h"
#include "engine/Log.h"
#include "engine/net/HttpFetchJob.h"
#include "engine/net/NetworkThread.h"
#include "engine/net/TlsClient.h"
#include "engine/net/Url.h"

namespace engine {
namespace net_detail {
namespace {

// The weak pointer is locked only when the inbox runs the event, so a transfer dropped by then
// gets no report. The lambda is mutable so that the body can be moved on instead of copied.
void PostCompletion(std::weak_ptr<HttpTransfer> transfer, HttpOutcome outcome, int status,
                    std::vector<std::uint8_t> body, std::string error) {
    Inbox::Main().Post([transfer = std::move(transfer), outcome, status, body = std::move(body),
                        error = std::move(error)]() mutable {
        if (auto alive = transfer.lock()) {
            alive->ReportCompletion(outcome, status, std::move(body), std::move(error));
        }
    });
}

// Cuts the trailing zeros of std::to_string: 2.5 gives "2.500000" and then "2.5"; 10 gives
// "10.000000", then "10.", then "10".
std::string FormatSeconds(double seconds) {
    std::string text = std::to_string(seconds);
    text.erase(text.find_last_not_of('0') + 1);
    if (!text.empty() && text.back() == '.') text.pop_back();
    return text;
}

}  // namespace

FetchJob::FetchJob(boost::asio::io_context& io, std::shared_ptr<boost::asio::ssl::context> tls,
                   NetSettings settings, std::string url, HttpRequestOptions options,
                   std::weak_ptr<HttpTransfer> transfer)
    : io_(io),
      tls_(std::move(tls)),
      settings_(std::move(settings)),
      first_address_(url),
      address_(std::move(url)),
      options_(options),
      transfer_(std::move(transfer)),
      deadline_(io) {
    // A request can lower the configured body limit but not raise it: with 5000 configured, 1000
    // gives 1000 and 9000 leaves 5000. Zero or less keeps the configured limit.
    if (options_.max_body_bytes > 0 && options_.max_body_bytes < settings_.max_http_body_bytes) {
        settings_.max_http_body_bytes = static_cast<std::size_t>(options_.max_body_bytes);
    }
}

void FetchJob::Start() {
    boost::asio::post(io_, [self = shared_from_this()] {
        // The timer is set once, not per hop, so the limit covers the whole chain of redirects.
        // Zero or less means no limit.
        if (self->options_.timeout_seconds > 0) {
            self->deadline_.expires_after(std::chrono::duration_cast<std::chrono::nanoseconds>(
                std::chrono::duration<double>(self->options_.timeout_seconds)));
            self->deadline_.async_wait([weak = std::weak_ptr<FetchJob>(self)](
                                           boost::system::error_code error) {
                auto job = weak.lock();
                // A cancelled wait arrives with an error. ended_ covers a wait that had already
                // expired when End or Abort cancelled it.
                if (error || !job || job->ended_) return;
                job->timed_out_ = true;
                job->Fail("the time limit passed");
            });
        }
        self->Hop(self->address_);
    });
}

// Ends the job silently: ended_ is set without going through End, so no completion is posted and
// later calls to End or Fail do nothing.
void FetchJob::Abort() {
    boost::asio::post(io_, [self = shared_from_this()] {
        if (self->ended_) return;
        self->ended_ = true;
        self->deadline_.cancel();
        if (self->close_current_) self->close_current_();
    });
}

void FetchJob::Shutdown() {
    boost::asio::post(io_, [self = shared_from_this()] {
        self->End(HttpOutcome::NetworkError,
                  "the HTTP client was shut down before " + self->first_address_ + " finished");
    });
}

// Every address passes through here, the first and each redirect target, so the scheme and TLS
// checks hold for all of them.
void FetchJob::Hop(const std::string& address) {
    address_ = address;
    const auto url = ParseUrl(address);
    if (!url || (url->scheme != "http" && url->scheme != "https")) {
        return End(HttpOutcome::NetworkError,
                   "\"" + address + "\" is not an http:// or https:// address; check the settings");
    }
    if (url->Secure() && !tls_) {
        return End(HttpOutcome::NetworkError,
                   "downloading " + address + " needs TLS, which could not be set up");
    }
    StartFetch(shared_from_this(), *url);
}

void FetchJob::Headers(int status, std::optional<std::uint64_t> total) {
    status_ = status;
    progress_->status = status;
    // -1 stands for an unknown length; PostProgress turns it back into an empty optional.
    progress_->total = total ? static_cast<std::int64_t>(*total) : -1;
}

bool FetchJob::Append(const std::uint8_t* data, std::size_t size) {
    if (ended_) return false;
    // Checked before the bytes are stored, so body_ never grows past the limit. With a limit of
    // 1000 and 900 held, 100 more are taken and 101 end the job.
    if (body_.size() + size > settings_.max_http_body_bytes) {
        End(HttpOutcome::NetworkError, "the answer from " + first_address_ + " is larger than " +
                                           std::to_string(settings_.max_http_body_bytes) +
                                           " bytes and was refused");
        return false;
    }
    body_.insert(body_.end(), data, data + size);
    progress_->received = body_.size();
    PostProgress();
    return true;
}

void FetchJob::PostProgress() {
    // At most one progress event waits in the inbox. Three chunks arriving before it runs give one
    // report, carrying the newest count.
    if (progress_->posted.exchange(true)) return;
    Inbox::Main().Post([transfer = transfer_, progress = progress_] {
        // Cleared before the values are read: a chunk that comes in during the report then posts a
        // new event instead of being lost.
        progress->posted = false;
        auto alive = transfer.lock();
        if (!alive) return;
        const std::int64_t total = progress->total.load();
        alive->ReportProgress(progress->status.load(), progress->received.load(),
                              total >= 0 ? std::optional<std::uint64_t>(total) : std::nullopt);
    });
}

// Status 400 and above is an HttpError, yet End still passes on the body received with it.
void FetchJob::Complete() {
    if (status_ >= 400) {
        return End(HttpOutcome::HttpError, "the server answered " + first_address_ +
                                               " with status " + std::to_string(status_));
    }
    End(HttpOutcome::Succeeded, {});
}

void FetchJob::Fail(const std::string& why) {
    if (ended_) return;
    // Checked first so that the message names the time limit.
    if (timed_out_) {
        return End(HttpOutcome::NetworkError,
                   "downloading " + first_address_ + " timed out after " +
                       FormatSeconds(options_.timeout_seconds) +
                       " s; check the address and the network, then try again");
    }
    // Certificate refusals are passed on as they are, without the advice to try again.
    if (why.rfind("the certificate of ", 0) == 0) return End(HttpOutcome::NetworkError, why);
    End(HttpOutcome::NetworkError, "downloading " + address_ + " failed (" + why +
                                       "); check the address and the network, then try again");
}

void FetchJob::Redirect(const std::string& location) {
    if (ended_) return;
    if (++redirects_ > kMaxRedirects) {
        return End(HttpOutcome::NetworkError, "downloading " + first_address_ + " failed (more than " +
                                                  std::to_string(kMaxRedirects) + " redirects)");
    }
    // This parses: Hop ends the job on an address that does not, and an ended job has returned
    // above.
    const Url from = *ParseUrl(address_);
    const std::string next = ResolveLocation(from, location);
    // What came over a verified connection must not be handed over to one
    // that anybody on the way can read and rewrite.
    if (from.Secure()) {
        // A target that does not parse goes on to Hop, which reports it.
        const auto to = ParseUrl(next);
        if (to && !to->Secure()) {
            return End(HttpOutcome::NetworkError,
                       "downloading " + first_address_ + " failed: " + address_ +
                           " redirects to the plain http address " + next +
                           ", which is refused; an https download stays on https");
        }
    }
    // The redirect's own body must not end up in front of the final one.
    body_.clear();
    status_ = 0;
    Hop(next);
}

// The first outcome wins. ended_ is set before anything is closed, so handlers woken by the
// closing find the job finished and report nothing more.
void FetchJob::End(HttpOutcome outcome, std::string error) {
    if (ended_) return;
    ended_ = true;
    deadline_.cancel();
    if (close_current_) close_current_();
    close_current_ = nullptr;
    if (outcome != HttpOutcome::Succeeded) Log::Warning("HTTP: " + error);
    PostCompletion(transfer_, outcome, status_, std::move(body_), std::move(error));
}

}  // namespace net_detail

BeastHttpClient::BeastHttpClient(NetSettings settings) : settings_(std::move(settings)) {
    Inbox::Main();  // outlives the network thread, which posts into it
}

BeastHttpClient::~BeastHttpClient() {
    // Only posts: each running job stays alive through its posted handler and reports after the
    // client is gone.
    for (auto& [id, weak] : jobs_) {
        if (auto job = weak.lock()) job->Shutdown();
    }
}

std::shared_ptr<HttpTransfer> BeastHttpClient::Get(const std::string& url,
                                                   HttpRequestOptions options) {
    auto transfer = std::make_shared<HttpTransfer>(url);
    const auto parsed = ParseUrl(url);
    if (!parsed || (parsed->scheme != "http" && parsed->scheme != "https")) {
        const std::string error =
            "\"" + url + "\" is not an http:// or https:// address; check the settings";
        Log::Warning("HTTP: " + error);
        // Early failures also go through the inbox, so the caller gets a transfer in every case.
        net_detail::PostCompletion(transfer, HttpOutcome::NetworkError, 0, {}, error);
        return transfer;
    }
    if (!tls_tried_) {
        // One TLS context for every download, loaded when the first is asked for;
        // also an http:// address may redirect to https://.
        tls_tried_ = true;
        // A failure is remembered, not retried. http addresses still go ahead without TLS; Hop
        // refuses them if they redirect to https.
        tls_ = MakeTlsContext(settings_, tls_problem_);
    }
    if (!tls_ && parsed->Secure()) {
        Log::Warning("HTTP: " + tls_problem_);
        net_detail::PostCompletion(transfer, HttpOutcome::NetworkError, 0, {}, tls_problem_);
        return transfer;
    }
    if (!thread_) thread_ = NetworkThread::Shared();
    // Drops entries of jobs that no longer exist, so the map does not grow with each download.
    for (auto it = jobs_.begin(); it != jobs_.end();) {
        it = it->second.expired() ? jobs_.erase(it) : std::next(it);
    }
    auto job = std::make_shared<net_detail::FetchJob>(thread_->Context(), tls_, settings_, url,
                                                      options, transfer);
    jobs_[++last_id_] = job;
    transfer->SetAbortHook([weak = std::weak_ptr<net_detail::FetchJob>(job)] {
        if (auto alive = weak.lock()) alive->Abort();
    });
    job->Start();
    return transfer;
}

}  // namespace engine
