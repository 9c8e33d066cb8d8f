#pragma once

// ChessTableControll: the xiangqi table (scene "TableChessTuongScene") for
// the standard game and the face-down one, on BoardTable (tables/BoardTable.h:
// two fixed seats found by user id, the board flip, sitting down and
// standing up, the snapshot, seats, chat and leaving of every table).
//
// The board is a model (chess/XiangqiMessages.h: TableBoard) that a push
// changes at once; the 90 squares on screen draw it. A tap on a piece shows
// its hints (chess/XiangqiRules.h) and selects it; a second tap deselects;
// a tap on a hint of the player's own piece sends PLAY, which the server
// answers with the MOVE push for both players. MOVE slides the piece from
// its old square (the model has already moved it), HIGHLIGHT shows the
// check banner of the turn's side for 4 s and blinks the king for 2 s,
// START_MATCH puts the pieces back.
//
// The turn: SET_TURN (the framework's push, through OnTurnChanged) moves
// the ring to the turn's seat, starting one second down, and sets the
// match clock of that side; one clock step runs per table, once a second,
// and stops at 0. GAMEOVER shows each side's result above its seat
// (reset to its place before it rises) and the result panel.
//
// Layout fields (besides BoardTable's): "board" (the squares' parent),
// "squareTemplate" (a hidden square: a Button with children "Hint",
// "Piece" and, under the piece, "Glow", "LastMove", "Mark"), "redRow",
// "blackRow" (the captured pieces), "capturedTemplate", "rulesText",
// "clockTexts" and "pointTexts" (by slot), "checkBanners" (by slot),
// "resultLabels" (by slot), "resultPanel", "resultText", "startButton",
// "drawButton", "surrenderButton", "reviewButton" (to the list of past
// matches), "inviteButton", "levelTexts" (by slot), "chessInfoPopup" (the player popup,
// chess/PlayerInfoPopup.h), "chessInvitePopUp" (the invitation popup,
// chess/ZoneInvitePopup.h; an empty seat opens it too). Operations: "chessStarMatch",
// "chessAskDraw", "chessSurrender", "chessClosePopupShowValue",
// "chessOpenChessReview", "chessBack" (the back control),
// "chessShowInfoPopUp" (a seat: the player popup of a taken seat, the
// invitation popup for an empty one), "chessBackToWaitRoom", "chessBackWait".
//
// Leaving: the back control leaves at once unless the player sits in a
// running match; then it opens the leave popup ("chessPopupBack"), whose
// controls ("chessWaitBackButton": register, cancel) register to leave
// when the match ends (SET_CLIENT_MODE 0) or cancel it (SET_CLIENT_MODE 1);
// registered, the table is left 3 s after GAMEOVER.
//
// Replay mode (SessionData::ChessTableMode "replay"): the screen sends no
// play request and subscribes no push; it asks once for the match record
// (GET_MATCH_DATA), refuses a record that does not read whole (the player
// is told, the board stays empty), seats the two players from it, fills the
// four texts of the info and end popups and hands the board to its media
// player (chess/ReplayMediaPlayer.h) as ReplaySteps: a step puts the model
// on the record's next (or previous) position at once and animates the
// slide, the captured piece's flight to its row (or back from it) and the
// reveals (or their turning face down again). The back control returns to
// the list of past matches (SessionData::PreviousScene "ReviewMatchScene"),
// else to the waiting room. Replay layout fields: "chessMediaPlayer",
// "chessReviewFunctionMedia" (the controls), "chessReviewText" (four texts),
// "chessReviewMatchPopup", "chessReviewMatchPopupEnd", "chessBlackPanel".
// Operations: "chessShowReviewMatchInfoPopup", "chessShowReviewMatchInfoEndPopup".

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "chess/PlayerInfoPopup.h"
#include "chess/ReplayMediaPlayer.h"
#include "chess/ZoneInvitePopup.h"
#include "chess/ReplayRecord.h"
#include "chess/XiangqiMessages.h"
#include "engine/Object.h"
#include "engine/Routine.h"
#include "tables/BoardTable.h"

namespace engine {
class ComponentRegistry;
class Image;
class Node;
class Text;
}  // namespace engine

