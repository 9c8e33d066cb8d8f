#pragma once

// XocDiaControler: the Xoc Dia table (scene "XocDia"), on the table
// framework's GameTable (tables/GameTable.h: start-up, states, the seven
// seats laid out dealer first, arrivals and departures, the player card,
// chat over the seats, the kick and leaving). Up to seven players sit round
// a bowl of four coins; one of them deals, the others bet on six doors
// (XocDiaRules.h). The table adds the round:
//
//   - the phases the server enters ("shake", "bet", "sellGate", "buyGate")
//     and what each shows: the doors and chip choice in the bet phase, the
//     dealer's sell buttons, the buy button, the phase's countdown;
//   - door bets: BET with the chosen chip's units, the round buttons (bet
//     again as last round, take back, double) and the "bet"/"unbet"
//     attributes, which put every player's chips on the doors and take them
//     off. The own bets of the round (`myBets`) count only what the server
//     accepted (the own "bet" attribute), so a refused BET never comes back
//     in a rebet or a doubling; the door totals move by the amount itself and
//     the chips only show it;
//   - side bets between two seated players who do not deal (an offer is
//     shown and accepted only from such a player, named, and the acceptance
//     carries the offer's slot unchanged; each seat's slider sends its own
//     value) and the dealer's sale of the even or odd door, bought by a player;
//   - the shake of the dish, the opening of the bowl on the server's coins,
//     the lit doors (the server's winning door; a face count whose parity
//     disagrees is logged), the settlement of the chips in its order
//     (SettlementPlan) and each seat's win or loss.
//
// A slot where nobody sits maps to no seat: its chips, unbets and results
// are never drawn on another player's seat. Every count, slot, door and
// amount read from a push is checked (XocDiaMessages.h, XocDiaRules.h).
//
// Layout fields (besides GameTable's): "doors" (six door buttons),
// "doorTotals", "doorOwnBets" (Text), "doorLights" (the lit frame of each
// door), "chipTemplate" (Image; its parent holds the chips), "chipToggles"
// (four Toggles) with "chipLabels", "rebetButton", "unbetButton",
// "doubleButton", "buyButton", "sellButtons" (sell even, sell odd, sell
// nothing), "statusPanel" with "statusText", "phaseCountdown", "evenCounter",
// "oddCounter", "historyTemplate" (Image; its parent is the history strip),
// "dish", "lid", "coinTemplate" (Image; its parent is the coin layer, the lid
// its last child), "ownBalanceText", by seat: "sideBetPanels",
// "sideBetSliders", "sideBetAmounts", "sideBetStatus", "sideBetStatusTexts";
// "offerPanel" with "offerText"; the pictures "chipPictures" (1, 5, 10 and
// 20 table bets), "coinPictures" (first face, second face) and
// "historyPictures" (even, odd, the running round); the colours
// "gainColour", "lossColour", "sellIdleColour", "sellActiveColour"; the
// results' "resultFontSize" (a long amount is drawn smaller, so that it
// stays in its box). Each
// seat's TableSeat shows the round's result in "amount", the buyer's label
// in "banner" and the buyer's mark in "marker". Operations: "changeBet",
// "doBet" (a door), "doAction" ("rebet", "unbet", "betx2", "buyGate"),
// "sendSideBet" (seat s offers even, 10 + s odd), "sideBetMoved" (a seat),
// "acceptSideBet" (1 accepts, 0 declines), "doSellGate" (a door, -1 none).

#include <array>
#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "engine/Math.h"
#include "engine/Object.h"
#include "engine/Routine.h"
#include "tables/GameTable.h"
#include "xocdia/XocDiaMessages.h"
#include "xocdia/XocDiaRules.h"

namespace engine {
class ComponentRegistry;
class Image;
class Slider;
class Text;
class Toggle;
}  // namespace engine

namespace xocdia {

// The Xoc Dia table's policy (seven seats, the dealer at seat 3).
const tables::TablePolicy& XocDiaPolicy();

// The flight point of each seat in the chip layer (whose origin is the middle of the table).
inline constexpr std::array<engine::Vec2, kSeatCount> kSeatPoints{{
    {-748, -73}, {-748, 73}, {-415, 356}, {0, 356}, {415, 356}, {748, 75}, {748, -75}}};

class XocDiaControler : public tables::GameTable {
    ENGINE_COMPONENT(XocDiaControler)
  public:
    static inline engine::Ref<XocDiaControler> instance;

