#pragma once

// The Tai Xiu commands, written and read in this one place: the requests of
// the window and the launcher, the readers of the replies and pushes, and
// the server's side of each (for the tests and the local peer).
//
// Every reader reads its whole message before anything is shown and checks
// what selects a door, a die face or a list: a door outside 0 and 1, a die
// outside 1 to 6, a count beyond the frame or the strip throws
// core::PacketError, so the handler shows nothing of a broken frame and the
// connection logs it and drops it. Pushes begin with one byte that is read
// and ignored; replies are read after their status byte.

#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "core/IncomingPacket.h"
#include "core/OutgoingPacket.h"
#include "minigames/TaiXiuRules.h"

namespace minigames {

// The most strip marks a message carries (its count is one signed byte).
inline constexpr int kMostStripMarks = 127;

// TAIXIU.ENTER's reply: the round as it stands.
struct TaiXiuState {
    std::string phase;  // "prepare", "bet", "sellGate", "showResult"; anything else: waiting
    int seconds = 0;
    std::array<std::int32_t, kDoorCount> players{};
    std::array<std::int64_t, kDoorCount> pots{};
    std::array<std::int64_t, kDoorCount> own_bets{};
    std::vector<int> marks;  // oldest first
    std::int32_t session = 0;
};

struct TaiXiuPots {
    std::array<std::int32_t, kDoorCount> players{};
    std::array<std::int64_t, kDoorCount> pots{};
};

struct TaiXiuRefund {
    std::int64_t amount = 0;
    int door = kTai;
};

struct TaiXiuResult {
    std::array<int, 3> dice{};
    int door = kTai;
    std::int32_t seconds = 0;
};

// TAIXIU.MATCH_INFO's reply.
struct TaiXiuSessionDetails {
    std::array<int, 3> dice{};
    int door = kTai;  // 0 Tài, any other byte Xỉu
};

// One row of the own bet history: eight texts the server formats.
using TaiXiuHistoryRow = std::array<std::string, 8>;

// ---- requests -----------------------------------------------------------------------

core::OutgoingPacket TaiXiuEnterRequest();
core::OutgoingPacket TaiXiuExitRequest();
core::OutgoingPacket TaiXiuBetRequest(std::int64_t amount, int door);
core::OutgoingPacket TaiXiuReportRequest();
core::OutgoingPacket TaiXiuMatchInfoRequest(std::int32_t session);
core::OutgoingPacket TaiXiuHistoryRequest();

// ---- readers (throw core::PacketError) ---------------------------------------------

TaiXiuState ReadTaiXiuEnter(core::IncomingPacket& reply);
TaiXiuPots ReadTaiXiuPots(core::IncomingPacket& push);
// PREPARE and SELL_GATE: the seconds of the phase.
int ReadTaiXiuSeconds(core::IncomingPacket& push);
// START: the seconds and the session number.
std::pair<int, std::int32_t> ReadTaiXiuStart(core::IncomingPacket& push);
TaiXiuRefund ReadTaiXiuRefund(core::IncomingPacket& push);
TaiXiuResult ReadTaiXiuResult(core::IncomingPacket& push);
// DIVIDE_CHIP: the player's own result of the round.
std::int32_t ReadTaiXiuRoundResult(core::IncomingPacket& push);
// GAMEOVER: the strip's marks.
std::vector<int> ReadTaiXiuGameOver(core::IncomingPacket& push);
std::vector<ReportEntry> ReadTaiXiuReport(core::IncomingPacket& reply);
TaiXiuSessionDetails ReadTaiXiuSessionDetails(core::IncomingPacket& reply);
std::vector<TaiXiuHistoryRow> ReadTaiXiuHistory(core::IncomingPacket& reply);

// ---- the server's side (whole frames: id, status byte or leading byte, fields) -----

std::vector<std::uint8_t> TaiXiuEnterReply(const TaiXiuState& state);
std::vector<std::uint8_t> TaiXiuPotsPush(const TaiXiuPots& pots);
std::vector<std::uint8_t> TaiXiuPreparePush(int seconds);
std::vector<std::uint8_t> TaiXiuStartPush(int seconds, std::int32_t session);
std::vector<std::uint8_t> TaiXiuSellGatePush(int seconds);
std::vector<std::uint8_t> TaiXiuRefundPush(const TaiXiuRefund& refund);
std::vector<std::uint8_t> TaiXiuResultPush(const TaiXiuResult& result);
std::vector<std::uint8_t> TaiXiuRoundResultPush(std::int32_t result);
std::vector<std::uint8_t> TaiXiuGameOverPush(const std::vector<int>& marks);
std::vector<std::uint8_t> TaiXiuReportReply(const std::vector<ReportEntry>& entries);
std::vector<std::uint8_t> TaiXiuSessionDetailsReply(const TaiXiuSessionDetails& details);
std::vector<std::uint8_t> TaiXiuHistoryReply(const std::vector<TaiXiuHistoryRow>& rows);
// The reply of a request that carries nothing (BET, EXIT).
std::vector<std::uint8_t> TaiXiuEmptyReply(const char* command);

}  // namespace minigames
