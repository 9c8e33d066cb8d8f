/*
 * Plays the balloon bonus: BallonsDrop shows the board and moves the balloon, while
 * BallonsDropManager runs the rounds and talks to the server. A bonus starts on the screen's
 * callBallGame event, asks for the slot values and opens the ports. DropAt then requests a result,
 * OnResult turns it into a path, and the board's OnTargetEvent leads to the next drop or the
 * closing countdown. The flags running_, closing_ and dropInFlight_ decide which clicks, timers
 * and landings still count. Normal closing, unreadable replies and failed requests all finish in
 * EndBonus.
 */
#include "slots/fish/BalloonDrop.h"

#include <algorithm>

#include "core/AppUtils.h"
#include "core/CountedRows.h"
#include "core/PacketError.h"
#include "engine/Binder.h"
#include "engine/Log.h"
#include "engine/Node.h"
#include "engine/Random.h"
#include "engine/Tween.h"
#include "engine/World.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "slots/fish/FishGameControllUI.h"
#include "slots/framework/SlotViews.h"

namespace slots {
namespace {

// Followed by the seconds that are left before a port is picked automatically.
constexpr std::string_view kAutoText = "Hệ thống tự động mở sau: ";
constexpr float kWinPanelSeconds = 1.0f;
constexpr float kNextAutoDropSeconds = 1.0f;
constexpr int kTotalPanelAt = 3;  // the closing count at which the total shows

// Serves both as the board's PegDraw and for picking an automatic port; both need a result from 0
// to n - 1.
int RandomBelow(int n) { return engine::Random::Range(0, n); }

}  // namespace

// ---- the board -------------------------------------------------------------------------------

void BallonsDrop::Bind(engine::Binder& b) {
    b.Ref("pegTemplate", pegTemplate);
    b.Ref("balloon", balloon);
    b.List("portControlArray", portControlArray);
    b.Value("origin", origin);
    b.Value("pitch", pitch);
    b.Value("markedTint", markedTint);
}

void BallonsDrop::CheckBindings(std::vector<engine::BindingProblem>& problems) const {
    if (portControlArray.size() != kPorts)
        problems.push_back({"portControlArray", "needs the six port buttons"});
    if (!pegTemplate) problems.push_back({"pegTemplate", "needs the peg template"});
    if (!balloon) problems.push_back({"balloon", "needs the balloon"});
}

void BallonsDrop::Awake() {
    // The board is set up once: a copy of the template for every kept peg.
    engine::Node* pattern = pegTemplate.Get();
    // The resting place is noted before any drop moves the balloon, and ahead of the template
    // check, so ResetBoard has it even when there are no pegs.
    if (engine::Node* token = balloon.Get()) balloonHome = token->AnchoredPosition();
    if (!pattern) return;
    for (int row = 0; row < fish::kBoardRows; ++row) {
        for (int column = 0; column < fish::kBoardColumns; ++column) {
            const fish::Peg peg{row, column};
            // Of the 270 grid places 135 are kept. Row 1 gets its pegs too, although no path
            // passes through them.
            if (!fish::KeptPeg(peg)) continue;
            engine::Node* copy = pattern->Clone();
            copy->SetName(std::to_string(row) + "_" + std::to_string(column));
            copy->SetAnchoredPosition(PegPosition(peg));
            copy->SetActive(true);
            pegs_[{row, column}] = copy;
        }
    }
    // Done after the cloning, so the balloon comes after any copies that share its parent.
    if (engine::Node* token = balloon.Get()) token->SetAsLastSibling();
}

// The board is a plain grid. With origin (-70, 100) and pitch (10, -12), the peg in row 2, column
// 4 lies at (-30, 76).
engine::Vec2 BallonsDrop::PegPosition(fish::Peg peg) const {
    return {origin.x + pitch.x * static_cast<float>(peg.column),
            origin.y + pitch.y * static_cast<float>(peg.row)};
}

void BallonsDrop::SetPortControlActive(bool on) {
    for (const auto& port : portControlArray) {
        if (engine::Button* button = port.Get()) button->SetInteractable(on);
    }
}

// Finds the start peg through nodePath, so the old mark has to be cleared before nodePath is
// replaced. With no path yet it does nothing.
void BallonsDrop::MarkStart(bool marked) {
    if (nodePath.empty()) return;
    const auto found = pegs_.find({nodePath.front().row, nodePath.front().column});
    if (found == pegs_.end() || !found->second) return;
    if (auto* image = found->second->GetComponent<engine::Image>())
        image->SetColor(marked ? markedTint : engine::Color::White());
}

// Returns false without starting a move when the port or slot is out of range or no path exists;
// the caller must then finish the drop itself, as OnTargetEvent will not come from this call.
bool BallonsDrop::FindPathAndMove(int port, std::size_t slot) {
    if (port < 0 || port >= kPorts ||
        slot >= fish::kOutPortColumns.size()) {
        engine::Log::Warning("Balloon drop: no path from port " + std::to_string(port) +
                             " to slot " + std::to_string(slot) + ".");
        return false;
    }
    // Clears the mark of the previous drop while nodePath still holds that drop's path.
    MarkStart(false);
    const fish::Peg start{0, fish::kStartColumns[static_cast<std::size_t>(port)]};
    std::optional<std::vector<fish::Peg>> path =
        fish::FindPathToColumn(start, fish::kOutPortColumns[slot], RandomBelow);
    if (!path) {
        engine::Log::Warning("Balloon drop: start peg 0_" + std::to_string(start.column) +
                             " cannot reach slot " + std::to_string(slot) + ".");
        return false;
    }
    nodePath = std::move(*path);
    MarkStart(true);
    std::vector<engine::Vec2> points;
    for (const fish::Peg& peg : nodePath) points.push_back(PegPosition(peg));
    // A found path begins with its start peg, so there is a first point to put the balloon on.
    if (engine::Node* token = balloon.Get()) token->SetAnchoredPosition(points.front());
    // Stops an earlier fall, so that two routines never steer the balloon at once or both report a
    // landing.
    StopRoutine(move_);
    move_ = StartRoutine(Move(std::move(points)));
    return true;
}

// Takes the points by value, which keeps them alive in the routine across its waits. The balloon
// already sits on point 0, so a full path of 17 pegs takes 16 jumps. The balloon is looked up
// again for each jump, and the landing is reported even if it is gone.
engine::Routine BallonsDrop::Move(std::vector<engine::Vec2> points) {
    for (std::size_t i = 1; i < points.size(); ++i) {
        if (engine::Node* token = balloon.Get())
            engine::Tweens::AnchoredPosition(token, points[i], kJumpDuration).SnapToWholeNumbers();
        co_await engine::WaitSeconds(kJumpDuration);
    }
    OnTargetEvent.Invoke();
}

// The routine is stopped first so that it starts no further jump, then the running tween is killed
// so that it cannot pull the balloon away from its resting place. No landing is reported. The
// ports end up locked, so a caller that wants them open must unlock them afterwards.
void BallonsDrop::ResetBoard() {
    StopRoutine(move_);
    MarkStart(false);
    if (engine::Node* token = balloon.Get()) {
        GetWorld().Tweens().Kill(token);
        token->SetAnchoredPosition(balloonHome);
    }
    SetPortControlActive(false);
}

// ---- the flow --------------------------------------------------------------------------------

BallonsDropManager::~BallonsDropManager() = default;

void BallonsDropManager::Bind(engine::Binder& b) {
    b.Ref("fishGameControllUI", fishGameControllUI);
    b.Ref("ballonsDrop", ballonsDrop);
    b.Ref("MiniGamePanel", MiniGamePanel);
    b.Ref("goPanelWinNPrize", goPanelWinNPrize);
    b.Ref("goPanelTotalPrize", goPanelTotalPrize);
    b.Ref("autoBox", autoBox);
    b.Ref("txtNumFree", txtNumFree);
    b.Ref("txtNWin", txtNWin);
    b.Ref("txtAuto", txtAuto);
    b.List("txtTotalWin", txtTotalWin);
    b.List("txtSlots", txtSlots);
    b.Ref("buttonShowUp", buttonShowUp);
    b.Operation("OnChoosePort", &BallonsDropManager::OnChoosePort);
    b.Operation("Button_ShowUp", &BallonsDropManager::Button_ShowUp);
}

void BallonsDropManager::CheckBindings(std::vector<engine::BindingProblem>& problems) const {
    if (!fishGameControllUI) problems.push_back({"fishGameControllUI", "needs the Fish screen"});
    if (!ballonsDrop) problems.push_back({"ballonsDrop", "needs the board"});
    if (!MiniGamePanel) problems.push_back({"MiniGamePanel", "needs the bonus panel"});
    if (txtSlots.size() != fish::kOutPortColumns.size())
        problems.push_back({"txtSlots", "needs the seven slot texts, left first"});
}

void BallonsDropManager::Start() {
    // The handlers hold a Ref instead of a bare pointer and do nothing once the manager is gone;
    // the tokens let OnDestroy remove them.
    engine::Ref<BallonsDropManager> self(this);
    if (FishGameControllUI* screen = fishGameControllUI.Get()) {
        call_token_ = screen->callBallGame.Add([self](int balls, std::int64_t bet, bool trial) {
            if (BallonsDropManager* manager = self.Get()) manager->StartBalloonGame(balls, bet, trial);
        });
    }
    if (BallonsDrop* board = ballonsDrop.Get()) {
        target_token_ = board->OnTargetEvent.Add([self] {
            if (BallonsDropManager* manager = self.Get()) manager->OnBalloonLanded();
        });
    }
}

void BallonsDropManager::OnDestroy() {
    if (FishGameControllUI* screen = fishGameControllUI.Get()) screen->callBallGame.Remove(call_token_);
    if (BallonsDrop* board = ballonsDrop.Get()) board->OnTargetEvent.Remove(target_token_);
    call_token_ = target_token_ = 0;
}

// Keeps the counter and its text in step. A negative value is ignored, and both stay as they are.
void BallonsDropManager::SetNumFreeSpin(int value) {
    if (value < 0) return;
    numFreeSpin_ = value;
    kit::WriteText(txtNumFree, std::to_string(value));
}

void BallonsDropManager::ShowTotal() {
    for (const auto& text : txtTotalWin) kit::WriteText(text, core::AppUtils::FormatNumber(totalWin));
}

void BallonsDropManager::SetShowUp(bool on) {
    if (engine::Button* button = buttonShowUp.Get()) button->SetInteractable(on);
}

void BallonsDropManager::StartBalloonGame(int balls, std::int64_t bet, bool trial) {
    // A second call during a running bonus is ignored, so it cannot reset the balls or the total.
    if (running_) return;
    running_ = true;
    closing_ = false;
    dropInFlight_ = false;
    playerPicked_ = false;
    balls_ = balls;
    isTrial = trial;
    currbet = bet;
    // Values from an earlier bonus must not match a new prize. Until the new ones arrive the list
    // is empty, and a result that comes in before them is shown without a fall.
    listItemRate.clear();
    totalWin = 0;
    SetNumFreeSpin(balls);
    for (const auto& slot : txtSlots) kit::WriteText(slot, "");
    ShowTotal();
    kit::WriteText(txtNWin, "0");
    kit::ShowNode(goPanelWinNPrize, false);
    kit::ShowNode(goPanelTotalPrize, false);
    kit::ShowNode(MiniGamePanel, true);
    if (BallonsDrop* board = ballonsDrop.Get()) {
        // ResetBoard locks the ports, so unlocking them has to come second.
        board->ResetBoard();
        board->SetPortControlActive(true);
    }
    SetShowUp(true);
    // Send works with the base class MiniGame, so the member pointer is cast to it and the reply
    // handler casts the game back to this type.
    Send("DROPBALL.GET_INFO",
         static_cast<void (MiniGame::*)(core::OutgoingPacket&)>(&BallonsDropManager::FillGetInfo),
         [](MiniGame& game, core::IncomingPacket& reply) {
             static_cast<BallonsDropManager&>(game).OnGetInfo(reply);
         });
    // Set before the countdown starts, as the countdown reads it at its end to decide whether to
    // drop.
    autoMode = true;
    countdown_ = StartRoutine(AutoCountdown());
}

void BallonsDropManager::FillGetInfo(core::OutgoingPacket& packet) { packet.WriteInt32(balls_); }

// The order of the writes is the packet's layout: the bet in 32 bits, the game code, then 1 for
// trial play or 0.
void BallonsDropManager::FillBetData(core::OutgoingPacket& packet) {
    packet.WriteInt32(static_cast<std::int32_t>(currbet));
    packet.WriteUnicodeString(GameCode());
    packet.WriteByte(isTrial ? 1 : 0);
}

void BallonsDropManager::FillShowUp(core::OutgoingPacket& packet) {
    // The balls of the spin that opened the bonus, as the server expects them.
    const FishGameControllUI* screen = fishGameControllUI.Get();
    // Without the screen, the number of balls this bonus started with is sent instead.
    packet.WriteInt32(screen ? screen->NumberBallGame() : balls_);
    packet.WriteInt32(static_cast<std::int32_t>(currbet));
    packet.WriteByte(isTrial ? 1 : 0);
}

// Reads into a local list and hands it over once every value is in, so a broken reply never leaves
// listItemRate half filled. More than seven values count as a broken reply too and go through the
// same catch.
void BallonsDropManager::OnGetInfo(core::IncomingPacket& reply) {
    std::vector<std::int64_t> values;
    try {
        const std::int32_t count = core::ReadByteCount(reply, "the balloon drop's slot values");
        if (static_cast<std::size_t>(count) > fish::kOutPortColumns.size()) {
            throw core::PacketError("it brings " + std::to_string(count) +
                                    " slot values for 7 slots");
        }
        // The server sends multipliers: 5 at a bet of 100 becomes a slot value of 500. The cast
        // comes first so that the product is formed in 64 bits.
        for (std::int32_t i = 0; i < count; ++i)
            values.push_back(static_cast<std::int64_t>(reply.ReadInt32()) * currbet);
    } catch (const core::PacketError& error) {
        engine::Log::Warning(std::string("DROPBALL.GET_INFO cannot be read: ") + error.what() +
                             "; the bonus closes.");
        // The bonus is closed before the error is passed on, so the player is not left on an open
        // panel.
        EndBonus();
        throw;
    }
    listItemRate = std::move(values);
    for (std::size_t i = 0; i < listItemRate.size() && i < txtSlots.size(); ++i)
        kit::WriteText(txtSlots[i], core::AppUtils::ShortMoney(listItemRate[i]));
}

// Shows the full number of seconds at first and 1 during the last second, then drops from a random
// port. The flags are read after the waiting, since a drop may have begun meanwhile.
engine::Routine BallonsDropManager::AutoCountdown() {
    for (int i = 0; i < kAutoCountdownSeconds; ++i) {
        kit::ShowNode(autoBox, true);
        kit::WriteText(txtAuto, std::string(kAutoText) + std::to_string(kAutoCountdownSeconds - i));
        co_await engine::WaitSeconds(1.0f);
    }
    kit::ShowNode(autoBox, false);
    if (autoMode && !dropInFlight_) DropAt(RandomBelow(BallonsDrop::kPorts));
}

// Hands control to the player for the rest of the bonus: autoMode is not set again until the next
// one starts. Both sources of an automatic drop, the countdown and the waiting "NextAutoDrop", are
// cancelled.
void BallonsDropManager::PlayerPicks() {
    kit::ShowNode(autoBox, false);
    autoMode = false;
    playerPicked_ = true;
    StopRoutine(countdown_);
    CancelInvoke("NextAutoDrop");
}

void BallonsDropManager::OnChoosePort(int port) {
    // Clicks are refused while a result or a fall is pending, so there is never more than one drop
    // at a time.
    if (!running_ || closing_ || dropInFlight_ || port < 0 || port >= BallonsDrop::kPorts) return;
    PlayerPicks();
    DropAt(port);
}

void BallonsDropManager::DropAt(int port) {
    if (BallonsDrop* board = ballonsDrop.Get()) board->SetPortControlActive(false);
    chosenPort = port;
    kit::ShowNode(goPanelWinNPrize, false);
    if (numFreeSpin_ < 1) return;  // no drop left: the ports stay shut until the bonus closes
    // The ball is counted off when the drop is requested, not when it lands. With 3 balls the text
    // shows 2 during the first fall, and the third landing finds 0 and begins the closing.
    SetNumFreeSpin(numFreeSpin_ - 1);
    // Raised before the request goes out; it stays up until OnBalloonLanded, or EndBonus if the
    // reply fails.
    dropInFlight_ = true;
    SetShowUp(false);
    Play();
}

// The win from the server goes into the total as it is; the rate just picks the slot to land in.
// The total changes after all three fields are read, so a short packet adds nothing.
void BallonsDropManager::OnResult(core::IncomingPacket& reply) {
    std::int64_t win = 0;
    std::int64_t rate = 0;
    try {
        win = reply.ReadInt32();
        rate = reply.ReadInt32();
        // Read all the same, so that a packet without this byte counts as unreadable.
        reply.ReadByte();  // not used
    } catch (const core::PacketError& error) {
        engine::Log::Warning(std::string("DROPBALL.START cannot be read: ") + error.what() +
                             "; the bonus closes.");
        EndBonus();
        throw;
    }
    totalWin += win;
    ShowTotal();
    kit::WriteText(txtNWin, core::AppUtils::FormatNumber(win));
    // Scaled by the bet just like the slot values, so the two can be compared: rate 5 at a bet of
    // 100 looks for the slot showing 500.
    const std::int64_t value = rate * currbet;
    const std::optional<fish::PrizeSlot> slot = fish::SlotForPrize(listItemRate, value);
    if (slot && !slot->exact) {
        engine::Log::Warning("Balloon drop: no slot shows " + std::to_string(value) +
                             "; the balloon lands in slot " + std::to_string(slot->slot + 1) +
                             ", the nearest value.");
    }
    BallonsDrop* board = ballonsDrop.Get();
    // Without a slot, a board or a path no landing event will come, so the landing is called
    // directly. Otherwise dropInFlight_ would stay set and block every further drop.
    if (!slot || !board || !board->FindPathAndMove(chosenPort, slot->slot)) {
        engine::Log::Warning("Balloon drop: the prize is shown without a fall.");
        OnBalloonLanded();
    }
}

void BallonsDropManager::OnBalloonLanded() {
    // Ignores a landing that arrives after the bonus has ended or when no drop is pending.
    if (!running_ || !dropInFlight_) return;
    dropInFlight_ = false;
    if (BallonsDrop* board = ballonsDrop.Get()) board->SetPortControlActive(true);
    // The show-up button comes back unless the player has taken over.
    SetShowUp(!playerPicked_);
    ShowPanelWinPrize(kWinPanelSeconds);
    // The last ball has landed: the ports opened just above are locked again before the closing
    // begins.
    if (numFreeSpin_ < 1) {
        if (BallonsDrop* board = ballonsDrop.Get()) board->SetPortControlActive(false);
        StartClosing();
        return;
    }
    if (autoMode) {
        Invoke("NextAutoDrop", kNextAutoDropSeconds, [this] {
            // Checked again when the second is over, because the player may have taken over or the
            // closing may have begun by then.
            if (autoMode && !dropInFlight_ && !closing_) DropAt(RandomBelow(BallonsDrop::kPorts));
        });
    }
}

// Collects the prizes of the remaining balls in one request instead of dropping them singly. It
// counts as the player taking over, so the automatic drops end here as well.
void BallonsDropManager::Button_ShowUp() {
    if (!running_ || closing_ || dropInFlight_) return;
    SetShowUp(false);
    if (BallonsDrop* board = ballonsDrop.Get()) board->SetPortControlActive(false);
    PlayerPicks();
    dropInFlight_ = true;  // the collect request is out: nothing else starts meanwhile
    Send("DROPBALL.SHOWUP",
         static_cast<void (MiniGame::*)(core::OutgoingPacket&)>(&BallonsDropManager::FillShowUp),
         [](MiniGame& game, core::IncomingPacket& reply) {
             static_cast<BallonsDropManager&>(game).OnShowUpResult(reply);
         });
}

void BallonsDropManager::OnShowUpResult(core::IncomingPacket& reply) {
    dropInFlight_ = false;
    try {
        // Replaces the total rather than adding to it, so whatever the earlier drops summed up is
        // overwritten by the server's figure.
        totalWin = reply.ReadInt32();
    } catch (const core::PacketError& error) {
        engine::Log::Warning(std::string("DROPBALL.SHOWUP cannot be read: ") + error.what() +
                             "; the bonus closes.");
        EndBonus();
        throw;
    }
    ShowTotal();
    kit::WriteText(txtNWin, core::AppUtils::FormatNumber(totalWin));
    ShowPanelWinPrize(kWinPanelSeconds);
    StartClosing();
}

// The panel hides itself after the given time; DropAt hides it sooner if the next drop comes
// first.
void BallonsDropManager::ShowPanelWinPrize(float seconds) {
    kit::ShowNode(goPanelWinNPrize, true);
    Invoke("HideWinPanel", seconds, [this] { kit::ShowNode(goPanelWinNPrize, false); });
}

void BallonsDropManager::StartClosing() {
    if (closing_) return;  // the end starts once
    closing_ = true;
    StopRoutine(countdown_);
    kit::ShowNode(autoBox, false);
    // Cancels by name, so a waiting "HideWinPanel" still runs and the last prize panel goes away
    // on time.
    CancelInvoke("NextAutoDrop");
    SetShowUp(false);
    closing_routine_ = StartRoutine(CloseCountdown());
}

// The total appears when three seconds are left and stays up until the bonus ends.
engine::Routine BallonsDropManager::CloseCountdown() {
    for (int counter = kCloseCountdownSeconds; counter > 0;) {
        co_await engine::WaitSeconds(1.0f);
        --counter;
        if (counter == kTotalPanelAt) kit::ShowNode(goPanelTotalPrize, true);
    }
    EndBonus();
}

// Can be called from several places in turn: after the first call running_ is false and the rest
// return at once. The flags fall before the cleanup, so a landing or click that comes later is
// refused.
void BallonsDropManager::EndBonus() {
    if (!running_) return;
    running_ = false;
    closing_ = false;
    dropInFlight_ = false;
    autoMode = false;
    StopRoutine(countdown_);
    StopRoutine(closing_routine_);
    CancelInvoke();
    if (BallonsDrop* board = ballonsDrop.Get()) board->ResetBoard();
    kit::ShowNode(goPanelWinNPrize, false);
    kit::ShowNode(goPanelTotalPrize, false);
    kit::ShowNode(MiniGamePanel, false);
    // Raised last, when the panel is hidden and the state is reset, so a listener that starts
    // another bonus right away does not have it undone here.
    if (FishGameControllUI* screen = fishGameControllUI.Get()) screen->EndMiniGameEvent.Invoke();
}

// A failed request gets no second try: the bonus closes, so the player does not wait for a reply
// that will not come. A failure reported after the end is ignored.
void BallonsDropManager::OnRequestFailed(const core::RequestFailure& failure) {
    if (!running_) return;
    engine::Log::Info(std::string("Balloon drop: a request got no answer (") +
                      core::RequestFailureName(failure.kind) + "); the bonus closes.");
    EndBonus();
}

}  // namespace slots
