/*
 * Shows and changes the player's own hand: setMyCard places it at once, flipCards deals it with
 * flights, showSortedHand gathers and spreads it again, and HideOwnPlayedCards shrinks what was
 * played. They work on two parallel lists, myCardIds for the values and myCardList for the scene
 * objects, and a reorder has to move both. A finished drag enters at changeCardInMyCardList, which
 * moves the id, then the object, then lays the hand out. The animations are routines and tweens
 * that outlast the call, so they look their nodes up again after a wait.
 */
#include "tables/manboard/BoardManager.h"

#include <algorithm>
#include <cmath>
#include <numbers>
#include <utility>

#include "core/AppUtils.h"
#include "core/IncomingPacket.h"
#include "core/OutgoingPacket.h"
#include "core/ServerConnection.h"
#include "core/SessionData.h"
#include "engine/Binder.h"
#include "engine/Log.h"
#include "engine/Node.h"
#include "engine/Random.h"
#include "engine/Tween.h"
#include "engine/World.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "shell/LoadingControl.h"
#include "tables/Cards.h"
#include "tables/TableNodes.h"
#include "tables/TableSeat.h"
#include "tables/manboard/CardControl.h"
#include "tables/manboard/ManBoardRules.h"
#include "tables/tienlen/TienLenMessages.h"

