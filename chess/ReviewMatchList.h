#pragma once

// ReviewMatchControll: the list of the player's past matches of the current
// chess game (scene "ReviewMatchScene"), which a chess table opens with its
// review control. It asks MATCH.HISTORY for the game's matches of the last
// week (shell/MatchHistory.h reads the reply, checked whole) and shows one
// row per match: its number, time, game, change of the balance and the
// balance after it. A tap on a row opens the replay of that match: the
// table mode "replay", the match's id and game code, and the replay's table
// scene (SessionData::ReplayTableScene as the table wrote it, else the
// scene of the game: "TableChessVuaScene" for chess, "TableChessTuongScene"
// for the two xiangqi games). The replay's back control comes back here;
// this screen's back control goes to the waiting room.
//
// Layout fields: "rows" (the list's RowList; its hidden template is a
// Button row with an engine::CellsRow of five texts), "emptyText",
// "titleText". Operations: "back", "openReplay" (row index).

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "core/IncomingPacket.h"
#include "engine/Component.h"
#include "engine/Object.h"
#include "shell/MatchHistory.h"

namespace engine {
class RowList;
class Text;
}  // namespace engine

namespace chess {

// The table scene that replays a match of `game_code`.
std::string ReplaySceneOf(std::string_view game_code);

class ReviewMatchControll : public engine::Behaviour {
    ENGINE_COMPONENT(ReviewMatchControll)
  public:
    static constexpr int kDaysShown = 7;
    static constexpr const char* kNoMatchText = "Chưa có ván nào trong 7 ngày qua.";

    engine::Ref<engine::RowList> rows;
    engine::Ref<engine::Text> emptyText;
    engine::Ref<engine::Text> titleText;

    std::vector<shell::HistoryRow> matches;

    void back();
    void openReplay(int row);
    void OnHistory(core::IncomingPacket& reply);

    void Bind(engine::Binder& b) override;

  protected:
    void Start() override;
};

}  // namespace chess
