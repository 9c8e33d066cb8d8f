#pragma once

// The frames of the five-reel twenty-line slots, written and read in one
// place. Each slot (Egypt, Goblins, Fish) speaks the same frames under its own
// command prefix and game code. The readers check everything a frame says
// before the screen uses it: counts against the fifteen cells and the twenty
// paylines, symbols against the theme's pictures, payline indexes against
// the table. A broken frame throws core::PacketError naming what is wrong;
// the screen's handler then takes its failure path.
//
// Requests:
//   <prefix>.GET_INFO         -
//   <prefix>.GET_INFO_DETAIL  Int32 bet, Unicode game code
//   <prefix>.START            Int32 bet, Byte line count, one Byte per line,
//                             Byte trial, Unicode game code, Byte 1
//   <prefix>.GLORY_BOARD      -
//   MATCH.HISTORY             Unicode game code, Byte page, Unicode "", Unicode ""
//   MINIGAME.GET_POT_ALL, HONOUR  -
// Replies (after the status byte):
//   GET_INFO         Byte n, n x Int32 level, Byte m, m x (Byte key, Byte value, Unicode text)
//   GET_INFO_DETAIL  Int32 free spins, Int32 pot, Unicode lines "0-4-9", Int32 last bet
//   START            Byte count (15), count x Byte symbol, Byte k, k x (Byte line, Byte symbol,
//                    Byte extra), Int32 won, Byte free spins won, Byte bonus multiplier,
//                    Byte big win, Byte jackpot, Int32 free spins left, Byte trial
//   GLORY_BOARD      Byte n, n x Unicode "time|account|bet|won|jackpot|bigwin"
//   MATCH.HISTORY    Byte n, n x (Int64 id, Unicode time, Unicode -, Unicode bet,
//                    Unicode change, Unicode balance)
//   HONOUR           String list of messages

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "core/IncomingPacket.h"
#include "core/MiniGameList.h"
#include "core/OutgoingPacket.h"
#include "slots/framework/Presentation.h"

namespace slots {

struct TwentyLineCommands {
    std::string_view getInfo;
    std::string_view getInfoDetail;
    std::string_view start;
    std::string_view gloryBoard;
};

core::OutgoingPacket InfoRequest(const TwentyLineCommands& commands);
core::OutgoingPacket InfoDetailRequest(const TwentyLineCommands& commands, std::int64_t bet,
                                       std::string_view game_code);
// The line-count byte is the number of `lines` written after it.
void WriteSpinFields(core::OutgoingPacket& packet, std::int64_t bet, const std::vector<int>& lines,
                     bool trial, std::string_view game_code);
core::OutgoingPacket SpinRequest(const TwentyLineCommands& commands, std::int64_t bet,
                                 const std::vector<int>& lines, bool trial,
                                 std::string_view game_code);
core::OutgoingPacket GloryRequest(const TwentyLineCommands& commands);
core::OutgoingPacket HistoryRequest(std::string_view game_code, int page);
void WriteHistoryFields(core::OutgoingPacket& packet, std::string_view game_code, int page);
core::OutgoingPacket CommandOnlyRequest(std::string_view command);

// One entry of the prize table: `count` of `symbol` pays `prize` (a text of the server's).
struct PrizeEntry {
    int symbol = 0;
    int count = 0;
    std::string prize;
    bool operator==(const PrizeEntry&) const = default;
};

struct TwentyLineInfo {
    std::vector<std::int64_t> levels;  // bet per line, level 1 first; each above 0
    std::vector<PrizeEntry> prizes;    // the prize table, in reply order
};
// Throws PacketError for no level, too many, a level not above 0 or a cut-short prize table.
TwentyLineInfo ReadInfo(core::IncomingPacket& reply);

struct TwentyLineDetail {
    int freeSpins = 0;
    std::vector<int> freeLines;  // 0-based payline indexes, in the server's order
    std::int64_t lastBet = 0;    // the bet the free spins were won at
};
// Throws PacketError for a line that is not a payline index of 0..19 while free spins are left.
TwentyLineDetail ReadInfoDetail(core::IncomingPacket& reply);

// Throws PacketError unless there are 15 symbols of 1..symbol_count and every
// winning line is a payline index 0..19 with a symbol of 1..symbol_count.
kit::SpinOutcome ReadSpinReply(core::IncomingPacket& reply, int symbol_count);

}  // namespace slots
