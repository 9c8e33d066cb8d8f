/*
 * Builds the request frames of the twenty-line slots and turns replies into checked structs.
 * Fields carry no names on the wire, so the order of the Write and Read calls is the format
 * itself, and moving one shifts everything after it. Each request writes its command first and
 * then its payload; the spin and history payloads have functions of their own, so a packet begun
 * elsewhere can carry the same fields. The readers throw PacketError at the first value out of
 * range, so a caller never receives a half-filled result.
 */
#include "slots/framework/TwentyLinePackets.h"

#include <charconv>

#include "core/CountedRows.h"
#include "core/PacketError.h"
#include "slots/framework/Betting.h"
#include "slots/framework/Paylines.h"

namespace slots {
namespace {

// Valid indexes are 0 to 19. The message in ExpectPayline spells the range out, so it has to
// change along with this number.
constexpr int kPaylineCount = 20;

void WriteGameCode(core::OutgoingPacket& packet, std::string_view game_code) {
    packet.WriteUnicodeString(game_code);
}

void ExpectPayline(int line, std::string_view what) {
    if (line < 0 || line >= kPaylineCount) {
        throw core::PacketError(std::string(what) + " names payline index " + std::to_string(line) +
                                "; the paylines are 0 to 19");
    }
}

// Symbols count from 1, unlike payline indexes, so 0 is refused; symbol_count itself is the last
// valid symbol.
void ExpectSymbol(int symbol, int symbol_count, std::string_view what) {
    if (symbol < 1 || symbol > symbol_count) {
        throw core::PacketError(std::string(what) + " names symbol " + std::to_string(symbol) +
                                "; the symbols are 1 to " + std::to_string(symbol_count));
    }
}

// "0-4-9" into its numbers; throws for an item that is not a whole number.
std::vector<int> SplitLines(std::string_view text) {
    std::vector<int> lines;
    // For "0-4-9" the passes take "0", then "4" from "4-9", then "9", where no dash is left and
    // the loop breaks. An empty text gives no lines. "0--4" throws at its empty middle item, while
    // a dash at the very end is accepted, because nothing remains to be read after it.
    while (!text.empty()) {
        const std::size_t dash = text.find('-');
        const std::string_view item = text.substr(0, dash);
        int value = 0;
        const auto [end, error] = std::from_chars(item.data(), item.data() + item.size(), value);
        // from_chars stops at the first character that is not a digit, so the end has to be
        // compared too: "4x" would otherwise pass as 4. A number too large for an int is caught
        // through the error code.
        if (item.empty() || error != std::errc() || end != item.data() + item.size()) {
            throw core::PacketError("The free-spin lines \"" + std::string(text) +
                                    "\" hold an item that is not a payline number");
        }
        ExpectPayline(value, "The free-spin lines");
        lines.push_back(value);
        if (dash == std::string_view::npos) break;
        text.remove_prefix(dash + 1);
    }
    return lines;
}

}  // namespace

core::OutgoingPacket CommandOnlyRequest(std::string_view command) {
    core::OutgoingPacket packet(command);
    packet.WriteCommand();
    return packet;
}

core::OutgoingPacket InfoRequest(const TwentyLineCommands& commands) {
    return CommandOnlyRequest(commands.getInfo);
}

core::OutgoingPacket InfoDetailRequest(const TwentyLineCommands& commands, std::int64_t bet,
                                       std::string_view game_code) {
    core::OutgoingPacket packet(commands.getInfoDetail);
    packet.WriteCommand();
    // The wire field has 32 bits. Bets taken from ReadInfo's levels fit, as they were read from an
    // Int32 themselves.
    packet.WriteInt32(static_cast<std::int32_t>(bet));
    WriteGameCode(packet, game_code);
    return packet;
}

core::OutgoingPacket SpinRequest(const TwentyLineCommands& commands, std::int64_t bet,
                                 const std::vector<int>& lines, bool trial,
                                 std::string_view game_code) {
    core::OutgoingPacket packet(commands.start);
    packet.WriteCommand();
    WriteSpinFields(packet, bet, lines, trial, game_code);
    return packet;
}

void WriteSpinFields(core::OutgoingPacket& packet, std::int64_t bet, const std::vector<int>& lines,
                     bool trial, std::string_view game_code) {
    packet.WriteInt32(static_cast<std::int32_t>(bet));
    packet.WriteByte(static_cast<std::int32_t>(lines.size()));
    for (const int line : lines) packet.WriteByte(line);
    packet.WriteByte(trial ? 1 : 0);
    WriteGameCode(packet, game_code);
    packet.WriteByte(1);
}

core::OutgoingPacket GloryRequest(const TwentyLineCommands& commands) {
    return CommandOnlyRequest(commands.gloryBoard);
}

core::OutgoingPacket HistoryRequest(std::string_view game_code, int page) {
    core::OutgoingPacket packet("MATCH.HISTORY");
    packet.WriteCommand();
    WriteHistoryFields(packet, game_code, page);
    return packet;
}

// The page travels in a single byte, so numbers above 255 have no room.
void WriteHistoryFields(core::OutgoingPacket& packet, std::string_view game_code, int page) {
    WriteGameCode(packet, game_code);
    packet.WriteByte(page);
    packet.WriteUnicodeString("");
    packet.WriteUnicodeString("");
}

TwentyLineInfo ReadInfo(core::IncomingPacket& reply) {
    TwentyLineInfo info;
    const std::int32_t levels = core::ReadByteCount(reply, "the bet levels");
    // The lower bound is tested first, so the cast to an unsigned type only ever sees a positive
    // count.
    if (levels < 1 || static_cast<std::size_t>(levels) > kit::BetLevels::kMaxLevels) {
        throw core::PacketError("The game info brings " + std::to_string(levels) +
                                " bet levels; a slot has 1 to " +
                                std::to_string(kit::BetLevels::kMaxLevels));
    }
    for (std::int32_t i = 0; i < levels; ++i) {
        // Zero and negative levels are refused, so code that uses a level can count on a real
        // stake. The message numbers levels from 1, like the bet levels on the screen side.
        const std::int64_t level = reply.ReadInt32();
        if (level <= 0) {
            throw core::PacketError("Bet level " + std::to_string(i + 1) + " is " +
                                    std::to_string(level) + "; a bet is above 0");
        }
        info.levels.push_back(level);
    }
    // A count of 0 is fine here and leaves the prize table empty, whereas at least one bet level
    // is required.
    const std::int32_t entries = core::ReadByteCount(reply, "the prize table");
    for (std::int32_t i = 0; i < entries; ++i) {
        PrizeEntry entry;
        entry.symbol = reply.ReadByte();
        entry.count = reply.ReadByte();
        entry.prize = reply.ReadUnicodeString();
        info.prizes.push_back(std::move(entry));
    }
    return info;
}

TwentyLineDetail ReadInfoDetail(core::IncomingPacket& reply) {
    TwentyLineDetail detail;
    detail.freeSpins = reply.ReadInt32();
    // Read and dropped: the call is still needed to move on to the lines text behind it.
    reply.ReadInt32();  // the bet's pot: the pot list brings it
    const std::string lines = reply.ReadUnicodeString();
    detail.lastBet = reply.ReadInt32();
    // The lines are parsed only while free spins are left, so a leftover or malformed text cannot
    // fail the reply when nobody will use it. A negative number of spins ends up as 0 with no
    // lines.
    if (detail.freeSpins >= 1) detail.freeLines = SplitLines(lines);
    if (detail.freeSpins < 0) detail.freeSpins = 0;
    return detail;
}

// symbol_count is the number of the theme's symbols, so slots with different picture sets can
// share this reader.
kit::SpinOutcome ReadSpinReply(core::IncomingPacket& reply, int symbol_count) {
    kit::SpinOutcome outcome;
    const std::int32_t count = core::ReadByteCount(reply, "the spin's symbols");
    // The count must match exactly, since later code takes symbols[0] as cell 1 and so on up to
    // cell 15.
    if (count != static_cast<std::int32_t>(kit::kCellCount)) {
        throw core::PacketError("The spin brings " + std::to_string(count) + " symbols for " +
                                std::to_string(kit::kCellCount) + " cells");
    }
    for (std::int32_t cell = 0; cell < count; ++cell) {
        const int symbol = reply.ReadByte();
        ExpectSymbol(symbol, symbol_count, "Cell " + std::to_string(cell + 1));
        outcome.symbols.push_back(symbol);
    }
    const std::int32_t lines = core::ReadByteCount(reply, "the winning lines");
    // No winning lines at all is a normal losing spin; only more than twenty is refused.
    if (lines > kPaylineCount) {
        throw core::PacketError("The spin brings " + std::to_string(lines) + " winning lines of " +
                                std::to_string(kPaylineCount));
    }
    for (std::int32_t i = 0; i < lines; ++i) {
        kit::WinLine line;
        // All three bytes are taken before the checks. The index stays 0-based in the outcome,
        // while PaylineLayer::Draw counts from 1: index 4 is payline 5 there, and the symbol
        // error's text numbers it the same way.
        line.line = reply.ReadByte();
        line.symbol = reply.ReadByte();
        line.extra = reply.ReadByte();
        ExpectPayline(line.line, "A winning line");
        ExpectSymbol(line.symbol, symbol_count, "Winning line " + std::to_string(line.line + 1));
        outcome.lines.push_back(line);
    }
    outcome.won = reply.ReadInt32();
    outcome.freeSpinsWon = reply.ReadByte();
    outcome.bonusMultiplier = reply.ReadByte();
    // A flag is set only by exactly 1; any other byte reads as false.
    outcome.bigWin = reply.ReadByte() == 1;
    outcome.jackpot = reply.ReadByte() == 1;
    // A negative remainder becomes 0, so the screen can treat any value above 0 as spins still to
    // play.
    outcome.freeSpinsLeft = std::max(0, reply.ReadInt32());
    outcome.trial = reply.ReadByte() == 1;
    return outcome;
}

}  // namespace slots
