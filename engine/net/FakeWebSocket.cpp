/*
 * Stands in for a WebSocket by recording calls and turning each push into an event on the poster
 * of the latest Connect.
 */
#include "engine/net/FakeWebSocket.h"

#include <algorithm>

namespace engine {

// The registry holds raw pointers, so the destructor must take this one out again. The weak
// reference lets the registry go first, and a default-made socket has none.
FakeWebSocket::FakeWebSocket(std::weak_ptr<Registry> registry) : registry_(std::move(registry)) {
    if (auto live = registry_.lock()) live->live.push_back(this);
}

FakeWebSocket::~FakeWebSocket() {
    if (auto live = registry_.lock()) std::erase(live->live, this);
}

void FakeWebSocket::Connect(const std::string& url) {
    url_ = url;
    ++connect_count_;
    poster_ = BeginConnection();
}

bool FakeWebSocket::Send(Bytes bytes) {
    // Refused frames are not recorded, so Sent() holds only what was sent while open.
    if (State() != WebSocketState::Open) return false;
    sent_.push_back(std::move(bytes));
    return true;
}

void FakeWebSocket::Close() {
    ++close_count_;
    EndConnection();
}

void FakeWebSocket::PushOpen() {
    poster_.Open();
}

void FakeWebSocket::PushMessage(Bytes frame) {
    poster_.Message(std::move(frame));
}

void FakeWebSocket::PushClose(int code, std::string reason) {
    poster_.Close(code, std::move(reason));
}

void FakeWebSocket::PushError(std::string text) {
    poster_.Error(std::move(text));
}

void FakeWebSocket::PushFailure(std::string text) {
    poster_.Fail(text);
}

}  // namespace engine
