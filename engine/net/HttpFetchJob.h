#pragma once

// One HTTP download as the network thread runs it: the transfer it reports
// to, its overall time limit, and the redirects it follows. Each hop is an
// HttpFetch (HttpFetch.cpp) over a plain or a TLS stream; the job outlives its
// hops and ends exactly once. Network thread only, except where noted.

#include <atomic>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include <boost/asio/io_context.hpp>
#include <boost/asio/ssl/context.hpp>
#include <boost/asio/steady_timer.hpp>

#include "engine/net/HttpClient.h"
#include "engine/net/NetSettings.h"
#include "engine/net/Url.h"

namespace engine::net_detail {

class FetchJob : public std::enable_shared_from_this<FetchJob> {
  public:
    static constexpr int kMaxRedirects = 5;

    FetchJob(boost::asio::io_context& io, std::shared_ptr<boost::asio::ssl::context> tls,
             NetSettings settings, std::string url, HttpRequestOptions options,
             std::weak_ptr<HttpTransfer> transfer);

    // Any thread: queue the first hop, and the two ways a job is ended from
    // outside (Abort raises nothing; Shutdown ends it as a network error).
    void Start();
    void Abort();
    void Shutdown();

    boost::asio::io_context& Io() { return io_; }
    boost::asio::ssl::context* Tls() { return tls_.get(); }
    const NetSettings& Settings() const { return settings_; }
    // The address of the hop running now (the first one, or a redirect's).
    const std::string& Address() const { return address_; }
    bool Ended() const { return ended_; }

    // Called by the hop that runs now.
    void SetCloser(std::function<void()> close) { close_current_ = std::move(close); }
    void Headers(int status, std::optional<std::uint64_t> total);
    // False, and the job ended, when the body grows past the size limit.
    bool Append(const std::uint8_t* data, std::size_t size);
    void Complete();
    void Fail(const std::string& why);
    void Redirect(const std::string& location);

  private:
    void Hop(const std::string& address);
    void End(HttpOutcome outcome, std::string error);
    void PostProgress();

    // What the network thread shares with the main thread about progress:
    // the latest numbers, and whether an update already waits in the inbox,
    // so that a fast download posts one update per drain, not one per read.
    struct ProgressShare {
        std::atomic<std::uint64_t> received{0};
        std::atomic<std::int64_t> total{-1};
        std::atomic<int> status{0};
        std::atomic<bool> posted{false};
    };

    boost::asio::io_context& io_;
    std::shared_ptr<boost::asio::ssl::context> tls_;  // outlives every hop's stream
    NetSettings settings_;
    std::string first_address_;
    std::string address_;
    HttpRequestOptions options_;
    std::weak_ptr<HttpTransfer> transfer_;
    boost::asio::steady_timer deadline_;
    std::shared_ptr<ProgressShare> progress_ = std::make_shared<ProgressShare>();
    std::function<void()> close_current_;
    std::vector<std::uint8_t> body_;
    int status_ = 0;
    int redirects_ = 0;
    bool ended_ = false;
    bool timed_out_ = false;
};

// Starts one hop (HttpFetch.cpp); an https:// one needs the job's TLS context.
void StartFetch(const std::shared_ptr<FetchJob>& job, Url url);

}  // namespace engine::net_detail
