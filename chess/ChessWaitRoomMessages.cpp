// The waiting room's messages: the rooms, tables and rules it reads, the
// rules' texts and the new table's request (the screen is in
// ChessWaitRoom.cpp).

#include "chess/ChessWaitRoom.h"

#include <algorithm>
#include <charconv>

#include "core/IncomingPacket.h"
#include "core/OutgoingPacket.h"
#include "core/PacketError.h"
#include "engine/Log.h"

namespace chess {

namespace {

// Runs one reader and turns a PacketError into a warning and an empty optional. The list or record
// being filled lives inside the reader, so a packet that ends halfway gives the caller nothing
// rather than half a list. Other exceptions pass through.
template <typename T, typename Read>
std::optional<T> Guarded(const char* what, Read read) {
    try {
        return read();
    } catch (const core::PacketError& error) {
        engine::Log::Warning(std::string("ChessControll: ") + what + " ends early: " + error.what());
        return std::nullopt;
    }
}

}  // namespace

// Fields must be read in exactly this order. A read whose result is dropped still moves the packet
// on to the next field, so none can be left out. A count of zero gives an empty list, which
// differs from the empty optional of a broken packet.
std::optional<std::vector<RoomEntry>> ReadRooms(core::IncomingPacket& reply) {
    return Guarded<std::vector<RoomEntry>>("LIST_ZONE_ROOM", [&] {
        std::vector<RoomEntry> rooms;
        const std::int32_t count = reply.ReadByte();
        for (std::int32_t i = 0; i < count; ++i) {
            RoomEntry room;
            reply.ReadByte();
            room.name = reply.ReadUnicodeString();
            room.players = reply.ReadInt16();
            reply.ReadInt16();
            // The packet's number is doubled: 50 is stored as a capacity of 100.
            room.capacity = 2 * reply.ReadInt16();
            rooms.push_back(std::move(room));
        }
        return rooms;
    });
}

// The count is 32 bits wide here, unlike the single byte in ReadRooms. Each entry has the layout
// that ReadTableChange reads, but without its last byte, so full keeps the default of TableEntry.
std::optional<std::vector<TableEntry>> ReadTables(core::IncomingPacket& reply) {
    return Guarded<std::vector<TableEntry>>("LIST_ZONE_TABLE", [&] {
        std::vector<TableEntry> tables;
        const std::int32_t count = reply.ReadInt32();
        for (std::int32_t i = 0; i < count; ++i) {
            TableEntry table;
            table.number = reply.ReadInt16();
            reply.ReadUnicodeString();
            reply.ReadByte();
            table.betIndex = reply.ReadByte();
            table.players = reply.ReadByte();
            reply.ReadByte();
            table.locked = reply.ReadByte() == 1;
            tables.push_back(table);
        }
        return tables;
    });
}

// Reads a single table with no count before it. The extra last byte sets full, and as with locked,
// only the value 1 means true.
std::optional<TableEntry> ReadTableChange(core::IncomingPacket& push) {
    return Guarded<TableEntry>("TABLE_IN_ROOM_CHANGED", [&] {
        TableEntry table;
        table.number = push.ReadInt16();
        push.ReadUnicodeString();
        push.ReadByte();
        table.betIndex = push.ReadByte();
        table.players = push.ReadByte();
        push.ReadByte();
        table.locked = push.ReadByte() == 1;
        table.full = push.ReadByte() == 1;
        return table;
    });
}

// Takes the number at the very start and ignores what follows: "15 min" gives 15 and "-1" gives
// -1. Empty text, a leading space or plus sign, or a number too large for 32 bits gives no value.
std::optional<std::int32_t> LeadingNumber(std::string_view text) {
    std::int32_t value = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (error != std::errc() || end == text.data()) return std::nullopt;
    return value;
}

std::optional<TableRules> ReadTableRules(core::IncomingPacket& reply) {
    return Guarded<TableRules>("GET_TABLE_DATA", [&] {
        TableRules rules;
        const core::TablePlaceData data = core::ReadTablePlaceData(reply);
        // The names go in the same order as the players, so one index fits both lists.
        for (const auto& player : data.players) rules.playerNames.push_back(player.name);
        rules.players = data.players;
        // An attribute that is absent leaves its rule at the default, and unknown keys are
        // skipped. If a key comes twice the later one counts, even when its text holds no number
        // and empties the rule.
        for (const auto& [key, value] : data.attributes) {
            if (key == "matchDuration") rules.matchMinutes = LeadingNumber(value);
            if (key == "turnDuration") rules.turnSeconds = LeadingNumber(value);
            if (key == "accDuration") rules.extraSeconds = LeadingNumber(value);
            if (key == "blockSoftware") rules.handicap = LeadingNumber(value);
        }
        rules.betIndex = data.betIndex;
        return rules;
    });
}

// Handicaps 0 to 4 have a text; a number outside that range gives an empty string instead of
// reading past the array.
std::string HandicapText(std::int32_t handicap) {
    static const char* const kWords[] = {"Bình thường", "Liệt tốt 1", "Liệt tốt 5", "Liệt mã 2 tốt 5", "Nghĩ 50s"};
    if (handicap < 0 || handicap > 4) return {};
    return kWords[handicap];
}

// For 15 and 30 the line ends in "30s/nước", for 15 and 120 in "2'/nước". A negative turn time
// means no limit and shows the infinity sign.
std::string RulesLine(std::int32_t match_minutes, std::int32_t turn_seconds) {
    std::string line = std::to_string(match_minutes) + "'/ván  ";
    line += turn_seconds < 0    ? "∞'/nước"
            : turn_seconds < 60 ? std::to_string(turn_seconds) + "s/nước"
                                : std::to_string(turn_seconds / 60) + "'/nước";
    return line;
}

// An index outside the list keeps the earlier choice, which covers the -1 that chessCreateTable
// passes for a missing dropdown. Index 2 gives 15 minutes.
void NewTable::ChooseMatch(std::int32_t index) {
    static constexpr std::int32_t kMinutes[] = {5, 10, 15, 20, 30, 60, 5, 10};
    if (index >= 0 && index < 8) matchMinutes = kMinutes[index];
}

// The last entry, -1, is the turn without limit that RulesLine shows as infinity.
void NewTable::ChooseTurn(std::int32_t index) {
    static constexpr std::int32_t kSeconds[] = {30, 60, 120, 180, 300, -1};
    if (index >= 0 && index < 6) turnSeconds = kSeconds[index];
}

void NewTable::ChooseExtra(std::int32_t index) {
    if (index >= 0 && index < 4) extraTime = index;
}

void NewTable::ChooseHandicap(std::int32_t index) {
    if (index >= 0 && index < 4) handicap = index;
}

// The byte 6 equals the number of pairs written after it. The four rule keys are the ones
// ReadTableRules looks for, so both places must spell them alike.
core::OutgoingPacket NewTable::Request() const {
    core::OutgoingPacket packet("CREATE_RULE");
    packet.WriteCommand();
    packet.WriteByte(betIndex);
    packet.WriteByte(6);
    const std::pair<const char*, std::string> rules[] = {
        {"formattedName", name},
        {"password", password},
        {"matchDuration", std::to_string(matchMinutes)},
        {"turnDuration", std::to_string(turnSeconds)},
        {"accDuration", std::to_string(extraTime)},
        {"blockSoftware", std::to_string(handicap)}};
    for (const auto& [key, value] : rules) {
        packet.WriteString(key);
        packet.WriteUnicodeString(value);
    }
    return packet;
}

// Game "chess", room 1 and table 7 give "Lobby.chess.1.7".
std::string PlacePath(std::string_view game_code, std::int32_t room, std::int32_t table) {
    return "Lobby." + std::string(game_code) + "." + std::to_string(room) + "." + std::to_string(table);
}

}  // namespace chess
