#pragma once

// The Phom table's own rules, kept apart from its drawing: which kind of
// move a MOVE push is, the points of a shown hand and the texts of the
// match grades. Everything here is pure; the table reads its pushes into
// these records and acts on the answers.
//
// A Phom deal gives nine cards to each player and ten to the one who leads.
// A card scores its rank: the ace 1, the two to the ten their number, the
// jack 11, the queen 12, the king 13 (the whole deck is worth 364). A hand
// that never laid a band down is still nine cards at the end: it is "móm"
// and shows no points.

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "tables/Cards.h"
#include "tables/TableReaders.h"

namespace tables::phom {

inline constexpr std::int32_t kDealtCards = 9;
inline constexpr std::int32_t kLeaderCards = 10;
// The slot a card drawn from the deck comes from.
inline constexpr std::int32_t kDeckSlot = -1;

// The numbered card lines each slot owns (the numbers of the board data
// and of MOVE). Line 3 exists on the wire but is never drawn.
enum class CardLine : std::int32_t {
    kHand = 1,
    kBands = 2,  // laid-down bands, eaten cards and cards sent by others
    kHidden = 3,
    kDiscards = 4,
};

// A MOVE push, in wire order; the target index of an own take is where
// the drawn card goes in the hand.
using MoveFields = LineMove;

enum class MoveKind {
    kDiscardTransfer,  // a discard passes to another discard line
    kOwnTake,          // the player draws a card into the hand
    kOwnLayDown,       // the player lays bands down
    kOwnDiscard,       // the player discards
    kOwnEat,           // the player eats a discard
    kOwnSend,          // the player sends cards onto another seat's bands
    kOtherPlayer,      // anything else: drawn as another player's move
};

// Sorts a move by the first rule that matches. `my_slot` is the player's
// slot; a watcher (a negative slot) owns no move.
MoveKind ClassifyMove(const MoveFields& move, std::int32_t my_slot);

// Whether a move of this kind waits while the server discards for the
// player (an automatic discard in progress).
constexpr bool WaitsForAutoDiscard(MoveKind kind) {
    return kind == MoveKind::kOwnLayDown || kind == MoveKind::kOwnDiscard;
}

// The discard lines. Seats 0 and 1 put new discards at the front of their
// line and count back from x = 260; seats 2 and 3 put them at the back and
// count on from x = 0. Seat numbers are view seats (0 the player, then
// clockwise); a line's cards sit 65 units apart.
inline constexpr std::int32_t kLinePitch = 65;
inline constexpr std::int32_t kDiscardLineEnd = 260;

constexpr bool DiscardsGoInFront(std::int32_t seat) {
    return seat == 0 || seat == 1;
}

// The x of the card at place `place` (0 the oldest) of a seat's discard line.
constexpr std::int32_t DiscardX(std::int32_t seat, std::int32_t place) {
    return DiscardsGoInFront(seat) ? kDiscardLineEnd - kLinePitch * place : kLinePitch * place;
}

// Where a discard passed on to `seat` lands: the next free place of its
// line, which holds `cards` cards before it joins.
constexpr std::int32_t TransferredDiscardX(std::int32_t seat, std::int32_t cards) {
    return DiscardX(seat, cards < 0 ? 0 : cards);
}

// The own-move verb the hand acts on ("take", "final", "remove", "eat",
// "send"); empty for the two kinds the hand does not play.
std::string_view OwnMoveVerb(MoveKind kind);

// The points of a card (ace 1 .. king 13); 0 for an id that is not a card.
constexpr std::int32_t CardPoints(std::int32_t id) {
    return IsCardId(id) ? id % 13 + 1 : 0;
}

// The sum of the cards' points (ids that are not cards count nothing).
std::int32_t HandPoints(const std::vector<std::int32_t>& ids);

// The points text of a hand shown at the end: empty for a "móm" hand of
// exactly nine cards, otherwise "<points> điểm".
std::string HandPointsText(const std::vector<std::int32_t>& ids);

// The result text and font of a match grade. Grades 0 to 5 are "MÓM",
// "NHẤT", "NHÌ", "BA", "BÉT" and "Ù"; the first place and "Ù" use the
// highlight font (1), the others the plain one (0); any other grade writes
// an empty text in the plain font.
struct GradeLook {
    std::string_view text;
    std::int32_t font = 0;
};
GradeLook GradeLookOf(std::int32_t grade);
inline constexpr std::int32_t kGradeFullBand = 5;

// The sound the player hears for their own amount: "phom_win" for money
// won, "lost" for money lost, none for an even result (0 is neither).
std::optional<std::string_view> OwnResultSound(std::int64_t amount);

}  // namespace tables::phom
