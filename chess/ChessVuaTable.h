#pragma once

// ChessTableVuaControll: the chess table (scene "TableChessVuaScene"), on
// BoardTable (tables/BoardTable.h: two fixed seats found by user id, the
// board flip, sitting down and standing up, the snapshot, seats, chat and
// leaving of every table). Slot 0 plays white, slot 1 black.
//
// The board is a model (chess/ChessMessages.h: TableBoard) that a push
// changes at once; the 64 squares on screen draw it. A tap on a piece shows
// its hints (chess/ChessRules.h: castling and en passant included) and
// selects it; a second tap deselects; a tap on a hint of the player's own
// piece sends PLAY, or, for a pawn reaching its last rank, opens the
// promotion choice, whose four pieces send PLAY with the choice. The server
// answers with the MOVE push for both players: the piece slides from its
// old square, the rook of a castling with it, and a pawn taken en passant
// leaves its square for its row. CHANGE_PIECE turns the promoted pawn over
// to its new piece. HIGHLIGHT shows the check banner of the turn's side for
// 4 s and marks the king for 2 s; START_MATCH puts the pieces back.
//
// The castlings still open in a running match are remembered per table
// (by its place path, for the seated player only), so a player who comes
// back to the table mid-match is offered no castling the match has lost.
//
// The turn, the clocks and the game over are the xiangqi table's: the ring
// of the turn's seat starting one second down, the framework's one match
// clock, each side's result rising above its seat and the result panel.
//
// Layout fields: those of the xiangqi table (chess/ChessTable.h) and
// "promotionPopup" with "promotionFaces" (queen, rook, bishop, knight).
// Operations: "chessStarMatch", "chessAskDraw", "chessSurrender",
// "chessClosePopupShowValue", "chessTapSquare", "chessUpdateNewFace" (the
// choice: 1 queen, 2 rook, 3 bishop, 4 knight), "chessUpdateNewFacePopUp".

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "chess/ChessMessages.h"
#include "engine/Object.h"
#include "engine/Routine.h"
#include "tables/BoardTable.h"

namespace engine {
class Image;
class Node;
class Text;
}  // namespace engine

namespace chess {

const tables::TablePolicy& ChessVuaPolicy();

// The picture of a piece code ("cv_0" .. "cv_11"); empty for no piece.
std::string ChessFaceSprite(std::int32_t code);
// The settings key of the castlings remembered for a table.
std::string CastlingKey(const std::string& place_path);

class ChessTableVuaControll : public tables::BoardTable {
    ENGINE_COMPONENT(ChessTableVuaControll)
  public:
    static constexpr float kSlideSeconds = 0.25f;
    static constexpr float kRookSlideSeconds = 0.2f;
    static constexpr float kChangeDelaySeconds = 0.4f;
    static constexpr float kFlipSeconds = 0.5f;
    static constexpr float kCheckBannerSeconds = 4.0f;
    static constexpr float kKingMarkSeconds = 2.0f;
    static constexpr float kResultRise = 40.0f;
    static constexpr float kResultRiseSeconds = 2.0f;
    static constexpr float kPopupSeconds = 0.3f;

    static inline engine::Ref<ChessTableVuaControll> instance;

    ChessTableVuaControll();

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
    engine::Ref<engine::Node> promotionPopup;
    std::vector<engine::Ref<engine::Image>> promotionFaces;

    // ---- state ----
    vua::TableBoard model;
    std::int32_t selectedSquare = -1;
    std::vector<std::int32_t> hintSquares;
    bool isPlaying = false;
    std::int32_t turnSlot = -1;
    // The move waiting for its promotion choice.
    std::int32_t promotionFrom = -1;
    std::int32_t promotionTo = -1;

    // ---- operations ----
    void chessStarMatch();
    void chessAskDraw();
    void chessSurrender();
    void chessClosePopupShowValue();
    void chessTapSquare(int square);
    void chessUpdateNewFace(int choice);
    void chessUpdateNewFacePopUp(int open);

    // ---- pushes ----
    void chessRecvMove(core::IncomingPacket& packet);
    void chessRecvHighlight(core::IncomingPacket& packet);
    void chessRecvStartMatch(core::IncomingPacket& packet);
    void chessRecvGameOver(core::IncomingPacket& packet);
    void chessRecvChangePiece(core::IncomingPacket& packet);
    void chessRecvIgnored(core::IncomingPacket& packet);

    // The player's colour, when seated.
    std::optional<Side> MyColor() const;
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
    void DrawBoard();
    void DrawRow(engine::Node* row, const std::vector<vua::Piece>& pieces);
    void ClearHints();
    void ShowStartButton();
    void StartClock(std::int32_t slot, std::int32_t seconds);
    void ShowClock(std::int32_t slot);
    void SendPlay(std::int32_t from, std::int32_t to, std::int32_t choice);
    void RememberCastling();
    std::optional<vua::CastlingRecord> RememberedCastling() const;
    engine::Routine slidePiece(std::int32_t from, std::int32_t to, float seconds);
    engine::Routine changePiece(std::int32_t square, std::int32_t code);
    engine::Routine riseResult(std::int32_t slot);

    std::vector<engine::Ref<engine::Node>> squares_;
    std::vector<engine::Vec2> result_rest_;
    std::vector<engine::Vec2> seat_rest_;
};

}  // namespace chess
