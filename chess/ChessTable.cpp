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
#include "tables/TableSeat.h"

namespace chess {

namespace {

// Squares lie this far apart on the board picture, the first one this far
// in from its lower-left corner.
constexpr float kSquareStep = 80.0f;
constexpr float kSquareInset = 40.0f;

void Show(const engine::Ref<engine::Node>& node, bool shown) {
    if (engine::Node* n = node.Get()) n->SetActive(shown);
}

void Show(engine::Node* node, bool shown) {
    if (node) node->SetActive(shown);
}

void SetText(const engine::Ref<engine::Text>& text, const std::string& value) {
    if (engine::Text* t = text.Get()) t->SetText(value);
}

template <typename T>
T* Slot(const std::vector<engine::Ref<T>>& list, std::int32_t slot) {
    if (slot < 0 || static_cast<std::size_t>(slot) >= list.size()) return nullptr;
    return list[static_cast<std::size_t>(slot)].Get();
}

std::string FaceSprite(const Piece& piece) {
    const std::int32_t face = piece.faceUp ? FaceIndex(piece.kind).value_or(BackFace(piece.side()))
                                           : BackFace(piece.side());
    return "xq_" + std::to_string(face);
}

tables::TablePolicy MakePolicy(std::string_view game_code, std::string_view title) {
    tables::TablePolicy p;
    p.controller = "ChessTableControll";
    p.gameCode = game_code;
    p.titlePrefix = title;
    p.titleSuffix = " Gold";
    p.seatCount = 2;
    p.seatOrder = tables::SeatOrder::Fixed;
    p.ownSeatBy = tables::OwnSeatBy::UserId;
    p.subscriptions = {"SET_PLAYER_POINT", "SET_PLAYER_STATUS", "KICK_PLAYER", "ENTER_STATE", "MOVE",
                       "HIGHLIGHT", "GAMEOVER", "SET_TURN", "SLOT_IN_TABLE_CHANGED", "OWNER_CHANGED",
                       "ASK_DRAW", "START_MATCH"};
    p.thirdAmountInEntries = true;
    p.keepsStates = false;
    p.leavesWhenAlone = false;
    p.leaveScene = "ChessTable";
    p.leaveTo = "WaitChessScene";
    p.staysWhenLeaveRefused = true;
    return p;
}

}  // namespace

const tables::TablePolicy& XiangqiPolicy() {
    static const tables::TablePolicy standard = MakePolicy("xiangqi", "Cờ Tướng - ");
    static const tables::TablePolicy face_down = MakePolicy("mystery_xiangqi", "Cờ Úp - ");
    return core::SessionData::GameCode == "mystery_xiangqi" ? face_down : standard;
}

const tables::TablePolicy& ChessVuaPolicy() {
    static const tables::TablePolicy policy = [] {
        tables::TablePolicy p = MakePolicy("chess", "Cờ Vua - ");
        p.controller = "ChessTableVuaControll";
        p.subscriptions.push_back("CHANGE_PIECE");
        return p;
    }();
    return policy;
}

std::string ClockText(std::int32_t seconds) {
    seconds = std::max(seconds, 0);
    char buffer[32];
    std::snprintf(buffer, sizeof buffer, "%d:%02d", seconds / 60, seconds % 60);
    return buffer;
}

std::string TurnTimeText(std::int32_t turn_seconds) {
    if (turn_seconds < 0) return "∞'/nước";
    if (turn_seconds < 60) return std::to_string(turn_seconds) + "s/nước";
    return std::to_string(turn_seconds / 60) + "'/nước";
}

ChessTableControll::ChessTableControll() : BoardTable(XiangqiPolicy()) {
    OnPush("MOVE", &ChessTableControll::chessRecvMove);
    OnPush("HIGHLIGHT", &ChessTableControll::chessRecvHighlight);
    OnPush("START_MATCH", &ChessTableControll::chessRecvStartMatch);
    OnPush("GAMEOVER", &ChessTableControll::chessRecvGameOver);
    OnPush("ASK_DRAW", &ChessTableControll::chessRecvAskDraw);
    OnPush("SET_PLAYER_POINT", &ChessTableControll::chessRecvAskDraw);
    OnPush("SET_PLAYER_STATUS", &ChessTableControll::chessRecvAskDraw);
}

std::optional<Side> ChessTableControll::MyColor() const {
    if (!seats.IsSeated()) return std::nullopt;
    for (std::int32_t slot : {0, 1}) {
        const tables::TablePlayerInfo* record = seats.OfSlot(slot);
        if (record && IsOwnEntry(*record)) return slot == 0 ? Side::Red : Side::Black;
    }
    return std::nullopt;
}

GameRules ChessTableControll::Rules() const { return RulesOfGame(core::SessionData::GameCode); }

engine::Node* ChessTableControll::SquareNode(std::int32_t square) const {
    if (!IsSquare(square) || static_cast<std::size_t>(square) >= squares_.size()) return nullptr;
    return squares_[static_cast<std::size_t>(square)].Get();
}

void ChessTableControll::Start() {
    if (PlayerInfoPopup* popup = chessInfoPopup.Get()) {
        // The replay's controls give way to the popup while it is open.
        engine::Ref<engine::Node> controls = chessReviewFunctionMedia;
        popup->opened = [controls] {
            if (core::SessionData::ChessTableMode == "replay") Show(controls, false);
        };
        popup->closed = [controls] {
            if (core::SessionData::ChessTableMode == "replay") Show(controls, true);
        };
    }
    for (std::int32_t seat : {0, 1}) {
        tables::TableSeat* view = SeatView(seat);
        seat_rest_.push_back(view ? view->GetNode().AnchoredPosition() : engine::Vec2{});
    }
    BuildSquares();
    for (engine::Text* label : {Slot(resultLabels, 0), Slot(resultLabels, 1)}) {
        result_rest_.push_back(label ? label->GetNode().AnchoredPosition() : engine::Vec2{});
    }
    if (IsReplay()) {
        StartReplay();
        return;
    }
    Show(chessMediaPlayer.Get() ? &chessMediaPlayer.Get()->GetNode() : nullptr, false);
    std::string rules = std::to_string(std::max(core::SessionData::ChessGameSeconds / 60, 0)) + "'/ván";
    rules += "\n" + TurnTimeText(core::SessionData::ChessTurnSeconds);
    SetText(rulesText, rules);
    GameTable::Start();
}

void ChessTableControll::OnDestroy() {
    if (ReplayMediaPlayer* player = chessMediaPlayer.Get()) player->Attach(nullptr);
    GameTable::OnDestroy();
}

bool ChessTableControll::IsReplay() const { return core::SessionData::ChessTableMode == "replay"; }

void ChessTableControll::BuildSquares() {
    engine::Node* source = squareTemplate.Get();
    engine::Node* parent = board.Get();
    if (!source || !parent || !squares_.empty()) return;
    for (std::int32_t square = 0; square < kSquareCount; ++square) {
        engine::Node* node = source->Clone(parent);
        node->SetName("Square" + std::to_string(square));
        node->SetActive(true);
        if (auto* button = node->GetComponent<engine::Button>()) {
            button->OnClick().AddListener([table = engine::Ref<ChessTableControll>(this), square] {
                if (ChessTableControll* t = table.Get()) t->chessTapSquare(square);
            });
        }
        squares_.emplace_back(node);
    }
    PlaceSquares();
    DrawBoard();
}

void ChessTableControll::PlaceSquares() {
    for (std::int32_t square = 0; square < static_cast<std::int32_t>(squares_.size()); ++square) {
        engine::Node* node = squares_[static_cast<std::size_t>(square)].Get();
        if (!node) continue;
        std::int32_t row = RowOf(square), column = ColumnOf(square);
        if (boardFlipped) {
            row = kRows - 1 - row;
            column = kColumns - 1 - column;
        }
        node->SetAnchoredPosition({kSquareInset + column * kSquareStep, kSquareInset + row * kSquareStep});
    }
}

void ChessTableControll::OnBoardFlipped(bool flipped) {
    PlaceSquares();
    // The player's own seat stays at the bottom, beside the own back rank.
    for (std::int32_t seat : {0, 1}) {
        tables::TableSeat* view = SeatView(seat);
        if (!view || seat_rest_.size() < 2) continue;
        view->GetNode().SetAnchoredPosition(seat_rest_[static_cast<std::size_t>(flipped ? 1 - seat : seat)]);
    }
}

void ChessTableControll::OnBoardSeatChanged(std::int32_t) { ShowStartButton(); }

void ChessTableControll::ShowStartButton() {
    const bool owner_seated = seats.IsSeated() && seats.ownerSlot == seats.mySlot;
    Show(startButton, owner_seated && !isPlaying && seats.OfSlot(0) && seats.OfSlot(1));
    Show(drawButton, isPlaying && seats.IsSeated());
    Show(surrenderButton, isPlaying && seats.IsSeated());
}

void ChessTableControll::DrawBoard() {
    for (std::int32_t square = 0; square < static_cast<std::int32_t>(squares_.size()); ++square) {
        engine::Node* node = SquareNode(square);
        if (!node) continue;
        const Piece* piece = model.board.At(square);
        engine::Node* piece_node = node->Find("Piece");
        Show(piece_node, piece != nullptr);
        if (piece && piece_node) {
            if (auto* image = piece_node->GetComponent<engine::Image>()) image->SetSprite(FaceSprite(*piece));
            piece_node->SetAnchoredPosition({0, 0});
            piece_node->SetLocalScale({1, 1, 1});
            piece_node->SetLocalEulerAngles({0, 0, 0});
            Show(piece_node->Find("Glow"), square == selectedSquare);
            Show(piece_node->Find("LastMove"), square == model.lastTo);
            Show(piece_node->Find("Check"), false);
        }
        const bool hinted = std::find(hintSquares.begin(), hintSquares.end(), square) != hintSquares.end();
        if (engine::Node* hint = node->Find("Hint")) {
            hint->SetActive(hinted);
            // A capture hint is drawn above the piece it takes.
            if (hinted && piece) {
                hint->SetAsLastSibling();
            } else {
                hint->SetAsFirstSibling();
            }
        }
        Show(node->Find("From"), square == model.lastFrom);
    }
    DrawRow(redRow.Get(), model.redCaptured);
    DrawRow(blackRow.Get(), model.blackCaptured);
}

void ChessTableControll::DrawRow(engine::Node* row, const std::vector<CapturedPiece>& pieces) {
    engine::Image* source = capturedTemplate.Get();
    if (!row || !source) return;
    std::vector<engine::Node*> shown;
    for (const auto& child : row->Children()) {
        if (child.get() != &source->GetNode()) shown.push_back(child.get());
    }
    for (std::size_t i = pieces.size(); i < shown.size(); ++i) engine::Destroy(shown[i]);
    for (std::size_t i = 0; i < pieces.size(); ++i) {
        engine::Node* node = i < shown.size() ? shown[i] : source->GetNode().Clone(row);
        node->SetName("Captured" + std::to_string(i));
        node->SetActive(true);
        // The pieces lie in a line from the template's place, each half over the one before.
        const engine::Vec2 size = source->GetNode().SizeDelta();
        const engine::Vec2 first = source->GetNode().AnchoredPosition();
        node->SetAnchoredPosition({first.x + static_cast<float>(i) * size.x * 0.6f, first.y});
        node->SetLocalEulerAngles({0, 0, 0});
        node->SetLocalScale({1, 1, 1});
        if (auto* image = node->GetComponent<engine::Image>()) image->SetSprite(FaceSprite(pieces[i].piece));
        Show(node->Find("Mark"), pieces[i].faceDownMark);
    }
}

void ChessTableControll::ClearHints() {
    hintSquares.clear();
    selectedSquare = -1;
}

void ChessTableControll::chessTapSquare(int square) {
    if (!IsSquare(square)) return;
    const bool hinted = std::find(hintSquares.begin(), hintSquares.end(), square) != hintSquares.end();
    if (hinted && IsSquare(selectedSquare)) {
        const Piece* mover = model.board.At(selectedSquare);
        const std::optional<Side> mine = MyColor();
        const std::int32_t from = selectedSquare;
        ClearHints();
        DrawBoard();
        // Only the player's own pieces move; the hints of another piece only show.
        if (!mover || !mine || mover->side() != *mine || core::SessionData::ChessTableMode == "replay") return;
        core::OutgoingPacket packet("PLAY");
        packet.WriteCommand();
        packet.WriteByte(from);
        packet.WriteByte(square);
        core::Request(*this, packet, [](ChessTableControll&, core::IncomingPacket&) {});
        return;
    }
    if (!model.board.Occupied(square) || square == selectedSquare) {
        ClearHints();
    } else {
        hintSquares = HintTargets(model.board, square, Rules());
        // The piece that made the last move shows its hints but is not selected.
        selectedSquare = square;
    }
    DrawBoard();
    if (square == model.lastTo && model.board.Occupied(square)) {
        if (engine::Node* node = SquareNode(square)) {
            if (engine::Node* piece = node->Find("Piece")) Show(piece->Find("Glow"), false);
        }
    }
}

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

void ChessTableControll::chessRecvMove(core::IncomingPacket& packet) {
    const Read<MovePush> move = ReadMovePush(packet, model.board);
    if (!move) {
        engine::Log::Warning("ChessTableControll: MOVE dropped: " + move.error);
        return;
    }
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

engine::Node* ChessTableControll::RowNode(Side side, std::size_t index) const {
    engine::Node* row = side == Side::Red ? redRow.Get() : blackRow.Get();
    return row ? row->Find("Captured" + std::to_string(index)) : nullptr;
}

void ChessTableControll::EndPieceAnimations() {
    StopRoutine(piece_animation_);
    piece_animation_ = {};
    for (engine::RoutineHandle flip : flips_) StopRoutine(flip);
    flips_.clear();
    GetWorld().Tweens().Kill(this, "pieces");
    DrawBoard();
}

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
            captured_rest = node->AnchoredPosition();
            node->SetWorldPosition(target->WorldPosition());
        }
    }
    // A piece the step reveals shows its back until it has arrived, then turns over.
    std::vector<std::pair<engine::Ref<engine::Node>, std::string>> flips;
    auto face_down_for_now = [&flips](const engine::Ref<engine::Node>& node, Side side) {
        auto* image = node.Get() ? node.Get()->GetComponent<engine::Image>() : nullptr;
        if (!image) return;
        flips.emplace_back(node, image->Sprite());
        image->SetSprite("xq_" + std::to_string(BackFace(side)));
    };
    const Piece* moved = model.board.At(step.to);
    if (step.moverRevealed && moved) face_down_for_now(mover, moved->side());
    if (step.capturedRevealed && step.capturedSide) face_down_for_now(captured, *step.capturedSide);
    piece->SetAnchoredPosition(origin->AnchoredPosition() - target->AnchoredPosition());
    engine::Tweens::AnchoredPosition(piece, {0, 0}, slide_seconds).SetId(this, "pieces");
    co_await engine::WaitSeconds(slide_seconds);
    if (engine::Node* node = captured.Get()) {
        engine::Tweens::AnchoredPosition(node, captured_rest, slide_seconds).SetId(this, "pieces");
        co_await engine::WaitSeconds(slide_seconds);
    }
    for (auto& [node, face] : flips) {
        auto* image = node.Get() ? node.Get()->GetComponent<engine::Image>() : nullptr;
        if (image) flips_.push_back(StartRoutine(turnOver(node, image->Sprite(), face)));
    }
}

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
        node->SetWorldPosition(captured_from);
        engine::Tweens::AnchoredPosition(node, {0, 0}, slide_seconds).SetId(this, "pieces");
    }
    co_await engine::WaitSeconds(slide_seconds);
    for (auto& [node, down] : flips) {
        auto* image = node.Get() ? node.Get()->GetComponent<engine::Image>() : nullptr;
        if (image) flips_.push_back(StartRoutine(turnOver(node, image->Sprite(), down)));
    }
}

