/*
 * Holds own moves back until the hand is idle, and turns a button word plus the selected cards
 * into a request. The queue and the busy counter meet in RunReady, which both Push and EndBusy
 * call. ActionRequest asks ActionCommand and SelectionProblem first, so a refused selection builds
 * no packet.
 */
#include "tables/phom/PhomOwnActions.h"

#include <utility>

#include "tables/Cards.h"

namespace tables::phom {

void PendingActions::Push(Action action) {
    if (!action) return;
    queue_.push_back(std::move(action));
    RunReady();
}

void PendingActions::EndBusy() {
    if (busy_ > 0) --busy_;
    RunReady();
}

void PendingActions::RunReady() {
    // An action that pushes another, or ends a swap, must not run the
    // queue from inside itself: the outer loop picks the new one up.
    if (running_) return;
    running_ = true;
    // Busy() is tested again before each action, since one may call BeginBusy; the rest then wait
    // until EndBusy brings the counter back to 0.
    while (!Busy() && !queue_.empty()) {
        // Taken off the queue before the call, so an action that pushes or clears does not disturb
        // the one running.
        Action next = std::move(queue_.front());
        queue_.pop_front();
        next();
    }
    running_ = false;
}

std::optional<std::string_view> SelectionProblem(std::string_view action, std::size_t selected) {
    if (!ActionSendsCards(action)) return std::nullopt;
    if (selected == 0) return kNoCardChosen;
    if (action == "remove" && selected != 1) return kChooseOneCard;
    return std::nullopt;
}

std::optional<std::string_view> ActionCommand(std::string_view action) {
    if (action == "take") return "TAKE";
    if (action == "eat") return "EAT";
    if (action == "remove") return "REMOVE";
    if (action == "drop") return "DROP_AVAILABLE_BAND";
    if (action == "drop2") return "DROP_BAND";
    if (action == "send") return "SEND_CARD";
    return std::nullopt;
}

bool ActionSendsCards(std::string_view action) {
    return action == "remove" || action == "drop2" || action == "send";
}

std::optional<core::OutgoingPacket> ActionRequest(std::string_view action,
                                                  const std::vector<std::int32_t>& selected,
                                                  bool single_byte) {
    const std::optional<std::string_view> command = ActionCommand(action);
    if (!command || SelectionProblem(action, selected.size())) return std::nullopt;
    core::OutgoingPacket packet(*command);
    packet.WriteCommand();
    if (ActionSendsCards(action)) WriteCardSelection(packet, selected, single_byte);
    return packet;
}

std::optional<std::int32_t> EatSourceSeat(std::int32_t eater, const std::vector<bool>& occupied,
                                          const std::vector<std::int32_t>& discards) {
    const auto count = static_cast<std::int32_t>(std::min(occupied.size(), discards.size()));
    if (eater < 0 || eater >= count) return std::nullopt;
    // With 4 seats, eater 0 tries 3, 2, 1; eater 2 tries 1, 0 and does not wrap round to 3.
    const std::int32_t first = eater == 0 ? count - 1 : eater - 1;
    const std::int32_t last = eater == 0 ? 1 : 0;
    for (std::int32_t seat = first; seat >= last; --seat) {
        const auto s = static_cast<std::size_t>(seat);
        if (!occupied[s]) continue;
        // The nearest occupied seat decides alone: an empty line there ends the search instead of
        // passing it on to a farther seat.
        if (discards[s] < 1) return std::nullopt;
        return seat;
    }
    return std::nullopt;
}

}  // namespace tables::phom
