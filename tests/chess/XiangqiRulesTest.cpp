/*
 * Checks the rules of xiangqi on bare boards, with no table or scene. Squares run from 0 to 89 in
 * rows of nine, so adding 9 goes one row up the board from red's side towards black's; red codes
 * are positive and black codes negative. Small hand-made boards go through the hint generator and
 * the offered squares are compared, while other tests pin down the start position and the piece
 * codes. The last tests join the hints to the legality filter, by counting positions from the
 * start and by trying single moves that expose a king.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <string>
#include <vector>

#include "chess/XiangqiRules.h"
#include "tests/chess/LegalityFilter.h"

namespace chess {
namespace {

using Squares = std::set<std::int32_t>;

// Turns the hint list into a set, so the cases below need not care about order. The scan order has
// a test of its own, which compares the list itself.
Squares Targets(const XiangqiBoard& board, std::int32_t square, GameRules rules = GameRules::Standard) {
    const std::vector<std::int32_t> list = HintTargets(board, square, rules);
    return Squares(list.begin(), list.end());
}

// One number serves as both id and kind code when the piece is put on a board, which is enough
// where the two agree. Pieces stand face up unless a case says otherwise.
struct Placed {
    std::int32_t square;
    std::int32_t kind;
    bool faceUp = true;
};

XiangqiBoard BoardOf(std::initializer_list<Placed> pieces) {
    XiangqiBoard board;
    for (const Placed& p : pieces) board.Put(p.square, Piece{p.kind, p.kind, p.faceUp});
    return board;
}

// Both ends are included: Range(9, 81, 9) is 9, 18 and so on up to 81, the rest of the first
// column above square 0.
Squares Range(std::int32_t first, std::int32_t last, std::int32_t step = 1) {
    Squares squares;
    for (std::int32_t s = first; s <= last; s += step) squares.insert(s);
    return squares;
}

// The first set is taken by value, so it can be filled and returned without touching the caller's
// set.
Squares Join(Squares a, const Squares& b) {
    a.insert(b.begin(), b.end());
    return a;
}

struct HintCase {
    const char* what;
    std::vector<Placed> pieces;  // the first one is the tapped piece
    GameRules rules;
    Squares expected;
};

// Elephant and advisor are the kinds whose moves change with the rules. A standard elephant on 38
// is offered 18 and 22, and the face-down game adds 54 and 58 beyond the river. In the face-down
// game an advisor keeps to the palace until it is revealed. With GameRules::Neither an advisor
// gets no squares.
TEST(XiangqiHints, EachKindOffersWhatItsRulesAllow) {
    // The cannon on 1 slides to 10, meets the screen on 19 and takes the first piece beyond it, on
    // 37. With another piece on 28 that one comes first, and being its own it cannot be taken. The
    // horse on 1 reaches 18 and 20 by way of 10 and reaches 12 by way of 2, so a piece on either
    // leg removes just the squares behind it.
    const std::vector<HintCase> cases = {
        {"chariot alone in a corner", {{0, 33}}, GameRules::Standard, Join(Range(1, 8), Range(9, 81, 9))},
        {"chariot stops at a piece, takes the enemy only", {{0, 33}, {4, -57}, {27, 61}}, GameRules::Standard,
         {1, 2, 3, 4, 9, 18}},
        {"cannon takes over one screen", {{1, 41}, {19, 60}, {37, -57}}, GameRules::Standard,
         Join(Range(10, 10), {0, 2, 3, 4, 5, 6, 7, 8, 37})},
        {"cannon with two screens takes nothing", {{1, 41}, {19, 60}, {28, 59}, {37, -57}}, GameRules::Standard,
         {0, 2, 3, 4, 5, 6, 7, 8, 10}},
        {"cannon never takes without a screen", {{1, 41}, {10, -57}}, GameRules::Standard, {0, 2, 3, 4, 5, 6, 7, 8}},
        {"horse with its forward leg blocked", {{1, 49}, {10, 61}}, GameRules::Standard, {12}},
        {"horse with its side leg blocked", {{1, 49}, {2, 61}}, GameRules::Standard, {18, 20}},
        {"horse near the edge", {{0, 49}}, GameRules::Standard, {19, 11}},
        {"standard elephant with an eye blocked", {{38, 25}, {28, 61}}, GameRules::Standard, {22}},
        {"standard elephant never crosses the river", {{38, 25}}, GameRules::Standard, {18, 22}},
        {"standard elephant off its points", {{40, 25}}, GameRules::Standard, {}},
        {"face-down elephant crosses the river", {{38, 25}}, GameRules::FaceDown, {18, 22, 54, 58}},
        {"face-down elephant from its start square", {{2, 25, false}}, GameRules::FaceDown, {18, 22}},
        {"advisor inside its palace", {{3, 17}}, GameRules::Standard, {13}},
        {"advisor in the palace centre", {{76, -17}}, GameRules::Standard, {66, 68, 84, 86}},
        {"face-down advisor keeps to the palace", {{3, 17, false}}, GameRules::FaceDown, {13}},
        {"revealed advisor steps anywhere", {{40, 17, true}}, GameRules::FaceDown, {30, 32, 48, 50}},
        {"revealed advisor at the edge", {{36, 17, true}}, GameRules::FaceDown, {28, 46}},
        {"advisor and elephant without a game", {{3, 17}}, GameRules::Neither, {}},
        {"king in the palace centre", {{13, 8}}, GameRules::Standard, {4, 12, 14, 22}},
        {"king in a palace corner", {{86, -8}}, GameRules::Standard, {85, 77}},
        {"king outside a palace", {{40, 8}}, GameRules::Standard, {}},
        {"red soldier before the river", {{44, 57}}, GameRules::Standard, {53}},
        {"red soldier across the river", {{45, 57}}, GameRules::Standard, {54, 46}},
        {"red soldier on the last row", {{89, 57}}, GameRules::Standard, {88}},
        {"black soldier on the last row", {{0, -57}}, GameRules::Standard, {1}},
        {"black soldier before the river", {{54, -57}}, GameRules::Standard, {45}},
        {"own pieces are never offered", {{0, 33}, {1, 49}, {9, 61}}, GameRules::Standard, {}},
    };
    for (const HintCase& c : cases) {
        XiangqiBoard board;
        for (const Placed& p : c.pieces) board.Put(p.square, Piece{p.kind, p.kind, p.faceUp});
        EXPECT_EQ(Targets(board, c.pieces.front().square, c.rules), c.expected) << c.what;
    }
}

TEST(XiangqiHints, ChariotAndCannonScanDownUpRightLeft) {
    const XiangqiBoard board = BoardOf({{40, 33}, {22, -57}});
    // From 40 the scan goes down through 31 to the enemy on 22 and stops there, then up from 49 to
    // 85, right to the edge at 44 and left to the edge at 36.
    EXPECT_EQ(HintTargets(board, 40, GameRules::Standard),
              (std::vector<std::int32_t>{31, 22, 49, 58, 67, 76, 85, 41, 42, 43, 44, 39, 38, 37, 36}));
}

TEST(XiangqiHints, FaceDownPieceMovesByItsKindCode) {
    // A face-down piece on a horse's start square moves as a horse.
    XiangqiBoard board;
    // The id 33 belongs to a chariot and the kind code 49 to a horse. Hints read by the id would
    // run along the row and the column instead of giving these three squares.
    board.Put(1, Piece{33, 49, false});
    EXPECT_EQ(Targets(board, 1, GameRules::FaceDown), (Squares{18, 20, 12}));
}

TEST(XiangqiBoardModel, StartPositionMatchesTheWrittenPosition) {
    const auto written = test::ReadPosition(test::kStartPosition);
    ASSERT_TRUE(written);
    const XiangqiBoard start = StartPosition();
    EXPECT_EQ(start.PieceCount(), 32);
    for (std::int32_t square = 0; square < kSquareCount; ++square) {
        const Piece* a = start.At(square);
        const Piece* b = written->board.At(square);
        // Both squares must agree on being empty before the comparison goes on, so testing a alone
        // is enough to read b as well.
        ASSERT_EQ(a == nullptr, b == nullptr) << square;
        // Compared by kind and side, because one kind has several codes: 17 and -18 are both
        // advisors.
        if (a) {
            EXPECT_EQ(KindOfCode(a->kind), KindOfCode(b->kind)) << square;
            EXPECT_EQ(a->side(), b->side()) << square;
        }
    }
    EXPECT_EQ(start.At(4)->id, 8);
    EXPECT_EQ(start.At(85)->id, -8);
    EXPECT_EQ(start.At(27)->id, 61);
    EXPECT_EQ(start.At(62)->id, -57);
    const XiangqiBoard face_down = StartPosition(true);
    std::int32_t up = 0;
    for (std::int32_t square = 0; square < kSquareCount; ++square) {
        if (const Piece* p = face_down.At(square); p && p->faceUp) ++up;
    }
    // The two pieces face up are the kings; the other thirty stand face down.
    EXPECT_EQ(up, 2);
}

TEST(XiangqiBoardModel, CodesNamesAndFaces) {
    EXPECT_EQ(PieceName(49, 49, true), "49mared.49open");
    EXPECT_EQ(PieceName(-57, -57, false), "-57totblack.-57");
    EXPECT_EQ(PieceName(50, 33, true), "50xered.50open");
    // 9 is not a piece code, so no name is made.
    EXPECT_EQ(PieceName(8, 9, true), "");
    const std::vector<std::pair<std::int32_t, std::int32_t>> faces = {
        {8, 8}, {-8, 0}, {17, 11}, {-18, 3}, {25, 13}, {-26, 5}, {33, 15}, {-34, 7},
        {41, 10}, {-42, 2}, {49, 9}, {-50, 1}, {57, 12}, {-61, 4}};
    // The faces of black are 0 to 7 and those of red 8 to 15, with 8 between the two colours of a
    // kind: the black chariot is 7 and the red one 15.
    for (const auto& [code, face] : faces) EXPECT_EQ(FaceIndex(code), face) << code;
    // These codes lie between the ranges of the kinds or past their ends, on both sides of zero.
    for (std::int32_t code : {0, 7, 9, 19, 62, -62, 127}) EXPECT_FALSE(IsPieceCode(code)) << code;
    EXPECT_EQ(FirstNumberIn("Square45"), 45);
    EXPECT_EQ(FirstNumberIn("a12b34"), 12);
    EXPECT_EQ(FirstNumberIn("none"), std::nullopt);
    EXPECT_EQ(RulesOfGame("xiangqi"), GameRules::Standard);
    // The second name decides when the first is not a xiangqi game.
    EXPECT_EQ(RulesOfGame("lobby", "mystery_xiangqi"), GameRules::FaceDown);
    EXPECT_EQ(RulesOfGame("chess"), GameRules::Neither);
}

// The hints through the legality filter count the known positions of the
// start; the face-down game, never revealed, counts the same to depth 4.
void ExpectStartPositionCounts(bool face_down) {
    // The counts agree because four plies give each side two moves. An elephant from 2 gets to 22
    // and then to 38 or 42, still on its own side; it could cross the river at its third move,
    // where the two rule sets part.
    const std::uint64_t expected[] = {44, 1920, 79666, 3290240};
    auto position = test::ReadPosition(test::kStartPosition, face_down);
    ASSERT_TRUE(position);
    // The rules must go with the way the position was read, face down or face up.
    const GameRules rules = face_down ? GameRules::FaceDown : GameRules::Standard;
    for (int depth = 1; depth <= 4; ++depth) {
        EXPECT_EQ(test::Perft(position->board, position->toMove, depth, rules), expected[depth - 1])
            << (face_down ? "face-down" : "standard") << " depth " << depth;
    }
}

// The longest counts of the suite: the two games are suites of their own, so
// that they run beside each other.
TEST(XiangqiPerft, StartPositionCounts) { ExpectStartPositionCounts(false); }
TEST(XiangqiFaceDownPerft, StartPositionCounts) { ExpectStartPositionCounts(true); }

TEST(XiangqiPerft, FilterRefusesFacingKingsAndSelfCheck) {
    // Moving the only piece between the kings off the column opens it.
    const XiangqiBoard facing = BoardOf({{4, 8}, {40, 33}, {85, -8}});
    // Both kings stand in column 4, since 85 is nine rows above 4. Going to 41 empties the column
    // between them; going to 31 keeps it closed.
    EXPECT_FALSE(test::LegalAfter(facing, 40, 41, GameRules::Standard));
    EXPECT_TRUE(test::LegalAfter(facing, 40, 31, GameRules::Standard));
    // The king may not step into a chariot's file.
    const XiangqiBoard checked = BoardOf({{4, 8}, {84, -8}, {77, -33}});
    // The black chariot on 77 holds column 5, where square 5 lies. Square 13 is in column 4, away
    // from the chariot and from the black king in column 3.
    EXPECT_FALSE(test::LegalAfter(checked, 4, 5, GameRules::Standard));
    EXPECT_TRUE(test::LegalAfter(checked, 4, 13, GameRules::Standard));
}

}  // namespace
}  // namespace chess
