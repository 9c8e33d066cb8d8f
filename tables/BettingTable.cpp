/*
 * Runs the betting side of a card table: it opens the raise panel, sends the player's actions, and
 * turns the betting pushes into labels, chips, pot flights and results. The constructor ties each
 * push to its handler; a handler reads its packet, maps the slot to a seat through SeatFor and
 * draws with the Show and Fly helpers. The rules come from the Betting functions, picked by
 * variant_. maxBet carries the round's highest bet from one RAISE to the next, and betUnit is set
 * when the panel opens and used by the slider and by sending. Delayed steps run as routines, which
 * look up views after waiting.
 */
#include "tables/BettingTable.h"

#include <algorithm>
#include <functional>
#include <utility>

#include "core/AppUtils.h"
#include "core/SessionData.h"
#include "engine/Binder.h"
#include "engine/Log.h"
#include "engine/Node.h"
#include "engine/Tween.h"
#include "engine/World.h"
#include "engine/ui/Image.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "tables/CardViews.h"
#include "tables/TableNodes.h"
#include "tables/TableSeat.h"

namespace tables {

namespace {

// One colour per ActionStyle, in the order of its values: fold, raise, check, call. ShowLabel and
// ShowResult index the list by style, so a reordering has to be made in both places.
std::vector<engine::Color> DefaultColours() {
    return {{0.75f, 0.75f, 0.78f, 1}, {1.0f, 0.84f, 0.25f, 1}, {0.55f, 0.85f, 1.0f, 1}, {0.45f, 0.95f, 0.5f, 1}};
}

// The sign is taken off first, so that GroupDigits is given digits alone.
std::string Grouped(std::int64_t amount) {
    if (amount < 0) return "-" + core::AppUtils::GroupDigits(std::to_string(-amount));
    return core::AppUtils::GroupDigits(std::to_string(amount));
}

}  // namespace

ResultWord ResultWordOf(BetVariant variant, std::int32_t grade) {
    // Xi Dach grades a win 11 and a draw 10.
    const std::int32_t win = variant == BetVariant::Stake ? 11 : 1;
    // Grade 10 is a draw only for Poker and Stake; at Stud it falls through to the loss word, as
    // does any other grade that is not the winning one. At Stake that includes grade 1.
    const bool draws = variant == BetVariant::Poker || variant == BetVariant::Stake;
    if (draws && grade == 10) return {"Hòa", ActionStyle::Check};
    if (grade == win) return {"Thắng", ActionStyle::Raise};
    return {"Thua", ActionStyle::Fold};
}

float HandOverSeconds(BetVariant variant) {
    return variant == BetVariant::Stake ? 1.5f : 1.0f;
}

ResultWord MoneyChangeOf(BetVariant variant, std::int64_t change) {
    if (change >= 1) return {"+" + Grouped(change), ActionStyle::Raise};
    if (change < 0) return {Grouped(change), ActionStyle::Fold};
    // Only a change of exactly 0 gets here; Poker gives it the colour of a draw, the other
    // variants that of a win.
    return {"+0", variant == BetVariant::Poker ? ActionStyle::Check : ActionStyle::Raise};
}

BettingTable::BettingTable(const TablePolicy& policy, BetVariant variant)
    : CardTable(policy), labelColours(DefaultColours()), variant_(variant) {
    OnPush("FOLD", &BettingTable::recvFold);
    OnPush("CHECK", &BettingTable::recvCheck);
    OnPush("RAISE", &BettingTable::recvRaise);
    OnPush("DIVIDE_CHIP", &BettingTable::recvDivideChip);
    OnPush("GAMEOVER", &BettingTable::recvGameover);
}

std::optional<std::int32_t> BettingTable::SeatFor(std::int32_t slot, const char* what) const {
    std::optional<std::int32_t> seat = seatOfSlot(slot);
    if (!seat) {
        engine::Log::Warning(std::string(Policy().controller) + ": " + what + " for slot " + std::to_string(slot) +
                             ", where nobody sits; dropped");
    }
    return seat;
}

// ---- the raise panel ---------------------------------------------------------------

void BettingTable::stateBtnAct(const std::string& action) {
    // The slider's value is cut to a whole number; without a slider, 0 is sent as the value.
    const std::int32_t value = raiseSlider ? static_cast<std::int32_t>(raiseSlider->Value()) : 0;
    // When the action is not sent, the panel stays open and OnRaiseSent is not called.
    if (!SendBetAction(action, value, betUnit)) return;
    if (action == "raise" || action == "bet") {
        OnRaiseSent(SliderAmount(static_cast<float>(value), betUnit));
        showToPanel(false);
    }
}

void BettingTable::showToPanel(bool open) {
    if (!open) {
        Show(raisePanel, false);
        return;
    }
    // The unit is read again at each opening, before the panel shows, so the slider, its text and
    // the amount sent rest on the same table bet.
    const std::optional<std::int64_t> unit = BetUnitOf(core::SessionData::TableBet);
    if (!unit) {
        engine::Log::Warning(std::string(Policy().controller) + ": the table bet \"" + core::SessionData::TableBet +
                             "\" is no amount; the raise panel stays closed");
        return;
    }
    betUnit = *unit;
    const SliderBounds bounds = RaiseBounds(variant_, RaiseInputs());
    if (engine::Slider* slider = raiseSlider.Get()) {
        // The slider normally starts at 1 unit; when the maximum is 0 the minimum drops to 0 too,
        // so the range is never upside down.
        slider->SetMinValue(static_cast<float>(std::min(1, bounds.maximum)));
        slider->SetMaxValue(static_cast<float>(bounds.maximum));
        slider->SetWholeNumbers(true);
        // Set without notifying; the sliderChanged call below writes the amount once the panel is
        // up.
        slider->SetValueWithoutNotify(static_cast<float>(bounds.value));
    }
    Show(raisePanel, true);
    sliderChanged();
}

void BettingTable::sliderChanged() {
    if (!raiseAmountText || !raiseSlider) return;
    raiseAmountText->SetText(Grouped(SliderAmount(raiseSlider->Value(), betUnit)));
}

void BettingTable::sliderChaned2(const std::string& direction) {
    engine::Slider* slider = raiseSlider.Get();
    if (!slider) return;
    // "cong" steps up one bet unit; any other text steps down one.
    slider->SetValue(slider->Value() + (direction == "cong" ? 1.0f : -1.0f));
    sliderChanged();
}

// ---- seats, chips and the pot --------------------------------------------------------

void BettingTable::ShowLabel(std::int32_t seat, const ActionLabel& label) {
    TableSeat* view = SeatView(seat);
    if (!view || !view->actionLabel) return;
    engine::Text& text = *view->actionLabel;
    text.SetText(label.text);
    const auto style = static_cast<std::size_t>(label.style);
    // A style with no entry in labelColours keeps the text's present colour instead of reading
    // past the list.
    if (style < labelColours.size()) text.SetColor(labelColours[style]);
    // A label with shown unset still gets its new text and colour, but the node is left as it is:
    // a visible label is not hidden.
    if (label.shown) text.GetNode().SetActive(true);
}

void BettingTable::ShowSeatBet(std::int32_t seat, std::int64_t amount) {
    TableSeat* view = SeatView(seat);
    if (!view) return;
    if (view->betText) view->betText->SetText(Grouped(amount));
    Show(view->betChip, true);
}

void BettingTable::HideSeatBet(std::int32_t seat) {
    if (TableSeat* view = SeatView(seat)) Show(view->betChip, false);
}

bool BettingTable::SeatBetShown(std::int32_t seat) const {
    TableSeat* view = SeatView(seat);
    return view && view->betChip && view->betChip->ActiveSelf();
}

void BettingTable::ShowPot(std::int64_t amount) {
    potAmount = amount;
    if (potText) potText->SetText(Grouped(amount));
    // A pot below 1 is hidden, though its text and potAmount are updated all the same.
    Show(pot, amount >= 1);
}

void BettingTable::FlyBetToPot(std::int32_t seat, std::function<void()> then) {
    TableSeat* view = SeatView(seat);
    if (!view || !view->betChip || !pot) {
        // With nothing to fly, the follow-up runs at once, so a caller that chains its next step
        // on arrival is not left waiting.
        if (then) then();
        return;
    }
    FlyCopy(*view->betChip, *pot, kPotFlightSeconds, std::move(then));
}

void BettingTable::FlyChipToSpot(TableSeat& view) {
    if (!chipTemplate || !view.chipSpot || !view.avatar) return;
    view.chipSpot->SetActive(true);
    // Placed on the avatar first, then moved under the chip spot with its world position kept, so
    // the flight starts at the player and ends at the spot.
    engine::Node* chip = chipTemplate->Clone(&view.avatar->GetNode());
    chip->SetAnchoredPosition({0, 0});
    chip->SetParent(view.chipSpot.Get(), engine::KeepWorldPosition::Yes);
    // The copy flies and goes on arrival; the bet chip shows the amount.
    FlyCopy(*chip, *view.chipSpot, kChipFlightSeconds);
    engine::Destroy(chip);
}

void BettingTable::ClearSeatsAndPot() {
    for (std::int32_t seat = 0; seat < SeatCount(); ++seat) {
        TableSeat* view = SeatView(seat);
        if (!view) continue;
        if (view->actionLabel) view->actionLabel->GetNode().SetActive(false);
        if (view->amount) view->amount->GetNode().SetActive(false);
        Show(view->betChip, false);
        if (view->betText) view->betText->SetText("0");
        Show(view->marker, false);
    }
    potAmount = 0;
    if (potText) potText->SetText("0");
    // Back to 0 so that any positive bet in the next hand counts as higher than the round's best.
    maxBet = 0;
    Show(pot, false);
}

void BettingTable::clearTable() {
    ClearSeatsAndPot();
    DestroySpawned();
}

// ---- the betting pushes ----------------------------------------------------------------

void BettingTable::recvFold(core::IncomingPacket& packet) {
    const std::int32_t slot = packet.ReadByte();
    // The panel closes before the seat is looked up, so a push for an empty slot still closes it.
    showToPanel(false);
    const std::optional<std::int32_t> seat = SeatFor(slot, "FOLD");
    if (!seat) return;
    FoldSeatCards(*seat);
    ShowLabel(*seat, FoldLabel());
}

// Follows the same order as recvFold, but leaves the seat's cards alone.
void BettingTable::recvCheck(core::IncomingPacket& packet) {
    const std::int32_t slot = packet.ReadByte();
    showToPanel(false);
    const std::optional<std::int32_t> seat = SeatFor(slot, "CHECK");
    if (seat) ShowLabel(*seat, CheckLabel());
}

void BettingTable::recvRaise(core::IncomingPacket& packet) {
    const RaisePush raise = ReadRaise(packet);
    showToPanel(false);
    const std::optional<std::int32_t> seat = SeatFor(raise.slot, "RAISE");
    if (!seat) return;
    // The old highest bet goes in and the new one is stored after, so two pushes of 200 in a fresh
    // Poker round of types "raise" and "call" read as a raise, then a call. A push for an empty
    // slot returns earlier and leaves maxBet alone.
    const RaiseOutcome outcome = RaiseLabel(variant_, raise, maxBet, BaseBet());
    maxBet = outcome.maxBet;
    if (outcome.label) ShowLabel(*seat, *outcome.label);
    PlayUISound("raise");
    // The chip is drawn even when the outcome has no label.
    ShowSeatBet(*seat, outcome.seatBet);
    if (TableSeat* view = SeatView(*seat)) FlyChipToSpot(*view);
}

void BettingTable::recvDivideChip(core::IncomingPacket& packet) {
    const DivideChip divide = ReadDivideChip(packet, SeatCount());
    std::optional<std::int32_t> winner;
    for (const PayoutEntry& entry : divide.entries) {
        const std::optional<std::int32_t> seat = SeatFor(entry.slot, "DIVIDE_CHIP");
        if (!seat) continue;
        // Each seated entry is collected here, before the routine that pays the pot can start; an
        // entry with no earning is collected too.
        CollectForPayout(*seat, entry);
        if (entry.earnAmount >= 1) winner = *seat;
    }
    // Nobody earned: the pot stays where it is.
    if (winner) StartRoutine(payPot(*winner, divide.pot));
}

engine::Routine BettingTable::payPot(std::int32_t seat, std::int32_t amount) {
    co_await engine::WaitSeconds(kPayoutDelaySeconds);
    // Looked up after the wait and not before, since the seat or the pot may have changed
    // meanwhile.
    TableSeat* view = SeatView(seat);
    if (!pot || !view || !view->betChip) co_return;
    // The flight may outlast the table; the reference is tested on arrival, where a plain this
    // could be dangling.
    engine::Ref<BettingTable> self(this);
    FlyCopy(*pot, *view->betChip, kPotFlightSeconds, [self, seat, amount] {
        if (self) self->ShowSeatBet(seat, amount);
    });
    // The real pot disappears as its copy takes off. potAmount and the text keep their values
    // until the next ShowPot or clear.
    pot->SetActive(false);
}

// ---- the game over -----------------------------------------------------------------------

void BettingTable::ShowResult(std::int32_t seat, const ResultWord& word, std::int64_t change) {
    ShowLabel(seat, {word.text, word.style, true});
    TableSeat* view = SeatView(seat);
    if (!view) return;
    if (view->actionLabel) {
        // Five beats up to 1.2 and back in the second, ending at its size.
        engine::Tweens::Scale(&view->actionLabel->GetNode(), 1.2f, 0.1f).SetLoops(10, engine::LoopType::Yoyo);
    }
    if (view->amount) {
        const ResultWord money = MoneyChangeOf(variant_, change);
        engine::Text& text = *view->amount;
        text.SetText(money.text);
        const auto style = static_cast<std::size_t>(money.style);
        if (style < labelColours.size()) text.SetColor(labelColours[style]);
        engine::Node& node = text.GetNode();
        // The slide-in runs only for a hidden text. If it were already sliding, its present
        // position would be taken as the resting place and the text would end up too low. A rest
        // at y = 40 starts from -60.
        if (!node.ActiveSelf()) {
            const engine::Vec2 rest = node.AnchoredPosition();
            node.SetAnchoredPosition({rest.x, rest.y - 100});
            node.SetActive(true);
            engine::Tweens::AnchoredPosition(&node, rest, 1.0f);
        }
    }
}

void BettingTable::recvGameover(core::IncomingPacket& packet) {
    StopTurnRing();
    std::vector<std::int32_t> winners;
    std::vector<std::int32_t> losers;
    const std::int32_t count = packet.ReadByte();
    for (std::int32_t e = 0; e < count; ++e) {
        const std::int32_t slot = packet.ReadByte();
        const std::int32_t grade = packet.ReadByte();
        const std::int64_t change = packet.ReadInt64();
        const std::optional<std::int32_t> seat = SeatFor(slot, "GAMEOVER");
        // All three fields are read by now, so skipping an entry leaves the packet at the start of
        // the next one.
        if (!seat) continue;
        if (variant_ == BetVariant::Stake) {
            // Only the player's own result has a sound.
            if (slot == seats.mySlot) PlayEffectSound(grade == 11 ? "phom_win" : "lost");
        } else if (grade == 1) {
            PlayEffectSound(slot == seats.mySlot ? "phom_win" : "lost");
        }
        ShowResult(*seat, ResultWordOf(variant_, grade), change);
        // An earning of 0 is neither a win nor a loss.
        if (change >= 1) winners.push_back(*seat);
        if (change < 0) losers.push_back(*seat);
    }
    (void)packet.ReadUnicodeString();
    // The lists are moved into the routine's own parameters, so they outlive this handler while
    // the routine waits.
    StartRoutine(endOfHand(std::move(winners), std::move(losers)));
    ClearMatchLater(CurrentMatch(), kMatchClearSeconds, &BettingTable::clearTable);
}

engine::Routine BettingTable::endOfHand(std::vector<std::int32_t> winners, std::vector<std::int32_t> losers) {
    // A player who has asked to leave goes back after one wait, with no coin flight and no
    // hand-over steps.
    if (regQuit) {
        co_await engine::WaitSeconds(kLeaveAfterGameoverSeconds);
        backToTableList();
        co_return;
    }
    // Coins fly only when the scene before this one has "TableList" in its name; the wait and the
    // reset below happen either way.
    if (core::SessionData::PreviousScene.find("TableList") != std::string::npos) {
        PlayUISound("bet");
        FlyResultCoins(losers, winners);
    }
    co_await engine::WaitSeconds(HandOverSeconds(variant_));
    coinFlyed = true;
    // The flags are cleared before OnHandOver, so an override sees a table that is no longer
    // playing.
    seats.isPlaying = false;
    isHaveCard = false;
    OnHandOver();
    // Checked again because the player may have asked to leave during the pause above.
    if (regQuit) {
        co_await engine::WaitSeconds(0.5f);
        backToTableList();
    }
}

void BettingTable::Bind(engine::Binder& b) {
    // The base class binds its own fields and operations first; this class adds to them. The
    // strings are the names a layout uses, so a changed spelling here has to be changed there too.
    CardTable::Bind(b);
    b.Ref("pot", pot);
    b.Ref("potText", potText);
    b.Ref("chipTemplate", chipTemplate);
    b.Ref("raisePanel", raisePanel);
    b.Ref("raiseAmountText", raiseAmountText);
    b.Operation("stateBtnAct", &BettingTable::stateBtnAct);
    b.Operation("showToPanel", &BettingTable::showToPanel);
    b.Operation("sliderChanged", &BettingTable::sliderChanged);
    b.Operation("sliderChaned2", &BettingTable::sliderChaned2);
}

}  // namespace tables
