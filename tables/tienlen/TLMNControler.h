#pragma once

// TLMNControler: the Tien Len Mien Nam table priced in Gold (scene "TLMN").
//
// Built on CardTable, which starts the table, keeps its states and seats,
// runs the turn ring and the countdown, and leaves. This class plays the
// match: the board data of the snapshot and of START_MATCH (the deal), the
// player's turn actions ("fire", "pass", "unselect"), every seat's moves,
// the centre of the table, the reveal of the remaining hands, the special
// hands, and game over with its amounts and coin flight.
//
// The server judges every move: "fire" sends whatever is selected, and a
// card leaves the own hand only when the server's MOVE for the own slot
// arrives. The own hand is a HandRow; an own move or reveal that arrives
// while a card is being dragged waits for the swap to end.
//
// Layout fields (besides CardTable's): "hand" (HandRow), "handTemplate"
// (the card of the own hand, with its TLMNCardCtrl and border child),
// "flyingBack" (the back that flies to a seat during the deal),
// "centreAnchor" (the middle of a new move; its parent holds moving
// cards), "lastMoves", "earlierMoves" (the holders of the latest and the
// earlier moves), "centreCardTemplate", "landingFlash" (Image),
// "specialBanner" (Text), "winFont", "lossFont", "deckPoint".
// Operation "stateBtnsAction" (the action word), "test" (does nothing).

#include <cstdint>
#include <string>
#include <vector>

#include "engine/Math.h"
#include "engine/Routine.h"
#include "tables/CardTable.h"
#include "tables/TableReaders.h"
#include "tables/tienlen/TienLenMessages.h"

namespace engine {
class Image;
class Text;
}  // namespace engine

namespace tables {
class HandRow;
}

namespace tables::tienlen {

class TLMNControler : public CardTable {
    ENGINE_COMPONENT(TLMNControler)
  public:
    static inline engine::Ref<TLMNControler> instance;

    static constexpr const char* kNothingSelectedText = "Bạn chưa chọn bài";
    static constexpr float kMoveStep = 65.0f;
    static constexpr float kRevealStep = 55.0f;
    static constexpr float kBannerSeconds = 3.0f;
    static constexpr float kClearSeconds = kMatchClearSeconds;

    TLMNControler();

    // ---- layout ----
    engine::Ref<HandRow> hand;
    engine::Ref<engine::Image> handTemplate;
    engine::Ref<engine::Node> flyingBack;
    engine::Ref<engine::Node> centreAnchor;
    engine::Ref<engine::Node> lastMoves;
    engine::Ref<engine::Node> earlierMoves;
    engine::Ref<engine::Image> centreCardTemplate;
    engine::Ref<engine::Image> landingFlash;
    engine::Ref<engine::Text> specialBanner;
    std::string winFont = "win";
    std::string lossFont = "loss";
    engine::Vec2 deckPoint{700, 550};

    // ---- match state ----
    // Cleared by the reply to the player's own "fire"; set again by every
    // own-card animation. A MOVE for the own slot while it is set was made
    // by the server for the player.
    bool IsAutoDiscard = true;
    std::vector<engine::Ref<engine::Node>> lastMoveCards;
    std::vector<engine::Ref<engine::Node>> earlierMoveCards;

    // ---- operations ----
    void stateBtnsAction(const std::string& action);
    void onStateActionReply(const std::string& action);
    // A developer hook of the scene; does nothing.
    void test(int card_id) { (void)card_id; }

    void recvStartMatch(core::IncomingPacket& packet);
    void recvMove(core::IncomingPacket& packet);
    void recvClearCards(core::IncomingPacket& packet);
    void recvShowPlayerCard(core::IncomingPacket& packet);
    void recvSetPlayerAttr(core::IncomingPacket& packet);
    void recvGameover(core::IncomingPacket& packet);

    void Bind(engine::Binder& b) override;

  protected:
    // A second Tien Len table (the Man board) plays on this one with its
    // own policy and the hooks below.
    explicit TLMNControler(const TablePolicy& policy);
    // Sends the cards `ids`; "Bạn chưa chọn bài" and nothing sent when
    // there are none. `single_byte`: one card goes out as one byte.
    void SendFire(const std::vector<std::int32_t>& ids, bool single_byte);
    // The game-over lines of a seat: the word and the amount.
    virtual std::string ResultWord(const Result& result, std::int32_t seat) const;
    virtual std::string ResultAmount(std::int64_t amount) const { return AmountText(amount); }
    // The sound of the player's own result.
    virtual void PlayOwnResultSound(std::int64_t amount) const {
        PlayEffectSound(amount < 1 ? "lost" : "phom_win");
    }
    // Lays `ids` out as the own hand, at once or with the deal's flights.
    engine::Routine dealMyHand(std::vector<std::int32_t> ids, bool instant);

    // The centre of the table: the latest move steps up (by 90 over
    // `rise_seconds`, shrinking to `shrink_to` over 1 s when above 0) and
    // joins the earlier moves; a landing card joins the latest move, the
    // first of a move with the flash and its sound.
    void EarlierMovesStepUp(float rise_seconds = 0.25f, float shrink_to = 0);
    void LandOnCentre(engine::Node* card, bool first, float landed_scale);
    engine::Node* MakeCard(engine::Image* templ, engine::Node* parent, std::int32_t face);
    void ClearMatchTexts();
    // Where a move lands: the centre anchor's place.
    engine::Vec2 CentrePoint() const;

    bool ClaimInstance() override;
    void loadBoardData(core::IncomingPacket& packet) override;
    bool HoldsOwnCards() const override;
    void OnSeatVacated(std::int32_t seat) override;

  private:
    void ReadBoard(core::IncomingPacket& packet, bool instant);
    void LayCentreCards(const std::vector<std::int32_t>& ids);
    engine::Routine dealToSeat(std::int32_t seat, std::int32_t count, bool instant);
    void otherPlayerMove(const std::vector<std::int32_t>& ids, std::int32_t seat);
    void otherPlayerShow(const std::vector<std::int32_t>& ids, std::int32_t seat);
    void showOwnMove(const std::vector<std::int32_t>& ids);
    void showOwnReveal(const std::vector<std::int32_t>& ids);
    engine::Routine resultSequence(std::vector<std::int32_t> winners, std::vector<std::int32_t> losers);
    // The table after a match: its cards and result texts go.
    void ClearTable();
    void hidePlayerAttr();
};

}  // namespace tables::tienlen
