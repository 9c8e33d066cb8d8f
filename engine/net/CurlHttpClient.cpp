/*
 * Downloads URLs with libcurl on one worker thread and reports the results on the main thread. Get
 * checks the address, creates a transfer and queues a start; the worker loop turns that into a Job
 * around a curl easy handle, drives the handles through one multi handle and posts progress and
 * outcome to the main inbox. The request queues and the stop flag cross threads under the mutex,
 * the progress numbers as atomics. The worker holds transfers weakly, so one that its caller has
 * dropped gets no report.
 */
#include "engine/net/CurlHttpClient.h"

#include <curl/curl.h>

#include <atomic>
#include <cmath>
#include <map>
#include <mutex>
#include <thread>
#include <vector>

#include "engine/Inbox.h"
#include "engine/Log.h"
#include "engine/net/Url.h"

namespace engine {
namespace {

// The static local runs curl_global_init once, on the first call, even if threads race for it;
// later calls return the stored result.
bool InitialiseCurl() {
    static const bool ready = curl_global_init(CURL_GLOBAL_DEFAULT) == CURLE_OK;
    return ready;
}

// Rounds up and gives at least 1, because curl takes 0 as its default or as no limit: 0.0025 s
// becomes 3 ms, and 0 s becomes 1 ms.
long Milliseconds(double seconds) {
    return static_cast<long>(std::ceil(std::max(0.001, seconds) * 1000.0));
}

// What the worker shares with the main thread about one transfer's progress:
// the latest numbers, and whether an update is already waiting in the inbox
// (so that a fast download posts one update per drain, not one per packet).
struct ProgressShare {
    std::atomic<std::uint64_t> received{0};
    std::atomic<std::int64_t> total{-1};
    std::atomic<int> status{0};
    std::atomic<bool> posted{false};
};

// Get also calls this, on the main thread, so a failure found there arrives at a later drain and
// not inside Get. The lambda is mutable so that body and error can be moved out of it.
void PostCompletion(std::weak_ptr<HttpTransfer> transfer, HttpOutcome outcome, int status,
                    std::vector<std::uint8_t> body, std::string error) {
    Inbox::Main().Post([transfer = std::move(transfer), outcome, status, body = std::move(body),
                        error = std::move(error)]() mutable {
        if (auto alive = transfer.lock()) {
            alive->ReportCompletion(outcome, status, std::move(body), std::move(error));
        }
    });
}

}  // namespace

class CurlHttpClient::Worker {
  public:
    explicit Worker(NetSettings settings) : settings_(std::move(settings)) {
        if (!InitialiseCurl()) Log::Error("HTTP: libcurl could not be initialised");
        Inbox::Main();  // outlives the worker, which posts into it
        multi_ = curl_multi_init();
        // Started in the constructor body because thread_ is declared before the mutex and the
        // queues, which Run uses at once.
        thread_ = std::thread([this] { Run(); });
    }

    ~Worker() {
        {
            std::lock_guard lock(mutex_);
            stopping_ = true;
        }
        curl_multi_wakeup(multi_);
        thread_.join();
        // After the join, jobs_ and starts_ can be used here without the lock. An easy handle must
        // leave the multi handle before its cleanup, and the multi handle goes last.
        for (auto& [id, job] : jobs_) {
            curl_multi_remove_handle(multi_, job->easy);
            curl_easy_cleanup(job->easy);
            PostCompletion(job->transfer, HttpOutcome::NetworkError, 0, {},
                           "the HTTP client was shut down before " + job->url + " finished");
        }
        for (auto& start : starts_) {
            PostCompletion(start.transfer, HttpOutcome::NetworkError, 0, {},
                           "the HTTP client was shut down before " + start.url + " started");
        }
        curl_multi_cleanup(multi_);
    }

    // Main thread.
    void Start(std::uint64_t id, std::string url, HttpRequestOptions options,
               std::weak_ptr<HttpTransfer> transfer) {
        {
            std::lock_guard lock(mutex_);
            starts_.push_back({id, std::move(url), options, std::move(transfer)});
        }
        // Cuts short the worker's poll, which could otherwise sleep for up to a second before the
        // request is seen.
        curl_multi_wakeup(multi_);
    }

