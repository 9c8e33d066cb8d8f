/*
 * Takes a match from the shown hands through its results to a cleared table. recvGameover prepares
 * banners and amount texts and starts resultSequence, which shows them after a pause; the clearing
 * goes its own way, through the own hand's queue and a delayed ClearAfterMatch. seatAmountTexts
 * links the steps: recvGameover fills it, ShowAmounts shows the seats with an entry, and
 * ResetSeatResults hides them and empties it. Outside the quit path, delayed steps carry a match
 * token so that they leave a newer match alone.
 */
#include "tables/phom/PhomController.h"

#include <algorithm>

#include "core/AppUtils.h"
#include "core/IncomingPacket.h"
#include "core/SessionData.h"
#include "engine/Binder.h"
#include "engine/Log.h"
#include "engine/Node.h"
#include "engine/Tween.h"
#include "engine/World.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "shell/LoadingControl.h"
#include "tables/CardViews.h"
#include "tables/Cards.h"
#include "tables/HandRow.h"
#include "tables/TableReaders.h"
#include "tables/TableNodes.h"
#include "tables/TableSeat.h"
#include "tables/phom/PhomHand.h"
#include "tables/phom/PhomLines.h"
#include "tables/phom/PhomMessages.h"

namespace tables::phom {

// ---- the end of a match -----------------------------------------------------

void PhomController::recvShowPlayerCard(core::IncomingPacket& packet) {
    const ShownHand shown = ReadShowPlayerCard(packet, SeatCount());
    if (shown.slot < 0) return;
    const std::optional<std::int32_t> seat = seatOfSlot(shown.slot);
    if (!seat) return;
    Show(deck.Get(), false);
    if (TableSeat* view = SeatView(*seat); view && view->amount) {
        engine::Text* amount = view->amount.Get();
        amount->SetFont(winFont);
        amount->SetText(HandPointsText(shown.ids));
        engine::Node& node = amount->GetNode();
        node.SetActive(true);
        engine::Tweens::AnchoredPositionY(&node, node.AnchoredPosition().y + kRiseUnits, 1.0f);
    }
    if (*seat == 0) {
        // The own hand stays where it is; only a drag in progress ends.
        if (HandRow* row = hand.Get()) row->EndDrag();
        return;
    }
    // The seat's hidden hand goes away before its real cards are laid open in its place.
    if (TableSeat* view = SeatView(*seat)) Show(view->hand.Get(), false);
    revealHand(*seat, shown.ids);
}

void PhomController::recvSetPlayerAttr(core::IncomingPacket& packet) {
    const PlayerAttr attr = ReadPlayerAttr(packet);
    // The mark lasts until ClearTable; meanwhile ShowAmounts uses it to lift the losers' amounts.
    if (attr.icon == "full_band") fullBand = true;
}

void PhomController::recvGameover(core::IncomingPacket& packet) {
    const std::vector<Result> results = ReadGameover(packet, SeatCount());
    StopTurnRing();
    std::vector<std::int32_t> winners;
    std::vector<std::int32_t> losers;
    for (const Result& result : results) {
        // Compared by server slot and ahead of the seat lookup, so the own result sound doesn't
        // depend on the slot having a seat.
        if (result.slot == seats.mySlot) {
            if (const std::optional<std::string_view> sound = OwnResultSound(result.amount)) PlayEffectSound(*sound);
        }
        const std::optional<std::int32_t> seat = seatOfSlot(result.slot);
        if (!seat) continue;
        TableSeat* view = SeatView(*seat);
        if (engine::Text* text = view ? view->banner.Get() : nullptr) {
            const GradeLook look = GradeLookOf(result.rank);
            // A tween left over on the banner would go on changing it after the scale is reset.
            GetWorld().Tweens().Kill(&text->GetNode());
            text->GetNode().SetLocalScale({1, 1, 1});
            text->SetText(std::string(look.text));
            text->SetFont(look.font == 1 ? winFont : lossFont);
        }
        // The flourish clones the banner, so the banner's look must be set first.
        if (result.rank == kGradeFullBand) FullBandFlourish(*seat);
        // Only stored here; ShowAmounts puts it on the screen after the pause.
        seatAmountTexts[static_cast<std::size_t>(*seat)] = AmountText(result.amount);
        // An even result is neither a win nor a loss: no coins go either way.
        if (result.amount < 0) losers.push_back(*seat);
        if (result.amount > 0) winners.push_back(*seat);
    }
    // The packet may end with one more string, which is read but not used.
    if (packet.Remaining() > 0) packet.ReadUnicodeString();
    StartRoutine(resultSequence(std::move(winners), std::move(losers)));
    if (PhomHand* own = ownHand.Get()) {
        // The clearing waits behind the own hand's queued actions, and still
        // belongs to this match: a new match begun meanwhile cancels it.
        engine::Ref<PhomController> self(this);
        // Taken now and not when the queued action runs; by then CurrentMatch could already name
        // the next match.
        const MatchToken match = CurrentMatch();
        own->pending.Push([self, match] {
            if (PhomController* table = self.Get()) {
                table->ClearMatchLater(match, kClearSeconds, &PhomController::ClearAfterMatch);
            }
        });
        // A drag still in progress would hold up the queue, and the clearing with it.
        if (HandRow* row = hand.Get()) row->EndDrag();
    }
}

void PhomController::FullBandFlourish(std::int32_t seat) {
    TableSeat* view = SeatView(seat);
    engine::Text* text = view ? view->banner.Get() : nullptr;
    engine::Node* pile = deck.Get();
    if (!text || !pile) return;
    engine::Node& original = text->GetNode();
    engine::Node* copy = original.Clone(original.Parent());
    if (auto* label = copy->GetComponent<engine::Text>()) label->SetText("Ù");
    copy->SetActive(true);
    const engine::Vec2 pivot = copy->Pivot();
    const engine::Vec2 home = original.AnchoredPosition();
    copy->SetLocalScale({10, 10, 1});
    // Centred so that the copy grows and shrinks about its middle; the original pivot comes back
    // on the way home.
    copy->SetPivot({0.5f, 0.5f});
    engine::Ref<engine::Node> ref(copy);
    AddSpawned(copy);
    engine::Tweens::Position(copy, pile->WorldPosition(), 0.01f);
    // The copy drops from scale 10 to 3 in 1.5 seconds, then shrinks to 1 in another 1.25 and is
    // destroyed. The way home takes 1.0 second, so it arrives before it disappears, 2.75 seconds
    // after the start. The Ref covers a table cleared in between.
    engine::Tweens::Scale(copy, 3.0f, 1.5f)
        .SetEase(engine::Ease::OutBounce)
        .OnComplete([ref, pivot, home] {
            engine::Node* node = ref.Get();
            if (!node) return;
            engine::Tweens::Scale(node, 1.0f, 1.25f).OnComplete([ref] { engine::Destroy(ref.Get()); });
            engine::Tweens::Pivot(node, pivot, 1.0f);
            engine::Tweens::AnchoredPosition(node, home, 1.0f);
        });
}

void PhomController::ShowAmounts() {
    Show(NodeOf(centreText), false);
    for (std::int32_t seat = 0; seat < SeatCount(); ++seat) {
        const std::string& entry = seatAmountTexts[static_cast<std::size_t>(seat)];
        TableSeat* view = SeatView(seat);
        // An empty entry means the seat has no result to show.
        if (entry.empty() || !view) continue;
        Show(NodeOf(view->banner), true);
        engine::Text* amount = view->amount.Get();
        if (!amount) continue;
        // The sign in the text decides the font: "-500" counts as lost, while a text without a
        // minus, an even result included, gets the win font.
        const bool lost = entry.find('-') != std::string::npos;
        amount->SetText(entry);
        amount->SetFont(lost ? lossFont : winFont);
        engine::Node& node = amount->GetNode();
        node.SetActive(true);
        if (fullBand && lost) {
            engine::Tweens::AnchoredPositionY(&node, node.AnchoredPosition().y + kRiseUnits, 1.0f);
        }
    }
}

engine::Routine PhomController::resultSequence(std::vector<std::int32_t> winners,
                                               std::vector<std::int32_t> losers) {
    // A player who has asked to quit sees the amounts after 1 second and leaves the table 3
    // seconds later, without the coin flight.
    if (regQuit) {
        co_await engine::WaitSeconds(1.0f);
        ShowAmounts();
        co_await engine::WaitSeconds(3.0f);
        seats.isPlaying = false;
        backToTableList();
        co_return;
    }
    // The results belong to their match: a match begun meanwhile keeps its table.
    const MatchToken match = CurrentMatch();
    co_await engine::WaitSeconds(2.5f);
    if (match != CurrentMatch()) co_return;
    const bool back_to_list = core::SessionData::PreviousScene.find("TableList") != std::string::npos;
    // regQuit is read again because it may have been set during the wait.
    if (!regQuit && !isLeaving && back_to_list && shell::LoadingControl::instance) {
        PlayUISound("bet");
        FlyResultCoins(losers, winners);
    }
    ShowAmounts();
    co_await engine::WaitSeconds(1.0f);
    if (match != CurrentMatch()) co_return;
    resultsShown = true;
    seats.isPlaying = false;
    if (regQuit) backToTableList();
}

void PhomController::ClearAfterMatch() {
    ClearTable();
    // ClearTable shows the deck again, so hiding it has to come afterwards.
    Show(deck.Get(), false);
}

void PhomController::ClearTable() {
    StopDeal();
    // The hand is reset first: its take flight and waiting moves must be gone before the cards
    // they work on are destroyed.
    if (PhomHand* own = ownHand.Get()) own->Reset();
    fullBand = false;
    DestroySpawned();
    // The last discard was one of the spawned cards, so the reference must not outlive them.
    lastDiscard = nullptr;
    if (HandRow* row = hand.Get()) {
        row->Clear();
        // Flights cut short may never reach the callback that lowers the blocker.
        row->SetBlockerShown(false);
    }
    Show(deck.Get(), true);
    resultsShown = false;
    if (shell::LoadingControl* shell = shell::LoadingControl::instance.Get()) shell->delCoins();
    ResetSeatResults();
}

void PhomController::ResetSeatResults() {
    for (std::int32_t seat = 0; seat < SeatCount(); ++seat) {
        std::string& entry = seatAmountTexts[static_cast<std::size_t>(seat)];
        TableSeat* view = SeatView(seat);
        if (entry.empty() || !view) continue;
        if (engine::Text* amount = view->amount.Get()) {
            engine::Node& node = amount->GetNode();
            // A rise still running would carry the amount away again after it is put back at its
            // home position.
            GetWorld().Tweens().Kill(&node);
            node.SetActive(false);
            node.SetLocalScale({1, 1, 1});
            node.SetAnchoredPosition(amountTextHome[static_cast<std::size_t>(seat)]);
        }
        Show(NodeOf(view->banner), false);
        // Emptied last, as the entry is what marks the seat for resetting; a second call then
        // skips it.
        entry.clear();
    }
}

}  // namespace tables::phom
