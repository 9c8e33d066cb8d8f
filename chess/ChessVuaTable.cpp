#include "chess/ChessVuaTable.h"

#include <algorithm>

#include "chess/ChessTable.h"
#include "core/AppUtils.h"
#include "core/OutgoingPacket.h"
#include "core/PacketError.h"
#include "core/ServerConnection.h"
#include "core/SessionData.h"
#include "engine/Binder.h"
#include "engine/Log.h"
#include "engine/Node.h"
#include "engine/Prefs.h"
#include "engine/Tween.h"
#include "engine/World.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "tables/TableNodes.h"
#include "tables/TableSeat.h"

namespace chess {

namespace {

using tables::Show;

// Squares lie this far apart on the board picture, the first one this far
// in from its lower-left corner.
constexpr float kSquareStep = 90.0f;
constexpr float kSquareInset = 45.0f;
// The promotion choices by the number each button sends: queen, rook, bishop, knight.
constexpr std::int32_t kChoiceCodes[4] = {16, 24, 33, 40};

void SetText(const engine::Ref<engine::Text>& text, const std::string& value) {
    if (engine::Text* t = text.Get()) t->SetText(value);
}

template <typename T>
T* Slot(const std::vector<engine::Ref<T>>& list, std::int32_t slot) {
    if (slot < 0 || static_cast<std::size_t>(slot) >= list.size()) return nullptr;
    return list[static_cast<std::size_t>(slot)].Get();
}

}  // namespace

std::string ChessFaceSprite(std::int32_t code) {
    const std::optional<std::int32_t> face = vua::FaceOf(code);
    return face ? "cv_" + std::to_string(*face) : std::string();
}

std::string CastlingKey(const std::string& place_path) { return "chess.castling." + place_path; }

ChessTableVuaControll::ChessTableVuaControll() : BoardTable(ChessVuaPolicy()) {
    OnPush("MOVE", &ChessTableVuaControll::chessRecvMove);
    OnPush("HIGHLIGHT", &ChessTableVuaControll::chessRecvHighlight);
    OnPush("START_MATCH", &ChessTableVuaControll::chessRecvStartMatch);
    OnPush("GAMEOVER", &ChessTableVuaControll::chessRecvGameOver);
    OnPush("CHANGE_PIECE", &ChessTableVuaControll::chessRecvChangePiece);
    OnPush("ASK_DRAW", &ChessTableVuaControll::chessRecvIgnored);
    OnPush("SET_PLAYER_POINT", &ChessTableVuaControll::chessRecvIgnored);
    OnPush("SET_PLAYER_STATUS", &ChessTableVuaControll::chessRecvIgnored);
}

std::optional<Side> ChessTableVuaControll::MyColor() const {
    if (!seats.IsSeated()) return std::nullopt;
    for (std::int32_t slot : {0, 1}) {
        const tables::TablePlayerInfo* record = seats.OfSlot(slot);
        if (record && IsOwnEntry(*record)) return slot == 0 ? Side::Red : Side::Black;
    }
    return std::nullopt;
}

engine::Node* ChessTableVuaControll::SquareNode(std::int32_t square) const {
    if (!vua::IsSquare(square) || static_cast<std::size_t>(square) >= squares_.size()) return nullptr;
    return squares_[static_cast<std::size_t>(square)].Get();
}

void ChessTableVuaControll::Start() {
    for (std::int32_t seat : {0, 1}) {
        tables::TableSeat* view = SeatView(seat);
        seat_rest_.push_back(view ? view->GetNode().AnchoredPosition() : engine::Vec2{});
    }
    BuildSquares();
    for (engine::Text* label : {Slot(resultLabels, 0), Slot(resultLabels, 1)}) {
        result_rest_.push_back(label ? label->GetNode().AnchoredPosition() : engine::Vec2{});
    }
    std::string rules = std::to_string(std::max(core::SessionData::ChessGameSeconds / 60, 0)) + "'/ván";
    rules += "\n" + TurnTimeText(core::SessionData::ChessTurnSeconds);
    SetText(rulesText, rules);
    Show(promotionPopup, false);
    GameTable::Start();
}

void ChessTableVuaControll::BuildSquares() {
    engine::Node* source = squareTemplate.Get();
    engine::Node* parent = board.Get();
    if (!source || !parent || !squares_.empty()) return;
    for (std::int32_t square = 0; square < vua::kSquareCount; ++square) {
        engine::Node* node = source->Clone(parent);
        node->SetName("Square" + std::to_string(square));
        node->SetActive(true);
        if (auto* button = node->GetComponent<engine::Button>()) {
            button->OnClick().AddListener([table = engine::Ref<ChessTableVuaControll>(this), square] {
                if (ChessTableVuaControll* t = table.Get()) t->chessTapSquare(square);
            });
        }
        squares_.emplace_back(node);
    }
    PlaceSquares();
    DrawBoard();
}

void ChessTableVuaControll::PlaceSquares() {
    for (std::int32_t square = 0; square < static_cast<std::int32_t>(squares_.size()); ++square) {
        engine::Node* node = squares_[static_cast<std::size_t>(square)].Get();
        if (!node) continue;
        std::int32_t rank = vua::RankOf(square), file = vua::FileOf(square);
        // From black's side a1 is at the top right and h8 at the bottom left.
        if (boardFlipped) {
            rank = 7 - rank;
            file = 7 - file;
        }
        node->SetAnchoredPosition({kSquareInset + file * kSquareStep, kSquareInset + rank * kSquareStep});
    }
}

void ChessTableVuaControll::OnBoardFlipped(bool flipped) {
    PlaceSquares();
    // The player's own seat stays at the bottom, beside the own back rank.
    for (std::int32_t seat : {0, 1}) {
        tables::TableSeat* view = SeatView(seat);
        if (!view || seat_rest_.size() < 2) continue;
        view->GetNode().SetAnchoredPosition(seat_rest_[static_cast<std::size_t>(flipped ? 1 - seat : seat)]);
    }
}

void ChessTableVuaControll::OnBoardSeatChanged(std::int32_t) { ShowStartButton(); }

void ChessTableVuaControll::ShowStartButton() {
    const bool owner_seated = seats.IsSeated() && seats.ownerSlot == seats.mySlot;
    Show(startButton, owner_seated && !isPlaying && seats.OfSlot(0) && seats.OfSlot(1));
    Show(drawButton, isPlaying && seats.IsSeated());
    Show(surrenderButton, isPlaying && seats.IsSeated());
}

void ChessTableVuaControll::DrawBoard() {
    for (std::int32_t square = 0; square < static_cast<std::int32_t>(squares_.size()); ++square) {
        engine::Node* node = SquareNode(square);
        if (!node) continue;
        const vua::Piece* piece = model.position.board.At(square);
        engine::Node* piece_node = node->Find("Piece");
        Show(piece_node, piece != nullptr);
        if (piece && piece_node) {
            if (auto* image = piece_node->GetComponent<engine::Image>()) image->SetSprite(ChessFaceSprite(piece->code));
            piece_node->SetAnchoredPosition({0, 0});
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
    DrawRow(redRow.Get(), model.whiteTaken);
    DrawRow(blackRow.Get(), model.blackTaken);
}

void ChessTableVuaControll::DrawRow(engine::Node* row, const std::vector<vua::Piece>& pieces) {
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
        // Side by side from the template's place, closer together when the row fills.
        const engine::Vec2 size = source->GetNode().SizeDelta();
        const engine::Vec2 first = source->GetNode().AnchoredPosition();
        const float room = row->SizeDelta().x - 2 * first.x;
        const float step = pieces.size() > 1 ? std::min(size.x * 0.75f, room / static_cast<float>(pieces.size() - 1))
                                             : 0.0f;
        node->SetAnchoredPosition({first.x + static_cast<float>(i) * step, first.y});
        if (auto* image = node->GetComponent<engine::Image>()) image->SetSprite(ChessFaceSprite(pieces[i].code));
    }
}

void ChessTableVuaControll::ClearHints() {
    hintSquares.clear();
    selectedSquare = -1;
}

void ChessTableVuaControll::chessTapSquare(int square) {
    if (!vua::IsSquare(square)) return;
    const bool hinted = std::find(hintSquares.begin(), hintSquares.end(), square) != hintSquares.end();
    if (hinted && vua::IsSquare(selectedSquare)) {
        const vua::Piece* mover = model.position.board.At(selectedSquare);
        const std::optional<Side> mine = MyColor();
        const std::int32_t from = selectedSquare;
        const bool promotes = vua::IsPromotion(model.position, from, square);
        ClearHints();
        DrawBoard();
        // Only the player's own pieces move; the hints of another piece only show.
        if (!mover || !mine || mover->side() != *mine || core::SessionData::ChessTableMode == "replay") return;
        if (promotes) {
            promotionFrom = from;
            promotionTo = square;
            chessUpdateNewFacePopUp(1);
            return;
        }
        SendPlay(from, square, 0);
        return;
    }
    if (!model.position.board.Occupied(square) || square == selectedSquare) {
        ClearHints();
    } else {
        hintSquares = vua::HintTargets(model.position, square);
        selectedSquare = square;
    }
    DrawBoard();
    // The piece that made the last move shows its hints but no selection ring.
    if (square == model.lastTo && model.position.board.Occupied(square)) {
        if (engine::Node* node = SquareNode(square)) {
            if (engine::Node* piece = node->Find("Piece")) Show(piece->Find("Glow"), false);
        }
    }
}

void ChessTableVuaControll::SendPlay(std::int32_t from, std::int32_t to, std::int32_t choice) {
    core::OutgoingPacket packet("PLAY");
    packet.WriteCommand();
    packet.WriteByte(from);
    packet.WriteByte(to);
    if (choice > 0) packet.WriteByte(choice);
    core::Request(*this, packet, [](ChessTableVuaControll& table, core::IncomingPacket&) {
        table.ClearHints();
        table.DrawBoard();
    });
}

void ChessTableVuaControll::chessUpdateNewFacePopUp(int open) {
    engine::Node* popup = promotionPopup.Get();
    if (!popup) return;
    GetWorld().Tweens().Kill(this, "promotion");
    if (open != 0) {
        const Side side = MyColor().value_or(Side::Red);
        for (std::size_t i = 0; i < promotionFaces.size() && i < 4; ++i) {
            if (engine::Image* face = promotionFaces[i].Get()) {
                face->SetSprite(ChessFaceSprite(side == Side::Red ? kChoiceCodes[i] : -kChoiceCodes[i]));
            }
        }
        popup->SetActive(true);
        popup->SetAnchoredPosition({0, 960});
        engine::Tweens::AnchoredPosition(popup, {0, 0}, kPopupSeconds).SetId(this, "promotion");
        return;
    }
    // Closed, the popup forgets its move: nothing is sent without a choice.
    promotionFrom = promotionTo = -1;
    engine::Tweens::AnchoredPosition(popup, {0, 960}, kPopupSeconds)
        .SetId(this, "promotion")
        .OnComplete([shown = promotionPopup] { Show(shown, false); });
}

void ChessTableVuaControll::chessUpdateNewFace(int choice) {
    // Each button sends its own number; the move is the one the popup was opened for.
    if (choice >= 1 && choice <= 4 && vua::IsSquare(promotionFrom) && vua::IsSquare(promotionTo)) {
        SendPlay(promotionFrom, promotionTo, choice);
    }
    chessUpdateNewFacePopUp(0);
}

std::optional<vua::CastlingRecord> ChessTableVuaControll::RememberedCastling() const {
    if (!isPlaying || core::SessionData::ChessPlacePath.empty()) return std::nullopt;
    const std::string text = engine::Prefs::Default().GetString(CastlingKey(core::SessionData::ChessPlacePath));
    return text.empty() ? std::nullopt : vua::ReadCastlingText(text);
}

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
    isPlaying = seats.isPlaying;
    vua::ApplySnapshotBlock(model, *block.value, RememberedCastling());
    ClearHints();
    DrawBoard();
    ShowStartButton();
}

void ChessTableVuaControll::chessRecvMove(core::IncomingPacket& packet) {
    const Read<vua::MovePush> move = vua::ReadMovePush(packet, model.position.board);
    if (!move) {
        engine::Log::Warning("ChessTableVuaControll: MOVE dropped: " + move.error);
        return;
    }
    const vua::MoveEffects effects = vua::ApplyMove(model, *move.value);
    RememberCastling();
    ClearHints();
    DrawBoard();
    StartRoutine(slidePiece(move.value->from, move.value->to, kSlideSeconds));
    if (effects.rookFrom >= 0) StartRoutine(slidePiece(effects.rookFrom, effects.rookTo, kRookSlideSeconds));
}

engine::Routine ChessTableVuaControll::slidePiece(std::int32_t from, std::int32_t to, float seconds) {
    engine::Node* target = SquareNode(to);
    engine::Node* origin = SquareNode(from);
    engine::Node* piece = target ? target->Find("Piece") : nullptr;
    if (!piece || !origin) co_return;
    // The model has moved already; the piece is drawn from its old square to its new one.
    piece->SetAnchoredPosition(origin->AnchoredPosition() - target->AnchoredPosition());
    engine::Tweens::AnchoredPosition(piece, {0, 0}, seconds).SetId(this, "slide" + std::to_string(to));
    co_await engine::WaitSeconds(seconds);
}

void ChessTableVuaControll::chessRecvChangePiece(core::IncomingPacket& packet) {
    const Read<vua::ChangePiece> change = vua::ReadChangePiece(packet, model);
    if (!change) {
        engine::Log::Warning("ChessTableVuaControll: CHANGE_PIECE dropped: " + change.error);
        return;
    }
    vua::ApplyChangePiece(model, *change.value);
    StartRoutine(changePiece(change.value->square, change.value->code));
}

engine::Routine ChessTableVuaControll::changePiece(std::int32_t square, std::int32_t code) {
    engine::Node* node = SquareNode(square);
    engine::Node* piece = node ? node->Find("Piece") : nullptr;
    auto* image = piece ? piece->GetComponent<engine::Image>() : nullptr;
    if (!image) co_return;
    // The pawn is still shown while it slides; then it turns edge-on and shows its new piece.
    const vua::Piece* promoted = model.position.board.At(square);
    const std::int32_t id = promoted ? promoted->id : 0;
    image->SetSprite(ChessFaceSprite(id));
    co_await engine::WaitSeconds(kChangeDelaySeconds);
    const std::string tween = "change" + std::to_string(square);
    engine::Tweens::LocalRotate(piece, {0, 90, 0}, kFlipSeconds).SetId(this, tween);
    co_await engine::WaitSeconds(kFlipSeconds);
    GetWorld().Tweens().Kill(this, tween);
    engine::Node* still_node = SquareNode(square);
    engine::Node* still = still_node ? still_node->Find("Piece") : nullptr;
    if (!still) co_return;
    still->SetLocalEulerAngles({0, 0, 0});
    const vua::Piece* now = model.position.board.At(square);
    auto* shown = still->GetComponent<engine::Image>();
    if (shown && now && now->id == id) shown->SetSprite(ChessFaceSprite(now->code));
    (void)code;
}

void ChessTableVuaControll::chessRecvHighlight(core::IncomingPacket& packet) {
    const Read<std::int32_t> square = vua::ReadHighlight(packet);
    if (!square) {
        engine::Log::Warning("ChessTableVuaControll: HIGHLIGHT dropped: " + square.error);
        return;
    }
    // The banner of the side whose king stands on the square (the turn's side otherwise).
    const vua::Piece* king = model.position.board.At(*square.value);
    const std::int32_t slot = king && king->kind() == vua::Kind::King ? (king->side() == Side::Red ? 0 : 1) : turnSlot;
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
        CancelInvoke("hideKingCheck");
        Invoke("hideKingCheck", kKingMarkSeconds, [shown = engine::Ref<engine::Node>(check)] { Show(shown, false); });
    }
}