    // Main thread.
    void Abort(std::uint64_t id) {
        {
            std::lock_guard lock(mutex_);
            aborts_.push_back(id);
        }
        curl_multi_wakeup(multi_);
    }

  private:
    struct StartRequest {
        std::uint64_t id;
        std::string url;
        HttpRequestOptions options;
        std::weak_ptr<HttpTransfer> transfer;
    };

    // curl keeps raw pointers to the Job and its error buffer, so a Job stays at one heap address
    // and must outlive the use of its easy handle.
    struct Job {
        std::uint64_t id = 0;
        std::string url;
        CURL* easy = nullptr;
        std::weak_ptr<HttpTransfer> transfer;
        std::shared_ptr<ProgressShare> progress = std::make_shared<ProgressShare>();
        std::vector<std::uint8_t> body;
        std::size_t limit = 0;
        bool too_big = false;
        char error_buffer[CURL_ERROR_SIZE] = {};
    };

    // curl calls this for each piece of the body. A piece that would pass the limit is refused
    // whole: with a limit of 10 and 8 bytes stored, 3 more make 11 and set too_big, while 2 more
    // still fit.
    static std::size_t OnBody(char* data, std::size_t size, std::size_t count, void* user) {
        auto* job = static_cast<Job*>(user);
        const std::size_t bytes = size * count;
        if (job->body.size() + bytes > job->limit) {
            job->too_big = true;
            return 0;  // makes curl end the transfer with a write error
        }
        job->body.insert(job->body.end(), data, data + bytes);
        return bytes;
    }

    // Returns 0 on every path, since another value would make curl abort the transfer. curl also
    // calls it when nothing new has arrived, so an unchanged count above 0 is skipped.
    static int OnProgress(void* user, curl_off_t total, curl_off_t now, curl_off_t, curl_off_t) {
        auto* job = static_cast<Job*>(user);
        auto& share = *job->progress;
        if (static_cast<std::uint64_t>(now) == share.received.load() && now != 0) return 0;
        long status = 0;
        curl_easy_getinfo(job->easy, CURLINFO_RESPONSE_CODE, &status);
        share.received = static_cast<std::uint64_t>(now);
        // curl gives 0 while the length is unknown; -1 records that, and the transfer receives
        // nullopt.
        share.total = total > 0 ? static_cast<std::int64_t>(total) : -1;
        share.status = static_cast<int>(status);
        // The numbers are stored before this test, so an update already waiting delivers the
        // newest ones: 100, 200 and 300 bytes between two drains give one report of 300.
        if (now == 0 || share.posted.exchange(true)) return 0;
        Inbox::Main().Post([transfer = job->transfer, progress = job->progress] {
            // Cleared before the numbers are read. If it were cleared afterwards, bytes arriving
            // in between would post no update of their own and could go unreported.
            progress->posted = false;
            auto alive = transfer.lock();
            if (!alive) return;
            const std::int64_t total_bytes = progress->total.load();
            alive->ReportProgress(
                progress->status.load(), progress->received.load(),
                total_bytes >= 0 ? std::optional<std::uint64_t>(total_bytes) : std::nullopt);
        });
        return 0;
    }

    void Run() {
        for (;;) {
            std::vector<StartRequest> starts;
            std::vector<std::uint64_t> aborts;
            {
                // Swapping the queues out keeps the lock short, so the main thread does not wait
                // while curl works.
                std::lock_guard lock(mutex_);
                if (stopping_) return;
                starts.swap(starts_);
                aborts.swap(aborts_);
            }
            // Starts go before aborts: when both for one transfer arrive in the same round, Drop
            // must find the job in jobs_, or the transfer would run on.
            for (auto& start : starts) Begin(std::move(start));
            for (auto id : aborts) Drop(id);

            int running = 0;
            curl_multi_perform(multi_, &running);
            int left = 0;
            while (CURLMsg* message = curl_multi_info_read(multi_, &left)) {
                if (message->msg != CURLMSG_DONE) continue;
                Job* job = nullptr;
                curl_easy_getinfo(message->easy_handle, CURLINFO_PRIVATE, &job);
                // The result is copied out here because Finish removes the handle, after which
                // curl's message is no longer valid.
                if (job) Finish(*job, message->data.result);
            }
            // A wakeup sent before this call makes it return at once, so a request queued after
            // the swap does not wait out the 1000 ms.
            curl_multi_poll(multi_, nullptr, 0, 1000, nullptr);
        }
    }

