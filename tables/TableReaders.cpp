/*
 * Turns the bodies of the table messages into plain records, the counterpart of the writers in
 * TableFrames.cpp. Each reader consumes its fields strictly in wire order and checks them
 * afterwards, so a rejected entry still leaves the packet at the start of the next one. Bad slots
 * are logged and then dropped or turned into -1, though some readers hand slots on as sent, and
 * their callers must check them. Card ids pass through a filter the caller may supply. A
 * PacketError is caught only in ReadProfileFriendFlag; from the other readers it reaches the
 * caller.
 */
#include "tables/TableReaders.h"

#include "core/AppUtils.h"
#include "core/IncomingPacket.h"
#include "core/PacketError.h"
#include "core/PlayerProfile.h"
#include "engine/Log.h"
#include "tables/Cards.h"

namespace tables {

namespace {

PlayerEntry ReadTableEntry(core::IncomingPacket& packet, bool third_amount) {
    PlayerEntry entry;
    entry.slot = packet.ReadByte();
    entry.userId = packet.ReadInt64();
    entry.nick = packet.ReadString();
    entry.avatarNumber = packet.ReadInt16();
    entry.avatar = packet.ReadString();
    // Only the value 1 counts as set; any other byte reads as false. The other flags in these
    // records follow the same rule.
    entry.statusFlag = packet.ReadByte() == 1;
    entry.chip = packet.ReadInt64();
    entry.man = packet.ReadInt64();
    if (third_amount) entry.thirdAmount = packet.ReadInt64();
    entry.extraByte = packet.ReadByte();
    entry.owner = packet.ReadByte() == 1;
    return entry;
}

}  // namespace

// Gives the slot back unchanged or -1, so callers need only test for a negative result. At four
// seats 3 passes, while 4 and -1 are both logged under the name in `what` and become -1.
std::int32_t CheckedSlot(std::int32_t slot, std::int32_t seat_count, const char* what) {
    if (IsSlot(slot, seat_count)) return slot;
    engine::Log::Warning(std::string(what) + ": slot " + std::to_string(slot) +
                         " is no slot of the table; dropped");
    return -1;
}

// Without a filter the ids are returned as received; ReadBoardData never passes an empty one, but
// a direct caller may. A negative group count reads as an empty list.
std::vector<BoardGroup> ReadBoardGroups(core::IncomingPacket& packet, CardIdFilter filter) {
    std::vector<BoardGroup> groups;
    const std::int32_t count = packet.ReadByte();
    for (std::int32_t g = 0; g < count; ++g) {
        BoardGroup group;
        group.kind = packet.ReadByte();
        const std::int32_t n = packet.ReadByte();
        // Zero or more is the number of face-down cards and no ids follow. A negative byte,
        // written as -1, means the cards are open and their id list comes next.
        if (n >= 0) {
            group.count = n;
        } else {
            group.faceDown = false;
            group.ids = packet.ReadByteList();
            if (filter) group.ids = filter(group.ids, "Board data");
        }
        groups.push_back(std::move(group));
    }
    return groups;
}

std::vector<BoardEntry> ReadBoardData(core::IncomingPacket& packet, std::int32_t seat_count,
                                      bool has_centre, CardIdFilter filter) {
    if (!filter) filter = &ValidCardIds;
    std::vector<BoardEntry> entries;
    const std::int32_t count = packet.ReadByte();
    for (std::int32_t e = 0; e < count; ++e) {
        BoardEntry entry;
        entry.slot = packet.ReadByte();
        // The groups are read before the slot is judged. Skipping a bad entry earlier would leave
        // its cards in the packet, to be misread as the next entry.
        entry.groups = ReadBoardGroups(packet, filter);
        // The centre of the table lies outside the player slots, so it needs its own exception,
        // granted only to tables that have one.
        if (!(has_centre && entry.slot == kCentreSlot) && !IsSlot(entry.slot, seat_count)) {
            engine::Log::Warning("Board data: slot " + std::to_string(entry.slot) +
                                 " is no slot of the table; its cards are not drawn");
            continue;
        }
        entries.push_back(std::move(entry));
    }
    return entries;
}

// Only the card ids are filtered. Slots, lines and the index are returned as sent, so the caller
// has to check their range before using them.
LineMove ReadLineMove(core::IncomingPacket& packet, CardIdFilter filter) {
    LineMove move;
    move.ids = (filter ? filter : &ValidCardIds)(packet.ReadByteList(), "MOVE");
    move.sourceSlot = packet.ReadByte();
    move.sourceLine = packet.ReadByte();
    move.targetSlot = packet.ReadByte();
    move.targetLine = packet.ReadByte();
    move.targetIndex = packet.ReadByte();
    return move;
}

ShownHand ReadShowPlayerCard(core::IncomingPacket& packet, std::int32_t seat_count, CardIdFilter filter) {
    ShownHand show;
    show.slot = packet.ReadByte();
    const std::vector<std::int32_t> ids = packet.ReadByteList();
    show.ids = filter ? filter(ids, "SHOW_PLAYER_CARD") : ValidCardIds(ids, "SHOW_PLAYER_CARD");
    // A bad slot becomes -1 but the ids stay in the record, so the caller must test the slot
    // before showing the hand.
    show.slot = CheckedSlot(show.slot, seat_count, "SHOW_PLAYER_CARD");
    return show;
}

std::vector<Result> ReadGameover(core::IncomingPacket& packet, std::int32_t seat_count) {
    std::vector<Result> results;
    const std::int32_t count = packet.ReadByte();
    for (std::int32_t i = 0; i < count; ++i) {
        Result result;
        result.slot = packet.ReadByte();
        result.rank = packet.ReadByte();
        result.amount = packet.ReadInt64();
        // The result may be shorter than the count sent. At four seats, entries for slots 0, 7 and
        // 2 give two results, so a position in the list is not a slot.
        if (CheckedSlot(result.slot, seat_count, "GAMEOVER") < 0) continue;
        results.push_back(result);
    }
    return results;
}

// Differs from CheckedSlot in that a negative slot is normal here: it means the player is watching
// and is not logged. Only a slot past the last seat brings a warning, and it too ends as watching.
std::int32_t CheckedOwnSlot(std::int32_t slot, std::int32_t seat_count, const char* what) {
    if (slot < 0) return -1;
    if (!IsSlot(slot, seat_count)) {
        engine::Log::Warning(std::string(what) + ": own slot " + std::to_string(slot) + " is beyond the table's " +
                             std::to_string(seat_count) + " slots; the player is taken as watching");
        return -1;
    }
    return slot;
}

TableData ReadTableData(core::IncomingPacket& packet, std::int32_t seat_count, bool third_amount) {
    TableData data;
    data.mySlot = CheckedOwnSlot(packet.ReadByte(), seat_count, "Table data");
    data.playing = packet.ReadByte() == 1;
    const std::int32_t count = packet.ReadByte();
    // Entry slots are not checked here; SeatMap::MakeRecord refuses a bad one when the entry is
    // given a seat.
    for (std::int32_t i = 0; i < count; ++i) data.players.push_back(ReadTableEntry(packet, third_amount));
    data.turn.slot = packet.ReadByte();
    data.turn.duration = packet.ReadInt16();
    data.turn.elapsed = packet.ReadInt16();
    data.stateId = packet.ReadByte();
    return data;
}

std::vector<std::pair<std::int32_t, std::int32_t>> ReadMatchPoints(core::IncomingPacket& packet) {
    std::vector<std::pair<std::int32_t, std::int32_t>> points;
    const std::int32_t count = packet.ReadByte();
    for (std::int32_t i = 0; i < count; ++i) {
        // The slot is read in a statement of its own because C++ does not fix the order in which
        // arguments are evaluated; with both reads inside the call, the value could be taken
        // first.
        const std::int32_t slot = packet.ReadByte();
        points.emplace_back(slot, packet.ReadInt32());
    }
    return points;
}

PlayerEntry ReadSlotChange(core::IncomingPacket& packet) {
    PlayerEntry entry;
    entry.nick = packet.ReadString();
    entry.slot = packet.ReadByte();
    entry.chip = packet.ReadInt64();
    entry.thirdAmount = packet.ReadInt64();
    entry.extraByte = packet.ReadByte();
    entry.avatarNumber = packet.ReadInt16();
    entry.avatar = packet.ReadString();
    entry.statusFlag = packet.ReadByte() == 1;
    entry.owner = packet.ReadByte() == 1;
    entry.userId = packet.ReadInt64();
    entry.man = packet.ReadInt64();
    return entry;
}

TurnFields ReadSetTurn(core::IncomingPacket& packet, bool elapsed_on_countdown) {
    TurnFields turn;
    turn.slot = packet.ReadByte();
    turn.duration = packet.ReadInt16();
    // For the countdown slot the elapsed field is read only if the caller says the message has it;
    // otherwise it keeps its default.
    if (turn.slot != TurnFields::kCountdownSlot || elapsed_on_countdown) {
        turn.elapsed = packet.ReadInt16();
    }
    return turn;
}

KickNotice ReadKick(core::IncomingPacket& packet) {
    KickNotice kick;
    kick.status = packet.ReadByte();
    kick.content = packet.ReadUnicodeString();
    return kick;
}

std::optional<std::int32_t> ReadBetLevel(core::IncomingPacket& packet, std::int32_t index) {
    const std::optional<core::BetLevels> levels = core::BetLevels::Read(packet);
    // The sign is tested before the cast, since -1 as a size_t would be a huge number. With three
    // amounts, index 2 gives the last and 3 gives null.
    if (!levels || index < 0 || static_cast<std::size_t>(index) >= levels->amounts.size()) return std::nullopt;
    return levels->amounts[static_cast<std::size_t>(index)];
}

// A reply that is too short counts as "not a friend" and is logged, so the caller needs no
// handling of its own for it.
bool ReadProfileFriendFlag(core::IncomingPacket& packet) {
    try {
        return core::PlayerCardRecord::Read(packet).isFriend;
    } catch (const core::PacketError& error) {
        engine::Log::Warning(std::string("PLAYER_PROFILE: the reply ends before the friend flag (") +
                             error.what() + ")");
        return false;
    }
}

PlayerAttr ReadPlayerAttr(core::IncomingPacket& packet) {
    PlayerAttr attr;
    attr.slot = packet.ReadByte();
    attr.icon = packet.ReadString();
    attr.content = packet.ReadString();
    attr.action = packet.ReadByte();
    return attr;
}

// Zero counts as a gain and gives "+0". For -1500 the unsigned subtraction wraps round to 1500,
// which is grouped and then given its minus sign.
std::string AmountText(std::int64_t amount) {
    if (amount >= 0) return "+" + core::AppUtils::GroupDigits(std::to_string(amount));
    // The magnitude of the lowest amount does not fit an int64: write it from the unsigned value.
    const std::uint64_t magnitude = 0 - static_cast<std::uint64_t>(amount);
    return "-" + core::AppUtils::GroupDigits(std::to_string(magnitude));
}

}  // namespace tables
