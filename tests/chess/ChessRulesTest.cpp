/*
 * Checks the chess rules from single pieces up to whole move trees. Small positions are built from
 * square and code pairs or read from notation, then compared by their hint targets or by the board
 * and effects that PlayMove leaves. The perft tests join both: they count move sequences to a
 * fixed depth, so a wrong hint or a side effect not carried along shows as a wrong total. Squares
 * run from a1 = 0 to h8 = 63, eight to a rank, and black pieces have negative codes.
 */
#include <gtest/gtest.h>

#include <set>
#include <string>
#include <utility>
#include <vector>

#include "chess/ChessRules.h"
#include "tests/chess/LegalityFilter.h"

namespace chess::vua {
namespace {

using Squares = std::set<std::int32_t>;

// A set, so that the order in which the hints are generated doesn't matter to the expected values.
Squares Targets(const Position& position, std::int32_t square) {
    const std::vector<std::int32_t> list = HintTargets(position, square);
    return Squares(list.begin(), list.end());
}

// A position of the given pieces (square, code) and nothing else; no castling.
Position With(std::vector<std::pair<std::int32_t, std::int32_t>> pieces) {
    Position position;
    // The rights are cleared so that a king on e1 or e8 shows its plain steps; tests of castling
    // set them again.
    position.white = position.black = Castling{false, false};
    // The code serves as the id too. Tests that tell pieces of a kind apart give them different
    // codes, such as rooks 24 and 25.
    for (const auto& [square, code] : pieces) position.board.Put(square, Piece{code, code});
    return position;
}

// A position in the common notation: ranks from 8 down, the side to move,
// the castlings, the en passant square.
std::optional<std::pair<Position, Side>> ReadFen(std::string_view text) {
    // Expects the four fields parted by single spaces. An unknown piece letter gives no position;
    // the other fields are not checked.
    Position position;
    // The notation starts at a8, which is 7 * 8 + 0 = 56, and goes down a rank at each slash.
    std::int32_t rank = 7, file = 0;
    std::size_t i = 0;
    for (; i < text.size() && text[i] != ' '; ++i) {
        const char c = text[i];
        if (c == '/') {
            --rank;
            file = 0;
            continue;
        }
        if (c >= '1' && c <= '8') {
            file += c - '0';
            continue;
        }
        std::int32_t code = 0;
        // Setting bit 0x20 turns an ASCII capital into its small letter, so one switch serves both
        // sides; the sign is set from the original letter below.
        switch (c | 0x20) {
            case 'k': code = 8; break;
            case 'q': code = 16; break;
            case 'r': code = 24; break;
            case 'b': code = 32; break;
            case 'n': code = 40; break;
            case 'p': code = 48; break;
            default: return std::nullopt;
        }
        if (c >= 'a') code = -code;
        // Pieces of a kind share one id here, for example 48 for each white pawn.
        position.board.Put(rank * 8 + file, Piece{code, code});
        ++file;
    }
    // The rest begins with the space after the pieces, as in " w KQkq -". The castlings thus start
    // at index 3, and the en passant square one space after them, at 4 + 4 = 8 in this example.
    const std::string rest(text.substr(i));
    const Side to_move = rest.find(" b ") != std::string::npos ? Side::Black : Side::Red;
    const std::string rights = rest.substr(3, rest.find(' ', 3) - 3);
    position.white = {rights.find('K') != std::string::npos, rights.find('Q') != std::string::npos};
    position.black = {rights.find('k') != std::string::npos, rights.find('q') != std::string::npos};
    const std::string ep = rest.substr(4 + rights.size(), 2);
    // A dash is no square name, so the position keeps no en passant square. When there is one, the
    // side to move is the side that may take.
    if (auto square = SquareOfName(ep)) {
        position.enPassant = *square;
        position.enPassantBy = to_move;
    }
    return std::make_pair(position, to_move);
}

TEST(ChessHints, PiecesOfEveryKind) {
    struct Case {
        const char* what;
        std::vector<std::pair<std::int32_t, std::int32_t>> pieces;
        std::int32_t square;
        Squares expected;
    };
    // The edge cases guard the square arithmetic. From a4 (24) a capture goes to 24 + 9 = 33,
    // while 24 + 7 = 31 is h4 on the far side of the board. From h7 (55), 55 - 7 = 48 wraps in the
    // same way.
    const std::vector<Case> cases = {
        {"white pawn e2, empty board", {{12, 48}}, 12, {20, 28}},
        {"white pawn e2 blocked on e3", {{12, 48}, {20, -40}}, 12, {}},
        {"white pawn e2, a piece on e4", {{12, 48}, {28, -40}}, 12, {20}},
        {"white pawn a4 takes b5, not h4 across the edge", {{24, 48}, {31, -40}, {33, -40}}, 24, {32, 33}},
        {"black pawn h7 takes g6, not a6 across the edge", {{55, -48}, {46, 40}, {48, 40}}, 55, {46, 47, 39}},
        {"pawn on the last rank has no step", {{60, 48}}, 60, {}},
        {"rook a1, empty board", {{0, 24}}, 0, {8, 16, 24, 32, 40, 48, 56, 1, 2, 3, 4, 5, 6, 7}},
        {"bishop h3, empty board", {{23, 32}}, 23, {30, 37, 44, 51, 58, 14, 5}},
        {"queen d1 hemmed by its own pieces", {{3, 16}, {10, 48}, {11, 49}, {12, 50}, {4, 8}}, 3, {2, 1, 0}},
        {"knight b1", {{1, 40}}, 1, {11, 16, 18}},
        {"knight h8", {{63, -40}}, 63, {53, 46}},
        {"knight takes, not its own", {{1, 40}, {11, 48}, {16, -48}}, 1, {16, 18}},
        {"king e4 on an empty board", {{28, 8}}, 28, {19, 20, 21, 27, 29, 35, 36, 37}},
        {"king a1 in the corner", {{0, 8}}, 0, {1, 8, 9}},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(Targets(With(c.pieces), c.square), c.expected) << c.what;
    }
}

TEST(ChessHints, CastlingOnBothSidesByTheRightsAndTheEmptySquares) {
    Position position = With({{4, 8}, {0, 24}, {7, 25}, {60, -8}, {56, -24}, {63, -25}});
    position.white = position.black = Castling{true, true};
    // Five plain steps and the two castling targets, c1 and g1; d2, e2 and f2 are empty here.
    EXPECT_EQ(Targets(position, 4), (Squares{3, 5, 11, 12, 13, 2, 6}));
    EXPECT_EQ(Targets(position, 60), (Squares{59, 61, 51, 52, 53, 58, 62}));

    position.white.queenSide = false;
    EXPECT_EQ(Targets(position, 4), (Squares{3, 5, 11, 12, 13, 6})) << "the queen side's right is gone";
    position.black.kingSide = false;
    EXPECT_EQ(Targets(position, 60), (Squares{59, 61, 51, 52, 53, 58}));

    // The copy has already lost white's queen side, so a knight on g1 takes away the last
    // castling.
    Position blocked = position;
    blocked.board.Put(6, Piece{41, 41});
    EXPECT_EQ(Targets(blocked, 4), (Squares{3, 5, 11, 12, 13})) << "a piece between king and rook";
    // The king passes only d8 and c8, but the rook has to cross b8.
    Position queen_side = With({{60, -8}, {56, -24}, {57, -40}});
    queen_side.black = Castling{true, true};
    EXPECT_EQ(Targets(queen_side, 60).count(58), 0u) << "b8 must be empty too";
    // A right alone is not enough: without a rook in the corner no castling is hinted.
    Position no_rook = With({{4, 8}});
    no_rook.white = Castling{true, true};
    EXPECT_EQ(Targets(no_rook, 4), (Squares{3, 5, 11, 12, 13}));
}

TEST(ChessHints, EnPassantByEitherFlankingPawn) {
    // White e2-e4 beside black pawns on d4 and f4: both may take on e3.
    Position position = With({{12, 48}, {27, -51}, {29, -53}});
    PlayMove(position, 12, 28);
    EXPECT_EQ(position.enPassant, 20);
    EXPECT_EQ(Targets(position, 27), (Squares{19, 20}));
    EXPECT_EQ(Targets(position, 29), (Squares{21, 20}));
    // Each taker works on its own copy, since the first capture would use up the right.
    for (std::int32_t taker : {27, 29}) {
        Position after = position;
        const MoveEffects effects = PlayMove(after, taker, 20);
        ASSERT_TRUE(effects.captured) << taker;
        EXPECT_EQ(effects.captured->id, 48);
        EXPECT_EQ(effects.capturedSquare, 28);
        EXPECT_FALSE(after.board.Occupied(28)) << "the passed pawn leaves the board";
        EXPECT_EQ(after.board.At(20)->id, -(taker == 27 ? 51 : 53));
    }
    // Any other move ends the right.
    Position later = position;
    // The f4 pawn steps to f3 instead of taking, and with that the d4 pawn loses its chance as
    // well.
    PlayMove(later, 29, 21);
    EXPECT_EQ(later.enPassant, -1);
    EXPECT_EQ(Targets(later, 27), (Squares{19}));
    // A double step far from the enemy pawns offers nothing to them.
    Position far = With({{15, 55}, {32, -48}});
    PlayMove(far, 15, 31);
    EXPECT_EQ(Targets(far, 32), (Squares{24}));
}

TEST(ChessRules, PromotionSquaresAndCodes) {
    const Position position = With({{52, 52}, {12, -50}, {44, 24}});
    EXPECT_TRUE(IsPromotion(position, 52, 60));
    EXPECT_TRUE(IsPromotion(position, 12, 4));
    EXPECT_FALSE(IsPromotion(position, 44, 52)) << "a rook is no pawn";
    // A pawn going to e6 reaches no last rank.
    EXPECT_FALSE(IsPromotion(position, 52, 44));
    Position after = position;
    const MoveEffects effects = PlayMove(after, 52, 60, 16);
    EXPECT_TRUE(effects.promoted);
    EXPECT_EQ(after.board.At(60)->code, 16);
    EXPECT_EQ(after.board.At(60)->id, 52);
    Position wrong = position;
    // The move itself is still played; the refused code leaves a pawn on the last rank.
    PlayMove(wrong, 52, 60, -16);
    EXPECT_EQ(wrong.board.At(60)->code, 52) << "a code of the other side is no choice";
    EXPECT_EQ(PromotionCode('n', Side::Black), -40);
    // Bishops give 33 and not 32, the same code that the CHANGE_PIECE test accepts. A king is no
    // choice at all.
    EXPECT_EQ(PromotionCode('b', Side::Red), 33);
    EXPECT_FALSE(PromotionCode('k', Side::Red));
}

TEST(ChessRules, CastlingMovesTheRookAndRightsEndWithTheKingOrThatRook) {
    Position position = StartPosition();
    // Empties the squares between the kings and their rooks on both back ranks, so either side can
    // castle either way.
    for (std::int32_t square : {1, 2, 3, 5, 6, 57, 58, 59, 61, 62}) position.board.Take(square);
    Position king_side = position;
    const MoveEffects castle = PlayMove(king_side, 4, 6);
    EXPECT_EQ(castle.rookFrom, 7);
    EXPECT_EQ(castle.rookTo, 5);
    EXPECT_EQ(king_side.board.At(5)->id, 25);
    // Castling spends both of white's rights at once and leaves black's alone.
    EXPECT_EQ(king_side.white, (Castling{false, false}));
    EXPECT_EQ(king_side.black, (Castling{true, true}));
    Position queen_side = position;
    PlayMove(queen_side, 60, 58);
    EXPECT_EQ(queen_side.board.At(59)->id, -24);
    EXPECT_FALSE(queen_side.board.Occupied(56));

    Position rook_moved = position;
    PlayMove(rook_moved, 0, 1);
    // A rook move ends the right of its own side of the board only: a1 is the queen side.
    EXPECT_EQ(rook_moved.white, (Castling{true, false}));
    PlayMove(rook_moved, 1, 0);
    EXPECT_EQ(rook_moved.white, (Castling{true, false})) << "back on its corner, the right stays lost";
    Position king_moved = position;
    PlayMove(king_moved, 4, 5);
    PlayMove(king_moved, 5, 4);
    EXPECT_EQ(Targets(king_moved, 4).count(6), 0u);
    // The bishop on e5 takes the rook on h8. Black has not moved, yet loses the king side with
    // that rook.
    Position rook_taken = With({{63, -25}, {60, -8}, {36, 32}});
    rook_taken.black = Castling{true, true};
    PlayMove(rook_taken, 36, 63);
    EXPECT_EQ(rook_taken.black, (Castling{false, true}));
}

TEST(ChessRules, SquareNamesAndFaces) {
    EXPECT_EQ(SquareOfName("e2"), 12);
    EXPECT_EQ(SquareOfName("h8"), 63);
    EXPECT_FALSE(SquareOfName("E2"));
    EXPECT_FALSE(SquareOfName("i1"));
    EXPECT_FALSE(SquareOfName("e"));
    EXPECT_EQ(FaceOf(-16), 0);
    EXPECT_EQ(FaceOf(8), 7);
    EXPECT_EQ(FaceOf(53), 9);
    EXPECT_EQ(FaceOf(-25), 5);
    EXPECT_FALSE(FaceOf(0));
    // 47 lies just below the pawn codes, which begin at 48, and has no face.
    EXPECT_FALSE(FaceOf(47));
    EXPECT_EQ(NameWord(33), "tuongred");
    EXPECT_EQ(NameWord(-41), "mablack");
}

TEST(ChessPerft, StartPositionCounts) {
    // Entry depth - 1 holds the count for that depth. The first is 16 pawn moves and 4 knight
    // moves; black has as many replies, which makes 20 * 20 = 400.
    const std::uint64_t expected[] = {20, 400, 8'902, 197'281};
    for (int depth = 1; depth <= 4; ++depth) {
        EXPECT_EQ(test::vua::Perft(StartPosition(), Side::Red, depth), expected[depth - 1]) << depth;
    }
}

// Known counts of positions rich in castling, en passant and promotion.
TEST(ChessPerft, PositionsWithCastlingEnPassantAndPromotion) {
    struct Case {
        const char* position;
        std::vector<std::uint64_t> counts;
    };
    // In the last position the bishop on b6 gives check to the king on g1, so white has just 6
    // moves at depth 1. Shallow depths are listed too, so a failure shows the first depth that
    // goes wrong.
    const std::vector<Case> cases = {
        {"r3k2r/p1ppqpb1/bn2pnp1/3PN3/1p2P3/2N2Q1p/PPPBBPPP/R3K2R w KQkq -", {48, 2'039, 97'862}},
        {"8/2p5/3p4/KP5r/1R3p1k/8/4P1P1/8 w - -", {14, 191, 2'812}},
        {"r3k2r/Pppp1ppp/1b3nbN/nP6/BBP1P3/q4N2/Pp1P2PP/R2Q1RK1 w kq -", {6, 264, 9'467}},
    };
    for (const Case& c : cases) {
        const auto read = ReadFen(c.position);
        ASSERT_TRUE(read) << c.position;
        for (std::size_t depth = 1; depth <= c.counts.size(); ++depth) {
            EXPECT_EQ(test::vua::Perft(read->first, read->second, static_cast<int>(depth)), c.counts[depth - 1])
                << c.position << " depth " << depth;
        }
    }
}

TEST(ChessPerft, FilterRefusesCastlingThroughCheck) {
    // King e1 and rook h1 are ready to castle while one black rook moves along f8, e8 and g8,
    // attacking a different square of the king's path each time. The last check, with no attacker,
    // shows that nothing else forbade the move.
    Position position = With({{4, 8}, {7, 25}, {61, -24}});
    position.white = Castling{true, false};
    EXPECT_FALSE(test::vua::LegalAfter(position, 4, 6)) << "f1 is attacked";
    position.board.Take(61);
    position.board.Put(60, Piece{-24, -24});
    EXPECT_FALSE(test::vua::LegalAfter(position, 4, 6)) << "the king is in check";
    position.board.Take(60);
    position.board.Put(62, Piece{-24, -24});
    EXPECT_FALSE(test::vua::LegalAfter(position, 4, 6)) << "g1 is attacked";
    position.board.Take(62);
    EXPECT_TRUE(test::vua::LegalAfter(position, 4, 6));
}

}  // namespace
}  // namespace chess::vua
