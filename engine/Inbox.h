#pragma once

// The network inbox: threads other than the main thread (the WebSocket and
// HTTP workers) post their events here, and the frame loop drains it on the
// main thread, so game code only ever sees network events there.
//
// Received WebSocket frames are bounded twice, so a server that sends faster
// than the game handles can neither fill the memory nor stall a frame:
// - by bytes: PostFrame says when the frames waiting here have reached
//   Limits::max_queued_bytes; the socket then stops reading (the server's
//   sending waits on TCP) until the main thread has taken the queue below
//   half the bound, when the resume action it left runs;
// - by count: one Drain runs at most Limits::frames_per_drain frames; the
//   rest, and the events behind them, wait for the next frame in order.
// Other events (opens, closes, HTTP answers) count against neither bound.

#include <cstddef>
#include <deque>
#include <exception>
#include <functional>
#include <mutex>
#include <string>
#include <vector>

#include "engine/Log.h"

namespace engine {

class Inbox {
public:
    using Action = std::function<void()>;

    struct Limits {
        // Bytes of received frames that may wait for the main thread.
        std::size_t max_queued_bytes = 8u * 1024u * 1024u;
        // Received frames handled per drain, that is per frame.
        std::size_t frames_per_drain = 500;
    };

    // The process's inbox, drained by World once per frame.
    static Inbox& Main() {
        static Inbox inbox;
        return inbox;
    }

    // Any thread. A bound of 0 counts as 1.
    void SetLimits(Limits limits) {
        std::lock_guard lock(mutex_);
        if (limits.max_queued_bytes == 0) limits.max_queued_bytes = 1;
        if (limits.frames_per_drain == 0) limits.frames_per_drain = 1;
        limits_ = limits;
    }
    Limits GetLimits() const {
        std::lock_guard lock(mutex_);
        return limits_;
    }

    // Any thread.
    void Post(Action action) {
        std::lock_guard lock(mutex_);
        pending_.push_back({std::move(action), 0, false});
    }

    // Any thread. Posts the event of one received frame of `bytes` bytes.
    // True while there is room for more; false once the frames waiting have
    // reached the bound: the poster then stops reading, and `resume` (may be
    // empty) runs on the main thread once the queue is below half the bound.
    bool PostFrame(Action action, std::size_t bytes, Action resume) {
        std::lock_guard lock(mutex_);
        pending_.push_back({std::move(action), bytes, true});
        queued_bytes_ += bytes;
        if (queued_bytes_ < limits_.max_queued_bytes) return true;
        if (resume) resumes_.push_back(std::move(resume));
        return false;
    }

    // Main thread. Runs what was posted before the call, up to the budget of
    // frames; actions posted while draining run at the next drain.
    void Drain() {
        std::vector<Item> batch;
        std::vector<Action> resumes;
        {
            std::lock_guard lock(mutex_);
            std::size_t frames = 0;
            while (!pending_.empty()) {
                Item& next = pending_.front();
                if (next.frame) {
                    if (frames == limits_.frames_per_drain) break;
                    ++frames;
                    queued_bytes_ -= next.bytes;
                }
                batch.push_back(std::move(next));
                pending_.pop_front();
            }
            if (!resumes_.empty() && queued_bytes_ < limits_.max_queued_bytes / 2 + 1) {
                resumes.swap(resumes_);
            }
        }
        // Readers go on while this frame handles what they sent.
        for (auto& resume : resumes) Run(resume);
        for (auto& item : batch) Run(item.action);
    }

    bool Empty() const {
        std::lock_guard lock(mutex_);
        return pending_.empty();
    }
    // Bytes of the received frames waiting.
    std::size_t QueuedBytes() const {
        std::lock_guard lock(mutex_);
        return queued_bytes_;
    }
    // Whether a reader has stopped for the bound and waits to resume.
    bool ReadingPaused() const {
        std::lock_guard lock(mutex_);
        return !resumes_.empty();
    }

private:
    struct Item {
        Action action;
        std::size_t bytes = 0;
        bool frame = false;
    };

    static void Run(Action& action) {
        // One failing event must not lose the others of the batch.
        try {
            action();
        } catch (const std::exception& e) {
            Log::Error(std::string("Network event handler failed: ") + e.what());
        }
    }

    mutable std::mutex mutex_;
    std::deque<Item> pending_;
    std::size_t queued_bytes_ = 0;
    std::vector<Action> resumes_;
    Limits limits_;
};

}  // namespace engine
