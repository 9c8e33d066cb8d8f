#pragma once

// MauBinhController: the four-seat Mau Binh table (scene "MauBinh"), in
// Gold, on CardTable (tables/CardTable.h), which starts the table, keeps the
// seats, the owner marks, the countdown and the rings, and leaves (a kick
// leaves at once; the back button registers to leave while the player
// holds rows of the running match). The Mau Binh table adds:
//
//   - the player's thirteen cards in three rows on one HandRow laid out by
//     rows (back row at the bottom, 5, 5 and 3 cards): a card dragged onto
//     another trades places with it, and after every trade the rows are
//     valued again (MauBinhRows.h): each row label names its hand, or all
//     three read "Binh lủng" when a row is stronger than the one behind it;
//   - two views of the own hand: arranging (the row labels, "Xếp xong",
//     "Gửi bài") and done (the done mark, "Xếp lại", "Gửi bài"); SUBMIT
//     sends the rows unless they are foul, and the arrange timer sends them
//     on its own a margin before the server's arrange time ends
//     (MauBinhArrangeTimer.h);
//   - the match: START_MATCH deals the own rows face up and thirteen backs
//     to every other seat, SET_PLAYER_ATTR marks who has finished,
//     SHOW_PLAYER_CARD keeps each hand and announces a special hand, DROP is
//     revealed row by row with its points and the summary (MauBinhReveal.h),
//     GAMEOVER shows places and money with the coins; the table clears 5 s
//     later unless the next match has begun (which keeps its own rows).
//
// Card ids outside the deck show the back; pushes for slots where nobody
// sits are logged and dropped.
//
// Layout fields (besides CardTable's; "stateButtons" are the four named
// below): "hand" (HandRow; its row's parent is "handBoard", scaled with the
// view), "handTemplate" (Image with a MauBinhCardCtrl), "seatCardTemplate"
// (Image: a face-down card of another seat, with a shade as its first
// child), "dealer" (where the cards start), "rowLabels" (three Texts, back to
// front, each inside its own container), "rowCovers" (three, back to
// front), "seatPoints" (a Text per seat, inside its panel), "doneMark",
// "stageCaption", "specialBanner" (Text inside the banner), "helpPages",
// "helpTabs". Per seat (TableSeat): "banner" (the hand name, inside its
// container), "amount" (the game-over text), "actionLabel" (the arranging
// status), "revealArea" (where its thirteen backs lie). Operations:
// "sortDone" (1 arranging, 0 done), "subMidCard", "changeHelpTog" (tab).

#include <array>
#include <cstdint>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "engine/NamedSlots.h"
#include "engine/Object.h"
#include "engine/Routine.h"
#include "tables/CardTable.h"
#include "tables/HandRow.h"
#include "tables/maubinh/MauBinhArrangeTimer.h"
#include "tables/maubinh/MauBinhMessages.h"
#include "tables/maubinh/MauBinhReveal.h"
#include "tables/maubinh/MauBinhRows.h"

namespace engine {
class Image;
class Text;
}  // namespace engine

namespace tables::maubinh {

#define MAU_BINH_BUTTON_SLOTS(X, E) X(E, Done, 0) X(E, Rearrange, 1) X(E, SendNow, 2) X(E, Send, 3)
ENGINE_NAMED_SLOTS(MauBinhButton, kMauBinhButtonSlots, MAU_BINH_BUTTON_SLOTS)
#define MAU_BINH_ROW_SLOTS(X, E) X(E, Back, 0) X(E, Middle, 1) X(E, Front, 2)
ENGINE_NAMED_SLOTS(MauBinhRow, kMauBinhRowSlots, MAU_BINH_ROW_SLOTS)
#define MAU_BINH_SEAT_SLOTS(X, E) X(E, Seat0, 0) X(E, Seat1, 1) X(E, Seat2, 2) X(E, Seat3, 3)
ENGINE_NAMED_SLOTS(MauBinhSeatSlot, kMauBinhSeatSlots, MAU_BINH_SEAT_SLOTS)
#define MAU_BINH_HELP_SLOTS(X, E) X(E, Rules, 0) X(E, Hands, 1)
ENGINE_NAMED_SLOTS(MauBinhHelp, kMauBinhHelpSlots, MAU_BINH_HELP_SLOTS)

class MauBinhController : public CardTable {
    ENGINE_COMPONENT(MauBinhController)
  public:
    static inline engine::Ref<MauBinhController> instance;

