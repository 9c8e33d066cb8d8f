/*
 * Builds the window's four requests and turns three kinds of reply into checked values. Each
 * reader takes the fields in the order they arrive, so its reads cannot be reordered, and it
 * checks a count or a value before relying on it. Results gather in a local that is returned only
 * at the end, so a throw hands the caller no half-read result.
 */
#include "slots/zombie/ZombiePackets.h"

#include <string_view>

#include "core/AppUtils.h"
#include "core/CountedRows.h"
#include "core/PacketError.h"
#include "slots/framework/Betting.h"
#include "slots/framework/TwentyLinePackets.h"

namespace slots::zombie {

core::OutgoingPacket InfoRequest() { return CommandOnlyRequest("KEOHOLO.GET_INFO"); }

core::OutgoingPacket SpinRequest(std::int64_t bet) {
    core::OutgoingPacket packet("KEOHOLO.START");
    packet.WriteCommand();
    // Levels from ReadBetLevels were themselves read as Int32, so narrowing one back here loses
    // nothing.
    packet.WriteInt32(static_cast<std::int32_t>(bet));
    packet.WriteUnicodeString(std::string(kGameCode));
    return packet;
}

core::OutgoingPacket GloryRequest() { return CommandOnlyRequest("KEOHOLO.GLORY_BOARD"); }

core::OutgoingPacket HistoryPageRequest(int page) { return HistoryRequest(kGameCode, page); }

std::vector<std::int64_t> ReadBetLevels(core::IncomingPacket& reply) {
    const std::int32_t count = core::ReadByteCount(reply, "the bet levels");
    // An empty list is refused too, so a caller that gets a result has at least one level.
    if (count < 1 || static_cast<std::size_t>(count) > kit::BetLevels::kMaxLevels) {
        throw core::PacketError("KEOHOLO.GET_INFO brings " + std::to_string(count) +
                                " bet levels; the window takes 1 to " +
                                std::to_string(kit::BetLevels::kMaxLevels));
    }
    std::vector<std::int64_t> levels;
    for (std::int32_t i = 0; i < count; ++i) {
        const std::int64_t level = reply.ReadInt32();
        if (level <= 0) {
            throw core::PacketError("Bet level " + std::to_string(i + 1) + " is " +
                                    std::to_string(level) + "; a bet is above 0");
        }
        levels.push_back(level);
    }
    return levels;
}

SpinResult ReadSpinReply(core::IncomingPacket& reply) {
    SpinResult result;
    const std::int32_t symbols = reply.ReadInt32();
    if (symbols != static_cast<std::int32_t>(kSymbols)) {
        throw core::PacketError("KEOHOLO.START brings " + std::to_string(symbols) +
                                " symbols for the " + std::to_string(kSymbols) + " cells");
    }
    for (std::int32_t i = 0; i < symbols; ++i) result.symbols.push_back(reply.ReadUnicodeString());
    result.start = reply.ReadInt32();
    result.win = reply.ReadInt32();
    const std::int32_t lines = reply.ReadInt32();
    // Zero lines pass and leave the list empty. The upper bound is 3 x 3 x 3 = 27, one of three
    // cells from each of three columns.
    if (lines < 0 || static_cast<std::size_t>(lines) > kMaxWinLines) {
        throw core::PacketError("KEOHOLO.START brings " + std::to_string(lines) +
                                " win lines; a 3 x 3 grid has at most " +
                                std::to_string(kMaxWinLines));
    }
    for (std::int32_t i = 0; i < lines; ++i) {
        const std::string text = reply.ReadUnicodeString();
        const std::optional<WinLine> line = ParseWinLine(text);
        // One bad line rejects the whole reply, including the symbols and amounts already read.
        if (!line) {
            throw core::PacketError("Win line " + std::to_string(i + 1) + " is \"" + text +
                                    "\"; a line is one cell of each big column, \"1-5-9\"");
        }
        result.lines.push_back(*line);
    }
    // Only the byte 1 sets a flag; 0, 2 or 255 all read as false.
    result.bigWin = reply.ReadByte() == 1;
    result.jackpot = reply.ReadByte() == 1;
    return result;
}

std::vector<core::SlotGloryRow> ReadGloryBoard(core::IncomingPacket& reply) {
    std::vector<core::SlotGloryRow> rows;
    const std::int32_t count = core::ReadByteCount(reply, "the glory board");
    for (std::int32_t i = 0; i < count; ++i) {
        const std::string record = reply.ReadUnicodeString();
        // The fields are views that do not own their text, so the row below takes std::string
        // copies.
        const std::vector<std::string_view> fields = core::AppUtils::Split(record, '|');
        // Fields past the fifth are ignored.
        if (fields.size() < 5) {
            throw core::PacketError("Glory record " + std::to_string(i + 1) + " has " +
                                    std::to_string(fields.size()) +
                                    " fields; it needs time, account, bet, win and the jackpot flag");
        }
        // The match is exact: "TRUE" or "1" makes the record a big win.
        const bool jackpot = fields[4] == "true";
        // Account goes before time here, the reverse of the record: "10:05|an|100|5000|true"
        // becomes "an", "10:05", "100", "5000", false, true.
        rows.emplace_back(std::string(fields[1]), std::string(fields[0]), std::string(fields[2]),
                          std::string(fields[3]), !jackpot, jackpot);
    }
    return rows;
}

}  // namespace slots::zombie
