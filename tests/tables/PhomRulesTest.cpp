// The Phom table's own logic: sorting a MOVE into its kind, the points of a
// shown hand, the grade texts and the own result sound; and the faces of
// Phom and Chan card ids.

#include <gtest/gtest.h>

#include <cstdint>
#include <numeric>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "tables/Cards.h"
#include "tables/chan/ChanCards.h"
#include "tables/phom/PhomRules.h"

namespace tables::phom {
namespace {

// Checks stateless rule functions against tables of inputs and expected results. The constants
// here serve the move tests: kMe is the slot passed to ClassifyMove as the player's own, and the
// line numbers fill the source and target lines of MoveFields. The MoveKind that ClassifyMove
// returns is also the input of OwnMoveVerb and WaitsForAutoDiscard. The point, grade and card face
// tests also feed in values outside the valid range, which must get a defined answer such as 0, an
// empty text, the card back or nullopt.
constexpr std::int32_t kMe = 2;
constexpr std::int32_t kHandSlot = 1;
constexpr std::int32_t kBands = 2;
// A move from this line onto the own bands is a lay-down, but a move from the hand into it is not
// an own move.
constexpr std::int32_t kHidden = 3;
constexpr std::int32_t kDiscards = 4;

// The order of the rules matters because some moves fit more than one. Discard line to discard
// line is tested before ownership, otherwise a transfer to or from the player could be taken for
// an own move.
TEST(PhomMoveTest, EachMoveIsSortedByTheFirstRuleThatMatches) {
    struct Case {
        const char* what;
        std::int32_t sourceSlot, sourceLine, targetSlot, targetLine;
        MoveKind kind;
    };
    // A draw is known by its target alone, the own hand, whatever the source. An own discard is
    // known by leaving the own hand for a discard line, whichever slot that line belongs to. For
    // cards reaching the own bands from another slot the source line decides: from a discard line
    // it is an eat, from a hand it is another player's send.
    const std::vector<Case> cases{
        // A discard passing on is a transfer whoever owns either line, the player included.
        {"transfer between others", 1, kDiscards, 3, kDiscards, MoveKind::kDiscardTransfer},
        {"transfer to me", 1, kDiscards, kMe, kDiscards, MoveKind::kDiscardTransfer},
        {"transfer from me", kMe, kDiscards, 0, kDiscards, MoveKind::kDiscardTransfer},
        {"I draw from the deck", kDeckSlot, kHandSlot, kMe, kHandSlot, MoveKind::kOwnTake},
        {"a card into my hand from anywhere", 3, kDiscards, kMe, kHandSlot, MoveKind::kOwnTake},
        {"I lay down", kMe, kHandSlot, kMe, kBands, MoveKind::kOwnLayDown},
        {"my own band line to itself", kMe, kHidden, kMe, kBands, MoveKind::kOwnLayDown},
        {"I discard", kMe, kHandSlot, kMe, kDiscards, MoveKind::kOwnDiscard},
        {"I discard to another slot's line", kMe, kHandSlot, 0, kDiscards, MoveKind::kOwnDiscard},
        {"I eat the last discard", 1, kDiscards, kMe, kBands, MoveKind::kOwnEat},
        {"another sends onto my bands", 3, kHandSlot, kMe, kBands, MoveKind::kOtherPlayer},
        {"I send onto another's bands", kMe, kHandSlot, 0, kBands, MoveKind::kOwnSend},
        {"another draws", kDeckSlot, kHandSlot, 1, kHandSlot, MoveKind::kOtherPlayer},
        {"another lays down", 1, kHandSlot, 1, kBands, MoveKind::kOtherPlayer},
        {"another discards", 3, kHandSlot, 3, kDiscards, MoveKind::kOtherPlayer},
        {"another eats my discard", kMe, kDiscards, 1, kBands, MoveKind::kOtherPlayer},
        {"another sends to a third", 1, kHandSlot, 3, kBands, MoveKind::kOtherPlayer},
        {"my hand to the hidden line", kMe, kHandSlot, kMe, kHidden, MoveKind::kOtherPlayer},
        {"lines that name nothing", kMe, 9, kMe, -9, MoveKind::kOtherPlayer},
    };
    for (const Case& c : cases) {
        // The card id and the index stay the same in every case, since only slots and lines are
        // under test.
        const MoveFields move{{5}, c.sourceSlot, c.sourceLine, c.targetSlot, c.targetLine, 0};
        EXPECT_EQ(ClassifyMove(move, kMe), c.kind) << c.what;
    }
}

TEST(PhomMoveTest, AWatcherOwnsNoMove) {
    // A watcher's slot is negative; a move naming the deck slot as its
    // target must not pass for one of the watcher's own.
    for (std::int32_t line : {kHandSlot, kBands, kDiscards}) {
        // Own slot and target slot are equal here, so a bare comparison of the two would report an
        // own take for the hand line. The negative own slot has to be ruled out as well.
        const MoveFields to_deck_slot{{0}, kDeckSlot, kHandSlot, kDeckSlot, line, 0};
        EXPECT_EQ(ClassifyMove(to_deck_slot, kDeckSlot), MoveKind::kOtherPlayer) << line;
    }
    // A transfer keeps its kind for a watcher, because that rule looks at the lines and not at who
    // owns them.
    const MoveFields transfer{{0}, 0, kDiscards, 1, kDiscards, 0};
    EXPECT_EQ(ClassifyMove(transfer, kDeckSlot), MoveKind::kDiscardTransfer);
}

TEST(PhomMoveTest, OwnVerbsAndWhatWaitsForTheAutomaticDiscard) {
    struct Case {
        MoveKind kind;
        std::string_view verb;
        bool waits;
    };
    // Only the lay-down and the discard wait. The two kinds that are not the player's own moves
    // have an empty verb.
    for (const Case& c : std::vector<Case>{{MoveKind::kOwnTake, "take", false},
                                           {MoveKind::kOwnLayDown, "final", true},
                                           {MoveKind::kOwnDiscard, "remove", true},
                                           {MoveKind::kOwnEat, "eat", false},
                                           {MoveKind::kOwnSend, "send", false},
                                           {MoveKind::kDiscardTransfer, "", false},
                                           {MoveKind::kOtherPlayer, "", false}}) {
        EXPECT_EQ(OwnMoveVerb(c.kind), c.verb) << c.verb;
        EXPECT_EQ(WaitsForAutoDiscard(c.kind), c.waits) << c.verb;
    }
}

TEST(PhomDiscardLineTest, APassedDiscardTakesTheNextFreePlace) {
    struct Case {
        std::int32_t seat, cards, x;
    };
    // Seats 0 and 1 count back from 260, seats 2 and 3 on from 0; a line of
    // c cards takes the passed card at place c, never over its last card.
    for (const Case& c : std::vector<Case>{{0, 0, 260}, {0, 1, 195}, {1, 4, 0}, {1, 2, 130},
                                           {2, 0, 0}, {2, 1, 65}, {3, 3, 195}, {3, -1, 0}}) {
        // Places are 65 apart: seat 1 with 2 cards gives 260 - 2 * 65 = 130, and seat 3 with 3
        // cards gives 3 * 65 = 195. A count of -1 is treated as an empty line.
        EXPECT_EQ(TransferredDiscardX(c.seat, c.cards), c.x) << c.seat << " with " << c.cards;
    }
    // The seats split as they do for the direction: the two whose lines count back from 260 are
    // the ones that put discards in front.
    EXPECT_TRUE(DiscardsGoInFront(0));
    EXPECT_TRUE(DiscardsGoInFront(1));
    EXPECT_FALSE(DiscardsGoInFront(2));
    EXPECT_FALSE(DiscardsGoInFront(3));
}

TEST(PhomPointsTest, CardsScoreTheirRankAndTheDeckIsWorth364) {
    struct Case {
        std::int32_t id;
        std::int32_t points;
    };
    // Ace 1 .. king 13 in every suit.
    for (const Case& c : std::vector<Case>{{0, 1}, {4, 5}, {9, 10}, {10, 11}, {11, 12}, {12, 13},
                                           {13, 1}, {26, 1}, {38, 13}, {39, 1}, {51, 13},
                                           {-1, 0}, {52, 0}, {127, 0}}) {
        // Points are id % 13 + 1, so 38 gives 12 + 1 = 13 and 39 starts again at 1. Ids outside 0
        // to 51 score 0.
        EXPECT_EQ(CardPoints(c.id), c.points) << c.id;
    }
    std::vector<std::int32_t> deck(kDeckSize);
    std::iota(deck.begin(), deck.end(), 0);
    // One suit adds up to 1 + 2 + ... + 13 = 91, and four suits make 364.
    EXPECT_EQ(HandPoints(deck), 364);
    EXPECT_EQ(HandPoints({}), 0);
}

TEST(PhomPointsTest, AShownHandIsMomAtNineCardsAndCountsItsPointsOtherwise) {
    struct Case {
        const char* what;
        std::vector<std::int32_t> ids;
        std::string text;
    };
    // Only the number of cards makes a hand móm: nine give an empty text whatever their points,
    // while eight and ten are counted. The eight cards are four kings and four queens, 4 * 13 + 4
    // * 12 = 100. A hand with no cards left reads "0 điểm", so it cannot be mistaken for móm.
    const std::vector<Case> cases{
        {"ace, five and king of any suits", {0, 17, 51}, "19 điểm"},
        {"nine cards: a hand that laid nothing down", {0, 1, 2, 3, 4, 5, 6, 7, 8}, ""},
        {"nine kings and queens are móm all the same", {12, 25, 38, 51, 11, 24, 37, 50, 10}, ""},
        {"ten cards: the leader's hand", {0, 1, 2, 3, 4, 5, 6, 7, 8, 9}, "55 điểm"},
        {"eight cards", {12, 25, 38, 51, 11, 24, 37, 50}, "100 điểm"},
        {"one ace", {39}, "1 điểm"},
        {"nothing left", {}, "0 điểm"},
        {"an id that is no card counts nothing", {12, 99}, "13 điểm"},
    };
    for (const Case& c : cases) EXPECT_EQ(HandPointsText(c.ids), c.text) << c.what;
    // The lists above spell out nine and ten ids, so they test the limits only while these
    // constants keep their values.
    EXPECT_EQ(kDealtCards, 9);
    EXPECT_EQ(kLeaderCards, kDealtCards + 1);
}

TEST(PhomGameOverTest, GradesWriteTheirTextsInTheirFonts) {
    struct Case {
        std::int32_t grade;
        std::string_view text;
        std::int32_t font;
    };
    // Font 1 belongs to first place and to kGradeFullBand, and the other grades use font 0. A
    // grade outside the known ones gives an empty text with font 0.
    for (const Case& c : std::vector<Case>{{0, "MÓM", 0}, {1, "NHẤT", 1}, {2, "NHÌ", 0},
                                           {3, "BA", 0}, {4, "BÉT", 0}, {kGradeFullBand, "Ù", 1},
                                           {6, "", 0}, {-1, "", 0}, {127, "", 0}}) {
        const GradeLook look = GradeLookOf(c.grade);
        EXPECT_EQ(look.text, c.text) << c.grade;
        EXPECT_EQ(look.font, c.font) << c.grade;
    }
}

TEST(PhomGameOverTest, AnEvenAmountIsNeitherAWinNorALoss) {
    EXPECT_EQ(OwnResultSound(1), "phom_win");
    EXPECT_EQ(OwnResultSound(5'000'000'000), "phom_win");
    EXPECT_EQ(OwnResultSound(-1), "lost");
    // The sign has to be read from the full 64-bit value: INT64_MIN cut to 32 bits would be 0 and
    // give no sound, and its negative does not fit in 64 bits.
    EXPECT_EQ(OwnResultSound(INT64_MIN), "lost");
    // Zero returns no name at all, so a caller must check the result before playing it.
    EXPECT_EQ(OwnResultSound(0), std::nullopt);
}

TEST(CardFaceIndexTest, AnUnknownCardShowsTheBack) {
    struct Case {
        std::int32_t id;
        std::int32_t face;
    };
    for (const Case& c : std::vector<Case>{{0, 0}, {51, 51}, {52, kBackFaceIndex},
                                           {-1, kBackFaceIndex}, {-128, kBackFaceIndex},
                                           {127, kBackFaceIndex}}) {
        EXPECT_EQ(CardFaceIndex(c.id), c.face) << c.id;
        // The back needs a name too, since the ids that are no card end up on its index.
        EXPECT_EQ(FaceName(CardFaceIndex(c.id)).empty(), false) << c.id;
    }
}

TEST(ChanCardsTest, EveryCopyOfAKindShowsTheKindsFaceAndOtherIdsAreRefused) {
    struct Case {
        std::int32_t id;
        std::optional<std::int32_t> face;
    };
    // The face is id % 30, so 35, 65 and 95 all show face 5. The range has to be checked as well:
    // 127 % 30 would give 7, a valid face, yet 127 is past the last id, 119.
    for (const Case& c : std::vector<Case>{{0, 0}, {29, 29}, {30, 0}, {5, 5}, {35, 5}, {65, 5},
                                           {95, 5}, {119, 29}, {120, std::nullopt},
                                           {-1, std::nullopt}, {-128, std::nullopt},
                                           {127, std::nullopt}}) {
        EXPECT_EQ(chan::FaceIndexOf(c.id), c.face) << c.id;
    }
    std::vector<std::int32_t> copies(chan::kKinds, 0);
    for (std::int32_t id = 0; id < chan::kDeckSize; ++id) {
        // The dereference relies on every id below kDeckSize having a face, and the index on that
        // face being below kKinds.
        ++copies[static_cast<std::size_t>(*chan::FaceIndexOf(id))];
    }
    // Equal counts show that no kind is missing or has too many copies: 120 ids over 30 faces make
    // 4 of each.
    for (std::int32_t count : copies) EXPECT_EQ(count, chan::kCopiesPerKind);
    EXPECT_EQ(chan::kDeckSize, 120);
}

}  // namespace
}  // namespace tables::phom
