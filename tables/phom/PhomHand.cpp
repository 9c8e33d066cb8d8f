/*
 * Turns the state buttons into server requests and plays the player's own moves when the server
 * pushes them. A request moves no card: the reply at most lowers IsAutoDiscard, and the cards move
 * once OwnMove gets the push. OwnMove plays the move through myCard or queues it in pending, whose
 * busy state follows the row's drag and swap events. Discard, send and lay-down share a path for a
 * held card: LiftOut takes it out of the row and raises the blocker, MoveInto reparents it, and
 * FlyToPlace's callback lowers the blocker and closes the gap.
 */
#include "tables/phom/PhomHand.h"

#include "core/AppUtils.h"
#include "core/IncomingPacket.h"
#include "core/ServerConnection.h"
#include "engine/Binder.h"
#include "engine/Log.h"
#include "engine/Node.h"
#include "engine/Tween.h"
#include "engine/World.h"
#include "engine/ui/Image.h"
#include "tables/CardViews.h"
#include "tables/Cards.h"
#include "tables/HandRow.h"
#include "tables/phom/PhomController.h"
#include "tables/phom/PhomLines.h"
#include "tables/phom/PhomMessages.h"

namespace tables::phom {

namespace {

constexpr const char* kTakeFlightId = "itake";

// The line is the template's parent. Null in gives null out, so a non-null line also proves that
// the template exists; layDown relies on this before it dereferences band.
engine::Node* BandLineOf(const engine::Image* templ) {
    return templ ? templ->GetNode().Parent() : nullptr;
}

// A card moved into a line takes the line's pivot on the way.
void TakePivotOf(engine::Node* card, const engine::Image& templ) {
    engine::Tweens::Pivot(card, templ.GetNode().Pivot(), PhomHand::kSlide);
}

void SlideTo(engine::Node* card, engine::Vec2 target) {
    if (card) engine::Tweens::AnchoredPosition(card, target, PhomHand::kSlide);
}

}  // namespace

void PhomHand::Awake() {
    HandRow* row = Row();
    if (!row) return;
    // The row holds these callbacks, so they carry a Ref and look the hand up at each event; once
    // the hand is gone the event does nothing.
    engine::Ref<PhomHand> self(this);
    // A drag makes the hand busy until its swap has ended (a release over
    // no card ends it at once).
    drag_token_ = row->dragStarted.Add([self] {
        if (PhomHand* hand = self.Get()) hand->pending.BeginBusy();
    });
    swap_token_ = row->pendingAction.Add([self] {
        if (PhomHand* hand = self.Get()) hand->pending.EndBusy();
    });
}

void PhomHand::OnDestroy() {
    if (HandRow* row = Row()) {
        row->dragStarted.Remove(drag_token_);
        row->pendingAction.Remove(swap_token_);
    }
}

HandRow* PhomHand::Row() const {
    const PhomController* owner = table.Get();
    return owner ? owner->hand.Get() : nullptr;
}

void PhomHand::SetBlocker(bool shown) {
    if (HandRow* row = Row()) row->SetBlockerShown(shown);
}

void PhomHand::Reset() {
    if (HandRow* row = Row()) row->Settle();
    // Killed by owner and id, the same pair that take gives its flight.
    GetWorld().Tweens().Kill(this, kTakeFlightId);
    pending.Reset();
}

// ---- the state buttons ------------------------------------------------------

void PhomHand::stateBtnActions(const std::string& action) {
    if (!ActionCommand(action)) return;
    HandRow* row = Row();
    // Without a row the selection counts as empty, so SelectionProblem still decides whether the
    // button may go on.
    const std::vector<std::int32_t> selected = row ? row->SelectedIds() : std::vector<std::int32_t>{};
    if (const std::optional<std::string_view> problem = SelectionProblem(action, selected.size())) {
        core::AppUtils::ShowMessage(std::string(*problem), false);
        return;
    }
    const PhomController* owner = table.Get();
    const TableState* state = owner ? owner->CurrentState() : nullptr;
    // Without a current state the flag is simply false.
    const std::optional<core::OutgoingPacket> packet = ActionRequest(action, selected, state && state->kind == 1);
    if (!packet) return;
    // The action word is copied into the callback, because the reply comes after this call has
    // returned.
    core::Request(
        *this, *packet,
        [action](PhomHand& hand, core::IncomingPacket&) { hand.onStateActionReply(action); },
        core::Waiting::Silent);
}

// Lowering the flag lets the player's own move play at once: after the reply to "remove", a pushed
// discard skips the queue unless other moves wait there, and myCard then raises the flag again.
void PhomHand::onStateActionReply(const std::string& action) {
    if (action == "remove" || action == "drop") IsAutoDiscard = false;
}

// ---- own moves --------------------------------------------------------------

void PhomHand::OwnMove(MoveKind kind, const MoveFields& move) {
    const std::string_view verb = OwnMoveVerb(kind);
    if (verb.empty()) return;
    // Only a send looks up a seat. For the other kinds, and for a slot without a seat, it stays
    // -1.
    std::int32_t seat = -1;
    if (kind == MoveKind::kOwnSend) {
        if (const PhomController* owner = table.Get()) seat = owner->seatOfSlot(move.targetSlot).value_or(-1);
    }
    engine::Ref<PhomHand> self(this);
    // The move may run long after this call, so the ids and the index are copied rather than
    // referenced.
    auto play = [self, ids = move.ids, verb, seat, index = move.targetIndex] {
        if (PhomHand* hand = self.Get()) hand->myCard(ids, verb, seat, index);
    };
    // A lay-down or discard the server made for the player waits for the
    // hand to settle; whatever comes after a waiting move waits behind it.
    if ((WaitsForAutoDiscard(kind) && IsAutoDiscard) || pending.Waiting() > 0) {
        pending.Push(std::move(play));
        // The move is queued first, so it is already in line when the drag ends.
        if (HandRow* row = Row()) row->EndDrag();
        return;
    }
    play();
}

void PhomHand::myCard(const std::vector<std::int32_t>& ids, std::string_view verb, std::int32_t seat,
                      std::int32_t target_index) {
    // Set before the empty check, so a move without cards raises the flag too.
    IsAutoDiscard = true;
    if (ids.empty()) return;
    // Only "final" uses the whole list; the other verbs act on the first id. An unknown verb moves
    // nothing.
    if (verb == "take") {
        take(ids.front(), target_index);
    } else if (verb == "eat") {
        eat(ids.front());
    } else if (verb == "remove") {
        discard(ids.front());
    } else if (verb == "send") {
        send(ids.front(), seat);
    } else if (verb == "final") {
        layDown(ids);
    }
}

void PhomHand::take(std::int32_t id, std::int32_t target_index) {
    HandRow* row = Row();
    PhomController* owner = table.Get();
    engine::Image* templ = owner ? owner->HandLine(0) : nullptr;
    engine::Node* row_node = row ? row->row.Get() : nullptr;
    // Everything that may be absent is checked before the blocker goes up, so an early return here
    // can't leave the hand blocked.
    if (!templ || !row_node || !row_node->Parent()) return;
    SetBlocker(true);
    // The card starts face down beside the row, not in it: the deck point is set as an anchored
    // position under the row's parent, and MoveInto later keeps that place on the screen.
    engine::Node* card = CardFromTemplate(templ->GetNode(), row_node->Parent(), kBackFaceIndex);
    NameHandCard(card, id);
    card->SetLocalScale({kDiscardScale, kDiscardScale, 1});
    card->SetAnchoredPosition(owner->TablePoint(PhomController::kDeckPoint));
    const std::size_t at = static_cast<std::size_t>(
        TakeIndexInHand(target_index, static_cast<std::int32_t>(row->Size())));
    // The row knows a card by its id plus one, so card id 12 is stored as 13; LiftOut looks it up
    // the same way. If the row refuses the card, both the node and the blocker are undone.
    if (!row->Insert(card, id + 1, at)) {
        engine::Destroy(card);
        SetBlocker(false);
        return;
    }
    // The cards behind the new one move one place to the right.
    for (std::size_t j = at + 1; j < row->playerCardList.size(); ++j) {
        SlideTo(row->playerCardList[j].card.Get(), row->RestPosition(j));
    }
    MoveInto(card, row_node);
    // The offset of one leaves child 0 of the row in its place: list index 0 becomes sibling 1.
    card->SetSiblingIndex(static_cast<int>(at) + 1);
    engine::Tweens::Scale(card, 1.0f, kSlide);
    CardTable::PlayUISound("card_drop");
    owner->AddSpawned(card);
    // The flight has an id so that Reset and layDown can stop it. It carries no callback of its
    // own; the blocker is lowered by the flip below.
    engine::Tweens::AnchoredPosition(card, row->RestPosition(at), kTakeFlight).SetId(this, kTakeFlightId);
    engine::Ref<PhomHand> self(this);
    FlipCard(card, id, kSlide, kSlide, [self] {
        if (PhomHand* hand = self.Get()) hand->SetBlocker(false);
    });
}

void PhomHand::eat(std::int32_t id) {
    PhomController* owner = table.Get();
    engine::Image* band = owner ? owner->BandLine(0) : nullptr;
    engine::Node* line = BandLineOf(band);
    if (!band || !line || !line->Parent()) return;
    engine::Node* source = owner->lastDiscard.Get();
    // The remembered discard may be null or already on its way out this frame; then an earlier
    // discard on the table is used instead.
    if (!source || source->IsDestroyPending()) source = owner->EarlierDiscardFor(0);
    if (!source) {
        engine::Log::Warning("PhomController: an eat with no discard on the table to take; nothing moves");
        return;
    }
    owner->ShowEatBanner(0);
    engine::Node* card = CardFromTemplate(band->GetNode(), line->Parent(), id);
    // The new card copies the discard's screen position before the discard is destroyed, so the
    // one seems to turn into the other.
    card->SetWorldPosition(source->WorldPosition());
    engine::Destroy(source);
    owner->lastDiscard = nullptr;
    owner->AddSpawned(card);
    // Counted before MoveInto, so the card doesn't count itself: with three cards in the band it
    // gets EatenCardX(3).
    const float x = static_cast<float>(EatenCardX(CardsInLine(*band)));
    MoveInto(card, line);
    FlyToPlace(card, {x, 0}, kSlide, /*in_front=*/false);
}

// Returns null if the row, the id or the card's node is missing. On success the blocker is up, and
// the caller must lower it when the flight arrives.
engine::Node* PhomHand::LiftOut(std::int32_t id, float scale) {
    HandRow* row = Row();
    const std::optional<std::size_t> index = row ? row->IndexOf(id + 1) : std::nullopt;
    if (!index) return nullptr;
    // The card leaves the hand's lists at once: it no longer counts as held or selected.
    const HandCardView view = row->RemoveAt(*index);
    engine::Node* card = view.card.Get();
    if (!card) return nullptr;
    if (engine::Node* border = view.border.Get()) border->SetActive(false);
    // Without its control the flying card no longer acts as a card of the hand.
    if (HandCardCtrl* control = card->GetComponent<HandCardCtrl>()) engine::Destroy(control);
    if (engine::Node* row_node = row->row.Get(); row_node && row_node->Parent()) MoveInto(card, row_node->Parent());
    engine::Tweens::Scale(card, scale, kSlide).SetEase(engine::Ease::InBack);
    SetBlocker(true);
    if (PhomController* owner = table.Get()) owner->AddSpawned(card);
    return card;
}

// List order decides the places: when index 3 has left, the former index 4 is now 3 and slides to
// RestPosition(3).
void PhomHand::CloseUp() {
    HandRow* row = Row();
    if (!row) return;
    for (std::size_t j = 0; j < row->playerCardList.size(); ++j) {
        SlideTo(row->playerCardList[j].card.Get(), row->RestPosition(j));
    }
}

void PhomHand::discard(std::int32_t id) {
    PhomController* owner = table.Get();
    engine::Image* line = owner ? owner->DiscardLine(0) : nullptr;
    if (!line || !BandLineOf(line)) return;
    // The place is worked out from the discards already lying there, before the new card joins the
    // line.
    const float x = static_cast<float>(DiscardX(0, CardsInLine(*line)));
    engine::Node* card = LiftOut(id, kDiscardScale);
    if (!card) {
        engine::Log::Warning("PhomController: the discarded card " + std::to_string(id) + " is not in the hand");
        return;
    }
    // Remembered so that a later eat can find the card it takes.
    owner->lastDiscard = card;
    MoveInto(card, BandLineOf(line));
    TakePivotOf(card, *line);
    engine::Ref<PhomHand> self(this);
    // The card goes to the front because NewestDiscard reads seat 0's newest discard from the
    // front of the line.
    FlyToPlace(card, {x, 0}, kSlide, /*in_front=*/true, [self] {
        CardTable::PlayUISound("card_drop");
        if (PhomHand* hand = self.Get()) {
            hand->SetBlocker(false);
            hand->CloseUp();
        }
    });
}

void PhomHand::send(std::int32_t id, std::int32_t seat) {
    PhomController* owner = table.Get();
    engine::Image* band = owner ? owner->BandLine(seat) : nullptr;
    if (!band || !BandLineOf(band)) return;
    const std::vector<engine::Node*> cards = CardsOf(*band);
    const bool upwards = owner->SeatRunsUpwards(seat);
    // The card joins the open end of the bands: one pitch along y from the first card if the seat
    // runs upwards, otherwise one pitch along x from the last. In an empty line the template
    // stands in as the neighbour.
    engine::Node* neighbour = cards.empty() ? &band->GetNode() : upwards ? cards.front() : cards.back();
    const engine::Vec2 target = neighbour->AnchoredPosition() +
                                (upwards ? engine::Vec2{0, kLinePitch} : engine::Vec2{kLinePitch, 0});
    engine::Node* card = LiftOut(id, kDiscardScale);
    if (!card) {
        engine::Log::Warning("PhomController: the sent card " + std::to_string(id) + " is not in the hand");
        return;
    }
    owner->lastDiscard = card;
    MoveInto(card, BandLineOf(band));
    TakePivotOf(card, *band);
    engine::Ref<PhomHand> self(this);
    // Going to the front in an upward line, or to the back otherwise, makes this card the end that
    // the next send builds on.
    FlyToPlace(card, target, kSlide, /*in_front=*/upwards, [self] {
        if (PhomHand* hand = self.Get()) {
            hand->SetBlocker(false);
            hand->CloseUp();
        }
    });
}

void PhomHand::layDown(const std::vector<std::int32_t>& ids) {
    PhomController* owner = table.Get();
    HandRow* row = Row();
    engine::Image* band = owner ? owner->BandLine(0) : nullptr;
    engine::Image* templ = owner ? owner->HandLine(0) : nullptr;
    engine::Node* line = BandLineOf(band);
    engine::Node* row_node = row ? row->row.Get() : nullptr;
    if (!line || !templ || !row_node || !row_node->Parent()) return;
    // A card still flying in from the deck may be among those laid down; its old flight would pull
    // against the new one.
    GetWorld().Tweens().Kill(this, kTakeFlightId);
    // The eaten cards shown so far come back as cards of the bands.
    for (engine::Node* shown : CardsOf(*band)) shown->SetActive(false);
    engine::Ref<PhomHand> self(this);
    for (std::size_t k = 0; k < ids.size(); ++k) {
        const std::int32_t id = ids[k];
        engine::Node* card = LiftOut(id, kBandScale);
        // An id that is not in the hand, such as an eaten card, gets a fresh face-up copy starting
        // from the eaten-card point.
        if (!card) {
            card = CardFromTemplate(templ->GetNode(), row_node->Parent(), id);
            card->SetAnchoredPosition(owner->TablePoint(PhomController::kEatenCardPoint));
            if (HandCardCtrl* control = card->GetComponent<HandCardCtrl>()) engine::Destroy(control);
            engine::Tweens::Scale(card, kBandScale, kSlide);
            owner->AddSpawned(card);
        }
        MoveInto(card, line);
        TakePivotOf(card, *band);
        const bool last = k + 1 == ids.size();
        // The order of ids is the order on the table: the first card lands at x 0, the third at
        // twice kBandPitch.
        const engine::Vec2 place{static_cast<float>(kBandPitch * static_cast<std::int32_t>(k)), 0};
        FlyToPlace(card, place, kSlide, /*in_front=*/false, [self, last] {
            PhomHand* hand = self.Get();
            if (!hand) return;
            // Each arrival lowers the blocker, but the remaining hand closes up just once, with
            // the last card.
            hand->SetBlocker(false);
            if (last) hand->CloseUp();
        });
    }
}

void PhomHand::Bind(engine::Binder& b) {
    b.Ref("table", table);
}

}  // namespace tables::phom
