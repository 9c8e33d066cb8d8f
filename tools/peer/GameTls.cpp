/*
 * Hands an upgraded TLS stream to StartGameConnection; Beast's ssl.hpp supplies the TLS teardown.
 */
#include <boost/beast/websocket/ssl.hpp>

#include "tools/peer/GameConnection.h"

namespace peer {

void StartGame(TlsStream&& stream, UpgradeRequest request, Peer::Core* core) {
    StartGameConnection(std::move(stream), std::move(request), core);
}

}  // namespace peer
