#pragma once

// BettingTable: the base of the card tables with bets (Poker and Xi To,
// which bet round by round, and Xi Dach, one stake before the deal), on
// CardTable. It draws what tables/Betting.h rules:
//
//   - the raise panel: its slider in bet units within the table's bounds
//     (RaiseInputs), the amount shown as the slider moves, the plus and
//     minus steps, and the bet actions sent without a reply handler (the
//     answer is the action's push, which every player gets);
//   - the FOLD, CHECK and RAISE pushes: each seat's action label in its
//     style, its bet chip, a chip flying from the seat to its chip spot
//     (gone on arrival); any of them closes the raise panel;
//   - DIVIDE_CHIP: the game sweeps each entry's bets (CollectForPayout) and
//     the pot flies to the last entry that earned, a second later; when
//     nobody earned the pot stays where it is;
//   - GAMEOVER: each seat's word and money change (an earning of 0 is
//     neither a win nor a loss), the coins from every loser to every
//     winner for a player who came from the table list, the end of the
//     hand a second later, the leave of a registered player, and the
//     clearing of the match five seconds on unless the next match began.
//
// A slot where nobody sits is logged and dropped by every push here.
//
//   class StudTable : public BettingTable {
//     public:
//       StudTable() : BettingTable(StudPolicy(), BetVariant::Stud) {}
//     protected:
//       RaiseInput RaiseInputs() const override;
//       void CollectForPayout(std::int32_t seat, const PayoutEntry& entry) override;
//       void FoldSeatCards(std::int32_t seat) override;
//       void clearTable() override;
//   };
//
// Layout fields (besides CardTable's): "pot" with "potText", "chipTemplate"
// (the chip that flies to a seat's chip spot), "raisePanel",
// "raiseAmountText" (the game binds its slider into `raiseSlider` under
// its own name). Operations: "stateBtnAct", "showToPanel", "sliderChanged",
// "sliderChaned2" ("cong" one unit up, anything else one down).

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "engine/Math.h"
#include "engine/Object.h"
#include "engine/Routine.h"
#include "tables/Betting.h"
#include "tables/CardTable.h"

namespace engine {
class Slider;
class Text;
}  // namespace engine

namespace tables {

class TableSeat;

// A game-over entry's word and label style, and its money change as the
// seat shows it ("+900", "-500", "+0") with its style.
struct ResultWord {
    std::string text;
    ActionStyle style = ActionStyle::Fold;
    bool operator==(const ResultWord&) const = default;
};
ResultWord ResultWordOf(BetVariant variant, std::int32_t grade);
// How long after the game over the hand is over (the coins have flown).
float HandOverSeconds(BetVariant variant);
ResultWord MoneyChangeOf(BetVariant variant, std::int64_t change);

class BettingTable : public CardTable {
  public:
    static constexpr float kChipFlightSeconds = 0.25f;
    static constexpr float kPotFlightSeconds = 0.5f;
    static constexpr float kPayoutDelaySeconds = 1.0f;
    static constexpr float kLeaveAfterGameoverSeconds = 2.0f;

    BettingTable(const TablePolicy& policy, BetVariant variant);

    // ---- layout ----
    engine::Ref<engine::Node> pot;
    engine::Ref<engine::Text> potText;
    engine::Ref<engine::Node> chipTemplate;
    engine::Ref<engine::Node> raisePanel;
    engine::Ref<engine::Slider> raiseSlider;
    engine::Ref<engine::Text> raiseAmountText;
    // The label colours by style (fold, raise, check, call; a game over: loss, win, draw).
    std::vector<engine::Color> labelColours;

    // ---- betting state ----
    std::int64_t maxBet = 0;
    std::int64_t betUnit = 0;
    // What the pot label shows.
    std::int64_t potAmount = 0;
    bool isHaveCard = false;
    bool coinFlyed = false;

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
    void recvGameover(core::IncomingPacket& packet);

    // The table as before a hand (the game's cards, banners and bets).
    virtual void clearTable();

    void Bind(engine::Binder& b) override;

  protected:
    // ---- what each game decides ----
    // The raise slider's bounds (the bet unit is set before).
    virtual RaiseInput RaiseInputs() const = 0;
    // A raise (or Xi Dach's stake) was sent with this amount; the panel closes.
    virtual void OnRaiseSent(std::int64_t amount) { (void)amount; }
    // The base bet below which a raise leaves the label (Xi To's first bet).
    virtual std::int64_t BaseBet() const { return 0; }
    // Sweeps the bets of one DIVIDE_CHIP entry's seat.
    virtual void CollectForPayout(std::int32_t seat, const PayoutEntry& entry) = 0;
    // The seat's cards fold away.
    virtual void FoldSeatCards(std::int32_t seat) = 0;
    // A second after the game over, the hand is over.
    virtual void OnHandOver() {}
    bool HoldsOwnCards() const override { return isHaveCard; }

    // ---- views ----
    // The seat of a slot; a slot where nobody sits is logged (naming `what`) and null.
    std::optional<std::int32_t> SeatFor(std::int32_t slot, const char* what) const;
    void ShowLabel(std::int32_t seat, const ActionLabel& label);
    void ShowSeatBet(std::int32_t seat, std::int64_t amount);
    void HideSeatBet(std::int32_t seat);
    bool SeatBetShown(std::int32_t seat) const;
    void ShowPot(std::int64_t amount);
    // A copy of the seat's bet chip flies to the pot; `then` runs on arrival.
    void FlyBetToPot(std::int32_t seat, std::function<void()> then = {});
    // Hides every seat's labels and bets and the pot (the common part of a clearing).
    void ClearSeatsAndPot();

    // A chip flies from the seat to its chip spot, and goes on arrival.
    void FlyChipToSpot(TableSeat& view);

  private:
    void ShowResult(std::int32_t seat, const ResultWord& word, std::int64_t change);
    engine::Routine payPot(std::int32_t seat, std::int32_t amount);
    engine::Routine endOfHand(std::vector<std::int32_t> winners, std::vector<std::int32_t> losers);

    BetVariant variant_;
};

}  // namespace tables
