/*
 * Runs the Xoc Dia table from what the server sends: pushes and snapshots update the seats, the
 * door amounts, the chips and the history, and the texts and buttons are written from those. Each
 * phase passes through applyTableState, which first hides the controls of other phases and then
 * opens its own. A round starts in recvStartMatch, which clears the doors before it lays out the
 * board, and ends in recvGameOver, which keeps the bets for a repeat before resetRound forgets
 * them. Countdowns and counting balances run as routines whose handles are kept, so a new one can
 * stop the one before.
 */
#include "xocdia/XocDiaControler.h"

#include <algorithm>
#include <utility>

#include "core/AppUtils.h"
#include "core/OutgoingPacket.h"
#include "core/ServerConnection.h"
#include "core/SessionData.h"
#include "engine/Binder.h"
#include "engine/ComponentRegistry.h"
#include "engine/Log.h"
#include "engine/Node.h"
#include "engine/Random.h"
#include "engine/Tween.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "engine/ui/Toggle.h"
#include "tables/Betting.h"
#include "tables/TableNodes.h"
#include "tables/TableSeat.h"

namespace xocdia {

using tables::Show;

// Built on the first call and then shared; the reference stays valid for the rest of the program,
// so the table may be constructed from it at any time.
const tables::TablePolicy& XocDiaPolicy() {
    static const tables::TablePolicy policy = [] {
        tables::TablePolicy p;
        p.controller = "XocDiaControler";
        p.gameCode = "xocdia";
        p.titlePrefix = "XÓC ĐĨA - ";
        p.titleSuffix = " Gold";
        p.seatCount = kSeatCount;
        p.seatOrder = tables::SeatOrder::DealerFirst;
        p.dealerSeat = kDealerSeat;
        p.subscriptions = {"ENTER_STATE",   "SLOT_IN_TABLE_CHANGED", "GAMEOVER",    "DIVIDE_CHIP",
                           "SIDE_BET",      "OWNER_CHANGED",         "START_MATCH", "KICK_PLAYER",
                           "SET_PLAYER_ATTR", "SET_TURN"};
        // A seated player leaves during a match only by the registration,
        // which the dealer's next shake announcement carries out.
        p.leavesWhenAlone = false;
        p.registrationLetsLeave = false;
        p.ownerMayKick = true;
        p.leaveScene = "XocDia";
        p.kickedLeaveScene = "XocDiaK";
        // The seat points are offsets from the middle of the canvas, as the sum shows, while the
        // policy gets them shifted by kCanvasCentre.
        for (const engine::Vec2& point : kSeatPoints) p.tablePoints.push_back(point + tables::kCanvasCentre);
        return p;
    }();
    return policy;
}

namespace {

// Null for an index outside the list, which SetText below accepts, so the two can be chained
// without a test in between.
template <typename T>
T* ViewAt(const std::vector<engine::Ref<T>>& list, std::int32_t index) {
    if (index < 0 || static_cast<std::size_t>(index) >= list.size()) return nullptr;
    return list[static_cast<std::size_t>(index)].Get();
}

void SetText(engine::Text* text, const std::string& value) {
    if (text) text->SetText(value);
}

}  // namespace

// The base class takes its rules from the policy, and the handlers for this game's pushes are
// added afterwards. The five names also stand in the policy's subscriptions, and the two lists
// have to be kept in step.
XocDiaControler::XocDiaControler() : GameTable(XocDiaPolicy()) {
    OnPush("START_MATCH", &XocDiaControler::recvStartMatch);
    OnPush("GAMEOVER", &XocDiaControler::recvGameOver);
    OnPush("SET_PLAYER_ATTR", &XocDiaControler::recvSetPlayerAttr);
    OnPush("SIDE_BET", &XocDiaControler::recvSideBet);
    OnPush("DIVIDE_CHIP", &XocDiaControler::recvDivideChip);
}

void XocDiaControler::Start() {
    GameTable::Start();
    // Takes the session's chips as a starting value. Bets and withdrawals then move ownBalance
    // locally, and balanceChanged overwrites it with the server's amount.
    ownBalance = core::SessionData::Chip;
    showOwnBalance(ownBalance);
    relabelChips();
    // The resting places are read before anything moves the dish or the lid. recvGameOver sends
    // the lid back to this point.
    if (dish) dish_home_ = dish->AnchoredPosition();
    if (lid) lid_home_ = lid->AnchoredPosition();
    // With no state, the controls of all phases are hidden until the server names a phase.
    applyTableState(nullptr);
    Show(offerPanel, false);
}

std::int64_t XocDiaControler::TableBet() const {
    // Zero stands for a table bet that cannot be read. Code that divides by the unit or writes
    // labels from it has to test for that, as relabelChips and setUpSliders do.
    return tables::BetUnitOf(core::SessionData::TableBet).value_or(0);
}

std::optional<std::int32_t> XocDiaControler::slotOfSeat(std::int32_t seat) const {
    const tables::TablePlayerInfo* record = seats.AtSeat(seat);
    if (!record) return std::nullopt;
    return record->slot;
}

std::int32_t XocDiaControler::DealerSeat() const {
    // The seat of the dealer's slot comes first. When no seat is known for it, an own deal means
    // seat 0, where the player always sits, and another's deal means the usual dealer's seat.
    if (const std::optional<std::int32_t> seat = seatOfSlot(DealerSlot())) return *seat;
    return IsDealer() ? 0 : kDealerSeat;
}

void XocDiaControler::relabelChips() {
    const std::int64_t unit = TableBet();
    for (std::size_t i = 0; i < kChipMultipliers.size(); ++i) {
        // A label is the table bet times the multiplier: 1000 times 5 reads as 5000 in grouped
        // digits. With an unknown table bet the old labels stay, and OnSnapshot calls again once
        // the session may know more.
        if (unit > 0) SetText(ViewAt(chipLabels, static_cast<std::int32_t>(i)), GroupedMoney(unit * kChipMultipliers[i]));
    }
}

// Writes the text only. Callers change ownBalance themselves, so the two have to be updated
// together.
void XocDiaControler::showOwnBalance(std::int64_t amount) {
    SetText(ownBalanceText.Get(), GroupedMoney(amount));
}

// ---- the snapshot -----------------------------------------------------------------

void XocDiaControler::OnSnapshot(const tables::TableSnapshot& snapshot) {
    // The labels depend on the table bet, so they are written again for each snapshot and not just
    // at the start.
    relabelChips();
    seats.isPlaying = snapshot.table.playing;
    turnSeconds = snapshot.table.turn.duration;
    setCountdown(turnSeconds, true);
    if (seats.players.size() <= 1) showStatus(kWaitText);
    // A watcher sees the seats and the countdown, but no phase. The phase
    // of the table section is applied already; the state section's own
    // current state counts when it names another.
    if (seats.IsSeated() && states.ServerStateId() != snapshot.table.stateId) {
        applyTableState(states.ById(states.ServerStateId()));
    }
}

void XocDiaControler::loadBoardData(core::IncomingPacket& packet) {
    const XocDiaBoard board = ReadXocDiaBoard(packet);
    for (const BoardBets& entry : board.entries) {
        int dropped = 0;
        // These bets go straight to placeBet and not through onBetAttribute, so a board that is
        // loaded whole does not charge the balance again. Entries that cannot be read are counted
        // and reported once for each slot.
        for (const DoorAmount& bet : ParseBetList(entry.bets, &dropped)) placeBet(entry.slot, bet, true);
        if (dropped > 0) {
            engine::Log::Warning("XocDiaControler: " + std::to_string(dropped) + " bets of slot " +
                                 std::to_string(entry.slot) + " name no amount or door; dropped");
        }
    }
    history = board.history;
    showHistory();
}

void XocDiaControler::showHistory() {
    // The strip holds the last 19 rounds and the running one.
    std::vector<std::int32_t> shown = history;
    // With 25 rounds the first 6 go and 19 remain; 19 or fewer are left as they are. The mark
    // added further down brings the strip to 20 at most.
    if (shown.size() >= 20) shown.erase(shown.begin(), shown.end() - 19);
    // Zero means even, and the rest of the history counts as odd. Both counters use the full
    // history, not the shortened strip: 30 rounds with 17 zeros read 17 and 13.
    const auto even = std::count(history.begin(), history.end(), 0);
    SetText(evenCounter.Get(), "Chẵn " + std::to_string(even));
    SetText(oddCounter.Get(), "Lẻ " + std::to_string(static_cast<std::int64_t>(history.size()) - even));
    engine::Image* templ = historyTemplate.Get();
    if (!templ) return;
    engine::Node* strip = templ->GetNode().Parent();
    if (!strip) return;
    // Child 0 is passed over because it is taken to be the template, from which the new marks are
    // cloned below.
    for (std::size_t i = 1; i < strip->ChildCount(); ++i) engine::Destroy(strip->Child(i));
    // The value 2 is no result; it picks the third picture, the mark of the round still running.
    shown.push_back(2);
    for (std::int32_t result : shown) {
        engine::Node* dot = templ->GetNode().Clone(strip);
        if (auto* image = dot->GetComponent<engine::Image>()) {
            // The clamp turns an unexpected result into the first or last of the three pictures
            // instead of an index outside them.
            image->SetSprite(historyPictures.at(static_cast<std::size_t>(std::clamp(result, 0, 2))));
        }
        dot->SetActive(true);
    }
}

// ---- seats ------------------------------------------------------------------------

void XocDiaControler::OnSeatVacated(std::int32_t seat) {
    (void)seat;
    // One player cannot play a round, so the countdown stops and the waiting text returns.
    if (seats.players.size() <= 1) {
        showStatus(kWaitText);
        setCountdown(0, false);
    }
}

void XocDiaControler::OnOwnerChanged(std::int32_t slot) {
    // The flag is worked out anew for each record, so the former dealer loses it in the same pass
    // that gives it to the new one.
    for (auto& [seat, record] : seats.players) record.owner = record.slot == slot;
    if (slot == seats.mySlot) {
        // The player who deals keeps seat 0; a former dealer stays where it sits.
        if (tables::TableSeat* view = SeatView(0)) Show(view->ownerIcon, true);
        return;
    }
    const std::optional<std::int32_t> from = seatOfSlot(slot);
    if (!from) {
        engine::Log::Warning("XocDiaControler: OWNER_CHANGED names slot " + std::to_string(slot) +
                             ", where nobody sits; the dealer's seat waits for the player");
        return;
    }
    if (*from == kDealerSeat) return;
    // The new dealer takes the dealer's seat; a player sitting there takes
    // the seat the dealer left.
    tables::TablePlayerInfo dealer = *seats.Remove(*from);
    std::optional<tables::TablePlayerInfo> former = seats.Remove(kDealerSeat);
    // Both records are out of the table before either goes back in, so neither can overwrite the
    // other. With the new dealer on seat 3, that record moves to kDealerSeat and the former
    // occupant moves to seat 3.
    dealer.seat = kDealerSeat;
    seats.Replace(dealer);
    fillSeatView(dealer);
    if (former) {
        former->seat = *from;
        seats.Replace(*former);
        fillSeatView(*former);
    } else if (tables::TableSeat* view = SeatView(*from)) {
        // Nobody sat on the dealer's seat, so the seat the new dealer left has no new occupant and
        // its view is emptied.
        view->ShowEmpty(emptySeatPicture);
    }
    // The chips lying on the doors keep their owners.
    for (auto& [door, chips] : gateChips) {
        for (BetChip& chip : chips) {
            // Both directions are handled in one pass. The else matters: a chip just moved to
            // kDealerSeat would otherwise match the second test and be sent straight back.
            if (chip.seat == *from) {
                chip.seat = kDealerSeat;
            } else if (chip.seat == kDealerSeat) {
                // When nobody takes over the left seat, such chips lose their seat, and SeatPoint
                // then sends them to the top middle of the table.
                chip.seat = former ? std::optional<std::int32_t>(*from) : std::nullopt;
            }
        }
    }
}

void XocDiaControler::balanceChanged(std::int32_t slot, std::int64_t gold, std::int64_t man) {
    // A negative slot also means the player's own balance, even for a watcher. A watcher has no
    // seat, so then the own balance text changes but no seat counts.
    const bool own = slot < 0 || (seats.IsSeated() && slot == seats.mySlot);
    const std::optional<std::int32_t> seat =
        own ? (seats.IsSeated() ? std::optional<std::int32_t>(0) : std::nullopt) : seatOfSlot(slot);
    const tables::TablePlayerInfo* record = seat ? seats.AtSeat(*seat) : nullptr;
    // Read before the base method runs, because the record may hold the new amount afterwards and
    // the count would have nothing to run through.
    const std::int64_t before = record ? record->chip : gold;
    GameTable::balanceChanged(slot, gold, man);
    if (own) {
        ownBalance = gold;
        showOwnBalance(gold);
    }
    if (!seat || !record) return;
    // A running count on the own seat is stopped first, or two routines would write different
    // amounts into the same text. The handle is kept for seat 0 only, since other seats show the
    // new amount at once.
    if (*seat == 0 && money_count_) StopRoutine(money_count_);
    engine::RoutineHandle count = StartRoutine(countMoney(*seat, before, gold));
    if (*seat == 0) money_count_ = count;
}

engine::Routine XocDiaControler::countMoney(std::int32_t seat, std::int64_t from, std::int64_t to) {
    tables::TableSeat* view = SeatView(seat);
    if (!view || !view->balance) co_return;
    // The routine outlives this call by about two seconds, so it keeps a Ref of its own and tests
    // it after each wait. The helper below may capture by reference, because these locals live in
    // the routine's frame.
    engine::Ref<engine::Text> text = view->balance;
    const tables::BalanceFormat format = seat == 0 ? tables::BalanceFormat::Full : tables::BalanceFormat::Short;
    const auto show = [&](std::int64_t amount) {
        if (text) text->SetText(tables::TableSeat::BalanceText(amount, format, true));
    };
    if (from == to) {
        show(to);
        co_return;
    }
    // The text grows for a gain and shrinks for a loss while the count runs, and the last line
    // sets it back to normal size.
    text->GetNode().SetLocalScale(to > from ? engine::Vec3{1.2f, 1.2f, 1} : engine::Vec3{0.8f, 0.8f, 1});
    if (seat == 0) {
        // Twenty steps from the old amount to the new, in Int64: the count
        // never passes the new amount.
        constexpr std::int64_t kSteps = 20;
        const std::int64_t change = to - from;
        for (std::int64_t step = 1; step < kSteps; ++step) {
            // Quotient and remainder are scaled apart, so the full change is never multiplied by
            // the step and cannot overflow that way. From 100 to 145 the change is 45: step 1
            // shows 102, step 10 shows 122 and step 19 shows 142, and the call after the loop sets
            // exactly 145.
            show(from + change / kSteps * step + change % kSteps * step / kSteps);
            co_await engine::WaitSeconds(0.1f);
        }
    } else {
        show(to);
        co_await engine::WaitSeconds(2.0f);
    }
    show(to);
    if (text) text->GetNode().SetLocalScale({1, 1, 1});
}

// ---- turns, the countdown and the status ---------------------------------------------

void XocDiaControler::showStatus(const std::string& text) {
    SetText(statusText.Get(), text);
    Show(statusPanel, true);
}

void XocDiaControler::setCountdown(std::int32_t seconds, bool run) {
    // The old countdown is stopped even when a new one starts, so two of them never write into the
    // same text. The handle is emptied at once, so a stopped routine is not stopped a second time.
    if (countdown_) StopRoutine(countdown_);
    countdown_ = {};
    if (!run) {
        if (phaseCountdown) phaseCountdown->GetNode().SetActive(false);
        return;
    }
    countdown_ = StartRoutine(countdown(seconds));
}

engine::Routine XocDiaControler::countdown(std::int32_t seconds) {
    if (phaseCountdown) phaseCountdown->GetNode().SetActive(true);
    // Three seconds show 3, 2 and 1, and the routine ends a second after the 1. The last number
    // stays visible until setCountdown hides it or starts again.
    for (std::int32_t left = seconds; left >= 1; --left) {
        SetText(phaseCountdown.Get(), std::to_string(left));
        co_await engine::WaitSeconds(1.0f);
    }
}

void XocDiaControler::OnTurnChanged(const tables::TurnFields& turn) {
    if (turn.duration < 1) {
        setCountdown(0, false);
        return;
    }
    // Kept even while the bowl shakes. Only the visible countdown is held back then, because the
    // shake phase has switched it off.
    turnSeconds = turn.duration;
    if (!shaking) setCountdown(turn.duration, true);
}

void XocDiaControler::OnCountdownTurn(const tables::TurnFields& turn) {
    // A turn without a duration changes nothing here, whereas OnTurnChanged takes it as the end of
    // the countdown.
    if (turn.duration < 1) return;
    if (regQuit) {
        // Leaves only while no match is played.
        backToTableList();
        return;
    }
    setCountdown(turn.duration, true);
    showStatus(kShakeSoonText);
}

// ---- the match --------------------------------------------------------------------

void XocDiaControler::recvStartMatch(core::IncomingPacket& packet) {
    // Reads its part of the packet first, and ReadXocDiaBoard goes on from where it stopped, so
    // the two calls cannot change places.
    loadPlayerMatchPoint(packet);
    const XocDiaBoard board = ReadXocDiaBoard(packet);
    PlayUISound("start_match");
    seats.isPlaying = true;
    // The table is cleared before the loop below, because placeBet adds to the totals and to the
    // chips it finds.
    destroyChips();
    clearDoors();
    hideResults();
    for (const BoardBets& entry : board.entries) {
        for (const DoorAmount& bet : ParseBetList(entry.bets)) placeBet(entry.slot, bet, true);
    }
    history = board.history;
    showHistory();
    // A seated player gets the server's current phase, a watcher the fixed viewing state, which
    // offers nothing to bet with.
    applyTableState(seats.IsSeated() ? states.ById(states.ServerStateId())
                                     : states.ById(tables::TableStates::kViewTableId));
}

void XocDiaControler::recvGameOver(core::IncomingPacket& packet) {
    (void)packet;
    // The lambda captures nothing on purpose: its object is gone after this statement while the
    // routine still waits, so a capture would dangle. The sound comes 1.5 seconds into the lid's
    // two-second movement.
    StartRoutine([]() -> engine::Routine {
        co_await engine::WaitSeconds(1.5f);
        PlayUISound("open_bowl");
    }());
    if (engine::Node* cover = lid.Get()) {
        engine::Tweens::AnchoredPosition(cover, lid_home_, 2.0f);
        // Moved to the end of its siblings so that the lid is drawn above them on its way.
        cover->SetAsLastSibling();
    }
    lid_lifted_ = false;
    // Has to come before resetRound, which empties buyerSeat; afterwards nobody would know whose
    // marker to hide.
    if (buyerSeat) {
        if (tables::TableSeat* view = SeatView(*buyerSeat)) Show(view->marker, false);
    }
    for (std::int32_t door = 0; door < kDoorCount; ++door) lightDoor(door, false);
    for (std::int32_t door = 0; door < kDoorCount; ++door) {
        SetText(ViewAt(doorTotals, door), "");
        SetText(ViewAt(doorOwnBets, door), "");
    }
    doorTotal.fill(0);
    ownBet.fill(0);
    for (const auto& status : sideBetStatus) Show(status, false);
    // Copied before resetRound clears myBets. A round without own bets leaves lastBets empty, and
    // "rebet" then does nothing.
    lastBets = myBets;
    resetRound();
    applyTableState(seats.IsSeated() ? states.ById(tables::TableStates::kWaitStartId)
                                     : states.ById(tables::TableStates::kViewTableId));
    seats.isPlaying = false;
}

// Puts back what belongs to one round: the limits on the bet buttons, the sale, the buyer and an
// offer still waiting. lastBets is left alone, because the next round repeats from it.
void XocDiaControler::resetRound() {
    unbetCount = 0;
    rebetCount = 0;
    doubleCount = 0;
    hasBet = false;
    soldGate = kNoSale;
    buyerSlot = -1;
    buyerSeat.reset();
    gateBought = false;
    myBets.clear();
    pendingSideBet.reset();
}

void XocDiaControler::hideResults() {
    for (std::int32_t seat = 0; seat < SeatCount(); ++seat) {
        tables::TableSeat* view = SeatView(seat);
        if (!view) continue;
        if (view->amount) {
            // The animation is ended before the scale is set back, since a tween still running
            // would write its own scale over it.
            GetWorld().Tweens().Kill(&view->amount->GetNode());
            view->amount->GetNode().SetLocalScale({1, 1, 1});
            view->amount->GetNode().SetActive(false);
        }
        if (view->banner) view->banner->GetNode().SetActive(false);
        Show(view->marker, false);
    }
}

// ---- phases -----------------------------------------------------------------------

void XocDiaControler::applyTableState(const tables::TableState* state) {
    // Everything is closed first and a phase then opens what it needs, so no control of the
    // previous phase can stay behind. A state name without a branch below leaves it at that.
    for (auto* button : {&rebetButton, &unbetButton, &doubleButton, &buyButton}) Show(*button, false);
    for (const auto& sell : sellButtons) {
        // The dealer sees the sell buttons in all phases, but they take taps only in "sellGate".
        Show(sell, IsDealer());
        if (engine::Node* node = sell.Get()) {
            if (auto* image = node->GetComponent<engine::Image>()) image->SetColor(sellIdleColour);
            if (auto* button = node->GetComponent<engine::Button>()) button->SetInteractable(false);
        }
    }
    for (const auto& toggle : chipToggles) {
        if (toggle) toggle->GetNode().SetActive(false);
    }
    for (const auto& panel : sideBetPanels) Show(panel, false);
    if (!state) return;
    for (const auto& door : doors) {
        if (engine::Node* node = door.Get()) {
            if (auto* button = node->GetComponent<engine::Button>()) button->SetInteractable(false);
        }
    }
    Show(offerPanel, false);
    const std::string& name = state->name;
    if (name == "shake") {
        showStatus(kShakeText);
        if (dish) dish_home_ = dish->AnchoredPosition();
        // Set before the shaking starts, so that a turn arriving meanwhile does not bring the
        // countdown back through OnTurnChanged.
        shaking = true;
        setCountdown(0, false);
        shakeBowl(true, 0);
    } else if (name == "bet") {
        // The dealer does not bet, so the method ends before the doors, the chips and the side bet
        // sliders are opened.
        if (IsDealer()) {
            showStatus(kDealerBetText);
            return;
        }
        PlayUISound("ready");
        for (const auto& door : doors) {
            if (engine::Node* node = door.Get()) {
                if (auto* button = node->GetComponent<engine::Button>()) button->SetInteractable(true);
            }
        }
        showStatus(kBetText);
        for (const auto& toggle : chipToggles) {
            if (toggle) toggle->GetNode().SetActive(true);
        }
        for (auto* button : {&rebetButton, &unbetButton, &doubleButton}) Show(*button, true);
        // Comes after the panels were hidden above, since it opens only those of seats a side bet
        // can go to.
        setUpSliders();
    } else if (name == "sellGate") {
        if (!IsDealer()) {
            showStatus(kSellText);
            return;
        }
        showStatus(kDealerSellText);
        for (const auto& sell : sellButtons) {
            if (engine::Node* node = sell.Get()) {
                if (auto* image = node->GetComponent<engine::Image>()) image->SetColor(sellActiveColour);
                if (auto* button = node->GetComponent<engine::Button>()) button->SetInteractable(true);
            }
        }
    } else if (name == "buyGate") {
        // The button needs a sale noted by onSellGate earlier in the round, and it is for seated
        // players other than the dealer.
        if (!IsDealer() && seats.IsSeated() && soldGate != kNoSale) Show(buyButton, true);
    }
}

void XocDiaControler::Bind(engine::Binder& b) {
    GameTable::Bind(b);
    // The four door lists are indexed by door number, so their entries have to stand in the same
    // order. The chip toggles and labels follow the order of kChipMultipliers in the same way.
    b.List("doors", doors);
    b.List("doorTotals", doorTotals);
    b.List("doorOwnBets", doorOwnBets);
    b.List("doorLights", doorLights);
    b.Ref("chipTemplate", chipTemplate);
    b.List("chipToggles", chipToggles);
    b.List("chipLabels", chipLabels);
    b.Ref("rebetButton", rebetButton);
    b.Ref("unbetButton", unbetButton);
    b.Ref("doubleButton", doubleButton);
    b.Ref("buyButton", buyButton);
    b.List("sellButtons", sellButtons);
    b.Ref("statusPanel", statusPanel);
    b.Ref("statusText", statusText);
    b.Ref("phaseCountdown", phaseCountdown);
    b.Ref("evenCounter", evenCounter);
    b.Ref("oddCounter", oddCounter);
    b.Ref("historyTemplate", historyTemplate);
    b.Ref("dish", dish);
    b.Ref("lid", lid);
    b.Ref("coinTemplate", coinTemplate);
    b.Ref("ownBalanceText", ownBalanceText);
    // The five side bet lists are indexed by seat directly. They need a place for seat 0 although
    // setUpSliders starts at 1, or each panel would belong to the wrong player.
    b.List("sideBetPanels", sideBetPanels);
    b.List("sideBetSliders", sideBetSliders);
    b.List("sideBetAmounts", sideBetAmounts);
    b.List("sideBetStatus", sideBetStatus);
    b.List("sideBetStatusTexts", sideBetStatusTexts);
    b.Ref("offerPanel", offerPanel);
    b.Ref("offerText", offerText);
    b.Value("chipPictures", chipPictures);
    b.Value("coinPictures", coinPictures);
    // The order is fixed by showHistory: first the even mark, then the odd one, then the mark of
    // the running round.
    b.Value("historyPictures", historyPictures);
    b.Value("gainColour", gainColour);
    b.Value("lossColour", lossColour);
    b.Value("sellIdleColour", sellIdleColour);
    b.Value("sellActiveColour", sellActiveColour);
    b.Value("resultFontSize", resultFontSize);
    // These are the entry points for the player's input. Their arguments carry meaning of their
    // own: doAction takes words such as "rebet", and sendSideBet takes seat and door in one
    // number.
    b.Operation("changeBet", &XocDiaControler::changeBet);
    b.Operation("doBet", &XocDiaControler::doBet);
    b.Operation("doAction", &XocDiaControler::doAction);
    b.Operation("sendSideBet", &XocDiaControler::sendSideBet);
    b.Operation("sideBetMoved", &XocDiaControler::sideBetMoved);
    b.Operation("acceptSideBet", &XocDiaControler::acceptSideBet);
    b.Operation("doSellGate", &XocDiaControler::doSellGate);
}

void RegisterXocDiaComponents(engine::ComponentRegistry& registry) {
    registry.Register<XocDiaControler>();
}

}  // namespace xocdia
