/*
 * Draws a Xi Dach match from the server's pushes: a handler reads its packet, turns the server's
 * slot into a seat on screen through SeatFor, and passes the result to dealCards, showPointBanner,
 * showBetChip or transferChips. The board data and START_MATCH meet in readBoard, which uses the
 * first three of these. rows_ records the cards of the seats, while isHaveCard decides whether the
 * player's own turn ring may run. A new match must pass through clearTable before its board is
 * read, because cards are added to the end of a row.
 */
#include "tables/xidach/XiDachController.h"

#include <exception>
#include <optional>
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
#include "tables/xidach/XiDachRules.h"

namespace tables::xidach {

namespace {

// The colours of the label and banner fonts, by XiDachFont.
constexpr engine::Color kFontColours[] = {
    {1.0f, 0.42f, 0.38f, 1},  // bust
    {0.45f, 0.95f, 0.5f, 1},  // done, enough points, a win
    {0.78f, 0.6f, 1.0f, 1},   // five cards
    {0.72f, 0.76f, 0.82f, 1}, // under
    {1.0f, 0.84f, 0.25f, 1},  // blackjack
};

// The enum value is the index into kFontColours, so the rows must keep XiDachFont's order, Bust at
// 0 to Blackjack at 4. A font added to the enum needs its row there, or the lookup reads past the
// array.
engine::Color ColourOf(XiDachFont font) {
    return kFontColours[static_cast<std::size_t>(font)];
}

// The player's stake buttons: 0 hit, 1 stay, 2 bet.
constexpr std::size_t kBetButton = 2;
constexpr std::size_t kButtonCount = 3;

}  // namespace

XiDachController::XiDachController() : BettingTable(XiDachPolicy(), BetVariant::Stake) {
    OnPush("START_MATCH", &XiDachController::recvStartMatch);
    OnPush("TAKE_CARD", &XiDachController::recvTakeCard);
    OnPush("MOVE", &XiDachController::recvMove);
    OnPush("SHOW_PLAYER_CARD", &XiDachController::recvShowPlayerCard);
    OnPush("SET_PLAYER_ATTR", &XiDachController::recvSetPlayerAttr);
    // Xi Dach's DIVIDE_CHIP moves stakes through the owner's seat.
    OnPush("DIVIDE_CHIP", &XiDachController::recvStakeDivide);
}

engine::Node* XiDachController::RowOf(std::int32_t seat) const {
    if (seat == 0 && ownCards) return ownCards.Get();
    TableSeat* view = SeatView(seat);
    return view ? view->revealArea.Get() : nullptr;
}

// ---- states, the bet panel and the turn rings ---------------------------------------------

void XiDachController::OnCardStateEntered(const TableState& state) {
    if (state.name != "bet") return;
    // The owner deals and places no stake.
    if (seats.mySlot == seats.ownerSlot) {
        // The size is tested because CheckBindings only reports a wrong button count; with fewer
        // than three buttons the index would run past the end.
        if (kBetButton < stateButtons.size()) Show(stateButtons[kBetButton], false);
        return;
    }
    showToPanel(true);
}

// lastBet is kept in units, so the last amount is rebuilt from the current betUnit: 3 units of 500
// give 1500. The cast widens lastBet before the multiplication.
RaiseInput XiDachController::RaiseInputs() const {
    return {.betUnit = betUnit,
            .maxAmount = core::SessionData::TableMaxBet,
            .balance = core::SessionData::ManAmount,
            .lastAmount = static_cast<std::int64_t>(lastBet) * betUnit};
}

// The reverse of RaiseInputs: 1500 at a unit of 500 is stored as 3. A unit of 0 skips the division
// and lastBet keeps its value.
void XiDachController::OnRaiseSent(std::int64_t amount) {
    if (betUnit > 0) lastBet = static_cast<std::int32_t>(amount / betUnit);
    if (kBetButton < stateButtons.size()) Show(stateButtons[kBetButton], false);
}

void XiDachController::OnTurnChanged(const TurnFields& turn) {
    if (turn.duration == 0) {
        StopTurnRing();
        return;
    }
    if (turn.duration < 0) {
        // The rings stay as they are drawn, no longer emptying.
        ringRunning = false;
        return;
    }
    // The player's own ring runs only while the player holds cards.
    if (seats.IsSeated() && isHaveCard) return;
    if (TableSeat* own = SeatView(0)) own->HideRing();
    // Hiding the ring and dropping seat 0 from turnSeats go together, so the list agrees with what
    // is drawn.
    std::erase(turnSeats, 0);
}

void XiDachController::OnSeatVacated(std::int32_t seat) {
    if (seat == 0) return;
    TableSeat* view = SeatView(seat);
    if (!view) return;
    if (view->actionLabel) Show(&view->actionLabel->GetNode(), false);
    if (view->amount) Show(&view->amount->GetNode(), false);
}

// ---- cards -----------------------------------------------------------------------------------

void XiDachController::dealCards(const std::vector<std::int32_t>& ids, std::int32_t seat, bool animate) {
    engine::Node* row = RowOf(seat);
    if (!row || !deckCard) {
        engine::Log::Warning("XiDachController: seat " + std::to_string(seat) +
                             " has no card row or the layout no deck card; its cards are not drawn");
        return;
    }
    // Seat 0 alone is not enough: the flag needs a seated player and at least one id.
    // OnTurnChanged reads it, so an empty batch must not let the player's ring run.
    if (seat == 0 && seats.IsSeated() && !ids.empty()) isHaveCard = true;
    // The player's cards take longer to their larger places.
    const float flight = seat == 0 ? 0.5f : 0.25f;
    rows_.Deal(*this, deckCard->GetNode(), *row, seat, ids, {.flight = flight, .animate = animate}, deck);
}

void XiDachController::recvTakeCard(core::IncomingPacket& packet) {
    const std::int32_t slot = packet.ReadByte();
    const std::int32_t id = packet.ReadByte();
    PlayUISound("card_drop");
    if (const std::optional<std::int32_t> seat = SeatFor(slot, "TAKE_CARD")) dealCards({id}, *seat, true);
}

void XiDachController::recvMove(core::IncomingPacket& packet) {
    const std::vector<std::int32_t> ids = packet.ReadByteList();
    // These bytes are read although they are discarded, as the target slot comes after them.
    for (int field = 0; field < 2; ++field) (void)packet.ReadByte();  // the source slot and line
    const std::int32_t target = packet.ReadByte();
    for (int field = 0; field < 2; ++field) (void)packet.ReadByte();  // the target line and index
    PlayUISound("card_drop");
    if (const std::optional<std::int32_t> seat = SeatFor(target, "MOVE")) dealCards(ids, *seat, true);
}

// The whole message is read before the seat is looked up, so a short packet throws with the table
// unchanged. An empty id list leaves the row as it is and still updates the banner.
void XiDachController::recvShowPlayerCard(core::IncomingPacket& packet) {
    const std::int32_t slot = packet.ReadByte();
    const std::vector<std::int32_t> ids = packet.ReadByteList();
    const std::string icon = packet.ReadString();
    const std::string content = packet.ReadString();
    const std::optional<std::int32_t> seat = SeatFor(slot, "SHOW_PLAYER_CARD");
    if (!seat) return;
    engine::Node* row = RowOf(*seat);
    if (row && deckCard && !ids.empty()) {
        if (*seat == 0 && seats.IsSeated()) isHaveCard = true;
        rows_.ShowHand(*this, deckCard->GetNode(), *row, *seat, ids, deck);
    }
    showPointBanner(*seat, icon, content, "");
}

// ---- banners and the seat's status ----------------------------------------------------------

void XiDachController::ShowDone(std::int32_t seat, bool bounce) {
    TableSeat* view = SeatView(seat);
    if (!view || !view->actionLabel) return;
    engine::Text& label = *view->actionLabel;
    label.SetText(kDoneWord);
    label.SetColor(ColourOf(XiDachFont::Done));
    engine::Node& node = label.GetNode();
    node.SetActive(true);
    if (!bounce) return;
    node.SetLocalScale({5, 5, 1});
    engine::Tweens::Scale(&node, 1.0f, 1.0f).SetEase(engine::Ease::OutBounce);
}

void XiDachController::showPointBanner(std::int32_t seat, const std::string& icon, const std::string& content,
                                       const std::string& slot_icon) {
    // The slot icon is tested first: for a finished seat the point icon and content are ignored.
    if (slot_icon == kDoneIcon) {
        ShowDone(seat, false);
        return;
    }
    TableSeat* view = SeatView(seat);
    engine::Text* label = view ? view->banner.Get() : nullptr;
    const std::optional<PointBanner> banner = PointBannerOf(icon, content);
    if (!banner) {
        // An icon the table does not know leaves the banner's frame as it was.
        if (label) label->SetText("");
        return;
    }
    if (!label) return;
    // The content is the server's.
    label->SetUntrustedText(banner->text);
    label->SetColor(ColourOf(banner->font));
    Show(label->GetNode().Parent(), true);
    if (seat == 0 && banner->font == XiDachFont::Blackjack) {
        // An earlier routine must be stopped first, because it would hide the banner at its own
        // end: started 1.5 s before the new one, it would close the new banner after 0.5 s of its
        // 2 s.
        if (big_banner_) StopRoutine(big_banner_);
        big_banner_ = StartRoutine(showBigBanner(banner->text, banner->font));
    }
}

// The text is taken by value so the routine owns its copy: the PointBanner it comes from is a
// local of showPointBanner and is gone once that returns.
engine::Routine XiDachController::showBigBanner(std::string text, XiDachFont font) {
    engine::Text* label = bigBanner.Get();
    if (!label) co_return;
    label->SetUntrustedText(text);
    label->SetColor(ColourOf(font));
    engine::Node& node = label->GetNode();
    // A scale tween left from an earlier banner would fight the new one over the same node, so it
    // is killed before the scale jumps to 5.
    GetWorld().Tweens().Kill(&node);
    node.SetLocalScale({5, 5, 1});
    node.SetActive(true);
    engine::Tweens::Scale(&node, 1.0f, kBigBannerSeconds).SetEase(engine::Ease::OutBounce);
    co_await engine::WaitSeconds(kBigBannerSeconds);
    if (engine::Text* still = bigBanner.Get()) still->GetNode().SetActive(false);
}

void XiDachController::HideBanners() {
    for (std::int32_t seat = 0; seat < SeatCount(); ++seat) {
        TableSeat* view = SeatView(seat);
        if (view && view->banner) Show(view->banner->GetNode().Parent(), false);
    }
    // A stopped routine never reaches its own closing step, so the big banner is hidden by hand
    // below. Resetting the handle keeps showPointBanner from stopping the old routine again.
    if (big_banner_) StopRoutine(big_banner_);
    big_banner_ = {};
    if (bigBanner) bigBanner->GetNode().SetActive(false);
}

void XiDachController::recvSetPlayerAttr(core::IncomingPacket& packet) {
    const PlayerAttr attr = ReadPlayerAttr(packet);
    // An attribute for the player's own slot closes the bet panel whatever its icon is, before the
    // seat is looked up.
    if (attr.slot == seats.mySlot && seats.IsSeated()) showToPanel(false);
    const std::optional<std::int32_t> seat = SeatFor(attr.slot, "SET_PLAYER_ATTR");
    if (!seat) return;
    if (attr.icon == kDoneIcon) {
        ShowDone(*seat, true);
    } else if (attr.icon == "bet") {
        std::int64_t amount = 0;
        // ParseGrouped throws on content that is no number. Catching it here costs only this one
        // stake display, and no chip flies for an unknown amount.
        try {
            amount = core::AppUtils::ParseGrouped(attr.content);
        } catch (const std::exception&) {
            engine::Log::Warning("XiDachController: the stake \"" + attr.content + "\" of slot " +
                                 std::to_string(attr.slot) + " is no amount; it is not shown");
            return;
        }
        showBetChip(amount, *seat);
    } else {
        showPointBanner(*seat, attr.icon, attr.content, "");
    }
}

// ---- stakes ------------------------------------------------------------------------------------

void XiDachController::showBetChip(std::int64_t amount, std::int32_t seat, bool animate) {
    // A zero stake leaves the seat untouched. Otherwise the amount is shown as soon as the chip
    // sets off, not when it lands.
    if (amount == 0) return;
    TableSeat* view = SeatView(seat);
    if (!view) return;
    if (animate) FlyChipToSpot(*view);
    ShowSeatBet(seat, amount);
}

void XiDachController::recvStakeDivide(core::IncomingPacket& packet) {
    const StakeDivide divide = ReadStakeDivide(packet, SeatCount());
    // Without a centre there is neither source nor target, so the whole division is dropped. A
    // negative slot was already turned away by CheckedSlot and is not looked up again.
    const std::optional<std::int32_t> centre =
        divide.centreSlot < 0 ? std::nullopt : SeatFor(divide.centreSlot, "DIVIDE_CHIP's centre");
    if (!centre) return;
    for (const auto& [slot, amount] : divide.collected) {
        if (const auto seat = SeatFor(slot, "DIVIDE_CHIP")) StartRoutine(transferChips(amount, *seat, *centre, false));
    }
    // Collections leave at once and fly 0.5 s, payments wait 0.75 s, so the centre has added up
    // the losers' stakes about 0.25 s before the first payment leaves it.
    for (const auto& [slot, amount] : divide.paid) {
        if (const auto seat = SeatFor(slot, "DIVIDE_CHIP")) StartRoutine(transferChips(amount, *centre, *seat, true));
    }
}

engine::Routine XiDachController::transferChips(std::int64_t amount, std::int32_t from, std::int32_t to,
                                                bool delayed) {
    if (delayed) co_await engine::WaitSeconds(kPayoutDelaySeconds);
    // The seats are looked up after the wait, so a view that went away during the delay ends the
    // transfer quietly.
    TableSeat* source = SeatView(from);
    TableSeat* target = SeatView(to);
    if (!source || !target || !source->betChip || !target->betChip) co_return;
    // The flying stack shows what it carries; the source's display keeps its own text.
    std::string kept;
    if (source->betText) {
        kept = source->betText->GetText();
        // The copy flies with the text set here, so the swap has to come before FlyCopy and the
        // restore after it. The sign only tells the direction: a transfer of -500 is shown as 500.
        source->betText->SetText(core::AppUtils::GroupDigits(std::to_string(amount < 0 ? -amount : amount)));
    }
    // The landing runs later, when the table may be gone; the Ref turns that into a null check
    // where a plain this would dangle.
    engine::Ref<XiDachController> self(this);
    FlyCopy(*source->betChip, *target->betChip, kTransferSeconds, [self, amount, to] {
        XiDachController* table = self.Get();
        TableSeat* view = table ? table->SeatView(to) : nullptr;
        if (!view) return;
        std::int64_t shown = 0;
        try {
            if (view->betText) shown = core::AppUtils::ParseGrouped(view->betText->GetText());
        } catch (const std::exception&) {
            shown = 0;  // a display that shows no amount counts from 0
        }
        // The display is read at landing time, so collected stakes add up: 1000 shown and -500
        // arriving gives 1500, then -300 gives 1800.
        table->ShowSeatBet(to, StakeAfterTransfer(shown, amount));
    });
    if (source->betText) source->betText->SetText(kept);
    Show(source->betChip, false);
}

// ---- the match ----------------------------------------------------------------------------------

void XiDachController::readBoard(core::IncomingPacket& packet, bool animate) {
    const XiDachBoard board = ReadXiDachBoard(packet, SeatCount());
    for (const SeatHand& hand : board.hands) {
        const std::optional<std::int32_t> seat = SeatFor(hand.slot, "the board data's cards");
        if (!seat) continue;
        dealCards(hand.ids, *seat, animate);
        showPointBanner(*seat, hand.pointIcon, hand.pointContent, hand.slotIcon);
    }
    for (const auto& [slot, amount] : board.stakes) {
        if (const auto seat = SeatFor(slot, "the board data's stake")) showBetChip(amount, *seat, animate);
    }
}

void XiDachController::loadBoardData(core::IncomingPacket& packet) {
    // A table between matches sends no board.
    if (seats.isPlaying) readBoard(packet, false);
}

void XiDachController::recvStartMatch(core::IncomingPacket& packet) {
    PlayUISound("card_start");
    // Clearing must precede readBoard: run after it, it would hide the new banners and forget the
    // new cards. loadPlayerMatchPoint also comes before the board, since both read the same packet
    // in turn.
    clearTable();
    seats.isPlaying = true;
    isHaveCard = seats.IsSeated();
    coinFlyed = false;
    loadPlayerMatchPoint(packet);
    readBoard(packet, true);
}

void XiDachController::clearTable() {
    BettingTable::clearTable();
    HideBanners();
    rows_.Forget();
    Show(deck, false);
}

void XiDachController::Bind(engine::Binder& b) {
    BettingTable::Bind(b);
    b.Ref("deckCard", deckCard);
    b.Ref("deck", deck);
    b.Ref("ownCards", ownCards);
    b.Ref("bigBanner", bigBanner);
    b.Ref("xiDachSlider", raiseSlider);
}

void XiDachController::CheckBindings(std::vector<engine::BindingProblem>& problems) const {
    // deck and bigBanner are not in this list; the banner methods test bigBanner themselves and do
    // without it.
    const std::pair<const char*, bool> needed[] = {
        {"deckCard", static_cast<bool>(deckCard)},     {"ownCards", static_cast<bool>(ownCards)},
        {"raisePanel", static_cast<bool>(raisePanel)}, {"xiDachSlider", static_cast<bool>(raiseSlider)},
        {"chipTemplate", static_cast<bool>(chipTemplate)}};
    for (const auto& [field, bound] : needed) {
        if (!bound) problems.push_back({field, "not bound"});
    }
    if (stateButtons.size() != kButtonCount) {
        problems.push_back({"stateButtons", "three action buttons (hit, stay, bet); " +
                                                std::to_string(stateButtons.size()) + " given"});
    }
}

}  // namespace tables::xidach
