#pragma once

// An HttpClient for unit tests of game code. The test scripts answers per
// URL, or leaves a URL unscripted and moves its transfers on by hand
// (progress, completion). Every GET is recorded. A body larger than the
// request's max_body_bytes ends as a network error, as with the real client. Answers travel through
// the main inbox, so they arrive when the test drains it, as real ones do.

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/net/HttpClient.h"

namespace engine {

struct FakeHttpResponse {
    int status = 200;
    std::string body;
    // Not empty: the transfer fails as a network error with this text (status
    // and body are ignored).
    std::string network_error;

    static FakeHttpResponse Ok(std::string body) { return {200, std::move(body), {}}; }
    static FakeHttpResponse Status(int status, std::string body = {}) {
        return {status, std::move(body), {}};
    }
    static FakeHttpResponse NetworkFailure(std::string text) { return {0, {}, std::move(text)}; }
};

class FakeHttpClient final : public HttpClient {
  public:
    FakeHttpClient();
    ~FakeHttpClient() override;

    // Every later GET of url is answered with response at the next drain.
    void SetResponse(const std::string& url, FakeHttpResponse response);
    void ClearResponses();

    std::shared_ptr<HttpTransfer> Get(const std::string& url,
                                      HttpRequestOptions options = {}) override;

    // Every URL asked for, in order.
    const std::vector<std::string>& Requests() const;
    // URLs of the transfers that game code aborted (or dropped while running).
    const std::vector<std::string>& Aborted() const;
    // Transfers of unscripted URLs that are still running.
    std::size_t PendingCount() const;
    // Moves on the oldest pending transfer of url; false when there is none.
    bool SendProgress(const std::string& url, std::uint64_t received,
                      std::optional<std::uint64_t> total = std::nullopt);
    bool Complete(const std::string& url, FakeHttpResponse response);

    struct State;

  private:
    std::shared_ptr<State> state_;
};

}  // namespace engine