void ChessTableVuaControll::chessRecvStartMatch(core::IncomingPacket& packet) {
    loadPlayerMatchPoint(packet);
    for (const auto& [slot, points] : matchPoints) {
        if (engine::Text* text = Slot(pointTexts, slot)) text->SetText(std::to_string(points));
    }
    const Read<vua::BoardBlock> block = vua::ReadBoardBlock(packet);
    if (!block) {
        engine::Log::Warning("ChessTableVuaControll: START_MATCH's board is refused: " + block.error);
    } else {
        vua::ApplyStartMatchBlock(model, *block.value);
    }
    isPlaying = true;
    RememberCastling();
    Show(sitButton, false);
    Show(standButton, false);
    Show(resultPanel, false);
    chessUpdateNewFacePopUp(0);
    for (std::int32_t slot : {0, 1}) {
        if (engine::Text* label = Slot(resultLabels, slot)) label->GetNode().SetActive(false);
        if (engine::Text* clock = Slot(clockTexts, slot)) clock->SetText("");
    }
    ClearHints();
    DrawBoard();
    ShowStartButton();
    GameTable::PlayUISound("start_match");
}

void ChessTableVuaControll::OnTurnChanged(const tables::TurnFields& turn) {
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

void ChessTableVuaControll::StartClock(std::int32_t slot, std::int32_t seconds) {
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

void ChessTableVuaControll::ShowClock(std::int32_t slot) {
    if (engine::Text* clock = Slot(clockTexts, slot)) clock->SetText(ClockText(matchClockSeconds));
}

void ChessTableVuaControll::OnMatchClockTick(std::int32_t) { ShowClock(turnSlot); }

void ChessTableVuaControll::chessRecvGameOver(core::IncomingPacket& packet) {
    isPlaying = false;
    StopMatchClock();
    StopTurnRing();
    chessUpdateNewFacePopUp(0);
    if (!core::SessionData::ChessPlacePath.empty()) {
        engine::Prefs::Default().DeleteKey(CastlingKey(core::SessionData::ChessPlacePath));
    }
    std::string own_result;
    try {
        const std::int32_t count = packet.ReadByte();
        for (std::int32_t i = 0; i < count; ++i) {
            const std::int32_t slot = packet.ReadByte();
            packet.ReadByte();
            const std::int64_t change = packet.ReadInt64();
            if (slot != 0 && slot != 1) {
                engine::Log::Warning("ChessTableVuaControll: GAMEOVER names slot " + std::to_string(slot) +
                                     "; skipped");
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
                if (tables::TableSeat* view = SeatView(record->seat)) {
                    view->ShowBalance(record->chip + change, tables::BalanceFormat::Full, false);
                }
            }
            if (slot == seats.mySlot && seats.IsSeated()) {
                own_result = change > 0 ? "Bạn đã thắng" : change < 0 ? "Bạn đã thua" : "Ván cờ hòa";
                GameTable::PlayEffectSound(change >= 0 ? "win" : "lost");
            }
        }
    } catch (const core::PacketError& error) {
        engine::Log::Warning(std::string("ChessTableVuaControll: GAMEOVER ends early: ") + error.what());
    }
    if (!own_result.empty()) {
        SetText(resultText, own_result);
        Show(resultPanel, true);
    }
    if (seats.IsSeated()) {
        Show(standButton, core::SessionData::ClientMode != 0);
        Show(sitButton, core::SessionData::ClientMode == 0);
    }
    ShowStartButton();
}

engine::Routine ChessTableVuaControll::riseResult(std::int32_t slot) {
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

void ChessTableVuaControll::chessRecvIgnored(core::IncomingPacket&) {}

void ChessTableVuaControll::chessStarMatch() {
    core::OutgoingPacket packet("START_MATCH");
    packet.WriteCommand();
    core::Request(*this, packet, [](ChessTableVuaControll& table, core::IncomingPacket&) {
        Show(table.startButton, false);
    });
}

void ChessTableVuaControll::chessAskDraw() {
    core::OutgoingPacket packet("ASK_DRAW");
    packet.WriteCommand();
    core::Request(*this, packet, [](ChessTableVuaControll&, core::IncomingPacket&) {});
}

void ChessTableVuaControll::chessSurrender() {
    core::OutgoingPacket packet("SURRENDER");
    packet.WriteCommand();
    core::Request(*this, packet, [](ChessTableVuaControll&, core::IncomingPacket&) {});
}

void ChessTableVuaControll::chessClosePopupShowValue() { Show(resultPanel, false); }

void ChessTableVuaControll::Bind(engine::Binder& b) {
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
    b.Ref("promotionPopup", promotionPopup);
    b.List("promotionFaces", promotionFaces);
    b.Operation("chessStarMatch", &ChessTableVuaControll::chessStarMatch);
    b.Operation("chessAskDraw", &ChessTableVuaControll::chessAskDraw);
    b.Operation("chessSurrender", &ChessTableVuaControll::chessSurrender);
    b.Operation("chessClosePopupShowValue", &ChessTableVuaControll::chessClosePopupShowValue);
    b.Operation("chessTapSquare", &ChessTableVuaControll::chessTapSquare);
    b.Operation("chessUpdateNewFace", &ChessTableVuaControll::chessUpdateNewFace);
    b.Operation("chessUpdateNewFacePopUp", &ChessTableVuaControll::chessUpdateNewFacePopUp);
}

void ChessTableVuaControll::CheckBindings(std::vector<engine::BindingProblem>& problems) const {
    BoardTable::CheckBindings(problems);
    if (!board.Get()) problems.push_back({"board", "the board's node is not bound"});
    if (!squareTemplate.Get()) problems.push_back({"squareTemplate", "the square template is not bound"});
    if (!promotionPopup.Get()) problems.push_back({"promotionPopup", "the promotion choice is not bound"});
}

}  // namespace chess
