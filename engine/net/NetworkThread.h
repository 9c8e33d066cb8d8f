#pragma once

// The one thread that runs the I/O of every WebSocket of the process.
//
// The client keeps a single game connection, so one thread is plenty, and
// sharing it means that destroying a socket never blocks the main thread on
// joining a thread: the socket's network half keeps itself alive (shared
// ownership held by its own pending operations) until its operations have
// ended on this thread. The thread lives while any socket holds the shared
// handle, and is joined when the last one lets go.

#include <future>
#include <memory>
#include <thread>

#include <boost/asio/executor_work_guard.hpp>
#include <boost/asio/io_context.hpp>

namespace engine {

class NetworkThread {
  public:
    // Starts the thread on first use; later calls share it while it lives.
    static std::shared_ptr<NetworkThread> Shared();

    NetworkThread();
    ~NetworkThread();
    NetworkThread(const NetworkThread&) = delete;
    NetworkThread& operator=(const NetworkThread&) = delete;

    boost::asio::io_context& Context() { return context_; }

  private:
    boost::asio::io_context context_;
    boost::asio::executor_work_guard<boost::asio::io_context::executor_type> work_;
    std::promise<void> finished_;
    std::thread thread_;
};

}  // namespace engine
