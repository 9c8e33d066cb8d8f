#pragma once

// The one place game code gets its network clients from. By default they are
// the real ones (Beast WebSocket and HTTP) built with the settings given
// to Configure(); a test installs fakes with ScopedFakeNet. Main thread only.
//
//   engine::Net::Configure(settings);                  // at start-up
//   auto socket = engine::Net::CreateWebSocket();
//   auto transfer = engine::Net::Http().Get(url);
//
//   engine::ScopedFakeNet fake;                        // in a test
//   ... code under test creates its socket ...
//   fake->LastWebSocket()->PushOpen();

#include <memory>
#include <vector>

#include "engine/net/FakeHttpClient.h"
#include "engine/net/FakeWebSocket.h"
#include "engine/net/HttpClient.h"
#include "engine/net/NetSettings.h"
#include "engine/net/WebSocket.h"

namespace engine {

class NetBackend {
  public:
    virtual ~NetBackend() = default;
    virtual std::unique_ptr<WebSocket> CreateWebSocket() = 0;
    virtual HttpClient& Http() = 0;
};

// The real clients.
class RealNet final : public NetBackend {
  public:
    explicit RealNet(NetSettings settings);
    ~RealNet() override;
    std::unique_ptr<WebSocket> CreateWebSocket() override;
    HttpClient& Http() override;

  private:
    NetSettings settings_;
    std::unique_ptr<HttpClient> http_;
};

// Fakes, with handles for the test.
class FakeNet final : public NetBackend {
  public:
    FakeNet();
    std::unique_ptr<WebSocket> CreateWebSocket() override;
    HttpClient& Http() override { return http_; }

    FakeHttpClient& FakeHttp() { return http_; }
    // Fake sockets created through this backend and not yet destroyed, oldest
    // first.
    const std::vector<FakeWebSocket*>& WebSockets() const { return sockets_->live; }
    FakeWebSocket* LastWebSocket() const;
    int CreatedWebSocketCount() const { return created_; }

  private:
    std::shared_ptr<FakeWebSocket::Registry> sockets_;
    FakeHttpClient http_;
    int created_ = 0;
};

class Net {
  public:
    // Settings of the real clients; replaces a real backend made earlier.
    static void Configure(const NetSettings& settings);
    static const NetSettings& Settings();

    static std::unique_ptr<WebSocket> CreateWebSocket();
    static HttpClient& Http();

    // Installs another backend (null: the real one again).
    static void SetBackend(std::shared_ptr<NetBackend> backend);
    // Destroys the real backend, stopping its threads; for an orderly exit.
    static void Shutdown();
};

// Installs a FakeNet for its lifetime and restores the previous backend.
class ScopedFakeNet {
  public:
    ScopedFakeNet();
    ~ScopedFakeNet();
    ScopedFakeNet(const ScopedFakeNet&) = delete;
    ScopedFakeNet& operator=(const ScopedFakeNet&) = delete;

    FakeNet& operator*() { return *fake_; }
    FakeNet* operator->() { return fake_.get(); }

  private:
    std::shared_ptr<FakeNet> fake_;
    std::shared_ptr<NetBackend> previous_;
};

}  // namespace engine
