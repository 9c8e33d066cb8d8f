#pragma once

// ChessTableVuaControll: the chess table (scene "TableChessVuaScene"), on
// BoardGameTable (chess/BoardGameTable.h: the squares, taps and hints, the
// match, clocks, game over and the replay mode the two board games share).
// Slot 0 plays white, slot 1 black.
//
// The board is a model (chess/ChessMessages.h: TableBoard) that a push
// changes at once; the 64 squares on screen draw it, with the hints of
// chess/ChessRules.h (castling and en passant included). A tap on a hint of
// the player's own pawn reaching its last rank opens the promotion choice,
// whose four pieces send PLAY with the choice; closed without one, nothing
// is sent. MOVE slides the piece from its old square, the rook of a
// castling with it, and a taken piece (the pawn behind the target, for en
// passant) flies to its row; CHANGE_PIECE turns the promoted pawn over to
// its new piece; HIGHLIGHT marks the side whose king is in check.
//
// The castlings still open in a running match are remembered per table
// (by its place path, for the seated player only), so a player who comes
// back to the table mid-match is offered no castling the match has lost.
//
// In replay mode a step puts the model on the record's next (or previous)
// position at once and animates what the live table shows of that move:
// the slide, the castling rook, the taken piece's flight to its row, the
// promotion's turn; stepping back slides them back, brings the taken piece
// back to its square and shows the pawn again.
//
// Layout fields: BoardGameTable's and "promotionPopup" with
// "promotionFaces" (queen, rook, bishop, knight). Operations:
// BoardGameTable's, "chessUpdateNewFace" (the choice: 1 queen, 2 rook,
// 3 bishop, 4 knight) and "chessUpdateNewFacePopUp".

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "chess/BoardGameTable.h"
#include "chess/ChessMessages.h"
#include "engine/Object.h"
#include "engine/Routine.h"

namespace chess {

const tables::TablePolicy& ChessVuaPolicy();

// The picture of a piece code ("cv_0" .. "cv_11"); empty for no piece.
std::string ChessFaceSprite(std::int32_t code);
// The settings key of the castlings remembered for a table.
std::string CastlingKey(const std::string& place_path);

class ChessTableVuaControll : public BoardGameTable {
    ENGINE_COMPONENT(ChessTableVuaControll)
  public:
    static constexpr float kRookSlideSeconds = 0.2f;
    static constexpr float kChangeDelaySeconds = 0.4f;

    static inline engine::Ref<ChessTableVuaControll> instance;

    ChessTableVuaControll();

    // ---- layout ----
    engine::Ref<engine::Node> promotionPopup;
    std::vector<engine::Ref<engine::Image>> promotionFaces;

    // ---- state ----
    vua::TableBoard model;
    // The move waiting for its promotion choice.
    std::int32_t promotionFrom = -1;
    std::int32_t promotionTo = -1;
    // replay mode: the record's positions, once read
    std::optional<vua::ChessReplayGame> replayGame;

    void chessUpdateNewFace(int choice);
    void chessUpdateNewFacePopUp(int open);

    void chessRecvMove(core::IncomingPacket& packet);
    void chessRecvChangePiece(core::IncomingPacket& packet);

    // ---- ReplaySteps ----
    std::int32_t ReplayStepCount() const override;
    float ApplyReplayStep(std::int32_t index, float slide_seconds) override;
    float UndoReplayStep(std::int32_t index, float slide_seconds) override;
    void ResetReplay() override;

    void Bind(engine::Binder& b) override;
    void CheckBindings(std::vector<engine::BindingProblem>& problems) const override;

  protected:
    bool ClaimInstance() override { return ClaimSingleton(instance); }
    void loadBoardData(core::IncomingPacket& packet) override;
    std::int32_t SquareCount() const override { return vua::kSquareCount; }
    engine::Vec2 SquarePlace(std::int32_t square, bool flipped) const override;
    void DrawBoard() override;
    std::optional<Side> SideAt(std::int32_t square) const override;
    std::vector<std::int32_t> HintsAt(std::int32_t square) const override;
    std::int32_t LastMoveTo() const override { return model.lastTo; }
    void PlayMove(std::int32_t from, std::int32_t to) override;
    std::int32_t CheckedSlot(std::int32_t square) const override;
    void ResetBoard(core::IncomingPacket& packet) override;
    void OnMatchEnded() override;
    std::string LoadReplay(const ReplayRecord& record) override;
    std::string ReplayGameCode() const override { return "chess"; }
    const char* TableScene() const override { return "TableChessVuaScene"; }
    void Start() override;

  private:
    // What a move shows: the slide, the castling rook's, the taken piece's
    // flight into its row (from the square it stood on), the promotion's turn.
    struct StepView {
        std::int32_t from = 0;
        std::int32_t to = 0;
        std::int32_t rookFrom = -1;
        std::int32_t rookTo = -1;
        std::int32_t capturedSquare = -1;
        std::optional<Side> capturedSide;
        std::string promotedFace;  // the new piece's picture; empty for none
    };
    static StepView ViewOf(std::int32_t from, std::int32_t to, const vua::MoveEffects& effects, std::int32_t code);
    engine::Routine showStep(StepView step, float slide_seconds);
    engine::Routine showUndo(StepView step, float slide_seconds, engine::Vec3 captured_from);
    engine::Routine changePiece(std::int32_t square);
    void Slide(std::int32_t from, std::int32_t to, float seconds);
    void RememberCastling();
    std::optional<vua::CastlingRecord> RememberedCastling() const;
};

}  // namespace chess
