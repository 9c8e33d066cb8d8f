/*
 * Takes a recorded match from packet bytes to a read record, then on to its display texts and to
 * the board after each move. RecordOf writes the packet, ReadLines reads it back, and With puts
 * colour and first-turn lines ahead of a case's own lines. The record then goes to TextsOf for the
 * texts or to ReplayGame::Play for the positions. Bad input is refused at two stages: a malformed
 * line fails the read, while a well-formed move that does not fit the board passes the read and
 * fails in Play.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "chess/ReplayRecord.h"
#include "tests/core/WireFields.h"

namespace chess {
namespace {

using core::test::Fields;

// Fields go out in the order the reader takes them: stake, player count, one entry per player,
// then the lines. The count byte 2 has to match the two names in the loop. Both players get the
// same id and numbers, so only the name tells them apart.
Fields RecordOf(const std::vector<std::string>& lines, std::int32_t stake = 5000) {
    Fields f;
    f.Int32(stake).Byte(2);
    for (const char* name : {"an", "binh"}) {
        f.Int64(7).String(name).Int16(3).String("").Byte(0).Int64(120000).Int64(0).Int32(0).Byte(4);
    }
    return f.Strings(lines);
}

Read<ReplayRecord> ReadLines(const std::vector<std::string>& lines) {
    core::IncomingPacket reader = RecordOf(lines).Reader();
    return ReadReplayRecord(reader);
}

std::vector<std::string> With(std::vector<std::string> lines) {
    std::vector<std::string> all = {"an;obtainColor;r", "binh;obtainColor;b", "an;obtainFirstTurn;1"};
    all.insert(all.end(), lines.begin(), lines.end());
    return all;
}

// The start stamp 20240315143025 becomes 14:30 on 15/03/2024 with the seconds dropped, and the
// duration 125000 is in milliseconds, shown as 125s. Lines too short to split or with an unknown
// word do not fail the read and stay in the record, so all six are counted.
TEST(ReplayRecordTexts, StartDurationAndPlayersReadIntoTheDetails) {
    const auto read = ReadLines({"0;start;20240315143025", "an;obtainColor;r", "binh;obtainColor;b",
                                 "0;duration;125000", "short line", "0;unknown;1"});
    ASSERT_TRUE(read) << read.error;
    const ReplayRecord& record = *read.value;
    EXPECT_EQ(record.players.size(), 2u);
    EXPECT_EQ(record.players[1].name, "binh");
    EXPECT_EQ(record.lines.size(), 6u);
    const ReplayTexts texts = TextsOf(record, "xiangqi");
    EXPECT_EQ(texts.detail,
              "Lúc 14:30 ngày 15/03/2024\nCầm quân đỏ: an\nCầm quân đen: binh\nThời gian thắng: 125s\nSố nước đi: 0");
    // The time text is the last two lines of the detail text on their own.
    EXPECT_EQ(texts.time, "Thời gian thắng: 125s\nSố nước đi: 0");
}

// The summary speaks from the side of the player who moves first, here an: "an;end;1" names an as
// winner and reads "thắng", while "binh;end;4" reads "bại". Codes 6 and 7 are draws whatever name
// the line carries here, and code 0 leaves out both the verdict word and the reason.
TEST(ReplayRecordTexts, VerdictAndReasonByEndCode) {
    struct Case {
        std::string end;
        std::string summaryTail;
        std::string reason;
    };
    // The 5000 is RecordOf's default stake, and the title comes from the game code given to
    // TextsOf.
    const std::string header = "Cờ Tướng - 5000 Gold";
    const std::vector<Case> cases = {
        {"an;end;1", "<b>thắng </b><b>binh</b>", "<b>\nChiếu bí, an giành chiến thắng</b>"},
        {"binh;end;4", "<b>bại </b><b>binh</b>", "<b>\nan hết thời gian, binh giành chiến thắng</b>"},
        {"binh;end;3", "<b>bại </b><b>binh</b>", "<b>\nan hết nước đi, binh giành chiến thắng</b>"},
        {"an;end;5", "<b>thắng </b><b>binh</b>", "<b>\nbinh xin hàng, an giành chiến thắng</b>"},
        {"an;end;6", "<b>hòa </b><b>binh</b>", "<b>Hai đấu thủ chấp nhận hòa </b>"},
        {"an;end;7", "<b>hòa </b><b>binh</b>",
         "<b>Hòa do không thể phân thắng bại trong số nước cho phép.</b>"},
        {"an;end;0", "<b>binh</b>", ""},
    };
    for (const Case& c : cases) {
        const auto read = ReadLines(With({c.end}));
        ASSERT_TRUE(read) << read.error;
        const ReplayTexts texts = TextsOf(*read.value, "xiangqi");
        EXPECT_EQ(texts.summary, header + "\n<b>an tiên </b>" + c.summaryTail) << c.end;
        EXPECT_EQ(texts.result, header + c.reason) << c.end;
    }
}

// The texts carry their own <b> tags, so a name with markup in it has to be escaped or it would be
// taken as formatting.
TEST(ReplayRecordTexts, NamesGoInAsPlainText) {
    const auto read = ReadLines({"<i>x</i>;obtainColor;r", "b;obtainColor;b", "<i>x</i>;obtainFirstTurn;1",
                                 "<i>x</i>;end;1"});
    ASSERT_TRUE(read) << read.error;
    const ReplayTexts texts = TextsOf(*read.value, "mystery_xiangqi");
    EXPECT_EQ(texts.summary.find("<i>"), std::string::npos);
    EXPECT_NE(texts.summary.find("&lt;i&gt;x&lt;/i&gt; tiên"), std::string::npos);
    EXPECT_EQ(texts.detail.find("<i>"), std::string::npos);
    // Searching backwards from position 0 can match only at the start, so this checks the prefix:
    // the game code mystery_xiangqi gives the title "Cờ Úp".
    EXPECT_EQ(texts.result.rfind("Cờ Úp - 5000 Gold", 0), 0u);
}

TEST(ReplayRecordRead, RefusesARecordWithABadLineWhole) {
    for (const char* bad : {"r;m;19-95", "r;m;19", "r;m;a-b", "r;;-1-4", "0;c;x-r9", "0;c;x-rr", "0;c;x",
                            "0;start;soon", "0;duration;", "an;end;win"}) {
        const auto read = ReadLines(With({"r;m;19-22", bad}));
        EXPECT_FALSE(read) << bad;
        EXPECT_NE(read.error.find("line 5"), std::string::npos) << bad << ": " << read.error;
    }
    // The count announces one player, but the data ends after that player's id.
    core::IncomingPacket cut = Fields().Int32(5).Byte(1).Int64(1).Reader();
    EXPECT_FALSE(ReadReplayRecord(cut));
}

TEST(ReplayGamePositions, StepsCaptureAndRevealThenGoBack) {
    // The red cannon on 19 takes the hidden black horse on 82: a black reveal
    // row names the captured piece's colour, so the captured piece turns into
    // a chariot. The black chariot on 81 takes back: a black row is not the
    // captured piece's colour, so the mover turns into a cannon.
    const auto read = ReadLines(With({"r;m;19-82", "0;c;x-b4", "b;m;81-82", "0;c;x-b5", "r;m;25-22"}));
    ASSERT_TRUE(read) << read.error;
    const auto game = ReplayGame::Play(*read.value, "mystery_xiangqi");
    ASSERT_TRUE(game) << game.error;
    // Five lines make three moves: a "c" line belongs to the move before it and is not counted.
    EXPECT_EQ(game.value->MoveCount(), 3);
    const TableBoard& start = game.value->Position(0);
    EXPECT_EQ(start.board, StartPosition(true));

    const TableBoard& one = game.value->Position(1);
    ASSERT_EQ(one.blackCaptured.size(), 1u);
    // The id stays -49 while the kind turns into -33, the value of face code 4 in "x-b4".
    EXPECT_EQ(one.blackCaptured[0].piece, (Piece{-49, -33, true}));
    EXPECT_TRUE(game.value->StepAt(0).capturedRevealed);
    EXPECT_EQ(one.lastTo, 82);

    const TableBoard& two = game.value->Position(2);
    EXPECT_EQ(*two.board.At(82), (Piece{-33, -41, true}));
    ASSERT_EQ(two.redCaptured.size(), 1u);
    // This capture keeps its own kind and stays face down, because the one reveal of that move
    // went to the mover.
    EXPECT_EQ(two.redCaptured[0].piece, (Piece{41, 41, false}));
    EXPECT_TRUE(game.value->StepAt(1).moverRevealed);

    EXPECT_EQ(game.value->Position(3).board.At(22)->id, 42);
    // Going back is choosing an earlier position; past the ends stays at the ends.
    EXPECT_EQ(game.value->Position(-1), start);
    // With three moves the last position is 3, so 9 is held to 3, just as -1 is held to 0.
    EXPECT_EQ(game.value->Position(9), game.value->Position(3));
}

// The reveal line stands before the first move, so there is no move for it to act on, and the
// piece from square 1 arrives on 20 unrevealed.
TEST(ReplayGamePositions, StandardGameStartsFaceUpAndEarlyRevealLinesNeverApply) {
    const auto read = ReadLines(With({"0;c;x-r6", "r;m;1-20"}));
    ASSERT_TRUE(read) << read.error;
    const auto game = ReplayGame::Play(*read.value, "xiangqi");
    ASSERT_TRUE(game) << game.error;
    EXPECT_EQ(game.value->Position(0).board, StartPosition(false));
    EXPECT_EQ(*game.value->Position(1).board.At(20), (Piece{49, 49, true}));
    EXPECT_FALSE(game.value->StepAt(0).moverRevealed);
}

// Both lines parse, so the read succeeds. The first move empties square 19, which leaves the
// second with nothing to move; moves in the error are counted from 1.
TEST(ReplayGamePositions, RefusesAMoveFromAnEmptySquare) {
    const auto read = ReadLines(With({"r;m;19-22", "r;m;19-23"}));
    ASSERT_TRUE(read) << read.error;
    const auto game = ReplayGame::Play(*read.value, "xiangqi");
    EXPECT_FALSE(game);
    EXPECT_NE(game.error.find("move 2"), std::string::npos) << game.error;
}

// Codes 1 to 7 give negative kinds and 11 to 17 the same magnitudes as positives, so 4 gives -33
// and 14 gives 33. Codes outside both ranges, such as 0, 8 and 18, give 0.
TEST(ReplayFaceCodes, MapToKindCodes) {
    const std::vector<std::pair<std::int32_t, std::int32_t>> codes = {
        {1, -8}, {2, -17}, {3, -25}, {4, -33}, {5, -41}, {6, -49}, {7, -57},
        {11, 8}, {12, 17}, {13, 25}, {14, 33}, {15, 41}, {16, 49}, {17, 57}, {0, 0}, {8, 0}, {18, 0}};
    for (const auto& [face, kind] : codes) EXPECT_EQ(KindOfFaceCode(face), kind) << face;
}

}  // namespace
}  // namespace chess
