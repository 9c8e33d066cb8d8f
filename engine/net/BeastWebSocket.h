#pragma once

// The real WebSocket client: Boost.Beast over TCP, or over OpenSSL for wss.
//
// I/O runs on the shared network thread (engine/net/NetworkThread.h); events
// reach the handlers through the main inbox. TLS always checks the server's
// certificate chain against the trust store (the system's, or the CA file of
// the settings) and its name against the host of the URL; a host name is also
// sent as SNI.

#include <memory>
#include <string>

#include "engine/net/NetSettings.h"
#include "engine/net/WebSocketBase.h"

namespace engine {

class NetworkThread;

class BeastWebSocket final : public WebSocketBase {
  public:
    explicit BeastWebSocket(NetSettings settings = {});
    ~BeastWebSocket() override;

    void Connect(const std::string& url) override;
    bool Send(Bytes bytes) override;
    void Close() override;

    // The network half of one connection; defined where it is used.
    class Session;

  private:
    void ConnectionEnded() override;
    void StopSession();

    NetSettings settings_;
    std::shared_ptr<NetworkThread> thread_;
    std::shared_ptr<Session> session_;
};

}  // namespace engine
