/*
 * Imitates an HTTP client without any network. Get records the URL and either posts the scripted
 * answer to the main inbox or parks the transfer as pending, until SendProgress or Complete moves
 * it on. Scripted and completed answers both go through PostAnswer, so they follow the same rules
 * for errors and size limits.
 */
#include "engine/net/FakeHttpClient.h"

#include <algorithm>
#include <map>

#include "engine/Inbox.h"

namespace engine {

// Kept behind a shared_ptr so that abort hooks can watch it weakly and do nothing once the client
// is gone.
struct FakeHttpClient::State {
    struct Pending {
        std::uint64_t id;
        std::string url;
        std::weak_ptr<HttpTransfer> transfer;
        std::uint64_t max_body_bytes = 0;
    };
    std::map<std::string, FakeHttpResponse> responses;
    std::vector<std::string> requests;
    std::vector<std::string> aborted;
    std::vector<Pending> pending;
    std::uint64_t last_id = 0;
};

namespace {

// The first matching case wins: network error, then size, then status. A limit of 0 means none;
// with a limit of 10, a body of 10 bytes passes and one of 11 is refused, even if its status is
// 404.
void PostAnswer(std::weak_ptr<HttpTransfer> transfer, FakeHttpResponse response,
                std::uint64_t max_body_bytes) {
    Inbox::Main().Post([transfer = std::move(transfer), response = std::move(response),
                        max_body_bytes] {
        auto alive = transfer.lock();
        if (!alive) return;
        if (!response.network_error.empty()) {
            alive->ReportCompletion(HttpOutcome::NetworkError, 0, {}, response.network_error);
            return;
        }
        if (max_body_bytes > 0 && response.body.size() > max_body_bytes) {
            alive->ReportCompletion(HttpOutcome::NetworkError, response.status, {},
                                    "the answer from " + alive->Url() + " is larger than " +
                                        std::to_string(max_body_bytes) + " bytes and was refused");
            return;
        }
        std::vector<std::uint8_t> body(response.body.begin(), response.body.end());
        if (response.status >= 400) {
            alive->ReportCompletion(HttpOutcome::HttpError, response.status, std::move(body),
                                    "the server answered " + alive->Url() + " with status " +
                                        std::to_string(response.status));
            return;
        }
        // Success sends one progress report with the full size before completion, and it must come
        // first because the next line moves the body away.
        alive->ReportProgress(response.status, body.size(), body.size());
        alive->ReportCompletion(HttpOutcome::Succeeded, response.status, std::move(body), {});
    });
}

}  // namespace

FakeHttpClient::FakeHttpClient() : state_(std::make_shared<State>()) {}

FakeHttpClient::~FakeHttpClient() = default;

// Replaces an earlier script for the URL. Transfers already pending are not answered by it; they
// still need Complete.
void FakeHttpClient::SetResponse(const std::string& url, FakeHttpResponse response) {
    state_->responses[url] = std::move(response);
}

void FakeHttpClient::ClearResponses() {
    state_->responses.clear();
}

std::shared_ptr<HttpTransfer> FakeHttpClient::Get(const std::string& url,
                                                  HttpRequestOptions options) {
    auto transfer = std::make_shared<HttpTransfer>(url);
    state_->requests.push_back(url);
    const std::uint64_t id = ++state_->last_id;
    transfer->SetAbortHook([state = std::weak_ptr<State>(state_), id, url] {
        auto alive = state.lock();
        if (!alive) return;
        alive->aborted.push_back(url);
        // Matches by id and not by URL, since several transfers of one URL can be pending. A
        // scripted transfer has no entry here, so only its URL is recorded.
        std::erase_if(alive->pending, [id](const State::Pending& p) { return p.id == id; });
    });
    const auto scripted = state_->responses.find(url);
    if (scripted != state_->responses.end()) {
        // The response is copied, so changing or clearing the script later does not alter an
        // answer already posted.
        PostAnswer(transfer, scripted->second, options.max_body_bytes);
    } else {
        state_->pending.push_back({id, url, transfer, options.max_body_bytes});
    }
    return transfer;
}

const std::vector<std::string>& FakeHttpClient::Requests() const {
    return state_->requests;
}

const std::vector<std::string>& FakeHttpClient::Aborted() const {
    return state_->aborted;
}

std::size_t FakeHttpClient::PendingCount() const {
    return state_->pending.size();
}

bool FakeHttpClient::SendProgress(const std::string& url, std::uint64_t received,
                                  std::optional<std::uint64_t> total) {
    // New transfers are appended, so the first match is the oldest one. It stays pending, and
    // further progress can follow.
    for (const auto& pending : state_->pending) {
        if (pending.url != url) continue;
        Inbox::Main().Post([transfer = pending.transfer, received, total] {
            if (auto alive = transfer.lock()) alive->ReportProgress(200, received, total);
        });
        return true;
    }
    return false;
}

bool FakeHttpClient::Complete(const std::string& url, FakeHttpResponse response) {
    auto found = std::find_if(state_->pending.begin(), state_->pending.end(),
                              [&url](const State::Pending& p) { return p.url == url; });
    if (found == state_->pending.end()) return false;
    // Posting comes before the erase, which destroys the entry that holds the transfer and its
    // limit.
    PostAnswer(found->transfer, std::move(response), found->max_body_bytes);
    state_->pending.erase(found);
    return true;
}

}  // namespace engine
