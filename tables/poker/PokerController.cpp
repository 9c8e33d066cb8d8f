/*
 * Draws a poker hand from the server's pushes: the start, the board cards, the bets and the final
 * reveal. The constructor registers the push handlers; divideCards places the cards they carry,
 * and showCards goes through it again to rebuild a hand for the reveal. The map cards_ links a
 * place to its card nodes and ids, and layout, lighting and folding all work from it. A new hand
 * has to pass through clearTable before its board is read, because divideCards counts on from the
 * cards a place already has.
 */
#include "tables/poker/PokerController.h"

#include <algorithm>
#include <string>
#include <utility>

#include "core/AppUtils.h"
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
#include "shell/LoadingControl.h"
#include "tables/CardViews.h"
#include "tables/Betting.h"
#include "tables/Cards.h"
#include "tables/TableNodes.h"
#include "tables/TableSeat.h"

namespace tables::poker {

namespace {

const engine::Color kLit{1, 1, 1, 1};
const engine::Color kDimmed{0.6f, 0.6f, 0.6f, 1};

constexpr float kSeatSpacing = 65;
// The player's own cards and the board's are drawn larger than the seats'.
constexpr float kLargeCardScale = 1.5f;
constexpr engine::Vec2 kOwnFirstCard{-56, -48};
constexpr engine::Vec2 kOwnLaterCard{56, -48};
constexpr float kOwnTilt = 10;

std::vector<std::int32_t> ReadCardIds(core::IncomingPacket& packet) {
    return packet.ReadByteList();
}

}  // namespace

// The halving drops the remainder, so card m / 2 always lies at x 0: three cards give -130, 0, 130
// and five run from -260 to 260.
float BoardCardX(std::size_t k, std::size_t m) {
    return -130.0f * static_cast<float>(m / 2) + 130.0f * static_cast<float>(k);
}

PokerController::PokerController() : BettingTable(PokerPolicy(), BetVariant::Poker) {
    OnPush("DEAL", &PokerController::recvDeal);
    OnPush("START_MATCH", &PokerController::recvStartMatch);
    OnPush("SHOW_PLAYER_CARD", &PokerController::recvShowPlayerCard);
}

// A place without an entry gets a shared empty list, so looking never adds one to the map. The
// reference otherwise points into cards_ and must not be kept across clearTable.
const std::vector<PokerController::PlacedCard>& PokerController::CardsAt(std::int32_t place) const {
    static const std::vector<PlacedCard> kNone;
    const auto it = cards_.find(place);
    return it == cards_.end() ? kNone : it->second;
}

// ---- betting -------------------------------------------------------------------

RaiseInput PokerController::RaiseInputs() const {
    // lastRaise is set by OnRaiseSent, and neither clearTable nor recvStartMatch here resets it,
    // so it carries over from one hand to the next.
    return {.betUnit = betUnit,
            .maxMultiple = core::SessionData::TableMaxBet,
            .balance = core::SessionData::Chip,
            .lastAmount = lastRaise};
}

void PokerController::collectBetChip(std::int32_t seat) {
    TableSeat* view = SeatView(seat);
    if (!view || !view->betChip) return;
    // The amount is parsed back from the seat's label, so it has to be read before HideSeatBet; a
    // seat without a label counts as 0.
    const std::int64_t bet = view->betText ? core::AppUtils::ParseGrouped(view->betText->GetText()) : 0;
    // The Ref lets the callback do nothing if the table is gone when the chip lands. potAmount is
    // read on arrival, not captured at the start, so the bet is added to the pot as it stands
    // then.
    engine::Ref<PokerController> self(this);
    FlyBetToPot(seat, [self, bet] {
        if (self) self->ShowPot(self->potAmount + bet);
    });
    HideSeatBet(seat);
}

void PokerController::CollectForPayout(std::int32_t seat, const PayoutEntry& entry) {
    (void)entry;
    // The entry's own amounts play no part; a seat whose bet was already swept has none shown and
    // is passed over.
    if (SeatBetShown(seat)) collectBetChip(seat);
}

// ---- cards -----------------------------------------------------------------------

engine::Node* PokerController::ContainerOf(std::int32_t place) const {
    if (place == kBoardPlace) return boardCards.Get();
    // Without ownCards in the layout, the player's cards fall back to seat 0's revealArea.
    if (place == 0 && ownCards) return ownCards.Get();
    TableSeat* view = SeatView(place);
    return view ? view->revealArea.Get() : nullptr;
}

// Makes a face-down copy in the place's row and records it in cards_. Position, scale and face are
// left to divideCards.
engine::Node* PokerController::MakeCard(std::int32_t place, std::int32_t id) {
    engine::Node* container = ContainerOf(place);
    if (!container || !cardTemplate) {
        engine::Log::Warning("PokerController: place " + std::to_string(place) +
                             " has no card row or the layout no card template; the card is not drawn");
        return nullptr;
    }
    engine::Node* card = CardFromTemplate(cardTemplate->GetNode(), container, kBackFaceIndex);
    if (auto* image = card->GetComponent<engine::Image>()) image->SetRaycastTarget(false);
    // With anchors and pivot centred, an anchored position is an offset from the row's middle,
    // which the card coordinates here count on.
    card->SetAnchors({0.5f, 0.5f}, {0.5f, 0.5f});
    card->SetPivot({0.5f, 0.5f});
    AddSpawned(card);
    cards_[place].push_back({engine::Ref<engine::Node>(card), id});
    return card;
}

// Spaces the whole row again, because a new card can shift the older ones: with a fourth card,
// those at -130, 0, 130 move to -260, -130, 0. Each card takes 0.05 s longer than the one before
// it; a time of 0 places them at once.
void PokerController::LayOutBoard(float seconds) {
    std::vector<PlacedCard>& board = cards_[kBoardPlace];
    const std::size_t m = board.size();
    for (std::size_t k = 0; k < m; ++k) {
        engine::Node* card = board[k].node.Get();
        if (!card) continue;
        const engine::Vec2 to{BoardCardX(k, m), 0};
        if (seconds <= 0) {
            card->SetAnchoredPosition(to);
        } else {
            engine::Tweens::AnchoredPosition(card, to, seconds + 0.05f * static_cast<float>(k));
        }
    }
}

void PokerController::divideCards(const std::vector<std::int32_t>& ids, std::int32_t place, bool animate) {
    if (place != kBoardPlace && !seats.IsSeat(place)) return;
    // Counted before the loop, since MakeCard appends to the same list. With 3 board cards and 1
    // new id, the new card has index 3 of 4 and lands at x 130.
    const std::size_t already = CardsAt(place).size();
    for (std::size_t i = 0; i < ids.size(); ++i) {
        engine::Node* card = MakeCard(place, ids[i]);
        if (!card) return;
        const std::size_t index = already + i;
        engine::Vec2 to{kSeatSpacing * static_cast<float>(index), 0};
        float tilt = 0;
        if (place == 0) {
            // The own hand has just two positions: the first card leans one way on the left, and
            // any later one leans the other way on the right.
            to = index == 0 ? kOwnFirstCard : kOwnLaterCard;
            tilt = index == 0 ? kOwnTilt : -kOwnTilt;
            card->SetLocalScale({kLargeCardScale, kLargeCardScale, 1});
        } else if (place == kBoardPlace) {
            to = {BoardCardX(index, already + ids.size()), 0};
            card->SetLocalScale({kLargeCardScale, kLargeCardScale, 1});
        }
        if (!animate) {
            card->SetAnchoredPosition(to);
            card->SetLocalEulerAngles({0, 0, tilt});
            ShowCardFace(card, ids[i]);
            continue;
        }
        // From the middle of the table, face down, turned over as it lands.
        card->SetParent(boardCards ? boardCards.Get() : card->Parent(), engine::KeepWorldPosition::No);
        card->SetAnchoredPosition({0, 0});
        // Keeping the world position here leaves the card in the middle of the table, while the
        // flight's target is measured in its own row.
        card->SetParent(ContainerOf(place), engine::KeepWorldPosition::Yes);
        const float flight = 0.5f + 0.05f * static_cast<float>(i);
        engine::Tweens::AnchoredPosition(card, to, flight);
        const std::int32_t id = ids[i];
        // The tilt waits for the flip to finish, and the Ref covers a card destroyed before then.
        FlipCard(card, id, 0.25f + 0.01f * static_cast<float>(i), 0.125f,
                 [ref = engine::Ref<engine::Node>(card), tilt] {
                     if (ref) engine::Tweens::LocalRotate(ref.Get(), {0, 0, tilt}, 0.05f);
                 });
    }
    // Moves the cards dealt earlier to their new places; the new ones already head for the same x.
    if (place == kBoardPlace) LayOutBoard(animate ? 0.25f + 0.5f : 0);
}

void PokerController::showCards(const std::vector<std::int32_t>& ids, std::int32_t seat,
                                const std::optional<std::vector<std::int32_t>>& highlight) {
    if (!seats.IsSeat(seat)) return;
    for (PlacedCard& card : cards_[seat]) engine::Destroy(card.node.Get());
    // The list must be empty before divideCards runs, or the revealed cards would be placed after
    // the old ones.
    cards_[seat].clear();
    const auto lit = [&](std::int32_t id) {
        return highlight && std::find(highlight->begin(), highlight->end(), id) != highlight->end();
    };
    // Only a call with a highlight recolours the board, so the hands can be revealed in any order
    // without undoing the best hand's lights.
    if (highlight) {
        for (const PlacedCard& card : CardsAt(kBoardPlace)) {
            if (auto* image = card.node ? card.node->GetComponent<engine::Image>() : nullptr) {
                image->SetColor(lit(card.id) ? kLit : kDimmed);
            }
        }
    }
    divideCards(ids, seat, false);
    for (const PlacedCard& card : CardsAt(seat)) {
        if (auto* image = card.node ? card.node->GetComponent<engine::Image>() : nullptr) {
            // Without a highlight the whole hand is dimmed, which leaves the best hand's cards
            // standing out.
            image->SetColor(highlight && lit(card.id) ? kLit : kDimmed);
        }
    }
}

// The cards are hidden at the end, not destroyed, and stay in cards_ until showCards or clearTable
// drops them.
void PokerController::foldCards(std::int32_t seat) {
    for (const PlacedCard& card : CardsAt(seat)) {
        engine::Node* node = card.node.Get();
        if (!node || !boardCards) continue;
        node->SetParent(boardCards.Get(), engine::KeepWorldPosition::Yes);
        const float angle = static_cast<float>(engine::Random::Range(80, 100));
        engine::Tweens::Scale(node, 0.1f, 0.25f);
        engine::Tweens::LocalRotate(node, {0, 0, angle}, 0.25f);
        engine::Tweens::AnchoredPosition(node, {0, 50}, 0.25f)
            .OnComplete([ref = engine::Ref<engine::Node>(node)] { Show(ref.Get(), false); });
    }
}

void PokerController::recvDeal(core::IncomingPacket& packet) {
    const std::vector<std::int32_t> ids = ReadCardIds(packet);
    (void)packet.ReadInt32();
    for (std::int32_t seat = 0; seat < SeatCount(); ++seat) {
        if (SeatBetShown(seat)) collectBetChip(seat);
    }
    divideCards(ids, kBoardPlace, true);
}

// A negative slot means nobody carries this marker. The markers share one node per seat, so if two
// name the same seat, the later one's text stays.
void PokerController::showSeatMarker(std::int32_t slot, std::size_t marker) {
    if (slot < 0) return;
    const std::optional<std::int32_t> seat = seatOfSlot(slot);
    TableSeat* view = seat ? SeatView(*seat) : nullptr;
    if (!view || !view->marker || marker >= markerNames.size()) return;
    if (auto* text = view->marker->GetComponentInChildren<engine::Text>(true)) text->SetText(markerNames[marker]);
    view->marker->SetActive(true);
}

void PokerController::loadBoardData(core::IncomingPacket& packet) {
    // Outside a running hand the board data is left unread.
    if (seats.isPlaying) readBoard(packet, false);
}

void PokerController::readBoard(core::IncomingPacket& packet, bool animate) {
    // The pot as the server counts it is not shown; the shares below are.
    const BetBoard board = ReadBetBoard(packet, kPokerBoard);
    std::int64_t shares = 0;
    for (const BetBoardEntry& entry : board.entries) {
        const std::int32_t slot = entry.slot;
        // -1: the board, or a slot where nobody sits.
        const std::int32_t seat = slot < 0 ? -1 : seatOfSlot(slot).value_or(-1);
        for (const BoardGroup& group : entry.groups) {
            if (group.faceDown) continue;  // face-down cards: nothing to draw
            const std::vector<std::int32_t>& ids = group.ids;
            // Only -1 is the board; any other negative slot has seat -1 too, but ends in the
            // warning below.
            if (slot == -1) {
                divideCards(ids, kBoardPlace, animate);
            } else if (seat == 0 && seats.IsSeated()) {
                // Of the player's own groups only kind 1 is dealt, and isHaveCard is set along
                // with it.
                if (group.kind != 1) continue;
                isHaveCard = true;
                divideCards(ids, 0, animate);
            } else if (seat >= 0) {
                // This also takes seat 0 when the player is only watching, so isHaveCard is not
                // set for a stranger's cards.
                divideCards(ids, seat, animate);
            } else {
                engine::Log::Warning("PokerController: board cards for slot " + std::to_string(slot) +
                                     ", where nobody sits; dropped");
            }
        }
        if (slot < 0) continue;
        const std::int64_t round_bet = entry.bet;
        const std::int64_t share = entry.potShare;
        maxBet = std::max(maxBet, round_bet);
        // A bet is drawn only while the entry has no pot share: bet 50 with share 0 shows 50 at
        // the seat, while bet 50 with share 200 shows no bet and adds 200 to the pot. The share
        // counts even if nobody sits at the slot.
        if (share == 0 && round_bet > 0 && seat >= 0) {
            ShowSeatBet(seat, round_bet);
        }
        shares += share;
    }
    for (std::size_t marker = 0; marker < board.markers.size(); ++marker) showSeatMarker(board.markers[marker], marker);
    if (shares >= 1) ShowPot(shares);
}

void PokerController::clearTable() {
    BettingTable::clearTable();
    // Dropping the records makes the next deal start again at index 0.
    cards_.clear();
    Show(bestHandBanner, false);
    Show(ownHandBanner, false);
}

void PokerController::recvStartMatch(core::IncomingPacket& packet) {
    PlayUISound("card_start");
    clearTable();
    seats.isPlaying = true;
    coinFlyed = false;
    // Reset before readBoard, which sets it to true when the player's cards arrive; resetting it
    // afterwards would lose that.
    isHaveCard = false;
    // Both calls read from the same packet, so their order has to match the wire: match points
    // first, then the board.
    loadPlayerMatchPoint(packet);
    readBoard(packet, true);
}

// ---- the end of a hand -------------------------------------------------------

void PokerController::recvShowPlayerCard(core::IncomingPacket& packet) {
    const std::int32_t best_slot = packet.ReadByte();
    const std::string best_name = packet.ReadUnicodeString();
    // If nobody sits at the best slot, best_seat stays empty and no hand is lit, though the name
    // is still shown.
    const std::optional<std::int32_t> best_seat = seatOfSlot(best_slot);
    if (!best_name.empty() && bestHandText) {
        bestHandText->SetUntrustedText(best_name);
        Show(bestHandBanner, true);
    }
    const std::int32_t count = packet.ReadByte();
    for (std::int32_t e = 0; e < count; ++e) {
        const std::int32_t slot = packet.ReadByte();
        const std::vector<std::int32_t> ids = packet.ReadByteList();
        const std::vector<std::int32_t> best = packet.ReadByteList();
        const std::string name = packet.ReadUnicodeString();
        const std::optional<std::int32_t> seat = SeatFor(slot, "SHOW_PLAYER_CARD");
        // The entry's four fields have all been read by now, so skipping it leaves the packet at
        // the start of the next one.
        if (!seat) continue;
        showCards(ids, *seat, seat == best_seat ? std::optional(best) : std::nullopt);
        if (*seat == 0 && seats.IsSeated() && !name.empty() && ownHandText) {
            ownHandText->SetUntrustedText(name);
            Show(ownHandBanner, true);
        }
    }
}

// ---- layout ------------------------------------------------------------------------

void PokerController::Bind(engine::Binder& b) {
    BettingTable::Bind(b);
    b.Ref("boardCards", boardCards);
    b.Ref("cardTemplate", cardTemplate);
    b.Ref("ownCards", ownCards);
    // The layout calls this field "pokerSlider", but it fills the raiseSlider inherited from
    // BettingTable.
    b.Ref("pokerSlider", raiseSlider);
    b.Ref("bestHandBanner", bestHandBanner);
    b.Ref("bestHandText", bestHandText);
    b.Ref("ownHandBanner", ownHandBanner);
    b.Ref("ownHandText", ownHandText);
    b.Value("markerNames", markerNames);
}

// ownCards and the banner texts are not demanded: ContainerOf has a fallback for the first, and
// recvShowPlayerCard tests the others before use.
void PokerController::CheckBindings(std::vector<engine::BindingProblem>& problems) const {
    const std::pair<const char*, bool> needed[] = {
        {"boardCards", static_cast<bool>(boardCards)}, {"cardTemplate", static_cast<bool>(cardTemplate)},
        {"pot", static_cast<bool>(pot)},               {"potText", static_cast<bool>(potText)},
        {"raisePanel", static_cast<bool>(raisePanel)}, {"pokerSlider", static_cast<bool>(raiseSlider)}};
    for (const auto& [field, bound] : needed) {
        if (!bound) problems.push_back({field, "not bound"});
    }
    if (stateButtons.size() != 5) {
        problems.push_back({"stateButtons", "five action buttons (fold, call, raise, open, check); " +
                                                std::to_string(stateButtons.size()) + " given"});
    }
}

}  // namespace tables::poker