engine::Routine ChessTableControll::turnOver(engine::Ref<engine::Node> piece, std::string before, std::string after) {
    engine::Node* node = piece.Get();
    auto* image = node ? node->GetComponent<engine::Image>() : nullptr;
    if (!image) co_return;
    image->SetSprite(before);
    engine::Tweens::LocalRotate(node, {90, 0, 0}, kFlipSeconds).SetId(this, "pieces");
    co_await engine::WaitSeconds(kFlipSeconds);
    engine::Node* still = piece.Get();
    if (!still) co_return;
    // The tween's last step would come after this one in the frame: it ends here.
    GetWorld().Tweens().Kill(still);
    still->SetLocalEulerAngles({0, 0, 0});
    if (auto* shown = still->GetComponent<engine::Image>()) shown->SetSprite(after);
}

void ChessTableControll::chessRecvHighlight(core::IncomingPacket& packet) {
    const Read<std::int32_t> square = ReadHighlight(packet);
    if (!square) {
        engine::Log::Warning("ChessTableControll: HIGHLIGHT dropped: " + square.error);
        return;
    }
    const std::int32_t slot = turnSlot;
    if (engine::Node* banner = Slot(checkBanners, slot)) {
        banner->SetActive(true);
        const std::string name = "hideCheck" + std::to_string(slot);
        CancelInvoke(name);
        Invoke(name, kCheckBannerSeconds, [shown = engine::Ref<engine::Node>(banner)] { Show(shown, false); });
    }
    engine::Node* node = SquareNode(*square.value);
    engine::Node* piece = node ? node->Find("Piece") : nullptr;
    if (engine::Node* check = piece ? piece->Find("Check") : nullptr) {
        check->SetActive(true);
        Invoke("hideKingCheck", kKingBlinkSeconds, [shown = engine::Ref<engine::Node>(check)] { Show(shown, false); });
    }
}

