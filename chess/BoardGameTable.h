#pragma once

// BoardGameTable: what the xiangqi table (chess/ChessTable.h) and the chess
// table (chess/ChessVuaTable.h) share, on BoardTable (tables/BoardTable.h:
// two fixed seats found by user id, the board flip, sitting down and
// standing up, the snapshot, seats, chat and leaving of every table). The
// game keeps its board model and says how to draw it, which hints a piece
// has, and how a move and a replay step look.
//
//   - The squares: built from the template, one button each, placed by the
//     game (turned when the player sits on slot 1, the own seat kept at the
//     bottom). A tap on a piece shows its hints and selects it; a second tap
//     deselects; a tap on a hint of the player's own piece plays the move
//     (PLAY, or what the game makes of it); another piece's hints only show.
//   - The match: START_MATCH's points and buttons around the game's board
//     reset; SET_TURN moves the ring to the turn's seat, starting one second
//     down, and sets the match clock of that side (the framework's one
//     clock, stopping at 0); HIGHLIGHT shows the check banner of the side in
//     check for 4 s and marks the king for 2 s; GAMEOVER shows each side's
//     result above its seat (reset to its place before it rises), counts
//     the balances up and opens the result popup a second later with the
//     winner's and the loser's panels.
//   - A seat's info opens the player popup (chess/PlayerInfoPopup.h); in
//     replay mode the media controls give way to it while it is open. An
//     empty seat, or the invite control, opens the invitation popup
//     (chess/ZoneInvitePopup.h).
//   - Leaving: the back control leaves at once unless the player sits in a
//     running match; then it opens the leave popup, whose controls register
//     to leave when the match ends (SET_CLIENT_MODE 0) or cancel it
//     (SET_CLIENT_MODE 1), the registration changing when the server
//     accepts it (BoardTable); registered, the table is left 3 s after
//     GAMEOVER. START_MATCH and ASK_DRAW are requests
//     and pushes both; the connection tells them apart by shape.
//   - Replay mode (SessionData::ChessTableMode "replay"): no play request,
//     no push; the match record is asked for once (GET_MATCH_DATA) and read
//     whole (a record that does not read is refused: the player is told, the
//     board stays at the start), the two players seated from it, the four
//     texts of the info and end popups filled, and the board handed to the
//     media player (chess/ReplayMediaPlayer.h) as the game's ReplaySteps.
//     The back control returns to the list of past matches when it opened
//     the replay, else to the waiting room.
//
// The class is written in three files: BoardGameTable.cpp (the squares,
// moves, the match, the popups and leaving), BoardGameMatchEnd.cpp
// (GAMEOVER and the result popup) and BoardGameReplay.cpp (replay mode).
//
// Layout fields (besides BoardTable's): "board" (the squares' parent),
// "squareTemplate" (a hidden square: a Button with children "From", "Hint"
// and "Piece", and under the piece "Glow", "LastMove", "Check"), "redRow",
// "blackRow" (the captured pieces), "capturedTemplate", "rulesText",
// "clockTexts", "pointTexts", "checkBanners", "resultLabels", "levelTexts"
// (by slot), "resultPanel", "resultText", "startButton", "drawButton",
// "surrenderButton", "reviewButton", "inviteButton", "chessPopupBack" (the
// leave popup) with "chessWaitBackButton" (register, cancel),
// "chessInvitePopUp", "chessInfoPopup" (the player popup,
// chess/PlayerInfoPopup.h), "resultSides" (the result popup's winner and
// loser panels: "Name", "Amount", "Mark", "Avatar"); replay: "chessMediaPlayer",
// "chessReviewFunctionMedia", "chessReviewText" (four texts),
// "chessReviewMatchPopup", "chessReviewMatchPopupEnd", "chessBlackPanel".
// Operations: "chessStarMatch", "chessAskDraw", "chessSurrender",
// "chessClosePopupShowValue", "chessTapSquare", "chessOpenChessReview",
// "chessBack", "chessShowInfoPopUp" (a seat), "chessBackToWaitRoom",
// "chessBackWait", "chessShowReviewMatchInfoPopup",
// "chessShowReviewMatchInfoEndPopup".

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "chess/PlayerInfoPopup.h"
#include "chess/ReplayMediaPlayer.h"
#include "chess/ReplayRecord.h"
#include "chess/ZoneInvitePopup.h"
#include "chess/XiangqiRules.h"
#include "engine/Object.h"
#include "engine/Routine.h"
#include "tables/BoardTable.h"

namespace engine {
class Image;
class Node;
class Text;
}  // namespace engine

namespace chess {

// "m:ss" of a clock; 0 for a negative value.
std::string ClockText(std::int32_t seconds);
// The rules line of the table: "10'/ván" and the turn, "∞'/nước" when
// unlimited (a negative value), seconds under a minute, whole minutes above.
std::string TurnTimeText(std::int32_t turn_seconds);
// The policy of a chess game's table (two fixed seats by user id, the
// board game's pushes, leaving to the waiting room).
tables::TablePolicy BoardGamePolicy(std::string_view controller, std::string_view game_code,
                                    std::string_view title);

class BoardGameTable : public tables::BoardTable, public ReplaySteps {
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
    std::vector<engine::Ref<engine::Text>> levelTexts;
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
    std::int32_t selectedSquare = -1;
    std::vector<std::int32_t> hintSquares;
    bool isPlaying = false;
    std::int32_t turnSlot = -1;
    // replay mode: the record, once read
    std::optional<ReplayRecord> replayRecord;

