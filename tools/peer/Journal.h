/*
 * Keeps growing lists and counters behind one mutex, so a reader sees whole entries and never a
 * vector in the middle of growing. Nothing is removed, which lets a test wait for a total count
 * rather than for new arrivals.
 */
#pragma once

// What the peer received, written on its io thread and read from the test's
// thread.

#include <chrono>
#include <condition_variable>
#include <cstddef>
#include <mutex>
#include <string>
#include <vector>

#include "tools/peer/Peer.h"

namespace peer {

class Journal {
  public:
    void RecordFrame(int connection, const std::vector<std::uint8_t>& frame);
    void RecordConnection();
    void RecordFrameSent();
    void RecordServerName(std::string name);
    void RecordHttp(std::string target);

    std::vector<ReceivedFrame> Frames() const;
    std::vector<std::string> HttpRequests() const;
    std::vector<std::string> ServerNames() const;
    int ConnectionCount() const;
    std::size_t SentFrameCount() const;
    bool WaitForFrames(std::size_t count, std::chrono::milliseconds timeout) const;
    bool WaitForConnections(int count, std::chrono::milliseconds timeout) const;

  private:
    // Mutable, because the const readers and waits have to lock it too.
    mutable std::mutex mutex_;
    // Signalled for frames and connections only.
    mutable std::condition_variable changed_;
    std::vector<ReceivedFrame> frames_;
    std::vector<std::string> http_requests_;
    std::vector<std::string> server_names_;
    int connection_count_ = 0;
    std::size_t sent_frames_ = 0;
};

}  // namespace peer
