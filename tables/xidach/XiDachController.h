#pragma once

// XiDachController: the six-seat Xi Dach table (scene "XiDach"), played in
// Man against the table's owner, who deals and places no stake. It stands
// on BettingTable (tables/BettingTable.h: the bet panel and its slider,
// the game over's words, money, coins and clearing) and through it on
// CardTable. The server runs the match through its states:
//
//   - "bet": every seated player but the owner opens the bet panel; its
//     slider counts bet units (tables/Betting.h, BetVariant::Stake: up to
//     the table maximum or what the player's Man covers, never more than
//     16 bits hold); BET sends the unit count, and the stake appears by
//     the seat when SET_PLAYER_ATTR "bet" comes back;
//   - "prepare": HIT asks for one more card, STAY stops; a finished seat
//     shows "XONG";
//   - the cards: START_MATCH and the snapshot's board data deal each seat's
//     cards (XiDachRules.h), TAKE_CARD and MOVE one more batch, all face
//     down turning face up as they land (tables/CardRows.h); SHOW_PLAYER_CARD
//     lays a seat's hand out again with its point banner ("Đủ - 20 điểm",
//     " Xì lát ", ...; the player's own blackjack also in the middle);
//   - DIVIDE_CHIP: the losers' stakes fly to the centre seat (the owner)
//     at once, adding up there; 0.75 s later the centre pays each winner,
//     whose display shows the stake with its win (two payments to one seat
//     are one of their sum);
//   - GAMEOVER: "Thắng" (grade 11), "Hòa" (10) or "Thua" with the money
//     change, coins from each loser to each winner, the end of the match
//     1.5 s on and the clearing 5 s on, unless the next match has begun.
//
// The turn rings are centred on the owner (the policy's turn clock): while
// everyone acts every player's ring runs but the owner's, and the player's
// own only while holding cards. The owner's badge follows OWNER_CHANGED
// (the framework hides every badge, then shows the new owner's). Slots
// where nobody sits are logged and dropped by every push here; card ids
// that are no card show the back.
//
// Button indexes: 0 hit, 1 stay, 2 bet. Layout fields (besides
// BettingTable's): "deckCard" (Image: the face-down card every dealt card
// is copied from, where they start), "deck" (shown while cards fly),
// "ownCards" (the player's row), "bigBanner" (Text, the middle's banner),
// "xiDachSlider" (Slider). Each seat's card row is its TableSeat's
// "revealArea", its point banner the "banner" (inside a frame, its
// parent), its status "actionLabel", its money change "amount", its stake
// the "betChip" with "betText", where chips land its "chipSpot".

#include <cstdint>
#include <string>
#include <vector>

#include "engine/Object.h"
#include "engine/Routine.h"
#include "tables/BettingTable.h"
#include "tables/CardRows.h"

namespace engine {
class Image;
}

namespace tables::xidach {

enum class XiDachFont;

class XiDachController : public BettingTable {
    ENGINE_COMPONENT(XiDachController)
  public:
    static inline engine::Ref<XiDachController> instance;
    static constexpr float kTransferSeconds = 0.5f;
    static constexpr float kPayoutDelaySeconds = 0.75f;
    static constexpr float kBigBannerSeconds = 2.0f;

    XiDachController();

    // ---- layout ----
    engine::Ref<engine::Image> deckCard;
    engine::Ref<engine::Node> deck;
    engine::Ref<engine::Node> ownCards;
    engine::Ref<engine::Text> bigBanner;

    // ---- match state ----
    // The slider value of the last stake sent (bet units).
    std::int32_t lastBet = 1;

    // The cards of a seat this match (dealt, then its shown hand).
    std::vector<RowCard> CardsOf(std::int32_t seat) const { return rows_.CardsOf(seat); }

    // ---- pushes ----
    void recvStartMatch(core::IncomingPacket& packet);
    void recvTakeCard(core::IncomingPacket& packet);
    void recvMove(core::IncomingPacket& packet);
    void recvShowPlayerCard(core::IncomingPacket& packet);
    void recvSetPlayerAttr(core::IncomingPacket& packet);
    void recvStakeDivide(core::IncomingPacket& packet);

    // Deals `ids` to the end of `seat`'s row.
    void dealCards(const std::vector<std::int32_t>& ids, std::int32_t seat, bool animate);
    // The seat's banner for a point icon and content; `slot_icon` "done"
    // shows the seat finished instead.
    void showPointBanner(std::int32_t seat, const std::string& icon, const std::string& content,
                         const std::string& slot_icon);
    // A placed stake: a chip flies to the seat's bet display, which shows `amount`.
    void showBetChip(std::int64_t amount, std::int32_t seat, bool animate = true);
    void clearTable() override;

    void Bind(engine::Binder& b) override;
    void CheckBindings(std::vector<engine::BindingProblem>& problems) const override;

  protected:
    bool ClaimInstance() override { return ClaimSingleton(instance); }
    void loadBoardData(core::IncomingPacket& packet) override;
    RaiseInput RaiseInputs() const override;
    void OnRaiseSent(std::int64_t amount) override;
    // Xi Dach has no fold and pays its stakes with its own DIVIDE_CHIP.
    void CollectForPayout(std::int32_t, const PayoutEntry&) override {}
    void FoldSeatCards(std::int32_t) override {}
    void OnCardStateEntered(const TableState& state) override;
    void OnTurnChanged(const TurnFields& turn) override;
    void OnSeatVacated(std::int32_t seat) override;

  private:
    void readBoard(core::IncomingPacket& packet, bool animate);
    engine::Node* RowOf(std::int32_t seat) const;
    void ShowDone(std::int32_t seat, bool bounce);
    void HideBanners();
    engine::Routine transferChips(std::int64_t amount, std::int32_t from, std::int32_t to, bool delayed);
    engine::Routine showBigBanner(std::string text, XiDachFont font);

    CardRows rows_;
    engine::RoutineHandle big_banner_;
};

}  // namespace tables::xidach
