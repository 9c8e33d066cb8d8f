// The end of a Xoc Dia round: the dealer's shake of the dish, the opening
// of the bowl on the server's coins, the lit doors, the settlement of the
// chips in its order (SettlementPlan) and each seat's win or loss.

#include <algorithm>
#include <utility>

#include "engine/Log.h"
#include "engine/Node.h"
#include "engine/Random.h"
#include "engine/Tween.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "tables/TableNodes.h"
#include "tables/TableReaders.h"
#include "tables/TableSeat.h"
#include "xocdia/XocDiaControler.h"

namespace xocdia {

namespace {

// An absolute anchored position, not an offset from where the lid rests.
constexpr engine::Vec2 kLidOpen{0, 1000};
constexpr std::int32_t kShakeSteps = 60;

// A new random displacement on each call, up to 40 units either way on both axes. The caller adds
// it to the dish's home position.
engine::Vec2 ShakeOffset() {
    return {static_cast<float>(engine::Random::Range(-40, 40)), static_cast<float>(engine::Random::Range(-40, 40))};
}

}  // namespace

// ---- the shake ------------------------------------------------------------------------

void XocDiaControler::shakeBowl(bool first, std::int32_t step) {
    // Called first with first set to true, when step is ignored, then by its own tween callbacks
    // with first set to false and step counting up. The dish is looked up again on every call
    // because it may vanish between steps; clearing the flag then keeps the shake from counting as
    // still running.
    engine::Node* plate = dish.Get();
    if (!plate) {
        shaking = false;
        return;
    }
    // The callbacks fire later, when the controller may already be gone, so they hold a Ref and
    // test it before use.
    engine::Ref<XocDiaControler> self(this);
    if (first) {
        engine::Tweens::Scale(plate, {1.5f, 1.5f, 1}, 1.0f).OnComplete([self] {
            if (!self) return;
            self->shakeBowl(false, 1);
            PlayUISound("taxiu_shake");
            // The second shake sound plays two seconds after the first, alongside the steps. The
            // lambda captures nothing, so the coroutine needs nothing from the temporary lambda
            // after this statement.
            self->StartRoutine([]() -> engine::Routine {
                co_await engine::WaitSeconds(2.0f);
                PlayUISound("taxiu_shake");
            }());
        });
        return;
    }
    // Steps 1 to 59 each jolt the dish; step 60 falls through to the return home.
    if (step < kShakeSteps) {
        // Each target is measured from dish_home_, not from the current position, so the random
        // offsets cannot add up and make the dish drift.
        engine::Tweens::AnchoredPosition(plate, dish_home_ + ShakeOffset(), 0.025f)
            .SetEase(engine::Ease::InOutBack)
            .SetLoops(2, engine::LoopType::Yoyo)
            .OnComplete([self, step] {
                if (self) self->shakeBowl(false, step + 1);
            });
        return;
    }
    // The dish goes back to its exact home first and then shrinks to normal size. The flag is
    // cleared as the shrinking starts, not when it ends.
    engine::Tweens::AnchoredPosition(plate, dish_home_, 0.05f).SetEase(engine::Ease::InOutBack).OnComplete([self] {
        if (!self || !self->dish) return;
        engine::Tweens::Scale(self->dish.Get(), {1, 1, 1}, 1.0f);
        self->shaking = false;
    });
}

// ---- the bowl ------------------------------------------------------------------------------

void XocDiaControler::recvDivideChip(core::IncomingPacket& packet) {
    DivideChip result = ReadDivideChip(packet);
    // Such a door is only logged: the round is still opened and settled with the values received.
    if (result.winGate != kEvenDoor && result.winGate != kOddDoor) {
        engine::Log::Warning("XocDiaControler: DIVIDE_CHIP names door " + std::to_string(result.winGate) +
                             " as the winning even or odd door; the bowl opens without a lit door");
    }
    // Both routines of an earlier result are stopped before a new one starts, since the results
    // run in a routine of their own beside the settlement.
    if (settlement_) StopRoutine(settlement_);
    if (results_) StopRoutine(results_);
    settlement_ = StartRoutine(openBowl(std::move(result)));
}

// Takes the result by value, so the coroutine keeps its own copy across the waits.
engine::Routine XocDiaControler::openBowl(DivideChip result) {
    // The previous round's coins go; the coin template stays first and the lid last.
    if (coinTemplate) {
        engine::Node* layer = coinTemplate->GetNode().Parent();
        for (std::size_t i = 1; layer && i < layer->ChildCount(); ++i) {
            engine::Node* child = layer->Child(i);
            if (child != lid.Get()) engine::Destroy(child);
        }
        // Lower corners of four 50-unit squares around the layer's origin. The random offset moves
        // a coin only within its own square: the first lands at x from -50 to 0 and y from 0 to
        // 50.
        static constexpr engine::Vec2 kCorners[4] = {{-50, 0}, {0, 0}, {0, -50}, {-50, -50}};
        for (std::int32_t i = 0; i < 4 && layer; ++i) {
            engine::Node* coin = coinTemplate->GetNode().Clone(layer);
            if (auto* image = coin->GetComponent<engine::Image>()) {
                // The first faceCount coins show picture 0 and the rest picture 1. With faceCount
                // 3, coins 0, 1 and 2 get picture 0 and coin 3 gets picture 1.
                image->SetSprite(coinPictures.at(i < result.faceCount ? 0 : 1));
            }
            const engine::Vec2 corner = kCorners[i];
            coin->SetAnchoredPosition(corner + engine::Vec2{static_cast<float>(engine::Random::Range(0, 50)),
                                                            static_cast<float>(engine::Random::Range(0, 50))});
            coin->SetActive(true);
        }
        if (lid) lid->SetAsLastSibling();
    }
    showStatus(kOpenText);
    PlayUISound("open_bowl");
    if (engine::Node* cover = lid.Get()) {
        // Home is recorded only while the lid is down. If it is opened again while still lifted,
        // its raised position must not replace the real home.
        if (!lid_lifted_) lid_home_ = cover->AnchoredPosition();
        lid_lifted_ = true;
        engine::Tweens::AnchoredPosition(cover, kLidOpen, 1.0f);
    }
    co_await engine::WaitSeconds(1.0f);
    // An odd count of first-face coins means the odd door: 3 & 1 is 1, so kOddDoor; 2 or 0 gives
    // kEvenDoor. This serves only to check the server's door and never replaces it.
    const std::int32_t parity_door = (result.faceCount & 1) != 0 ? kOddDoor : kEvenDoor;
    if ((result.winGate == kEvenDoor || result.winGate == kOddDoor) && result.winGate != parity_door) {
        engine::Log::Warning("XocDiaControler: DIVIDE_CHIP shows " + std::to_string(result.faceCount) +
                             " coins of the first face but names door " + std::to_string(result.winGate) +
                             "; the table lights and settles the server's door");
    }
    for (std::int32_t door : WinningDoors(result.winGate, result.winSpecial)) lightDoor(door, true);
    // Started without being awaited, so the amounts appear on their own delay while the chips are
    // still moving.
    results_ = StartRoutine(showRoundResult(result.results));
    co_await playSettlement(result.winGate, result.winSpecial);
}

// ---- the settlement --------------------------------------------------------------------------

engine::Routine XocDiaControler::playSettlement(std::int32_t win_gate, std::int32_t win_special) {
    co_await engine::WaitSeconds(1.0f);
    SettleInput input{.soldGate = soldGate, .gateBought = gateBought, .winGate = win_gate, .winSpecial = win_special};
    for (const auto& [door, chips] : gateChips) {
        // An entry whose chip node is gone does not count, so a door with only such entries is
        // planned as empty.
        const bool live = std::any_of(chips.begin(), chips.end(), [](const BetChip& chip) { return chip.chip; });
        if (IsDoor(door)) input.doorHasChips[static_cast<std::size_t>(door)] = live;
    }
    const std::vector<SettleAction> plan = SettlementPlan(input);
    // Looks only at the first step. A plan that is empty or opens with the dealer gets one more
    // second of pause.
    const bool sale_step = !plan.empty() && plan.front().step != SettleStep::DealerCollects &&
                           plan.front().step != SettleStep::DealerPays;
    if (!sale_step) co_await engine::WaitSeconds(1.0f);
    const std::optional<std::int32_t> buyer = gateBought ? seatOfSlot(buyerSlot) : std::nullopt;
    const std::int32_t dealer = DealerSeat();
    // The chips a payer sent onto a door, each with the seat it goes to.
    std::vector<BetChip> payments;
    // Sends one chip of equal value for each live bet on the door. The payment is recorded under
    // the bettor's seat, not the payer's, and kept out of gateChips: a bet of 100 from seat 3
    // yields a payment of 100 for seat 3.
    const auto pay_onto = [&](std::int32_t door, std::optional<std::int32_t> payer) {
        for (const BetChip& chip : gateChips[door]) {
            if (!chip.chip) continue;
            engine::Node* paid = FlyChipOntoDoor(door, chip.value, SeatPoint(payer), 0.5f, 30, 0.25f);
            if (paid) payments.push_back({engine::Ref<engine::Node>(paid), chip.seat, chip.value});
        }
    };
    // Every chip of the door to one seat, or each to its owner.
    const auto send_all = [&](std::int32_t door, bool to_owners, std::optional<std::int32_t> to, float seconds,
                              float shrink) {
        for (const BetChip& chip : gateChips[door]) {
            if (chip.chip) FlyChipAway(chip.chip.Get(), SeatPoint(to_owners ? chip.seat : to), seconds, shrink);
        }
        gateChips.erase(door);
    };
    for (const SettleAction& action : plan) {
        switch (action.step) {
            case SettleStep::BuyerPays:
                pay_onto(action.doors.front(), buyer);
                co_await engine::WaitSeconds(0.5f);
                break;
            case SettleStep::BuyerSettles:
                send_all(action.doors.front(), true, std::nullopt, 1.0f, 0.5f);
                for (const BetChip& paid : payments) FlyChipAway(paid.chip.Get(), SeatPoint(paid.seat), 1.0f, 0.25f);
                // Emptied so that WinnersCollect does not send the same payment chips a second
                // time.
                payments.clear();
                co_await engine::WaitSeconds(1.5f);
                break;
            case SettleStep::BuyerCollects:
                send_all(action.doors.front(), false, buyer, 1.0f, 0.5f);
                co_await engine::WaitSeconds(1.5f);
                break;
            case SettleStep::SaleReturned:
                send_all(action.doors.front(), true, std::nullopt, 0.5f, 0.5f);
                co_await engine::WaitSeconds(1.5f);
                break;
            case SettleStep::DealerCollects:
                for (std::int32_t door : action.doors) {
                    send_all(door, false, dealer, 0.5f, 0.25f);
                }
                co_await engine::WaitSeconds(1.0f);
                break;
            case SettleStep::DealerPays:
                for (std::int32_t door : action.doors) pay_onto(door, dealer);
                co_await engine::WaitSeconds(1.0f);
                break;
            case SettleStep::WinnersCollect:
                for (std::int32_t door : action.doors) send_all(door, true, std::nullopt, 1.0f, 0.25f);
                // The dealer's payments leave together with the winning bets, each to the seat
                // recorded with it.
                for (const BetChip& paid : payments) FlyChipAway(paid.chip.Get(), SeatPoint(paid.seat), 0.5f, 0.25f);
                payments.clear();
                break;
        }
    }
}

// ---- the results -----------------------------------------------------------------------------

namespace {

// The largest size up to `size` at which `characters` (one line) fit `width`.
int FittingFontSize(int size, float width, std::size_t characters) {
    if (characters == 0) return size;
    const float fitting = width / (static_cast<float>(characters) * engine::Text::kAdvancePerSize);
    return std::max(1, std::min(size, static_cast<int>(fitting)));
}

}  // namespace

engine::Routine XocDiaControler::showRoundResult(std::vector<RoundResult> results) {
    co_await engine::WaitSeconds(4.0f);
    showStatus(kSummaryText);
    setCountdown(0, false);
    for (const RoundResult& result : results) {
        // Decided before the skips below, so the player's own sound does not depend on the seat
        // having an amount label.
        if (seats.IsSeated() && result.slot == seats.mySlot) PlayUISound(result.amount >= 1 ? "win" : "lost");
        // A result of nobody seated is not drawn on any seat.
        const std::optional<std::int32_t> seat = seatOfSlot(result.slot);
        if (!seat || result.amount == 0) continue;
        tables::TableSeat* view = SeatView(*seat);
        if (!view || !view->amount) continue;
        engine::Text* text = view->amount.Get();
        const std::string shown = tables::AmountText(result.amount);
        text->SetText(shown);
        // Fitted from resultFontSize every time, so a short amount returns to full size after a
        // long one had been shrunk.
        text->SetFontSize(FittingFontSize(resultFontSize, text->GetNode().Size().x, shown.size()));
        text->SetColor(result.amount > 0 ? gainColour : lossColour);
        engine::Node& node = text->GetNode();
        node.SetActive(true);
        // The endless pulse of an earlier round can leave the label at any scale between 1 and
        // 1.2, so the new pulse starts from a known size.
        node.SetLocalScale({1, 1, 1});
        engine::Tweens::Scale(&node, {1.2f, 1.2f, 1}, 0.5f).SetLoops(engine::kEndlessLoops, engine::LoopType::Yoyo);
    }
}

}  // namespace xocdia
