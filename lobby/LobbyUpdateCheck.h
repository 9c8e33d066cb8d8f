#pragma once

// LobbyUpdateCheck: the lobby's part for the maintenance and update check.
// The check itself is ConnectionCheck's, which outlives the lobby so that it
// runs once per connection whatever scene the player goes to; this part
// starts it when the lobby's connection opens, and the lobby's face forwards
// the check's operations to it.

#include "lobby/LobbyPart.h"

namespace lobby {

class LobbyUpdateCheck final : public LobbyPart {
    ENGINE_COMPONENT(LobbyUpdateCheck)
  public:
    LobbyUpdateCheck() = default;

    // Starts the check of the current connection unless it ran for it already.
    void StartCheck();
    // True once the check of the current connection found nothing to show.
    bool CheckClear() const;
};

}  // namespace lobby
