#pragma once

// HTTP GET downloads as game code sees them. A download is an HttpTransfer
// that game code can poll once per frame (IsDone, BytesReceived, Progress)
// or listen to; its state changes and events happen on the main thread only,
// when the network inbox is drained.
//
//   auto transfer = engine::Net::Http().Get(url);
//   transfer->OnComplete().Add([](const engine::HttpTransfer& t) {
//       if (t.Succeeded()) Use(t.Text());
//   });
//
// or, in a routine (see Routine.h), awaited in one line:
//
//   std::shared_ptr<engine::HttpTransfer> transfer = engine::Net::Http().Get(url);
//   co_await *transfer;
//   if (transfer->Succeeded()) Use(transfer->Text());
//
// Dropping the last reference to a transfer that still runs aborts it.

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/Event.h"

namespace engine {

enum class HttpOutcome {
    Running,
    Succeeded,     // the whole body arrived with a status below 400
    HttpError,     // the server answered with a status of 400 or more
    NetworkError,  // no complete answer: refused, timed out, certificate refused, too big...
    Aborted,       // Abort() was called
};

const char* HttpOutcomeName(HttpOutcome outcome);

struct HttpRequestOptions {
    // The whole transfer must end within this time; 0: no overall limit (the
    // stall limit of the settings still applies).
    double timeout_seconds = 0;
    // The largest body taken; a transfer whose body grows past it ends as a
    // network error at once, without reading the rest. 0: the settings' limit
    // (a smaller one of the settings also holds).
    std::uint64_t max_body_bytes = 0;
};

class HttpTransfer {
  public:
    explicit HttpTransfer(std::string url);
    ~HttpTransfer();
    // Transfers made and not yet ended (main thread): a scripted run on a
    // shared frame clock waits in real time while one runs.
    static int RunningCount();
    HttpTransfer(const HttpTransfer&) = delete;
    HttpTransfer& operator=(const HttpTransfer&) = delete;

    const std::string& Url() const { return url_; }
    HttpOutcome Outcome() const { return outcome_; }
    bool IsDone() const { return outcome_ != HttpOutcome::Running; }
    bool Succeeded() const { return outcome_ == HttpOutcome::Succeeded; }
    // Network error, error status or abort.
    bool Failed() const { return IsDone() && !Succeeded(); }
    // The HTTP status of the answer; 0 until the headers have arrived.
    int StatusCode() const { return status_code_; }
    std::uint64_t BytesReceived() const { return bytes_received_; }
    // The size the server announced, when it announced one.
    std::optional<std::uint64_t> TotalBytes() const { return total_bytes_; }
    // Fraction 0..1 of the body received; 0 while the size is unknown and 1
    // once the transfer has succeeded.
    double Progress() const;
    // The body; complete once the transfer has succeeded (also kept for an
    // error status, as servers put their explanation there).
    const std::vector<std::uint8_t>& Bytes() const { return body_; }
    std::string Text() const { return std::string(body_.begin(), body_.end()); }
    // What went wrong, for the log; empty while running and after success.
    const std::string& Error() const { return error_; }

    // Stops the transfer. It ends as Aborted at once and raises no more events.
    void Abort();

    // Raised when more of the body has arrived.
    Event<const HttpTransfer&>& OnProgress() { return progress_; }
    // Raised once, when the transfer ends in any way other than Abort().
    Event<const HttpTransfer&>& OnComplete() { return complete_; }

    // For implementations of HttpClient, on the main thread: the hook that
    // Abort() calls, and the two ways a transfer moves on.
    void SetAbortHook(std::function<void()> hook) { abort_hook_ = std::move(hook); }
    void ReportProgress(int status_code, std::uint64_t received,
                        std::optional<std::uint64_t> total);
    void ReportCompletion(HttpOutcome outcome, int status_code, std::vector<std::uint8_t> body,
                          std::string error);

  private:
    std::string url_;
    HttpOutcome outcome_ = HttpOutcome::Running;
    int status_code_ = 0;
    std::uint64_t bytes_received_ = 0;
    std::optional<std::uint64_t> total_bytes_;
    std::vector<std::uint8_t> body_;
    std::string error_;
    std::function<void()> abort_hook_;
    Event<const HttpTransfer&> progress_;
    Event<const HttpTransfer&> complete_;
};

class HttpClient {
  public:
    HttpClient() = default;
    virtual ~HttpClient() = default;
    HttpClient(const HttpClient&) = delete;
    HttpClient& operator=(const HttpClient&) = delete;

    // Starts a GET of an http:// or https:// URL. Never returns null; an
    // unusable URL gives a transfer that fails at the next drain.
    virtual std::shared_ptr<HttpTransfer> Get(const std::string& url,
                                              HttpRequestOptions options = {}) = 0;
};

}  // namespace engine
