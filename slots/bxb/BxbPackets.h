#pragma once

// The BxB slot's frames ("PIGS.*", game code "hurong"), written and read in
// one place. The readers check everything a frame says before the window uses
// it: nine result cells, symbols against the pictures, winning lines against
// the twenty paylines, paytable icons against a row's three. A broken frame
// throws core::PacketError naming what is wrong; the window's handler then
// takes its failure path and lets the error close the link.
//
// Requests:
//   PIGS.GET_INFO, PIGS.GET_HISTORY, PIGS.GLORY_BOARD   -
//   PIGS.START       Int32 bet per line, Byte line count, one Byte per line
//                    (0-based, ascending), Unicode "hurong"
//   PIGS.COMPLETED   Int32 last win (part of the game's commands; nothing sends it)
// Replies (after the status byte):
//   PIGS.GET_INFO     Byte -, Int32 -, Int32 -, Int32 -, Byte n,
//                     n x (Byte symbol, Byte count, Unicode award)
//   PIGS.START        Byte n (9), n x Byte symbol, Byte m,
//                     m x (Byte line, Byte symbol, Byte count), Int32 win, Byte -,
//                     Byte big win (1), Byte jackpot (1)
//   PIGS.GET_HISTORY  Byte n, n x (Int32 number, Unicode, Unicode, Unicode, Unicode)
//   PIGS.GLORY_BOARD  Byte n, n x Unicode "time|account|bet|win|jackpot|bigwin"

#include <array>
#include <cstdint>
#include <string_view>
#include <vector>

#include "core/IncomingPacket.h"
#include "core/MiniGameList.h"
#include "core/OutgoingPacket.h"
#include "slots/bxb/BxbLines.h"
#include "slots/framework/Presentation.h"

namespace slots::bxb {

inline constexpr std::string_view kGameCode = "hurong";

// The spin's payload behind the command id: the line-count byte is the number
// of `lines` written after it.
void WriteSpinPayload(core::OutgoingPacket& packet, std::int32_t bet,
                      const std::vector<int>& lines);

struct BxbSpinResult {
    std::array<int, kCells> cells{};   // symbol ids 1..kSymbolCount, cell 0 first
    std::vector<kit::WinLine> lines;   // {payline index, symbol, count}, in reply order
    std::int32_t win = 0;
    bool bigWin = false;
    bool jackpot = false;
};

// Throws PacketError unless there are nine cells of 1..symbol_count and at
// most twenty winning lines, each a payline index 0..19 with a symbol of
// 1..symbol_count.
BxbSpinResult ReadSpinReply(core::IncomingPacket& reply, int symbol_count = kSymbolCount);

// The paytable of the join reply. Throws PacketError for a symbol outside
// 1..symbol_count or a count above the three icons of a row.
std::vector<core::BxbPaytableRow> ReadInfoReply(core::IncomingPacket& reply,
                                                int symbol_count = kSymbolCount);

std::vector<core::BxbHistoryRow> ReadHistoryReply(core::IncomingPacket& reply);
// The glory entries that parse (an entry of fewer than six parts is skipped
// with a log line).
std::vector<core::BxbGloryRow> ReadGloryReply(core::IncomingPacket& reply);

}  // namespace slots::bxb
