#pragma once

// The scenario's side of one game connection: answers received frames by the
// scenario's rules and runs its action sequences. It knows nothing of the
// transport, which it reaches through a Link; behaviour of the game side
// belongs here, the WebSocket plumbing in GameConnection.cpp.
// io thread only.

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "tools/peer/Responder.h"
#include "tools/peer/Scenario.h"

namespace peer {

// The transport under one game connection.
class Link {
  public:
    virtual ~Link() = default;
    // Sends the frame `times` times over, each once the one before has gone
    // out, so a flood holds one frame in memory.
    virtual void SendFrame(Bytes frame, std::size_t times = 1) = 0;
    // Cuts the connection with no close frame, as when a network goes away.
    virtual void Drop() = 0;
    // Closes with a close handshake.
    virtual void Close(int code, std::string reason) = 0;
    // True once the connection was dropped, closed or lost.
    virtual bool Ended() const = 0;
    // Runs `then` after the delay; keeps the link alive until then.
    virtual void After(double seconds, std::function<void()> then) = 0;
};

class Conversation {
  public:
    Conversation(Responder& responder, Link& link) : responder_(responder), link_(link) {}

    // The WebSocket handshake is done: runs the scenario's on_connect actions.
    void Opened();
    // A binary frame arrived (already recorded).
    void Received(const Bytes& frame);

  private:
    struct Sequence;

    void Run(const std::vector<Action>& actions);
    void SendBuilt(const std::string& command, std::optional<int> status,
                   const std::vector<Field>& fields, std::size_t times = 1);

    Responder& responder_;
    Link& link_;
    bool answering_ = true;
};

}  // namespace peer
