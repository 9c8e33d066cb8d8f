/*
 * Joins the game on start, and sends further requests whose replies come back to this object's own
 * handlers.
 */
#include "slots/framework/SlotGame.h"

namespace slots {

void SlotGame::Start() {
    InitGame();
    OnJoinGame(JoinGameCommand());
}

void SlotGame::ShowTutorial() {
    Send(JoinGameCommand(), nullptr, [](MiniGame& game, core::IncomingPacket& reply) {
        static_cast<SlotGame&>(game).OnShowTutorial(reply);
    });
}

void SlotGame::GetInfoDetail() {
    // FillGetInfoDetail is cast to a MiniGame member pointer, which holds only while the game it
    // is called on is a SlotGame.
    Send(GetInfoDetailCommand(),
         static_cast<void (MiniGame::*)(core::OutgoingPacket&)>(&SlotGame::FillGetInfoDetail),
         [](MiniGame& game, core::IncomingPacket& reply) {
             static_cast<SlotGame&>(game).OnGetInfoDetail(reply);
         });
}

}  // namespace slots
