#pragma once

// The player's own actions at the Phom table, apart from drawing them:
// the queue of own moves the server pushed while the hand was busy, the
// check of the selection a state button sends, the request each button
// word sends, and where an eaten card lies in the own band line.
//
//   PendingActions pending;
//   pending.BeginBusy();              // a drag or a swap starts
//   pending.Push([&] { layDown(); });  // a MOVE arrives meanwhile: it waits
//   pending.EndBusy();                // the swap ends: layDown() runs, once

#include <array>
#include <cstddef>
#include <cstdint>
#include <deque>
#include <functional>
#include <optional>
#include <string_view>
#include <vector>

#include "core/OutgoingPacket.h"

namespace tables::phom {

// Own moves waiting for the hand to settle, run in the order they came,
// each exactly once. The hand is busy while any drag or swap is in
// progress (a counter, since a swap can start while a drag still ends);
// nothing else holds the queue back.
class PendingActions {
public:
    using Action = std::function<void()>;

    // Runs `action` at once when the hand is idle (and nothing older waits),
    // otherwise queues it.
    void Push(Action action);
    void BeginBusy() { ++busy_; }
    // Ends one drag or swap; when the hand is idle again the queue runs.
    // An end without a begin is ignored.
    void EndBusy();
    bool Busy() const { return busy_ > 0; }
    std::size_t Waiting() const { return queue_.size(); }
    // Drops every waiting action (a new match, the table reset).
    void Clear() { queue_.clear(); }
    // Drops every waiting action and forgets every drag and swap, once the
    // hand has been settled (a drag cut short by the table clearing never
    // reports its end).
    void Reset() {
        queue_.clear();
        busy_ = 0;
    }

private:
    void RunReady();

    std::deque<Action> queue_;
    std::int32_t busy_ = 0;
    bool running_ = false;
};

inline constexpr std::string_view kNoCardChosen = "Bạn chưa chọn bài";
inline constexpr std::string_view kChooseOneCard = "Bạn chỉ được chọn 1 quân bài";

// What stops a state button from sending `selected` cards: null when the
// request may go. "remove", "drop2" and "send" need a selection; "remove"
// takes exactly one card.
std::optional<std::string_view> SelectionProblem(std::string_view action, std::size_t selected);

// The command a state-button word sends; null for a word the table has no
// button for.
std::optional<std::string_view> ActionCommand(std::string_view action);
// Whether the request of `action` carries the selected cards.
bool ActionSendsCards(std::string_view action);
// The request a state button sends with the `selected` card ids (hand
// order); `single_byte`: the current state sends one card as one int8.
// Null for a word with no command or a selection SelectionProblem refuses.
std::optional<core::OutgoingPacket> ActionRequest(std::string_view action,
                                                  const std::vector<std::int32_t>& selected,
                                                  bool single_byte);

// A hand card is selected while it is raised: its anchored y is strictly
// between 50 and 80.
constexpr bool IsRaisedY(double y) {
    return y > 50 && y < 80;
}

inline constexpr std::int32_t kBandPitch = 65;
// Where an eaten card goes in the own band line that holds `cards` cards:
// at the band pitch, like every other card of the line.
constexpr std::int32_t EatenCardX(std::int32_t cards) {
    return kBandPitch * (cards < 0 ? 0 : cards);
}

// The seat whose newest discard an eat by view seat `eater` takes when the
// table has seen no discard since the player joined: the nearest occupied
// seat before the eater (the last seat down to 1 for the player, the lower
// seats down to 0 for the others), by seat: `occupied` and `discards` (the
// discards in each seat's line) hold one entry per seat. Null when no seat
// qualifies or that seat has no discard: the eat then moves nothing.
std::optional<std::int32_t> EatSourceSeat(std::int32_t eater, const std::vector<bool>& occupied,
                                          const std::vector<std::int32_t>& discards);

}  // namespace tables::phom
