#pragma once

// The real HTTP client: libcurl's multi interface on a worker thread of its
// own. Transfers run in parallel; their progress and completion reach the
// main thread through the main inbox. HTTPS always verifies the certificate
// chain (the system store, or the CA file of the settings) and the host name.
// Only http and https are followed, also across redirects.

#include <memory>
#include <string>

#include "engine/net/HttpClient.h"
#include "engine/net/NetSettings.h"

namespace engine {

class CurlHttpClient final : public HttpClient {
  public:
    explicit CurlHttpClient(NetSettings settings = {});
    // Stops the worker; transfers still running end as network errors at the
    // next drain.
    ~CurlHttpClient() override;

    std::shared_ptr<HttpTransfer> Get(const std::string& url,
                                      HttpRequestOptions options = {}) override;

    class Worker;

  private:
    NetSettings settings_;
    std::shared_ptr<Worker> worker_;
};

}  // namespace engine