void ChessTableControll::chessRecvStartMatch(core::IncomingPacket& packet) {
    loadPlayerMatchPoint(packet);
    for (const auto& [slot, points] : matchPoints) {
        if (engine::Text* text = Slot(pointTexts, slot)) text->SetText(std::to_string(points));
    }
    const Read<BoardBlock> block = ReadBoardBlock(packet);
    // Where each piece stands before the reset, by id, so it can slide back to its start square.
    EndPieceAnimations();
    std::vector<std::pair<std::int32_t, engine::Vec3>> were;
    for (std::int32_t square = 0; square < kSquareCount; ++square) {
        const Piece* piece = model.board.At(square);
        engine::Node* node = SquareNode(square) ? SquareNode(square)->Find("Piece") : nullptr;
        if (piece && node) were.emplace_back(piece->id, node->WorldPosition());
    }
    for (Side side : {Side::Red, Side::Black}) {
        const std::vector<CapturedPiece>& row = model.RowOf(side);
        for (std::size_t i = 0; i < row.size(); ++i) {
            if (engine::Node* node = RowNode(side, i)) were.emplace_back(row[i].piece.id, node->WorldPosition());
        }
    }
    if (!block) {
        engine::Log::Warning("ChessTableControll: START_MATCH's board is refused: " + block.error);
    } else {
        model.lastFrom = model.lastTo = -1;
        ApplyStartMatchBlock(model, *block.value);
    }
    isPlaying = true;
    Show(sitButton, false);
    Show(standButton, false);
    Show(resultPanel, false);
    for (std::int32_t slot : {0, 1}) {
        if (engine::Text* label = Slot(resultLabels, slot)) label->GetNode().SetActive(false);
        if (engine::Text* clock = Slot(clockTexts, slot)) clock->SetText("");
    }
    ClearHints();
    DrawBoard();
    for (std::int32_t square = 0; square < kSquareCount; ++square) {
        const Piece* piece = model.board.At(square);
        engine::Node* node = SquareNode(square) ? SquareNode(square)->Find("Piece") : nullptr;
        if (!piece || !node) continue;
        const auto was = std::find_if(were.begin(), were.end(), [&](const auto& w) { return w.first == piece->id; });
        if (was == were.end() || (was->second - node->WorldPosition()).Length() < 0.5f) continue;
        node->SetWorldPosition(was->second);
        engine::Tweens::AnchoredPosition(node, {0, 0}, kSlideSeconds).SetId(this, "pieces");
    }
    ShowStartButton();
    GameTable::PlayUISound("start_match");
}

