/*
 * Sends each request of a small game through Send, pairing a command with an optional payload hook
 * and a reply hook. An empty command makes Send return false before a packet is built, so a game
 * without that feature sends nothing.
 */
#include "slots/framework/MiniGame.h"

namespace slots {

void MiniGame::OnEnable() {
    if (!JoinGameCommand().empty()) OnJoinGame(JoinGameCommand());
}

void MiniGame::OnJoinGame(std::string_view command) {
    Send(command, nullptr,
         [](MiniGame& game, core::IncomingPacket& reply) { game.JoinGameHandler(reply); });
}

void MiniGame::Play() {
    // Passes its own failure hook, where the other requests here use the Send overload that
    // reports to OnRequestFailed.
    Send(
        PlayGameCommand(), &MiniGame::FillBetData,
        [](MiniGame& game, core::IncomingPacket& reply) { game.OnResult(reply); },
        [](MiniGame& game, const core::RequestFailure& failure) { game.OnPlayFailed(failure); });
}

void MiniGame::ShowHistory() {
    SendHistory(ShowHistoryCommand());
}

void MiniGame::SendHistory(std::string_view command) {
    Send(command, &MiniGame::FillHistoryRequestData,
         [](MiniGame& game, core::IncomingPacket& reply) { game.OnShowHistory(reply); });
}

void MiniGame::ShowGloryBoard() {
    Send(ShowGloryBoardCommand(), nullptr,
         [](MiniGame& game, core::IncomingPacket& reply) { game.OnShowGloryBoard(reply); });
}

void MiniGame::FinishGameTurn() {
    Send(FinishGameTurnCommand(), &MiniGame::FillFinishTurnData,
         [](MiniGame& game, core::IncomingPacket& reply) { game.OnGameTurnFinish(reply); });
}

}  // namespace slots
