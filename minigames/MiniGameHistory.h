#pragma once

// What the Lucky Wheel and Egg Break windows share: the rows of a mini
// game's history (MATCH.HISTORY), the reading of their jackpot from the pot
// push's copy, and their count-ups of money, run by the shell's one
// count-up owner (LoadingControl::TweenNum).

#include <cstdint>
#include <optional>
#include <string_view>
#include <vector>

#include "core/IncomingPacket.h"
#include "engine/Component.h"
#include "engine/Object.h"
#include "minigames/LuckyWheelRules.h"

namespace engine {
class RowList;
class Text;
}  // namespace engine

namespace minigames {

// A row of a mini game's history: its texts in layout order.
class MiniGameHistoryRow : public engine::Component {
    ENGINE_COMPONENT(MiniGameHistoryRow)
  public:
    MiniGameHistoryRow() = default;
    void Bind(engine::Binder& b) override;
    std::vector<engine::Ref<engine::Text>> cells;
};

// Which fields of a record a window's rows show: the id, the time, the bet
// (not WithoutBet), the change and the balance, as the server wrote them;
// WithBetFormatted groups the bet's and the change's digits and shows an
// empty balance as "0".
enum class HistoryColumns { WithoutBet, WithBet, WithBetFormatted };
void FillHistoryRows(engine::RowList* rows, const std::vector<shell::HistoryRow>& records,
                     HistoryColumns columns);

// The jackpot of `game` in the pot copy the session hands over (with `bet`,
// the pot of that bet value; else the game's first), and the value `shown`
// now shows; nothing when the copy has no such pot (a broken copy is logged).
struct PotChange {
    std::int64_t shown = 0;
    std::int64_t pot = 0;
};
std::optional<PotChange> NewPotOf(const std::optional<core::IncomingPacket>& copy,
                                  std::string_view game, const engine::Text& shown,
                                  std::optional<std::int32_t> bet = std::nullopt);

// Counts `text` up from `from` to `to` (shown at once without a shell).
void CountUpMoney(engine::Text* text, std::int64_t from, std::int64_t to, float seconds, float scale,
                  float delay);

}  // namespace minigames