void ChessTableControll::OnTurnChanged(const tables::TurnFields& turn) {
    if (turn.slot < 0 || turn.slot > 1) return;
    // The turn's ring starts one second down; `elapsed` here is the side's match clock.
    if (turn.duration >= 1) {
        turnElapsed = 1;
        if (tables::TableSeat* view = SeatView(turnSeat)) {
            view->ShowRing(std::max(0.0f, (turnDuration - turnElapsed) / turnDuration));
        }
    }
    StartClock(turn.slot, turn.elapsed);
}

void ChessTableControll::StartClock(std::int32_t slot, std::int32_t seconds) {
    turnSlot = slot;
    for (std::int32_t s : {0, 1}) {
        if (engine::Text* clock = Slot(clockTexts, s)) {
            clock->SetColor(s == slot ? engine::Color{1.0f, 190 / 255.0f, 19 / 255.0f, 1.0f} : engine::Color::White());
        }
    }
    // The framework's one match clock: a new turn only restarts what it counts.
    StartMatchClock(seconds);
    ShowClock(slot);
}

void ChessTableControll::ShowClock(std::int32_t slot) {
    if (engine::Text* clock = Slot(clockTexts, slot)) clock->SetText(ClockText(matchClockSeconds));
}

void ChessTableControll::OnMatchClockTick(std::int32_t) { ShowClock(turnSlot); }

