#pragma once

// ChessTableControll: the xiangqi table (scene "TableChessTuongScene") for
// the standard game and the face-down one, on BoardGameTable
// (chess/BoardGameTable.h: the squares, taps and hints, the match, clocks,
// game over and the replay mode the two board games share).
//
// The board is a model (chess/XiangqiMessages.h: TableBoard) that a push
// changes at once; the 90 squares on screen draw it, with the hints of
// chess/XiangqiRules.h. MOVE slides the piece from its old square (the
// model has already moved it), the captured piece flies to its row and a
// revealed piece turns over; HIGHLIGHT marks the turn's side; START_MATCH
// puts the pieces back. In replay mode a step puts the model on the
// record's next (or previous) position at once and animates the slide, the
// captured piece's flight to its row (or back from it) and the reveals (or
// their turning face down again).
//
// Layout fields and operations: BoardGameTable's; a captured piece's node
// has a "Mark" child (the face-down mark).

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "chess/BoardGameTable.h"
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

class ChessTableControll : public BoardGameTable {
    ENGINE_COMPONENT(ChessTableControll)
  public:
    static inline engine::Ref<ChessTableControll> instance;

    ChessTableControll();

    // ---- state ----
    TableBoard model;
    // replay mode: the record's positions, once read
    std::optional<ReplayGame> replayGame;

    void chessRecvMove(core::IncomingPacket& packet);

    // ---- ReplaySteps ----
    std::int32_t ReplayStepCount() const override;
    float ApplyReplayStep(std::int32_t index, float slide_seconds) override;
    float UndoReplayStep(std::int32_t index, float slide_seconds) override;
    void ResetReplay() override;

    GameRules Rules() const;

  protected:
    bool ClaimInstance() override { return ClaimSingleton(instance); }
    void loadBoardData(core::IncomingPacket& packet) override;
    std::int32_t SquareCount() const override { return kSquareCount; }
    engine::Vec2 SquarePlace(std::int32_t square, bool flipped) const override;
    void DrawBoard() override;
    std::optional<Side> SideAt(std::int32_t square) const override;
    std::vector<std::int32_t> HintsAt(std::int32_t square) const override;
    std::int32_t LastMoveTo() const override { return model.lastTo; }
    void ResetBoard(core::IncomingPacket& packet) override;
    void OnBoardReset() override;
    std::string LoadReplay(const ReplayRecord& record) override;
    const char* TableScene() const override { return "TableChessTuongScene"; }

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
    engine::Routine showStep(StepView step, float slide_seconds);
    engine::Routine showUndo(StepView step, float slide_seconds, std::string mover_face,
                             std::string captured_face, engine::Vec3 captured_from);
    void DrawRow(engine::Node* row, const std::vector<CapturedPiece>& pieces);
    // Where each piece stood before START_MATCH's reset, by id.
    std::vector<std::pair<std::int32_t, engine::Vec3>> start_slides_;
};

// The chess screens: the xiangqi table, the chess table (chess/ChessVuaTable.h)
// and the waiting room (chess/ChessWaitRoom.h).
void RegisterChessComponents(engine::ComponentRegistry& registry);

}  // namespace chess
