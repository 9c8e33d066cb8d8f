/*
 * Lists the past matches of the current game and opens the replay of the one tapped. Start sends
 * the history request, OnHistory keeps the reply's rows in `matches` and gives each shown button
 * its index, and openReplay turns that index back into a match. The screens hand state on through
 * the static fields of core::SessionData, so both ways out fill those fields before they load the
 * next scene.
 */
#include "chess/ReviewMatchList.h"

#include "core/AppUtils.h"
#include "core/PacketError.h"
#include "core/ServerConnection.h"
#include "core/SessionData.h"
#include "engine/Binder.h"
#include "engine/Log.h"
#include "engine/Node.h"
#include "engine/World.h"
#include "engine/ui/Button.h"
#include "engine/ui/RowList.h"
#include "engine/ui/Text.h"
#include "shell/LoadingControl.h"

namespace chess {

// Every code but "chess" gets the xiangqi table, an empty one included.
std::string ReplaySceneOf(std::string_view game_code) {
    return game_code == "chess" ? "TableChessVuaScene" : "TableChessTuongScene";
}

void ReviewMatchControll::Start() {
    StartRoutine(shell::LoadingControl::_start());
    if (engine::Text* title = titleText.Get()) {
        title->SetText("Xem lại ván " + core::SessionData::GameTitle);
    }
    if (engine::Text* empty = emptyText.Get()) empty->GetNode().SetActive(false);
    const shell::HistoryDate today = shell::HistoryDate::Today();
    shell::HistoryQuery query;
    query.game = core::SessionData::GameCode;
    // Today is one of the days shown: with kDaysShown at 7 the range starts 6 days back, so on the
    // 10th it runs from the 4th.
    query.from = today.DaysBefore(kDaysShown - 1).Text();
    query.to = today.Text();
    core::Request(*this, query.Request(), &ReviewMatchControll::OnHistory);
}

void ReviewMatchControll::OnHistory(core::IncomingPacket& reply) {
    try {
        matches = shell::HistoryReply::ReadRows(reply);
    } catch (const core::PacketError& error) {
        engine::Log::Warning(std::string("ReviewMatchControll: MATCH.HISTORY refused: ") + error.what());
        // A refused reply ends as an empty list, so the empty text below shows.
        matches.clear();
    }
    const std::vector<engine::CellsRow*> shown = shell::ShowHistoryRows(rows.Get(), matches);
    for (std::size_t i = 0; i < shown.size(); ++i) {
        engine::Node& row = shown[i]->GetNode();
        row.SetName("Match" + std::to_string(i));
        if (auto* button = row.GetComponent<engine::Button>()) {
            // The index is a position in `shown`, so it fits openReplay only while those rows
            // stand in the order of `matches`.
            button->OnClick().AddListener([list = engine::Ref<ReviewMatchControll>(this), i] {
                if (ReviewMatchControll* l = list.Get()) l->openReplay(static_cast<int>(i));
            });
        }
    }
    if (engine::Text* empty = emptyText.Get()) {
        empty->GetNode().SetActive(matches.empty());
        empty->SetText(kNoMatchText);
    }
}

void ReviewMatchControll::openReplay(int row) {
    // With 3 matches only rows 0 to 2 pass; the layout can call this operation too.
    if (row < 0 || static_cast<std::size_t>(row) >= matches.size()) return;
    core::SessionData::ChessTableMode = "replay";
    core::SessionData::ChessMatchId = matches[static_cast<std::size_t>(row)].id;
    core::SessionData::ChessMatchKey = core::SessionData::GameCode;
    core::SessionData::PreviousScene = "ReviewMatchScene";
    const std::string scene = core::SessionData::ReplayTableScene.empty()
                                  ? ReplaySceneOf(core::SessionData::GameCode)
                                  : core::SessionData::ReplayTableScene;
    GetWorld().LoadScene(scene);
}

void ReviewMatchControll::back() {
    // Undoes the "replay" that openReplay wrote, as the field outlives this scene.
    core::SessionData::ChessTableMode = "play";
    // The table was left for this list: the player is in its room already.
    core::SessionData::PreviousScene = "ChessTable";
    GetWorld().LoadScene("WaitChessScene");
}

void ReviewMatchControll::Bind(engine::Binder& b) {
    b.Ref("rows", rows);
    b.Ref("emptyText", emptyText);
    b.Ref("titleText", titleText);
    b.Operation("back", &ReviewMatchControll::back);
    b.Operation("openReplay", &ReviewMatchControll::openReplay);
}

}  // namespace chess
