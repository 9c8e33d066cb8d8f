// The one-line slot's rules apart from its window: the symbol letters, the
// winning places, and the replies a spin and the join may bring (broken ones
// refused whole).

#include <gtest/gtest.h>

#include <array>
#include <optional>
#include <string>
#include <vector>

#include "core/PacketError.h"
#include "slots/oneline/OneLineRules.h"
#include "tests/core/WireFields.h"

namespace slots::oneline {
namespace {

using core::test::Fields;
using Places = std::array<int, kReels>;

struct LetterCase {
    const char* letter;
    int symbol;
};

class LetterTest : public ::testing::TestWithParam<LetterCase> {};

// Unreadable letters fall back to symbol 0, the same value as 'a', so a 0 from lookTable does not
// prove that the server sent an 'a'. The range ends at 'h': 'h' gives 7, while 'i' already gives
// 0.
TEST_P(LetterTest, OnlyTheFirstCharacterCountsInEitherCase) {
    EXPECT_EQ(lookTable(GetParam().letter), GetParam().symbol);
}

INSTANTIATE_TEST_SUITE_P(Cases, LetterTest,
                         ::testing::Values(LetterCase{"a", 0}, LetterCase{"A", 0}, LetterCase{"c", 2},
                                           LetterCase{"C", 2}, LetterCase{"g", 6}, LetterCase{"h", 7},
                                           LetterCase{"ab", 0}, LetterCase{"ca", 2},
                                           LetterCase{"i", 0}, LetterCase{"z", 0}, LetterCase{"7", 0},
                                           LetterCase{"", 0}));

TEST(OneLineSymbolsTest, ASymbolWithoutItsPictureShowsTheFirst) {
    // The second argument is the number of pictures, so with 7 of them index 6 is the last that
    // stands for itself. Indices on either side of the range, 7 and -1, become 0 instead of
    // reaching outside the picture list.
    EXPECT_EQ(PictureOf(6, 7), 6u);
    EXPECT_EQ(PictureOf(7, 7), 0u) << "'h' names an eighth picture the reels lack";
    EXPECT_EQ(PictureOf(-1, 7), 0u);
    // Parsing keeps 7 for 'h'. The fallback to the first picture belongs to PictureOf, so the
    // parsed symbol and the picture shown can differ.
    EXPECT_EQ(ParseItems("a-h-C"), (std::array<int, kReels>{0, 7, 2}));
    EXPECT_EQ(ParseItems("a-b-c-d"), (std::array<int, kReels>{0, 1, 2})) << "the first three count";
    EXPECT_EQ(ParseItems("a-b"), std::nullopt);
    EXPECT_EQ(ParseItems(""), std::nullopt);
}

// An empty optional means the text is refused. That differs from three times -1, which is a valid
// reply in which no place won.
struct PlacesCase {
    const char* text;
    std::optional<Places> places;
};

class WinPlacesTest : public ::testing::TestWithParam<PlacesCase> {};

TEST_P(WinPlacesTest, TheWinningPlacesAreCountedAndChecked) {
    EXPECT_EQ(ParseWinPositions(GetParam().text), GetParam().places) << GetParam().text;
}

// Places are filled from the left and the rest stay -1, so "1-2" gives {1, 2, -1}. The text "-1"
// is itself refused, so the filler value cannot come in from the server.
INSTANTIATE_TEST_SUITE_P(
    Cases, WinPlacesTest,
    ::testing::Values(PlacesCase{"", Places{-1, -1, -1}}, PlacesCase{"1", Places{1, -1, -1}},
                      PlacesCase{"0-1", Places{0, 1, -1}}, PlacesCase{"0-1-2", Places{0, 1, 2}},
                      PlacesCase{"1-2", Places{1, 2, -1}},
                      // Broken: a place outside the line, a part that is no
                      // number, an empty part, more than three places.
                      PlacesCase{"3", std::nullopt}, PlacesCase{"0-5", std::nullopt},
                      PlacesCase{"-1", std::nullopt}, PlacesCase{"x", std::nullopt},
                      PlacesCase{"0-a", std::nullopt}, PlacesCase{"0--1", std::nullopt},
                      PlacesCase{"0-1-", std::nullopt}, PlacesCase{"0-1-2-0", std::nullopt},
                      PlacesCase{"12", std::nullopt}));

TEST(OneLineRepliesTest, ASpinReplyReadsWholeAndOnlyAOneIsYes) {
    // The fields are read in the order written: symbols, money won, winning places, big-win byte,
    // jackpot byte.
    core::IncomingPacket reply =
        Fields().Unicode("a-a-c").Int32(2500).Unicode("0-1").Byte(1).Byte(2).Reader();
    const SpinResult result = ReadSpinResult(reply);
    EXPECT_EQ(result.item, "a-a-c");
    EXPECT_EQ(result.totalMoney, 2500);
    EXPECT_EQ(result.positionWin, "0-1");
    EXPECT_TRUE(result.bigWin);
    EXPECT_FALSE(result.jackpot) << "2 is not a jackpot";
}

TEST(OneLineRepliesTest, BrokenRepliesAreRefusedWhole) {
    // Each entry departs from a good reply in one respect. "cut short", for instance, ends before
    // the two flag bytes.
    const std::vector<std::pair<const char*, Fields>> broken = {
        {"two symbols", Fields().Unicode("a-b").Int32(0).Unicode("").Byte(0).Byte(0)},
        {"a place off the line", Fields().Unicode("a-a-a").Int32(9).Unicode("0-3").Byte(0).Byte(0)},
        {"a negative win", Fields().Unicode("a-b-c").Int32(-5).Unicode("").Byte(0).Byte(0)},
        {"cut short", Fields().Unicode("a-b-c").Int32(0).Unicode("")},
    };
    for (const auto& [what, fields] : broken) {
        // Reading uses up a packet, so each entry gets its own reader.
        core::IncomingPacket reply = fields.Reader();
        EXPECT_THROW(ReadSpinResult(reply), core::PacketError) << what;
    }
    // A bet-level reply is one count byte followed by an Int32 for each level. In the last entry
    // the count says 3, and the read fails on the third level.
    const std::vector<std::pair<const char*, Fields>> levels = {
        {"a negative count", Fields().Byte(-1)},
        {"more levels than a slot offers", Fields().Byte(17)},
        {"a level of 0", Fields().Byte(2).Int32(100).Int32(0)},
        {"fewer levels than counted", Fields().Byte(3).Int32(100).Int32(1000)},
    };
    for (const auto& [what, fields] : levels) {
        core::IncomingPacket reply = fields.Reader();
        EXPECT_THROW(ReadBetLevels(reply), core::PacketError) << what;
    }
    core::IncomingPacket good = Fields().Byte(3).Int32(100).Int32(1000).Int32(10000).Reader();
    // The levels travel as 32-bit values and come out as 64-bit ones, in the order sent.
    EXPECT_EQ(ReadBetLevels(good), (std::vector<std::int64_t>{100, 1000, 10000}));
}

}  // namespace
}  // namespace slots::oneline
