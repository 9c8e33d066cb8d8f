#pragma once

// BoardManager: the Tien Len table priced in Man (scene "ManBoard").
//
// It stands on TLMNControler for what the two Tien Len tables share (the
// centre of the table and its clearing, the special-hand banner, the
// game-over lines and their coin flight) under the Man table's policy, and
// plays its own hand and animations:
//
//   - the hand is thirteen fixed card objects of the scene ("myCardList"),
//     each with a CardControl; myCardIds is index-parallel to it. Played
//     cards shrink away but keep their ids, so indexes stay aligned until
//     the next deal, snapshot, sorted hand or game over;
//   - three buttons instead of server-driven states: "FireCard" sends the
//     raised cards' ids as a byte list ("Bạn chưa chọn bài" and nothing sent
//     when none is raised), "PassTurn", "sortCard" (the next SET_CARDS after
//     its answer lays the sorted hand out; any other SET_CARDS is ignored);
//   - the deal: backs fly from the table centre to every other occupied
//     seat while the own cards come from the deck one by one and turn;
//   - a move flies from its seat as a group of its own (a move arriving
//     while the previous one still flies does not disturb it) and lands in
//     the centre; the previous move steps up and shrinks;
//   - a reveal fans the seat's cards out from the place of its first card;
//   - a watcher sees the bottom seat's thirteen backs ("player0CardList"),
//     one hidden per card that seat plays;
//   - game over writes "Thắng", "Thua" or "Hòa" (or a special hand, "CÓNG",
//     "THẮNG TRẮNG", marked during the match) over the plain signed amount.
//
// Counts, slots and card ids read from the server are checked; a deal or a
// watcher's move with more cards than the scene has views is drawn up to
// what exists and the rest logged.
//
// The player may also move to another place from the table
// (requestEnterPlace): the password it sends is the one the table list
// entered this table with, else the board's "tablePassword" setting
// (empty by default); none is written in the code.
//
// Layout fields: TLMNControler's (its "hand" is not used here; its
// "deckPoint" is where the own deal starts, in the hand container's space),
// and "myCardList" (the thirteen hand cards, children of one container, in
// display order), "player0CardList" (thirteen backs of the bottom seat),
// "revealTint", "invitePanel", "actionPanel" (the three buttons' panel:
// shown while the seated player plays a match, hidden from game over until
// the next match), "tablePassword", "coin" (the template of the
// table's own coin effect, anchored at its parent's lower left). Operations:
// "FireCard", "PassTurn", "sortCard", "openInvitePanel" (1 opens and invites
// the zone's players, 0 slides it away), "requestEnterPlace" (the place
// path), "flyCoins" (1: a burst of twenty coins from one point; any other
// mode: twenty coins jumping one after another to random points).

#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "engine/Math.h"
#include "tables/tienlen/TLMNControler.h"

namespace tables::manboard {

class CardControl;

class BoardManager : public tienlen::TLMNControler {
    ENGINE_COMPONENT(BoardManager)
  public:
    static inline engine::Ref<BoardManager> instance;

    static constexpr float kInvitePanelSeconds = 0.35f;
    static constexpr engine::Vec2 kInvitePanelHidden{0, -960};
    static constexpr float kDealerStep = 0.125f;
    static constexpr float kMoveFlightSeconds = 0.4f;
    static constexpr float kRevealSeconds = 0.5f;
    static constexpr int kEffectCoins = 20;

    BoardManager();

    // ---- layout and settings ----
    std::vector<engine::Ref<engine::Node>> myCardList;
    std::vector<engine::Ref<engine::Image>> player0CardList;
    engine::Ref<engine::Node> invitePanel;
    engine::Ref<engine::Node> actionPanel;
    engine::Ref<engine::Node> coin;
    engine::Color revealTint{1.0f, 0.96f, 0.82f, 1.0f};
    std::string tablePassword;

    // ---- match state ----
    // The ids the hand cards show, index-parallel to myCardList.
    std::vector<std::int32_t> myCardIds;
    // Set by the answer to "SORT_CARD"; the next SET_CARDS is applied and clears it.
    bool sortPending = false;
    // Set while the deal runs, until 1.5 s after the last card turned.
    bool isDealing = false;
    // "CÓNG" or "THẮNG TRẮNG" by seat, for the game-over lines; emptied by START_MATCH.
    std::vector<std::string> seatAttrTexts;

    // ---- operations ----
    void FireCard();
    void PassTurn();
    void sortCard();
    void openInvitePanel(int open);
    void requestEnterPlace(const std::string& path);
    void onPlaceEntered();
    // The table's coin effect; both forms may run side by side.
    void flyCoins(int mode);

    // A drag of the live table's hand card from place `from` to `to`.
    static void changeCardInMyCardList(int from, int to);
    // Moves the card object like its id, lays the hand out again and keeps
    // the raised cards up.
    void changeSelectedCard(int from, int to);

    CardControl* CardAt(std::size_t index) const;
    // The own hand at once; the deal with its flights.
    void setMyCard(const std::vector<std::int32_t>& ids);
    void flipCards(const std::vector<std::int32_t>& ids);
    // A move's cards fly from the seat of `slot` to the centre.
    void MoveCard(const std::vector<std::int32_t>& ids, std::int32_t slot);

    void recvManMove(core::IncomingPacket& packet);
    void recvSetCards(core::IncomingPacket& packet);
    void recvSelectCards(core::IncomingPacket& packet);
    void recvManShowPlayerCard(core::IncomingPacket& packet);
    void recvManSetPlayerAttr(core::IncomingPacket& packet);
    void recvManStartMatch(core::IncomingPacket& packet);
    void recvManGameover(core::IncomingPacket& packet);

    void Bind(engine::Binder& b) override;

  protected:
    bool ClaimInstance() override;
    void loadBoardData(core::IncomingPacket& packet) override;
    bool HoldsOwnCards() const override;
    std::string ResultWord(const Result& result, std::int32_t seat) const override;
    std::string ResultAmount(std::int64_t amount) const override;
    void PlayOwnResultSound(std::int64_t amount) const override {
        PlayUISound(amount < 1 ? "lost" : "win");
    }

  private:
    void ReadManBoard(core::IncomingPacket& packet, bool deal);
    engine::Routine dealMyHand(std::vector<std::int32_t> ids);
    engine::Routine dealToSeat(std::int32_t seat);
    engine::Routine showSortedHand(std::vector<std::int32_t> ids);
    static engine::Routine destroyLater(engine::Ref<engine::Node> node, float seconds);
    engine::Routine jumpingCoins();
    engine::Node* MakeCoin();
    static void LandCoin(engine::Ref<engine::Node> coin);
    void ShowWatcherBacks(std::size_t count);
    void HideOwnPlayedCards(const std::vector<std::int32_t>& ids);
    void LayOutHand();
    void ClearRaised();
    engine::Vec3 StartPointOf(std::int32_t seat) const;
};

}  // namespace tables::manboard
