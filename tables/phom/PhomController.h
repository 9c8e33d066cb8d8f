#pragma once

// PhomController: the Phom table (scene "Phom"), priced in Gold.
//
// Built on CardTable, which starts the table, keeps its states and seats,
// runs the turn ring and the countdown, and leaves. This class draws the
// match as the server tells it: the card lines of every seat from the
// board data, the deal, every MOVE of the other players (draws, eats,
// discards, lay-downs, sends, discards passing on), the hands shown at the
// end and game over with its grades, amounts and coins, then the table
// reset. The player's own hand and moves are the PhomHand on the same node;
// MOVE pushes that concern the own hand go there.
//
// Each seat owns three card lines on screen: its hand (the own hand row for
// seat 0, the line a shown hand is laid in for the others), its bands
// (laid-down bands, eaten cards, cards sent by others) and its discards.
// A line is a container with one inactive template card (PhomLines.h).
// Cards in a line lie 65 apart; discards of seats 0 and 1 grow to the left
// from x 260, those of seats 2 and 3 to the right from 0; the band lines of
// seats 1 and 3 run upwards, centred on their template.
//
// Every value of a push that indexes something (slots, seats, card ids) is
// checked by the readers or here; a bad one is logged and drawn as nothing
// (an unknown card shows its back).
//
// Layout fields (besides CardTable's): "hand" (HandRow), "ownHand"
// (PhomHand), "handLines", "bandLines", "discardLines" (four line
// templates each, by seat; handLines[0] is the own hand's card, with its
// PhomCardCtrl and border child), "deck" (the draw pile, where flying backs
// start), "centreText" (hidden when the amounts show), "winFont",
// "lossFont". Seat views give the hand stacks, result texts ("banner") and
// amount texts. Operation "stateBtnActions" (the button's word).

#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "engine/Math.h"
#include "engine/Routine.h"
#include "tables/CardTable.h"
#include "tables/phom/PhomRules.h"

namespace engine {
class Image;
class Text;
}  // namespace engine

namespace tables {
class HandRow;
}

namespace tables::phom {

class PhomHand;

class PhomController : public CardTable {
    ENGINE_COMPONENT(PhomController)
  public:
    static inline engine::Ref<PhomController> instance;

    static constexpr float kLineFlight = 0.25f;
    static constexpr float kFlipSeconds = 0.125f;
    static constexpr float kDealGap = 0.125f;
    static constexpr int kBacksPerSeat = 9;
    static constexpr float kClearSeconds = kMatchClearSeconds;
    static constexpr float kRiseUnits = 100.0f;
    // tablePoints entries: the seats' coin points are 0 to 3.
    static constexpr std::size_t kDeckPoint = 15;
    static constexpr std::size_t kEatenCardPoint = 16;

    PhomController();

    // ---- layout ----
    engine::Ref<HandRow> hand;
    engine::Ref<PhomHand> ownHand;
    std::vector<engine::Ref<engine::Image>> handLines;
    std::vector<engine::Ref<engine::Image>> bandLines;
    std::vector<engine::Ref<engine::Image>> discardLines;
    engine::Ref<engine::Node> deck;
    engine::Ref<engine::Text> centreText;
    std::string winFont = "win";
    std::string lossFont = "loss";

    // ---- match state ----
    // The newest discard by anyone (the card an eat takes); none once eaten.
    engine::Ref<engine::Node> lastDiscard;
    bool fullBand = false;
    bool resultsShown = false;
    // The signed game-over amount of each seat; empty when none.
    std::vector<std::string> seatAmountTexts;
    std::vector<engine::Vec2> amountTextHome;

    // ---- pushes ----
    void recvStartMatch(core::IncomingPacket& packet);
    void recvMove(core::IncomingPacket& packet);
    void recvSetCards(core::IncomingPacket& packet);
    void recvShowPlayerCard(core::IncomingPacket& packet);
    void recvSetPlayerAttr(core::IncomingPacket& packet);
    void recvGameover(core::IncomingPacket& packet);

    // The state buttons (handed to the own hand).
    void stateBtnActions(const std::string& action);

    // The line templates of a seat; null for a seat the layout lacks.
    engine::Image* HandLine(std::int32_t seat) const;
    engine::Image* BandLine(std::int32_t seat) const;
    engine::Image* DiscardLine(std::int32_t seat) const;
    engine::Vec2 TablePoint(std::size_t index) const;
    const std::vector<bool>& SeatsOccupied() const { return seats.seatOccupied; }
    // The newest discard an eat by `eater` takes when no discard was seen
    // since the player joined; null when there is none.
    engine::Node* EarlierDiscardFor(std::int32_t eater) const;
    // "ĂN" over a seat, for two seconds.
    void ShowEatBanner(std::int32_t seat);

    void Bind(engine::Binder& b) override;
    void CheckBindings(std::vector<engine::BindingProblem>& problems) const override;
    void Update() override;

  protected:
    bool ClaimInstance() override;
    void loadBoardData(core::IncomingPacket& packet) override;
    bool HoldsOwnCards() const override;
    void Start() override;

  private:
    void ReadBoard(core::IncomingPacket& packet, bool instant);
    void LayBoardLine(std::int32_t seat, std::int32_t line, const std::vector<std::int32_t>& ids);
    engine::Routine dealMyHand(std::vector<std::int32_t> ids, bool instant);
    engine::Routine dealToSeat(std::int32_t seat);

    void discardTransfer(const MoveFields& move);
    void otherPlayerMove(const MoveFields& move);
    void revealHand(std::int32_t seat, const std::vector<std::int32_t>& ids);
    void ownLineMove(std::int32_t seat, std::int32_t line, const std::vector<std::int32_t>& ids);
    void otherEat(std::int32_t eater);
    void otherSend(std::int32_t from, std::int32_t to, const std::vector<std::int32_t>& ids);

    void ClearTable();
    void ResetSeatResults();
    void ShowAmounts();
    void FullBandFlourish(std::int32_t seat);
    engine::Routine resultSequence(std::vector<std::int32_t> winners, std::vector<std::int32_t> losers);
    void ClearAfterMatch();

    void StartDeal(std::vector<std::int32_t> ids, bool instant);
    void StopDeal();

    bool auto_taken_ = false;
    engine::RoutineHandle deal_;
};

}  // namespace tables::phom