    // The status texts of the phases.
    static constexpr const char* kWaitText = "Vui lòng chờ...";
    static constexpr const char* kShakeSoonText = "Nhà cái chuẩn bị xóc";
    static constexpr const char* kShakeText = "Nhà cái xóc đĩa";
    static constexpr const char* kDealerBetText = "Chờ người chơi đặt cửa";
    static constexpr const char* kBetText = "Hãy chọn cửa để đặt";
    static constexpr const char* kDealerSellText = "Nhà cái bắt đầu cân cửa";
    static constexpr const char* kSellText = "Thời gian cân cửa";
    static constexpr const char* kOpenText = "Mở bát";
    static constexpr const char* kSummaryText = "Tổng kết";
    static constexpr const char* kOfferSentText = "Đã gửi yêu cầu.";

    XocDiaControler();

    // ---- layout ----
    std::vector<engine::Ref<engine::Node>> doors;
    std::vector<engine::Ref<engine::Text>> doorTotals;
    std::vector<engine::Ref<engine::Text>> doorOwnBets;
    std::vector<engine::Ref<engine::Node>> doorLights;
    engine::Ref<engine::Image> chipTemplate;
    std::vector<engine::Ref<engine::Toggle>> chipToggles;
    std::vector<engine::Ref<engine::Text>> chipLabels;
    engine::Ref<engine::Node> rebetButton;
    engine::Ref<engine::Node> unbetButton;
    engine::Ref<engine::Node> doubleButton;
    engine::Ref<engine::Node> buyButton;
    std::vector<engine::Ref<engine::Node>> sellButtons;
    engine::Ref<engine::Node> statusPanel;
    engine::Ref<engine::Text> statusText;
    engine::Ref<engine::Text> phaseCountdown;
    engine::Ref<engine::Text> evenCounter;
    engine::Ref<engine::Text> oddCounter;
    engine::Ref<engine::Image> historyTemplate;
    engine::Ref<engine::Node> dish;
    engine::Ref<engine::Node> lid;
    engine::Ref<engine::Image> coinTemplate;
    engine::Ref<engine::Text> ownBalanceText;
    std::vector<engine::Ref<engine::Node>> sideBetPanels;
    std::vector<engine::Ref<engine::Slider>> sideBetSliders;
    std::vector<engine::Ref<engine::Text>> sideBetAmounts;
    std::vector<engine::Ref<engine::Node>> sideBetStatus;
    std::vector<engine::Ref<engine::Text>> sideBetStatusTexts;
    engine::Ref<engine::Node> offerPanel;
    engine::Ref<engine::Text> offerText;
    std::vector<std::string> chipPictures{"xocdia_chip_1", "xocdia_chip_5", "xocdia_chip_10", "xocdia_chip_20"};
    std::vector<std::string> coinPictures{"xocdia_coin_red", "xocdia_coin_white"};
    std::vector<std::string> historyPictures{"xocdia_dot_even", "xocdia_dot_odd", "xocdia_dot_now"};
    engine::Color gainColour{1.0f, 0.84f, 0.29f, 1};
    engine::Color lossColour{0.85f, 0.85f, 0.9f, 1};
    engine::Color sellIdleColour{0.5f, 0.5f, 0.5f, 1};
    engine::Color sellActiveColour{1, 1, 1, 1};
    int resultFontSize = 32;

    // ---- the round ----
    // A chip lying on a door: its view, its owner's seat (null: nobody
    // seated owns it) and its value.
    struct BetChip {
        engine::Ref<engine::Node> chip;
        std::optional<std::int32_t> seat;
        std::int64_t value = 0;
    };
    std::map<std::int32_t, std::vector<BetChip>> gateChips;
    // The door totals and the own bets, in money.
    std::array<std::int64_t, kDoorCount> doorTotal{};
    std::array<std::int64_t, kDoorCount> ownBet{};
    std::int32_t chipIndex = 0;
    // The own bets of the round and of the last one, in table bets, as the
    // server accepted them.
    std::map<std::int32_t, std::int64_t> myBets;
    std::map<std::int32_t, std::int64_t> lastBets;
    bool hasBet = false;
    std::int32_t unbetCount = 0;
    std::int32_t rebetCount = 0;
    std::int32_t doubleCount = 0;
    std::optional<SideBet> pendingSideBet;
    std::int32_t soldGate = kNoSale;
    bool gateBought = false;
    // The buyer's server slot and, apart from it, the seat it shows on.
    std::int32_t buyerSlot = -1;
    std::optional<std::int32_t> buyerSeat;
    bool shaking = false;
    std::int32_t turnSeconds = 0;
    std::vector<std::int32_t> history;
    // The own balance line, as the server last told it.
    std::int64_t ownBalance = 0;

    // The table bet: the unit of every bet (0 until it is known).
    std::int64_t TableBet() const;
    // The dealer's slot (the table's owner).
    std::int32_t DealerSlot() const { return seats.ownerSlot; }
    bool IsDealer() const { return seats.IsSeated() && seats.mySlot == seats.ownerSlot; }
    // The server slot of the player at `seat`; null when the seat is empty.
    std::optional<std::int32_t> slotOfSeat(std::int32_t seat) const;
    // Where the dealer's chips leave and land: the dealer's seat, else 3 (0 for the player who deals).
    std::int32_t DealerSeat() const;

