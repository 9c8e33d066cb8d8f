/*
 * Hands an upgraded plain stream over to StartGameConnection by move.
 */
#include "tools/peer/GameConnection.h"

namespace peer {

void StartGame(PlainStream&& stream, UpgradeRequest request, Peer::Core* core) {
    StartGameConnection(std::move(stream), std::move(request), core);
}

}  // namespace peer