    static constexpr const char* kFoulRefusal = "Bài lủng. Vui lòng xếp lại bài";
    static constexpr const char* kFinishedText = "Xếp Xong";
    static constexpr const char* kArrangingText = "Đang Xếp...";
    static constexpr const char* kInstantWinBanner = "THẮNG TRẮNG";
    // The own hand board's scale: at rest, while restored, arranging, done.
    static constexpr float kRestScale = 1.0f;
    static constexpr float kRestoreScale = 1.5f;
    static constexpr float kArrangingScale = 1.8f;
    static constexpr float kDoneScale = 1.5f;
    // Where the cards of a row lie: columns and rows apart (own hand, other seats).
    static constexpr float kOwnColumn = 50.0f;
    static constexpr float kOwnRowGap = 68.0f;
    static constexpr float kSeatColumn = 65.0f;
    static constexpr float kSeatRowGap = 44.0f;

    MauBinhController();

    // ---- layout ----
    engine::Ref<HandRow> hand;
    engine::Ref<engine::Node> handBoard;
    engine::Ref<engine::Image> handTemplate;
    engine::Ref<engine::Image> seatCardTemplate;
    engine::Ref<engine::Node> dealer;
    std::vector<engine::Ref<engine::Text>> rowLabels;
    std::vector<engine::Ref<engine::Node>> rowCovers;
    std::vector<engine::Ref<engine::Text>> seatPoints;
    engine::Ref<engine::Node> doneMark;
    engine::Ref<engine::Text> stageCaption;
    engine::Ref<engine::Text> specialBanner;
    std::vector<engine::Ref<engine::Node>> helpPages;
    std::vector<engine::Ref<engine::Node>> helpTabs;

    // ---- match state ----
    MauBinhRowCards myRows;
    RowCheck rowCheck;
    std::map<std::int32_t, std::vector<std::int32_t>> shownHands;  // by slot
    std::set<std::int32_t> matchSlots;  // the slots taking part in the match
    bool submitted = false;
    bool doneView = false;
    bool dealDone = false;
    bool revealDone = false;
    bool instantWinShown = false;
    bool gameOverIdle = true;
    MauBinhArrangeTimer arrangeTimer;
    DropResults drop;

    bool HoldsRows() const;
    // The backs dealt to a seat (1 to 3), by place (0 to 12).
    const std::vector<engine::Ref<engine::Node>>& SeatCards(std::int32_t seat) const;
    // Where card `place` of a hand of rows of `counts` cards lies.
    static engine::Vec2 RowPlace(const std::array<std::size_t, kRowCount>& counts, std::size_t place,
                                 float column, float row_gap);

    // ---- operations bound to the scene ----
    void sortDone(int arranging);
    void subMidCard();
    void changeHelpTog(int tab);
    // Values the own rows and shows the labels.
    void checkRows();

    // ---- pushes ----
    void recvStartMatch(core::IncomingPacket& packet);
    void recvSetPlayerAttr(core::IncomingPacket& packet);
    void recvShowPlayerCard(core::IncomingPacket& packet);
    void recvDrop(core::IncomingPacket& packet);
    void recvGameover(core::IncomingPacket& packet);

    // The table after a match: hands, rows, dealt cards and result labels gone.
    void clearTable();

    void Bind(engine::Binder& b) override;
    void CheckBindings(std::vector<engine::BindingProblem>& problems) const override;
    void Update() override;

  protected:
    bool ClaimInstance() override { return ClaimSingleton(instance); }
    void loadBoardData(core::IncomingPacket& packet) override;
    bool HoldsOwnCards() const override { return HoldsRows(); }
    void OnSnapshot(const TableSnapshot& snapshot) override;
    void OnTurnChanged(const TurnFields& turn) override;
    void OnCountdownStep(const std::string& shown) override;

  private:
    void readBoard(core::IncomingPacket& packet, bool isStart);
    void StartArrangeTimer(float time);
    void OnHandSettled(const std::array<std::size_t, kRowCount>& counts);
    void ShowButtons(bool arranging);
    void HideNamesAndPoints();
    void HideResultLabels();
    void ShowHandName(std::int32_t seat, const std::string& name);
    void ShowPoints(std::int32_t seat, const ToneText& text);
    void playerAttUpdate(std::int32_t seat, bool finished);
    engine::Vec2 DealerIn(const engine::Node& parent) const;
    void TurnSeatRow(std::int32_t seat, std::int32_t slot, std::size_t row);
    engine::Routine dealOwnCards(bool isStart);
    engine::Routine dealSeatCards(std::int32_t seat, bool isStart);
    engine::Routine revealResults();
    engine::Routine showGameOverResults(std::vector<Result> entries);
    void onSubmitted(core::IncomingPacket& reply);

    std::array<std::vector<engine::Ref<engine::Node>>, kMauBinhSeats> seat_cards_;
    float snapshot_arrange_time_ = 0;
};

}  // namespace tables::maubinh
