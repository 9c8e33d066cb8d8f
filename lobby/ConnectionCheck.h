#pragma once

// ConnectionCheck: the two questions asked once per connection to the game
// server, right after it opens: is the service under maintenance, then is
// there a newer version of the client. The answers show in the shell's
// check-version dialog: a notice, a blocking maintenance (no button at all),
// an optional update (its link on the action button) or a required one (no
// way past it). A dialog that lets the player go no further is announced
// through LobbyHooks::BlockingNoticeShown.
//
// It lives on a node of its own that survives every scene (Of creates it),
// so a player who leaves the lobby within the first second still gets the
// check, and a later lobby on the same connection does not ask again. The
// lobby's LobbyUpdateCheck part starts it and forwards its operations here.

#include <functional>
#include <memory>
#include <string>

#include "engine/Component.h"
#include "engine/Routine.h"

namespace core {
class ServerConnection;
}
namespace engine {
class World;
}

namespace lobby {

class ConnectionCheck final : public engine::Behaviour {
    ENGINE_COMPONENT(ConnectionCheck)
  public:
    static constexpr float kDelaySeconds = 1.0f;
    static constexpr const char* kNodeName = "ConnectionCheck";

    // Where the check of the current connection stands.
    enum class Progress {
        NotStarted,  // no check has started for the current connection
        Asking,      // a question is out or about to go
        Clear,       // both answers had nothing to show
        Shown,       // a dialog shows what the server answered
    };

    ConnectionCheck() = default;

    // The world's one check, placed on a node that survives scene loads.
    static ConnectionCheck& Of(engine::World& world);

    // Starts checkMaintainAndUpdate for the current connection, unless it
    // ran (or runs) for that connection already.
    void CheckOnce();
    Progress GetProgress() const;

    engine::Routine checkMaintainAndUpdate();
    void checkMaintain(std::function<void()> onNone,
                       std::function<void(const std::string&)> onNotice,
                       std::function<void(const std::string&)> onBlocking);
    void checkNewUpdate(std::function<void()> onNone,
                        std::function<void(const std::string&, const std::string&)> onOptional,
                        std::function<void(const std::string&, const std::string&)> onRequired);
    void showMaintain(const std::string& text);
    void showRequiredMaintain(const std::string& text);
    void showUpdate(const std::string& text, const std::string& link);
    void showRequiredUpdate(const std::string& text, const std::string& link);

  private:
    // The connection the progress belongs to.
    std::weak_ptr<core::ServerConnection> checked_;
    Progress progress_ = Progress::NotStarted;
};

}  // namespace lobby
