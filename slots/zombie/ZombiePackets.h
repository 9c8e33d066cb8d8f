#pragma once

// The Zombie slot's frames, written and read in one place. The readers check
// everything a frame says before the window uses it and throw
// core::PacketError naming what is wrong; the window then takes its failure
// path (a broken frame closes the link).
//
// Requests:
//   KEOHOLO.GET_INFO     -
//   KEOHOLO.START        Int32 bet, Unicode "timkhobau"
//   KEOHOLO.GLORY_BOARD  -
//   MATCH.HISTORY        Unicode "timkhobau", Byte page, Unicode "", Unicode ""
// Replies (after the status byte):
//   GET_INFO     Byte n, n x Int32 bet level
//   START        Int32 n (15), n x Unicode symbol name, Int32 start amount, Int32 win,
//                Int32 m, m x Unicode win line "c1-c2-c3", Byte big win, Byte jackpot
//   GLORY_BOARD  Byte n, n x Unicode "time|account|bet|win|jackpot"
//   MATCH.HISTORY  as every slot's (core::SlotHistoryRow)

#include <cstdint>
#include <string>
#include <vector>

#include "core/IncomingPacket.h"
#include "core/MiniGameList.h"
#include "core/OutgoingPacket.h"
#include "slots/zombie/ZombieRules.h"

namespace slots::zombie {

core::OutgoingPacket InfoRequest();
core::OutgoingPacket SpinRequest(std::int64_t bet);
core::OutgoingPacket GloryRequest();
core::OutgoingPacket HistoryPageRequest(int page);

// The bet levels, in reply order: 1 to 16 of them, each above 0.
std::vector<std::int64_t> ReadBetLevels(core::IncomingPacket& reply);

struct SpinResult {
    std::vector<std::string> symbols;  // kSymbols names, column 1's top first
    std::int64_t start = 0;            // where the win's count starts
    std::int64_t win = 0;
    std::vector<WinLine> lines;  // in reply order
    bool bigWin = false;
    bool jackpot = false;
};
// Throws unless there are 15 symbols and at most 27 win lines, each of one
// cell per big column.
SpinResult ReadSpinReply(core::IncomingPacket& reply);

// The glory records in reply order, each marked for its tab: a record whose
// fifth field is "true" is a jackpot, any other a big win. Throws for a record
// of fewer than five "|" fields.
std::vector<core::SlotGloryRow> ReadGloryBoard(core::IncomingPacket& reply);

}  // namespace slots::zombie
