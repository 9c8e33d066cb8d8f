#include "engine/net/NetworkThread.h"

#include <chrono>
#include <exception>
#include <mutex>
#include <string>

#include "engine/Inbox.h"
#include "engine/Log.h"

namespace engine {

std::shared_ptr<NetworkThread> NetworkThread::Shared() {
    static std::mutex mutex;
    static std::weak_ptr<NetworkThread> current;
    std::lock_guard lock(mutex);
    auto thread = current.lock();
    if (!thread) {
        thread = std::make_shared<NetworkThread>();
        current = thread;
    }
    return thread;
}

NetworkThread::NetworkThread() : work_(boost::asio::make_work_guard(context_)) {
    // The thread posts into the main inbox; making sure the inbox exists
    // before this object keeps it alive until after the thread is joined.
    Inbox::Main();
    thread_ = std::thread([this] {
        for (;;) {
            try {
                context_.run();
                finished_.set_value();
                return;
            } catch (const std::exception& error) {
                // A handler must not take the whole network down with it.
                Log::Error(std::string("network thread: unexpected failure: ") + error.what());
            }
        }
    });
}

NetworkThread::~NetworkThread() {
    // Let close handshakes still in flight finish, but not for long: a peer
    // that never answers must not hold up the caller.
    work_.reset();
    auto finished = finished_.get_future();
    if (finished.wait_for(std::chrono::seconds(1)) != std::future_status::ready) context_.stop();
    if (thread_.joinable()) thread_.join();
}

}  // namespace engine
