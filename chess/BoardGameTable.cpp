/*
 * Runs the on-screen side of a two-player board game table, while a derived class supplies the
 * board model through virtual calls. Start builds one clickable node per square; a tap goes to
 * chessTapSquare, which either changes the selection or passes a move to PlayMove and so to the
 * server. Pushes come back through the handlers registered in the constructor and change the
 * shared state (isPlaying, turnSlot, selectedSquare, hintSquares). The squares are then repainted
 * by the game's DrawBoard, which works through DrawSquare and DrawRowNodes. Start must run before
 * any square can be drawn or a flip can move the seats, since it fills squares_ and seat_rest_.
 */
#include "chess/BoardGameTable.h"

#include <algorithm>
#include <cstdio>

#include "core/OutgoingPacket.h"
#include "core/PacketError.h"
#include "core/ServerConnection.h"
#include "core/SessionData.h"
#include "engine/Binder.h"
#include "engine/Log.h"
#include "engine/NamedSlots.h"
#include "engine/Node.h"
#include "engine/Tween.h"
#include "engine/World.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "tables/TableNodes.h"
#include "tables/TableSeat.h"

namespace chess {

using tables::SetText;
using tables::Show;

// Minutes are not split into hours: 125 gives "2:05" and 3600 gives "60:00".
std::string ClockText(std::int32_t seconds) {
    // Without the clamp a clock at -5 would print as "0:-5", because the remainder keeps the sign.
    seconds = std::max(seconds, 0);
    char buffer[32];
    std::snprintf(buffer, sizeof buffer, "%d:%02d", seconds / 60, seconds % 60);
    return buffer;
}

// Whole minutes are cut, not rounded: 59 gives "59s/nước", 60 and 90 both give "1'/nước", and 0
// gives "0s/nước".
std::string TurnTimeText(std::int32_t turn_seconds) {
    if (turn_seconds < 0) return "∞'/nước";
    if (turn_seconds < 60) return std::to_string(turn_seconds) + "s/nước";
    return std::to_string(turn_seconds / 60) + "'/nước";
}

tables::TablePolicy BoardGamePolicy(std::string_view controller, std::string_view game_code,
                                    std::string_view title) {
    tables::TablePolicy p;
    p.controller = controller;
    p.gameCode = game_code;
    p.titlePrefix = title;
    p.titleSuffix = " Gold";
    p.seatCount = 2;
    p.seatOrder = tables::SeatOrder::Fixed;
    p.ownSeatBy = tables::OwnSeatBy::UserId;
    // The constructor gives handlers to some of these names; a push the game wants has to be in
    // this list as well as registered with OnPush.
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

// Registers the pushes whose handling is the same for each game built on this class. Three of them
// take the empty handler, so they arrive and change nothing here.
BoardGameTable::BoardGameTable(const tables::TablePolicy& policy) : BoardTable(policy) {
    OnPush("HIGHLIGHT", &BoardGameTable::chessRecvHighlight);
    OnPush("START_MATCH", &BoardGameTable::chessRecvStartMatch);
    OnPush("GAMEOVER", &BoardGameTable::chessRecvGameOver);
    OnPush("ASK_DRAW", &BoardGameTable::chessRecvIgnored);
    OnPush("SET_PLAYER_POINT", &BoardGameTable::chessRecvIgnored);
    OnPush("SET_PLAYER_STATUS", &BoardGameTable::chessRecvIgnored);
}

// Finds the colour from the seat records, not from the seat number: slot 0 is red and slot 1 is
// black, whichever way the board is turned. A seated player whose own record is in neither slot
// gets nullopt, and chessTapSquare then plays no move.
std::optional<Side> BoardGameTable::MyColor() const {
    if (!seats.IsSeated()) return std::nullopt;
    for (std::int32_t slot : {0, 1}) {
        const tables::TablePlayerInfo* record = seats.OfSlot(slot);
        if (record && IsOwnEntry(*record)) return slot == 0 ? Side::Red : Side::Black;
    }
    return std::nullopt;
}

// Gives null for -1, for an index past the built squares and for a node that is gone, so callers
// test the result instead of the index.
engine::Node* BoardGameTable::SquareNode(std::int32_t square) const {
    if (square < 0 || static_cast<std::size_t>(square) >= squares_.size()) return nullptr;
    return squares_[static_cast<std::size_t>(square)].Get();
}

// Reads the session's mode at each call, so the answer changes as soon as chessBack sets the mode
// to "play".
bool BoardGameTable::IsReplay() const { return core::SessionData::ChessTableMode == "replay"; }

std::string BoardGameTable::ReplayGameCode() const { return core::SessionData::ChessMatchKey; }

// Stores the resting places before anything moves, builds the board, then splits: replay mode goes
// to StartReplay and returns without running GameTable::Start.
void BoardGameTable::Start() {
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
        // A missing view still adds an entry, so that the index in seat_rest_ remains the seat
        // number.
        seat_rest_.push_back(view ? view->GetNode().AnchoredPosition() : engine::Vec2{});
    }
    BuildSquares();
    for (engine::Text* label : {engine::SlotOf(resultLabels, 0), engine::SlotOf(resultLabels, 1)}) {
        result_rest_.push_back(label ? label->GetNode().AnchoredPosition() : engine::Vec2{});
    }
    if (IsReplay()) {
        StartReplay();
        return;
    }
    Show(chessMediaPlayer.Get() ? &chessMediaPlayer.Get()->GetNode() : nullptr, false);
    // Seconds become whole minutes, so 600 reads "10'/ván"; a negative setting reads as 0.
    std::string rules = std::to_string(std::max(core::SessionData::ChessGameSeconds / 60, 0)) + "'/ván";
    rules += "\n" + TurnTimeText(core::SessionData::ChessTurnSeconds);
    SetText(rulesText, rules);
    GameTable::Start();
}

void BoardGameTable::OnDestroy() {
    // The player is given this table as its ReplaySteps, so the link is cut before the table goes
    // away.
    if (ReplayMediaPlayer* player = chessMediaPlayer.Get()) player->Attach(nullptr);
    GameTable::OnDestroy();
}

// Called from Start and not from the constructor, because SquareCount, SquarePlace and DrawBoard
// are pure virtual and exist only once the derived object is built. A second call does nothing, as
// squares_ is no longer empty.
void BoardGameTable::BuildSquares() {
    engine::Node* source = squareTemplate.Get();
    engine::Node* parent = board.Get();
    if (!source || !parent || !squares_.empty()) return;
    for (std::int32_t square = 0; square < SquareCount(); ++square) {
        engine::Node* node = source->Clone(parent);
        node->SetName("Square" + std::to_string(square));
        // The template is hidden in the layout, so its copy has to be switched on.
        node->SetActive(true);
        if (auto* button = node->GetComponent<engine::Button>()) {
            // The click holds a reference that is looked up again at each tap, so a tap after the
            // table is gone does nothing. The index is copied, which ties each button to its own
            // square.
            button->OnClick().AddListener([table = engine::Ref<BoardGameTable>(this), square] {
                if (BoardGameTable* t = table.Get()) t->chessTapSquare(square);
            });
        }
        squares_.emplace_back(node);
    }
    PlaceSquares();
    DrawBoard();
}

// Only positions change on a flip; squares_ keeps its order. A tap therefore reports the same
// model square from either side of the board.
void BoardGameTable::PlaceSquares() {
    for (std::int32_t square = 0; square < static_cast<std::int32_t>(squares_.size()); ++square) {
        if (engine::Node* node = squares_[static_cast<std::size_t>(square)].Get()) {
            node->SetAnchoredPosition(SquarePlace(square, boardFlipped));
        }
    }
}

void BoardGameTable::OnBoardFlipped(bool flipped) {
    PlaceSquares();
    // The player's own seat stays at the bottom, beside the own back rank.
    for (std::int32_t seat : {0, 1}) {
        tables::TableSeat* view = SeatView(seat);
        // seat_rest_ is filled in Start, so a flip before that leaves the seats where they are.
        if (!view || seat_rest_.size() < 2) continue;
        // Flipped, seat 0 takes the stored place of seat 1 and the reverse. Working from stored
        // places rather than current ones means that repeated flips cannot drift.
        view->GetNode().SetAnchoredPosition(seat_rest_[static_cast<std::size_t>(flipped ? 1 - seat : seat)]);
    }
}

void BoardGameTable::OnBoardSeatChanged(std::int32_t) { ShowStartButton(); }

// Derives all three buttons from the current seats and isPlaying, so it has to be called after
// either changes. Starting needs the player to sit in the owner's slot, no running match and both
// slots taken; draw and surrender need only a seat in a running match.
void BoardGameTable::ShowStartButton() {
    const bool owner_seated = seats.IsSeated() && seats.ownerSlot == seats.mySlot;
    Show(startButton, owner_seated && !isPlaying && seats.OfSlot(0) && seats.OfSlot(1));
    Show(drawButton, isPlaying && seats.IsSeated());
    Show(surrenderButton, isPlaying && seats.IsSeated());
}

// Repaints one square completely from the arguments, selectedSquare and hintSquares. An empty
// sprite name means an empty square, whose piece node is hidden and otherwise left as it was.
void BoardGameTable::DrawSquare(std::int32_t square, const std::string& sprite, bool last_from, bool last_to) {
    engine::Node* node = SquareNode(square);
    if (!node) return;
    engine::Node* piece_node = node->Find("Piece");
    const bool occupied = !sprite.empty();
    Show(piece_node, occupied);
    if (occupied && piece_node) {
        if (auto* image = piece_node->GetComponent<engine::Image>()) image->SetSprite(sprite);
        // A slide or a turn may have left the node moved, scaled or rotated, so a redraw puts it
        // flat on its square again.
        piece_node->SetAnchoredPosition({0, 0});
        piece_node->SetLocalScale({1, 1, 1});
        piece_node->SetLocalEulerAngles({0, 0, 0});
        Show(piece_node->Find("Glow"), square == selectedSquare);
        Show(piece_node->Find("LastMove"), last_to);
        // The check mark is not part of what is drawn from the model: chessRecvHighlight sets it
        // directly on the node, and a redraw of the square takes it off.
        Show(piece_node->Find("Check"), false);
    }
    const bool hinted = std::find(hintSquares.begin(), hintSquares.end(), square) != hintSquares.end();
    if (engine::Node* hint = node->Find("Hint")) {
        hint->SetActive(hinted);
        // A capture hint is drawn above the piece it takes.
        if (hinted && occupied) {
            hint->SetAsLastSibling();
        } else {
            hint->SetAsFirstSibling();
        }
    }
    Show(node->Find("From"), last_from);
}

// Brings the row to exactly `count` pieces by reusing the nodes it has, destroying the surplus and
// cloning what is lacking. Nodes are reused in child order, so `dress` must set the whole face and
// not count on what a node showed before.
void BoardGameTable::DrawRowNodes(engine::Node* row, std::size_t count,
                                  const std::function<void(engine::Node*, std::size_t)>& dress) {
    engine::Image* source = capturedTemplate.Get();
    if (!row || !source) return;
    std::vector<engine::Node*> shown;
    for (const auto& child : row->Children()) {
        // The template may itself lie in the row; it must be neither dressed as a piece nor
        // destroyed, since later clones come from it.
        if (child.get() != &source->GetNode()) shown.push_back(child.get());
    }
    for (std::size_t i = count; i < shown.size(); ++i) engine::Destroy(shown[i]);
    // The row's strip shows only while it holds a piece: an empty dark bar
    // beside the board reads as something missing.
    if (auto* strip = row->GetComponent<engine::Image>()) strip->SetEnabled(count > 0);
    // The pieces lie in a line from the template's place, each partly over
    // the one before, closer together when the row fills.
    const engine::Vec2 size = source->GetNode().SizeDelta();
    const engine::Vec2 first = source->GetNode().AnchoredPosition();
    // The template's left offset is kept free at both ends of the row.
    const float room = row->SizeDelta().x - 2 * first.x;
    // With a row 300 wide, an offset of 20 and pieces 50 wide, room is 260. Five pieces stand
    // min(30, 65) = 30 apart, fourteen stand min(30, 20) = 20 apart. A single piece takes step 0,
    // which also avoids dividing by zero.
    const float step = count > 1 ? std::min(size.x * 0.6f, room / static_cast<float>(count - 1)) : 0.0f;
    for (std::size_t i = 0; i < count; ++i) {
        engine::Node* node = i < shown.size() ? shown[i] : source->GetNode().Clone(row);
        // RowNode looks pieces up by this name, so the number has to follow the position in the
        // row.
        node->SetName("Captured" + std::to_string(i));
        node->SetActive(true);
        node->SetAnchoredPosition({first.x + static_cast<float>(i) * step, first.y});
        node->SetLocalEulerAngles({0, 0, 0});
        node->SetLocalScale({1, 1, 1});
        dress(node, i);
    }
}

// Relies on the names DrawRowNodes gave; an index the row does not hold gives null.
engine::Node* BoardGameTable::RowNode(Side side, std::size_t index) const {
    engine::Node* row = side == Side::Red ? redRow.Get() : blackRow.Get();
    return row ? row->Find("Captured" + std::to_string(index)) : nullptr;
}

// Changes the state only. The marks stay on screen until the caller draws the board.
void BoardGameTable::ClearHints() {
    hintSquares.clear();
    selectedSquare = -1;
}

// Decides in order: a hinted square completes the selection, an empty or already selected square
// clears it, and another piece becomes the new selection. The hint test comes first so that
// tapping an enemy piece that can be taken captures it instead of selecting it.
void BoardGameTable::chessTapSquare(int square) {
    // The layout can call this as an operation too, so the index is checked here and not only by
    // the square buttons.
    if (square < 0 || square >= SquareCount()) return;
    const bool hinted = std::find(hintSquares.begin(), hintSquares.end(), square) != hintSquares.end();
    if (hinted && selectedSquare >= 0) {
        // Mover and origin are read before ClearHints, which sets selectedSquare to -1.
        const std::optional<Side> mover = SideAt(selectedSquare);
        const std::optional<Side> mine = MyColor();
        const std::int32_t from = selectedSquare;
        ClearHints();
        DrawBoard();
        // Only the player's own pieces move; the hints of another piece only show.
        if (!mover || !mine || *mover != *mine || IsReplay()) return;
        PlayMove(from, square);
        return;
    }
    if (!SideAt(square) || square == selectedSquare) {
        ClearHints();
    } else {
        hintSquares = HintsAt(square);
        selectedSquare = square;
    }
    DrawBoard();
    // The piece that made the last move shows its hints but no selection ring.
    if (square == LastMoveTo() && SideAt(square)) {
        // This follows DrawBoard because DrawSquare lights the ring for selectedSquare. The square
        // stays selected, so a second tap still clears it.
        if (engine::Node* node = SquareNode(square)) {
            if (engine::Node* piece = node->Find("Piece")) Show(piece->Find("Glow"), false);
        }
    }
}

// Writes the two squares as bytes, and a third byte only for a choice above 0; the default
// PlayMove passes 0 and sends two. The reply only clears the selection and redraws, and does not
// itself move a piece in the model.
void BoardGameTable::SendPlay(std::int32_t from, std::int32_t to, std::int32_t choice) {
    core::OutgoingPacket packet("PLAY");
    packet.WriteCommand();
    packet.WriteByte(from);
    packet.WriteByte(to);
    if (choice > 0) packet.WriteByte(choice);
    core::Request(*this, packet, [](BoardGameTable& table, core::IncomingPacket&) {
        table.ClearHints();
        table.DrawBoard();
    });
}

// The order matters: routines are stopped first so none can start a tween or swap a picture later,
// then the tweens are killed, and only then does DrawBoard put the pieces in place. Drawing
// earlier would let a live tween move them again.
void BoardGameTable::EndPieceAnimations() {
    StopRoutine(piece_animation_);
    piece_animation_ = {};
    for (engine::RoutineHandle flip : flips_) StopRoutine(flip);
    flips_.clear();
    GetWorld().Tweens().Kill(this, "pieces");
    DrawBoard();
}

// Only the first half is animated: the piece tilts to 90 degrees over kFlipSeconds, then snaps
// flat with the new picture. The strings are taken by value because the routine lives on past the
// caller's statement.
engine::Routine BoardGameTable::turnOver(engine::Ref<engine::Node> piece, std::string before, std::string after) {
    engine::Node* node = piece.Get();
    auto* image = node ? node->GetComponent<engine::Image>() : nullptr;
    if (!image) co_return;
    image->SetSprite(before);
    // The shared id lets EndPieceAnimations kill this tween together with the others.
    engine::Tweens::LocalRotate(node, {90, 0, 0}, kFlipSeconds).SetId(this, "pieces");
    co_await engine::WaitSeconds(kFlipSeconds);
    // The node may have been destroyed during the wait, so it is looked up again.
    engine::Node* still = piece.Get();
    if (!still) co_return;
    // The tween's last step would come after this one in the frame: it ends here.
    GetWorld().Tweens().Kill(still);
    still->SetLocalEulerAngles({0, 0, 0});
    if (auto* shown = still->GetComponent<engine::Image>()) shown->SetSprite(after);
}

// A packet that is too short or names a square off the board is logged and dropped before anything
// on screen changes.
void BoardGameTable::chessRecvHighlight(core::IncomingPacket& packet) {
    std::int32_t square = -1;
    try {
        square = packet.ReadByte();
    } catch (const core::PacketError& error) {
        engine::Log::Warning(std::string(Policy().controller) + ": HIGHLIGHT ends early: " + error.what());
        return;
    }
    if (square < 0 || square >= SquareCount()) {
        engine::Log::Warning(std::string(Policy().controller) + ": HIGHLIGHT dropped: square " +
                             std::to_string(square) + " is off the board");
        return;
    }
    const std::int32_t slot = CheckedSlot(square);
    if (engine::Node* banner = engine::SlotOf(checkBanners, slot)) {
        banner->SetActive(true);
        const std::string name = "hideCheck" + std::to_string(slot);
        // The timer is per slot and starts afresh: a second check 3 s after the first keeps the
        // banner until 7 s, not 4 s.
        CancelInvoke(name);
        Invoke(name, kCheckBannerSeconds, [shown = engine::Ref<engine::Node>(banner)] { Show(shown, false); });
    }
    engine::Node* node = SquareNode(square);
    engine::Node* piece = node ? node->Find("Piece") : nullptr;
    if (engine::Node* check = piece ? piece->Find("Check") : nullptr) {
        check->SetActive(true);
        CancelInvoke("hideKingCheck");
        Invoke("hideKingCheck", kKingBlinkSeconds, [shown = engine::Ref<engine::Node>(check)] { Show(shown, false); });
    }
}

// The packet is read in sequence, points first and then the board section in ResetBoard, so these
// two calls cannot change places. The screen is cleared and drawn after both.
void BoardGameTable::chessRecvStartMatch(core::IncomingPacket& packet) {
    loadPlayerMatchPoint(packet);
    for (const auto& [slot, points] : matchPoints) {
        if (engine::Text* text = engine::SlotOf(pointTexts, slot)) text->SetText(std::to_string(points));
    }
    ResetBoard(packet);
    isPlaying = true;
    Show(sitButton, false);
    Show(standButton, false);
    Show(resultPanel, false);
    for (std::int32_t slot : {0, 1}) {
        if (engine::Text* label = engine::SlotOf(resultLabels, slot)) label->GetNode().SetActive(false);
        // An empty text also hides the clock's box, until StartClock gives the side a time.
        WriteClock(slot, "");
    }
    ClearHints();
    DrawBoard();
    // Called after DrawBoard so that a game that slides its pieces starts from nodes already in
    // their places.
    OnBoardReset();
    // Needs isPlaying already true, so that the start button goes and draw and surrender appear.
    ShowStartButton();
    GameTable::PlayUISound("start_match");
}

// A slot other than 0 or 1 is ignored and the running clock goes on. With a turnDuration of 30 the
// ring is shown at 29/30.
void BoardGameTable::OnTurnChanged(const tables::TurnFields& turn) {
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

// Marks the side to move in amber and the other in white; the waiting side's text keeps the last
// time written.
void BoardGameTable::StartClock(std::int32_t slot, std::int32_t seconds) {
    // Later ticks write to turnSlot, and the default CheckedSlot reads it for HIGHLIGHT.
    turnSlot = slot;
    for (std::int32_t s : {0, 1}) {
        if (engine::Text* clock = engine::SlotOf(clockTexts, s)) {
            clock->SetColor(s == slot ? engine::Color{1.0f, 190 / 255.0f, 19 / 255.0f, 1.0f} : engine::Color::White());
        }
    }
    // The framework's one match clock: a new turn only restarts what it counts.
    StartMatchClock(seconds);
    // Shows the new time at once instead of at the next tick; it reads matchClockSeconds, so it
    // follows StartMatchClock.
    ShowClock(slot);
}

void BoardGameTable::ShowClock(std::int32_t slot) { WriteClock(slot, ClockText(matchClockSeconds)); }

void BoardGameTable::WriteClock(std::int32_t slot, const std::string& text) {
    engine::Text* clock = engine::SlotOf(clockTexts, slot);
    if (!clock) return;
    clock->SetText(text);
    // The clock's box shows only while it shows a time: an empty dark box
    // under a name reads as something missing.
    if (engine::Node* box = clock->GetNode().Parent()) {
        if (auto* backdrop = box->GetComponent<engine::Image>()) backdrop->SetEnabled(!text.empty());
    }
}

// The clock belongs to the side whose turn it is, so each tick rewrites only that side's text.
void BoardGameTable::OnMatchClockTick(std::int32_t) { ShowClock(turnSlot); }

void BoardGameTable::chessRecvIgnored(core::IncomingPacket&) {}

// The reply only hides the button; the board and isPlaying change when START_MATCH arrives as a
// push.
void BoardGameTable::chessStarMatch() {
    core::OutgoingPacket packet("START_MATCH");
    packet.WriteCommand();
    core::Request(*this, packet, [](BoardGameTable& table, core::IncomingPacket&) {
        Show(table.startButton, false);
    });
}

// Nothing is done with the reply, and a pushed ASK_DRAW goes to chessRecvIgnored.
void BoardGameTable::chessAskDraw() {
    core::OutgoingPacket packet("ASK_DRAW");
    packet.WriteCommand();
    core::Request(*this, packet, [](BoardGameTable&, core::IncomingPacket&) {});
}

void BoardGameTable::chessSurrender() {
    core::OutgoingPacket packet("SURRENDER");
    packet.WriteCommand();
    core::Request(*this, packet, [](BoardGameTable&, core::IncomingPacket&) {});
}

// Slides the popup to the centre, or up to y 960 and hides it once the slide is over. The dark
// panel switches at once. The timer is named after the node, so popups that share this method need
// different node names.
void BoardGameTable::ShowPopup(const engine::Ref<engine::Node>& popup, bool show) {
    engine::Node* node = popup.Get();
    if (!node) return;
    const std::string hide = "hide" + node->Name();
    // Without this, a popup reopened within 0.3 s of closing would be hidden by the earlier close.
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

// In a live table the leave popup opens only for a seated player in a running match, and only if
// that popup is bound; otherwise showNoti takes over.
void BoardGameTable::chessBack() {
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
    // The mode outlives the scene, so it is reset before loading; a table opened next would
    // otherwise start as a replay.
    core::SessionData::ChessTableMode = "play";
    GetWorld().LoadScene(scene);
}

// An empty seat outside replay mode opens the invitation when that popup is bound. If there is no
// record or no player popup, the base table's showPlayerInfo takes the call.
void BoardGameTable::chessShowInfoPopUp(int seat) {
    // The seat number comes from the layout, so it is checked before the record is looked up.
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

// The two controls are set on opening only, so exactly one shows, according to regQuit.
void BoardGameTable::chessBackToWaitRoom(bool open) {
    if (open) {
        Show(engine::SlotOf(chessWaitBackButton, 0), !regQuit);
        Show(engine::SlotOf(chessWaitBackButton, 1), regQuit);
    }
    ShowPopup(chessPopupBack, open);
}

// Only asks for the change. The controls switch in OnLeaveRegistrationChanged, so a request that
// is not accepted leaves them as they are.
void BoardGameTable::chessBackWait(int registered) { RequestLeaveRegistration(registered != 0); }

// Registering also closes the popup, while cancelling leaves it open with the register control
// showing again.
void BoardGameTable::OnLeaveRegistrationChanged() {
    Show(engine::SlotOf(chessWaitBackButton, 0), !regQuit);
    Show(engine::SlotOf(chessWaitBackButton, 1), regQuit);
    if (regQuit) ShowPopup(chessPopupBack, false);
}

// The strings are the names the layout uses, so renaming one here breaks its link to the layout
// even though the code still compiles.
void BoardGameTable::Bind(engine::Binder& b) {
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
    b.List("levelTexts", levelTexts);
    b.Ref("inviteButton", inviteButton);
    b.Ref("chessPopupBack", chessPopupBack);
    b.List("chessWaitBackButton", chessWaitBackButton);
    b.Operation("chessBackToWaitRoom", &BoardGameTable::chessBackToWaitRoom);
    b.Operation("chessBackWait", &BoardGameTable::chessBackWait);
    b.Ref("chessInfoPopup", chessInfoPopup);
    b.Ref("chessInvitePopUp", chessInvitePopUp);
    b.List("resultSides", resultSides);
    b.Operation("chessShowInfoPopUp", &BoardGameTable::chessShowInfoPopUp);
    b.Ref("chessMediaPlayer", chessMediaPlayer);
    b.Ref("chessReviewFunctionMedia", chessReviewFunctionMedia);
    b.List("chessReviewText", chessReviewText);
    b.Ref("chessReviewMatchPopup", chessReviewMatchPopup);
    b.Ref("chessReviewMatchPopupEnd", chessReviewMatchPopupEnd);
    b.Ref("chessBlackPanel", chessBlackPanel);
    b.Operation("chessOpenChessReview", &BoardGameTable::chessOpenChessReview);
    b.Operation("chessBack", &BoardGameTable::chessBack);
    b.Operation("chessShowReviewMatchInfoPopup", &BoardGameTable::chessShowReviewMatchInfoPopup);
    b.Operation("chessShowReviewMatchInfoEndPopup", &BoardGameTable::chessShowReviewMatchInfoEndPopup);
    b.Operation("chessStarMatch", &BoardGameTable::chessStarMatch);
    b.Operation("chessAskDraw", &BoardGameTable::chessAskDraw);
    b.Operation("chessSurrender", &BoardGameTable::chessSurrender);
    b.Operation("chessClosePopupShowValue", &BoardGameTable::chessClosePopupShowValue);
    b.Operation("chessTapSquare", &BoardGameTable::chessTapSquare);
}

// BuildSquares makes no squares at all without these two, so their absence is reported as a
// problem.
void BoardGameTable::CheckBindings(std::vector<engine::BindingProblem>& problems) const {
    BoardTable::CheckBindings(problems);
    if (!board.Get()) problems.push_back({"board", "the board's node is not bound"});
    if (!squareTemplate.Get()) problems.push_back({"squareTemplate", "the square template is not bound"});
}

}  // namespace chess
