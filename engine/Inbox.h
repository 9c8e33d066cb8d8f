#pragma once

// The network inbox: threads other than the main thread (the WebSocket and
// HTTP workers) post their events here, and the frame loop drains it on the
// main thread, so game code only ever sees network events there.

#include <exception>
#include <functional>
#include <string>
#include <mutex>
#include <vector>

#include "engine/Log.h"

namespace engine {

class Inbox {
public:
    using Action = std::function<void()>;

    // The process's inbox, drained by World once per frame.
    static Inbox& Main() {
        static Inbox inbox;
        return inbox;
    }

    // Any thread.
    void Post(Action action) {
        std::lock_guard lock(mutex_);
        pending_.push_back(std::move(action));
    }

    // Main thread. Runs what was posted before the call; actions posted while
    // draining run at the next drain.
    void Drain() {
        std::vector<Action> batch;
        {
            std::lock_guard lock(mutex_);
            batch.swap(pending_);
        }
        for (auto& action : batch) {
            // One failing event must not lose the others of the batch.
            try {
                action();
            } catch (const std::exception& e) {
                Log::Error(std::string("Network event handler failed: ") + e.what());
            }
        }
    }

    bool Empty() const {
        std::lock_guard lock(mutex_);
        return pending_.empty();
    }

private:
    mutable std::mutex mutex_;
    std::vector<Action> pending_;
};

}  // namespace engine
