#pragma once

// The running peer's state, shared by the files that serve its connections
// (HttpSession.cpp, GameConnection.cpp).

#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <string_view>
#include <thread>
#include <vector>

#include <boost/asio/executor_work_guard.hpp>
#include <boost/asio/io_context.hpp>
#include <boost/asio/ip/tcp.hpp>
#include <boost/asio/ssl/context.hpp>
#include <boost/asio/steady_timer.hpp>

#include "engine/SharedClock.h"
#include "tools/peer/Conversation.h"
#include "tools/peer/Journal.h"
#include "tools/peer/Peer.h"
#include "tools/peer/Responder.h"

namespace peer {

inline constexpr std::string_view kGamePath = "/ws/gameServer";

// The scenario's waits on a followed clock (PeerOptions::Clock::Followed):
// each waits for the clock to pass its due time, then goes on on the io thread.
class FollowedClock {
  public:
    // io thread: `then` runs once the clock has moved on by `seconds`.
    void After(double seconds, std::function<void()> then) {
        const std::lock_guard<std::mutex> lock(mutex_);
        waits_.emplace(now_ + seconds, std::move(then));
    }
    // Any thread: the clock reads `seconds`; returns the waits that ran out,
    // earliest first (equal times in the order they were made).
    std::vector<std::function<void()>> MoveTo(double seconds) {
        const std::lock_guard<std::mutex> lock(mutex_);
        if (seconds > now_) now_ = seconds;
        std::vector<std::function<void()>> due;
        while (!waits_.empty() && waits_.begin()->first <= now_) {
            due.push_back(std::move(waits_.begin()->second));
            waits_.erase(waits_.begin());
        }
        return due;
    }
    // When the earliest wait ends (engine::SharedClock::kNever: none waits).
    double NextDue() {
        const std::lock_guard<std::mutex> lock(mutex_);
        return waits_.empty() ? engine::SharedClock::kNever : waits_.begin()->first;
    }
    // The waits still held keep their connections alive: dropped at the stop.
    void Clear() {
        const std::lock_guard<std::mutex> lock(mutex_);
        waits_.clear();
    }

  private:
    std::mutex mutex_;
    double now_ = 0;
    std::multimap<double, std::function<void()>> waits_;
};

struct Peer::Core {
    Core(Scenario scenario, PeerOptions options_in)
        : responder(std::move(scenario), options_in.bind_address),
          options(std::move(options_in)),
          work(boost::asio::make_work_guard(context)),
          acceptor(context),
          tls(boost::asio::ssl::context::tls_server) {}

    // A game connection finished its handshake; returns its number (1 for
    // the first). io thread only.
    int AddConnection(std::weak_ptr<Link> link) {
        links.push_back(std::move(link));
        journal.RecordConnection();
        return static_cast<int>(links.size());
    }

    Responder responder;  // io thread only
    Journal journal;
    PeerOptions options;
    std::uint16_t port = 0;
    boost::asio::io_context context;
    boost::asio::executor_work_guard<boost::asio::io_context::executor_type> work;
    boost::asio::ip::tcp::acceptor acceptor;
    boost::asio::ssl::context tls;
    std::thread thread;
    bool stopped = false;
    std::vector<std::weak_ptr<Link>> links;  // io thread only
    FollowedClock followed;                  // PeerOptions::Clock::Followed
    engine::SharedClock shared;              // PeerOptions::clock_file, when given
    boost::asio::steady_timer shared_poll{context};
    // Moves the followed clock to the shared file's time, runs the waits that
    // ran out and says when the next one ends; io thread only.
    void FollowSharedClock() {
        for (auto& then : followed.MoveTo(shared.Time())) then();
        shared.PublishNextDue(followed.NextDue());
    }
    // A game frame has been received and what answers it on receipt is
    // queued to go out: counted in the shared file. io thread only.
    void FrameHandled() {
        ++handled;
        shared.PublishHandled(handled);
    }
    std::uint64_t handled = 0;
};

// Serves one accepted connection (over TLS when the options ask for it):
// HTTP routes, and the upgrade to a game connection at the game path.
void ServeHttp(boost::asio::ip::tcp::socket socket, Peer::Core* core);  // HttpSession.cpp

}  // namespace peer