    // Both failure paths post a completion themselves, because a job that never reaches jobs_ is
    // seen neither by Finish nor by the destructor.
    void Begin(StartRequest start) {
        auto job = std::make_unique<Job>();
        job->id = start.id;
        job->url = start.url;
        job->transfer = start.transfer;
        job->limit = settings_.max_http_body_bytes;
        job->easy = curl_easy_init();
        if (!job->easy) {
            PostCompletion(job->transfer, HttpOutcome::NetworkError, 0, {},
                           "the HTTP client could not start " + job->url);
            return;
        }
        CURL* easy = job->easy;
        curl_easy_setopt(easy, CURLOPT_URL, job->url.c_str());
        curl_easy_setopt(easy, CURLOPT_PRIVATE, job.get());
        curl_easy_setopt(easy, CURLOPT_PROTOCOLS_STR, "http,https");
        curl_easy_setopt(easy, CURLOPT_REDIR_PROTOCOLS_STR, "http,https");
        curl_easy_setopt(easy, CURLOPT_FOLLOWLOCATION, 1L);
        curl_easy_setopt(easy, CURLOPT_MAXREDIRS, 5L);
        // Keeps curl from using signals for timeouts; they affect the whole process and do not
        // suit a program with several threads.
        curl_easy_setopt(easy, CURLOPT_NOSIGNAL, 1L);
        curl_easy_setopt(easy, CURLOPT_USERAGENT, "Velkora");
        curl_easy_setopt(easy, CURLOPT_ERRORBUFFER, job->error_buffer);
        curl_easy_setopt(easy, CURLOPT_CONNECTTIMEOUT_MS,
                         Milliseconds(settings_.connect_timeout_seconds));
        if (start.options.timeout_seconds > 0) {
            curl_easy_setopt(easy, CURLOPT_TIMEOUT_MS, Milliseconds(start.options.timeout_seconds));
        }
        if (settings_.http_stall_timeout_seconds > 0) {
            // Ends a transfer that stays below 1 byte per second for this long. The cast drops
            // fractions, so 2.9 becomes 2; the lower bound keeps 0.5 from becoming 0, which would
            // switch the check off.
            curl_easy_setopt(easy, CURLOPT_LOW_SPEED_LIMIT, 1L);
            curl_easy_setopt(easy, CURLOPT_LOW_SPEED_TIME,
                             std::max(1L, static_cast<long>(settings_.http_stall_timeout_seconds)));
        }
        // Lets curl refuse an answer by its declared length before the body is read; OnBody covers
        // answers that declare none.
        curl_easy_setopt(easy, CURLOPT_MAXFILESIZE_LARGE,
                         static_cast<curl_off_t>(settings_.max_http_body_bytes));
        // Verification is always on; only the trust anchors can be chosen.
        curl_easy_setopt(easy, CURLOPT_SSL_VERIFYPEER, 1L);
        curl_easy_setopt(easy, CURLOPT_SSL_VERIFYHOST, 2L);
        if (!settings_.ca_file.empty()) {
            curl_easy_setopt(easy, CURLOPT_CAINFO, settings_.ca_file.c_str());
            // Clears curl's built-in certificate directory, whose authorities could otherwise be
            // accepted besides those in the chosen file.
            curl_easy_setopt(easy, CURLOPT_CAPATH, nullptr);
        }
        curl_easy_setopt(easy, CURLOPT_WRITEFUNCTION, &Worker::OnBody);
        curl_easy_setopt(easy, CURLOPT_WRITEDATA, job.get());
        // curl leaves progress off by default and would then not call OnProgress.
        curl_easy_setopt(easy, CURLOPT_NOPROGRESS, 0L);
        curl_easy_setopt(easy, CURLOPT_XFERINFOFUNCTION, &Worker::OnProgress);
        curl_easy_setopt(easy, CURLOPT_XFERINFODATA, job.get());
        if (curl_multi_add_handle(multi_, easy) != CURLM_OK) {
            curl_easy_cleanup(easy);
            PostCompletion(job->transfer, HttpOutcome::NetworkError, 0, {},
                           "the HTTP client could not start " + job->url);
            return;
        }
        // std::move is only a cast here, so job->id is still readable when the key is worked out.
        jobs_[job->id] = std::move(job);
    }

