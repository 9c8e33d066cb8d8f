// Replay mode of a board table: the match record asked for and read whole,
// its players seated, the info popups filled and the board handed to the
// media player (the rest of the table is in BoardGameTable.cpp).

#include "chess/BoardGameTable.h"

#include <string>
#include <utility>

#include "core/AppUtils.h"
#include "core/OutgoingPacket.h"
#include "core/ServerConnection.h"
#include "core/SessionData.h"
#include "engine/Log.h"
#include "engine/NamedSlots.h"
#include "engine/Node.h"
#include "engine/World.h"
#include "engine/ui/Text.h"
#include "shell/LoadingControl.h"
#include "tables/TableNodes.h"
#include "tables/TableSeat.h"

namespace chess {

using tables::SetText;
using tables::Show;

// The media player's node is activated before the record is asked for, but it is attached to the
// board only once chessReviewLoadMatchData has accepted the record.
void BoardGameTable::StartReplay() {
    StartRoutine(shell::LoadingControl::_start());
    for (const engine::Ref<engine::Node>* button :
         {&sitButton, &standButton, &startButton, &drawButton, &surrenderButton, &reviewButton, &inviteButton}) {
        Show(*button, false);
    }
    SetText(rulesText, "");
    if (ReplayMediaPlayer* player = chessMediaPlayer.Get()) player->GetNode().SetActive(true);
    chessReviewMatch();
}

void BoardGameTable::chessReviewMatch() {
    // The id and key come from SessionData, which has to hold the chosen match before this runs.
    core::OutgoingPacket packet("GET_MATCH_DATA");
    packet.WriteCommand();
    packet.WriteInt64(core::SessionData::ChessMatchId);
    packet.WriteString(core::SessionData::ChessMatchKey);
    core::Request(*this, packet, &BoardGameTable::chessReviewLoadMatchData);
}

void BoardGameTable::chessReviewLoadMatchData(core::IncomingPacket& reply) {
    const std::string game_code = ReplayGameCode();
    Read<ReplayRecord> record = ReadReplayRecord(reply, game_code);
    // One string carries both failures: the reader's error, or what LoadReplay says of a record
    // that was read; empty means accepted. A refusal returns before the seats, texts and
    // replayRecord are touched here.
    std::string error = record ? LoadReplay(*record.value) : record.error;
    if (!error.empty()) {
        engine::Log::Warning(std::string(Policy().controller) + ": the match record of " +
                             std::to_string(core::SessionData::ChessMatchId) + " is refused: " + error);
        core::AppUtils::ShowMessage(kReplayRefusedText, false);
        return;
    }
    // The record is moved only after LoadReplay has used it; from here on everything reads
    // replayRecord.
    replayRecord = std::move(*record.value);

    // The first two players sit on the red and the black seat, as at a live table.
    seats.Clear();
    // -1 matches neither slot 0 nor slot 1, so no seat of a replay counts as the viewer's own.
    seats.mySlot = -1;
    for (std::int32_t slot = 0; slot < 2; ++slot) {
        tables::TableSeat* view = SeatView(slot);
        // A record with one player fills seat 0 and shows seat 1 empty; players past the second
        // get no seat.
        if (static_cast<std::size_t>(slot) >= replayRecord->players.size()) {
            if (view) view->ShowEmpty(emptySeatPicture);
            continue;
        }
        const ReplayPlayer& player = replayRecord->players[static_cast<std::size_t>(slot)];
        tables::PlayerEntry entry;
        entry.slot = slot;
        entry.userId = player.userId;
        entry.nick = player.name;
        entry.avatarNumber = player.avatarNumber;
        entry.avatar = player.avatar;
        entry.chip = player.money;
        const std::optional<tables::TablePlayerInfo> seated = seats.MakeRecord(entry);
        // A player whom MakeRecord or Place refuses gets neither a seat view nor a level; the loop
        // goes on with the next.
        if (!seated || !seats.Place(*seated)) continue;
        fillSeatView(*seated);
        if (engine::Text* level = engine::SlotOf(levelTexts, slot)) {
            level->GetNode().SetActive(true);
            level->SetText("Level " + std::to_string(player.level));
        }
    }
    const ReplayTexts texts = TextsOf(*replayRecord, game_code);
    // The order is the layout's: entry 0 of chessReviewText takes the summary, 1 the detail, 2 the
    // result and 3 the time.
    const std::string* shown[] = {&texts.summary, &texts.detail, &texts.result, &texts.time};
    for (std::int32_t i = 0; i < 4; ++i) {
        if (engine::Text* text = engine::SlotOf(chessReviewText, i)) text->SetText(*shown[i]);
    }
    SetText(titleText, TitleOf(game_code) + " - " + std::to_string(replayRecord->stake) + " Gold");
    // Attached last, so that the player finds the board loaded and replayRecord set.
    if (ReplayMediaPlayer* player = chessMediaPlayer.Get()) player->Attach(this);
    Invoke("chessReviewShowInfoLater", kReplayInfoDelay, [this] { chessShowReviewMatchInfoPopup(true); });
}

// The two info popups exclude each other: opening either one first closes the other, while closing
// one leaves the other alone.
void BoardGameTable::chessShowReviewMatchInfoPopup(bool show) {
    if (show) ShowPopup(chessReviewMatchPopupEnd, false);
    ShowPopup(chessReviewMatchPopup, show);
}

void BoardGameTable::chessShowReviewMatchInfoEndPopup(bool show) {
    if (show) ShowPopup(chessReviewMatchPopup, false);
    ShowPopup(chessReviewMatchPopupEnd, show);
}

void BoardGameTable::chessOpenChessReview() {
    // A replay already on screen ignores the request, which also leaves ReplayTableScene
    // unchanged.
    if (IsReplay()) return;
    core::SessionData::ReplayTableScene = TableScene();
    // The player leaves the table on the server first, as the back control does.
    leaveTableFor("ReviewMatchScene");
}

}  // namespace chess
