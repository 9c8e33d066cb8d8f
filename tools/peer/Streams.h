#pragma once

// What an HTTP connection hands over when it is upgraded to a game
// connection. Declared apart so that the HTTP side and the game side build
// in separate files.

#include "engine/net/TransportStream.h"
#include "engine/net/WsStream.h"
#include "tools/peer/PeerCore.h"

namespace peer {

using UpgradeRequest = engine::WsStream::UpgradeRequest;

void StartGame(engine::TransportStream&& stream, UpgradeRequest request,
               Peer::Core* core);  // GameConnection.cpp

}  // namespace peer