void ChessTableControll::chessRecvGameOver(core::IncomingPacket& packet) {
    isPlaying = false;
    seats.isPlaying = false;
    if (regQuit && seats.IsSeated()) {
        // Registered to leave: the table goes a few seconds after the result.
        ShowPopup(chessPopupBack, false);
        Invoke("leaveAfterGameOver", kLeaveAfterGameOverSeconds, [this] { backToTableList(); });
    }
    StopMatchClock();
    StopTurnRing();
    std::string own_result;
    bool shown_sides = false;
    for (const auto& side : resultSides) Show(side, false);
    try {
        const std::int32_t count = packet.ReadByte();
        for (std::int32_t i = 0; i < count; ++i) {
            const std::int32_t slot = packet.ReadByte();
            packet.ReadByte();
            const std::int64_t change = packet.ReadInt64();
            if (slot != 0 && slot != 1) {
                engine::Log::Warning("ChessTableControll: GAMEOVER names slot " + std::to_string(slot) + "; skipped");
                continue;
            }
            const std::string shown = change > 0   ? "+" + core::AppUtils::GroupDigits(std::to_string(change))
                                      : change < 0 ? "-" + core::AppUtils::GroupDigits(std::to_string(-change))
                                                   : "HÒA";
            if (engine::Text* label = Slot(resultLabels, slot)) {
                label->SetText(shown);
                StartRoutine(riseResult(slot));
            }
            if (const tables::TablePlayerInfo* record = seats.OfSlot(slot)) {
                StartRoutine(countMoney(record->seat, record->chip, record->chip + change));
                // The winner's panel, the loser's; in a draw each slot's own.
                FillResultSide(change > 0 ? 0 : change < 0 ? 1 : slot, *record, change);
                shown_sides = true;
            }
            if (slot == seats.mySlot && seats.IsSeated()) {
                own_result = change > 0 ? "Bạn đã thắng" : change < 0 ? "Bạn đã thua" : "Ván cờ hòa";
                GameTable::PlayEffectSound(change >= 0 ? "win" : "lost");
            }
        }
    } catch (const core::PacketError& error) {
        engine::Log::Warning(std::string("ChessTableControll: GAMEOVER ends early: ") + error.what());
    }
    if (!own_result.empty() || shown_sides) {
        SetText(resultText, own_result.empty() ? std::string("Ván cờ kết thúc") : own_result);
        // The popup follows the labels after a second.
        CancelInvoke("showResultPopup");
        Invoke("showResultPopup", kResultPopupDelay, [panel = resultPanel] { Show(panel, true); });
    }
    if (seats.IsSeated()) {
        Show(standButton, core::SessionData::ClientMode != 0);
        Show(sitButton, core::SessionData::ClientMode == 0);
    }
    ShowStartButton();
}

