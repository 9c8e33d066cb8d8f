/*
 * Turns a JSON table record from a scenario into the bytes of one push or reply. The two functions
 * at the end hand a command and its record to Written, which opens a packet and runs one of two
 * dispatchers on it. The dispatcher picks a branch by command, checks the record's member names,
 * fills the frame struct through the small typed readers and passes it to the frame writer of that
 * table. Absent members take defaults, while unknown names and wrong types end in FailScenario
 * with the caller's "where". No state is kept between calls, and the order of the writer calls is
 * the order of the bytes.
 */
#include "tools/peer/TableScenario.h"

#include <initializer_list>
#include <string_view>

#include <nlohmann/json.hpp>

#include "core/OutgoingPacket.h"
#include "core/PacketError.h"
#include "engine/JsonLimits.h"
#include "chess/XiangqiMessages.h"
#include "tables/Betting.h"
#include "tables/TableFrames.h"
#include "tables/xidach/XiDachRules.h"
#include "tables/maubinh/MauBinhMessages.h"
#include "xocdia/XocDiaMessages.h"

namespace peer {
namespace {

using nlohmann::json;

// The members a record may have; any other is a typing slip.
void OnlyMembers(const json& record, std::initializer_list<std::string_view> known, const std::string& where) {
    // Must come before the loop: items() also walks an array, with its indexes as keys, so an
    // empty array would pass as a record and every member would then take its default.
    if (!record.is_object()) FailScenario(where, "a table record is an object, got " + engine::ShortJson(record));
    for (const auto& [key, value] : record.items()) {
        bool listed = false;
        for (std::string_view name : known) listed = listed || key == name;
        // FailScenario throws, so the first unknown member ends the reading. Without this check a
        // slip such as "slots" for "slot" would go unnoticed and the default would be sent.
        if (!listed) FailScenario(where, "the table record has no member \"" + key + "\"");
    }
}

// The fallback stands in for an absent member, not for a bad one: with key "chip", {} gives the
// fallback and {"chip": 5000} gives 5000, while "5000", 5.0 and null are present but not integers,
// so they fail.
std::int64_t Number(const json& record, const char* key, std::int64_t fallback, const std::string& where) {
    const auto found = record.find(key);
    if (found == record.end()) return fallback;
    if (!found->is_number_integer()) FailScenario(where, std::string("\"") + key + "\" is a whole number");
    return found->get<std::int64_t>();
}

// Number does the lookup, the default and the type check, so both readers refuse the same values
// with the same message.
std::int32_t Small(const json& record, const char* key, std::int32_t fallback, const std::string& where) {
    return static_cast<std::int32_t>(Number(record, key, fallback, where));
}

// Absent means false, so a record names just the flags it sets. The numbers 0 and 1 are refused,
// as JSON keeps them apart from booleans.
bool Flag(const json& record, const char* key, const std::string& where) {
    const auto found = record.find(key);
    if (found == record.end()) return false;
    if (!found->is_boolean()) FailScenario(where, std::string("\"") + key + "\" is true or false");
    return found->get<bool>();
}

// An absent member and an explicit "" give the same result. A caller that has to tell them apart
// tests record.contains itself, as the "special" member of SHOW_PLAYER_CARD does.
std::string Words(const json& record, const char* key, const std::string& where) {
    const auto found = record.find(key);
    if (found == record.end()) return "";
    if (!found->is_string()) FailScenario(where, std::string("\"") + key + "\" is a text");
    return found->get<std::string>();
}

// Keeps the ids in the order written, duplicates included. An absent member and [] both give an
// empty list.
std::vector<std::int32_t> Ids(const json& record, const char* key, const std::string& where) {
    std::vector<std::int32_t> ids;
    const auto found = record.find(key);
    if (found == record.end()) return ids;
    if (!found->is_array()) FailScenario(where, std::string("\"") + key + "\" is a list of whole numbers");
    for (const json& id : *found) {
        // Checked for each element because get would quietly convert a fraction: 2.5 would become
        // id 2.
        if (!id.is_number_integer()) FailScenario(where, std::string("\"") + key + "\" is a list of whole numbers");
        ids.push_back(id.get<std::int32_t>());
    }
    return ids;
}

// Returns a reference into the record, without a copy, so the record has to outlive the loop that
// walks the result. The elements are not checked here; callers pass them to OnlyMembers or test
// them on their own.
const json& List(const json& record, const char* key, const std::string& where) {
    // Static because the function returns a reference: a local array would be gone by the time the
    // caller walks it.
    static const json kNone = json::array();
    const auto found = record.find(key);
    if (found == record.end()) return kNone;
    if (!found->is_array()) FailScenario(where, std::string("\"") + key + "\" is a list");
    return *found;
}

// Shared by SLOT_IN_TABLE_CHANGED and the snapshot's "players", so a member added here is accepted
// in both.
tables::PlayerEntry Player(const json& record, const std::string& where) {
    OnlyMembers(record, {"nick", "slot", "chip", "third_amount", "extra", "avatar_number", "avatar", "status",
                         "owner", "user_id", "man"},
                where);
    tables::PlayerEntry entry;
    entry.nick = Words(record, "nick", where);
    // An absent slot becomes -1, not 0, because 0 is a slot that records use for a seated player.
    entry.slot = Small(record, "slot", -1, where);
    entry.chip = Number(record, "chip", 0, where);
    entry.thirdAmount = Number(record, "third_amount", 0, where);
    entry.extraByte = Small(record, "extra", 0, where);
    entry.avatarNumber = Small(record, "avatar_number", 0, where);
    entry.avatar = Words(record, "avatar", where);
    entry.statusFlag = Flag(record, "status", where);
    entry.owner = Flag(record, "owner", where);
    entry.userId = Number(record, "user_id", 0, where);
    entry.man = Number(record, "man", 0, where);
    return entry;
}

// [{"slot": 1, "points": 30}, ...]
std::vector<std::pair<std::int32_t, std::int32_t>> Points(const json& record, const std::string& where) {
    std::vector<std::pair<std::int32_t, std::int32_t>> points;
    for (const json& item : List(record, "points", where)) {
        OnlyMembers(item, {"slot", "points"}, where);
        // The name "points" occurs at two levels: the list in the record and the number in each
        // item. {"points": [{"slot": 1, "points": 30}]} gives the single pair (1, 30).
        points.emplace_back(Small(item, "slot", 0, where), Small(item, "points", 0, where));
    }
    return points;
}

// "groups": [{"kind": 1, "ids": [2, 15]}, {"kind": 1, "count": 13}]: a group
// with ids lies face up, one with a count face down.
std::vector<tables::BoardGroup> Groups(const json& record, const std::string& where) {
    std::vector<tables::BoardGroup> groups;
    for (const json& group_json : List(record, "groups", where)) {
        OnlyMembers(group_json, {"kind", "ids", "count"}, where);
        tables::BoardGroup group;
        group.kind = Small(group_json, "kind", 0, where);
        // The presence of "ids" decides, not its length: "ids": [] is a face-up group without
        // cards, and a group with neither member is face down with count 0.
        group.faceDown = !group_json.contains("ids");
        // The count is taken as written and not derived from the ids. {"kind": 1, "ids": [2, 15]}
        // gives two ids, faceDown false and count 0; {"kind": 1, "count": 13} gives no ids,
        // faceDown true and count 13.
        group.count = Small(group_json, "count", 0, where);
        group.ids = Ids(group_json, "ids", where);
        groups.push_back(std::move(group));
    }
    return groups;
}

// [{"slot": 0, "groups": [...]}, ...]
std::vector<tables::BoardEntry> Board(const json& record, const std::string& where) {
    std::vector<tables::BoardEntry> entries;
    for (const json& item : List(record, "board", where)) {
        OnlyMembers(item, {"slot", "groups"}, where);
        // Groups gets the whole item, not its "groups" member, because it looks that member up
        // itself. An item without it yields a slot with no groups.
        entries.push_back({.slot = Small(item, "slot", 0, where), .groups = Groups(item, where)});
    }
    return entries;
}

// Poker's and Xi To's board: {"pot" (Poker) or "base_bet" (Xi To), "entries":
// [{"slot", "groups", "available", "bet", "share"}], "markers" (Poker)}.
tables::BetBoard BetBoardOf(const json& record, const tables::BetBoardLayout& layout, const char* amount,
                            const std::string& where) {
    // The layout decides whether "markers" may appear, so a board laid out without markers refuses
    // the member instead of dropping it silently. The caller's amount key is accepted as well:
    // "pot" with the Poker layout, "base_bet" with the Xi To one.
    if (layout.markerCount > 0) {
        OnlyMembers(record, {amount, "entries", "markers"}, where);
    } else {
        OnlyMembers(record, {amount, "entries"}, where);
    }
    tables::BetBoard board;
    board.amount = Small(record, amount, 0, where);
    for (const json& item : List(record, "entries", where)) {
        OnlyMembers(item, {"slot", "groups", "available", "bet", "share"}, where);
        // The slot defaults to -1 here, whereas an entry of the card tables' "board" defaults to
        // 0. The member "share" fills potShare.
        board.entries.push_back({.slot = Small(item, "slot", -1, where),
                                 .groups = Groups(item, where),
                                 .available = Small(item, "available", 0, where),
                                 .bet = Small(item, "bet", 0, where),
                                 .potShare = Small(item, "share", 0, where)});
    }
    // Empty when the layout has no markers, since the check at the top has already refused the
    // member.
    board.markers = Ids(record, "markers", where);
    return board;
}

// Xi Dach's board: {"hands": [{"slot", "ids", "point_icon", "point_content",
// "slot_icon"}], "stakes": [{"slot", "amount"}]}.
tables::xidach::XiDachBoard XiDachBoardOf(const json& record, const std::string& where) {
    // Hands and stakes are two independent lists: a slot may stand in one of them without the
    // other, and nothing here matches them up.
    OnlyMembers(record, {"hands", "stakes"}, where);
    tables::xidach::XiDachBoard board;
    for (const json& item : List(record, "hands", where)) {
        OnlyMembers(item, {"slot", "ids", "point_icon", "point_content", "slot_icon"}, where);
        board.hands.push_back({.slot = Small(item, "slot", -1, where),
                               .ids = Ids(item, "ids", where),
                               .pointIcon = Words(item, "point_icon", where),
                               .pointContent = Words(item, "point_content", where),
                               .slotIcon = Words(item, "slot_icon", where)});
    }
    for (const json& item : List(record, "stakes", where)) {
        OnlyMembers(item, {"slot", "amount"}, where);
        // Stored as a (slot, amount) pair, in that order; both are 32-bit integers, so a swap
        // would still compile.
        board.stakes.emplace_back(Small(item, "slot", -1, where), Small(item, "amount", 0, where));
    }
    return board;
}

// The xiangqi board block: {"pieces": [{"id", "kind", "square", "face_up"}],
// "marked": [ids], "from", "to"}.
chess::BoardBlock XiangqiBoardOf(const json& record, const std::string& where) {
    OnlyMembers(record, {"pieces", "marked", "from", "to"}, where);
    chess::BoardBlock block;
    for (const json& item : List(record, "pieces", where)) {
        OnlyMembers(item, {"id", "kind", "square", "face_up"}, where);
        // "kind" and "square" are passed on as numbers, without a check against the board or
        // against other pieces; an absent "face_up" means the piece is face down.
        block.entries.push_back({.id = Small(item, "id", 0, where),
                                 .kind = Small(item, "kind", 0, where),
                                 .square = Small(item, "square", 0, where),
                                 .faceUp = Flag(item, "face_up", where)});
    }
    block.markedIds = Ids(record, "marked", where);
    // Absent squares become -1 here, the value the header's example gives for both. In a MOVE
    // record an absent "to" becomes 0 instead.
    block.from = Small(record, "from", -1, where);
    block.to = Small(record, "to", -1, where);
    return block;
}

// The board section of the snapshot and of START_MATCH: the card tables'
// "board", or one game's own board; false when the record has none.
bool WriteGameBoard(core::OutgoingPacket& packet, const json& record, const std::string& where) {
    // Counts the boards before anything is written. The chain below takes the first match, so
    // without the count a record with both "board" and "xito_board" would send the first and lose
    // the second.
    int boards = 0;
    // A new kind of board needs its key in this list, a branch below, and a place in the member
    // lists of both WriteSnapshot and the START_MATCH branch of WriteRecord, or it is refused
    // there as unknown.
    for (const char* key : {"board", "poker_board", "xito_board", "xidach_board", "xiangqi_board"}) {
        boards += record.contains(key) ? 1 : 0;
    }
    if (boards > 1) FailScenario(where, "a table record has one board");
    if (record.contains("board")) {
        // An empty list still counts as a board: "board": [] writes the board section with no
        // entries and the function returns true.
        tables::WriteBoardData(packet, Board(record, where));
    } else if (const auto poker = record.find("poker_board"); poker != record.end()) {
        // The layout is given twice, once to read the record and once to write the frame; the two
        // have to be the same constant so that the members accepted match the frame written.
        tables::WriteBetBoard(packet, BetBoardOf(*poker, tables::kPokerBoard, "pot", where), tables::kPokerBoard);
    } else if (const auto xito = record.find("xito_board"); xito != record.end()) {
        tables::WriteBetBoard(packet, BetBoardOf(*xito, tables::kXiToBoard, "base_bet", where), tables::kXiToBoard);
    } else if (const auto xidach = record.find("xidach_board"); xidach != record.end()) {
        tables::xidach::WriteXiDachBoard(packet, XiDachBoardOf(*xidach, where));
    } else if (const auto xiangqi = record.find("xiangqi_board"); xiangqi != record.end()) {
        chess::WriteBoardBlock(packet, XiangqiBoardOf(*xiangqi, where));
    }
    // At this point the count is 0 or 1, since more than one has failed above.
    return boards == 1;
}

// Reads the list of states, each with its own buttons. A state without "buttons" gets none, and
// the order in the scenario is the order in the result.
std::vector<tables::TableState> States(const json& record, const std::string& where) {
    std::vector<tables::TableState> states;
    for (const json& item : List(record, "states", where)) {
        OnlyMembers(item, {"id", "name", "kind", "buttons"}, where);
        tables::TableState state;
        state.id = Small(item, "id", 0, where);
        state.name = Words(item, "name", where);
        state.kind = Small(item, "kind", 0, where);
        for (const json& button_json : List(item, "buttons", where)) {
            OnlyMembers(button_json, {"group", "command", "label", "flag_a", "flag_b"}, where);
            // The command is kept as plain text and is not compared with any list of known
            // commands, so a scenario can offer a button for whatever command it wants to test.
            state.buttons.push_back({.group = Small(button_json, "group", 0, where),
                                     .command = Words(button_json, "command", where),
                                     .label = Words(button_json, "label", where),
                                     .flagA = Flag(button_json, "flag_a", where),
                                     .flagB = Flag(button_json, "flag_b", where)});
        }
        states.push_back(std::move(state));
    }
    return states;
}

// The snapshot: states, table data, match points and, when the record has
// one, the board data (a game whose board has another layout spells it in
// "fields" after the record).
void WriteSnapshot(core::OutgoingPacket& packet, const json& record, const std::string& where) {
    OnlyMembers(record, {"states", "server_state", "me", "playing", "third_amounts", "players", "turn", "state",
                         "points", "board", "poker_board", "xito_board", "xidach_board", "xiangqi_board"},
                where);
    // Writing starts before the rest of the record has been read. If a later member fails, the
    // packet is left half written, but the exception leaves Written before its bytes are taken.
    tables::WriteStates(packet, States(record, where), Small(record, "server_state", 0, where));
    tables::TableData data;
    data.mySlot = Small(record, "me", -1, where);
    data.playing = Flag(record, "playing", where);
    for (const json& player : List(record, "players", where)) data.players.push_back(Player(player, where));
    // Without "turn", data.turn keeps the defaults of TableData itself. With "turn": {} the
    // defaults below apply: slot -1, duration 0 and elapsed 0.
    if (const auto turn = record.find("turn"); turn != record.end()) {
        OnlyMembers(*turn, {"slot", "duration", "elapsed"}, where);
        data.turn = {.slot = Small(*turn, "slot", -1, where),
                     .duration = Small(*turn, "duration", 0, where),
                     .elapsed = Small(*turn, "elapsed", 0, where)};
    }
    // "state" and "server_state" are read separately and neither fills in for the other, so a
    // record that means state 6 in both places has to name both.
    data.stateId = Small(record, "state", 0, where);
    // "third_amounts" is one flag for the whole table and goes to the writer beside the data.
    // Player reads each "third_amount" whether or not the flag is set.
    tables::WriteTableData(packet, data, Flag(record, "third_amounts", where));
    tables::WriteMatchPoints(packet, Points(record, where));
    // The result is ignored on purpose: a snapshot without a board gets no board section at all,
    // while START_MATCH writes an empty one.
    WriteGameBoard(packet, record, where);
}

// Reads one player's entry in a DROP comparison. "point" is the entry's own number and is not
// summed from the "points" of its rows.
tables::maubinh::DropEntry DropEntryOf(const json& item, const std::string& where) {
    OnlyMembers(item, {"slot", "title", "sub", "point", "rows"}, where);
    tables::maubinh::DropEntry entry;
    entry.slot = Small(item, "slot", 0, where);
    entry.title = Words(item, "title", where);
    entry.sub = Words(item, "sub", where);
    entry.point = Small(item, "point", 0, where);
    for (const json& row : List(item, "rows", where)) {
        OnlyMembers(row, {"row", "name", "points"}, where);
        // An absent "row" becomes 1, not 0, so a second or third row has to be numbered
        // explicitly; its place in the list does not count.
        entry.rows.push_back({.number = Small(row, "row", 1, where),
                              .name = Words(row, "name", where),
                              .points = Small(row, "points", 0, where)});
    }
    return entry;
}

// Each branch serves one command and calls the writers in the order in which the frame is laid
// out. Names are compared exactly, so a command in other letter case falls through to the failure
// at the end.
void WriteRecord(core::OutgoingPacket& packet, const std::string& command, const json& record,
                 const std::string& where) {
    if (command == "SET_TURN") {
        OnlyMembers(record, {"slot", "duration", "elapsed"}, where);
        tables::WriteSetTurn(packet, {.slot = Small(record, "slot", -1, where),
                                      .duration = Small(record, "duration", 0, where),
                                      .elapsed = Small(record, "elapsed", 0, where)});
    } else if (command == "SLOT_IN_TABLE_CHANGED") {
        // No OnlyMembers here, because Player checks the record itself.
        tables::WriteSlotChange(packet, Player(record, where));
    } else if (command == "OWNER_CHANGED") {
        OnlyMembers(record, {"slot"}, where);
        tables::WriteOwnerChanged(packet, Small(record, "slot", -1, where));
    } else if (command == "KICK_PLAYER") {
        OnlyMembers(record, {"status", "content"}, where);
        tables::WriteKick(packet, {.status = Small(record, "status", 0, where),
                                   .content = Words(record, "content", where)});
    } else if (command == "GAMEOVER") {
        OnlyMembers(record, {"results"}, where);
        std::vector<tables::Result> results;
        // An absent "results" still writes the frame, with an empty list.
        const auto found = record.find("results");
        if (found != record.end()) {
            if (!found->is_array()) FailScenario(where, "\"results\" is a list of records");
            for (const json& item : *found) {
                OnlyMembers(item, {"slot", "rank", "amount"}, where);
                // The amount goes through Number and keeps 64 bits, while slot and rank are
                // 32-bit.
                results.push_back({.slot = Small(item, "slot", 0, where),
                                   .rank = Small(item, "rank", 0, where),
                                   .amount = Number(item, "amount", 0, where)});
            }
        }
        tables::WriteGameover(packet, results);
    } else if (command == "SHOW_PLAYER_CARD") {
        OnlyMembers(record, {"slot", "ids", "special"}, where);
        // The test below is for presence: "special": "" still writes the closing code, whereas a
        // record without the member ends after the hand.
        tables::WriteShownHand(packet, {.slot = Small(record, "slot", -1, where), .ids = Ids(record, "ids", where)});
        // The Mau Binh table's hand closes with its special-hand code.
        if (record.contains("special")) tables::maubinh::WriteSpecialHand(packet, Words(record, "special", where));
    } else if (command == "DROP") {
        OnlyMembers(record, {"groups"}, where);
        std::vector<std::vector<tables::maubinh::DropEntry>> groups;
        for (const json& group : List(record, "groups", where)) {
            // The outer list holds lists, so this level needs its own check: a loop over an object
            // would walk its values and accept a single entry where a group belongs.
            if (!group.is_array()) FailScenario(where, "a DROP group is a list of entries");
            // Added before its entries are read, so that an empty group keeps its place: [[a, b],
            // []] gives two groups, of 2 entries and of 0.
            groups.emplace_back();
            for (const json& item : group) groups.back().push_back(DropEntryOf(item, where));
        }
        tables::maubinh::WriteDrop(packet, groups);
    } else if (command == "SET_PLAYER_ATTR") {
        OnlyMembers(record, {"slot", "icon", "content", "action"}, where);
        tables::WritePlayerAttr(packet, {.slot = Small(record, "slot", -1, where),
                                         .icon = Words(record, "icon", where),
                                         .content = Words(record, "content", where),
                                         .action = Small(record, "action", 0, where)});
    } else if (command == "GET_TABLE_DATA_EX") {
        WriteSnapshot(packet, record, where);
    } else if (command == "START_MATCH") {
        OnlyMembers(record, {"points", "board", "poker_board", "xito_board", "xidach_board", "xiangqi_board"}, where);
        // The points come before the board and are written even when the record has none.
        tables::WriteMatchPoints(packet, Points(record, where));
        // A record with no board has an empty one.
        if (!WriteGameBoard(packet, record, where)) tables::WriteBoardData(packet, {});
    } else if (command == "MOVE" && record.contains("from")) {
        // The xiangqi board's move: the squares, then the pieces it reveals.
        OnlyMembers(record, {"from", "to", "reveals"}, where);
        // This branch has to stand before the other MOVE, which would refuse "from". The member is
        // known to be present here, so its default goes unused; an absent "to" means square 0.
        chess::MovePush move{.from = Small(record, "from", 0, where), .to = Small(record, "to", 0, where), .reveals = {}};
        for (const json& reveal : List(record, "reveals", where)) {
            OnlyMembers(reveal, {"id", "kind"}, where);
            move.reveals.emplace_back(Small(reveal, "id", 0, where), Small(reveal, "kind", 0, where));
        }
        chess::WriteMovePush(packet, move);
    } else if (command == "MOVE") {
        // Reached by a MOVE without "from". A xiangqi record that forgets "from" lands here too
        // and fails on "to" or "reveals" as an unknown member.
        OnlyMembers(record,
                    {"ids", "source_slot", "source_line", "target_slot", "target_line", "target_index", "pot_after"},
                    where);
        // The source slot defaults to -1 but the target slot to 0, so a record that names no slots
        // moves its ids from -1 to slot 0.
        tables::WriteLineMove(packet, {.ids = Ids(record, "ids", where),
                                       .sourceSlot = Small(record, "source_slot", -1, where),
                                       .sourceLine = Small(record, "source_line", 0, where),
                                       .targetSlot = Small(record, "target_slot", 0, where),
                                       .targetLine = Small(record, "target_line", 0, where),
                                       .targetIndex = Small(record, "target_index", 0, where)});
        // Xi To's deal closes with the pot after it.
        if (record.contains("pot_after")) packet.WriteInt32(Small(record, "pot_after", 0, where));
    } else {
        // Reached by a command that has no branch above; the message points to "fields", where a
        // scenario can spell the frame by hand.
        FailScenario(where, command + " has no table record; spell its \"fields\"");
    }
}

// Has the same signature as WriteRecord so that Written can run either. START_MATCH occurs in both
// with different members, which is why the two are kept apart.
void WriteXocDiaRecord(core::OutgoingPacket& packet, const std::string& command, const json& record,
                       const std::string& where) {
    if (command == "START_MATCH") {
        OnlyMembers(record, {"bets", "history"}, where);
        xocdia::XocDiaBoard board;
        if (const auto bets = record.find("bets"); bets != record.end()) {
            if (!bets->is_array()) FailScenario(where, "\"bets\" is a list of records");
            for (const json& item : *bets) {
                OnlyMembers(item, {"slot", "bets", "playing"}, where);
                // "bets" is the name of the list and, inside an item, of a text such as "2000-0",
                // which is passed on without being parsed.
                board.entries.push_back({.slot = Small(item, "slot", 0, where),
                                         .bets = Words(item, "bets", where),
                                         .playing = Flag(item, "playing", where)});
            }
        }
        board.history = Ids(record, "history", where);
        // The match points come first, as in the other START_MATCH, but a Xoc Dia record has no
        // member for them, so the section is written empty.
        tables::WriteMatchPoints(packet, {});
        xocdia::WriteXocDiaBoard(packet, board);
    } else if (command == "SIDE_BET") {
        OnlyMembers(record, {"type", "slot", "units", "gate"}, where);
        // An empty record is still a valid bet: type 1, slot -1, units 1, gate 0. The member
        // "units" fills betId.
        xocdia::WriteSideBet(packet, {.type = Small(record, "type", 1, where),
                                      .slotID = Small(record, "slot", -1, where),
                                      .betId = Small(record, "units", 1, where),
                                      .gateId = Small(record, "gate", 0, where)});
    } else if (command == "DIVIDE_CHIP") {
        OnlyMembers(record, {"face_count", "win_gate", "win_special", "results"}, where);
        // The outcome is taken as written: "win_gate" and "win_special" are not worked out from
        // "face_count", so a scenario has to keep them consistent.
        xocdia::DivideChip divide{.faceCount = Small(record, "face_count", 0, where),
                                  .winGate = Small(record, "win_gate", 0, where),
                                  .winSpecial = Small(record, "win_special", 0, where),
                                  .results = {}};
        if (const auto results = record.find("results"); results != record.end()) {
            if (!results->is_array()) FailScenario(where, "\"results\" is a list of records");
            for (const json& item : *results) {
                OnlyMembers(item, {"slot", "amount"}, where);
                divide.results.push_back({.slot = Small(item, "slot", 0, where),
                                          .amount = Number(item, "amount", 0, where)});
            }
        }
        xocdia::WriteDivideChip(packet, divide);
    } else {
        FailScenario(where, command + " has no Xoc Dia record; spell its \"fields\"");
    }
}

// Runs one dispatcher on a fresh packet. The command is used twice: to open the packet and, inside
// the dispatcher, to choose the branch.
Field Written(const std::string& command, const json& record, const std::string& where,
              void (*write)(core::OutgoingPacket&, const std::string&, const json&, const std::string&)) {
    core::OutgoingPacket packet(command);
    // A PacketError from a writer knows nothing of the scenario, so it is reported again through
    // FailScenario with "where" in front. Exceptions of other types pass through unchanged.
    try {
        write(packet, command, record, where);
    } catch (const core::PacketError& error) {
        FailScenario(where, std::string("the record does not fit its frame: ") + error.what());
    }
    Field field;
    field.kind = Field::Kind::Written;
    // Taken after the dispatcher has returned, so the field holds a complete record; the kind
    // tells the rest of the peer to use these bytes.
    field.written = packet.ToBytes();
    return field;
}

}  // namespace

// Separate from TableFrameField because the command alone cannot choose the layout: the key in the
// scenario, "xocdia" or "table", does.
Field XocDiaFrameField(const std::string& command, const json& record, const std::string& where) {
    return Written(command, record, where, &WriteXocDiaRecord);
}

// Commands known just to the other dispatcher, such as SIDE_BET, fail here.
Field TableFrameField(const std::string& command, const json& record, const std::string& where) {
    return Written(command, record, where, &WriteRecord);
}

}  // namespace peer
