#pragma once

// PokerController: the nine-seat Poker table (scene "Poker"), on CardTable,
// which starts the table, keeps its seats, states, turn ring and countdown,
// and leaves. The Poker table adds its hand:
//
//   - betting (tables/Betting.h holds the rules): the five action buttons
//     each state shows (0 fold, 1 call, 2 raise, 3 open, 4 check), the raise
//     panel with its slider in bet units, and the FOLD, CHECK and RAISE
//     pushes every player gets (the player's own actions come back as these
//     pushes: they are sent without a reply handler); each seat's action
//     label, bet chip and the pot; DIVIDE_CHIP sweeps the bets and pays the
//     pot to the last seat that earned (none earned: the pot stays);
//   - the cards: two hole cards per seat (the player's own larger, at the
//     bottom), up to five board cards re-spaced round the middle with each
//     DEAL, which first sweeps the shown bets into the pot; cards fold away
//     to the middle; ids outside the deck show the back;
//   - the end of a hand: SHOW_PLAYER_CARD turns the hands over and lights
//     the best hand's board cards, GAMEOVER shows each seat's word and money
//     change with the coins from losers to winners, and the match's cards
//     clear five seconds later unless the next START_MATCH came first.
//
// Every slot, count and card id read from a push is checked: a slot where
// nobody sits is logged and dropped (never drawn at the player's seat).
//
// Layout fields (besides CardTable's): "boardCards" (the board's card
// row), "cardTemplate" (Image: the face-down card every card is copied
// from), "ownCards" (the player's own card area), "pot" with "potText",
// "chipTemplate" (the chip that flies from a seat to its chip spot),
// "raisePanel", "pokerSlider" (Slider), "raiseAmountText", "bestHandBanner"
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
#include "tables/Betting.h"
#include "tables/CardTable.h"

namespace engine {
class Image;
class Slider;
class Text;
}  // namespace engine

namespace tables {
class TableSeat;
}

namespace tables::poker {

// The place of the board among the card places (the seats are 0 to 8).
inline constexpr std::int32_t kBoardPlace = 19;

// Where board card k of m lies: centred, 130 apart.
float BoardCardX(std::size_t k, std::size_t m);

// A game-over entry's word and label style.
struct ResultWord {
    std::string text;
    ActionStyle style = ActionStyle::Fold;
    bool operator==(const ResultWord&) const = default;
};
ResultWord ResultWordOf(std::int32_t grade);
// The money change as the seat's result text shows it ("+900", "-500", "+0").
std::string MoneyChangeText(std::int64_t change);

class PokerController : public CardTable {
    ENGINE_COMPONENT(PokerController)
  public:
    static inline engine::Ref<PokerController> instance;
    static constexpr float kPayoutDelaySeconds = 1.0f;
    static constexpr float kChipFlightSeconds = 0.25f;
    static constexpr float kPotFlightSeconds = 0.5f;
    static constexpr float kLeaveAfterGameoverSeconds = 2.0f;

    PokerController();

    // ---- layout ----
    engine::Ref<engine::Node> boardCards;
    engine::Ref<engine::Image> cardTemplate;
    engine::Ref<engine::Node> ownCards;
    engine::Ref<engine::Node> pot;
    engine::Ref<engine::Text> potText;
    engine::Ref<engine::Node> chipTemplate;
    engine::Ref<engine::Node> raisePanel;
    engine::Ref<engine::Slider> pokerSlider;
    engine::Ref<engine::Text> raiseAmountText;
    engine::Ref<engine::Node> bestHandBanner;
    engine::Ref<engine::Text> bestHandText;
    engine::Ref<engine::Node> ownHandBanner;
    engine::Ref<engine::Text> ownHandText;
    std::vector<std::string> markerNames{"D", "SB", "BB"};

    // ---- betting state ----
    std::int64_t maxBet = 0;
    std::int64_t betUnit = 0;
    std::int64_t lastRaise = 0;
    std::int64_t potAmount = 0;
    bool isHaveCard = false;
    bool coinFlyed = false;

    // A card on the table and the id it shows.
    struct PlacedCard {
        engine::Ref<engine::Node> node;
        std::int32_t id = 0;
    };
    // The dealt cards of a place (a seat, or kBoardPlace), in deal order.
    const std::vector<PlacedCard>& CardsAt(std::int32_t place) const;

    // ---- operations bound to the scene ----
    void stateBtnAct(const std::string& action);
    void showToPanel(bool open);
    void sliderChanged();
    void sliderChaned2(const std::string& direction);

    // ---- pushes ----
    void recvFold(core::IncomingPacket& packet);
    void recvCheck(core::IncomingPacket& packet);
    void recvRaise(core::IncomingPacket& packet);
    void recvDivideChip(core::IncomingPacket& packet);
    void recvDeal(core::IncomingPacket& packet);
    void recvStartMatch(core::IncomingPacket& packet);
    void recvShowPlayerCard(core::IncomingPacket& packet);
    void recvGameover(core::IncomingPacket& packet);

    // Deals `ids` face up to `place` (a seat or kBoardPlace).
    void divideCards(const std::vector<std::int32_t>& ids, std::int32_t place, bool animate);
    // Turns `seat`'s hand over: `ids` replace its dealt cards; with
    // `highlight` the board cards and own cards among them light up.
    void showCards(const std::vector<std::int32_t>& ids, std::int32_t seat,
                   const std::optional<std::vector<std::int32_t>>& highlight);
    void foldCards(std::int32_t seat);
    // Sweeps `seat`'s bet into the pot.
    void collectBetChip(std::int32_t seat);
    // The table as before a hand: labels, bets, markers, pot, cards, banners.
    void clearTable();

    void Bind(engine::Binder& b) override;
    void CheckBindings(std::vector<engine::BindingProblem>& problems) const override;

  protected:
    bool ClaimInstance() override { return ClaimSingleton(instance); }
    void loadBoardData(core::IncomingPacket& packet) override;
    bool HoldsOwnCards() const override { return isHaveCard; }

  private:
    void readBoard(core::IncomingPacket& packet, bool animate);
    std::optional<std::int32_t> SeatFor(std::int32_t slot, const char* what) const;
    void ShowLabel(std::int32_t seat, const std::string& text, ActionStyle style, bool shown);
    void ShowPot(std::int64_t amount);
    // The seat's bet chip with the amount in grouped digits.
    void ShowSeatBet(TableSeat& view, std::int64_t amount);
    void showSeatMarker(std::int32_t slot, std::size_t marker);
    void LayOutBoard(float seconds);
    engine::Node* ContainerOf(std::int32_t place) const;
    engine::Node* MakeCard(std::int32_t place, std::int32_t id);
    void payPotLater(std::int32_t seat, std::int32_t amount);
    engine::Routine payPot(std::int32_t seat, std::int32_t amount);
    engine::Routine endOfHand(std::vector<std::int32_t> winners, std::vector<std::int32_t> losers);

    std::map<std::int32_t, std::vector<PlacedCard>> cards_;
};

}  // namespace tables::poker
