/*
 * Holds the table list's decisions and packet layouts as free functions that keep no state between
 * calls. Whatever depends on the game goes through FindTableGame, and a null from it means a game
 * without table rules. The two readers turn a reply into plain structs, or into nothing when its
 * counts do not add up; the bet index they deliver is what PickableTables compares. The rule
 * writers append to a packet the caller has already begun, and the create panel's writer hands
 * over to the play-now writer when the game has no form of its own.
 */
#include "lobby/TableListRules.h"

#include <algorithm>
#include <charconv>
#include <cstddef>
#include <string>

#include "core/PlayerProfile.h"

namespace lobby {

namespace {

// The smallest LIST_ZONE_TABLE record: Int16, an empty Unicode, five bytes.
constexpr std::size_t kSmallestTableRecord = 2 + 2 + 5;

// The value is written even when empty, because a reader expects a string after each key. The
// caller writes the pair count beforehand.
void WriteEmptyPair(core::OutgoingPacket& packet, std::string_view key) {
    packet.WriteString(key);
    packet.WriteUnicodeString("");
}

void WritePair(core::OutgoingPacket& packet, std::string_view key, std::string_view value) {
    packet.WriteString(key);
    packet.WriteUnicodeString(value);
}

}  // namespace

// A catalogue row with a capacity of zero or less counts as no table list, so callers need only
// the null test. The pointer leads into the catalogue's own row; the caller does not own it.
const TableGame* FindTableGame(std::string_view game_code) {
    const core::GameRow* row = core::FindGame(game_code);
    return row && row->table.capacity > 0 ? &row->table : nullptr;
}

std::int32_t MaxBetAt(int slider_position) {
    // Six values make `last` 5, so position -3 gives 10 and position 9 gives 1000.
    const int last = static_cast<int>(std::size(kMaxBetValues)) - 1;
    return kMaxBetValues[std::clamp(slider_position, 0, last)];
}

bool IsKickedFromTable(std::string_view previous_scene) {
    // The size test comes first because back() on an empty view is undefined; it also keeps a lone
    // "K" from counting as a kick.
    return previous_scene.size() > 1 && previous_scene.back() == 'K';
}

// The comparisons are exact and case-sensitive. An empty or unknown tag falls to the last line and
// lists at once.
BetListStart BetListStartFor(std::string_view previous_scene) {
    if (previous_scene == "Lobby") return BetListStart::FromLobby;
    if (previous_scene == "MONEY") return BetListStart::Nothing;
    if (IsKickedFromTable(previous_scene)) return BetListStart::EnterRoomZero;
    return BetListStart::ListAtOnce;
}

std::optional<std::vector<BetLevel>> ReadBetLevels(core::IncomingPacket& reply) {
    const std::optional<core::BetLevels> read = core::BetLevels::Read(reply);
    // The list shows a level's flag: a reply without the flags is not used.
    if (!read || read->open.size() != read->amounts.size()) return std::nullopt;
    std::vector<BetLevel> levels(read->amounts.size());
    // Joins the two parallel lists into one. The reply's order is kept, so an index into the
    // result is also the index into the amounts.
    for (std::size_t i = 0; i < levels.size(); ++i) levels[i] = {read->amounts[i], read->open[i]};
    return levels;
}

std::optional<std::vector<ListedTable>> ReadZoneTables(core::IncomingPacket& reply) {
    const std::int32_t count = reply.ReadInt32();
    // Dividing the bytes left, instead of multiplying the count, cannot overflow, and it bounds
    // the reserve below: 90 bytes hold at most 10 records of 9, so a count of 11 is refused before
    // anything is allocated. The negative test must stay first, since the cast would turn -1 into
    // a huge number.
    if (count < 0 || reply.Remaining() / kSmallestTableRecord < static_cast<std::size_t>(count)) {
        return std::nullopt;
    }
    std::vector<ListedTable> tables;
    tables.reserve(static_cast<std::size_t>(count));
    for (std::int32_t i = 0; i < count; ++i) {
        ListedTable table;
        // The reads follow the record's order on the wire; swapping two of them shifts every field
        // after them.
        table.table_id = reply.ReadInt16();
        table.table_name = reply.ReadUnicodeString();
        table.table_type = reply.ReadByte();
        table.bet_index = reply.ReadByte();
        table.slot_count = reply.ReadByte();
        // Only the value 1 sets a flag; any other byte reads as false.
        table.waiting = reply.ReadByte() == 1;
        table.locked = reply.ReadByte() == 1;
        tables.push_back(std::move(table));
    }
    return tables;
}

std::vector<ListedTable> PickableTables(const std::vector<ListedTable>& tables, int capacity,
                                        int bet_index) {
    std::vector<ListedTable> kept;
    for (const ListedTable& table : tables) {
        // slot_count is compared as seats taken: with a capacity of 4, a table at 3 is kept and
        // one at 4 is dropped. The waiting flag plays no part, and the kept tables stay in list
        // order.
        if (!table.locked && table.slot_count < capacity && table.bet_index == bet_index) {
            kept.push_back(table);
        }
    }
    return kept;
}

void WritePlayNowRules(core::OutgoingPacket& packet, std::string_view game_code, int bet_index,
                       std::int32_t max_bet) {
    // Written before the lookup, so that a game without rules still sends its bet index.
    packet.WriteByte(bet_index);
    const TableGame* game = FindTableGame(game_code);
    if (!game) return;
    // Apart from TwoEmptyPairs, the byte that opens a form is the number of pairs after it, so
    // adding or removing a pair means changing that byte too. BetOnly adds nothing to the bet
    // index.
    switch (game->play_now) {
        case core::PlayNowForm::BetOnly: break;
        case core::PlayNowForm::TwoEmptyPairs:
            // The server reads this form as it stands: a count of one, two empty pairs.
            packet.WriteByte(1);
            WriteEmptyPair(packet, "");
            WriteEmptyPair(packet, "");
            break;
        case core::PlayNowForm::FourSeats:
            packet.WriteByte(3);
            WriteEmptyPair(packet, "formattedName");
            WriteEmptyPair(packet, "password");
            WritePair(packet, "maxNumberOfSlot", "4");
            break;
        case core::PlayNowForm::NameAndPassword:
            packet.WriteByte(2);
            WriteEmptyPair(packet, "formattedName");
            WriteEmptyPair(packet, "password");
            break;
        case core::PlayNowForm::ChanRules:
            packet.WriteByte(4);
            WriteEmptyPair(packet, "formattedName");
            WriteEmptyPair(packet, "password");
            WritePair(packet, "pigType", "1");
            WritePair(packet, "restriction", "0");
            break;
        case core::PlayNowForm::MaxBet:
            packet.WriteByte(3);
            WriteEmptyPair(packet, "formattedName");
            // Numbers travel as text in a pair: a max_bet of 500 is sent as "500". In this form
            // the pair stands between the name and the password.
            WritePair(packet, "maxBet", std::to_string(max_bet));
            WriteEmptyPair(packet, "password");
            break;
    }
}

CreatePanelLook CreatePanelLookOf(std::string_view game_code, std::int64_t chip) {
    const TableGame* game = FindTableGame(game_code);
    // The divisor is tested before the division below, where zero would be undefined. The default
    // look suggests 0, leaves the four-player row unchanged and hides the maximum-bet row.
    if (!game || game->suggest_divisor <= 0) return {};
    // The division drops the remainder: 1050 chips with a divisor of 100 suggest 10.
    return {chip / game->suggest_divisor, game->four_players_row, game->max_bet_row};
}

// Walks down from the top, so the amounts must be in ascending order for the first hit to be the
// largest fitting bet. With 100, 500, 1000 a suggestion of 600 gives index 1, while exactly 500
// gives 0, as the comparison is strict. An empty list also gives 0, so check for that before
// indexing.
int SuggestedBetIndex(const std::vector<std::int32_t>& amounts, std::int64_t suggested) {
    // Whole numbers compared exactly: no balance is too large to compare.
    for (std::size_t i = amounts.size(); i-- > 0;) {
        if (amounts[i] < suggested) return static_cast<int>(i);
    }
    return 0;
}

void WriteCreatePanelRules(core::OutgoingPacket& packet, std::string_view game_code, int bet_index,
                           std::int32_t max_bet, bool four_players) {
    const TableGame* game = FindTableGame(game_code);
    // A game without rules is treated as AsPlayNow; WritePlayNowRules then finds no game either
    // and stops after the bet index.
    const core::CreateForm form = game ? game->create : core::CreateForm::AsPlayNow;
    switch (form) {
        case core::CreateForm::SeatChoice:
            packet.WriteByte(bet_index);
            packet.WriteByte(3);
            WriteEmptyPair(packet, "formattedName");
            WriteEmptyPair(packet, "password");
            WritePair(packet, "maxNumberOfSlot", four_players ? "4" : "2");
            return;
        case core::CreateForm::BetOnly: packet.WriteByte(bet_index); return;
        // Nothing is written here, because WritePlayNowRules starts with the bet index itself;
        // writing it here too would send it twice.
        case core::CreateForm::AsPlayNow: break;
    }
    WritePlayNowRules(packet, game_code, bet_index, max_bet);
}

std::int64_t MaxBetOrPrevious(std::string_view text, std::int64_t previous) {
    std::int32_t value = 0;
    const char* end = text.data() + text.size();
    const auto [stop, error] = std::from_chars(text.data(), end, value);
    // from_chars stops at the first character it cannot use, so "500x" is caught by stop != end,
    // and "3000000000" by the range error. Leading blanks and a plus sign are refused as well; a
    // minus sign is accepted.
    if (text.empty() || error != std::errc() || stop != end) return previous;
    return value;
}

// Game code "Phom", room 2 and table "17" give "Lobby.Phom.2.17". The parts are joined unescaped,
// so a dot inside one would add a level to the path.
std::string TablePath(std::string_view game_code, int room, std::string_view table_id) {
    std::string path = "Lobby.";
    path += game_code;
    path += '.';
    path += std::to_string(room);
    path += '.';
    path += table_id;
    return path;
}

}  // namespace lobby
