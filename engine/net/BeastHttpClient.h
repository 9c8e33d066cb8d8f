#pragma once

// The real HTTP client: GET downloads on the network thread the WebSocket
// uses, over the same TLS library. Transfers run in parallel; their progress
// and completion reach the main thread through the main inbox. HTTPS always
// verifies the certificate chain (the system store, or the CA file of the
// settings) and the host name. Redirects are followed (at most five), only to
// http and https addresses, and never from https to plain http.

#include <cstdint>
#include <map>
#include <memory>
#include <string>

#include "engine/net/HttpClient.h"
#include "engine/net/NetSettings.h"

namespace boost::asio::ssl {
class context;
}

namespace engine {

class NetworkThread;
namespace net_detail {
class FetchJob;
}

class BeastHttpClient final : public HttpClient {
  public:
    explicit BeastHttpClient(NetSettings settings = {});
    // Transfers still running end as network errors at the next drain.
    ~BeastHttpClient() override;

    std::shared_ptr<HttpTransfer> Get(const std::string& url,
                                      HttpRequestOptions options = {}) override;

  private:
    NetSettings settings_;
    std::shared_ptr<NetworkThread> thread_;
    std::shared_ptr<boost::asio::ssl::context> tls_;
    std::string tls_problem_;
    bool tls_tried_ = false;
    std::uint64_t last_id_ = 0;
    std::map<std::uint64_t, std::weak_ptr<net_detail::FetchJob>> jobs_;  // main thread
};

}  // namespace engine
