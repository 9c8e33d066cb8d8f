/*
 * Keeps a board model, draws the squares and the captured rows from it, and animates on top of a
 * picture that is already final. A live move and a forward replay step share one path: end the
 * running animations, change the model, clear the hints, draw, then start a routine that puts the
 * moved nodes back where they came from and slides them home. Undoing a step does the same from
 * the other end, but first notes the faces and places that the redraw will wipe out. A match start
 * comes in two halves: the old places are recorded while the old board still stands, and the
 * slides begin once the new one is drawn.
 */
#include "chess/ChessTable.h"

#include "chess/ChessVuaTable.h"
#include "chess/ChessWaitRoom.h"
#include "chess/ReviewMatchList.h"

#include <algorithm>
#include <cstdio>

#include "core/AppUtils.h"
#include "core/OutgoingPacket.h"
#include "core/PacketError.h"
#include "core/ServerConnection.h"
#include "core/SessionData.h"
#include "engine/Binder.h"
#include "engine/ComponentRegistry.h"
#include "engine/Log.h"
#include "engine/Node.h"
#include "engine/Tween.h"
#include "engine/World.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "shell/LoadingControl.h"
#include "tables/TableNodes.h"
#include "tables/TableSeat.h"

namespace chess {

namespace {

// Squares lie this far apart on the board picture, the first one this far
// in from its lower-left corner.
constexpr float kSquareStep = 80.0f;
constexpr float kSquareInset = 40.0f;

using tables::Show;

// A face-up piece whose kind has no face index falls back to the back picture of its side, so the
// result always names a picture. Face-down pieces of the two sides ask for their backs by side.
std::string FaceSprite(const Piece& piece) {
    const std::int32_t face = piece.faceUp ? FaceIndex(piece.kind).value_or(BackFace(piece.side()))
                                           : BackFace(piece.side());
    return "xq_" + std::to_string(face);
}

}  // namespace

// Both policies are built on the first call and kept; the game code is compared again on each
// call, and a code other than "mystery_xiangqi" gets the standard one. The table's constructor
// hands the result to its base, so the game code has to be set before the table is created.
const tables::TablePolicy& XiangqiPolicy() {
    static const tables::TablePolicy standard = BoardGamePolicy("ChessTableControll", "xiangqi", "Cờ Tướng - ");
    static const tables::TablePolicy face_down =
        BoardGamePolicy("ChessTableControll", "mystery_xiangqi", "Cờ Úp - ");
    return core::SessionData::GameCode == "mystery_xiangqi" ? face_down : standard;
}

// Built once by the lambda, which can still add to the policy before it becomes const. The extra
// subscription goes with the CHANGE_PIECE handler that the chess table's constructor registers.
const tables::TablePolicy& ChessVuaPolicy() {
    static const tables::TablePolicy policy = [] {
        tables::TablePolicy p = BoardGamePolicy("ChessTableVuaControll", "chess", "Cờ Vua - ");
        p.subscriptions.push_back("CHANGE_PIECE");
        return p;
    }();
    return policy;
}

ChessTableControll::ChessTableControll() : BoardGameTable(XiangqiPolicy()) {
    OnPush("MOVE", &ChessTableControll::chessRecvMove);
}

// Worked out from the session's game code on each call, not kept, so hints and moves follow the
// code as it is now and not as it was at construction.
GameRules ChessTableControll::Rules() const { return RulesOfGame(core::SessionData::GameCode); }

// Flipping mirrors both the row and the column, which is a half turn of the board, not a mirror
// image. Unflipped, row 2 and column 1 give x = 40 + 1 * 80 = 120 and y = 40 + 2 * 80 = 200.
engine::Vec2 ChessTableControll::SquarePlace(std::int32_t square, bool flipped) const {
    std::int32_t row = RowOf(square), column = ColumnOf(square);
    if (flipped) {
        row = kRows - 1 - row;
        column = kColumns - 1 - column;
    }
    return {kSquareInset + column * kSquareStep, kSquareInset + row * kSquareStep};
}

// Asks no more than whether a piece stands there, so a face-down piece reports its side too;
// nullopt means an empty square.
std::optional<Side> ChessTableControll::SideAt(std::int32_t square) const {
    const Piece* piece = model.board.At(square);
    return piece ? std::optional<Side>(piece->side()) : std::nullopt;
}

std::vector<std::int32_t> ChessTableControll::HintsAt(std::int32_t square) const {
    return HintTargets(model.board, square, Rules());
}

// Draws from the model alone, so it can follow any change of it. An empty sprite name stands for
// an empty square, and a lastFrom or lastTo of -1 matches no square and marks none.
void ChessTableControll::DrawBoard() {
    for (std::int32_t square = 0; square < kSquareCount; ++square) {
        const Piece* piece = model.board.At(square);
        DrawSquare(square, piece ? FaceSprite(*piece) : std::string(), square == model.lastFrom,
                   square == model.lastTo);
    }
    DrawRow(redRow.Get(), model.redCaptured);
    DrawRow(blackRow.Get(), model.blackCaptured);
}

// Node i shows piece i. The animations rely on this order: they take the node at row size - 1 as
// the piece captured last.
void ChessTableControll::DrawRow(engine::Node* row, const std::vector<CapturedPiece>& pieces) {
    DrawRowNodes(row, pieces.size(), [&pieces](engine::Node* node, std::size_t i) {
        if (auto* image = node->GetComponent<engine::Image>()) image->SetSprite(FaceSprite(pieces[i].piece));
        Show(node->Find("Mark"), pieces[i].faceDownMark);
    });
}

// A refused block returns before anything is touched, so the model and the picture stay as they
// were. An accepted one is drawn as it stands, with no slide.
void ChessTableControll::loadBoardData(core::IncomingPacket& packet) {
    const Read<BoardBlock> block = ReadBoardBlock(packet);
    if (!block) {
        engine::Log::Warning("ChessTableControll: the snapshot's board is refused: " + block.error);
        return;
    }
    ApplySnapshotBlock(model, *block.value);
    isPlaying = seats.isPlaying;
    ClearHints();
    DrawBoard();
    ShowStartButton();
}

// The push is read against the board as it stands before the move, so reading has to come before
// ApplyMove. A dropped move changes neither the model nor the picture.
void ChessTableControll::chessRecvMove(core::IncomingPacket& packet) {
    const Read<MovePush> move = ReadMovePush(packet, model.board);
    if (!move) {
        engine::Log::Warning("ChessTableControll: MOVE dropped: " + move.error);
        return;
    }
    // Earlier animations end before the model changes, so that a slide of the previous move does
    // not run on over squares drawn for this one.
    EndPieceAnimations();
    const MoveOutcome outcome = ApplyMove(model, *move.value, Rules() == GameRules::FaceDown, MyColor());
    ClearHints();
    DrawBoard();
    StepView view;
    view.from = move.value->from;
    view.to = move.value->to;
    if (outcome.captured) view.capturedSide = outcome.captured->side();
    view.moverRevealed = outcome.moverRevealed;
    view.capturedRevealed = outcome.capturedRevealed;
    piece_animation_ = StartRoutine(showStep(view, kSlideSeconds));
}

// Expects the model and the squares to show the board after the step, so the mover is looked up on
// `to`. The step is taken by value because the routine outlives the call that starts it.
engine::Routine ChessTableControll::showStep(StepView step, float slide_seconds) {
    engine::Node* target = SquareNode(step.to);
    engine::Node* origin = SquareNode(step.from);
    engine::Node* piece = target ? target->Find("Piece") : nullptr;
    if (!piece || !origin) co_return;
    // The model has moved already; the piece is drawn from its old square to its new one,
    // above the other squares.
    target->SetAsLastSibling();
    engine::Ref<engine::Node> mover(piece);
    engine::Ref<engine::Node> captured;
    engine::Vec2 captured_rest;
    if (step.capturedSide) {
        const auto& row = step.capturedSide == Side::Red ? model.redCaptured : model.blackCaptured;
        if (engine::Node* node = row.empty() ? nullptr : RowNode(*step.capturedSide, row.size() - 1)) {
            // The taken piece waits on its square until the mover lands, then flies to its row.
            captured = engine::Ref<engine::Node>(node);
            // The resting place has to be read before the node is moved onto the square; read
            // afterwards, the flight would end where it began.
            captured_rest = node->AnchoredPosition();
            node->SetWorldPosition(target->WorldPosition());
        }
    }
    // A piece the step reveals shows its back until it has arrived, then turns over.
    std::vector<std::pair<engine::Ref<engine::Node>, std::string>> flips;
    // Stores the sprite DrawBoard has just set, then covers it with the back. The stored name is
    // the face the piece turns to at the end, so the order of the two lines matters. An empty
    // reference, as when no row node was found, is passed over.
    auto face_down_for_now = [&flips](const engine::Ref<engine::Node>& node, Side side) {
        auto* image = node.Get() ? node.Get()->GetComponent<engine::Image>() : nullptr;
        if (!image) return;
        flips.emplace_back(node, image->Sprite());
        image->SetSprite("xq_" + std::to_string(BackFace(side)));
    };
    const Piece* moved = model.board.At(step.to);
    if (step.moverRevealed && moved) face_down_for_now(mover, moved->side());
    if (step.capturedRevealed && step.capturedSide) face_down_for_now(captured, *step.capturedSide);
    // A piece rests at (0, 0) on its square, so the difference of the two squares lays it over the
    // old one. From (40, 40) to (120, 40) it starts at (-80, 0) and slides to (0, 0).
    piece->SetAnchoredPosition(origin->AnchoredPosition() - target->AnchoredPosition());
    engine::Tweens::AnchoredPosition(piece, {0, 0}, slide_seconds).SetId(this, "pieces");
    co_await engine::WaitSeconds(slide_seconds);
    // The node is asked for again through its reference after the wait, so no raw pointer is
    // carried across it.
    if (engine::Node* node = captured.Get()) {
        engine::Tweens::AnchoredPosition(node, captured_rest, slide_seconds).SetId(this, "pieces");
        co_await engine::WaitSeconds(slide_seconds);
    }
    // The turns start after the flight and are not waited for here, so a revealed mover and a
    // revealed captured piece turn together. Their routines are kept in flips_.
    for (auto& [node, face] : flips) {
        auto* image = node.Get() ? node.Get()->GetComponent<engine::Image>() : nullptr;
        if (image) flips_.push_back(StartRoutine(turnOver(node, image->Sprite(), face)));
    }
}

// Expects the model and the squares to be back before the step, so the mover is found on `from`
// and the taken piece on `to`. The faces and the row place come in as arguments because that
// redraw has already replaced them. Unlike in showStep, both pieces move at the same time.
engine::Routine ChessTableControll::showUndo(StepView step, float slide_seconds, std::string mover_face,
                                             std::string captured_face, engine::Vec3 captured_from) {
    engine::Node* origin = SquareNode(step.from);
    engine::Node* target = SquareNode(step.to);
    engine::Node* piece = origin ? origin->Find("Piece") : nullptr;
    if (!piece || !target) co_return;
    origin->SetAsLastSibling();
    // The mover slides back from the square it went to; a taken piece comes back from its row.
    // A piece the step revealed shows its face until it has arrived, then turns face down.
    engine::Ref<engine::Node> mover(piece);
    // Stays an empty reference when nothing was taken, which makes the later steps for the taken
    // piece do nothing.
    engine::Ref<engine::Node> back(step.capturedSide ? target->Find("Piece") : nullptr);
    std::vector<std::pair<engine::Ref<engine::Node>, std::string>> flips;
    auto face_up_for_now = [&flips](const engine::Ref<engine::Node>& node, const std::string& face) {
        auto* image = node.Get() ? node.Get()->GetComponent<engine::Image>() : nullptr;
        if (!image) return;
        flips.emplace_back(node, image->Sprite());
        image->SetSprite(face);
    };
    if (step.moverRevealed) face_up_for_now(mover, mover_face);
    if (step.capturedRevealed) face_up_for_now(back, captured_face);
    piece->SetAnchoredPosition(target->AnchoredPosition() - origin->AnchoredPosition());
    engine::Tweens::AnchoredPosition(piece, {0, 0}, slide_seconds).SetId(this, "pieces");
    if (engine::Node* node = back.Get()) {
        // Starts from the world position noted in the row, then slides to (0, 0), the rest place
        // on its own square.
        node->SetWorldPosition(captured_from);
        engine::Tweens::AnchoredPosition(node, {0, 0}, slide_seconds).SetId(this, "pieces");
    }
    co_await engine::WaitSeconds(slide_seconds);
    for (auto& [node, down] : flips) {
        auto* image = node.Get() ? node.Get()->GetComponent<engine::Image>() : nullptr;
        if (image) flips_.push_back(StartRoutine(turnOver(node, image->Sprite(), down)));
    }
}

// First half of a match start. The places are recorded before the block is applied, because
// afterwards the model no longer says which piece stood where. They are recorded for a refused
// block as well, and the model then stays unchanged.
void ChessTableControll::ResetBoard(core::IncomingPacket& packet) {
    const Read<BoardBlock> block = ReadBoardBlock(packet);
    // Where each piece stands before the reset, by id, so it can slide back to its start square.
    EndPieceAnimations();
    start_slides_.clear();
    for (std::int32_t square = 0; square < kSquareCount; ++square) {
        const Piece* piece = model.board.At(square);
        engine::Node* node = SquareNode(square) ? SquareNode(square)->Find("Piece") : nullptr;
        if (piece && node) start_slides_.emplace_back(piece->id, node->WorldPosition());
    }
    // Captured pieces are recorded too, so they slide to their start squares from the rows and do
    // not simply appear there.
    for (Side side : {Side::Red, Side::Black}) {
        const std::vector<CapturedPiece>& row = model.RowOf(side);
        for (std::size_t i = 0; i < row.size(); ++i) {
            if (engine::Node* node = RowNode(side, i)) start_slides_.emplace_back(row[i].piece.id, node->WorldPosition());
        }
    }
    if (!block) {
        engine::Log::Warning("ChessTableControll: START_MATCH's board is refused: " + block.error);
        return;
    }
    model.lastFrom = model.lastTo = -1;
    ApplyStartMatchBlock(model, *block.value);
}

// ---- replay mode ----

void ChessTableControll::OnBoardReset() {
    // Second half of a match start: expects the new position in the model and on the squares.
    // Pieces are matched by id, since a piece's square says nothing about where it stood before.
    for (std::int32_t square = 0; square < kSquareCount; ++square) {
        const Piece* piece = model.board.At(square);
        engine::Node* node = SquareNode(square) ? SquareNode(square)->Find("Piece") : nullptr;
        if (!piece || !node) continue;
        const auto was = std::find_if(start_slides_.begin(), start_slides_.end(),
                                      [&](const auto& w) { return w.first == piece->id; });
        // A piece without a recorded place, or one less than half a unit from it, is left alone,
        // so pieces that never left their start squares get no slide.
        if (was == start_slides_.end() || (was->second - node->WorldPosition()).Length() < 0.5f) continue;
        node->SetWorldPosition(was->second);
        engine::Tweens::AnchoredPosition(node, {0, 0}, kSlideSeconds).SetId(this, "pieces");
    }
    // The places serve one reset; left in the list, they would be found again at the next call.
    start_slides_.clear();
}

// Returns the reason on failure and an empty string on success. A record that cannot be played
// leaves the game loaded before it in place.
std::string ChessTableControll::LoadReplay(const ReplayRecord& record) {
    Read<ReplayGame> game = ReplayGame::Play(record, ReplayGameCode());
    if (!game) return game.error;
    replayGame = std::move(*game.value);
    return {};
}

std::int32_t ChessTableControll::ReplayStepCount() const { return replayGame ? replayGame->MoveCount() : 0; }

// Move `index` leads from Position(index) to Position(index + 1), so step 0 shows Position(1).
// Returns how long the animation runs, or 0 with nothing changed when no record is loaded or the
// index is out of range.
float ChessTableControll::ApplyReplayStep(std::int32_t index, float slide_seconds) {
    if (!replayGame || index < 0 || index >= replayGame->MoveCount()) return 0;
    EndPieceAnimations();
    const ReplayGame::Step& step = replayGame->StepAt(index);
    model = replayGame->Position(index + 1);
    ClearHints();
    DrawBoard();
    StepView view;
    view.from = step.move.from;
    view.to = step.move.to;
    if (step.captured) view.capturedSide = step.captured->side();
    view.moverRevealed = step.moverRevealed;
    view.capturedRevealed = step.capturedRevealed;
    piece_animation_ = StartRoutine(showStep(view, slide_seconds));
    const bool flips = step.moverRevealed || step.capturedRevealed;
    // Follows the order in showStep: slide, then flight, then the turns together. With a slide of
    // 0.5 and a capture without a reveal this is 0.5 + 0.5 = 1.0 seconds.
    return slide_seconds + (step.captured ? slide_seconds : 0.0f) + (flips ? kFlipSeconds : 0.0f);
}

float ChessTableControll::UndoReplayStep(std::int32_t index, float slide_seconds) {
    if (!replayGame || index < 0 || index >= replayGame->MoveCount()) return 0;
    EndPieceAnimations();
    const ReplayGame::Step& step = replayGame->StepAt(index);
    // Refers to the replay's own position, not to the model, so it still holds the board after the
    // step when the model is set back below.
    const TableBoard& after = replayGame->Position(index + 1);
    StepView view;
    view.from = step.move.from;
    view.to = step.move.to;
    std::string mover_face, captured_face;
    engine::Vec3 captured_from{};
    if (const Piece* mover = after.board.At(step.move.to)) mover_face = FaceSprite(*mover);
    if (step.captured) {
        const Side side = step.captured->side();
        view.capturedSide = side;
        const std::vector<CapturedPiece>& row = side == Side::Red ? after.redCaptured : after.blackCaptured;
        if (!row.empty()) {
            captured_face = FaceSprite(row.back().piece);
            // The board still shows the step made: the taken piece is the last of its row.
            if (engine::Node* node = RowNode(side, row.size() - 1)) captured_from = node->WorldPosition();
        }
    }
    view.moverRevealed = step.moverRevealed;
    view.capturedRevealed = step.capturedRevealed;
    // Has to come after the faces and the row place are read: the redraw that follows takes the
    // captured piece out of its row.
    model = replayGame->Position(index);
    ClearHints();
    DrawBoard();
    piece_animation_ = StartRoutine(showUndo(view, slide_seconds, mover_face, captured_face, captured_from));
    const bool flips = step.moverRevealed || step.capturedRevealed;
    // A capture adds no time here, because the taken piece returns while the mover slides.
    return slide_seconds + (flips ? kFlipSeconds : 0.0f);
}

// Position 0 is the board before the first move. Does nothing until a record has been loaded.
void ChessTableControll::ResetReplay() {
    if (!replayGame) return;
    model = replayGame->Position(0);
    ClearHints();
    EndPieceAnimations();
}

void RegisterChessComponents(engine::ComponentRegistry& registry) {
    registry.Register<ChessTableControll>();
    registry.Register<ChessTableVuaControll>();
    registry.Register<ChessControll>();
    registry.Register<ReplayMediaPlayer>();
    registry.Register<ReviewMatchControll>();
    registry.Register<PlayerInfoPopup>();
    registry.Register<ZoneInvitePopup>();
}

}  // namespace chess
