#pragma once

// A push of the table framework written by the tables' own frame writers
// (tables/TableFrames.h), so the peer and the tests speak one codec. In a
// scenario the push names its record under "table" instead of spelling its
// fields (any "fields" follow the record):
//
//   {"push": "SET_TURN", "table": {"slot": 2, "duration": 20, "elapsed": 5}}
//   {"push": "SLOT_IN_TABLE_CHANGED", "table": {"nick": "an", "slot": 1, "chip": 5000,
//     "third_amount": 0, "extra": 0, "avatar_number": 3, "avatar": "", "status": false,
//     "owner": false, "user_id": 7, "man": 0}}
//   {"push": "OWNER_CHANGED", "table": {"slot": 1}}
//   {"push": "KICK_PLAYER", "table": {"status": 1, "content": "..."}}
//   {"push": "GAMEOVER", "table": {"results": [{"slot": 0, "rank": 1, "amount": 500}]}}
//   {"push": "SHOW_PLAYER_CARD", "table": {"slot": 2, "ids": [4, 5]}}
//   {"push": "SET_PLAYER_ATTR", "table": {"slot": 2, "icon": "bet", "content": "3000", "action": 1}}
//   {"push": "START_MATCH", "table": {"points": [{"slot": 1, "points": 30}],
//     "board": [{"slot": 0, "groups": [{"kind": 1, "ids": [2, 15]}]},
//               {"slot": 1, "groups": [{"kind": 1, "count": 13}]}]}}
//   {"push": "MOVE", "table": {"ids": [12], "source_slot": 0, "source_line": 1, "target_slot": 0,
//     "target_line": 4, "target_index": 0}}
//
// Xi To's MOVE closes with the pot after the deal ("pot_after": 700); the
// xiangqi board's MOVE names its squares and the pieces it turns up:
//
//   {"push": "MOVE", "table": {"from": 19, "to": 22, "reveals": [{"id": 41, "kind": 33}]}}
//
// START_MATCH and the snapshot carry the card tables' "board", or one
// game's own board (tables/Betting.h, tables/xidach/XiDachRules.h,
// chess/XiangqiMessages.h):
//
//   "poker_board": {"pot": 0, "entries": [{"slot": 0, "groups": [{"kind": 1, "ids": [0, 13]}],
//                   "available": 10000, "bet": 50, "share": 0}], "markers": [0, 1, 2]}
//   "xito_board": {"base_bet": 100, "entries": [...as Poker's]}
//   "xidach_board": {"hands": [{"slot": 0, "ids": [9, 45], "point_icon": "point", "point_content": "15",
//                    "slot_icon": ""}], "stakes": [{"slot": 1, "amount": 200}]}
//   "xiangqi_board": {"pieces": [{"id": 32, "kind": 33, "square": 33, "face_up": false}],
//                     "marked": [], "from": -1, "to": -1}
//
// Mau Binh's own pushes (tables/maubinh/MauBinhMessages.h): SHOW_PLAYER_CARD
// closed by its special-hand code, and DROP's comparisons:
//
//   {"push": "SHOW_PLAYER_CARD", "table": {"slot": 2, "ids": [...], "special": "SixPair"}}
//   {"push": "DROP", "table": {"groups": [[{"slot": 1, "title": "lost3band", "point": -3,
//     "rows": [{"row": 1, "name": "Sảnh", "points": -1}]}, {"slot": 0, ...}]]}}
//
// The snapshot is a reply's record (a group with "ids" lies face up, one
// with a "count" face down; "board" is written only when the record has it):
//
//   {"command": "GET_TABLE_DATA_EX", "reply": {"status": 0, "table": {
//     "states": [{"id": 5, "name": "turn", "kind": 0, "buttons": [{"group": 3, "command": "FIRE",
//                 "label": "Đánh", "flag_a": true, "flag_b": false}]}],
//     "server_state": 6, "me": 0, "playing": false, "third_amounts": false,
//     "players": [{"slot": 0, "nick": "demo", ...as SLOT_IN_TABLE_CHANGED}],
//     "turn": {"slot": -1, "duration": 0, "elapsed": 0}, "state": 6,
//     "points": [], "board": []}}}
//
// The Xoc Dia table's own pushes name their record under "xocdia", written
// by its frame writers (xocdia/XocDiaMessages.h):
//
//   {"push": "START_MATCH", "xocdia": {"bets": [{"slot": 1, "bets": "2000-0"}], "history": [0, 1]}}
//   {"push": "SIDE_BET", "xocdia": {"type": 1, "slot": 3, "units": 2, "gate": 1}}
//   {"push": "DIVIDE_CHIP", "xocdia": {"face_count": 3, "win_gate": 1, "win_special": 4,
//     "results": [{"slot": 0, "amount": 2000}]}}
//
// A record's missing members take the record's defaults; its texts are sent
// as they stand (no "${PORT}" expansion).

#include <string>

#include <nlohmann/json_fwd.hpp>

#include "tools/peer/Scenario.h"

namespace peer {

// The record's body as a Written field. Throws ScenarioError for a command
// without a table record or a member it does not know.
Field TableFrameField(const std::string& command, const nlohmann::json& record, const std::string& where);
// The same for the Xoc Dia table's pushes.
Field XocDiaFrameField(const std::string& command, const nlohmann::json& record, const std::string& where);

}  // namespace peer
