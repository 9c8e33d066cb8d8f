/*
 * Draws the Xi To table's cards, hand names, bets and pot from the server's pushes. A deal passes
 * through divideCards, which also extends myCardIds and renames the player's hand; a MOVE then
 * sends the target seat's bet to the pot through collectBetChip, which CollectForPayout uses as
 * well. readBoard rebuilds cards, bets, maxBet and the pot for both a snapshot and a new match.
 * recvStartMatch must first clear the table and myCardIds, because divideCards appends to both the
 * row and the list.
 */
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
#include "tables/Betting.h"
#include "tables/Cards.h"
#include "tables/TableNodes.h"
#include "tables/TableSeat.h"
#include "tables/xito/XiToHands.h"

namespace tables::xito {

XiToController::XiToController() : BettingTable(XiToPolicy(), BetVariant::Stud) {
    OnPush("MOVE", &XiToController::recvMove);
    OnPush("START_MATCH", &XiToController::recvStartMatch);
    OnPush("SHOW_PLAYER_CARD", &XiToController::recvShowPlayerCard);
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
    const std::vector<engine::Node*> cards =
        rows_.Deal(*this, deckCard->GetNode(), *row, seat, ids, {.flight = 0.5f, .animate = animate}, dealingMarker);
    for (std::size_t i = 0; i < cards.size(); ++i) {
        // The first card of the player's batch carries the mark.
        engine::Node* card = cards[i];
        // The mark is the card's first child. It is on only for the first of several own cards: a
        // batch of two marks card 0, a later single card gets none. Setting it on the other cards
        // too clears whatever state the copy came with.
        if (engine::Node* mark = card->ChildCount() > 0 ? card->Child(0) : nullptr) {
            mark->SetActive(own && i == 0 && ids.size() > 1);
        }
    }
    if (!own) return;
    // The list grows over the match, so the name covers the whole hand so far: two cards, then one
    // more, are judged as three.
    myCardIds.insert(myCardIds.end(), ids.begin(), ids.end());
    ShowHandName(0, std::string(getChiByIds(myCardIds)));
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
    for (const RowCard& card : SeatCards(seat)) {
        engine::Node* node = card.node.Get();
        if (!node || !muckArea) continue;
        // Keeping the world position stops the card from jumping when its parent changes. The
        // anchors and pivot then move to the middle, so the final position {0, 50} is measured
        // from the centre of muckArea.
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
    rows_.ShowHand(*this, deckCard->GetNode(), *row, seat, ids, dealingMarker);
}

void XiToController::recvShowPlayerCard(core::IncomingPacket& packet) {
    const std::int32_t slot = packet.ReadByte();
    const std::vector<std::int32_t> ids = packet.ReadByteList();
    const std::string name = packet.ReadUnicodeString();
    const std::optional<std::int32_t> seat = SeatFor(slot, "SHOW_PLAYER_CARD");
    if (!seat) return;
    showCards(ids, *seat);
    // An empty name leaves the banner as it is, so the name divideCards gave the player's own hand
    // can stay up.
    if (!name.empty()) ShowHandName(*seat, name);
}

// ---- bets and the pot ------------------------------------------------------------------

RaiseInput XiToController::RaiseInputs() const {
    return {.betUnit = betUnit, .available = availableAmount, .maxBet = maxBet};
}

// pot_after is the amount the pot shows afterwards, with -1 for leaving its number alone. At -1
// the folded seats' labels are hidden with the rest; otherwise a folded seat keeps its label on
// show.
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
            // Hiding the bet right after its flight starts makes SeatBetShown fail next time, so
            // the same chips are not sent twice.
            HideSeatBet(other);
        }
    }
    engine::Ref<XiToController> self(this);
    // The callback may run after the table is gone, hence the Ref. It is handed to the flight so
    // the pot's number changes when the chips land; with no bet to fly it is called at once.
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

// A seat that earned nothing passes -1 and leaves the pot's number alone. A bet of 200 with 1000
// earned makes the pot show 1200.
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
    const BetBoard board = ReadBetBoard(packet, kXiToBoard);
    baseBet = board.amount;
    // maxBet starts at the base and only rises over the entries: a base of 100 with bets of 0, 300
    // and 200 ends at 300. RaiseInputs passes it on.
    maxBet = baseBet;
    std::int64_t in_pot = 0;
    for (const BetBoardEntry& entry : board.entries) {
        const std::int32_t slot = entry.slot;
        const std::optional<std::int32_t> seat = seatOfSlot(slot);
        for (const BoardGroup& group : entry.groups) {
            if (group.faceDown) continue;  // a count of face-down cards: nothing to draw
            if (!seat) {
                engine::Log::Warning("XiToController: cards for slot " + std::to_string(slot) +
                                     ", where nobody sits; dropped");
            } else if (IsOwnSeat(*seat)) {
                // Of the player's own groups only kind 1 is dealt, while other seats get each
                // group that is not face down. Dealing more here would also put extra ids into
                // myCardIds and change the hand name.
                if (group.kind != 1) continue;
                isHaveCard = true;
                divideCards(group.ids, 0, animate);
            } else {
                divideCards(group.ids, *seat, animate);
            }
        }
        const std::int64_t bet = entry.bet;
        if (slot == seats.mySlot && seats.IsSeated()) availableAmount = entry.available;
        // A bet is drawn at the seat only while the entry has no pot share. Shares are added up
        // instead, so 100 from each of three seats shows a pot of 300.
        if (seat && entry.potShare == 0 && bet > 0) ShowSeatBet(*seat, bet);
        maxBet = std::max(maxBet, bet);
        in_pot += entry.potShare;
    }
    if (in_pot >= 1) ShowPot(in_pot);
}

void XiToController::clearTable() {
    BettingTable::clearTable();
    for (std::int32_t seat = 0; seat < SeatCount(); ++seat) HideHandName(seat);
    rows_.Forget();
}

void XiToController::recvStartMatch(core::IncomingPacket& packet) {
    PlayUISound("card_start");
    clearTable();
    // The last hand's ids go with it, even when this match begins within
    // the second after its game over.
    myCardIds.clear();
    seats.isPlaying = true;
    coinFlyed = false;
    // This must be false before readBoard, which sets it when the player's own cards arrive; reset
    // later, that would be lost.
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
