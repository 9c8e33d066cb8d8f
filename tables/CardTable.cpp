/*
 * Applies the policy's buttons and sound when a state is entered, sends bet actions, and flies
 * card backs from a shared node to a seat's hand.
 */
#include "tables/CardTable.h"

#include "core/ServerConnection.h"
#include "engine/Binder.h"
#include "engine/Log.h"
#include "engine/Node.h"
#include "tables/Betting.h"
#include "tables/CardViews.h"
#include "tables/TableSeat.h"

namespace tables {

void CardTable::OnStateEntered(const TableState& state) {
    // Every button goes off first, so a state the policy doesn't list shows none.
    for (const auto& button : stateButtons) {
        if (engine::Node* node = button.Get()) node->SetActive(false);
    }
    if (auto shown = Policy().stateButtons.find(state.name); shown != Policy().stateButtons.end()) {
        for (int index : shown->second) {
            // An index beyond the buttons bound in the scene is skipped.
            if (index < 0 || static_cast<std::size_t>(index) >= stateButtons.size()) continue;
            if (engine::Node* node = stateButtons[static_cast<std::size_t>(index)].Get()) node->SetActive(true);
        }
    }
    if (auto sound = Policy().stateSounds.find(state.name); sound != Policy().stateSounds.end()) {
        PlayUISound(sound->second);
    }
    // Runs last, so the game can still change the buttons set above.
    OnCardStateEntered(state);
}

// False means either an unknown action, which is logged, or whatever made Request return false.
bool CardTable::SendBetAction(std::string_view action, std::int32_t slider_value, std::int64_t bet_unit) {
    const std::optional<core::OutgoingPacket> packet = BetActionPacket(action, slider_value, bet_unit);
    if (!packet) {
        engine::Log::Warning(std::string(Policy().controller) + ": \"" + std::string(action) +
                             "\" is no bet action; nothing is sent");
        return false;
    }
    return core::Request(*this, *packet, nullptr, core::Waiting::Silent);
}

// The seat is looked up again for each card, so dealing stops once its view or hand is gone. The
// gap also follows the last card: three cards 0.2 s apart take 0.6 s.
engine::Routine CardTable::DealBacksToSeat(std::int32_t seat, engine::Ref<engine::Node> back, int count,
                                           float flight, float gap) {
    for (int i = 0; i < count; ++i) {
        if (!FlyBackToSeat(seat, back, flight)) co_return;
        co_await engine::WaitSeconds(gap);
    }
}

bool CardTable::FlyBackToSeat(std::int32_t seat, const engine::Ref<engine::Node>& back, float flight) {
    const TableSeat* view = SeatView(seat);
    if (!back || !view || !view->hand) return false;
    FlyBack(*back, *view->hand, flight);
    return true;
}

void CardTable::Bind(engine::Binder& b) {
    GameTable::Bind(b);
    b.List("stateButtons", stateButtons);
}

}  // namespace tables
