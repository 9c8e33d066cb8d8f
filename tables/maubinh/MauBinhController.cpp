/*
 * Deals the own rows and the other seats' backs, keeps myRows in step with the hand on screen and
 * sends the rows on the player's word or the timer's. A new match and a board snapshot both pass
 * through readBoard, which starts the dealing routines. Trades in the hand come back through
 * OnHandSettled to checkRows, whose verdict decides in subMidCard whether SUBMIT goes out. The
 * routines run over many frames beside the pushes and Update, so they share flags such as doneView
 * and instantWinShown, which recvStartMatch resets before it deals.
 */
#include "tables/maubinh/MauBinhController.h"

#include <algorithm>
#include <string>
#include <utility>

#include "core/AppUtils.h"
#include "core/OutgoingPacket.h"
#include "core/ServerConnection.h"
#include "core/SessionData.h"
#include "engine/Binder.h"
#include "engine/Log.h"
#include "engine/Node.h"
#include "engine/Tween.h"
#include "engine/World.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "shell/LoadingControl.h"
#include "tables/CardViews.h"
#include "tables/Cards.h"
#include "tables/TableNodes.h"
#include "tables/TableSeat.h"
#include "tables/maubinh/MauBinhViews.h"

namespace tables::maubinh {

namespace {

// Back to front, the order in which Flatten joins the rows, so that these counts split the flat
// list at the right places; a full hand gives 5, 5, 3.
std::array<std::size_t, kRowCount> CountsOf(const MauBinhRowCards& rows) {
    return {rows[kBackRow].size(), rows[kMiddleRow].size(), rows[kFrontRow].size()};
}

// The own hand is dealt and kept as one list of rows back to front.
std::vector<std::int32_t> Flatten(const MauBinhRowCards& rows) {
    std::vector<std::int32_t> ids;
    for (const auto& row : rows) ids.insert(ids.end(), row.begin(), row.end());
    return ids;
}

// The place of hand index `place` in rows of `counts`: the row and the index in it.
std::pair<std::size_t, std::size_t> RowAndColumn(const std::array<std::size_t, kRowCount>& counts,
                                                 std::size_t place) {
    // With counts 5, 5, 3, place 11 loses 5 twice and ends as row 2, column 1. The last row takes
    // whatever is left, so a place past the hand gives a column too large but never a row out of
    // range.
    std::size_t row = 0;
    while (row + 1 < kRowCount && place >= counts[row]) place -= counts[row++];
    return {row, place};
}

}  // namespace

MauBinhController::MauBinhController() : CardTable(MauBinhPolicy()) {
    OnPush("START_MATCH", &MauBinhController::recvStartMatch);
    OnPush("DROP", &MauBinhController::recvDrop);
    OnPush("SHOW_PLAYER_CARD", &MauBinhController::recvShowPlayerCard);
    OnPush("SET_PLAYER_ATTR", &MauBinhController::recvSetPlayerAttr);
    OnPush("GAMEOVER", &MauBinhController::recvGameover);
}

bool MauBinhController::HoldsRows() const {
    return std::any_of(myRows.begin(), myRows.end(), [](const auto& row) { return !row.empty(); });
}

const std::vector<engine::Ref<engine::Node>>& MauBinhController::SeatCards(std::int32_t seat) const {
    // Static, because the function returns a reference, which must outlive the call for a seat out
    // of range too.
    static const std::vector<engine::Ref<engine::Node>> kNone;
    if (seat < 0 || seat >= kMauBinhSeats) return kNone;
    return seat_cards_[static_cast<std::size_t>(seat)];
}

engine::Vec2 MauBinhController::RowPlace(const std::array<std::size_t, kRowCount>& counts, std::size_t place,
                                         float column, float row_gap) {
    // The back row at the bottom, each row further up (HandRow's rows run
    // downwards from the first; a negative gap runs them upwards).
    return HandRow::Rows({counts.begin(), counts.end()}, column, -row_gap)(place);
}

// ---- the own rows ------------------------------------------------------------------------

void MauBinhController::checkRows() {
    // Qualified, since the bare name would find this method itself and not the namespace's
    // function that values the rows.
    rowCheck = maubinh::checkRows(myRows);
    for (std::size_t row = 0; row < kRowCount; ++row) {
        engine::Text* label = engine::SlotOf(rowLabels, static_cast<MauBinhRow>(row));
        if (!label) continue;
        label->SetText(std::string(rowCheck.labels[row]));
        label->SetColor(rowCheck.foul ? kLossColor : kGainColor);
        Show(ContainerOf(label), true);
    }
}

void MauBinhController::OnHandSettled(const std::array<std::size_t, kRowCount>& counts) {
    const HandRow* row = hand.Get();
    // The counts are those of the deal. A hand of any other size, such as one still being dealt or
    // already cleared, is not read, and myRows keeps what it had.
    if (!row || row->Size() != counts[0] + counts[1] + counts[2]) return;
    std::size_t place = 0;
    for (std::size_t r = 0; r < kRowCount; ++r) {
        myRows[r].clear();
        // The hand counts card ids from 1 and myRows from 0, so an entry of 14 is stored as 13.
        // With counts 5, 5, 3, places 0 to 4 fill the back row, 5 to 9 the middle and 10 to 12 the
        // front.
        for (std::size_t i = 0; i < counts[r]; ++i) myRows[r].push_back(row->myIdCardList[place++] - 1);
    }
    checkRows();
}

void MauBinhController::ShowButtons(bool arranging) {
    Show(engine::SlotOf(stateButtons, MauBinhButton::Done), arranging);
    Show(engine::SlotOf(stateButtons, MauBinhButton::SendNow), arranging);
    Show(engine::SlotOf(stateButtons, MauBinhButton::Rearrange), !arranging);
    Show(engine::SlotOf(stateButtons, MauBinhButton::Send), !arranging);
}

// Changes the view alone: neither the rows nor the submitted flag is touched, so going back to
// arranging does not undo a submission.
void MauBinhController::sortDone(int arranging) {
    const bool on = arranging != 0;
    Show(doneMark, !on);
    for (const auto& label : rowLabels) Show(ContainerOf(label.Get()), on);
    if (engine::Node* board = handBoard.Get()) {
        engine::Tweens::Scale(board, on ? kArrangingScale : kDoneScale, 0.5f).SetEase(engine::Ease::OutBack);
    }
    ShowButtons(on);
    // Read at the end of dealOwnCards, which must not bring the arranging buttons back once the
    // view is done.
    doneView = !on;
}

void MauBinhController::subMidCard() {
    // The verdict is that of the last checkRows, so whatever changes myRows has to value them
    // again before they can be sent. An empty hand gets the same refusal as a foul one.
    if (rowCheck.foul || !HoldsRows()) {
        core::AppUtils::ShowMessage(kFoulRefusal, false);
        return;
    }
    // Set when the request leaves and not when the reply comes; otherwise the timer could find the
    // rows due in between and send them a second time.
    submitted = true;
    if (!doneView) sortDone(0);
    core::OutgoingPacket packet("SUBMIT");
    packet.WriteCommand();
    WriteSubmit(packet, myRows);
    core::Request(*this, packet, &MauBinhController::onSubmitted, core::Waiting::Silent);
}

void MauBinhController::onSubmitted(core::IncomingPacket&) {
    engine::Log::Debug("MauBinhController: SUBMITTED");
    // The done view's two buttons go only with the reply, so until then the player can still
    // rearrange or send again.
    Show(engine::SlotOf(stateButtons, MauBinhButton::Send), false);
    Show(engine::SlotOf(stateButtons, MauBinhButton::Rearrange), false);
    // The rows are the server's now.
    if (HandRow* row = hand.Get()) row->SetBlockerShown(true);
}

void MauBinhController::changeHelpTog(int tab) {
    if (tab != 0 && tab != 1) return;
    const bool rules = tab == 0;
    Show(engine::SlotOf(helpPages, MauBinhHelp::Rules), rules);
    Show(engine::SlotOf(helpPages, MauBinhHelp::Hands), !rules);
    for (std::size_t i = 0; i < helpTabs.size(); ++i) {
        engine::Node* toggle = helpTabs[i].Get();
        if (auto* button = toggle ? toggle->GetComponent<engine::Button>() : nullptr) {
            // The tab that is open cannot be pressed: with tab 1 shown, toggle 1 is off and toggle
            // 0 on.
            button->SetInteractable(static_cast<int>(i) != tab);
        }
    }
}

// ---- the arrange timer ---------------------------------------------------------------------

void MauBinhController::StartArrangeTimer(float time) {
    // The timer and the ring start from the same time, so that the ring seen by the player matches
    // the moment the rows go out. A time of 0 stops the timer.
    arrangeTimer.start(time);
    StartRingFromTurn({.slot = kEveryoneSlot, .duration = static_cast<std::int32_t>(time), .elapsed = 0}, true);
}

void MauBinhController::OnTurnChanged(const TurnFields& turn) {
    if (turn.duration >= 1) {
        StartArrangeTimer(static_cast<float>(turn.duration));
    } else {
        // Without an arrange time there is no moment to send by, so the automatic submission ends
        // together with the ring.
        arrangeTimer.stop();
        StopTurnRing();
    }
}

void MauBinhController::OnSnapshot(const TableSnapshot& snapshot) {
    // The rings start with the board data, from the arrange time of everyone's turn.
    StopTurnRing();
    const TurnFields& turn = snapshot.table.turn;
    // Kept for loadBoardData, which gets only the packet, so the snapshot has to be handled first.
    // Any turn but everyone's leaves 0, and readBoard then deals nothing.
    snapshot_arrange_time_ = turn.slot == kEveryoneSlot && turn.duration > 0 ? static_cast<float>(turn.duration) : 0;
}

void MauBinhController::OnCountdownStep(const std::string& shown) {
    // Steps are recognised by the very text the countdown shows, so these words must change
    // together with it.
    if (shown == "CHUẨN BỊ") Show(NodeOf(stageCaption), false);
    if (shown == "4") Show(ContainerOf(specialBanner.Get()), false);
    if (shown == "BẮT ĐẦU") seats.isPlaying = true;
}

void MauBinhController::Update() {
    CardTable::Update();
    // Nothing goes out for a player on the way out of the table.
    if (isKicked || isLeaving) arrangeTimer.stop();
    // Stepped after the check above, so that a timer just stopped answers with an empty step and
    // nothing is sent in that frame.
    const MauBinhArrangeTimer::Step step =
        arrangeTimer.step(GetWorld().GetTime().DeltaTime(), HoldsRows(), submitted);
    if (!step.autoSubmit) return;
    // Set here as well because subMidCard returns before setting it when the rows are foul; the
    // refusal would otherwise be shown again every frame.
    submitted = true;
    sortDone(0);
    subMidCard();
}

// ---- seats' words ----------------------------------------------------------------------------

void MauBinhController::ShowHandName(std::int32_t seat, const std::string& name) {
    TableSeat* view = SeatView(seat);
    if (!view || !view->banner) return;
    view->banner->SetUntrustedText(name);  // the server names the rows
    Show(ContainerOf(view->banner.Get()), true);
}

void MauBinhController::ShowPoints(std::int32_t seat, const ToneText& text) {
    engine::Text* label = engine::SlotOf(seatPoints, static_cast<MauBinhSeatSlot>(seat));
    ShowText(label, text);
    Show(ContainerOf(label), true);
}

void MauBinhController::playerAttUpdate(std::int32_t seat, bool finished) {
    // Seat 0 is the player's own, whose progress the buttons and the done mark show.
    if (seat <= 0) return;
    TableSeat* view = SeatView(seat);
    if (!view || !view->actionLabel) return;
    view->actionLabel->SetText(finished ? kFinishedText : kArrangingText);
    view->actionLabel->SetColor(finished ? kGainColor : kLossColor);
    PopIn(&view->actionLabel->GetNode());
}

void MauBinhController::HideNamesAndPoints() {
    for (std::int32_t seat = 0; seat < SeatCount(); ++seat) {
        if (TableSeat* view = SeatView(seat)) Show(ContainerOf(view->banner.Get()), false);
        Show(ContainerOf(engine::SlotOf(seatPoints, static_cast<MauBinhSeatSlot>(seat))), false);
    }
}

void MauBinhController::HideResultLabels() {
    HideNamesAndPoints();
    for (std::int32_t seat = 0; seat < SeatCount(); ++seat) {
        if (TableSeat* view = SeatView(seat)) {
            if (view->amount) Show(NodeOf(view->amount), false);
            if (seat > 0 && view->actionLabel) Show(NodeOf(view->actionLabel), false);
        }
    }
    for (const auto& cover : rowCovers) Show(cover, false);
    Show(NodeOf(stageCaption), false);
    Show(doneMark, false);
}

// ---- the match -----------------------------------------------------------------------------

void MauBinhController::clearTable() {
    if (shell::LoadingControl* shell = shell::LoadingControl::instance.Get()) shell->delCoins();
    shownHands.clear();
    myRows = {};
    rowCheck = {};
    if (HandRow* row = hand.Get()) {
        row->Settle();
        row->Clear();
        row->SetBlockerShown(false);
    }
    DestroySpawned();
    // The nodes have just been destroyed, so the lists that refer to them are emptied too.
    for (auto& cards : seat_cards_) cards.clear();
    if (engine::Node* board = handBoard.Get()) {
        // A scaling begun by sortDone or the deal may still be running and would overwrite the
        // rest scale set next.
        GetWorld().Tweens().Kill(board);
        board->SetLocalScale({kRestScale, kRestScale, 1});
    }
    for (const auto& label : rowLabels) Show(ContainerOf(label.Get()), false);
    ShowButtons(true);
    // ShowButtons has hidden one pair and shown the other; hiding that one as well leaves no
    // button on the cleared table.
    Show(engine::SlotOf(stateButtons, MauBinhButton::Done), false);
    Show(engine::SlotOf(stateButtons, MauBinhButton::SendNow), false);
    HideResultLabels();
}

void MauBinhController::recvStartMatch(core::IncomingPacket& packet) {
    PlayUISound("start_match");
    instantWinShown = false;
    submitted = false;
    doneView = false;
    revealDone = false;
    seats.isPlaying = true;
    drop = {};
    // Has to come before readBoard, as it empties myRows and destroys the dealt cards.
    clearTable();
    // The match points and the board are read from the same packet one after the other, so these
    // two calls cannot trade places.
    loadPlayerMatchPoint(packet);
    readBoard(packet, true);
    matchSlots.clear();
    // Holds slots and not seats, because the server's pushes name players by slot.
    for (const auto& [seat, record] : seats.players) matchSlots.insert(record.slot);
}

void MauBinhController::loadBoardData(core::IncomingPacket& packet) {
    readBoard(packet, false);
}

void MauBinhController::readBoard(core::IncomingPacket& packet, bool isStart) {
    const std::vector<BoardEntry> entries = ReadBoardData(packet, SeatCount(), false);
    // Filled ahead of the returns below, so HoldsRows is true for a player with rows even when no
    // card is dealt on screen.
    myRows = OwnRows(entries, seats.mySlot);
    // Someone without rows at a running match passes this test and still sees the other seats'
    // backs dealt.
    if (!seats.isPlaying && !HoldsRows()) return;
    // A snapshot taken in the last seconds of the arranging (or after it) shows no deal.
    if (!isStart && snapshot_arrange_time_ < 5) return;
    for (auto& cards : seat_cards_) cards.clear();
    if (HoldsRows()) StartRoutine(dealOwnCards(isStart));
    for (std::int32_t seat = 1; seat < SeatCount(); ++seat) {
        if (seats.AtSeat(seat)) StartRoutine(dealSeatCards(seat, isStart));
    }
    // The snapshot's arrange time runs from here; a new match waits for its
    // SET_TURN (the last match's time says nothing of this one).
    if (!isStart) StartArrangeTimer(snapshot_arrange_time_);
}

engine::Vec2 MauBinhController::DealerIn(const engine::Node& parent) const {
    const engine::Node* from = dealer.Get();
    if (!from) return {};
    // The dealer need not share the cards' parent, so its place is carried over through world
    // coordinates; with no dealer the cards start from the parent's origin.
    return parent.WorldToLocal(from->WorldPosition().XY());
}

engine::Routine MauBinhController::dealOwnCards(bool isStart) {
    HandRow* row = hand.Get();
    engine::Node* board = handBoard.Get();
    if (!row || !board || !handTemplate || !row->row) co_return;
    row->Settle();
    row->Clear();
    const std::array<std::size_t, kRowCount> counts = CountsOf(myRows);
    // The counts are copied into the layout, which the hand goes on using after this routine has
    // ended.
    row->layout = [counts](std::size_t place) { return RowPlace(counts, place, kOwnColumn, kOwnRowGap); };
    // Every swap (or a card put back) ends here: the rows are read back from the hand.
    row->pendingAction.RemoveAll();
    // The hand keeps the action, so it holds a Ref and looks the table up at each call instead of
    // trusting a pointer.
    engine::Ref<MauBinhController> self(this);
    row->pendingAction.Add([self, counts] {
        if (MauBinhController* table = self.Get()) table->OnHandSettled(counts);
    });
    if (!isStart) {
        engine::Tweens::Scale(board, kRestoreScale, 0.05f);
        // Longer than the 0.05 s scaling, so the cards are dealt onto a board that already has its
        // size.
        co_await engine::WaitSeconds(0.1f);
    }
    row = hand.Get();
    if (!row) co_return;
    row->SetBlockerShown(true);
    // A list of its own, so that a change to myRows during the waits does not shift the cards
    // still to come.
    const std::vector<std::int32_t> ids = Flatten(myRows);
    // Runs from the last place down to 0; the test comes before the decrement, so the unsigned
    // index never wraps inside the loop.
    for (std::size_t k = ids.size(); k-- > 0;) {
        HandRow* live = hand.Get();
        engine::Image* templ = handTemplate.Get();
        if (!live || !templ || !live->row) co_return;
        engine::Vec2 from = DealerIn(*board);
        if (!isStart) {
            // A restored card slides out from the first place of its row: with counts 5, 5, 3,
            // place 7 is column 2 of the middle row and starts at place 5.
            const auto [r, column] = RowAndColumn(counts, k);
            const engine::Vec2 start = live->RestPosition(k - column);
            from = board->WorldToLocal(live->row->LocalToWorld(start));
        }
        // The last card to turn lets the player touch the hand.
        engine::Node* card = live->DealCardAt(*templ, ids[k], k, from, 0.1f, 0.1f, k == 0);
        // Named by its face, so that each card of the hand has a name of its own.
        if (card) card->SetName("Card" + std::to_string(ids[k] + 1));
        AddSpawned(card);
        co_await engine::WaitSeconds(0.05f);
    }
    co_await engine::WaitSeconds(0.25f);
    if (engine::Node* live_board = handBoard.Get()) {
        engine::Tweens::Scale(live_board, kArrangingScale, 0.25f).SetEase(engine::Ease::OutBack);
    }
    if (instantWinShown) co_return;
    co_await engine::WaitSeconds(0.25f);
    // Asked again because the flag may be set during the wait; once it is, the row labels and the
    // arranging buttons are not brought up here.
    if (instantWinShown) co_return;
    checkRows();
    if (doneView) co_return;  // the player or the server has moved on meanwhile
    ShowButtons(true);
}

engine::Routine MauBinhController::dealSeatCards(std::int32_t seat, bool isStart) {
    TableSeat* view = SeatView(seat);
    if (!view || !view->revealArea || !seatCardTemplate) co_return;
    auto& cards = seat_cards_[static_cast<std::size_t>(seat)];
    // All thirteen places exist from the start, since the cards arrive from the last place down; a
    // place not yet dealt holds an empty Ref.
    cards.assign(kFullRows[0] + kFullRows[1] + kFullRows[2], {});
    for (std::size_t k = cards.size(); k-- > 0;) {
        TableSeat* live = SeatView(seat);
        engine::Image* templ = seatCardTemplate.Get();
        if (!live || !live->revealArea || !templ) co_return;
        engine::Node* area = live->revealArea.Get();
        engine::Node* card = CardFromTemplate(templ->GetNode(), area, kBackFaceIndex);
        if (auto* image = card->GetComponent<engine::Image>()) image->SetRaycastTarget(false);
        if (card->ChildCount() > 0) card->Child(0)->SetActive(false);
        const auto [r, column] = RowAndColumn(kFullRows, k);
        const engine::Vec2 to = RowPlace(kFullRows, k, kSeatColumn, kSeatRowGap);
        // A new match deals from the dealer; a restored card spreads from the first place of its
        // row, so place 11 starts at place 10.
        card->SetAnchoredPosition(isStart ? DealerIn(*area) : RowPlace(kFullRows, k - column, kSeatColumn,
                                                                       kSeatRowGap));
        // Registered so that DestroySpawned removes it when the table is cleared.
        AddSpawned(card);
        cards[k] = card;
        engine::Tweens::AnchoredPosition(card, to, 0.5f);
        // A card travels for 0.5 s but the next leaves after 0.125 s, so several are on the way at
        // once; thirteen waits take about 1.6 s.
        co_await engine::WaitSeconds(0.125f);
    }
    // Only at the start of a match is everyone known to be arranging; after a snapshot a player
    // may have finished already, so no status is claimed.
    if (isStart && !instantWinShown) playerAttUpdate(seat, false);
    dealDone = true;
}

void MauBinhController::recvSetPlayerAttr(core::IncomingPacket& packet) {
    const PlayerAttr attr = ReadPlayerAttr(packet);
    PlayUISound("ready");
    const std::optional<std::int32_t> seat = seatOfSlot(attr.slot);
    if (!seat) {
        engine::Log::Warning("MauBinhController: SET_PLAYER_ATTR for slot " + std::to_string(attr.slot) +
                             ", where nobody sits; dropped");
        return;
    }
    // Both values have to match; any other pair puts the seat back to arranging.
    playerAttUpdate(*seat, attr.action == -2 && attr.icon == "done");
}

// ---- layout ----------------------------------------------------------------------------------

void MauBinhController::Bind(engine::Binder& b) {
    // The names below are the keys of the scene's layout, so a field or operation renamed here has
    // to be renamed there too.
    CardTable::Bind(b);
    b.Ref("hand", hand);
    b.Ref("handBoard", handBoard);
    b.Ref("handTemplate", handTemplate);
    b.Ref("seatCardTemplate", seatCardTemplate);
    b.Ref("dealer", dealer);
    b.List("rowLabels", rowLabels);
    b.List("rowCovers", rowCovers);
    b.List("seatPoints", seatPoints);
    b.Ref("doneMark", doneMark);
    b.Ref("stageCaption", stageCaption);
    b.Ref("specialBanner", specialBanner);
    b.List("helpPages", helpPages);
    b.List("helpTabs", helpTabs);
    b.Operation("sortDone", &MauBinhController::sortDone);
    b.Operation("subMidCard", &MauBinhController::subMidCard);
    b.Operation("changeHelpTog", &MauBinhController::changeHelpTog);
}

void MauBinhController::CheckBindings(std::vector<engine::BindingProblem>& problems) const {
    // The dealing rests on these: without the hand, its board or its template dealOwnCards ends at
    // once, and without seatCardTemplate so does dealSeatCards.
    const std::pair<const char*, bool> needed[] = {
        {"hand", static_cast<bool>(hand)},
        {"handBoard", static_cast<bool>(handBoard)},
        {"handTemplate", static_cast<bool>(handTemplate)},
        {"seatCardTemplate", static_cast<bool>(seatCardTemplate)},
        {"dealer", static_cast<bool>(dealer)}};
    for (const auto& [field, bound] : needed) {
        if (!bound) problems.push_back({field, "not bound"});
    }
    // These lists are picked from by named slot, so each is checked against its names. The tabs
    // share the slots of the pages, as changeHelpTog uses one number for both.
    engine::CheckNamedSlots("stateButtons", stateButtons, kMauBinhButtonSlots, problems);
    engine::CheckNamedSlots("rowLabels", rowLabels, kMauBinhRowSlots, problems);
    engine::CheckNamedSlots("rowCovers", rowCovers, kMauBinhRowSlots, problems);
    engine::CheckNamedSlots("seatPoints", seatPoints, kMauBinhSeatSlots, problems);
    engine::CheckNamedSlots("helpPages", helpPages, kMauBinhHelpSlots, problems);
    engine::CheckNamedSlots("helpTabs", helpTabs, kMauBinhHelpSlots, problems);
}

}  // namespace tables::maubinh