engine::Routine ChessTableControll::riseResult(std::int32_t slot) {
    engine::Text* label = Slot(resultLabels, slot);
    if (!label) co_return;
    engine::Node* node = &label->GetNode();
    // Each result rises from its resting place, never from where the last one ended.
    const engine::Vec2 rest = static_cast<std::size_t>(slot) < result_rest_.size()
                                  ? result_rest_[static_cast<std::size_t>(slot)]
                                  : node->AnchoredPosition();
    GetWorld().Tweens().Kill(this, "rise" + std::to_string(slot));
    node->SetAnchoredPosition(rest);
    node->SetActive(true);
    co_await engine::WaitSeconds(1.0f);
    engine::Tweens::AnchoredPosition(node, {rest.x, rest.y + kResultRise}, kResultRiseSeconds)
        .SetId(this, "rise" + std::to_string(slot));
    co_await engine::WaitSeconds(kResultRiseSeconds);
    if (engine::Text* still = Slot(resultLabels, slot)) still->GetNode().SetActive(false);
}

engine::Routine ChessTableControll::countMoney(std::int32_t seat, std::int64_t from, std::int64_t to) {
    float progress = 0;
    while (true) {
        progress = std::min(1.0f, progress + GetWorld().GetTime().DeltaTime() / kMoneyCountSeconds);
        tables::TableSeat* view = SeatView(seat);
        if (!view) co_return;
        const auto shown = from + static_cast<std::int64_t>(static_cast<double>(to - from) * progress);
        view->ShowBalance(progress >= 1.0f ? to : shown, tables::BalanceFormat::Full, false);
        if (progress >= 1.0f) co_return;
        co_await engine::NextFrame();
    }
}

void ChessTableControll::FillResultSide(std::int32_t panel, const tables::TablePlayerInfo& record, std::int64_t change) {
    engine::Node* side = Slot(resultSides, panel);
    if (!side) return;
    side->SetActive(true);
    if (engine::Node* name = side->Find("Name")) {
        if (auto* text = name->GetComponent<engine::Text>()) text->SetUntrustedText(record.nick);
    }
    const std::string amount = change > 0   ? "+" + core::AppUtils::GroupDigits(std::to_string(change))
                               : change < 0 ? "-" + core::AppUtils::GroupDigits(std::to_string(-change))
                                            : "0";
    if (engine::Node* node = side->Find("Amount")) {
        if (auto* text = node->GetComponent<engine::Text>()) text->SetText(amount);
    }
    if (engine::Node* node = side->Find("Mark")) {
        if (auto* text = node->GetComponent<engine::Text>()) {
            text->SetText(change > 0 ? "Thắng" : change < 0 ? "Thua" : "Hòa");
        }
    }
    if (engine::Node* node = side->Find("Avatar")) {
        if (auto* image = node->GetComponent<engine::Image>()) {
            image->SetOverrideSprite("");
            StartRoutine(core::AppUtils::LoadImage(engine::Ref<engine::Image>(image),
                                                   core::AppUtils::AvatarKey(record.avatar, record.userId), false, false));
        }
    }
}

void ChessTableControll::chessRecvAskDraw(core::IncomingPacket&) {}

void ChessTableControll::chessStarMatch() {
    core::OutgoingPacket packet("START_MATCH");
    packet.WriteCommand();
    core::Request(*this, packet, [](ChessTableControll& table, core::IncomingPacket&) {
        Show(table.startButton, false);
    });
}

void ChessTableControll::chessAskDraw() {
    core::OutgoingPacket packet("ASK_DRAW");
    packet.WriteCommand();
    core::Request(*this, packet, [](ChessTableControll&, core::IncomingPacket&) {});
}

void ChessTableControll::chessSurrender() {
    core::OutgoingPacket packet("SURRENDER");
    packet.WriteCommand();
    core::Request(*this, packet, [](ChessTableControll&, core::IncomingPacket&) {});
}

void ChessTableControll::chessClosePopupShowValue() { Show(resultPanel, false); }

// ---- replay mode ----

void ChessTableControll::StartReplay() {
    StartRoutine(shell::LoadingControl::_start());
    for (const engine::Ref<engine::Node>* button :
         {&sitButton, &standButton, &startButton, &drawButton, &surrenderButton, &reviewButton, &inviteButton}) {
        Show(*button, false);
    }
    SetText(rulesText, "");
    if (ReplayMediaPlayer* player = chessMediaPlayer.Get()) player->GetNode().SetActive(true);
    chessReviewMatch();
}

void ChessTableControll::chessReviewMatch() {
    core::OutgoingPacket packet("GET_MATCH_DATA");
    packet.WriteCommand();
    packet.WriteInt64(core::SessionData::ChessMatchId);
    packet.WriteString(core::SessionData::ChessMatchKey);
    core::Request(*this, packet, &ChessTableControll::chessReviewLoadMatchData);
}

