/*
 * Keeps the state of a download and tells its listeners about changes. A transfer starts as
 * Running and leaves that state once, through Abort or ReportCompletion; later reports are
 * ignored. The count of running transfers is a plain int, so all of this belongs on one thread.
 */
#include "engine/net/HttpClient.h"

#include <algorithm>

namespace engine {

const char* HttpOutcomeName(HttpOutcome outcome) {
    switch (outcome) {
        case HttpOutcome::Running:
            return "running";
        case HttpOutcome::Succeeded:
            return "succeeded";
        case HttpOutcome::HttpError:
            return "HTTP error";
        case HttpOutcome::NetworkError:
            return "network error";
        case HttpOutcome::Aborted:
            return "aborted";
    }
    return "unknown";
}

namespace {
int running_transfers = 0;
}  // namespace

HttpTransfer::HttpTransfer(std::string url) : url_(std::move(url)) {
    ++running_transfers;
}

HttpTransfer::~HttpTransfer() {
    // An ended transfer has already been taken off the count.
    if (IsDone()) return;
    --running_transfers;
    if (abort_hook_) abort_hook_();
}

int HttpTransfer::RunningCount() {
    return running_transfers;
}

double HttpTransfer::Progress() const {
    if (outcome_ == HttpOutcome::Succeeded) return 1.0;
    // An announced size of 0 would divide by zero. Otherwise 300 of 400 bytes gives 0.75, capped
    // at 1.
    if (!total_bytes_ || *total_bytes_ == 0) return 0.0;
    return std::min(1.0, static_cast<double>(bytes_received_) / static_cast<double>(*total_bytes_));
}

void HttpTransfer::Abort() {
    if (IsDone()) return;
    --running_transfers;
    outcome_ = HttpOutcome::Aborted;
    error_ = "aborted";
    // The state is set and the hook moved out first, so a nested Abort returns early and the hook
    // runs once.
    auto hook = std::move(abort_hook_);
    abort_hook_ = nullptr;
    if (hook) hook();
}

void HttpTransfer::ReportProgress(int status_code, std::uint64_t received,
                                  std::optional<std::uint64_t> total) {
    if (IsDone()) return;
    if (status_code != 0) status_code_ = status_code;
    if (total) total_bytes_ = total;
    // Status and size are stored even when no new bytes came, but no event is raised then.
    if (received == bytes_received_) return;
    bytes_received_ = received;
    // A copy, so that a handler may drop the last reference to this transfer.
    auto handlers = progress_;
    handlers.Invoke(*this);
}

void HttpTransfer::ReportCompletion(HttpOutcome outcome, int status_code,
                                    std::vector<std::uint8_t> body, std::string error) {
    if (IsDone() || outcome == HttpOutcome::Running) return;
    --running_transfers;
    outcome_ = outcome;
    status_code_ = status_code;
    // Keeps the progress count when a failed transfer delivers a smaller body.
    bytes_received_ = std::max<std::uint64_t>(bytes_received_, body.size());
    body_ = std::move(body);
    error_ = std::move(error);
    abort_hook_ = nullptr;
    auto handlers = complete_;
    handlers.Invoke(*this);
}

}  // namespace engine
