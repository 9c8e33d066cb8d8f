#pragma once

// The frame writers of the table framework's messages, one beside each
// reader of TableReaders.h and in the same field order: what the server
// writes, for the tests (tests/tables/WireFrames.h) and the local peer. The
// command id (and for a reply its status byte) is the caller's; each writer
// appends the body. A record read back by its reader is the record written.
//
//   core::OutgoingPacket push("SET_TURN");
//   push.WriteCommand();
//   WriteSetTurn(push, {.slot = 2, .duration = 20, .elapsed = 5});

#include <cstdint>
#include <utility>
#include <vector>

#include "tables/TableReaders.h"
#include "tables/TableStates.h"

namespace core {
class OutgoingPacket;
}

namespace tables {

// The states section of the snapshot (TableStates::Read): the server's
// states, then the state it is in.
void WriteStates(core::OutgoingPacket& packet, const std::vector<TableState>& states, std::int32_t server_state);
// One entry of the table-data section (`third_amount` as the reader's).
void WriteTableEntry(core::OutgoingPacket& packet, const PlayerEntry& entry, bool third_amount);
// The table-data section of the snapshot.
void WriteTableData(core::OutgoingPacket& packet, const TableData& data, bool third_amount);
void WriteMatchPoints(core::OutgoingPacket& packet,
                      const std::vector<std::pair<std::int32_t, std::int32_t>>& points);
// SLOT_IN_TABLE_CHANGED (an empty nick vacates the slot).
void WriteSlotChange(core::OutgoingPacket& packet, const PlayerEntry& entry);
// SET_TURN (the countdown slot's elapsed field is written too).
void WriteSetTurn(core::OutgoingPacket& packet, const TurnFields& turn);
// OWNER_CHANGED.
void WriteOwnerChanged(core::OutgoingPacket& packet, std::int32_t slot);
// KICK_PLAYER.
void WriteKick(core::OutgoingPacket& packet, const KickNotice& kick);
// GAMEOVER's entries (a table with more after them writes those itself).
void WriteGameover(core::OutgoingPacket& packet, const std::vector<Result>& results);
// SHOW_PLAYER_CARD.
void WriteShownHand(core::OutgoingPacket& packet, const ShownHand& shown);
// One slot's card lines (ReadBoardGroups).
void WriteBoardGroups(core::OutgoingPacket& packet, const std::vector<BoardGroup>& groups);
// The board-data section of the snapshot and of START_MATCH.
void WriteBoardData(core::OutgoingPacket& packet, const std::vector<BoardEntry>& entries);
// START_MATCH at the card tables: the match points, then the board data.
void WriteStartMatch(core::OutgoingPacket& packet,
                     const std::vector<std::pair<std::int32_t, std::int32_t>>& points,
                     const std::vector<BoardEntry>& entries);
// MOVE at the line tables (Tien Len reads the same layout: the ids, the
// source slot and four bytes it does not use).
void WriteLineMove(core::OutgoingPacket& packet, const LineMove& move);
// SET_PLAYER_ATTR.
void WritePlayerAttr(core::OutgoingPacket& packet, const PlayerAttr& attr);

}  // namespace tables