namespace chess {

// The xiangqi table's rules as the framework reads them.
const tables::TablePolicy& XiangqiPolicy();

// "m:ss" of a clock; 0 for a negative value.
std::string ClockText(std::int32_t seconds);
// The rules line of the table: "10'/ván" and the turn, "∞'/nước" when
// unlimited (a negative value), seconds under a minute, whole minutes above.
std::string TurnTimeText(std::int32_t turn_seconds);

class ChessTableControll : public tables::BoardTable, public ReplaySteps {
    ENGINE_COMPONENT(ChessTableControll)
  public:
    static constexpr float kSlideSeconds = 0.25f;
    static constexpr float kFlipSeconds = 0.5f;
    static constexpr float kCheckBannerSeconds = 4.0f;
    static constexpr float kKingBlinkSeconds = 2.0f;
    static constexpr float kResultRise = 40.0f;
    static constexpr float kResultRiseSeconds = 2.0f;
    static constexpr float kPopupSlideSeconds = 0.3f;
    static constexpr float kMoneyCountSeconds = 0.2f;
    static constexpr float kResultPopupDelay = 1.0f;
    static constexpr float kLeaveAfterGameOverSeconds = 3.0f;
    static constexpr float kReplayInfoDelay = 0.2f;
    static constexpr const char* kReplayRefusedText = "Không thể xem lại ván cờ này.";

    static inline engine::Ref<ChessTableControll> instance;

    ChessTableControll();

    // ---- layout ----
    engine::Ref<engine::Node> board;
    engine::Ref<engine::Node> squareTemplate;
    engine::Ref<engine::Node> redRow;
    engine::Ref<engine::Node> blackRow;
    engine::Ref<engine::Image> capturedTemplate;
    engine::Ref<engine::Text> rulesText;
    std::vector<engine::Ref<engine::Text>> clockTexts;
    std::vector<engine::Ref<engine::Text>> pointTexts;
    std::vector<engine::Ref<engine::Node>> checkBanners;
    std::vector<engine::Ref<engine::Text>> resultLabels;
    engine::Ref<engine::Node> resultPanel;
    engine::Ref<engine::Text> resultText;
    engine::Ref<engine::Node> startButton;
    engine::Ref<engine::Node> drawButton;
    engine::Ref<engine::Node> surrenderButton;
    engine::Ref<engine::Node> reviewButton;
    engine::Ref<engine::Node> inviteButton;
    engine::Ref<engine::Node> chessPopupBack;
    // 0: the register control, 1: the cancel control.
    std::vector<engine::Ref<engine::Node>> chessWaitBackButton;
    std::vector<engine::Ref<engine::Text>> levelTexts;
    engine::Ref<PlayerInfoPopup> chessInfoPopup;
    engine::Ref<ZoneInvitePopup> chessInvitePopUp;
    // The result popup's two panels: 0 the winner's (slot 0's in a draw), 1 the loser's.
    std::vector<engine::Ref<engine::Node>> resultSides;
    // replay mode
    engine::Ref<ReplayMediaPlayer> chessMediaPlayer;
    engine::Ref<engine::Node> chessReviewFunctionMedia;
    std::vector<engine::Ref<engine::Text>> chessReviewText;
    engine::Ref<engine::Node> chessReviewMatchPopup;
    engine::Ref<engine::Node> chessReviewMatchPopupEnd;
    engine::Ref<engine::Node> chessBlackPanel;

    // ---- state ----
    TableBoard model;
    std::int32_t selectedSquare = -1;
    std::vector<std::int32_t> hintSquares;
    bool isPlaying = false;
    std::int32_t turnSlot = -1;
    // replay mode: the record and its positions, once read
    std::optional<ReplayRecord> replayRecord;
    std::optional<ReplayGame> replayGame;

    // ---- operations ----
    void chessStarMatch();
    void chessAskDraw();
    void chessSurrender();
    void chessClosePopupShowValue();
    // Leaves the table for the list of past matches.
    void chessOpenChessReview();
    void chessShowInfoPopUp(int seat);
    // The back control: in replay mode the scene the replay was opened from.
    void chessBack();
    // The leave popup of a running match: true opens it, false closes it.
    void chessBackToWaitRoom(bool open);
    // 1 registers to leave when the match ends, 0 cancels.
    void chessBackWait(int registered);
    void chessShowReviewMatchInfoPopup(bool show);
    void chessShowReviewMatchInfoEndPopup(bool show);
    bool IsReplay() const;
    // A tap on square `square` of the board.
    void chessTapSquare(int square);

