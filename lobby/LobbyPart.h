#pragma once

// LobbyPart: the base of the small components that do the lobby's work, each
// on the lobby's node beside LobbyControl (the face the rest of the client
// calls): LobbyDiscovery, LobbySignIn, LobbyPostLogin, LobbyPots,
// LobbyUpdateCheck, LobbyGameLaunch and LobbyPanels. The lobby's layout places them before
// LobbyControl, so they are active when the face starts the lobby; the face
// fails the load naming any part its node lacks.
//
// A part keeps its own running state and routines; the lobby's layout fields
// and the state other screens read stay on the face, which each part reaches
// through Lobby(). A part asks another part for its work through the face.

#include <vector>

#include "engine/Component.h"

namespace lobby {

class LobbyControl;

class LobbyPart : public engine::Behaviour {
  public:
    // A part without a face on its node fails the load.
    void CheckBindings(std::vector<engine::BindingProblem>& problems) const override;
    // Called by the face after it has stopped every routine of its parts
    // (StopAllLobbyRoutines): a part forgets the handles it kept.
    virtual void RoutinesStopped() {}

  protected:
    LobbyPart() = default;
    // The face on this node; a part is only ever placed beside one.
    LobbyControl& Lobby() const;
    // Another part on this node (the face checks at load that each is there).
    template <typename T>
    T* Part() const {
        return GetComponent<T>();
    }
    // True for a signed-in player; a guest gets the login form instead.
    bool RequireLogin() const;
};

}  // namespace lobby
