#pragma once

// A WebSocket for unit tests of game code. It records what the code under
// test does (connects, frames sent, closes), and the test plays the server's
// part by pushing events. Pushed events travel through the main inbox like
// the real socket's, so they reach the handlers when the test drains it, and
// they obey the same rules (nothing after Close(), messages only while open).

#include <memory>
#include <string>
#include <vector>

#include "engine/net/WebSocketBase.h"

namespace engine {

class FakeWebSocket final : public WebSocketBase {
  public:
    // Live fakes of one FakeNet, for the test to find the socket that game
    // code created.
    struct Registry {
        std::vector<FakeWebSocket*> live;
    };

    FakeWebSocket() = default;
    explicit FakeWebSocket(std::weak_ptr<Registry> registry);
    ~FakeWebSocket() override;

    void Connect(const std::string& url) override;
    bool Send(Bytes bytes) override;
    void Close() override;

    // What the code under test did.
    const std::string& ConnectedUrl() const { return url_; }
    int ConnectCount() const { return connect_count_; }
    int CloseCount() const { return close_count_; }
    const std::vector<Bytes>& Sent() const { return sent_; }
    void ClearSent() { sent_.clear(); }

    // The server's part; each is delivered at the next drain of the inbox.
    void PushOpen();
    void PushMessage(Bytes frame);
    void PushClose(int code = 1000, std::string reason = {});
    void PushError(std::string text);
    // An error event followed by a close event with code 1006, as the real
    // socket raises for a failed connect or a dropped connection.
    void PushFailure(std::string text);

  private:
    std::weak_ptr<Registry> registry_;
    Poster poster_;
    std::string url_;
    int connect_count_ = 0;
    int close_count_ = 0;
    std::vector<Bytes> sent_;
};

}  // namespace engine
