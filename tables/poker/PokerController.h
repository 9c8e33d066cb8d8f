#pragma once

// PokerController: the nine-seat Poker table (scene "Poker"), on
// BettingTable (tables/BettingTable.h: the raise panel, the betting pushes,
// the payout and the game over) and through it CardTable. The Poker table
// adds its hand:
//
//   - betting: the five action buttons each state shows (0 fold, 1 call,
//     2 raise, 3 open, 4 check); the raise slider is capped by the table's
//     maximum in bet units (ten without one) and the balance, and opens at
//     the last raise; a payout sweeps each entry's shown bet into the pot;
//   - the cards: two hole cards per seat (the player's own larger, at the
//     bottom), up to five board cards re-spaced round the middle with each
//     DEAL, which first sweeps the shown bets into the pot; cards fold away
//     to the middle; ids outside the deck show the back;
//   - the showdown: SHOW_PLAYER_CARD turns the hands over and lights the
//     best hand's board cards, with the best hand's name and the player's.
//
// Every slot, count and card id read from a push is checked: a slot where
// nobody sits is logged and dropped (never drawn at the player's seat).
//
// Layout fields (besides BettingTable's): "boardCards" (the board's card
// row), "cardTemplate" (Image: the face-down card every card is copied
// from), "ownCards" (the player's own card area), "pokerSlider" (Slider, the
// raise panel's), "bestHandBanner"
// with "bestHandText", "ownHandBanner" with "ownHandText", "markerNames"
// (the text each of the three seat markers shows). Each seat's cards go to
// its TableSeat's "revealArea"; "amount" is its money change, "marker" its
// seat marker (with a Text).

#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "engine/Object.h"
#include "engine/Routine.h"
#include "tables/BettingTable.h"

namespace engine {
class Image;
class Slider;
class Text;
}  // namespace engine

namespace tables::poker {

// The place of the board among the card places (the seats are 0 to 8).
inline constexpr std::int32_t kBoardPlace = 19;

// Where board card k of m lies: centred, 130 apart.
float BoardCardX(std::size_t k, std::size_t m);

class PokerController : public BettingTable {
    ENGINE_COMPONENT(PokerController)
  public:
    static inline engine::Ref<PokerController> instance;

    PokerController();

    // ---- layout ----
    engine::Ref<engine::Node> boardCards;
    engine::Ref<engine::Image> cardTemplate;
    engine::Ref<engine::Node> ownCards;
    engine::Ref<engine::Node> bestHandBanner;
    engine::Ref<engine::Text> bestHandText;
    engine::Ref<engine::Node> ownHandBanner;
    engine::Ref<engine::Text> ownHandText;
    std::vector<std::string> markerNames{"D", "SB", "BB"};

    // The player's last raise, where the slider opens next.
    std::int64_t lastRaise = 0;

    // A card on the table and the id it shows.
    struct PlacedCard {
        engine::Ref<engine::Node> node;
        std::int32_t id = 0;
    };
    // The dealt cards of a place (a seat, or kBoardPlace), in deal order.
    const std::vector<PlacedCard>& CardsAt(std::int32_t place) const;

    // ---- pushes ----
    void recvDeal(core::IncomingPacket& packet);
    void recvStartMatch(core::IncomingPacket& packet);
    void recvShowPlayerCard(core::IncomingPacket& packet);

    // Deals `ids` face up to `place` (a seat or kBoardPlace).
    void divideCards(const std::vector<std::int32_t>& ids, std::int32_t place, bool animate);
    // Turns `seat`'s hand over: `ids` replace its dealt cards; with
    // `highlight` the board cards and own cards among them light up.
    void showCards(const std::vector<std::int32_t>& ids, std::int32_t seat,
                   const std::optional<std::vector<std::int32_t>>& highlight);
    void foldCards(std::int32_t seat);
    // Sweeps `seat`'s bet into the pot, which adds it on arrival.
    void collectBetChip(std::int32_t seat);
    // The table as before a hand: labels, bets, markers, pot, cards, banners.
    void clearTable() override;

    void Bind(engine::Binder& b) override;
    void CheckBindings(std::vector<engine::BindingProblem>& problems) const override;

  protected:
    bool ClaimInstance() override { return ClaimSingleton(instance); }
    void loadBoardData(core::IncomingPacket& packet) override;
    RaiseInput RaiseInputs() const override;
    void OnRaiseSent(std::int64_t amount) override { lastRaise = amount; }
    void CollectForPayout(std::int32_t seat, const PayoutEntry& entry) override;
    void FoldSeatCards(std::int32_t seat) override { foldCards(seat); }

  private:
    void readBoard(core::IncomingPacket& packet, bool animate);
    void showSeatMarker(std::int32_t slot, std::size_t marker);
    void LayOutBoard(float seconds);
    engine::Node* ContainerOf(std::int32_t place) const;
    engine::Node* MakeCard(std::int32_t place, std::int32_t id);

    std::map<std::int32_t, std::vector<PlacedCard>> cards_;
};

}  // namespace tables::poker
