/*
 * Works out what the reveal shows, and in which order, without touching the screen. The two sides
 * of DROP become one plan seen from a single slot: turns for each stage, the viewer's result,
 * titles and match totals. The functions above the plan turn points, amounts and stage numbers
 * into text with a tone.
 */
#include "tables/maubinh/MauBinhReveal.h"

#include <algorithm>

#include "core/AppUtils.h"

namespace tables::maubinh {

ToneText pointText(std::int32_t points) {
    if (points >= 1) return {"+ " + std::to_string(points) + " Chi", Tone::Gain};
    // The number brings its own minus sign, so only a gain needs one written: "+ 3 Chi" against
    // "-3 Chi".
    if (points <= -1) return {std::to_string(points) + " Chi", Tone::Loss};
    return {"\nHòa", Tone::Draw};
}

ToneText gameOverText(std::string_view place, std::int64_t amount) {
    if (amount == 0) return {"HÒA", Tone::Draw};
    // Grouped like every other amount on screen ("+60,000").
    const std::string head = std::string(place) + "\n";
    const std::string grouped = core::AppUtils::GroupDigits(std::to_string(amount));
    if (amount >= 1) return {head + "+" + grouped, Tone::Gain};
    return {head + grouped, Tone::Loss};
}

std::string stageCaption(std::size_t stage) {
    return "SO CHI " + std::to_string(stage + 1);
}

namespace {

const MauBinhRowResult* RowOf(const MauBinhSlotResult& side, std::size_t stage) {
    // Picks by position in the list, not by the row field, so it relies on the rows arriving back
    // to front.
    return stage < side.rows.size() ? &side.rows[stage] : nullptr;
}

}  // namespace

RevealPlan planReveal(const DropResults& drop, std::int32_t ownSlot, bool holdsRows) {
    RevealPlan plan;
    const std::size_t comparisons = std::min(drop.first.size(), drop.second.size());
    if (comparisons == 0) return plan;
    // A watcher, or a player without rows, sees the match from the first side of the first
    // comparison.
    plan.viewerSlot = ownSlot >= 0 && holdsRows ? ownSlot : drop.first[0].slot;
    // When everyone meets everyone, two, three or four players make 1, 3 or 6 comparisons, and
    // this gives 1, 2 or 3 opponents.
    const std::size_t opponents = (comparisons + comparisons % 2) / 2;
    for (std::size_t stage = 0; stage < kRowCount; ++stage) {
        RevealStage& shown = plan.stages[stage];
        std::size_t met = 0;
        std::int32_t opponentSum = 0;
        for (std::size_t i = 0; i < comparisons; ++i) {
            const MauBinhSlotResult* viewer = nullptr;
            const MauBinhSlotResult* opponent = nullptr;
            if (drop.second[i].slot == plan.viewerSlot) {
                viewer = &drop.second[i];
                opponent = &drop.first[i];
            } else if (drop.first[i].slot == plan.viewerSlot) {
                viewer = &drop.first[i];
                opponent = &drop.second[i];
            }
            if (!viewer || opponent->slot < 0) {
                // Totals cover the whole match, so they are added in the first stage only; adding
                // them in each would multiply them by the number of rows.
                if (stage == 0) {
                    for (const MauBinhSlotResult* side : {&drop.first[i], &drop.second[i]}) {
                        if (side->slot >= 0) plan.totals[side->slot] += side->total;
                    }
                }
                continue;
            }
            RevealTurn turn;
            turn.opponentSlot = opponent->slot;
            if (const MauBinhRowResult* row = RowOf(*opponent, stage)) {
                turn.opponentRow = row->name;
                turn.points = row->points;
            }
            if (met == 0) {
                const MauBinhRowResult* own = RowOf(*viewer, stage);
                // A missing row gives an empty name but still sets the value, so the reveal opens
                // the viewer's row all the same.
                turn.viewerRow = own ? own->name : std::string();
            }
            ++met;
            if (!opponent->title.empty() && !plan.titles.contains(opponent->slot)) {
                plan.titles[opponent->slot] = opponent->title;
            }
            opponentSum += turn.points;
            if (stage == 0) {
                plan.totals[opponent->slot] += opponent->total;
                plan.totals[viewer->slot] += viewer->total;
            }
            shown.turns.push_back(std::move(turn));
        }
        // What the opponents gain the viewer loses: opponents at +2 and -1 give the viewer -1. The
        // sum is kept only if all expected opponents were met.
        if (met == opponents) shown.viewerResult = -opponentSum;
    }
    return plan;
}

}  // namespace tables::maubinh
