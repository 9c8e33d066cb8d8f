/*
 * Passes the lobby's start and query calls to the world's ConnectionCheck, keeping no result of
 * its own.
 */
#include "lobby/LobbyUpdateCheck.h"

#include "engine/World.h"
#include "lobby/ConnectionCheck.h"

namespace lobby {

void LobbyUpdateCheck::StartCheck() {
    ConnectionCheck::Of(GetWorld()).CheckOnce();
}

bool LobbyUpdateCheck::CheckClear() const {
    return ConnectionCheck::Of(GetWorld()).GetProgress() == ConnectionCheck::Progress::Clear;
}

}  // namespace lobby