    // An unknown id is normal, as a transfer may finish before its abort is read. Nothing is
    // posted, so an aborted job ends silently.
    void Drop(std::uint64_t id) {
        auto found = jobs_.find(id);
        if (found == jobs_.end()) return;
        curl_multi_remove_handle(multi_, found->second->easy);
        curl_easy_cleanup(found->second->easy);
        jobs_.erase(found);
    }

    // too_big is tested first, because curl reports that case as a mere write error. A status of
    // 400 or more is no curl error with these options, so a 404 arrives with CURLE_OK, becomes
    // HttpError and keeps its body.
    void Finish(Job& job, CURLcode result) {
        long status = 0;
        curl_easy_getinfo(job.easy, CURLINFO_RESPONSE_CODE, &status);
        HttpOutcome outcome = HttpOutcome::Succeeded;
        std::string error;
        if (job.too_big || result == CURLE_FILESIZE_EXCEEDED) {
            outcome = HttpOutcome::NetworkError;
            error = "the answer from " + job.url + " is larger than " + std::to_string(job.limit) +
                    " bytes and was refused";
        } else if (result == CURLE_PEER_FAILED_VERIFICATION || result == CURLE_SSL_CACERT_BADFILE) {
            outcome = HttpOutcome::NetworkError;
            error = "the certificate of " + job.url + " was refused (" + Detail(job, result) +
                    "); check that the address names the right server and that the CA file "
                    "setting names the authority that signed its certificate";
        } else if (result != CURLE_OK) {
            outcome = HttpOutcome::NetworkError;
            error = "downloading " + job.url + " failed (" + Detail(job, result) +
                    "); check the address and the network, then try again";
        } else if (status >= 400) {
            outcome = HttpOutcome::HttpError;
            error = "the server answered " + job.url + " with status " + std::to_string(status);
        }
        if (outcome != HttpOutcome::Succeeded) Log::Warning("HTTP: " + error);
        PostCompletion(job.transfer, outcome, static_cast<int>(status), std::move(job.body),
                       std::move(error));
        // Destroys the job that the reference points to, so it has to stay the last step.
        Drop(job.id);
    }

    // curl may leave the buffer empty; the general text for the result code then stands in.
    static std::string Detail(const Job& job, CURLcode result) {
        return job.error_buffer[0] != '\0' ? std::string(job.error_buffer)
                                           : std::string(curl_easy_strerror(result));
    }

    NetSettings settings_;
    CURLM* multi_ = nullptr;
    std::thread thread_;
    std::mutex mutex_;
    bool stopping_ = false;
    std::vector<StartRequest> starts_;
    std::vector<std::uint64_t> aborts_;
    std::map<std::uint64_t, std::unique_ptr<Job>> jobs_;  // worker thread only
};

// The worker copies settings_, which is declared before worker_ and is therefore ready by then.
CurlHttpClient::CurlHttpClient(NetSettings settings)
    : settings_(std::move(settings)), worker_(std::make_shared<Worker>(settings_)) {}

// Abort hooks hold the worker weakly, so releasing worker_ here ends it and joins its thread.
CurlHttpClient::~CurlHttpClient() = default;

std::shared_ptr<HttpTransfer> CurlHttpClient::Get(const std::string& url,
                                                  HttpRequestOptions options) {
    static std::uint64_t last_id = 0;  // main thread only
    auto transfer = std::make_shared<HttpTransfer>(url);
    const auto parsed = ParseUrl(url);
    if (!parsed || (parsed->scheme != "http" && parsed->scheme != "https")) {
        const std::string error =
            "\"" + url + "\" is not an http:// or https:// address; check the settings";
        Log::Warning("HTTP: " + error);
        // The caller gets a transfer even for a bad address, and has until the next drain to
        // attach its handlers.
        PostCompletion(transfer, HttpOutcome::NetworkError, 0, {}, error);
        return transfer;
    }
    const std::uint64_t id = ++last_id;
    // A weak reference, since the transfer may outlive the client; aborting it then does nothing.
    transfer->SetAbortHook([worker = std::weak_ptr<Worker>(worker_), id] {
        if (auto alive = worker.lock()) alive->Abort(id);
    });
    worker_->Start(id, url, options, transfer);
    return transfer;
}

}  // namespace engine
