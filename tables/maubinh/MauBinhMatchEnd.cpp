// The end of a Mau Binh match: the shown hands, DROP's comparisons revealed
// row by row from the viewer's side, and the game over's amounts and coin
// flights (the rest of the table is in MauBinhController.cpp).

#include "tables/maubinh/MauBinhController.h"

#include <string>
#include <utility>
#include <vector>

#include "core/IncomingPacket.h"
#include "core/SessionData.h"
#include "engine/Log.h"
#include "engine/Node.h"
#include "engine/Routine.h"
#include "engine/Tween.h"
#include "engine/ui/Text.h"
#include "tables/CardViews.h"
#include "tables/Cards.h"
#include "tables/TableNodes.h"
#include "tables/TableReaders.h"
#include "tables/TableSeat.h"
#include "tables/maubinh/MauBinhViews.h"

namespace tables::maubinh {

// ---- the shown hands -------------------------------------------------------------------------

void MauBinhController::recvShowPlayerCard(core::IncomingPacket& packet) {
    // An id that is no card keeps its place in the hand (its card shows the back).
    const ShownHand shown = ReadShowPlayerCard(packet, SeatCount(), &KeepCardPlaces);
    // The code follows the slot and the ids in the packet, so it can only be read after them.
    const std::string code = ReadSpecialHand(packet);
    if (!doneView) sortDone(0);
    for (std::int32_t seat = 1; seat < SeatCount(); ++seat) {
        if (TableSeat* view = SeatView(seat)) Show(NodeOf(view->actionLabel), false);
    }
    // By this point the arranging has been closed and the action labels hidden, which happens even
    // when the slot turns out to have no seat.
    const std::optional<std::int32_t> seat = shown.slot < 0 ? std::nullopt : seatOfSlot(shown.slot);
    if (!seat) {
        engine::Log::Warning("MauBinhController: SHOW_PLAYER_CARD for slot " + std::to_string(shown.slot) +
                             ", where nobody sits; dropped");
        return;
    }
    // Kept by slot, not by seat, because the reveal later looks the hand up by the slot named in
    // DROP.
    shownHands[shown.slot] = shown.ids;
    // An ordinary hand ends here; the sound, the label and the banner below belong to a special
    // hand.
    if (code.empty()) return;
    PlayEffectSound(shown.slot == seats.mySlot ? "win" : "lost");
    Show(engine::SlotOf(stateButtons, MauBinhButton::Send), false);
    Show(engine::SlotOf(stateButtons, MauBinhButton::Rearrange), false);
    ShowHandName(*seat, std::string(specialHandLabel(code)));
    instantWinShown = true;
    if (engine::Text* banner = specialBanner.Get()) {
        banner->SetText(kInstantWinBanner);
        PopIn(ContainerOf(banner), 2);
    }
}

void MauBinhController::recvDrop(core::IncomingPacket& packet) {
    // The results are stored even when no reveal starts. If the read throws, the assignment does
    // not happen and the previous results stay.
    drop = ReadDrop(packet);
    for (const auto& button : stateButtons) Show(button, false);
    // The reveal needs a running match whose deal has finished. The game over clears both flags,
    // so a DROP arriving after it starts nothing.
    if (seats.isPlaying && dealDone) StartRoutine(revealResults());
}

// ---- the reveal ------------------------------------------------------------------------------

void MauBinhController::TurnSeatRow(std::int32_t seat, std::int32_t slot, std::size_t row) {
    const auto& cards = SeatCards(seat);
    const auto found = shownHands.find(slot);
    // The cards of a hand lie back to front in one list, and only the last row is shorter, so the
    // first row's size works as the stride: rows of 5, 5 and 3 start at 0, 5 and 10.
    const std::size_t first = row * kFullRows[0];
    for (std::size_t k = first; k < first + kFullRows[row] && k < cards.size(); ++k) {
        engine::Node* card = cards[k].Get();
        if (!card) continue;
        // A hand that was not shown, or one too short for this position, still turns its card but
        // lands on the back face.
        const std::int32_t id =
            found != shownHands.end() && k < found->second.size() ? found->second[k] : kBackFaceIndex;
        card->SetAsLastSibling();
        // The callback runs later in the flip, when the card may be gone, so it holds a Ref and
        // asks again instead of keeping the raw pointer.
        engine::Ref<engine::Node> ref(card);
        FlipCard(card, id, 0.125f, 0.125f, [ref] {
            if (engine::Node* c = ref.Get(); c && c->ChildCount() > 0) c->Child(0)->SetActive(false);
        });
    }
}

engine::Routine MauBinhController::revealResults() {
    // Worked out once, before the first wait, so all stages follow the same plan.
    const RevealPlan plan = planReveal(drop, seats.mySlot, HoldsRows());
    // The special-hand banner has had its moment; the rows are what counts now.
    Show(ContainerOf(specialBanner.Get()), false);
    const bool own_rows = HoldsRows();
    for (std::size_t stage = 0; stage < kRowCount; ++stage) {
        // Each stage begins by switching the first child of every card at the other seats back on.
        // TurnSeatRow switches it off again for the row it turns, so only the current row stands
        // out.
        for (std::int32_t seat = 1; seat < SeatCount(); ++seat) {
            for (const auto& card : SeatCards(seat)) {
                if (engine::Node* c = card.Get(); c && c->ChildCount() > 0) c->Child(0)->SetActive(true);
            }
        }
        HideNamesAndPoints();
        if (own_rows) {
            for (const auto& cover : rowCovers) Show(cover, true);
        }
        if (engine::Text* caption = stageCaption.Get()) {
            caption->SetText(maubinh::stageCaption(stage));
            caption->GetNode().SetActive(true);
        }
        co_await engine::WaitSeconds(0.5f);
        // Seats are looked up again after the waits rather than held from the start; a slot
        // without a seat by then is passed over.
        const std::optional<std::int32_t> viewer_seat = seatOfSlot(plan.viewerSlot);
        for (const RevealTurn& turn : plan.stages[stage].turns) {
            // The plan sets viewerRow only on the first turn of a stage, so the viewer's row opens
            // once. With three opponents, all seated, the waits of a stage are 0.5 + 0.125 + 3 x
            // 0.625 + 0.5, or 3 seconds.
            if (turn.viewerRow && viewer_seat) {
                ShowHandName(*viewer_seat, *turn.viewerRow);
                // With own rows it is enough to lift the cover; for a watcher the viewer's side is
                // a seat whose cards have to be turned like an opponent's.
                if (own_rows) {
                    Show(engine::SlotOf(rowCovers, static_cast<MauBinhRow>(stage)), false);
                } else {
                    TurnSeatRow(*viewer_seat, plan.viewerSlot, stage);
                }
                co_await engine::WaitSeconds(0.125f);
            }
            const std::optional<std::int32_t> seat = seatOfSlot(turn.opponentSlot);
            if (!seat) continue;
            TurnSeatRow(*seat, turn.opponentSlot, stage);
            co_await engine::WaitSeconds(0.125f);
            ShowPoints(*seat, pointText(turn.points));
            ShowHandName(*seat, turn.opponentRow);
            co_await engine::WaitSeconds(0.5f);
        }
        // Missing when the viewer did not meet the expected number of opponents; then no sum is
        // shown for the stage.
        if (plan.stages[stage].viewerResult && viewer_seat) {
            ShowPoints(*viewer_seat, pointText(*plan.stages[stage].viewerResult));
            co_await engine::WaitSeconds(0.5f);
        }
    }
    HideNamesAndPoints();
    co_await engine::WaitSeconds(1.0f);
    bool sweep_shown = false;
    for (const auto& [slot, title] : plan.titles) {
        const std::optional<std::int32_t> seat = seatOfSlot(slot);
        // Seat 0 is left out: the sweep text goes on the action label of another seat.
        TableSeat* view = seat && *seat > 0 ? SeatView(*seat) : nullptr;
        if (!view || !view->actionLabel) continue;
        if (title != kSweepWonTitle && title != kSweepLostTitle) continue;
        const bool won = title == kSweepWonTitle;
        // The opponent's sweep is the viewer's loss, and the other way round.
        ShowText(view->actionLabel.Get(), {std::string(won ? kSweepWonText : kSweepLostText),
                                           won ? Tone::Loss : Tone::Gain});
        sweep_shown = true;
    }
    if (sweep_shown) co_await engine::WaitSeconds(1.0f);
    // The summary.
    for (std::int32_t seat = 1; seat < SeatCount(); ++seat) {
        // Undoes what the stages left behind: sweep texts, the first child on the cards of rows
        // not turned last, and the covers.
        if (TableSeat* view = SeatView(seat)) Show(NodeOf(view->actionLabel), false);
        for (const auto& card : SeatCards(seat)) {
            if (engine::Node* c = card.Get(); c && c->ChildCount() > 0) c->Child(0)->SetActive(false);
        }
    }
    for (const auto& cover : rowCovers) Show(cover, false);
    if (engine::Text* caption = stageCaption.Get()) {
        caption->SetText(std::string(kSummaryCaption));
        caption->GetNode().SetActive(true);
    }
    co_await engine::WaitSeconds(0.5f);
    for (const auto& [seat, record] : seats.players) {
        // Seat 0 has no result of its own to show when the player holds no rows.
        if (seat == 0 && !own_rows) continue;
        const auto total = plan.totals.find(record.slot);
        const std::int32_t value = total == plan.totals.end() ? 0 : total->second;
        // A zero is shown as a draw only to someone who was in the match; a player who merely sits
        // at the table gets no text.
        if (value == 0 && !matchSlots.contains(record.slot)) continue;
        ShowPoints(seat, pointText(value));
    }
    revealDone = true;
}

// ---- the game over ---------------------------------------------------------------------------

void MauBinhController::recvGameover(core::IncomingPacket& packet) {
    std::vector<Result> entries = ReadGameover(packet, SeatCount());
    (void)packet.ReadUnicodeString();
    // Cleared before the routine starts, because its later steps and any DROP still to come read
    // these flags.
    dealDone = false;
    seats.isPlaying = false;
    gameOverIdle = false;
    // Nothing goes out on its own once the match is over.
    arrangeTimer.stop();
    // The routine takes the list by value, so it lives in the coroutine frame and outlasts this
    // function across the first wait.
    StartRoutine(showGameOverResults(std::move(entries)));
    ClearMatchLater(CurrentMatch(), kMatchClearSeconds, &MauBinhController::clearTable);
    sortDone(0);
    Show(engine::SlotOf(stateButtons, MauBinhButton::Send), false);
    Show(engine::SlotOf(stateButtons, MauBinhButton::Rearrange), false);
}

engine::Routine MauBinhController::showGameOverResults(std::vector<Result> entries) {
    co_await engine::WaitSeconds(1.0f);
    for (std::int32_t seat = 0; seat < SeatCount(); ++seat) {
        Show(ContainerOf(engine::SlotOf(seatPoints, static_cast<MauBinhSeatSlot>(seat))), false);
    }
    std::vector<std::int32_t> winners;
    std::vector<std::int32_t> losers;
    for (const Result& entry : entries) {
        // With fewer than two players recorded, SeatRule gives the seat instead of seatOfSlot. An
        // entry that leads to no view is skipped and takes no part in the coin flight either.
        const std::optional<std::int32_t> seat =
            seats.players.size() >= 2 ? seatOfSlot(entry.slot) : seats.SeatRule(entry.slot);
        TableSeat* view = seat ? SeatView(*seat) : nullptr;
        if (!view) continue;
        ShowText(view->amount.Get(), gameOverText(placeText(entry.rank), entry.amount));
        if (engine::Node* text = NodeOf(view->amount)) {
            // Back to normal size first, so the pulse does not start from a scale left by an
            // earlier one.
            text->SetLocalScale({1, 1, 1});
            engine::Tweens::Scale(text, 1.2f, 0.5f).SetLoops(10, engine::LoopType::Yoyo);
        }
        // An amount of 0 joins neither list, so no coins fly from or to that seat.
        if (entry.amount >= 1) winners.push_back(*seat);
        if (entry.amount <= -1) losers.push_back(*seat);
        if (*seat == 0 && seats.IsSeated()) PlayEffectSound(entry.amount < 1 ? "lost" : "win");
    }
    // Coins fly only if the player is staying at the table and the previous scene's name contains
    // "TableList".
    if (!regQuit && !isKicked && !isLeaving &&
        core::SessionData::PreviousScene.find("TableList") != std::string::npos) {
        FlyResultCoins(losers, winners);
    }
    gameOverIdle = true;
    co_await engine::WaitSeconds(0.5f);
    PlayUISound("bet");
    // Tested after the wait, so a match that has begun in the meantime keeps the player here, and
    // a quit requested during the wait still counts.
    if (!seats.isPlaying && (regQuit || isKicked)) backToTableList();
}
}  // namespace tables::maubinh