    // ---- operations bound to the scene ----
    void changeBet(int index);
    void doBet(int door);
    void doAction(const std::string& word);
    void sendSideBet(int target);
    void sideBetMoved(int seat);
    void acceptSideBet(int accept);
    void doSellGate(int door);

    // Sends BET for `units` on `door` (the own bets move when it is accepted).
    void sendBet(std::int32_t door, std::int64_t units);

    // ---- pushes ----
    void recvStartMatch(core::IncomingPacket& packet);
    void recvGameOver(core::IncomingPacket& packet);
    void recvSetPlayerAttr(core::IncomingPacket& packet);
    void recvSideBet(core::IncomingPacket& packet);
    void recvDivideChip(core::IncomingPacket& packet);

    // Applies a phase (null: only what every phase hides).
    void applyTableState(const tables::TableState* state);
    void showStatus(const std::string& text);
    // The phase countdown: `seconds` counted down once a second, or hidden.
    void setCountdown(std::int32_t seconds, bool run);

    void balanceChanged(std::int32_t slot, std::int64_t gold, std::int64_t man) override;

    void Bind(engine::Binder& b) override;

  protected:
    bool ClaimInstance() override { return ClaimSingleton(instance); }
    void loadBoardData(core::IncomingPacket& packet) override;
    bool TakesPartInMatch() const override { return seats.IsSeated(); }
    void OnSnapshot(const tables::TableSnapshot& snapshot) override;
    void OnSeatVacated(std::int32_t seat) override;
    void OnOwnerChanged(std::int32_t slot) override;
    void OnStateEntered(const tables::TableState& state) override { applyTableState(&state); }
    void OnTurnChanged(const tables::TurnFields& turn) override;
    void OnCountdownTurn(const tables::TurnFields& turn) override;
    void Start() override;

  private:
    // ---- doors and chips ----
    engine::Node* ChipLayer() const;
    engine::Vec2 DoorPoint(std::int32_t door) const;
    engine::Vec2 SeatPoint(std::optional<std::int32_t> seat) const;
    // A chip of `value` at `from`, flying onto `door` in `seconds`; it stays
    // there, shrunk. Null without a template.
    engine::Node* FlyChipOntoDoor(std::int32_t door, std::int64_t value, engine::Vec2 from, float seconds,
                                  float spread, float shrink_seconds);
    // The chip flies to `to` in `seconds` and goes, half its size, `shrink` later.
    void FlyChipAway(engine::Node* chip, engine::Vec2 to, float seconds, float shrink);
    // Puts `amount` of the player of `slot` on `door`: totals, own bet, chips.
    void placeBet(std::int32_t slot, const DoorAmount& bet, bool animate);
    // Every chip of `door` (of `seat` only, when given) back to its owner.
    void returnChips(std::int32_t door, std::optional<std::int32_t> only_seat);
    void setDoorTotal(std::int32_t door, std::int64_t amount);
    void setOwnBet(std::int32_t door, std::int64_t amount);
    void clearDoors();
    void destroyChips();
    void showHistory();
    void relabelChips();
    void showOwnBalance(std::int64_t amount);
    void lightDoor(std::int32_t door, bool lit);

    // ---- attributes ----
    void onBetAttribute(const tables::PlayerAttr& attribute);
    void onUnbetAttribute(const tables::PlayerAttr& attribute);
    void onSellGate(const tables::PlayerAttr& attribute);
    void onBuyGate(const tables::PlayerAttr& attribute);

    // ---- side bets ----
    void setUpSliders();
    void showSideBetStatus(std::int32_t seat, const std::string& text);
    const tables::TablePlayerInfo* OfferingPlayer(std::int32_t slot) const;

    // ---- the shake, the bowl and the settlement ----
    void shakeBowl(bool first, std::int32_t step);
    engine::Routine openBowl(DivideChip result);
    engine::Routine playSettlement(std::int32_t win_gate, std::int32_t win_special);
    engine::Routine showRoundResult(std::vector<RoundResult> results);
    engine::Routine countdown(std::int32_t seconds);
    // A seat's money text counts from the old amount to the new (the own
    // seat in twenty steps, the others at once, scaled for a while).
    engine::Routine countMoney(std::int32_t seat, std::int64_t from, std::int64_t to);
    void hideResults();
    void resetRound();

    engine::RoutineHandle countdown_;
    engine::RoutineHandle settlement_;
    engine::RoutineHandle results_;
    engine::RoutineHandle money_count_;
    engine::Vec2 dish_home_{};
    engine::Vec2 lid_home_{};
    bool lid_lifted_ = false;
};

void RegisterXocDiaComponents(engine::ComponentRegistry& registry);

}  // namespace xocdia
