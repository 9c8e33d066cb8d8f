/*
 * Appends what the connections report and hands out copies, under a single mutex. Recording a
 * frame or a connection also wakes the waiting calls, which check their count again; the other
 * records have no waiter and skip the notification.
 */
#include "tools/peer/Journal.h"

namespace peer {

void Journal::RecordFrame(int connection, const std::vector<std::uint8_t>& frame) {
    {
        std::lock_guard lock(mutex_);
        ReceivedFrame received;
        received.connection = connection;
        // The id is the first two bytes, high byte first: 0x01 0x2C gives 300. A shorter frame is
        // still recorded, with id 0.
        received.command_id =
            frame.size() >= 2 ? static_cast<std::uint16_t>((frame[0] << 8) | frame[1]) : 0;
        received.bytes = frame;
        frames_.push_back(std::move(received));
    }
    // Notified after the lock is released, so a woken waiter does not run straight into a held
    // mutex.
    changed_.notify_all();
}

void Journal::RecordConnection() {
    {
        std::lock_guard lock(mutex_);
        ++connection_count_;
    }
    changed_.notify_all();
}

void Journal::RecordServerName(std::string name) {
    std::lock_guard lock(mutex_);
    server_names_.push_back(std::move(name));
}

void Journal::RecordHttp(std::string target) {
    std::lock_guard lock(mutex_);
    http_requests_.push_back(std::move(target));
}

std::vector<ReceivedFrame> Journal::Frames() const {
    std::lock_guard lock(mutex_);
    return frames_;
}

std::vector<std::string> Journal::HttpRequests() const {
    std::lock_guard lock(mutex_);
    return http_requests_;
}

std::vector<std::string> Journal::ServerNames() const {
    std::lock_guard lock(mutex_);
    return server_names_;
}

int Journal::ConnectionCount() const {
    std::lock_guard lock(mutex_);
    return connection_count_;
}

void Journal::RecordFrameSent() {
    std::lock_guard lock(mutex_);
    ++sent_frames_;
}

std::size_t Journal::SentFrameCount() const {
    std::lock_guard lock(mutex_);
    return sent_frames_;
}

bool Journal::WaitForFrames(std::size_t count, std::chrono::milliseconds timeout) const {
    std::unique_lock lock(mutex_);
    // The condition is checked before sleeping and after each wake-up, so a count already reached
    // returns at once and a spurious wake-up does no harm. At the timeout the result is the
    // condition's value at that moment.
    return changed_.wait_for(lock, timeout, [&] { return frames_.size() >= count; });
}

bool Journal::WaitForConnections(int count, std::chrono::milliseconds timeout) const {
    std::unique_lock lock(mutex_);
    return changed_.wait_for(lock, timeout, [&] { return connection_count_ >= count; });
}

}  // namespace peer