namespace tables::manboard {

namespace {

constexpr float kDealStep = 0.1f;
constexpr float kDealFlightSeconds = 0.125f;
constexpr float kDealTurnSeconds = 0.125f;
constexpr float kDealSettleSeconds = 1.5f;
constexpr float kSortStep = 0.1f;
constexpr float kPlayedShrinkSeconds = 0.2f;

// Card i of the hand is index-parallel to myCardIds; more ids than cards
// are drawn up to the last card.
std::size_t Clamped(const std::vector<std::int32_t>& ids, std::size_t cards, const char* what) {
    if (ids.size() > cards) {
        engine::Log::Warning(std::string("BoardManager: ") + what + " has " + std::to_string(ids.size()) +
                             " cards for a hand of " + std::to_string(cards) + "; the rest are not drawn");
    }
    // Fifteen ids for thirteen cards give 13; ten ids give 10, and the callers hide the three
    // cards left over.
    return std::min(ids.size(), cards);
}

}  // namespace

// ---- the own hand -----------------------------------------------------------

void BoardManager::changeCardInMyCardList(int from, int to) {
    BoardManager* table = instance.Get();
    if (!table) return;
    const int last = static_cast<int>(table->myCardIds.size()) - 1;
    // With no ids last is -1, so every place is refused here and the clamp below never gets an
    // upper bound under its lower one.
    if (from < 0 || from > last) {
        // A card whose id is not dealt yet: the hand goes back as it was.
        table->LayOutHand();
        return;
    }
    // A drop beyond the dealt ids stops at the last of them, for the ids
    // and the cards alike.
    to = std::clamp(to, 0, last);
    // With ten ids dealt, a drop at place 12 becomes place 9 in both lists.
    ManBoardRules::MoveEntry(table->myCardIds, from, to);
    table->changeSelectedCard(from, to);
}

void BoardManager::changeSelectedCard(int from, int to) {
    if (from != to) ManBoardRules::MoveEntry(myCardList, from, to);
    // Needed even when the place is unchanged, since the dropped card may lie away from its slot.
    LayOutHand();
}

void BoardManager::LayOutHand() {
    // Every card to the slot of its place, the raised ones up.
    for (std::size_t i = 0; i < myCardList.size(); ++i) {
        engine::Node* card = myCardList[i].Get();
        CardControl* control = CardAt(i);
        // A card still carried by the pointer lies outside the hand for now.
        if (!card || !control || control->IsDragged()) continue;
        // Going upwards matters: putting card i at index i shifts only children at i or later, so
        // the places already set hold.
        card->SetSiblingIndex(static_cast<int>(i));
        engine::Vec2 slot = ManBoardRules::SlotPosition(i);
        if (control->realSelected) slot.y = ManBoardRules::kRaisedY;
        // Replaces the flight a finished drag has just started, so the card heads straight for its
        // slot.
        control->FlyTo(slot);
    }
}

void BoardManager::ClearRaised() {
    for (std::size_t i = 0; i < myCardList.size(); ++i) {
        // Only the flags change; the cards stay at their height until the caller moves them.
        if (CardControl* card = CardAt(i)) card->realSelected = false;
    }
}

void BoardManager::setMyCard(const std::vector<std::int32_t>& ids) {
    myCardIds.clear();
    const std::size_t n = Clamped(ids, myCardList.size(), "the hand");
    for (std::size_t i = 0; i < myCardList.size(); ++i) {
        engine::Node* card = myCardList[i].Get();
        if (!card) continue;
        if (i >= n) {
            card->SetActive(false);
            continue;
        }
        // A card played earlier was shrunk to zero width and would stay invisible without this.
        card->SetLocalScale({1, 1, 1});
        SetFace(card, ids[i]);
        card->SetActive(true);
        myCardIds.push_back(ids[i]);
    }
}

void BoardManager::flipCards(const std::vector<std::int32_t>& ids) {
    isDealing = true;
    // Seat 0 is left out because its cards are dealt by dealMyHand. The routines run side by side,
    // and only that one clears isDealing.
    for (std::int32_t seat = 1; seat < SeatCount(); ++seat) {
        if (seats.seatOccupied[static_cast<std::size_t>(seat)]) StartRoutine(dealToSeat(seat));
    }
    StartRoutine(dealMyHand(ids));
}

engine::Routine BoardManager::dealToSeat(std::int32_t seat) {
    for (int i = 0; i < ManBoardRules::kHandCards; ++i) {
        engine::Node* templ = flyingBack.Get();
        // Looked up again on each pass, as the seat's view may change during the waits.
        TableSeat* view = SeatView(seat);
        if (templ && view && view->hand) {
            engine::Node* back = templ->Clone(templ->Parent());
            back->SetActive(true);
            AddSpawned(back);
            engine::Ref<engine::Node> ref(back);
            engine::Tweens::Scale(back, engine::Vec3{0.8125f, 0.835f, 1}, 0.25f);
            engine::Ref<BoardManager> self(this);
            engine::Tweens::Position(back, view->hand->WorldPosition(), 0.25f).OnComplete([self, ref] {
                // The back rests on the hand for 0.25 s after landing. With a new one every 0.125
                // s, the following backs arrive before it goes.
                if (BoardManager* table = self.Get()) table->StartRoutine(destroyLater(ref, 0.25f));
            });
        }
        co_await engine::WaitSeconds(kDealerStep);
    }
    // Thirteen steps take about 1.6 s, long enough for the player to leave, so the seat is checked
    // again before its count is shown.
    if (TableSeat* view = SeatView(seat); view && seats.seatOccupied[static_cast<std::size_t>(seat)]) {
        if (view->hand) view->hand->SetActive(true);
        view->ShowCount(std::to_string(ManBoardRules::kHandCards), true);
    }
}

engine::Routine BoardManager::dealMyHand(std::vector<std::int32_t> ids) {
    // The list fills up again one id at a time as cards turn, so a card still face down has no id
    // to send or reorder.
    myCardIds.clear();
    const std::size_t n = Clamped(ids, myCardList.size(), "the deal");
    for (std::size_t i = 0; i < myCardList.size(); ++i) {
        engine::Node* card = myCardList[i].Get();
        if (!card) continue;
        // A shrink still running from an earlier move would otherwise finish later and hide the
        // newly dealt card.
        GetWorld().Tweens().Kill(card);
        card->SetAnchoredPosition(ManBoardRules::SlotPosition(i));
        // Zero width keeps the card unseen while active, until its turn to appear at the deck.
        card->SetLocalScale({0, 1, 0});
        card->SetLocalEulerAngles({0, 0, 0});
        SetFace(card, kBackFaceIndex);
        card->SetActive(i < n);
    }
    co_await engine::WaitSeconds(kDealStep);
    for (std::size_t i = 0; i < n; ++i) {
        engine::Node* card = i < myCardList.size() ? myCardList[i].Get() : nullptr;
        if (!card) continue;
        card->SetAnchoredPosition(deckPoint);
        card->SetLocalScale({1, 1, 1});
        co_await engine::WaitSeconds(kDealStep);
        // The card may have been destroyed during the wait, so the pointer from before it is not
        // reused.
        if (engine::Node* live = myCardList[i].Get()) {
            engine::Tweens::AnchoredPosition(live, ManBoardRules::SlotPosition(i), kDealFlightSeconds);
        }
    }
    engine::Ref<BoardManager> self(this);
    for (std::size_t i = 0; i < n; ++i) {
        engine::Node* card = myCardList[i].Get();
        if (!card) continue;
        engine::Ref<engine::Node> ref(card);
        const std::int32_t id = ids[i];
        // At 90 degrees the card is edge-on, so the face can change unseen before it turns back to
        // 0.
        engine::Tweens::LocalRotate(card, {0, 90, 0}, kDealTurnSeconds).OnComplete([self, ref, id] {
            BoardManager* table = self.Get();
            engine::Node* turned = ref.Get();
            if (!table || !turned) return;
            SetFace(turned, id);
            table->myCardIds.push_back(id);
            engine::Tweens::LocalRotate(turned, {0, 0, 0}, kDealTurnSeconds);
        });
        co_await engine::WaitSeconds(kDealTurnSeconds);
    }
    // Covers the second half of the last turn, then the settling time. A full hand takes about 0.1
    // + 1.3 + 1.625 + 1.625 = 4.65 s before isDealing is cleared.
    co_await engine::WaitSeconds(kDealTurnSeconds + kDealSettleSeconds);
    isDealing = false;
}

engine::Routine BoardManager::showSortedHand(std::vector<std::int32_t> ids) {
    ClearRaised();
    const std::size_t n = Clamped(ids, myCardList.size(), "the sorted hand");
    ids.resize(n);
    // The new order counts at once, before the cards have moved, so a fire during the animation
    // already reads the sorted ids.
    myCardIds = ids;
    engine::Ref<BoardManager> self(this);
    for (std::size_t i = 0; i < myCardList.size(); ++i) {
        engine::Node* card = myCardList[i].Get();
        if (!card) continue;
        // ClearRaised dropped only the flags, so raised cards are brought down here before they
        // gather.
        card->SetAnchoredPosition({card->AnchoredPosition().x, ManBoardRules::kLoweredY});
        engine::Ref<engine::Node> ref(card);
        const std::int32_t face = i < n ? ids[i] : kBackFaceIndex;
        // All cards meet on slot 0, at (64, -88), and change their faces there, on top of each
        // other.
        engine::Tweens::AnchoredPosition(card, ManBoardRules::SlotPosition(0), kSortStep)
            .OnComplete([ref, face, i, n] {
                engine::Node* gathered = ref.Get();
                if (!gathered || i >= n) return;
                gathered->SetSiblingIndex(static_cast<int>(i));
                SetFace(gathered, face);
            });
    }
    co_await engine::WaitSeconds(kSortStep);
    // Spreads from the last card to the first. The test comes before the decrement, so the
    // unsigned index runs from 12 to 0 and stops without wrapping.
    for (std::size_t k = myCardList.size(); k-- > 0;) {
        engine::Node* card = myCardList[k].Get();
        if (!card) continue;
        if (k >= n) {
            card->SetActive(false);
            continue;
        }
        card->SetLocalScale({1, 1, 1});
        card->SetActive(true);
        co_await engine::WaitSeconds(kSortStep);
        if (engine::Node* live = myCardList[k].Get()) {
            engine::Tweens::AnchoredPosition(live, ManBoardRules::SlotPosition(k), kSortStep);
        }
    }
}

void BoardManager::HideOwnPlayedCards(const std::vector<std::int32_t>& ids) {
    for (std::int32_t id : ids) {
        const auto at = std::find(myCardIds.begin(), myCardIds.end(), id);
        const std::size_t i = static_cast<std::size_t>(at - myCardIds.begin());
        // When nothing is found, i equals the size of myCardIds, so the end test must stand beside
        // the range test.
        if (at == myCardIds.end() || i >= myCardList.size()) {
            engine::Log::Warning("BoardManager: the own move's card " + std::to_string(id) +
                                 " is not in the hand; skipped");
            continue;
        }
        engine::Node* card = myCardList[i].Get();
        if (!card) continue;
        // The id stays in myCardIds, so a flag left on would send the played card again with the
        // next fire.
        if (CardControl* control = CardAt(i)) control->realSelected = false;
        engine::Ref<engine::Node> ref(card);
        engine::Tweens::Scale(card, engine::Vec3{0, 1, 1}, kPlayedShrinkSeconds).OnComplete([ref] {
            if (engine::Node* gone = ref.Get()) gone->SetActive(false);
        });
    }
}

void BoardManager::ShowWatcherBacks(std::size_t count) {
    for (std::size_t i = 0; i < player0CardList.size(); ++i) {
        // A count of 10 shows the first ten backs and hides the others; 0 hides the whole row.
        if (engine::Image* back = player0CardList[i].Get()) back->GetNode().SetActive(i < count);
    }
}

}  // namespace tables::manboard
