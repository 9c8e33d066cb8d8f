#include "tables/xito/XiToController.h"

#include <algorithm>
#include <string>
#include <utility>

#include "core/SessionData.h"
#include "engine/Binder.h"
#include "engine/Log.h"
#include "engine/Node.h"
#include "engine/Random.h"
#include "engine/Tween.h"
#include "engine/World.h"
#include "engine/ui/Image.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "tables/CardViews.h"
#include "tables/Cards.h"
#include "tables/TableNodes.h"
#include "tables/TableSeat.h"
#include "tables/xito/XiToHands.h"

namespace tables::xito {

namespace {

constexpr float kOwnStep = 120;
constexpr float kSeatStep = 65;
constexpr float kRightRowStart = 260;
constexpr engine::Vec2 kCorner{0, 0};

// Seats 1 and 2 sit on the right: their rows run right to left.
bool RunsLeft(std::int32_t seat) {
    return seat == 1 || seat == 2;
}

}  // namespace

XiToController::XiToController() : BettingTable(XiToPolicy(), BetVariant::Stud) {
    OnPush("MOVE", &XiToController::recvMove);
    OnPush("START_MATCH", &XiToController::recvStartMatch);
    OnPush("SHOW_PLAYER_CARD", &XiToController::recvShowPlayerCard);
}

const std::vector<XiToController::PlacedCard>& XiToController::SeatCards(std::int32_t seat) const {
    static const std::vector<PlacedCard> kNone;
    const auto it = dealt_.find(seat);
    return it == dealt_.end() ? kNone : it->second;
}

const std::vector<XiToController::PlacedCard>& XiToController::ShownCards(std::int32_t seat) const {
    static const std::vector<PlacedCard> kNone;
    const auto it = shown_.find(seat);
    return it == shown_.end() ? kNone : it->second;
}

engine::Vec2 XiToController::RowSlot(std::int32_t seat, std::size_t k) {
    const auto index = static_cast<float>(k);
    if (seat == 0) return {kOwnStep * index, 0};
    if (RunsLeft(seat)) return {kRightRowStart - kSeatStep * index, 0};
    return {kSeatStep * index, 0};
}

engine::Node* XiToController::RowOf(std::int32_t seat) const {
    if (seat == 0 && ownCards) return ownCards.Get();
    TableSeat* view = SeatView(seat);
    return view ? view->revealArea.Get() : nullptr;
}

void XiToController::ShowHandName(std::int32_t seat, const std::string& name) {
    TableSeat* view = SeatView(seat);
    if (!view || !view->banner) return;
    view->banner->SetUntrustedText(name);  // the server names the shown hands
    Show(view->banner->GetNode().Parent(), true);
}

void XiToController::HideHandName(std::int32_t seat) {
    TableSeat* view = SeatView(seat);
    if (view && view->banner) Show(view->banner->GetNode().Parent(), false);
}

// ---- the deal ------------------------------------------------------------------------

void XiToController::divideCards(const std::vector<std::int32_t>& ids, std::int32_t seat, bool animate) {
    engine::Node* row = RowOf(seat);
    if (!row || !deckCard) {
        engine::Log::Warning("XiToController: seat " + std::to_string(seat) +
                             " has no card row or the layout no deck card; its cards are not drawn");
        return;
    }
    const bool own = IsOwnSeat(seat);
    const float scale = seat == 0 ? kOwnCardScale : 1.0f;
    std::vector<PlacedCard>& cards = dealt_[seat];
    const std::size_t k0 = cards.size();
    if (animate) Show(dealingMarker, true);
    for (std::size_t i = 0; i < ids.size(); ++i) {
        const std::int32_t id = ids[i];
        if (own) myCardIds.push_back(id);
        engine::Node& deck = deckCard->GetNode();
        engine::Node* card = CardFromTemplate(deck, deck.Parent(), kBackFaceIndex);
        if (auto* image = card->GetComponent<engine::Image>()) image->SetRaycastTarget(false);
        // The first card of the player's batch carries the mark.
        if (engine::Node* mark = card->ChildCount() > 0 ? card->Child(0) : nullptr) {
            mark->SetActive(own && i == 0 && ids.size() > 1);
        }
        AddSpawned(card);
        cards.push_back({engine::Ref<engine::Node>(card), id});
        card->SetParent(row, engine::KeepWorldPosition::Yes);
        if (RunsLeft(seat)) card->SetAsFirstSibling();
        const engine::Vec2 to = RowSlot(seat, k0 + i);
        if (!animate) {
            card->SetLocalScale({scale, scale, 1});
            card->SetAnchors(kCorner, kCorner);
            card->SetPivot(kCorner);
            card->SetAnchoredPosition(to);
            ShowCardFace(card, id);
            continue;
        }
        const float step = static_cast<float>(i);
        engine::Tweens::Scale(card, scale, 0.05f);
        engine::Tweens::AnchorMin(card, kCorner, 0.25f);
        engine::Tweens::AnchorMax(card, kCorner, 0.25f);
        engine::Tweens::Pivot(card, kCorner, 0.25f);
        engine::Tweens::AnchoredPosition(card, to, 0.5f + 0.05f * step);
        const bool last = i + 1 == ids.size();
        engine::Ref<XiToController> self(this);
        FlipCard(card, id, 0.25f + 0.01f * step, 0.125f, [self, last] {
            if (self && last) Show(self->dealingMarker, false);
        });
    }
    if (own) ShowHandName(0, std::string(getChiByIds(myCardIds)));
}

void XiToController::recvMove(core::IncomingPacket& packet) {
    const std::vector<std::int32_t> ids = packet.ReadByteList();
    for (int field = 0; field < 2; ++field) (void)packet.ReadByte();  // the source slot and line
    const std::int32_t target = packet.ReadByte();
    for (int field = 0; field < 2; ++field) (void)packet.ReadByte();  // the target line and index
    const std::int32_t pot_after = packet.ReadInt32();
    PlayUISound("card_drop");
    const std::optional<std::int32_t> seat = SeatFor(target, "MOVE");
    if (!seat) return;
    divideCards(ids, *seat, true);
    collectBetChip(pot_after, *seat);
}

void XiToController::FoldSeatCards(std::int32_t seat) {
    if (IsOwnSeat(seat)) HideHandName(0);
    for (const PlacedCard& card : SeatCards(seat)) {
        engine::Node* node = card.node.Get();
        if (!node || !muckArea) continue;
        node->SetParent(muckArea.Get(), engine::KeepWorldPosition::Yes);
        const engine::Vec2 middle{0.5f, 0.5f};
        engine::Tweens::AnchorMin(node, middle, 0.25f);
        engine::Tweens::AnchorMax(node, middle, 0.25f);
        engine::Tweens::Pivot(node, middle, 0.25f);
        if (seat == 0) engine::Tweens::Scale(node, 1.0f, 0.25f);
        const auto angle = static_cast<float>(engine::Random::Range(80, 100));
        engine::Tweens::LocalRotate(node, {0, 0, angle}, 0.25f);
        engine::Tweens::AnchoredPosition(node, {0, 50}, 0.25f);
    }
}

// ---- the showdown ----------------------------------------------------------------------

void XiToController::showCards(const std::vector<std::int32_t>& ids, std::int32_t seat) {
    engine::Node* row = RowOf(seat);
    if (!row || !deckCard) return;
    // Only this seat's cards give way: the hands shown before stay.
    for (std::vector<PlacedCard>* list : {&dealt_[seat], &shown_[seat]}) {
        for (PlacedCard& card : *list) engine::Destroy(card.node.Get());
        list->clear();
    }
    const float scale = seat == 0 ? kOwnCardScale : 1.0f;
    Show(dealingMarker, true);
    for (std::size_t i = 0; i < ids.size(); ++i) {
        engine::Node* card = CardFromTemplate(deckCard->GetNode(), row, ids[i]);
        if (engine::Node* mark = card->ChildCount() > 0 ? card->Child(0) : nullptr) mark->SetActive(false);
        card->SetLocalScale({scale, scale, 1});
        card->SetAnchors(kCorner, kCorner);
        card->SetPivot(kCorner);
        card->SetLocalEulerAngles({0, 0, 0});
        card->SetAnchoredPosition(RunsLeft(seat) ? engine::Vec2{kRightRowStart, 0} : engine::Vec2{0, 0});
        if (RunsLeft(seat)) card->SetAsFirstSibling();
        AddSpawned(card);
        shown_[seat].push_back({engine::Ref<engine::Node>(card), ids[i]});
        const bool last = i + 1 == ids.size();
        engine::Ref<XiToController> self(this);
        engine::Tweens::AnchoredPosition(card, RowSlot(seat, i), 0.25f + 0.05f * static_cast<float>(i))
            .OnComplete([self, last] {
                if (self && last) Show(self->dealingMarker, false);
            });
    }
}

void XiToController::recvShowPlayerCard(core::IncomingPacket& packet) {
    const std::int32_t slot = packet.ReadByte();
    const std::vector<std::int32_t> ids = packet.ReadByteList();
    const std::string name = packet.ReadUnicodeString();
    const std::optional<std::int32_t> seat = SeatFor(slot, "SHOW_PLAYER_CARD");
    if (!seat) return;
    showCards(ids, *seat);
    if (!name.empty()) ShowHandName(*seat, name);
}

// ---- bets and the pot ------------------------------------------------------------------

RaiseInput XiToController::RaiseInputs() const {
    return {.betUnit = betUnit, .available = availableAmount, .maxBet = maxBet};
}

void XiToController::collectBetChip(std::int32_t pot_after, std::int32_t seat) {
    for (std::int32_t other = 0; other < SeatCount(); ++other) {
        TableSeat* view = SeatView(other);
        if (!view || !view->actionLabel) continue;
        const bool folded = view->actionLabel->GetText() == kFoldWord;
        if (!folded || pot_after == -1) {
            view->actionLabel->GetNode().SetActive(false);
        } else if (other != seat && SeatBetShown(other)) {
            // A folded seat's bet goes to the pot once.
            FlyBetToPot(other);
            HideSeatBet(other);
        }
    }
    engine::Ref<XiToController> self(this);
    auto arrived = [self, pot_after] {
        if (self && pot_after >= 0) self->ShowPot(pot_after);
    };
    if (SeatBetShown(seat)) {
        FlyBetToPot(seat, arrived);
        HideSeatBet(seat);
    } else {
        arrived();
    }
}

void XiToController::CollectForPayout(std::int32_t seat, const PayoutEntry& entry) {
    if (entry.earnAmount < 1) {
        collectBetChip(-1, seat);
    } else {
        collectBetChip(entry.betAmount + entry.earnAmount, seat);
    }
}

// ---- the board data and the match ----------------------------------------------------

void XiToController::loadBoardData(core::IncomingPacket& packet) {
    if (seats.isPlaying) readBoard(packet, false);
}

void XiToController::readBoard(core::IncomingPacket& packet, bool animate) {
    baseBet = packet.ReadInt32();
    maxBet = baseBet;
    const std::int32_t slots = packet.ReadByte();
    std::int64_t in_pot = 0;
    for (std::int32_t s = 0; s < slots; ++s) {
        const std::int32_t slot = packet.ReadByte();
        const std::int32_t lines = packet.ReadByte();
        const std::optional<std::int32_t> seat = seatOfSlot(slot);
        for (std::int32_t l = 0; l < lines; ++l) {
            const std::int32_t line = packet.ReadByte();
            const std::int32_t count = packet.ReadByte();
            if (count >= 0) continue;  // a count of face-down cards: nothing to draw
            const std::vector<std::int32_t> ids = packet.ReadByteList();
            if (!seat) {
                engine::Log::Warning("XiToController: cards for slot " + std::to_string(slot) +
                                     ", where nobody sits; dropped");
            } else if (IsOwnSeat(*seat)) {
                if (line != 1) continue;
                isHaveCard = true;
                divideCards(ids, 0, animate);
            } else {
                divideCards(ids, *seat, animate);
            }
        }
        const std::int64_t available = packet.ReadInt32();
        const std::int64_t bet = packet.ReadInt32();
        const std::int64_t pot_share = packet.ReadInt32();
        if (slot == seats.mySlot && seats.IsSeated()) availableAmount = available;
        if (seat && pot_share == 0 && bet > 0) ShowSeatBet(*seat, bet);
        maxBet = std::max(maxBet, bet);
        in_pot += pot_share;
    }
    if (in_pot >= 1) ShowPot(in_pot);
}

void XiToController::clearTable() {
    BettingTable::clearTable();
    for (std::int32_t seat = 0; seat < SeatCount(); ++seat) HideHandName(seat);
    dealt_.clear();
    shown_.clear();
}

void XiToController::recvStartMatch(core::IncomingPacket& packet) {
    PlayUISound("card_start");
    clearTable();
    // The last hand's ids go with it, even when this match begins within
    // the second after its game over.
    myCardIds.clear();
    seats.isPlaying = true;
    coinFlyed = false;
    isHaveCard = false;
    loadPlayerMatchPoint(packet);
    readBoard(packet, true);
}

void XiToController::Bind(engine::Binder& b) {
    BettingTable::Bind(b);
    b.Ref("deckCard", deckCard);
    b.Ref("ownCards", ownCards);
    b.Ref("muckArea", muckArea);
    b.Ref("dealingMarker", dealingMarker);
    b.Ref("xiToSlider", raiseSlider);
}

void XiToController::CheckBindings(std::vector<engine::BindingProblem>& problems) const {
    const std::pair<const char*, bool> needed[] = {
        {"deckCard", static_cast<bool>(deckCard)},   {"ownCards", static_cast<bool>(ownCards)},
        {"muckArea", static_cast<bool>(muckArea)},   {"pot", static_cast<bool>(pot)},
        {"potText", static_cast<bool>(potText)},     {"raisePanel", static_cast<bool>(raisePanel)},
        {"xiToSlider", static_cast<bool>(raiseSlider)}};
    for (const auto& [field, bound] : needed) {
        if (!bound) problems.push_back({field, "not bound"});
    }
    if (stateButtons.size() != 5) {
        problems.push_back({"stateButtons", "five action buttons (fold, call, raise, check, open); " +
                                                std::to_string(stateButtons.size()) + " given"});
    }
}

}  // namespace tables::xito
