#pragma once

// What every WebSocket implementation shares: the main-thread state, and the
// way events travel from wherever they happen to the handlers on the main
// thread. Each connection gets a new generation number; events of an older
// generation, of a closed socket, or of a destroyed one are dropped when the
// inbox is drained, so the thread that produced them never needs to know
// about the socket object.

#include <cstdint>
#include <functional>
#include <memory>
#include <string>

#include "engine/net/WebSocket.h"

namespace engine {

class WebSocketBase : public WebSocket {
  public:
    WebSocketState State() const override { return state_; }

    // A ticket for raising the events of one connection. Copyable and usable
    // from any thread; it holds only a weak reference to the socket.
    class Poster {
      public:
        Poster() = default;
        void Open() const;
        // A received frame. False when the inbox has reached its bound
        // (engine/Inbox.h): the reader stops, and `resume` runs on the main
        // thread once there is room again.
        bool Message(Bytes frame, std::function<void()> resume = {}) const;
        void Close(int code, std::string reason) const;
        void Error(std::string text) const;
        // Raises the error event, then the close event with code 1006.
        void Fail(const std::string& text) const;

      private:
        friend class WebSocketBase;
        struct Anchor;
        struct Event;
        Poster(std::weak_ptr<Anchor> anchor, std::uint64_t generation)
            : anchor_(std::move(anchor)), generation_(generation) {}
        void Post(Event event) const;
        std::function<void()> Delivery(Event event) const;

        std::weak_ptr<Anchor> anchor_;
        std::uint64_t generation_ = 0;
    };

  protected:
    WebSocketBase();
    ~WebSocketBase() override;

    // Main thread. Starts a new connection generation in state Connecting and
    // returns its poster; the events of earlier generations are dropped.
    Poster BeginConnection();
    // Main thread. The state becomes Closed and every event still on its way
    // is dropped.
    void EndConnection();
    // Called on the main thread when a close event ends the connection, just
    // before the handlers run, to release what the connection held.
    virtual void ConnectionEnded() {}

  private:
    void Deliver(std::uint64_t generation, const Poster::Event& event);

    std::shared_ptr<Poster::Anchor> anchor_;
    std::uint64_t generation_ = 0;
    WebSocketState state_ = WebSocketState::Idle;
};

}  // namespace engine
