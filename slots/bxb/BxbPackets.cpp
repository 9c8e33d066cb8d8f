/*
 * Writes the spin request and turns the replies of the BxB slot into plain structs and rows. The
 * readers consume fields strictly in wire order, so a value nobody needs is still read to reach
 * the next one. Counts, symbols and paylines are checked as they arrive, and a bad one throws, so
 * the caller never gets a half-filled result.
 */
#include "slots/bxb/BxbPackets.h"

#include <string>

#include "core/CountedRows.h"
#include "core/PacketError.h"

namespace slots::bxb {

namespace {

// Symbol ids start at 1, so 0 is refused as well; `where` opens the error text.
void RequireSymbol(int symbol, int symbol_count, const char* where) {
    if (symbol < 1 || symbol > symbol_count) {
        throw core::PacketError(std::string(where) + " names symbol " + std::to_string(symbol) +
                                "; the symbols are 1 to " + std::to_string(symbol_count));
    }
}

}  // namespace

void WriteSpinPayload(core::OutgoingPacket& packet, std::int32_t bet,
                      const std::vector<int>& lines) {
    packet.WriteInt32(bet);
    packet.WriteByte(static_cast<std::int32_t>(lines.size()));
    for (const int line : lines) packet.WriteByte(line);
    packet.WriteUnicodeString(std::string(kGameCode));
}

BxbSpinResult ReadSpinReply(core::IncomingPacket& reply, int symbol_count) {
    BxbSpinResult result;
    const std::int32_t cells = core::ReadByteCount(reply, "PIGS.START's cells");
    // The loop below always reads nine bytes, so any other count would shift the fields after it.
    if (cells != static_cast<std::int32_t>(kCells)) {
        throw core::PacketError("PIGS.START brings " + std::to_string(cells) +
                                " result cells; the board has " + std::to_string(kCells));
    }
    for (int& cell : result.cells) {
        cell = reply.ReadByte();
        RequireSymbol(cell, symbol_count, "A PIGS.START cell");
    }
    const std::int32_t lines = core::ReadByteCount(reply, "PIGS.START's winning lines");
    if (lines > static_cast<std::int32_t>(kLineCount)) {
        throw core::PacketError("PIGS.START brings " + std::to_string(lines) +
                                " winning lines; there are " + std::to_string(kLineCount));
    }
    for (std::int32_t k = 0; k < lines; ++k) {
        kit::WinLine line;
        line.line = reply.ReadByte();
        line.symbol = reply.ReadByte();
        // The third byte is stored as it comes; only the payline and the symbol are checked.
        line.extra = reply.ReadByte();
        if (!BxbPaylineCells(line.line)) {
            throw core::PacketError("A PIGS.START winning line names payline " +
                                    std::to_string(line.line) + "; the paylines are 0 to 19");
        }
        RequireSymbol(line.symbol, symbol_count, "A PIGS.START winning line");
        result.lines.push_back(line);
    }
    result.win = reply.ReadInt32();
    // Read and dropped; without this the two flags below would each come from the wrong byte.
    reply.ReadByte();
    // Only the value 1 sets a flag; any other byte leaves it false.
    result.bigWin = reply.ReadByte() == 1;
    result.jackpot = reply.ReadByte() == 1;
    return result;
}

std::vector<core::BxbPaytableRow> ReadInfoReply(core::IncomingPacket& reply, int symbol_count) {
    // Four leading values are skipped, as only the paytable behind them is returned.
    reply.ReadByte();
    reply.ReadInt32();
    reply.ReadInt32();
    reply.ReadInt32();
    const std::int32_t count = core::ReadByteCount(reply, "PIGS.GET_INFO's paytable");
    std::vector<core::BxbPaytableRow> rows;
    for (std::int32_t i = 0; i < count; ++i) {
        core::BxbPaytableRow row = core::BxbPaytableRow::Read(reply);
        RequireSymbol(row.Symbol, symbol_count, "A PIGS.GET_INFO paytable row");
        // Only the upper limit is checked: a count of 3 passes and 4 throws.
        if (row.Count > static_cast<std::int32_t>(kReels)) {
            throw core::PacketError("A PIGS.GET_INFO paytable row shows " +
                                    std::to_string(row.Count) + " icons; a row has " +
                                    std::to_string(kReels));
        }
        rows.push_back(std::move(row));
    }
    return rows;
}

std::vector<core::BxbHistoryRow> ReadHistoryReply(core::IncomingPacket& reply) {
    const std::int32_t count = core::ReadByteCount(reply, "PIGS.GET_HISTORY");
    std::vector<core::BxbHistoryRow> rows;
    // An empty history gives an empty list, not an error.
    for (std::int32_t i = 0; i < count; ++i) rows.push_back(core::BxbHistoryRow::Read(reply));
    return rows;
}

std::vector<core::BxbGloryRow> ReadGloryReply(core::IncomingPacket& reply) {
    const std::int32_t count = core::ReadByteCount(reply, "PIGS.GLORY_BOARD");
    // The strings are all read first and parsed together afterwards, so an entry that fails to
    // parse cannot disturb the reading of the next. The result may hold fewer rows than `count`.
    std::vector<std::string> entries;
    for (std::int32_t i = 0; i < count; ++i) entries.push_back(reply.ReadUnicodeString());
    return core::BxbGloryRow::ParseAll(entries);
}

}  // namespace slots::bxb
