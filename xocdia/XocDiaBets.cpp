// The doors of the Xoc Dia table: the chips that lie on them, the own bets
// and the round buttons, the "bet", "unbet", "sell_gate" and "buy_gate"
// attributes, and the side bets between two players.

#include <algorithm>

#include "core/AppUtils.h"
#include "core/ServerConnection.h"
#include "core/SessionData.h"
#include "engine/Log.h"
#include "engine/Node.h"
#include "engine/Random.h"
#include "engine/Tween.h"
#include "engine/ui/Image.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "engine/ui/Toggle.h"
#include "tables/TableNodes.h"
#include "tables/TableSeat.h"
#include "xocdia/XocDiaControler.h"

namespace xocdia {

using tables::Show;

namespace {

// Gives null for an index outside the list, so a scene list that is shorter than expected costs
// one view and not an out-of-bounds read. The negative test comes first because the comparison
// with the size is made unsigned.
template <typename T>
T* At(const std::vector<engine::Ref<T>>& list, std::int32_t index) {
    if (index < 0 || static_cast<std::size_t>(index) >= list.size()) return nullptr;
    return list[static_cast<std::size_t>(index)].Get();
}

// A whole number drawn from [low, high); low when the range is empty.
float Offset(std::int32_t low, std::int32_t high) {
    // The test keeps an empty or reversed range away from Random::Range. A door half 50 wide with
    // a margin of 60 asks for [10, -10) and gets 10, so a chip on a very small door lands slightly
    // off its middle.
    return static_cast<float>(high > low ? engine::Random::Range(low, high) : low);
}

// Whatever is not kOddDoor reads as even, so a door number from the network has to be checked
// before it comes here, as recvSideBet does.
const char* GateWord(std::int32_t gate) { return gate == kOddDoor ? "LẺ" : "CHẴN"; }

// One door's amount (its total, or the player's own bet) and its text: empty for nothing.
void SetDoorAmount(std::array<std::int64_t, kDoorCount>& amounts, const std::vector<engine::Ref<engine::Text>>& texts,
                   std::int32_t door, std::int64_t amount) {
    // The door indexes a fixed array below, so a number that is no door must leave before that.
    if (!IsDoor(door)) return;
    std::int64_t& kept = amounts[static_cast<std::size_t>(door)];
    // The new amount replaces the old one and is held at zero. Taking 700 off a total of 500 keeps
    // 0 and blanks the text, so a late or repeated withdrawal cannot show a negative amount.
    kept = std::max<std::int64_t>(amount, 0);
    if (engine::Text* text = At(texts, door)) text->SetText(kept == 0 ? std::string() : GroupedMoney(kept));
}

}  // namespace

// ---- doors and chips ----------------------------------------------------------------

engine::Node* XocDiaControler::ChipLayer() const {
    // Chips are cloned beside the template, under the same parent, so one node holds them
    // together. Null without a template, which FlyChipOntoDoor takes as a reason to make no chip.
    return chipTemplate ? chipTemplate->GetNode().Parent() : nullptr;
}

// A door that is not in the scene list gives the zero vector, which a caller cannot tell from a
// door that really lies there.
engine::Vec2 XocDiaControler::DoorPoint(std::int32_t door) const {
    const engine::Node* node = At(doors, door);
    return node ? node->AnchoredPosition() : engine::Vec2{};
}

// The seat is an optional because a bet can belong to a slot that no visible seat stands for.
// IsSeat guards the index into kSeatPoints.
engine::Vec2 XocDiaControler::SeatPoint(std::optional<std::int32_t> seat) const {
    // A chip of nobody seated comes from (and goes to) the middle of the table's top.
    if (!seat || !seats.IsSeat(*seat)) return {0, 480};
    return kSeatPoints[static_cast<std::size_t>(*seat)];
}

// Clones one chip, starts it at the given point and lets it land at a random spot on the door,
// where it shrinks to 0.6. The caller gets the chip back and has to record it, since returnChips
// and destroyChips work from gateChips alone. Null means that the door or the chip layer is absent
// and nothing was made.
engine::Node* XocDiaControler::FlyChipOntoDoor(std::int32_t door, std::int64_t value, engine::Vec2 from,
                                               float seconds, float spread, float shrink_seconds) {
    engine::Node* layer = ChipLayer();
    const engine::Node* target = At(doors, door);
    if (!layer || !target) return nullptr;
    engine::Node* chip = chipTemplate->GetNode().Clone(layer);
    if (auto* image = chip->GetComponent<engine::Image>()) {
        // ChipFace picks the picture from the chip's value measured against the table bet. The
        // lookup is bounds-checked, so a face without a picture throws instead of reading past the
        // list.
        image->SetSprite(chipPictures.at(static_cast<std::size_t>(ChipFace(value, TableBet()))));
        // The chip comes to lie on top of a door button, so it must not catch the taps meant for
        // the door.
        image->SetRaycastTarget(false);
    }
    // The chip takes over the door's anchors and pivot before it gets a position. An anchored
    // position is relative to them, so the target computed from the door below would otherwise
    // mean another place for the chip.
    chip->SetAnchors(target->AnchorMin(), target->AnchorMax());
    chip->SetPivot(target->Pivot());
    chip->SetAnchoredPosition(from);
    chip->SetLocalScale({1, 1, 1});
    chip->SetActive(true);
    const std::int32_t half_w = static_cast<std::int32_t>(target->SizeDelta().x) / 2;
    const std::int32_t half_h = static_cast<std::int32_t>(target->SizeDelta().y) / 2;
    // The margin keeps the chip's middle away from the door's edge. A door 200 wide with a spread
    // of 60 gives a half of 100 and a horizontal offset from -40 up to, but not including, 40.
    const std::int32_t margin = static_cast<std::int32_t>(spread);
    const engine::Vec2 to = target->AnchoredPosition() +
                            engine::Vec2{Offset(margin - half_w, half_w - margin), Offset(margin - half_h, half_h - margin)};
    // The landing callback runs later, when the chip may already have been destroyed by
    // destroyChips. It therefore holds a Ref and tests it instead of keeping the raw pointer.
    engine::Ref<engine::Node> ref(chip);
    engine::Tweens::AnchoredPosition(chip, to, seconds)
        .SetEase(engine::Ease::OutBack)
        .OnComplete([ref, shrink_seconds] {
            if (ref) engine::Tweens::Scale(ref.Get(), {0.6f, 0.6f, 1}, shrink_seconds);
        });
    return chip;
}

// Moves the chip, then shrinks it, then destroys it, each step started by the end of the one
// before. The chip owns its ending from here on: the caller may forget it at once, and both
// callbacks test the Ref in case the node has gone meanwhile.
void XocDiaControler::FlyChipAway(engine::Node* chip, engine::Vec2 to, float seconds, float shrink) {
    if (!chip) return;
    engine::Ref<engine::Node> ref(chip);
    engine::Tweens::AnchoredPosition(chip, to, seconds).OnComplete([ref, shrink] {
        if (!ref) return;
        engine::Tweens::Scale(ref.Get(), {0.3f, 0.3f, 1}, shrink).OnComplete([ref] {
            if (ref) engine::Destroy(ref.Get());
        });
    });
}

// Sets the total outright and does not add to it. Callers that change a total read doorTotal first
// and pass the sum or the difference.
void XocDiaControler::setDoorTotal(std::int32_t door, std::int64_t amount) {
    SetDoorAmount(doorTotal, doorTotals, door, amount);
}

void XocDiaControler::setOwnBet(std::int32_t door, std::int64_t amount) {
    SetDoorAmount(ownBet, doorOwnBets, door, amount);
}

// Clears the amounts and their texts but neither the chips nor myBets. A full clearing of the
// table needs destroyChips as well, as recvStartMatch does.
void XocDiaControler::clearDoors() {
    for (std::int32_t door = 0; door < kDoorCount; ++door) {
        setDoorTotal(door, 0);
        setOwnBet(door, 0);
    }
}

// Removes the recorded chips at once, without a flight. Chips that returnChips has sent off are no
// longer in gateChips and destroy themselves when they arrive.
void XocDiaControler::destroyChips() {
    for (auto& [door, chips] : gateChips) {
        for (const BetChip& chip : chips) engine::Destroy(chip.chip.Get());
    }
    gateChips.clear();
}

void XocDiaControler::lightDoor(std::int32_t door, bool lit) {
    Show(At(doorLights, door), lit);
}

void XocDiaControler::placeBet(std::int32_t slot, const DoorAmount& bet, bool animate) {
    (void)animate;
    // Leaves before any change is made, since the door indexes doorTotal and ownBet directly
    // below.
    if (!IsDoor(bet.door) || bet.amount <= 0) return;
    // mySlot counts only while the player is seated, so a watcher never takes somebody's bet for
    // an own one.
    const bool own = seats.IsSeated() && slot == seats.mySlot;
    // Adds the bet to what already lies there: 500 on a total of 1000 gives 1500. Loading the same
    // board twice without clearDoors in between would count its bets double. The balance and
    // myBets are left alone here; onBetAttribute keeps those for bets made live.
    setDoorTotal(bet.door, doorTotal[static_cast<std::size_t>(bet.door)] + bet.amount);
    if (own) setOwnBet(bet.door, ownBet[static_cast<std::size_t>(bet.door)] + bet.amount);
    const std::optional<std::int32_t> seat = seatOfSlot(slot);
    // ChipStack splits the amount into chip values, and each one becomes a flying chip of its own.
    // The amounts are already written by then, so they stay right even when the door has no node
    // and the loop breaks off.
    for (std::int64_t value : ChipStack(bet.amount, TableBet())) {
        engine::Node* chip = FlyChipOntoDoor(bet.door, value, SeatPoint(seat), 0.5f, 60, 0.2f);
        if (!chip) break;
        // The seat is stored with the chip so that returnChips can later send it back to the
        // player it came from.
        gateChips[bet.door].push_back({engine::Ref<engine::Node>(chip), seat, value});
    }
}

// With a seat given, takes back that seat's chips on the door; with an empty optional,
// everybody's. Chips of nobody seated have no seat and so match no given one.
void XocDiaControler::returnChips(std::int32_t door, std::optional<std::int32_t> only_seat) {
    auto found = gateChips.find(door);
    if (found == gateChips.end()) return;
    std::vector<BetChip>& chips = found->second;
    for (auto chip = chips.begin(); chip != chips.end();) {
        // A chip that stays moves the iterator on by hand, while erase below hands back the next
        // one. Advancing in the loop header as well would skip chips.
        if (only_seat && chip->seat != only_seat) {
            ++chip;
            continue;
        }
        // The flight starts before the record is erased, because the record holds the reference to
        // the chip and the seat it flies to.
        FlyChipAway(chip->chip.Get(), SeatPoint(chip->seat), 1.0f, 0.5f);
        chip = chips.erase(chip);
    }
}

// ---- the player's bets ------------------------------------------------------------------

void XocDiaControler::changeBet(int index) {
    engine::Toggle* toggle = At(chipToggles, index);
    // A toggle that was just switched off reports here too, and it must not become the chosen
    // chip. The choice moves only to another toggle that is now on.
    if (!toggle || index == chipIndex || !toggle->IsOn()) return;
    chipIndex = index;
}

void XocDiaControler::doBet(int door) {
    if (!IsDoor(door)) return;
    // The clamp keeps the index within the four multipliers whatever chipIndex holds.
    const std::size_t chip = static_cast<std::size_t>(std::clamp(chipIndex, 0, 3));
    // The multiplier is a number of table bets, not money: a multiplier of 5 at a table bet of
    // 1000 stands for 5000.
    sendBet(door, kChipMultipliers[chip]);
}

void XocDiaControler::sendBet(std::int32_t door, std::int64_t units) {
    if (!IsDoor(door) || units <= 0) return;
    // The server counts the bet in 16 bits; the own bets move when it accepts.
    const std::int32_t sent = static_cast<std::int32_t>(std::min<std::int64_t>(units, 32767));
    // Changes no amount on the table. The "bet" attribute that follows goes through
    // onBetAttribute, which moves the balance, the own bet and the chips.
    core::Request(*this, BetRequest(sent, door), nullptr, core::Waiting::Silent);
    // Set on sending, before any answer, so that a "rebet" right after a bet knows there may be
    // something to withdraw first.
    hasBet = true;
}

void XocDiaControler::doAction(const std::string& word) {
    if (word == "rebet") {
        unbetCount = 0;
        // One repeat per round, and only when the last round left bets to repeat. recvGameOver
        // fills lastBets and resetRound sets the count back.
        if (rebetCount > 0 || lastBets.empty()) return;
        // What was bet this round is withdrawn first, so the repeat replaces it instead of adding
        // to it. The order of the requests matters: an "unbet" sent after the loop would take the
        // repeated bets away again.
        if (hasBet) {
            core::Request(*this, UnbetRequest(), [](XocDiaControler&, core::IncomingPacket&) {});
            hasBet = false;
        }
        // One request goes out for each door, in units and not in money, so the repeat follows the
        // table bet. sendBet also sets hasBet again.
        for (const auto& [door, units] : lastBets) sendBet(door, units);
        ++rebetCount;
    } else if (word == "unbet") {
        // Three answered withdrawals are allowed; "rebet" and "betx2" set the count back to zero.
        // The count rises in the answer, so a request still on its way is not counted yet.
        if (unbetCount > 2) return;
        // The chips and the own bets leave the doors when the "unbet" attribute comes.
        core::Request(*this, UnbetRequest(), [](XocDiaControler& table, core::IncomingPacket&) {
            ++table.unbetCount;
        });
    } else if (word == "betx2") {
        unbetCount = 0;
        if (doubleCount > 0) return;
        // Sends the accepted units once more: 3 units on a door become 6 when the server accepts.
        // The loop runs over a copy, so it does not depend on myBets staying unchanged while
        // requests go out.
        const std::map<std::int32_t, std::int64_t> accepted = myBets;
        for (const auto& [door, units] : accepted) sendBet(door, units);
        ++doubleCount;
    } else if (word == "buyGate") {
        // There is nothing to buy until onSellGate has noted which door the dealer sold.
        if (soldGate == kNoSale) return;
        core::Request(*this, BuyGateRequest(soldGate), [](XocDiaControler&, core::IncomingPacket&) {});
    }
}

void XocDiaControler::doSellGate(int door) {
    if (!IsDealer()) return;
    // A value that names neither door is sent as kNoSale, which lets a button stand for selling
    // nothing. onSellGate passes over that same value when it comes back.
    core::Request(*this, SellGateRequest(door == kEvenDoor || door == kOddDoor ? door : kNoSale),
                  [](XocDiaControler&, core::IncomingPacket&) {});
}

// ---- attributes ---------------------------------------------------------------------------

void XocDiaControler::recvSetPlayerAttr(core::IncomingPacket& packet) {
    // The four attributes carry what the server has accepted, for the own player as well as for
    // the others. Bets and withdrawals therefore reach the table through here and not through the
    // taps that asked for them. Other icons are passed over without a warning.
    const tables::PlayerAttr attribute = tables::ReadPlayerAttr(packet);
    if (attribute.icon == "bet") {
        onBetAttribute(attribute);
    } else if (attribute.icon == "unbet") {
        onUnbetAttribute(attribute);
    } else if (attribute.icon == "sell_gate") {
        onSellGate(attribute);
    } else if (attribute.icon == "buy_gate") {
        onBuyGate(attribute);
    }
}

void XocDiaControler::onBetAttribute(const tables::PlayerAttr& attribute) {
    PlayUISound("bet");
    const std::optional<DoorAmount> bet = ParseBetItem(attribute.content);
    if (!bet || bet->amount <= 0) {
        engine::Log::Warning("XocDiaControler: a \"bet\" of slot " + std::to_string(attribute.slot) + " reads \"" +
                             attribute.content + "\", which names no amount on a door; dropped");
        return;
    }
    if (!tables::IsSlot(attribute.slot, kSeatCount)) {
        engine::Log::Warning("XocDiaControler: a \"bet\" of slot " + std::to_string(attribute.slot) + "; dropped");
        return;
    }
    const bool own = seats.IsSeated() && attribute.slot == seats.mySlot;
    if (own) {
        // The balance is lowered locally, without waiting for a balance message. placeBet does not
        // do it, because it also lays out bets from a board that is loaded whole.
        ownBalance -= bet->amount;
        showOwnBalance(ownBalance);
        // myBets counts in table bets, the form sendBet needs for doubling and repeating: 5000 at
        // a table bet of 1000 is kept as 5. The test for a positive unit also prevents a division
        // by zero when the table bet is not known.
        if (const std::int64_t unit = TableBet(); unit > 0) myBets[bet->door] += bet->amount / unit;
    }
    placeBet(attribute.slot, *bet, true);
}

void XocDiaControler::onUnbetAttribute(const tables::PlayerAttr& attribute) {
    if (!tables::IsSlot(attribute.slot, kSeatCount)) {
        engine::Log::Warning("XocDiaControler: an \"unbet\" of slot " + std::to_string(attribute.slot) + "; dropped");
        return;
    }
    // May be empty, and returnChips reads an empty seat as "everybody". The test inside the loop
    // is what stops the withdrawal of an unseen player from clearing the door of other players'
    // chips.
    const std::optional<std::int32_t> seat = seatOfSlot(attribute.slot);
    const bool own = seats.IsSeated() && attribute.slot == seats.mySlot;
    for (const DoorAmount& bet : ParseBetList(attribute.content)) {
        // A player nobody sees seated has no chips of their own to take back.
        if (seat) returnChips(bet.door, seat);
        setDoorTotal(bet.door, doorTotal[static_cast<std::size_t>(bet.door)] - bet.amount);
        if (own) {
            // Each listed amount goes back to the balance here, while the text is written once
            // after the loop.
            ownBalance += bet.amount;
            setOwnBet(bet.door, 0);
        }
    }
    if (own) {
        showOwnBalance(ownBalance);
        // The withdrawal covers the player's bets as a whole, so doors the list did not name are
        // cleared too. With hasBet false, a following "rebet" sends no second "unbet".
        for (std::int32_t door = 0; door < kDoorCount; ++door) setOwnBet(door, 0);
        myBets.clear();
        hasBet = false;
    }
}

void XocDiaControler::onSellGate(const tables::PlayerAttr& attribute) {
    const std::optional<std::int64_t> door = core::AppUtils::ParseWhole(attribute.content);
    // kNoSale is a regular answer, the dealer having sold nothing, so it ends here without a
    // warning.
    if (!door || *door == kNoSale) return;
    if (*door != kEvenDoor && *door != kOddDoor) {
        engine::Log::Warning("XocDiaControler: \"sell_gate\" names door \"" + attribute.content + "\"; dropped");
        return;
    }
    // Kept for the rest of the round: the buy phase shows its button by it, "buyGate" sends it and
    // the buyer's banner names it.
    soldGate = static_cast<std::int32_t>(*door);
    showStatus(soldGate == kEvenDoor ? "Nhà cái bán chẵn" : "Nhà cái bán lẻ");
    // The sale cancels the bets on the doors CancelledBySale lists. The empty seat sends back the
    // chips of all players there, and erasing from myBets keeps a cancelled bet out of later
    // doubling and out of lastBets.
    for (std::int32_t cancelled : CancelledBySale(soldGate)) {
        setDoorTotal(cancelled, 0);
        setOwnBet(cancelled, 0);
        myBets.erase(cancelled);
        returnChips(cancelled, std::nullopt);
    }
}

void XocDiaControler::onBuyGate(const tables::PlayerAttr& attribute) {
    if (!tables::IsSlot(attribute.slot, kSeatCount)) {
        engine::Log::Warning("XocDiaControler: \"buy_gate\" of slot " + std::to_string(attribute.slot) + "; dropped");
        return;
    }
    // The purchase is recorded before the seat is looked at, so it stands even when the buyer has
    // no seat in view and no banner can be shown.
    gateBought = true;
    buyerSlot = attribute.slot;
    buyerSeat = seatOfSlot(buyerSlot);
    // One purchase ends the offer, so the button goes whoever the buyer was.
    Show(buyButton, false);
    if (!buyerSeat) return;
    if (tables::TableSeat* view = SeatView(*buyerSeat)) {
        if (view->banner) {
            view->banner->SetText(std::string("MUA ") + GateWord(soldGate));
            view->banner->GetNode().SetActive(true);
        }
        Show(view->marker, true);
    }
}

// ---- side bets ----------------------------------------------------------------------------

const tables::TablePlayerInfo* XocDiaControler::OfferingPlayer(std::int32_t slot) const {
    // Null for an empty slot, for the dealer and for the player's own slot. recvSideBet relies on
    // this to drop bets that cannot come from an opponent.
    const tables::TablePlayerInfo* record = seats.OfSlot(slot);
    if (!record || record->slot == DealerSlot() || record->slot == seats.mySlot) return nullptr;
    return record;
}

void XocDiaControler::setUpSliders() {
    const std::int64_t unit = TableBet();
    // Starts at 1 because seat 0 is the player's own. The dealer is ruled out by seat and by slot,
    // since the two need not agree when the dealer's record sits elsewhere. Panels of skipped
    // seats stay hidden, as applyTableState hid them before the call.
    for (std::int32_t seat = 1; seat < kSeatCount; ++seat) {
        const tables::TablePlayerInfo* record = seats.AtSeat(seat);
        if (seat == kDealerSeat || !record || record->slot == DealerSlot() || unit <= 0) continue;
        if (engine::Slider* slider = At(sideBetSliders, seat)) {
            slider->SetWholeNumbers(true);
            slider->SetMinValue(1);
            slider->SetMaxValue(20);
            // Set without a notification, so sideBetMoved does not run and the amount text is
            // written by hand below. At a table bet of 1000 the slider spans 1000 to 20000 and
            // starts at 1000.
            slider->SetValueWithoutNotify(1);
        }
        if (engine::Text* amount = At(sideBetAmounts, seat)) amount->SetText(core::AppUtils::ShortMoney(unit, true));
        Show(At(sideBetPanels, seat), true);
    }
}

void XocDiaControler::sideBetMoved(int seat) {
    const engine::Slider* slider = At(sideBetSliders, seat);
    engine::Text* amount = At(sideBetAmounts, seat);
    if (!slider || !amount) return;
    // Updates the text alone; the stake is read from the slider again when the bet is sent. Slider
    // value 3 at a table bet of 1000 shows 3000 in short form.
    amount->SetText(core::AppUtils::ShortMoney(static_cast<std::int64_t>(slider->Value()) * TableBet(), true));
}

void XocDiaControler::sendSideBet(int target) {
    // One number carries both seat and door: below 10 it is the seat with an even bet, from 10 on
    // the last digit is the seat and the bet is odd. So 3 means seat 3 even and 13 means seat 3
    // odd.
    const std::int32_t seat = target < 10 ? target : target % 10;
    const std::int32_t gate = target > 9 ? kOddDoor : kEvenDoor;
    const std::optional<std::int32_t> slot = slotOfSeat(seat);
    if (!slot || seat == 0 || *slot == DealerSlot()) {
        engine::Log::Warning("XocDiaControler: a side bet for seat " + std::to_string(seat) +
                             ", where no player who does not deal sits; not sent");
        return;
    }
    const engine::Slider* slider = At(sideBetSliders, seat);
    // Without a slider the bet is one unit. Together with the upper limit below, the stake stays
    // between 1 and 20 units whatever the slider reports.
    const std::int64_t units = slider ? std::max<std::int64_t>(1, static_cast<std::int64_t>(slider->Value())) : 1;
    const SideBet offer{.type = SideBet::kOffer,
                        .slotID = *slot,
                        .betId = static_cast<std::int32_t>(std::min<std::int64_t>(units, 20)),
                        .gateId = gate};
    // The panel closes when the answer comes, so until then the player can still see the offer.
    // The seat is captured by value because the answer arrives after this method has returned.
    core::Request(*this, SideBetRequest(offer), [seat](XocDiaControler& table, core::IncomingPacket&) {
        table.showSideBetStatus(seat, kOfferSentText);
        Show(At(table.sideBetPanels, seat), false);
    });
}

void XocDiaControler::showSideBetStatus(std::int32_t seat, const std::string& text) {
    if (engine::Text* status = At(sideBetStatusTexts, seat)) status->SetText(text);
    Show(At(sideBetStatus, seat), true);
}

void XocDiaControler::recvSideBet(core::IncomingPacket& packet) {
    const SideBet bet = ReadSideBet(packet);
    const tables::TablePlayerInfo* player = OfferingPlayer(bet.slotID);
    if (!player) {
        engine::Log::Warning("XocDiaControler: a side bet of slot " + std::to_string(bet.slotID) +
                             ", where no other player who does not deal sits; dropped");
        return;
    }
    // Checked before GateWord and the amount text are used, since GateWord would call an unknown
    // door even.
    if (bet.betId <= 0 || (bet.gateId != kEvenDoor && bet.gateId != kOddDoor)) {
        engine::Log::Warning("XocDiaControler: a side bet of " + std::to_string(bet.betId) + " on door " +
                             std::to_string(bet.gateId) + "; dropped");
        return;
    }
    const std::string amount = SideBetAmountText(TableBet(), bet.betId);
    if (bet.type == SideBet::kOffer) {
        if (engine::Text* text = offerText.Get()) {
            // The nick is text from another player, so this line goes through SetUntrustedText and
            // not through SetText as the others do.
            text->SetUntrustedText(player->nick + " cược biên " + GateWord(bet.gateId) + " " + amount);
        }
        Show(offerPanel, true);
        // Stored with its type already turned to kAccept, so acceptSideBet can send it as it is. A
        // newer offer takes the place of one still waiting.
        pendingSideBet = SideBet{SideBet::kAccept, bet.slotID, bet.betId, bet.gateId};
        return;
    }
    // A type other than an offer is shown as that player's acceptance, at the player's seat.
    showSideBetStatus(player->seat, std::string("Nhận ") + GateWord(bet.gateId) + "\n" + amount);
}

void XocDiaControler::acceptSideBet(int accept) {
    Show(offerPanel, false);
    if (!pendingSideBet) return;
    // A copy, because the optional is reset in both branches while the slot and the door are still
    // needed.
    const SideBet offer = *pendingSideBet;
    // Zero declines: nothing is sent to the server, and the panel of the offering player closes.
    if (accept == 0) {
        pendingSideBet.reset();
        if (const std::optional<std::int32_t> seat = seatOfSlot(offer.slotID)) Show(At(sideBetPanels, *seat), false);
        return;
    }
    core::Request(*this, SideBetRequest(offer), [offer](XocDiaControler& table, core::IncomingPacket&) {
        // The offer is forgotten when the answer comes, and with it the side bet panels of all
        // seats close.
        table.pendingSideBet.reset();
        if (const std::optional<std::int32_t> seat = table.seatOfSlot(offer.slotID)) {
            table.showSideBetStatus(*seat, std::string("Cược ") + GateWord(offer.gateId) + "\n" +
                                               SideBetAmountText(table.TableBet(), offer.betId));
        }
        for (const auto& panel : table.sideBetPanels) Show(panel, false);
    });
}

}  // namespace xocdia
