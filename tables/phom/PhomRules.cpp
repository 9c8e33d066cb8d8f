/*
 * Decides what a MOVE means for the player and supplies the points, texts and sounds around a
 * match. ClassifyMove turns slot and line numbers into a MoveKind, and OwnMoveVerb turns that kind
 * into the hand's word. Nothing here keeps state between calls.
 */
#include "tables/phom/PhomRules.h"

#include <array>

namespace tables::phom {

namespace {

bool Is(std::int32_t line, CardLine expected) {
    return line == static_cast<std::int32_t>(expected);
}

}  // namespace

MoveKind ClassifyMove(const MoveFields& move, std::int32_t my_slot) {
    // Without the my_slot >= 0 test, a watcher with my_slot -1 would own the deck's slot, which is
    // also -1.
    const auto own = [my_slot](std::int32_t slot) { return my_slot >= 0 && slot == my_slot; };
    const std::int32_t from = move.sourceLine;
    const std::int32_t to = move.targetLine;

    // Tested before ownership, so a discard passed to or from the player's own line is still a
    // transfer.
    if (Is(from, CardLine::kDiscards) && Is(to, CardLine::kDiscards)) return MoveKind::kDiscardTransfer;
    if (Is(to, CardLine::kHand) && own(move.targetSlot)) return MoveKind::kOwnTake;
    // Must stay ahead of the send rule: a move from the own hand to the own bands would otherwise
    // match kOwnSend.
    if (own(move.targetSlot) && Is(to, CardLine::kBands) && move.sourceSlot == move.targetSlot) {
        return MoveKind::kOwnLayDown;
    }
    if (Is(from, CardLine::kHand) && Is(to, CardLine::kDiscards) && own(move.sourceSlot)) {
        return MoveKind::kOwnDiscard;
    }
    // An eat takes a discard; a card another player sends onto the own
    // bands comes from a hand and is drawn as that player's send.
    if (Is(from, CardLine::kDiscards) && Is(to, CardLine::kBands) && own(move.targetSlot)) {
        return MoveKind::kOwnEat;
    }
    if (Is(from, CardLine::kHand) && Is(to, CardLine::kBands) && own(move.sourceSlot)) {
        return MoveKind::kOwnSend;
    }
    return MoveKind::kOtherPlayer;
}

std::string_view OwnMoveVerb(MoveKind kind) {
    switch (kind) {
        case MoveKind::kOwnTake: return "take";
        case MoveKind::kOwnLayDown: return "final";
        case MoveKind::kOwnDiscard: return "remove";
        case MoveKind::kOwnEat: return "eat";
        case MoveKind::kOwnSend: return "send";
        case MoveKind::kDiscardTransfer:
        case MoveKind::kOtherPlayer: break;
    }
    return {};
}

std::int32_t HandPoints(const std::vector<std::int32_t>& ids) {
    std::int32_t points = 0;
    for (std::int32_t id : ids) points += CardPoints(id);
    return points;
}

std::string HandPointsText(const std::vector<std::int32_t>& ids) {
    // The number of ids decides, not their points: nine give no text, while the ids 0, 12 and 13
    // give 1 + 13 + 1, so "15 điểm".
    if (ids.size() == static_cast<std::size_t>(kDealtCards)) return {};
    return std::to_string(HandPoints(ids)) + " điểm";
}

GradeLook GradeLookOf(std::int32_t grade) {
    static constexpr std::array<GradeLook, 6> kGrades{{
        {"MÓM", 0},
        {"NHẤT", 1},
        {"NHÌ", 0},
        {"BA", 0},
        {"BÉT", 0},
        {"Ù", 1},
    }};
    if (grade < 0 || grade >= static_cast<std::int32_t>(kGrades.size())) return {};
    return kGrades[static_cast<std::size_t>(grade)];
}

std::optional<std::string_view> OwnResultSound(std::int64_t amount) {
    if (amount > 0) return "phom_win";
    if (amount < 0) return "lost";
    return std::nullopt;
}

}  // namespace tables::phom
