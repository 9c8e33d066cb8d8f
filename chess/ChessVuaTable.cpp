/*
 * Runs the 64-square chess table on a model that changes first and is animated afterwards, and
 * adds what chess needs beyond a plain slide: the promotion choice, the rook of a castling and a
 * capture beside the destination. A promotion is held back until a button is chosen, then sent
 * with its number, and the pawn turns over when CHANGE_PIECE arrives. The castlings still open
 * cannot be read off the squares, so a player's client stores them after the match start and after
 * each accepted move, reads them back with a snapshot and deletes them when the match ends. Replay
 * steps use the same routines, with whole positions taken from the record.
 */
#include "chess/ChessVuaTable.h"

#include <algorithm>

#include "core/OutgoingPacket.h"
#include "core/SessionData.h"
#include "engine/Binder.h"
#include "engine/Log.h"
#include "engine/Node.h"
#include "engine/Prefs.h"
#include "engine/Tween.h"
#include "engine/World.h"
#include "engine/ui/Image.h"
#include "tables/TableNodes.h"

namespace chess {

namespace {

using tables::Show;

// Squares lie this far apart on the board picture, the first one this far
// in from its lower-left corner.
constexpr float kVuaSquareStep = 90.0f;
constexpr float kVuaSquareInset = 45.0f;
// The promotion choices by the number each button sends: queen, rook, bishop, knight.
constexpr std::int32_t kChoiceCodes[4] = {16, 24, 33, 40};

}  // namespace

// The sign of the code picks the colour: 16 is the white queen, face 6, "cv_6", and -16 the black
// one, face 0, "cv_0". A value that is no piece code gives an empty name, the same that DrawBoard
// uses for an empty square.
std::string ChessFaceSprite(std::int32_t code) {
    const std::optional<std::int32_t> face = vua::FaceOf(code);
    return face ? "cv_" + std::to_string(*face) : std::string();
}

// Saving, reading and deleting all build the key here, so they agree on one entry for each place
// path.
std::string CastlingKey(const std::string& place_path) { return "chess.castling." + place_path; }

ChessTableVuaControll::ChessTableVuaControll() : BoardGameTable(ChessVuaPolicy()) {
    OnPush("MOVE", &ChessTableVuaControll::chessRecvMove);
    OnPush("CHANGE_PIECE", &ChessTableVuaControll::chessRecvChangePiece);
}

void ChessTableVuaControll::Start() {
    Show(promotionPopup, false);
    BoardGameTable::Start();
}

// Square 12 (e2) has rank 1 and file 4, so it lies at (45 + 360, 45 + 90) = (405, 135). Flipped,
// it becomes rank 6 and file 3, at (315, 585).
engine::Vec2 ChessTableVuaControll::SquarePlace(std::int32_t square, bool flipped) const {
    std::int32_t rank = vua::RankOf(square), file = vua::FileOf(square);
    // From black's side a1 is at the top right and h8 at the bottom left.
    if (flipped) {
        rank = 7 - rank;
        file = 7 - file;
    }
    return {kVuaSquareInset + file * kVuaSquareStep, kVuaSquareInset + rank * kVuaSquareStep};
}

std::optional<Side> ChessTableVuaControll::SideAt(std::int32_t square) const {
    const vua::Piece* piece = model.position.board.At(square);
    return piece ? std::optional<Side>(piece->side()) : std::nullopt;
}

// Passes the whole position and not just the board, because castling and en passant depend on what
// the squares do not show.
std::vector<std::int32_t> ChessTableVuaControll::HintsAt(std::int32_t square) const {
    return vua::HintTargets(model.position, square);
}

// Slot 0 is white, "red" in the table's words, and slot 1 black. A square that is empty or holds
// another piece gives the slot whose turn it is.
std::int32_t ChessTableVuaControll::CheckedSlot(std::int32_t square) const {
    // The banner of the side whose king stands on the square.
    const vua::Piece* king = model.position.board.At(square);
    if (!king || king->kind() != vua::Kind::King) return turnSlot;
    return king->side() == Side::Red ? 0 : 1;
}

// Draws the code and not the id, so a promoted pawn shows as its new piece, on the board and in
// the captured rows alike.
void ChessTableVuaControll::DrawBoard() {
    for (std::int32_t square = 0; square < vua::kSquareCount; ++square) {
        const vua::Piece* piece = model.position.board.At(square);
        DrawSquare(square, piece ? ChessFaceSprite(piece->code) : std::string(), square == model.lastFrom,
                   square == model.lastTo);
    }
    for (Side side : {Side::Red, Side::Black}) {
        const std::vector<vua::Piece>& taken = model.TakenOf(side);
        DrawRowNodes(side == Side::Red ? redRow.Get() : blackRow.Get(), taken.size(),
                     [&taken](engine::Node* node, std::size_t i) {
                         if (auto* image = node->GetComponent<engine::Image>()) {
                             image->SetSprite(ChessFaceSprite(taken[i].code));
                         }
                     });
    }
}

// An ordinary move goes out at once with choice 0. A promotion is not sent here: its squares wait
// in promotionFrom and promotionTo until chessUpdateNewFace sends them with the chosen number.
void ChessTableVuaControll::PlayMove(std::int32_t from, std::int32_t to) {
    if (!vua::IsPromotion(model.position, from, to)) {
        SendPlay(from, to, 0);
        return;
    }
    promotionFrom = from;
    promotionTo = to;
    chessUpdateNewFacePopUp(1);
}

// Opens for any value but 0. The slide runs between (0, 960) and the rest place (0, 0).
void ChessTableVuaControll::chessUpdateNewFacePopUp(int open) {
    engine::Node* popup = promotionPopup.Get();
    if (!popup) return;
    // Stops a slide still under way, so that a popup reopened while it closes is not pulled both
    // ways.
    GetWorld().Tweens().Kill(this, "promotion");
    if (open != 0) {
        const Side side = MyColor().value_or(Side::Red);
        // Face i belongs to the button that sends i + 1, so the bound list has to be in the order
        // of kChoiceCodes. For black, the third face is code -33, the bishop, "cv_4". Without a
        // colour of one's own the white pieces are shown.
        for (std::size_t i = 0; i < promotionFaces.size() && i < 4; ++i) {
            if (engine::Image* face = promotionFaces[i].Get()) {
                face->SetSprite(ChessFaceSprite(side == Side::Red ? kChoiceCodes[i] : -kChoiceCodes[i]));
            }
        }
        popup->SetActive(true);
        popup->SetAnchoredPosition({0, 960});
        engine::Tweens::AnchoredPosition(popup, {0, 0}, kPopupSlideSeconds).SetId(this, "promotion");
        return;
    }
    // Closed, the popup forgets its move: nothing is sent without a choice.
    promotionFrom = promotionTo = -1;
    // The popup is hidden when the slide has finished, not before, or the slide would not be seen.
    // The callback holds its own copy of the reference and does not need the table.
    engine::Tweens::AnchoredPosition(popup, {0, 960}, kPopupSlideSeconds)
        .SetId(this, "promotion")
        .OnComplete([shown = promotionPopup] { Show(shown, false); });
}

// Closing sets both squares to -1, which IsSquare refuses, so a second tap while the popup slides
// away sends nothing.
void ChessTableVuaControll::chessUpdateNewFace(int choice) {
    // Each button sends its own number; the move is the one the popup was opened for.
    if (choice >= 1 && choice <= 4 && vua::IsSquare(promotionFrom) && vua::IsSquare(promotionTo)) {
        SendPlay(promotionFrom, promotionTo, choice);
    }
    // Closes after sending, because closing forgets the squares that SendPlay needs. A choice
    // outside 1 to 4 sends nothing but still closes the popup.
    chessUpdateNewFacePopUp(0);
}

// Gives nullopt for a watcher, for an empty place path and when nothing is stored. It reads
// isPlaying, so the caller has to set that first.
std::optional<vua::CastlingRecord> ChessTableVuaControll::RememberedCastling() const {
    if (!isPlaying || core::SessionData::ChessPlacePath.empty()) return std::nullopt;
    const std::string text = engine::Prefs::Default().GetString(CastlingKey(core::SessionData::ChessPlacePath));
    return text.empty() ? std::nullopt : vua::ReadCastlingText(text);
}

// Has to follow each change of the model's castlings, so that a table loaded again in mid-match
// finds the latest ones. It overwrites the entry of the same place.
void ChessTableVuaControll::RememberCastling() {
    // Only a player of the match keeps its castlings; a watcher writes nothing.
    if (!isPlaying || !MyColor() || core::SessionData::ChessPlacePath.empty()) return;
    const vua::CastlingRecord record{model.position.white, model.position.black};
    engine::Prefs::Default().SetString(CastlingKey(core::SessionData::ChessPlacePath), vua::CastlingText(record));
}

void ChessTableVuaControll::loadBoardData(core::IncomingPacket& packet) {
    const Read<vua::BoardBlock> block = vua::ReadBoardBlock(packet);
    if (!block) {
        engine::Log::Warning("ChessTableVuaControll: the snapshot's board is refused: " + block.error);
        return;
    }
    // Set before the block is applied, because RememberedCastling looks at it and would return
    // nothing for a player whose flag is still false.
    isPlaying = seats.isPlaying;
    vua::ApplySnapshotBlock(model, *block.value, RememberedCastling());
    ClearHints();
    DrawBoard();
    ShowStartButton();
}

// A refused block leaves the model as it was, but the rest of the match start still happens: the
// choice closes, the table counts as playing and the castlings are stored.
void ChessTableVuaControll::ResetBoard(core::IncomingPacket& packet) {
    const Read<vua::BoardBlock> block = vua::ReadBoardBlock(packet);
    if (!block) {
        engine::Log::Warning("ChessTableVuaControll: START_MATCH's board is refused: " + block.error);
    } else {
        EndPieceAnimations();
        vua::ApplyStartMatchBlock(model, *block.value);
    }
    chessUpdateNewFacePopUp(0);
    // RememberCastling returns at once while this is false, so the flag comes first.
    isPlaying = true;
    RememberCastling();
}

// Closes a choice left open, so a promotion from the ended match can no longer be sent, and
// deletes the stored castlings, which would otherwise be read for the next match at this place.
void ChessTableVuaControll::OnMatchEnded() {
    chessUpdateNewFacePopUp(0);
    if (!core::SessionData::ChessPlacePath.empty()) {
        engine::Prefs::Default().DeleteKey(CastlingKey(core::SessionData::ChessPlacePath));
    }
}

// `code` counts for nothing unless the move promoted. The captured square is kept apart from `to`
// because of en passant: a white pawn going from e5 (36) to d6 (43) takes the pawn on d5 (35).
ChessTableVuaControll::StepView ChessTableVuaControll::ViewOf(std::int32_t from, std::int32_t to,
                                                               const vua::MoveEffects& effects, std::int32_t code) {
    StepView view;
    view.from = from;
    view.to = to;
    view.rookFrom = effects.rookFrom;
    view.rookTo = effects.rookTo;
    if (effects.captured) {
        view.capturedSquare = effects.capturedSquare;
        view.capturedSide = effects.captured->side();
    }
    if (effects.promoted) view.promotedFace = ChessFaceSprite(code);
    return view;
}

void ChessTableVuaControll::chessRecvMove(core::IncomingPacket& packet) {
    const Read<vua::MovePush> move = vua::ReadMovePush(packet, model.position.board);
    if (!move) {
        engine::Log::Warning("ChessTableVuaControll: MOVE dropped: " + move.error);
        return;
    }
    EndPieceAnimations();
    // Changes the castlings along with the squares, so they are stored after this line and not
    // before.
    const vua::MoveEffects effects = vua::ApplyMove(model, *move.value);
    RememberCastling();
    ClearHints();
    DrawBoard();
    // With code 0 the view's promoted face stays empty, so showStep leaves a promoting pawn as it
    // is drawn; chessRecvChangePiece turns it over.
    piece_animation_ = StartRoutine(showStep(ViewOf(move.value->from, move.value->to, effects, 0), kSlideSeconds));
}

// Expects the piece to be drawn on `to` already. Moves and undos both use it, an undo by swapping
// the two squares. A king castling from e1 at (405, 45) to g1 at (585, 45) starts at offset (-180,
// 0). Returns without waiting, so king and rook can slide together.
void ChessTableVuaControll::Slide(std::int32_t from, std::int32_t to, float seconds) {
    engine::Node* target = SquareNode(to);
    engine::Node* origin = SquareNode(from);
    engine::Node* piece = target ? target->Find("Piece") : nullptr;
    if (!piece || !origin) return;
    // The model has moved already; the piece is drawn from its old square to its new one, above the others.
    target->SetAsLastSibling();
    piece->SetAnchoredPosition(origin->AnchoredPosition() - target->AnchoredPosition());
    engine::Tweens::AnchoredPosition(piece, {0, 0}, seconds).SetId(this, "pieces");
}

// Expects the model and the squares to show the board after the move. The step is taken by value,
// since the routine goes on after its caller has returned.
engine::Routine ChessTableVuaControll::showStep(StepView step, float slide_seconds) {
    engine::Node* target = SquareNode(step.to);
    engine::Node* mover = target ? target->Find("Piece") : nullptr;
    if (!mover) co_return;
    engine::Ref<engine::Node> captured;
    engine::Vec2 captured_rest;
    if (step.capturedSide) {
        const std::vector<vua::Piece>& row = model.TakenOf(*step.capturedSide);
        engine::Node* node = row.empty() ? nullptr : RowNode(*step.capturedSide, row.size() - 1);
        // The square the taken piece stood on, which for en passant is not the destination;
        // starting from step.to would show the pawn on the wrong square.
        engine::Node* stood = SquareNode(step.capturedSquare);
        if (node && stood) {
            // The taken piece waits on its square until the mover lands, then flies to its row.
            captured = engine::Ref<engine::Node>(node);
            // Read before the node is moved, since this is where the flight has to end.
            captured_rest = node->AnchoredPosition();
            node->SetWorldPosition(stood->WorldPosition());
        }
    }
    // A promoted pawn shows the pawn while it slides.
    std::string pawn_face;
    // DrawBoard has already drawn the new piece, so the picture is set back for the slide. The id
    // still names the pawn, whatever the code has become.
    if (!step.promotedFace.empty()) {
        if (const vua::Piece* piece = model.position.board.At(step.to)) pawn_face = ChessFaceSprite(piece->id);
        if (auto* image = mover->GetComponent<engine::Image>()) image->SetSprite(pawn_face);
    }
    Slide(step.from, step.to, slide_seconds);
    // The rook never slides longer than the king, so it has arrived when the wait below is over,
    // even at a fast replay speed.
    if (step.rookFrom >= 0) Slide(step.rookFrom, step.rookTo, std::min(slide_seconds, kRookSlideSeconds));
    co_await engine::WaitSeconds(slide_seconds);
    if (engine::Node* node = captured.Get()) {
        engine::Tweens::AnchoredPosition(node, captured_rest, slide_seconds).SetId(this, "pieces");
        co_await engine::WaitSeconds(slide_seconds);
    }
    if (!step.promotedFace.empty()) {
        flips_.push_back(StartRoutine(turnOver(engine::Ref<engine::Node>(mover), pawn_face, step.promotedFace)));
    }
}

engine::Routine ChessTableVuaControll::showUndo(StepView step, float slide_seconds, engine::Vec3 captured_from) {
    // The model is back before the move: the mover slides back, the rook with it, and a taken
    // piece comes back from its row to the square it stood on.
    Slide(step.to, step.from, slide_seconds);
    // The squares are swapped, as for the mover: the rook is drawn on rookFrom again and slides in
    // from rookTo.
    if (step.rookFrom >= 0) Slide(step.rookTo, step.rookFrom, std::min(slide_seconds, kRookSlideSeconds));
    engine::Node* stood = SquareNode(step.capturedSquare);
    // The taken piece is drawn on its own square again, so it is looked up there and slides from
    // its old place in the row to (0, 0).
    if (engine::Node* back = step.capturedSide && stood ? stood->Find("Piece") : nullptr) {
        stood->SetAsLastSibling();
        back->SetWorldPosition(captured_from);
        engine::Tweens::AnchoredPosition(back, {0, 0}, slide_seconds).SetId(this, "pieces");
    }
    co_await engine::WaitSeconds(slide_seconds);
}

// A change that does not fit the model is dropped without touching it. An accepted one is not
// followed by DrawBoard; changePiece sets the picture of this one square itself.
void ChessTableVuaControll::chessRecvChangePiece(core::IncomingPacket& packet) {
    const Read<vua::ChangePiece> change = vua::ReadChangePiece(packet, model);
    if (!change) {
        engine::Log::Warning("ChessTableVuaControll: CHANGE_PIECE dropped: " + change.error);
        return;
    }
    vua::ApplyChangePiece(model, *change.value);
    // Kept with the turns and not in piece_animation_, so the slide that MOVE started is not
    // replaced and goes on while the pawn waits to turn.
    flips_.push_back(StartRoutine(changePiece(change.value->square)));
}

// Expects the change to be in the model already: the id then gives the pawn's face and the code
// the new one. Does nothing when the square is empty or has no picture.
engine::Routine ChessTableVuaControll::changePiece(std::int32_t square) {
    const vua::Piece* promoted = model.position.board.At(square);
    engine::Node* node = SquareNode(square);
    engine::Node* piece = node ? node->Find("Piece") : nullptr;
    auto* image = piece ? piece->GetComponent<engine::Image>() : nullptr;
    if (!promoted || !image) co_return;
    // The pawn is still shown while it slides; then it turns over to its new piece.
    const std::string pawn = ChessFaceSprite(promoted->id), now = ChessFaceSprite(promoted->code);
    engine::Ref<engine::Node> shown(piece);
    image->SetSprite(pawn);
    co_await engine::WaitSeconds(kChangeDelaySeconds);
    // Waited for, so this routine lasts until the piece has turned over.
    co_await turnOver(shown, pawn, now);
}

// Returns an empty string on success, otherwise the reason, and then keeps the game loaded before.
std::string ChessTableVuaControll::LoadReplay(const ReplayRecord& record) {
    Read<vua::ChessReplayGame> game = vua::ChessReplayGame::Play(record);
    if (!game) return game.error;
    replayGame = std::move(*game.value);
    return {};
}

std::int32_t ChessTableVuaControll::ReplayStepCount() const { return replayGame ? replayGame->MoveCount() : 0; }

// Step `index` leads to Position(index + 1). Returns the length of the animation, or 0 with
// nothing changed for an index out of range or without a record.
float ChessTableVuaControll::ApplyReplayStep(std::int32_t index, float slide_seconds) {
    if (!replayGame || index < 0 || index >= replayGame->MoveCount()) return 0;
    EndPieceAnimations();
    const vua::ChessReplayGame::Step& step = replayGame->StepAt(index);
    model = replayGame->Position(index + 1);
    ClearHints();
    DrawBoard();
    // Read from the position after the step, so for a promotion it carries the new piece's code,
    // which ViewOf turns into the face shown at the end.
    const vua::Piece* mover = model.position.board.At(step.move.to);
    const StepView view = ViewOf(step.move.from, step.move.to, step.effects, mover ? mover->code : 0);
    piece_animation_ = StartRoutine(showStep(view, slide_seconds));
    // Adds up the parts that showStep runs one after another. A slide of 0.5 that captures and
    // promotes takes 0.5 + 0.5 + kFlipSeconds; the rook adds nothing, as it moves during the
    // slide.
    return slide_seconds + (view.capturedSide ? slide_seconds : 0.0f) + (view.promotedFace.empty() ? 0.0f : kFlipSeconds);
}

// The row place is read while the step made is still drawn; the model goes back after that. With
// code 0 there is no promoted face, and the pawn is drawn as a pawn from the start of the slide.
float ChessTableVuaControll::UndoReplayStep(std::int32_t index, float slide_seconds) {
    if (!replayGame || index < 0 || index >= replayGame->MoveCount()) return 0;
    EndPieceAnimations();
    const vua::ChessReplayGame::Step& step = replayGame->StepAt(index);
    const StepView view = ViewOf(step.move.from, step.move.to, step.effects, 0);
    // The board still shows the step made: the taken piece is the last of its row.
    engine::Vec3 captured_from{};
    if (view.capturedSide) {
        const std::vector<vua::Piece>& row = replayGame->Position(index + 1).TakenOf(*view.capturedSide);
        if (engine::Node* node = row.empty() ? nullptr : RowNode(*view.capturedSide, row.size() - 1)) {
            captured_from = node->WorldPosition();
        }
    }
    model = replayGame->Position(index);
    ClearHints();
    DrawBoard();
    piece_animation_ = StartRoutine(showUndo(view, slide_seconds, captured_from));
    // One slide covers it all: mover, rook and taken piece move at the same time and nothing turns
    // over.
    return slide_seconds;
}

// Goes back to the position before the first move; without a loaded record it does nothing.
void ChessTableVuaControll::ResetReplay() {
    if (!replayGame) return;
    model = replayGame->Position(0);
    ClearHints();
    EndPieceAnimations();
}

// The base binds its own fields first. The names are the ones the layout has to use, and the
// operations are what the promotion buttons call.
void ChessTableVuaControll::Bind(engine::Binder& b) {
    BoardGameTable::Bind(b);
    b.Ref("promotionPopup", promotionPopup);
    b.List("promotionFaces", promotionFaces);
    b.Operation("chessUpdateNewFace", &ChessTableVuaControll::chessUpdateNewFace);
    b.Operation("chessUpdateNewFacePopUp", &ChessTableVuaControll::chessUpdateNewFacePopUp);
}

void ChessTableVuaControll::CheckBindings(std::vector<engine::BindingProblem>& problems) const {
    BoardGameTable::CheckBindings(problems);
    // Reported because chessUpdateNewFacePopUp returns at once without a popup, and a promoting
    // move would then wait for a choice that cannot be made.
    if (!promotionPopup.Get()) problems.push_back({"promotionPopup", "the promotion choice is not bound"});
}

}  // namespace chess