void ChessTableControll::chessReviewLoadMatchData(core::IncomingPacket& reply) {
    const std::string& game_code = core::SessionData::ChessMatchKey;
    Read<ReplayRecord> record = ReadReplayRecord(reply);
    Read<ReplayGame> game;
    if (record) game = ReplayGame::Play(*record.value, game_code);
    if (!record || !game) {
        engine::Log::Warning("ChessTableControll: the match record of " +
                             std::to_string(core::SessionData::ChessMatchId) +
                             " is refused: " + (record ? game.error : record.error));
        core::AppUtils::ShowMessage(kReplayRefusedText, false);
        return;
    }
    replayRecord = std::move(*record.value);
    replayGame = std::move(*game.value);

    // The first two players sit on the red and the black seat, as at a live table.
    seats.Clear();
    seats.mySlot = -1;
    for (std::int32_t slot = 0; slot < 2; ++slot) {
        tables::TableSeat* view = SeatView(slot);
        if (static_cast<std::size_t>(slot) >= replayRecord->players.size()) {
            if (view) view->ShowEmpty(emptySeatPicture);
            continue;
        }
        const ReplayPlayer& player = replayRecord->players[static_cast<std::size_t>(slot)];
        tables::PlayerEntry entry;
        entry.slot = slot;
        entry.userId = player.userId;
        entry.nick = player.name;
        entry.avatarNumber = player.avatarNumber;
        entry.avatar = player.avatar;
        entry.chip = player.money;
        const std::optional<tables::TablePlayerInfo> seated = seats.MakeRecord(entry);
        if (!seated || !seats.Place(*seated)) continue;
        fillSeatView(*seated);
        if (engine::Text* level = Slot(levelTexts, slot)) {
            level->GetNode().SetActive(true);
            level->SetText("Level " + std::to_string(player.level));
        }
    }
    const ReplayTexts texts = TextsOf(*replayRecord, game_code);
    const std::string* shown[] = {&texts.summary, &texts.detail, &texts.result, &texts.time};
    for (std::int32_t i = 0; i < 4; ++i) {
        if (engine::Text* text = Slot(chessReviewText, i)) text->SetText(*shown[i]);
    }
    SetText(titleText, TitleOf(game_code) + " - " + std::to_string(replayRecord->stake) + " Gold");
    if (ReplayMediaPlayer* player = chessMediaPlayer.Get()) player->Attach(this);
    Invoke("chessReviewShowInfoLater", kReplayInfoDelay, [this] { chessShowReviewMatchInfoPopup(true); });
}

std::int32_t ChessTableControll::ReplayStepCount() const { return replayGame ? replayGame->MoveCount() : 0; }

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
    return slide_seconds + (step.captured ? slide_seconds : 0.0f) + (flips ? kFlipSeconds : 0.0f);
}

float ChessTableControll::UndoReplayStep(std::int32_t index, float slide_seconds) {
    if (!replayGame || index < 0 || index >= replayGame->MoveCount()) return 0;
    EndPieceAnimations();
    const ReplayGame::Step& step = replayGame->StepAt(index);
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
    model = replayGame->Position(index);
    ClearHints();
    DrawBoard();
    piece_animation_ = StartRoutine(showUndo(view, slide_seconds, mover_face, captured_face, captured_from));
    const bool flips = step.moverRevealed || step.capturedRevealed;
    return slide_seconds + (flips ? kFlipSeconds : 0.0f);
}

void ChessTableControll::ResetReplay() {
    if (!replayGame) return;
    model = replayGame->Position(0);
    ClearHints();
    EndPieceAnimations();
}

void ChessTableControll::ShowPopup(const engine::Ref<engine::Node>& popup, bool show) {
    engine::Node* node = popup.Get();
    if (!node) return;
    const std::string hide = "hide" + node->Name();
    CancelInvoke(hide);
    GetWorld().Tweens().Kill(node);
    Show(chessBlackPanel, show);
    if (show) {
        node->SetActive(true);
        node->SetAsLastSibling();
        engine::Tweens::AnchoredPosition(node, {0, 0}, kPopupSlideSeconds);
        return;
    }
    engine::Tweens::AnchoredPosition(node, {0, 960}, kPopupSlideSeconds);
    Invoke(hide, kPopupSlideSeconds, [shown = engine::Ref<engine::Node>(node)] { Show(shown, false); });
}

void ChessTableControll::chessShowReviewMatchInfoPopup(bool show) {
    if (show) ShowPopup(chessReviewMatchPopupEnd, false);
    ShowPopup(chessReviewMatchPopup, show);
}

void ChessTableControll::chessShowReviewMatchInfoEndPopup(bool show) {
    if (show) ShowPopup(chessReviewMatchPopup, false);
    ShowPopup(chessReviewMatchPopupEnd, show);
}

void ChessTableControll::chessBack() {
    if (!IsReplay()) {
        if (seats.IsSeated() && isPlaying && chessPopupBack.Get()) {
            chessBackToWaitRoom(true);
        } else {
            showNoti();
        }
        return;
    }
    // The screen that opened the replay named itself; a replay opened from nowhere goes to the room.
    const std::string scene = core::SessionData::PreviousScene == "ReviewMatchScene" ? core::SessionData::PreviousScene
                                                                                      : std::string("WaitChessScene");
    core::SessionData::ChessTableMode = "play";
    GetWorld().LoadScene(scene);
}

