#pragma once

// The Bau Cua commands, written and read in this one place: the window's
// requests, the readers of its replies and pushes, and the server's side of
// each (for the tests and the local peer). A reader reads its whole message
// before anything is shown; a count beyond the frame throws
// core::PacketError. Pushes begin with one byte that is read and ignored.
// Faces are in wire order (1 to 6 at indexes 0 to 5).

#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "core/IncomingPacket.h"
#include "core/OutgoingPacket.h"
#include "minigames/BauCuaRules.h"

namespace minigames {

// BAUCUA.ENTER's reply: the round as it stands.
struct BauCuaState {
    std::string phase;  // betting is open when it contains "bet"
    int seconds = 0;
    FaceStakes pots{};
    FaceStakes own{};
    std::vector<std::string> past;  // "Bầu-Cua-Cá", oldest first
    std::int32_t session = 0;
};

// A row of the own history: five texts the server formats.
using BauCuaHistoryRow = std::array<std::string, 5>;

core::OutgoingPacket BauCuaEnterRequest();
// The total of the new stakes and the stakes as "d0-d1-d2-d3-d4-d5".
core::OutgoingPacket BauCuaBetRequest(std::int64_t total, const std::string& stakes);
core::OutgoingPacket BauCuaHistoryRequest();
core::OutgoingPacket BauCuaReportRequest();

BauCuaState ReadBauCuaEnter(core::IncomingPacket& reply);
FaceStakes ReadBauCuaPots(core::IncomingPacket& push);
// PREPARE and COMPLETED: the seconds of the phase.
int ReadBauCuaSeconds(core::IncomingPacket& push);
// START: the seconds and the session number.
std::pair<int, std::int32_t> ReadBauCuaStart(core::IncomingPacket& push);
// SHOW_RESULT: the result text ("1-4-4").
std::string ReadBauCuaResult(core::IncomingPacket& push);
// DIVIDE_CHIP: the prize text ("1-20000;4-40000;").
std::string ReadBauCuaPrizes(core::IncomingPacket& push);
void ReadBauCuaGameOver(core::IncomingPacket& push);
std::vector<BauCuaHistoryRow> ReadBauCuaHistory(core::IncomingPacket& reply);
std::vector<std::int32_t> ReadBauCuaReport(core::IncomingPacket& reply);

std::vector<std::uint8_t> BauCuaEnterReply(const BauCuaState& state);
std::vector<std::uint8_t> BauCuaPotsPush(const FaceStakes& pots);
std::vector<std::uint8_t> BauCuaPreparePush(int seconds);
std::vector<std::uint8_t> BauCuaStartPush(int seconds, std::int32_t session);
std::vector<std::uint8_t> BauCuaCompletedPush(int seconds);
std::vector<std::uint8_t> BauCuaResultPush(const std::string& result);
std::vector<std::uint8_t> BauCuaPrizesPush(const std::string& prizes);
std::vector<std::uint8_t> BauCuaGameOverPush();
std::vector<std::uint8_t> BauCuaBetReply();
std::vector<std::uint8_t> BauCuaHistoryReply(const std::vector<BauCuaHistoryRow>& rows);
std::vector<std::uint8_t> BauCuaReportReply(const std::vector<std::int32_t>& values);

}  // namespace minigames
