/*
 * Chooses the backend that network clients come from and holds it in one process-wide state. An
 * installed backend takes precedence; otherwise the real one is built on first use from the
 * current settings. Configure and Shutdown drop only the real one, so a later request builds it
 * anew.
 */
#include "engine/net/Net.h"

#include "engine/Inbox.h"
#include "engine/net/BeastWebSocket.h"
#include "engine/net/BeastHttpClient.h"

namespace engine {
namespace {

struct NetState {
    NetSettings settings;
    std::shared_ptr<NetBackend> real;
    std::shared_ptr<NetBackend> installed;
};

NetState& State() {
    // The clients post into the main inbox until they are destroyed, so the
    // inbox is made first and therefore outlives this state at exit.
    Inbox::Main();
    static NetState state;
    return state;
}

NetBackend& Backend() {
    auto& state = State();
    if (state.installed) return *state.installed;
    if (!state.real) state.real = std::make_shared<RealNet>(state.settings);
    return *state.real;
}

}  // namespace

RealNet::RealNet(NetSettings settings)
    : settings_(std::move(settings)), http_(std::make_unique<BeastHttpClient>(settings_)) {}

RealNet::~RealNet() = default;

std::unique_ptr<WebSocket> RealNet::CreateWebSocket() {
    return std::make_unique<BeastWebSocket>(settings_);
}

HttpClient& RealNet::Http() {
    return *http_;
}

FakeNet::FakeNet() : sockets_(std::make_shared<FakeWebSocket::Registry>()) {}

std::unique_ptr<WebSocket> FakeNet::CreateWebSocket() {
    ++created_;
    return std::make_unique<FakeWebSocket>(sockets_);
}

FakeWebSocket* FakeNet::LastWebSocket() const {
    // The newest socket still alive, or null when there is none.
    return sockets_->live.empty() ? nullptr : sockets_->live.back();
}

void Net::Configure(const NetSettings& settings) {
    auto& state = State();
    state.settings = settings;
    // A reference obtained from the real backend's Http() must not be used after this.
    state.real.reset();
    Inbox::Main().SetLimits(settings.inbox);
}

const NetSettings& Net::Settings() {
    return State().settings;
}

std::unique_ptr<WebSocket> Net::CreateWebSocket() {
    return Backend().CreateWebSocket();
}

HttpClient& Net::Http() {
    return Backend().Http();
}

void Net::SetBackend(std::shared_ptr<NetBackend> backend) {
    State().installed = std::move(backend);
}

void Net::Shutdown() {
    State().real.reset();
}

// previous_ is read before the fake goes in, so nested scopes unwind in reverse order; a null one
// brings back the real backend.
ScopedFakeNet::ScopedFakeNet() : fake_(std::make_shared<FakeNet>()), previous_(State().installed) {
    Net::SetBackend(fake_);
}

ScopedFakeNet::~ScopedFakeNet() {
    Net::SetBackend(previous_);
}

}  // namespace engine
