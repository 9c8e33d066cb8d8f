#pragma once

// The local protocol peer: the game server's side of the wire on loopback,
// for integration tests and for running the client without a real server.
// One port serves both the WebSocket at "/ws/gameServer" and the scenario's
// HTTP routes, over TLS with the test certificates (or plain, on request).
// It runs on a thread of its own and records every frame and HTTP request it
// receives, for tests to assert on.
//
//   peer::Peer server(peer::Scenario::FromFile(peer::ScenarioDir() / "demo.json"));
//   server.Start();                                  // binds 127.0.0.1, port 0
//   engine::BeastWebSocket socket(peer::TrustTestCa());  // trusts the test CA
//   socket.Connect(server.WebSocketUrl());           // wss://127.0.0.1:PORT/ws/gameServer
//   server.WaitForFrames(1, std::chrono::seconds(5));

#include <chrono>
#include <condition_variable>
#include <cstdint>
#include <memory>
#include <mutex>
#include <string>
#include <string_view>
#include <vector>

#include "tools/peer/Certificates.h"
#include "tools/peer/Scenario.h"

namespace peer {

struct PeerOptions {
    std::string bind_address = "127.0.0.1";
    std::uint16_t port = 0;  // 0: any free port; Port() tells which
    bool tls = true;
    // Empty: the test server certificate made at build time.
    std::string cert_file;
    std::string key_file;
    // What the scenario's waits count: the wall clock, or the time a test
    // hands over with Peer::FollowClock (its frame clock), so a wait of two
    // seconds lasts two seconds of the client's frames however fast they run.
    enum class Clock { Wall, Followed };
    Clock clock = Clock::Wall;
    // On the followed clock: the time is read from this file, which a
    // scripted client publishes (velkora --frame-clock, engine/SharedClock.h),
    // and when the next wait ends is written there. Empty: FollowClock sets
    // the time.
    std::string clock_file;
};

// The default options with the scenario's waits on the followed clock.
inline PeerOptions OnFollowedClock() {
    PeerOptions options;
    options.clock = PeerOptions::Clock::Followed;
    return options;
}

struct ReceivedFrame {
    int connection = 0;            // 1 for the first WebSocket connection, and so on
    std::uint16_t command_id = 0;  // 0 for a frame shorter than two bytes
    std::vector<std::uint8_t> bytes;
};

class Peer {
  public:
    explicit Peer(Scenario scenario, PeerOptions options = {});
    ~Peer();
    Peer(const Peer&) = delete;
    Peer& operator=(const Peer&) = delete;

    // Binds and starts serving. Throws std::runtime_error with the reason when
    // the address cannot be bound or the certificate cannot be loaded.
    void Start();
    // Closes every connection and stops the thread; also done by the destructor.
    // What was recorded stays readable.
    void Stop();

    std::uint16_t Port() const { return port_; }
    const std::string& Host() const { return options_.bind_address; }
    // "wss://HOST:PORT/ws/gameServer" (ws:// when plain).
    std::string WebSocketUrl() const;
    // "https://HOST:PORT" + path (http:// when plain).
    std::string HttpUrl(std::string_view path) const;

    // What was received so far; safe from any thread.
    std::vector<ReceivedFrame> Frames() const;
    std::vector<std::string> HttpRequests() const;
    // The SNI name of each completed TLS handshake ("" when the client sent
    // none, as it must not for an IP address).
    std::vector<std::string> TlsServerNames() const;
    int ConnectionCount() const;
    // Frames written out to the game connections so far (a frame the client
    // does not read stays unwritten once the TCP buffers are full).
    std::size_t SentFrameCount() const;
    // Wait until at least that many frames (or WebSocket connections) have
    // arrived; false when the time ran out first.
    bool WaitForFrames(std::size_t count, std::chrono::milliseconds timeout) const;
    bool WaitForConnections(int count, std::chrono::milliseconds timeout) const;

    // With PeerOptions::Clock::Followed: the followed clock now reads
    // `seconds` (it never goes back); the waits that have run out go on, in
    // the order they fall due. Safe from any thread; ignored on the wall clock.
    void FollowClock(double seconds);

    // Test-driven cues for every open connection, beside the scenario's.
    void SendToAll(std::vector<std::uint8_t> frame);
    void DropAll();

    struct Core;

  private:
    Scenario scenario_;
    PeerOptions options_;
    std::uint16_t port_ = 0;
    std::unique_ptr<Core> core_;
};

}  // namespace peer
