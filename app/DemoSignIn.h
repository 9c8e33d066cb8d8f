#pragma once

// DemoSignIn: for local demonstrations against the protocol peer only, never
// in a player's deployment. When the settings name a demo account, the app
// places this component on a node of its own that survives every scene; it
// signs that account in once per run through the login panel, as a player
// typing it would: as soon as the login panel can be used (the shell's
// sign-in panels exist, a guest lobby is connected to the server, the
// country look-up has answered or failed, and the maintenance and update
// check had nothing to show) it opens
// the panel, types the name and password as soon as the panel is shown
// (without waiting for its opening animation), and presses login. It stops for good, without signing in, when the disconnect panel
// shows or the update check shows a dialog that lets the player go no
// further; it never signs in again after a restart.
//
// The production screens know nothing of it: it uses the shell's named slots,
// the sign-in panels and the lobby's public face, and hears of a blocking
// dialog through LobbyHooks::BlockingNoticeShown.

#include <string>

#include "engine/Component.h"
#include "engine/Routine.h"

namespace engine {
class World;
}

namespace velkora {

class DemoSignIn : public engine::Behaviour {
    ENGINE_COMPONENT(DemoSignIn)
  public:
    enum class State { Waiting, SigningIn, LoginSent, Stopped };

    DemoSignIn() = default;

    // Places the demo on a persistent node of `world`; null (and nothing
    // placed) when `account` is empty.
    static DemoSignIn* Install(engine::World& world, std::string account, std::string password);

    State GetState() const { return state_; }

    void Update() override;

  protected:
    void Awake() override;

  private:
    bool LoginPanelUsable() const;
    bool LoginPanelUp() const;
    engine::Routine SignIn();
    void Stop(const std::string& reason);

    std::string account_;
    std::string password_;
    State state_ = State::Waiting;
};

}  // namespace velkora
