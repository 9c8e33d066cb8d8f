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
// "drawButton", "surrenderButton". Operations: "chessStarMatch",
// "chessAskDraw", "chessSurrender", "chessClosePopupShowValue".

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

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

class ChessTableControll : public tables::BoardTable {
    ENGINE_COMPONENT(ChessTableControll)
  public:
    static constexpr float kSlideSeconds = 0.25f;
    static constexpr float kFlipSeconds = 0.5f;
    static constexpr float kCheckBannerSeconds = 4.0f;
    static constexpr float kKingBlinkSeconds = 2.0f;
    static constexpr float kResultRise = 40.0f;
    static constexpr float kResultRiseSeconds = 2.0f;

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

    // ---- state ----
    TableBoard model;
    std::int32_t selectedSquare = -1;
    std::vector<std::int32_t> hintSquares;
    bool isPlaying = false;
    std::int32_t turnSlot = -1;

    // ---- operations ----
    void chessStarMatch();
    void chessAskDraw();
    void chessSurrender();
    void chessClosePopupShowValue();
    // A tap on square `square` of the board.
    void chessTapSquare(int square);

    // ---- pushes ----
    void chessRecvMove(core::IncomingPacket& packet);
    void chessRecvHighlight(core::IncomingPacket& packet);
    void chessRecvStartMatch(core::IncomingPacket& packet);
    void chessRecvGameOver(core::IncomingPacket& packet);
    void chessRecvAskDraw(core::IncomingPacket& packet);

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

  private:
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
    engine::Routine slidePiece(std::int32_t from, std::int32_t to);
    // A revealed piece turns over: edge-on with its back, then flat with its face.
    engine::Routine flipPiece(std::int32_t square);
    engine::Routine riseResult(std::int32_t slot);

    std::vector<engine::Ref<engine::Node>> squares_;
    std::vector<engine::Vec2> result_rest_;
    std::vector<engine::Vec2> seat_rest_;
};

// The chess screens: the xiangqi table and the waiting room (chess/ChessWaitRoom.h).
void RegisterChessComponents(engine::ComponentRegistry& registry);

}  // namespace chess
