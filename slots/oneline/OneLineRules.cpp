/*
 * Translates between the slot's packets and plain values, with no state of its own. The Read
 * functions take fields in wire order and throw PacketError on values the game cannot use, so the
 * window and reels work with checked results. The Parse functions return nullopt instead of
 * throwing, which lets the reels reuse them with a fallback. The Write functions build the
 * client's requests, and the two Reply functions build frames that the readers accept.
 */
#include "slots/oneline/OneLineRules.h"

#include <cctype>
#include <string>

#include "core/AppUtils.h"
#include "core/CountedRows.h"
#include "core/PacketError.h"

namespace slots::oneline {
namespace {

// A winning place: one digit 0 to 2.
std::optional<int> Place(std::string_view part) {
    const std::optional<std::int64_t> value = core::AppUtils::ParseWhole(part);
    // The range check precedes the narrowing to int, so a huge number is refused and not cut down
    // to a valid place.
    if (!value || *value < 0 || *value >= static_cast<std::int64_t>(kReels)) return std::nullopt;
    return static_cast<int>(*value);
}

// Common head of both reply builders: the command, then a zero byte, then the caller's fields.
core::OutgoingPacket ReplyOf(std::string_view command) {
    core::OutgoingPacket packet(command);
    packet.WriteCommand();
    packet.WriteByte(0);
    return packet;
}

}  // namespace

int lookTable(std::string_view letter) {
    if (letter.empty()) return 0;
    // The cast to unsigned char is required because std::tolower has undefined behaviour for
    // negative char values, which non-ASCII text can produce.
    const char first =
        static_cast<char>(std::tolower(static_cast<unsigned char>(letter.front())));
    // "C" gives 2 and "h" gives 7, while "z" gives 0, the same as "a".
    return first >= 'a' && first <= 'h' ? first - 'a' : 0;
}

// With 7 pictures, symbol 6 gives 6 and symbol 7 gives 0. The result is 0 even for no pictures at
// all, so the caller must make sure the list is not empty before indexing.
std::size_t PictureOf(int symbol, std::size_t pictures) {
    return symbol >= 0 && static_cast<std::size_t>(symbol) < pictures
               ? static_cast<std::size_t>(symbol)
               : 0;
}

std::optional<std::array<int, kReels>> ParseItems(std::string_view item) {
    const std::vector<std::string_view> parts = core::AppUtils::Split(item, '-');
    // Only too few parts is an error: "a-c" gives nothing, while a fourth part is ignored.
    if (parts.size() < kReels) return std::nullopt;
    std::array<int, kReels> symbols{};
    for (std::size_t i = 0; i < kReels; ++i) symbols[i] = lookTable(parts[i]);
    return symbols;
}

std::optional<std::array<int, kReels>> ParseWinPositions(std::string_view text) {
    std::array<int, kReels> places{-1, -1, -1};
    // An empty text is a valid spin without a win, which differs from nullopt for a malformed
    // text.
    if (text.empty()) return places;
    const std::vector<std::string_view> parts = core::AppUtils::Split(text, '-');
    if (parts.size() > kReels) return std::nullopt;
    for (std::size_t i = 0; i < parts.size(); ++i) {
        const std::optional<int> place = Place(parts[i]);
        if (!place) return std::nullopt;
        // Places keep the order of the text and the rest stay -1: "0-2" becomes 0, 2, -1. Repeated
        // places are not refused.
        places[i] = *place;
    }
    return places;
}

std::vector<std::int64_t> ReadBetLevels(core::IncomingPacket& reply) {
    const std::int32_t count = core::ReadByteCount(reply, "the bet levels");
    // Checked before any level is read, so an oversized count fails at once. A count of 0 passes
    // and returns an empty list, which the join handler deals with.
    if (static_cast<std::size_t>(count) > kMaxBetLevels) {
        throw core::PacketError("GUMMY.GET_INFO names " + std::to_string(count) +
                                " bet levels; a slot offers at most " +
                                std::to_string(kMaxBetLevels));
    }
    std::vector<std::int64_t> levels;
    for (std::int32_t i = 0; i < count; ++i) {
        const std::int32_t level = reply.ReadInt32();
        if (level <= 0) {
            throw core::PacketError("GUMMY.GET_INFO: bet level " + std::to_string(i) + " is " +
                                    std::to_string(level));
        }
        levels.push_back(level);
    }
    return levels;
}

SpinResult ReadSpinResult(core::IncomingPacket& reply) {
    SpinResult result;
    // The reads must follow the wire order, since each one continues where the last stopped.
    // Checks come after all five fields are read.
    result.item = reply.ReadUnicodeString();
    result.totalMoney = reply.ReadInt32();
    result.positionWin = reply.ReadUnicodeString();
    result.bigWin = reply.ReadByte() == 1;
    result.jackpot = reply.ReadByte() == 1;
    if (!ParseItems(result.item)) {
        throw core::PacketError("GUMMY.START: the item \"" + result.item +
                                "\" does not name three symbols");
    }
    if (!ParseWinPositions(result.positionWin)) {
        throw core::PacketError("GUMMY.START: the winning places \"" + result.positionWin +
                                "\" are not places 0 to 2");
    }
    if (result.totalMoney < 0) {
        throw core::PacketError("GUMMY.START: the win is " + std::to_string(result.totalMoney));
    }
    return result;
}

// The bet goes before the game code; swapping the two would change the wire format.
void WriteSpin(core::OutgoingPacket& packet, std::int32_t bet) {
    packet.WriteInt32(bet);
    packet.WriteUnicodeString(kGameCode);
}

void WriteHistoryQuery(core::OutgoingPacket& packet) {
    packet.WriteUnicodeString(kGameCode);
    packet.WriteByte(1);
    packet.WriteUnicodeString("");
    packet.WriteUnicodeString("");
}

// Levels are written unchecked, so a level of 0 goes out as given and makes ReadBetLevels throw.
std::vector<std::uint8_t> BetLevelsReply(const std::vector<std::int32_t>& levels) {
    core::OutgoingPacket packet = ReplyOf("GUMMY.GET_INFO");
    packet.WriteByte(static_cast<std::int32_t>(levels.size()));
    for (const std::int32_t level : levels) packet.WriteInt32(level);
    return packet.ToBytes();
}

std::vector<std::uint8_t> SpinReply(const SpinResult& result) {
    core::OutgoingPacket packet = ReplyOf("GUMMY.START");
    packet.WriteUnicodeString(result.item);
    // The wire field is an Int32, so the 64-bit total is narrowed here, matching what
    // ReadSpinResult reads.
    packet.WriteInt32(static_cast<std::int32_t>(result.totalMoney));
    packet.WriteUnicodeString(result.positionWin);
    packet.WriteByte(result.bigWin ? 1 : 0);
    packet.WriteByte(result.jackpot ? 1 : 0);
    return packet.ToBytes();
}

}  // namespace slots::oneline
