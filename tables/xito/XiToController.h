#pragma once

// XiToController: the five-seat Xi To table (scene "XiTo"), five-card stud
// in Man, on BettingTable (tables/BettingTable.h: the raise panel, the
// betting pushes, the payout and the game over) and through it CardTable.
// The Xi To table adds:
//
//   - the deal: each MOVE brings one seat a batch of cards from the deck,
//     turned face up as they land at the end of the seat's row (the
//     player's own row larger; seats 1 and 2 run right to left, each new
//     card beneath the earlier ones), and sweeps that seat's bet into the
//     pot, which the MOVE carries; the player's own cards are named under
//     them as they come (XiToHands.h) and the first of a batch is marked;
//   - betting in stud form: the slider runs up to what the player has left
//     above the round's highest bet; a raise at or below the first bet of
//     the board leaves the label as it was; a folded seat's bet is swept
//     into the pot once, at the next deal, and its "ÚP" stays;
//   - the showdown: SHOW_PLAYER_CARD lays the seat's hand out face up in
//     place of its dealt cards (only that seat's: the other shown hands
//     stay) with the server's name for it; a fold sweeps the seat's cards
//     to the muck.
//
// Button indexes: 0 fold, 1 call, 2 raise, 3 check, 4 open. Card ids
// outside the deck show the back; slots where nobody sits are dropped.
//
// Layout fields (besides BettingTable's): "deckCard" (Image: the face-down
// card every dealt card is copied from, where they start), "ownCards" (the
// player's row), "muckArea", "dealingMarker", "xiToSlider" (Slider). Each
// seat's row is its TableSeat's "revealArea", its hand name the "banner"
// (inside a frame, its parent), its money change "amount".

#include <cstdint>
#include <string>
#include <vector>

#include "engine/Object.h"
#include "tables/BettingTable.h"
#include "tables/CardRows.h"

namespace engine {
class Image;
}

namespace tables::xito {

class XiToController : public BettingTable {
    ENGINE_COMPONENT(XiToController)
  public:
    static inline engine::Ref<XiToController> instance;
    static constexpr float kOwnCardScale = 1.5f;

    XiToController();

    // ---- layout ----
    engine::Ref<engine::Image> deckCard;
    engine::Ref<engine::Node> ownCards;
    engine::Ref<engine::Node> muckArea;
    engine::Ref<engine::Node> dealingMarker;

    // ---- match state ----
    std::int64_t baseBet = 0;
    std::int64_t availableAmount = 0;
    std::vector<std::int32_t> myCardIds;

    // The dealt cards of a seat, in deal order (folded ones included).
    const std::vector<RowCard>& SeatCards(std::int32_t seat) const { return rows_.Dealt(seat); }
    // The shown hand of a seat.
    const std::vector<RowCard>& ShownCards(std::int32_t seat) const { return rows_.Shown(seat); }

    // ---- pushes ----
    void recvMove(core::IncomingPacket& packet);
    void recvStartMatch(core::IncomingPacket& packet);
    void recvShowPlayerCard(core::IncomingPacket& packet);

    // Deals `ids` face up to the end of `seat`'s row.
    void divideCards(const std::vector<std::int32_t>& ids, std::int32_t seat, bool animate);
    // Lays `seat`'s hand out face up in place of its cards.
    void showCards(const std::vector<std::int32_t>& ids, std::int32_t seat);
    // Sweeps `seat`'s bet into the pot; the pot then shows `pot` (-1: as it
    // is). Action labels clear, except a folded seat's "ÚP", whose bet goes
    // to the pot once.
    void collectBetChip(std::int32_t pot, std::int32_t seat);
    void clearTable() override;

    void Bind(engine::Binder& b) override;
    void CheckBindings(std::vector<engine::BindingProblem>& problems) const override;

  protected:
    bool ClaimInstance() override { return ClaimSingleton(instance); }
    void loadBoardData(core::IncomingPacket& packet) override;
    RaiseInput RaiseInputs() const override;
    std::int64_t BaseBet() const override { return baseBet; }
    void CollectForPayout(std::int32_t seat, const PayoutEntry& entry) override;
    void FoldSeatCards(std::int32_t seat) override;
    void OnHandOver() override { myCardIds.clear(); }

  private:
    void readBoard(core::IncomingPacket& packet, bool animate);
    engine::Node* RowOf(std::int32_t seat) const;
    void ShowHandName(std::int32_t seat, const std::string& name);
    void HideHandName(std::int32_t seat);
    bool IsOwnSeat(std::int32_t seat) const { return seat == 0 && seats.IsSeated(); }

    CardRows rows_;
};

}  // namespace tables::xito
