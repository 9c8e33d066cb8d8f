/*
 * Turns server pushes into a match on the table, and the player's button presses into packets. The
 * constructor ties push names to handlers. START_MATCH sets the playing flag, wipes the previous
 * match and passes the rest of its packet to ReadBoard, which starts the deal routines found here;
 * GAMEOVER writes the result texts, starts the coin routine and schedules the clearing. Message
 * slots are translated to screen seats through seatOfSlot, seat 0 being the player's own. The deal
 * routines and timer callbacks look their objects up again when they resume, since a seat, the
 * hand or the table can be gone by then.
 */
#include "tables/tienlen/TLMNControler.h"

#include <algorithm>

#include "core/AppUtils.h"
#include "core/OutgoingPacket.h"
#include "core/ServerConnection.h"
#include "engine/Binder.h"
#include "engine/Log.h"
#include "engine/Node.h"
#include "engine/Random.h"
#include "engine/Tween.h"
#include "engine/World.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "shell/LoadingControl.h"
#include "engine/Input.h"
#include "tables/Cards.h"
#include "tables/CardViews.h"
#include "tables/HandRow.h"
#include "tables/TableNodes.h"
#include "tables/TableSeat.h"

namespace tables::tienlen {

namespace {

// Seconds between two dealt cards, for the backs flying to a seat as well as for the own hand: 13
// own cards take 13 x 0.125 = 1.625 s.
constexpr float kDealInterval = 0.125f;
constexpr int kFlyingBacks = 9;
// Key of the pending call that hides the special banner. Invoke and CancelInvoke must use the same
// string, or an older timer would keep running and hide a newer banner early.
constexpr const char* kBannerTimer = "hidePlayerAttr";

}  // namespace

TLMNControler::TLMNControler() : TLMNControler(TienLenPolicy()) {}

// Both constructors end up here, so a table derived with its own policy gets the same push
// handlers without registering them again.
TLMNControler::TLMNControler(const TablePolicy& policy) : CardTable(policy) {
    OnPush("START_MATCH", &TLMNControler::recvStartMatch);
    OnPush("MOVE", &TLMNControler::recvMove);
    OnPush("CLEAR_CARDS", &TLMNControler::recvClearCards);
    OnPush("SHOW_PLAYER_CARD", &TLMNControler::recvShowPlayerCard);
    OnPush("SET_PLAYER_ATTR", &TLMNControler::recvSetPlayerAttr);
    OnPush("GAMEOVER", &TLMNControler::recvGameover);
}

bool TLMNControler::ClaimInstance() {
    return ClaimSingleton(instance);
}

bool TLMNControler::HoldsOwnCards() const {
    return HandRow::HoldsCards(hand.Get());
}

// The point is in the coordinates of the anchor's parent, so a card aimed at it has to be a child
// of that same parent. Without an anchor the result is the zero point.
engine::Vec2 TLMNControler::CentrePoint() const {
    return centreAnchor ? centreAnchor->AnchoredPosition() : engine::Vec2{};
}

// ---- turn actions -----------------------------------------------------------

void TLMNControler::stateBtnsAction(const std::string& action) {
    HandRow* row = hand.Get();
    if (action == "fire") {
        const TableState* state = CurrentState();
        // A missing hand becomes an empty selection, which SendFire answers with its message
        // instead of a packet. The one-byte form is chosen only when a current state exists and
        // its kind is 1.
        SendFire(row ? row->SelectedIds() : std::vector<std::int32_t>{}, state && state->kind == 1);
    } else if (action == "pass") {
        core::OutgoingPacket packet("PASS_TURN");
        packet.WriteCommand();
        // The cards and the turn are not touched here; the reply goes to onStateActionReply, which
        // has nothing to do for "pass".
        core::Request(
            *this, packet,
            [](TLMNControler& table, core::IncomingPacket&) { table.onStateActionReply("pass"); },
            core::Waiting::Silent);
    } else if (action == "unselect") {
        if (row) row->LowerSelected();
    }
}

void TLMNControler::SendFire(const std::vector<std::int32_t>& ids, bool single_byte) {
    if (ids.empty()) {
        core::AppUtils::ShowMessage(kNothingSelectedText, false);
        return;
    }
    core::OutgoingPacket packet("FIRE_CARD");
    packet.WriteCommand();
    WriteCardSelection(packet, ids, single_byte);
    core::Request(
        *this, packet,
        [](TLMNControler& table, core::IncomingPacket&) { table.onStateActionReply("fire"); },
        core::Waiting::Silent);
}

std::string TLMNControler::ResultWord(const Result& result, std::int32_t) const {
    return rankText(result.rank);
}

// Clearing the flag makes recvMove draw the next own move directly through showOwnMove instead of
// passing it through the hand's pending action.
void TLMNControler::onStateActionReply(const std::string& action) {
    if (action == "fire") IsAutoDiscard = false;
}

// ---- the deal (board data and the centre's moves: TienLenCentre.cpp) --------

engine::Routine TLMNControler::dealToSeat(std::int32_t seat, std::int32_t count, bool instant) {
    // Shows a seat's face-down stack and its card count. The instant form sets both at once for a
    // snapshot; the other form writes the number first and reveals the stack when the flying backs
    // are done.
    TableSeat* view = SeatView(seat);
    if (!view) co_return;
    if (instant) {
        if (view->hand) view->hand->SetActive(true);
        view->ShowCount(std::to_string(count), true);
        co_return;
    }
    view->ShowCount(std::to_string(count), false);
    co_await DealBacksToSeat(seat, flyingBack, kFlyingBacks, 0.25f, kDealInterval);
    // The seat is fetched anew because the view from before the wait may no longer exist.
    if (TableSeat* live = SeatView(seat)) {
        if (live->hand) live->hand->SetActive(true);
        // It is the parent of the count text that gets switched on, so a text without a parent is
        // left alone.
        if (live->countText && live->countText->GetNode().Parent()) {
            live->countText->GetNode().Parent()->SetActive(true);
        }
    }
}

engine::Routine TLMNControler::dealMyHand(std::vector<std::int32_t> ids, bool instant) {
    HandRow* row = hand.Get();
    engine::Image* templ = handTemplate.Get();
    if (!row || !templ || !row->row) co_return;
    // The blocker covers the hand while cards are being placed; the instant branch lifts it itself
    // after half a second.
    row->SetBlockerShown(true);
    if (instant) {
        // Registering the cards as spawned lets DestroySpawned remove them at the next match or at
        // the table clearing.
        for (engine::Node* card : row->LayOut(*templ, ids)) AddSpawned(card);
        co_await engine::WaitSeconds(0.5f);
        if (HandRow* live = hand.Get()) live->SetBlockerShown(false);
        co_return;
    }
    row->Clear();
    for (std::size_t i = 0; i < ids.size(); ++i) {
        // Each pass follows a wait, so hand and template are resolved again and the deal stops if
        // either has gone.
        HandRow* live = hand.Get();
        engine::Image* live_templ = handTemplate.Get();
        if (!live || !live_templ) co_return;
        // Later cards turn a little more slowly: card 0 gets 0.125 s, card 12 gets 0.125 + 0.12 =
        // 0.245 s.
        const float turn = 0.125f + 0.01f * static_cast<float>(i);
        // The last argument is true just for the final card, which tells the hand that the deal is
        // complete.
        AddSpawned(live->DealCard(*live_templ, ids[i], deckPoint, 0.05f, turn, i + 1 == ids.size()));
        co_await engine::WaitSeconds(kDealInterval);
    }
}

// ---- the match --------------------------------------------------------------

void TLMNControler::ClearMatchTexts() {
    for (std::int32_t seat = 0; seat < SeatCount(); ++seat) {
        TableSeat* view = SeatView(seat);
        if (!view) continue;
        if (engine::Text* banner = view->banner.Get()) {
            // The text must be emptied as well as hidden: recvGameover keeps a banner text it
            // finds, so a leftover word would reappear as the next result.
            banner->SetText("");
            banner->GetNode().SetActive(false);
        }
        Show(NodeOf(view->amount), false);
    }
}

void TLMNControler::recvStartMatch(core::IncomingPacket& packet) {
    PlayUISound("card_start");
    // Has to be set before ReadBoard, which returns without drawing while no match is being
    // played.
    seats.isPlaying = true;
    DestroySpawned();
    ClearMatchTexts();
    lastMoveCards.clear();
    earlierMoveCards.clear();
    // Both calls read from the same packet, so the match points must be taken out before the board
    // data that follows them.
    loadPlayerMatchPoint(packet);
    ReadBoard(packet, false);
}

void TLMNControler::recvShowPlayerCard(core::IncomingPacket& packet) {
    const ShownHand show = ReadShowPlayerCard(packet, SeatCount());
    if (show.slot < 0) return;
    if (show.slot == seats.mySlot) {
        HandRow* row = hand.Get();
        if (!row) return;
        // A newly arrived reveal replaces whatever action was still waiting on the hand.
        row->pendingAction.RemoveAll();
        // With no prepared cards or no drag in progress nothing can be disturbed, so the reveal is
        // drawn at once.
        if (row->cardPrepareList.empty() || !row->isDragging) {
            showOwnReveal(show.ids);
            return;
        }
        // The action can outlive this call and even the table, so it keeps a Ref to check and its
        // own copy of the ids.
        engine::Ref<TLMNControler> self(this);
        const std::vector<std::int32_t> ids = show.ids;
        row->pendingAction.Add([self, ids] {
            if (TLMNControler* table = self.Get()) table->showOwnReveal(ids);
        });
        row->runPendingAction();
        return;
    }
    const std::optional<std::int32_t> seat = seatOfSlot(show.slot);
    if (!seat) return;
    otherPlayerShow(show.ids, *seat);
    // The revealed cards take the place of the face-down stack, so the stack is hidden.
    if (TableSeat* view = SeatView(*seat); view && view->hand) view->hand->SetActive(false);
}

void TLMNControler::recvSetPlayerAttr(core::IncomingPacket& packet) {
    const PlayerAttr attr = ReadPlayerAttr(packet);
    // These icons raise no banner here, and neither do actions other than 0 and 2.
    if (attr.icon.empty() || attr.icon == "pass_turn" || attr.icon == "bet") return;
    if (attr.action != 0 && attr.action != 2) return;
    // "freeze" is written on the banner of the seat concerned, without sound or timer. It stays
    // until ClearMatchTexts, and recvGameover finds it there and keeps it as that seat's result
    // word.
    if (attr.icon == "freeze") {
        const std::optional<std::int32_t> seat = seatOfSlot(attr.slot);
        TableSeat* view = seat ? SeatView(*seat) : nullptr;
        if (view && view->banner) {
            view->banner->SetText(playerAttrText("freeze"));
            view->banner->GetNode().SetActive(true);
        }
        return;
    }
    PlayUISound("start_match");
    if (engine::Text* banner = specialBanner.Get()) {
        banner->SetText(playerAttrText(attr.icon));
        banner->GetNode().SetActive(true);
    }
    // One timer: a second banner gets its full three seconds.
    CancelInvoke(kBannerTimer);
    engine::Ref<TLMNControler> self(this);
    Invoke(kBannerTimer, kBannerSeconds, [self] {
        if (TLMNControler* table = self.Get()) table->hidePlayerAttr();
    });
}

void TLMNControler::hidePlayerAttr() {
    Show(NodeOf(specialBanner), false);
}

void TLMNControler::recvGameover(core::IncomingPacket& packet) {
    const std::vector<Result> results = ReadGameover(packet, SeatCount());
    StopTurnRing();
    // The game-over lines take the table: a special-hand banner still up goes now.
    CancelInvoke(kBannerTimer);
    hidePlayerAttr();
    std::vector<std::int32_t> winners;
    std::vector<std::int32_t> losers;
    for (const Result& result : results) {
        // An amount of 0 enters neither list, so that slot takes no part in the coin flight,
        // though its texts are still shown in the loss font.
        if (result.amount > 0) winners.push_back(result.slot);
        if (result.amount < 0) losers.push_back(result.slot);
        if (result.slot == seats.mySlot) PlayOwnResultSound(result.amount);
        const std::optional<std::int32_t> seat = seatOfSlot(result.slot);
        TableSeat* view = seat ? SeatView(*seat) : nullptr;
        if (!view) continue;
        // Seat 0 is the player's own and shows a real hand, so the stack, badge and count are
        // reset for the other seats only.
        if (*seat != 0) {
            // The match is over: every hand has been shown or played out, so
            // no seat keeps a face-down stack.
            if (engine::Node* stack = view->hand.Get()) stack->SetActive(false);
            view->HideBadge();
            if (view->countText) view->countText->SetText("13");
        }
        const std::string& font = result.amount > 0 ? winFont : lossFont;
        if (engine::Text* banner = view->banner.Get()) {
            if (banner->GetText().empty()) banner->SetText(ResultWord(result, *seat));
            banner->SetFont(font);
            banner->GetNode().SetActive(true);
        }
        if (engine::Text* amount = view->amount.Get()) {
            amount->SetFont(font);
            amount->SetText(ResultAmount(result.amount));
            amount->GetNode().SetActive(true);
        }
    }
    // The routine gets its own copies of the lists and runs on while the clearing, tied to the
    // current match, is scheduled beside it.
    StartRoutine(resultSequence(winners, losers));
    ClearMatchLater(CurrentMatch(), kClearSeconds, &TLMNControler::ClearTable);
}

engine::Routine TLMNControler::resultSequence(std::vector<std::int32_t> winners,
                                             std::vector<std::int32_t> losers) {
    // A player who has asked to quit sees the result for two seconds and then leaves, without the
    // coin flight.
    if (regQuit) {
        co_await engine::WaitSeconds(2.0f);
        backToTableList();
        co_return;
    }
    PlayUISound("bet");
    // Coins leave from the middle of the hand's blocker, which spans the canvas.
    engine::Node* container = hand && hand->inputBlocker ? hand->inputBlocker.Get() : nullptr;
    std::vector<std::int32_t> winner_seats;
    std::vector<std::int32_t> loser_seats;
    // Slots become seats only now; a slot that has no seat is dropped from the flight.
    for (std::int32_t slot : winners) {
        if (const auto seat = seatOfSlot(slot)) winner_seats.push_back(*seat);
    }
    for (std::int32_t slot : losers) {
        if (const auto seat = seatOfSlot(slot)) loser_seats.push_back(*seat);
    }
    FlyResultCoins(loser_seats, winner_seats, container);
    // Taken before the wait, so that a match started during that second is noticed and its playing
    // flag is not cleared.
    const MatchToken match = CurrentMatch();
    co_await engine::WaitSeconds(1.0f);
    // A match begun meanwhile is playing.
    if (match == CurrentMatch()) seats.isPlaying = false;
}

void TLMNControler::ClearTable() {
    DestroySpawned();
    ClearMatchTexts();
    // DestroySpawned deals with the card nodes; emptying the lists keeps old references from being
    // stepped up in the next match.
    lastMoveCards.clear();
    earlierMoveCards.clear();
}

void TLMNControler::OnSeatVacated(std::int32_t seat) {
    // The own seat has no face-down count to put back.
    if (seat == 0) return;
    if (TableSeat* view = SeatView(seat)) {
        view->HideBadge();
        if (view->countText) view->countText->SetText("13");
    }
}

void TLMNControler::Bind(engine::Binder& b) {
    // The base class binds its own fields first; the names below must match those used in the
    // scene layout.
    CardTable::Bind(b);
    b.Ref("hand", hand);
    b.Ref("handTemplate", handTemplate);
    b.Ref("flyingBack", flyingBack);
    b.Ref("centreAnchor", centreAnchor);
    b.Ref("lastMoves", lastMoves);
    b.Ref("earlierMoves", earlierMoves);
    b.Ref("centreCardTemplate", centreCardTemplate);
    b.Ref("landingFlash", landingFlash);
    b.Ref("specialBanner", specialBanner);
    b.Value("winFont", winFont);
    b.Value("lossFont", lossFont);
    b.Value("deckPoint", deckPoint);
    b.Operation("stateBtnsAction", &TLMNControler::stateBtnsAction);
    b.Operation("test", &TLMNControler::test);
}

}  // namespace tables::tienlen