    // ---- pushes ----
    void chessRecvMove(core::IncomingPacket& packet);
    void chessRecvHighlight(core::IncomingPacket& packet);
    void chessRecvStartMatch(core::IncomingPacket& packet);
    void chessRecvGameOver(core::IncomingPacket& packet);
    void chessRecvAskDraw(core::IncomingPacket& packet);
    void chessReviewLoadMatchData(core::IncomingPacket& reply);

    // ---- ReplaySteps ----
    std::int32_t ReplayStepCount() const override;
    float ApplyReplayStep(std::int32_t index, float slide_seconds) override;
    float UndoReplayStep(std::int32_t index, float slide_seconds) override;
    void ResetReplay() override;
    void ShowReplayInfo() override { chessShowReviewMatchInfoPopup(true); }
    void ShowReplayEnd() override { chessShowReviewMatchInfoEndPopup(true); }

    // The player's colour, when seated.
    std::optional<Side> MyColor() const;
    GameRules Rules() const;
    // The square node of an index (null before the board is built).
    engine::Node* SquareNode(std::int32_t square) const;

    void Bind(engine::Binder& b) override;
    void CheckBindings(std::vector<engine::BindingProblem>& problems) const override;

  protected:
    bool ClaimInstance() override { return ClaimSingleton(instance); }
    void loadBoardData(core::IncomingPacket& packet) override;
    void OnBoardFlipped(bool flipped) override;
    void OnBoardSeatChanged(std::int32_t seat) override;
    void OnTurnChanged(const tables::TurnFields& turn) override;
    void OnMatchClockTick(std::int32_t seconds_left) override;
    void Start() override;
    void OnDestroy() override;

  private:
    // What a step shows: the slide from `from` to `to`, the captured
    // piece's flight into its row, the reveals.
    struct StepView {
        std::int32_t from = 0;
        std::int32_t to = 0;
        std::optional<Side> capturedSide;
        bool moverRevealed = false;
        bool capturedRevealed = false;
    };
    void StartReplay();
    void chessReviewMatch();
    void ShowPopup(const engine::Ref<engine::Node>& popup, bool show);
    // Ends what an earlier step still animates: tweens, flips, slides.
    void EndPieceAnimations();
    engine::Routine showStep(StepView step, float slide_seconds);
    engine::Routine showUndo(StepView step, float slide_seconds, std::string mover_face,
                             std::string captured_face, engine::Vec3 captured_from);
    engine::Routine turnOver(engine::Ref<engine::Node> piece, std::string before, std::string after);
    engine::Node* RowNode(Side side, std::size_t index) const;
    void BuildSquares();
    void PlaceSquares();
    // Draws the model: every square's piece, the rows, the last move, the
    // selection and the hints.
    void DrawBoard();
    void DrawRow(engine::Node* row, const std::vector<CapturedPiece>& pieces);
    void ClearHints();
    void ShowStartButton();
    void StartClock(std::int32_t slot, std::int32_t seconds);
    void ShowClock(std::int32_t slot);
    engine::Routine riseResult(std::int32_t slot);
    // The seat's money counts from `from` to `to` over kMoneyCountSeconds.
    engine::Routine countMoney(std::int32_t seat, std::int64_t from, std::int64_t to);
    void FillResultSide(std::int32_t panel, const tables::TablePlayerInfo& record, std::int64_t change);

    std::vector<engine::Ref<engine::Node>> squares_;
    std::vector<engine::Vec2> result_rest_;
    std::vector<engine::Vec2> seat_rest_;
    engine::RoutineHandle piece_animation_;
    std::vector<engine::RoutineHandle> flips_;
};

// The chess screens: the xiangqi table, the chess table (chess/ChessVuaTable.h)
// and the waiting room (chess/ChessWaitRoom.h).
void RegisterChessComponents(engine::ComponentRegistry& registry);

}  // namespace chess