    // ---- operations ----
    void chessStarMatch();
    void chessAskDraw();
    void chessSurrender();
    void chessClosePopupShowValue();
    // A tap on square `square` of the board.
    void chessTapSquare(int square);
    // The review control of a live table: leaves it for the list of past matches.
    void chessOpenChessReview();
    // A seat: the player popup of a taken seat, the invitation popup for an empty one.
    void chessShowInfoPopUp(int seat);
    // The leave popup of a running match: true opens it, false closes it.
    void chessBackToWaitRoom(bool open);
    // 1 registers to leave when the match ends, 0 cancels (as the server answers).
    void chessBackWait(int registered);
    // The back control: in replay mode the scene the replay was opened from.
    void chessBack();
    void chessShowReviewMatchInfoPopup(bool show);
    void chessShowReviewMatchInfoEndPopup(bool show);
    bool IsReplay() const;

    // ---- pushes ----
    void chessRecvHighlight(core::IncomingPacket& packet);
    void chessRecvStartMatch(core::IncomingPacket& packet);
    void chessRecvGameOver(core::IncomingPacket& packet);
    void chessRecvIgnored(core::IncomingPacket& packet);
    void chessReviewLoadMatchData(core::IncomingPacket& reply);

    // The player's colour, when seated.
    std::optional<Side> MyColor() const;
    // The square node of an index (null before the board is built).
    engine::Node* SquareNode(std::int32_t square) const;

    void ShowReplayInfo() override { chessShowReviewMatchInfoPopup(true); }
    void ShowReplayEnd() override { chessShowReviewMatchInfoEndPopup(true); }

    void Bind(engine::Binder& b) override;
    void CheckBindings(std::vector<engine::BindingProblem>& problems) const override;

  protected:
    explicit BoardGameTable(const tables::TablePolicy& policy);

    // ---- what the game says ----
    virtual std::int32_t SquareCount() const = 0;
    // Where the square lies on the board picture, seen from red's side or turned.
    virtual engine::Vec2 SquarePlace(std::int32_t square, bool flipped) const = 0;
    // Draws the model: every square's piece, the rows, the last move, the
    // selection and the hints (with DrawSquare and DrawRowNodes).
    virtual void DrawBoard() = 0;
    // The side of the piece on the square; nullopt for an empty square.
    virtual std::optional<Side> SideAt(std::int32_t square) const = 0;
    virtual std::vector<std::int32_t> HintsAt(std::int32_t square) const = 0;
    virtual std::int32_t LastMoveTo() const = 0;
    // The player's own piece goes from `from` to `to` (sent as PLAY unless the game says otherwise).
    virtual void PlayMove(std::int32_t from, std::int32_t to) { SendPlay(from, to, 0); }
    // The side whose king HIGHLIGHT marks on `square` (the turn's side unless the game knows).
    virtual std::int32_t CheckedSlot(std::int32_t square) const {
        (void)square;
        return turnSlot;
    }
    // START_MATCH's board section: the board back at the start (the points are read).
    virtual void ResetBoard(core::IncomingPacket& packet) = 0;
    // The reset board is drawn (the game may slide its pieces home).
    virtual void OnBoardReset() {}
    // The match ended (after the results are shown).
    virtual void OnMatchEnded() {}
    // The record's positions; an error for a record that does not fit the board.
    virtual std::string LoadReplay(const ReplayRecord& record) = 0;
    // The game code the record is read for.
    virtual std::string ReplayGameCode() const;
    // The scene a live table's review control comes back to.
    virtual const char* TableScene() const = 0;

    // ---- drawing helpers ----
    // One square: its piece's picture (empty: none), its marks and its hint.
    void DrawSquare(std::int32_t square, const std::string& sprite, bool last_from, bool last_to);
    // The row's nodes for `count` pieces, made from the template, laid from
    // its place and closer together when the row fills; `dress` gives each its face.
    void DrawRowNodes(engine::Node* row, std::size_t count, const std::function<void(engine::Node*, std::size_t)>& dress);
    engine::Node* RowNode(Side side, std::size_t index) const;
    void ClearHints();
    void ShowStartButton();
    void SendPlay(std::int32_t from, std::int32_t to, std::int32_t choice);

    // ---- piece animations (tweens under the id "pieces") ----
    // Ends what an earlier step still animates (slides, flights, turns) and draws the board.
    void EndPieceAnimations();
    // The piece turns edge-on showing `before`, then lies flat showing `after`.
    engine::Routine turnOver(engine::Ref<engine::Node> piece, std::string before, std::string after);
    engine::RoutineHandle piece_animation_;
    std::vector<engine::RoutineHandle> flips_;

    void loadBoardData(core::IncomingPacket& packet) override = 0;
    void OnBoardFlipped(bool flipped) override;
    void OnBoardSeatChanged(std::int32_t seat) override;
    void OnTurnChanged(const tables::TurnFields& turn) override;
    void OnMatchClockTick(std::int32_t seconds_left) override;
    void OnLeaveRegistrationChanged() override;
    void Start() override;
    void OnDestroy() override;

  private:
    void BuildSquares();
    void PlaceSquares();
    void StartClock(std::int32_t slot, std::int32_t seconds);
    void ShowClock(std::int32_t slot);
    void WriteClock(std::int32_t slot, const std::string& text);
    void StartReplay();
    void chessReviewMatch();
    void ShowPopup(const engine::Ref<engine::Node>& popup, bool show);
    engine::Routine riseResult(std::int32_t slot);
    // The seat's money counts from `from` to `to` over kMoneyCountSeconds.
    engine::Routine countMoney(std::int32_t seat, std::int64_t from, std::int64_t to);
    void FillResultSide(std::int32_t panel, const tables::TablePlayerInfo& record, std::int64_t change);

    std::vector<engine::Ref<engine::Node>> squares_;
    std::vector<engine::Vec2> result_rest_;
    std::vector<engine::Vec2> seat_rest_;
};

}  // namespace chess
