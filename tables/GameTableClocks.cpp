/*
 * Runs the table's three timers: the turn rings, the pre-match countdown and the match clock.
 * recvSetTurn sends a turn of the countdown slot to OnCountdownTurn and other turns to
 * StartRingFromTurn and then the OnTurnChanged hook. The rings have no routine of their own: the
 * turn's time and seats are stored in fields, and Update redraws the fill from them frame by
 * frame. The countdown and the match clock are routines whose handles are kept, so that starting
 * one again first stops the one before it.
 */
#include "tables/GameTable.h"

#include <algorithm>
#include <cstdlib>
#include <exception>

#include "core/AppUtils.h"
#include "core/OutgoingPacket.h"
#include "core/PlayerProfile.h"
#include "core/ServerConnection.h"
#include "core/SessionData.h"
#include "engine/Binder.h"
#include "engine/Input.h"
#include "engine/Log.h"
#include "engine/Node.h"
#include "engine/Tween.h"
#include "engine/World.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "shell/LoadingControl.h"
#include "shell/SoundManager.h"
#include "tables/TableSeat.h"
#include "tables/TableNodes.h"

namespace tables {

// ---- turn ring and countdown -----------------------------------------------

void GameTable::StartRingFromTurn(const TurnFields& turn, bool hide_previous) {
    // A turn refused here leaves the stored turn untouched, so rings already running go on.
    if (turn.duration <= 0 || (turn.slot < 0 && turn.slot != kEveryoneSlot)) return;
    const std::optional<std::int32_t> slot_seat =
        turn.slot >= 0 ? seatOfSlot(turn.slot) : std::optional<std::int32_t>();
    const std::optional<std::int32_t> owner_seat =
        seats.ownerSlot >= 0 ? seatOfSlot(seats.ownerSlot) : std::optional<std::int32_t>();
    std::vector<std::int32_t> ring_seats =
        RingSeats(policy_->turnClock, turn.slot, slot_seat, owner_seat, seats.seatOccupied);
    if (ring_seats.empty()) {
        if (turn.slot >= 0) {
            engine::Log::Warning(std::string(policy_->controller) + ": the turn of slot " +
                                 std::to_string(turn.slot) + " has no seat; no ring is shown");
        }
        return;
    }
    // Must run before turnSeats is replaced: StopTurnRing hides the rings of the seats in that
    // list, so the last turn's rings would otherwise stay on screen.
    if (hide_previous) StopTurnRing();
    turnSeats = std::move(ring_seats);
    turnSeat = turnSeats.front();
    turnDuration = static_cast<float>(turn.duration);
    // The turn may be under way already: with duration 20 and elapsed 5, the first fill is worked
    // out from 5 seconds gone, not from a full ring.
    turnElapsed = static_cast<float>(turn.elapsed);
    const std::optional<float> fill = RingFill(policy_->turnClock, turnDuration, turnElapsed);
    if (!fill) return;
    ringRunning = true;
    for (std::int32_t seat : turnSeats) {
        if (TableSeat* view = SeatView(seat)) view->ShowRing(*fill);
    }
}

void GameTable::recvSetTurn(core::IncomingPacket& packet) {
    const TurnFields turn = ReadSetTurn(packet);
    if (turn.slot == TurnFields::kCountdownSlot) {
        OnCountdownTurn(turn);
        return;
    }
    // A duration below 1 starts no ring, but the hook still runs, so a derived table learns that
    // the turn ended.
    if (turn.duration >= 1) StartRingFromTurn(turn, true);
    OnTurnChanged(turn);
}

void GameTable::OnCountdownTurn(const TurnFields& turn) {
    if (turn.duration < 1) {
        StopCountdown();
    } else {
        StartCountdown(turn.duration);
    }
}

void GameTable::StopTurnRing() {
    ringRunning = false;
    for (std::int32_t seat : turnSeats) {
        if (TableSeat* view = SeatView(seat)) view->HideRing();
    }
}

void GameTable::FillRings(float fill) {
    for (std::int32_t seat : turnSeats) {
        if (TableSeat* view = SeatView(seat)) {
            if (engine::Image* ring = view->turnRing.Get()) ring->SetFillAmount(fill);
        }
    }
}

void GameTable::StartMatchClock(std::int32_t seconds) {
    // Two routines would both count matchClockSeconds down, and the clock would run at double
    // speed.
    StopMatchClock();
    matchClockSeconds = std::max(seconds, 0);
    match_clock_ = StartRoutine(runMatchClock());
}

void GameTable::StopMatchClock() {
    if (match_clock_) StopRoutine(match_clock_);
    match_clock_ = {};
}

bool GameTable::MatchClockRunning() const {
    return match_clock_ && IsRunning(match_clock_);
}

// Started with 3, it ticks 2, 1 and 0, a second apart; started with 0, it ends without a tick.
engine::Routine GameTable::runMatchClock() {
    while (matchClockSeconds > 0) {
        co_await engine::WaitSeconds(1.0f);
        --matchClockSeconds;
        OnMatchClockTick(matchClockSeconds);
    }
}

void GameTable::StartCountdown(std::int32_t seconds) {
    StopCountdown();
    countdown_started_ = true;
    countdown_ = StartRoutine(matchCountdown(seconds));
}

void GameTable::StopCountdown() {
    if (countdown_) StopRoutine(countdown_);
    countdown_ = {};
}

bool GameTable::CountdownRunning() const {
    return countdown_ && IsRunning(countdown_);
}

// The two words take a second each out of `seconds`, hence the 2 taken off. With 5, the label
// shows "CHUẨN BỊ" at 0, "3", "2" and "1" at seconds 1 to 3, and "BẮT ĐẦU" at 4. With 2 or less no
// number appears, but both words still do.
engine::Routine GameTable::matchCountdown(std::int32_t seconds) {
    auto show = [this](const std::string& text, bool shown) {
        if (engine::Text* label = countdownText.Get()) {
            if (!text.empty()) label->SetText(text);
            label->GetNode().SetActive(shown);
        }
        // Hiding the label is no step, so the hook runs once for each text shown, even when the
        // layout has no label.
        if (shown) OnCountdownStep(text);
    };
    std::int32_t counter = seconds - 2;
    show("CHUẨN BỊ", true);
    co_await engine::WaitSeconds(0.5f);
    show("", false);
    co_await engine::WaitSeconds(0.5f);
    while (counter > 0) {
        show(std::to_string(counter), true);
        co_await engine::WaitSeconds(0.5f);
        show("", false);
        co_await engine::WaitSeconds(0.5f);
        --counter;
    }
    show("BẮT ĐẦU", true);
    co_await engine::WaitSeconds(0.5f);
    show("", false);
}

void GameTable::Update() {
    const float frame = GetWorld().GetTime().DeltaTime();
    turnElapsed += frame;
    if (!ringRunning) return;
    if (const std::optional<float> fill = RingFill(policy_->turnClock, turnDuration, turnElapsed)) {
        FillRings(*fill);
    } else {
        // RingFill gives no value once there is nothing left to draw, so the rings go by the local
        // clock without waiting for a push.
        StopTurnRing();
    }
}

}  // namespace tables
