#pragma once

// What the result reveal shows, worked out from DROP before anything moves:
// the reveal is told from one player's side (the viewer: the player, or for
// a watcher the first player DROP lists), one stage per row from the back
// row to the front row. In each stage the viewer's row is named once, then
// each opponent's row is turned, named and scored in DROP's order, and
// after the viewer's last comparison the viewer's own result of the stage.
// The summary shows every player's total over the comparisons of the first
// stage (those without the viewer included); an opponent's title marks a
// three-row sweep. Every name and point is the server's.
//
// The texts of points and of the game over are here too, with the tone
// (gain, loss, draw) the table colours them in.

#include <array>
#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "tables/maubinh/MauBinhMessages.h"

namespace tables::maubinh {

enum class Tone { Gain, Loss, Draw };

struct ToneText {
    std::string text;
    Tone tone = Tone::Draw;
    bool operator==(const ToneText&) const = default;
};

// A row's points: "+ 3 Chi" (gain), "-2 Chi" (loss), "\nHòa" (draw).
ToneText pointText(std::int32_t points);
// A game-over line: the place, a line break and "+15000" or "-15000"; an
// amount of 0 reads "HÒA" without the place.
ToneText gameOverText(std::string_view place, std::int64_t amount);

// The three-row outcomes an opponent's title names.
inline constexpr std::string_view kSweepWonTitle = "win3band";
inline constexpr std::string_view kSweepLostTitle = "lost3band";
inline constexpr std::string_view kSweepWonText = "THẮNG 3 CHI";
inline constexpr std::string_view kSweepLostText = "SẬP 3 CHI";

struct RevealTurn {
    std::int32_t opponentSlot = -1;
    std::string opponentRow;  // the opponent's row name in this stage
    std::int32_t points = 0;  // the opponent's points of this row
    // The viewer's row name, shown with the viewer's first comparison of the stage.
    std::optional<std::string> viewerRow;
    bool operator==(const RevealTurn&) const = default;
};

struct RevealStage {
    std::vector<RevealTurn> turns;
    // The viewer's result of the stage (minus the opponents' points), once
    // the viewer has met every opponent in it.
    std::optional<std::int32_t> viewerResult;
    bool operator==(const RevealStage&) const = default;
};

struct RevealPlan {
    std::int32_t viewerSlot = -1;
    std::array<RevealStage, kRowCount> stages;
    std::map<std::int32_t, std::int32_t> totals;   // by slot
    std::map<std::int32_t, std::string> titles;    // by opponent slot: the first non-empty title
};

// `ownSlot` and `holdsRows`: the player's slot and whether the player has
// rows in this match (else the reveal follows the first listed player).
// Sides with slot -1 (outside the table) are not shown.
RevealPlan planReveal(const DropResults& drop, std::int32_t ownSlot, bool holdsRows);

// The caption of a stage: "SO CHI 1" .. "SO CHI 3".
std::string stageCaption(std::size_t stage);
inline constexpr std::string_view kSummaryCaption = "TỔNG KẾT";

}  // namespace tables::maubinh
