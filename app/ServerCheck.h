#pragma once

// --check-server: a start-up check of the deployment, until the lobby does
// the real discovery. It downloads the server-address document named by the
// settings, takes the game server's address out of it (by the lobby's rules,
// lobby/ServerDiscovery.h), opens the WebSocket
// connection (TLS verified against the settings' CA file or the system
// store), logs the result and closes the connection again. Everything runs
// on the main thread, driven by the frame loop's network inbox.

#include <memory>
#include <optional>
#include <string>

#include "app/Settings.h"

namespace engine {
class HttpTransfer;
class WebSocket;
}  // namespace engine

namespace velkora {

class ServerCheck {
  public:
    explicit ServerCheck(DeploymentSettings settings);
    ~ServerCheck();
    ServerCheck(const ServerCheck&) = delete;
    ServerCheck& operator=(const ServerCheck&) = delete;

    void Start();
    bool Done() const { return done_; }
    bool Succeeded() const { return succeeded_; }
    // The game server's address, once the document named it.
    const std::string& Address() const { return address_; }

  private:
    void Finish(bool ok, const std::string& line);

    DeploymentSettings settings_;
    std::shared_ptr<engine::HttpTransfer> download_;
    std::unique_ptr<engine::WebSocket> socket_;
    std::string address_;
    bool done_ = false;
    bool succeeded_ = false;
};

}  // namespace velkora