void ChessTableControll::chessShowInfoPopUp(int seat) {
    const tables::TablePlayerInfo* record = seats.IsSeat(seat) ? seats.AtSeat(seat) : nullptr;
    PlayerInfoPopup* popup = chessInfoPopup.Get();
    if (!record && !IsReplay() && chessInvitePopUp.Get() && seats.IsSeat(seat)) {
        chessInvitePopUp->chessOpenInvitePopup(true);
        return;
    }
    if (!record || !popup) {
        showPlayerInfo(seat);
        return;
    }
    PopupPlayer shown;
    shown.name = record->nick;
    shown.userId = record->userId;
    shown.money = record->chip;
    shown.avatar = record->avatar;
    shown.avatarNumber = record->avatarNumber;
    popup->chessShowInfoPopUp(shown);
}

void ChessTableControll::chessBackToWaitRoom(bool open) {
    if (open) {
        Show(Slot(chessWaitBackButton, 0), !regQuit);
        Show(Slot(chessWaitBackButton, 1), regQuit);
    }
    ShowPopup(chessPopupBack, open);
}

void ChessTableControll::chessBackWait(int registered) {
    regQuit = registered != 0;
    core::OutgoingPacket packet("SET_CLIENT_MODE");
    packet.WriteCommand();
    packet.WriteByte(regQuit ? 0 : 1);
    core::Request(*this, packet, [](ChessTableControll&, core::IncomingPacket&) {});
    SetText(leaveNoticeText, regQuit ? kRegisteredText : kUnregisteredText);
    Show(leaveNotice, true);
    CancelInvoke("hideLeaveNotice");
    Invoke("hideLeaveNotice", 1.0f, [notice = leaveNotice] { Show(notice, false); });
    Show(Slot(chessWaitBackButton, 0), !regQuit);
    Show(Slot(chessWaitBackButton, 1), regQuit);
    if (regQuit) ShowPopup(chessPopupBack, false);
}

void ChessTableControll::chessOpenChessReview() {
    if (IsReplay()) return;
    core::SessionData::ReplayTableScene = "TableChessTuongScene";
    // The player leaves the table on the server first, as the back control does.
    leaveTableFor("ReviewMatchScene");
}

void ChessTableControll::Bind(engine::Binder& b) {
    BoardTable::Bind(b);
    b.Ref("board", board);
    b.Ref("squareTemplate", squareTemplate);
    b.Ref("redRow", redRow);
    b.Ref("blackRow", blackRow);
    b.Ref("capturedTemplate", capturedTemplate);
    b.Ref("rulesText", rulesText);
    b.List("clockTexts", clockTexts);
    b.List("pointTexts", pointTexts);
    b.List("checkBanners", checkBanners);
    b.List("resultLabels", resultLabels);
    b.Ref("resultPanel", resultPanel);
    b.Ref("resultText", resultText);
    b.Ref("startButton", startButton);
    b.Ref("drawButton", drawButton);
    b.Ref("surrenderButton", surrenderButton);
    b.Ref("reviewButton", reviewButton);
    b.Ref("inviteButton", inviteButton);
    b.Ref("chessPopupBack", chessPopupBack);
    b.List("chessWaitBackButton", chessWaitBackButton);
    b.Operation("chessBackToWaitRoom", &ChessTableControll::chessBackToWaitRoom);
    b.Operation("chessBackWait", &ChessTableControll::chessBackWait);
    b.List("levelTexts", levelTexts);
    b.Ref("chessInfoPopup", chessInfoPopup);
    b.Ref("chessInvitePopUp", chessInvitePopUp);
    b.List("resultSides", resultSides);
    b.Operation("chessShowInfoPopUp", &ChessTableControll::chessShowInfoPopUp);
    b.Ref("chessMediaPlayer", chessMediaPlayer);
    b.Ref("chessReviewFunctionMedia", chessReviewFunctionMedia);
    b.List("chessReviewText", chessReviewText);
    b.Ref("chessReviewMatchPopup", chessReviewMatchPopup);
    b.Ref("chessReviewMatchPopupEnd", chessReviewMatchPopupEnd);
    b.Ref("chessBlackPanel", chessBlackPanel);
    b.Operation("chessOpenChessReview", &ChessTableControll::chessOpenChessReview);
    b.Operation("chessBack", &ChessTableControll::chessBack);
    b.Operation("chessShowReviewMatchInfoPopup", &ChessTableControll::chessShowReviewMatchInfoPopup);
    b.Operation("chessShowReviewMatchInfoEndPopup", &ChessTableControll::chessShowReviewMatchInfoEndPopup);
    b.Operation("chessStarMatch", &ChessTableControll::chessStarMatch);
    b.Operation("chessAskDraw", &ChessTableControll::chessAskDraw);
    b.Operation("chessSurrender", &ChessTableControll::chessSurrender);
    b.Operation("chessClosePopupShowValue", &ChessTableControll::chessClosePopupShowValue);
    b.Operation("chessTapSquare", &ChessTableControll::chessTapSquare);
}

void ChessTableControll::CheckBindings(std::vector<engine::BindingProblem>& problems) const {
    BoardTable::CheckBindings(problems);
    if (!board.Get()) problems.push_back({"board", "the board's node is not bound"});
    if (!squareTemplate.Get()) problems.push_back({"squareTemplate", "the square template is not bound"});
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
