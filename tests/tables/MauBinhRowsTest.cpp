// The Mau Binh row values over every row there is, the values players know
// by heart, and the check of whole thirteen-card arrangements.

#include <gtest/gtest.h>

#include <cstdint>
#include <map>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "core/IncomingPacket.h"
#include "core/OutgoingPacket.h"
#include "tables/maubinh/MauBinhHandRanker.h"
#include "tables/maubinh/MauBinhMessages.h"
#include "tables/maubinh/MauBinhRows.h"

namespace tables::maubinh {
namespace {

// "As" "Td" "2c": rank A 2-9 T J Q K, suit s c d h (ids suit x 13 + rank index).
std::int32_t Card(std::string_view text) {
    // A position in this string is the rank index, so the ace is 0 and the king 12, although the
    // ranker counts the ace as its highest rank.
    const std::string_view ranks = "A23456789TJQK";
    const std::string_view suits = "scdh";
    // "Td" gives 2 * 13 + 9 = 35 and "2c" gives 1 * 13 + 1 = 14. The text must be a rank letter
    // followed by a suit letter, in the case used above.
    return static_cast<std::int32_t>(suits.find(text[1]) * 13 + ranks.find(text[0]));
}

// Reads a list such as "As Td 2c", with exactly one space between cards. An empty text gives an
// empty row, which the cases below use as a row of the wrong size.
std::vector<std::int32_t> Cards(std::string_view text) {
    std::vector<std::int32_t> ids;
    // A step of 3 skips the two letters and the space. Testing i + 1 keeps the last card, which
    // has no space after it, and avoids subtracting from an unsigned size that may be 0.
    for (std::size_t i = 0; i + 1 < text.size(); i += 3) ids.push_back(Card(text.substr(i, 2)));
    return ids;
}

// Collects, for each category name, how many rows fell into it, which different strengths they had
// and the lowest and highest of these. The keys are views, so the text of the names must outlive
// the tally.
struct Tally {
    std::map<std::string_view, std::int64_t> rows;
    // A set, so that rows differing only in suit count once and its size is the number of truly
    // different strengths.
    std::map<std::string_view, std::set<std::int64_t>> strengths;
    std::map<std::string_view, std::pair<std::int64_t, std::int64_t>> bounds;

    void Add(const MauBinhHandValue& value) {
        const std::string_view name = value.handName();
        ++rows[name];
        strengths[name].insert(value.strength());
        // The first row of a category sets both bounds to its own strength. For later rows
        // try_emplace leaves the stored pair alone and returns it, and the next two lines widen
        // it.
        auto [it, fresh] = bounds.try_emplace(name, value.strength(), value.strength());
        it->second.first = std::min(it->second.first, value.strength());
        it->second.second = std::max(it->second.second, value.strength());
    }
};

// The figures worked out by hand for one category. ExpectCategories needs them listed from the
// strongest category to the weakest.
struct CategoryFigures {
    std::string_view name;
    std::int64_t rows;
    std::size_t distinctStrengths;
};

// Each category's strengths lie in its band and every band above the one
// below it, so one comparison orders rows across categories.
void ExpectCategories(const Tally& tally, const std::vector<CategoryFigures>& expected) {
    // Starting at -1 lets the weakest category begin at strength 0 but not lower.
    std::int64_t below = -1;
    // Walks the list backwards, from the weakest category up, so that `below` is the highest
    // strength of the category just under this one.
    for (auto it = expected.rbegin(); it != expected.rend(); ++it) {
        SCOPED_TRACE(std::string(it->name));
        EXPECT_EQ(tally.rows.at(it->name), it->rows);
        EXPECT_EQ(tally.strengths.at(it->name).size(), it->distinctStrengths);
        const auto [low, high] = tally.bounds.at(it->name);
        EXPECT_GT(low, below);
        EXPECT_LT(high - low, kCategoryStep);
        below = high;
    }
    // Catches a category that was tallied but is not in the expected list, such as kNotARowName,
    // which the loop alone would miss.
    EXPECT_EQ(tally.rows.size(), expected.size());
}

TEST(MauBinhHandRankerTest, EveryFiveCardRow) {
    Tally tally;
    std::vector<std::int32_t> row(5);
    // Each index starts one above the previous, so every set of five cards comes up once and in
    // one order: 2,598,960 rows, which is also the sum of the row counts expected below.
    for (row[0] = 0; row[0] < 52; ++row[0])
        for (row[1] = row[0] + 1; row[1] < 52; ++row[1])
            for (row[2] = row[1] + 1; row[2] < 52; ++row[2])
                for (row[3] = row[2] + 1; row[3] < 52; ++row[3])
                    for (row[4] = row[3] + 1; row[4] < 52; ++row[4]) {
                        const MauBinhHandValue value = MauBinhHandRanker::evaluate(row);
                        // A five-card row has no second reading, so its alternative is -1. ASSERT
                        // ends the test at the first wrong row instead of reporting a failure for
                        // each of millions.
                        ASSERT_EQ(value.alternativeStrength(), -1);
                        tally.Add(value);
                    }
    // Of the 1287 sets of five different ranks, 9 are runs (five to ace at
    // the top; the ace is high, so A-2-3-4-5 is no run) and 1 is A-2-3-4-5.
    // Suited, a run is a straight flush and A-2-3-4-5 a flush; unsuited both
    // are straights (4^5 - 4 suit choices each).
    ExpectCategories(tally, {
                                {kStraightFlushName, 9 * 4, 9},
                                {kFourOfAKindName, 13 * 48, 13 * 12},
                                {kFullHouseName, 13 * 4 * 12 * 6, 13 * 12},
                                {kFlushName, (1287 - 9) * 4, 1287 - 9},
                                {kStraightName, 10 * 1020, 10},
                                {kThreeOfAKindName, 13 * 4 * 66 * 16, 13 * 66},
                                {kTwoPairsName, 78 * 36 * 44, 78 * 11},
                                {kPairName, 13 * 6 * 220 * 64, 13 * 220},
                                {kHighCardName, (1287 - 10) * 1020, 1287 - 10},
                            });
}

TEST(MauBinhHandRankerTest, EveryThreeCardRow) {
    Tally tally;
    std::vector<std::int32_t> row(3);
    // The same ascending walk for three cards gives 22,100 rows, again the sum of the expected
    // counts.
    for (row[0] = 0; row[0] < 52; ++row[0])
        for (row[1] = row[0] + 1; row[1] < 52; ++row[1])
            for (row[2] = row[1] + 1; row[2] < 52; ++row[2]) {
                const MauBinhHandValue value = MauBinhHandRanker::evaluate(row);
                // These two categories are the only three-card ones with an alternative strength,
                // the high-card value that checkRows may use for the front row.
                const bool straightOrFlush = value.handName() == kStraightName || value.handName() == kFlushName;
                if (straightOrFlush) {
                    // The same ranks in three suits: high card, or for a run the
                    // straight, whose own alternative is that high card.
                    const std::vector<std::int32_t> unsuited{row[0] % 13, row[1] % 13 + 13, row[2] % 13 + 26};
                    // Taking the id modulo 13 keeps the rank, and adding 0, 13 and 26 puts the
                    // cards in three suits, so no flush is left. The ranks differ already, as the
                    // row was a straight or a flush.
                    const MauBinhHandValue plain = MauBinhHandRanker::evaluate(unsuited);
                    const bool plainIsHigh = plain.handName() == kHighCardName;
                    // For Ah 2h 3h the plain row is high card, and its strength 1'302'010'000 is
                    // the flush's alternative. For 2h 3h 4h the plain row is itself a straight, so
                    // its alternative 302'010'000 is the one to match.
                    ASSERT_EQ(value.alternativeStrength(), plainIsHigh ? plain.strength() : plain.alternativeStrength());
                } else {
                    ASSERT_EQ(value.alternativeStrength(), -1);
                }
                tally.Add(value);
            }
    // 286 sets of three different ranks, 11 of them runs (Q-K-A is one,
    // A-2-3 is not). Suited every set is a flush; there is no three-card
    // straight flush.
    ExpectCategories(tally, {
                                {kFlushName, 286 * 4, 286},
                                {kStraightName, 11 * 60, 11},
                                {kThreeOfAKindName, 13 * 4, 13},
                                {kPairName, 13 * 6 * 48, 13 * 12},
                                {kHighCardName, 275 * 60, 275},
                            });
}

TEST(MauBinhHandRankerTest, KnownRows) {
    struct Case {
        const char* row;
        std::string_view name;
        std::int64_t strength;
        // The value as high card when a three-card straight or flush may not count as such, or -1
        // when there is no second reading.
        std::int64_t alternative;
    };
    // Strengths read as a category times 10'000'000'000 plus ranks in two-digit places, where the
    // two is 1 and the ace 13. Kd Kc 4h 4d 7s is 2 | 12 | 03 | 06 | 00 | 00, thus 21'203'060'000.
    // Three-card straights and flushes use the low places: Q-K-A is 40'000'000'013, under even the
    // five-card A-2-3-4-5 at 40'400'000'000.
    const std::vector<Case> cases{
        {"As Ac Ad Ah Ks", kFourOfAKindName, 71'300'000'012, -1},
        {"2s 2c 3d 3h 3s", kFullHouseName, 60'201'000'000, -1},
        {"As 2c 3d 4h 5s", kStraightName, 40'400'000'000, -1},
        {"2s 3c 4d 5h 6s", kStraightName, 40'500'000'000, -1},
        {"Ts Jc Qd Kh As", kStraightName, 41'300'000'000, -1},
        {"As 2s 3s 4s 5s", kFlushName, 51'304'030'201, -1},
        {"Th Jh Qh Kh Ah", kStraightFlushName, 80'000'000'013, -1},
        {"9d 9c 9h Kd 2s", kThreeOfAKindName, 30'800'120'001, -1},
        {"Kd Kc 4h 4d 7s", kTwoPairsName, 21'203'060'000, -1},
        {"Js Jd 9c 5h 2d", kPairName, 11'008'040'100, -1},
        {"Ks Qd 9c 5h 2d", kHighCardName, 1'211'080'401, -1},
        {"As Ad Kc", kPairName, 11'312'000'000, -1},
        {"Ks Qd 9c", kHighCardName, 1'211'080'000, -1},
        {"Qs Kd Ac", kStraightName, 40'000'000'013, 1'312'110'000},
        {"As 2d 3c", kHighCardName, 1'302'010'000, -1},
        {"2h 3h 4h", kFlushName, 50'000'030'201, 302'010'000},
        {"Qs Qd Qc", kThreeOfAKindName, 31'100'000'000, -1},
        // Not a row: another size, or an id that is no card.
        {"", kNotARowName, 0, -1},
        {"As Ad Kc Kd", kNotARowName, 0, -1},
        {"As Ad Kc Kd 2s 3s 4s 5s 6s 7s 8s 9s Ts", kNotARowName, 0, -1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.row);
        const MauBinhHandValue value = MauBinhHandRanker::evaluate(Cards(c.row));
        EXPECT_EQ(value.handName(), c.name);
        EXPECT_EQ(value.strength(), c.strength);
        EXPECT_EQ(value.alternativeStrength(), c.alternative);
    }
    // Both rows have a legal size, so only the ids 52 and -1, just outside 0 to 51, can make them
    // no row.
    for (const std::vector<std::int32_t>& bad : {std::vector<std::int32_t>{0, 1, 2, 3, 52},
                                                 std::vector<std::int32_t>{-1, 1, 2}}) {
        EXPECT_EQ(MauBinhHandRanker::evaluate(bad).handName(), kNotARowName);
    }
}

TEST(MauBinhHandRankerTest, RowsAcrossSizesAndSuits) {
    // Strengths are compared directly across row sizes, as the check of an arrangement has to do
    // for middle and front.
    auto strength = [](const char* row) { return MauBinhHandRanker::evaluate(Cards(row)).strength(); };
    // A middle pair beats a front pair of its rank once its best other card
    // reaches the front's odd card; a front triple of queens beats any
    // middle triple of jacks.
    EXPECT_GT(strength("8s 8d Kc 3h 2d"), strength("8c 8h Kd"));
    // The queen decides before the small cards count: 10'711'020'100 against 10'712'000'000. With
    // the king above, the odd cards tie and the three and two win it, at 10'712'020'100.
    EXPECT_LT(strength("8s 8d Qc 3h 2d"), strength("8c 8h Kd"));
    EXPECT_GT(strength("Qs Qd Qc"), strength("Js Jd Jc Ah Kd"));
    // Suits never break a tie here: both rows are worth 1'211'080'401.
    EXPECT_EQ(strength("Ks Qd 9c 5h 2d"), strength("Kd Qc 9h 5s 2c"));
    EXPECT_EQ(strength("Ks Kd Qc"), strength("Kc Kh Qs"));
}

TEST(MauBinhRowsTest, ArrangementsThroughTheRowCheck) {
    struct Case {
        const char* what;
        const char* back;
        const char* middle;
        const char* front;
        bool foul;
        // One label per row in the order back, middle, front. A foul arrangement expects the foul
        // name on all three, whichever row caused it.
        std::array<std::string_view, kRowCount> labels;
    };
    const std::string_view foul = kFoulName;
    // The front flush under two straights shows why the alternative matters: as a flush 2h 3h 4h
    // is worth 50'000'030'201 and would beat the middle straight at 40'500'000'000, but as high
    // card it is 302'010'000 and the arrangement is legal.
    const std::vector<Case> cases{
        {"ordered rows", "As Ac Ad Ah Ks", "2s 3s 4s 5s 7s", "Qd Qh 2h", false,
         {kFourOfAKindName, kFlushName, kPairName}},
        {"middle stronger than back", "2s 3s 4s 5s 7s", "As Ac Ad Ah Ks", "Qd Qh 2h", true, {foul, foul, foul}},
        {"front stronger than middle", "As Ac Ad Ah Ks", "Js Jd 9c 5h 2d", "Qd Qh Qc", true, {foul, foul, foul}},
        {"equal strengths are legal", "Ks Qd 9c 5h 2d", "Kd Qc 9h 5s 2c", "3s 4d 7c", false,
         {kHighCardName, kHighCardName, kHighCardName}},
        // A front straight is high card unless both rows behind are straights.
        {"front straight under a pair", "Kd Kc 4h 4d 7s", "Js Jd 9c 5h 2d", "Qs Kd Ac", false,
         {kTwoPairsName, kPairName, kHighCardName}},
        {"front straight under two straights", "9s Tc Jd Qh Kh", "2s 3c 4d 5h 6s", "Qs Kd Ac", false,
         {kStraightName, kStraightName, kStraightName}},
        {"front flush under two flushes", "3c 5c 7c 9c Jc", "2d 4d 6d 8d Td", "2h 3h 4h", false,
         {kFlushName, kFlushName, kFlushName}},
        {"front flush under two straights", "9s Tc Jd Qh Kh", "2s 3c 4d 5h 6s", "2h 3h 4h", false,
         {kStraightName, kStraightName, kHighCardName}},
        {"a back row of four cards", "As Ac Ad Ah", "2s 3s 4s 5s 7s", "Qd Qh 2h Ks", true, {foul, foul, foul}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // The order of the braces matters, as checkRows takes the back row first and the front row
        // last.
        const RowCheck check = checkRows({Cards(c.back), Cards(c.middle), Cards(c.front)});
        EXPECT_EQ(check.foul, c.foul);
        EXPECT_EQ(check.labels, c.labels);
    }
}

TEST(MauBinhRowsTest, TheCheckStopsAtTheFirstFoulRow) {
    // The flush in the back row is weaker than the four aces in the middle, so the arrangement is
    // foul before the front is looked at.
    const RowCheck check = checkRows({Cards("2s 3s 4s 5s 7s"), Cards("As Ac Ad Ah Ks"), Cards("Qd Qh 2h")});
    EXPECT_EQ(check.rowStrengths[kBackRow], 50'000'000'000 + 6 * 100'000'000LL + 4'000'000 + 3 * 10'000 + 200 + 1);
    EXPECT_EQ(check.rowStrengths[kMiddleRow], 71'300'000'012);
    // The front pair would be a proper row, yet it keeps the marker for a row that was not valued.
    // Code reading rowStrengths after a foul must expect that marker.
    EXPECT_EQ(check.rowStrengths[kFrontRow], kUnvaluedRow);

    const RowCheck legal = checkRows({Cards("Kd Kc 4h 4d 7s"), Cards("Js Jd 9c 5h 2d"), Cards("Qs Kd Ac")});
    // The front straight is valued as its high card.
    EXPECT_EQ(legal.rowStrengths[kFrontRow], 1'312'110'000);
}

// The two halves of the trade work separately: a half whose row is missing or does not hold its
// card changes nothing, while the other half still puts the new card in place.
TEST(MauBinhRowsTest, ADragTradesTheTwoCardsBetweenTheirRows) {
    struct Case {
        const char* what;
        std::size_t rowA;
        const char* cardA;
        std::size_t rowB;
        const char* cardB;
        MauBinhRowCards after;
    };
    const MauBinhRowCards before{Cards("As Ac Ad Ah Ks"), Cards("2s 3s 4s 5s 7s"), Cards("Qd Qh 2h")};
    const std::vector<Case> cases{
        {"back with front", kBackRow, "Ks", kFrontRow, "2h",
         {Cards("As Ac Ad Ah 2h"), Cards("2s 3s 4s 5s 7s"), Cards("Qd Qh Ks")}},
        {"within one row", kMiddleRow, "3s", kMiddleRow, "7s", before},
        {"a card its row does not hold", kBackRow, "9d", kFrontRow, "2h",
         {Cards("As Ac Ad Ah Ks"), Cards("2s 3s 4s 5s 7s"), Cards("Qd Qh 9d")}},
        {"a row that is not there", 3, "Ks", kFrontRow, "2h",
         {Cards("As Ac Ad Ah Ks"), Cards("2s 3s 4s 5s 7s"), Cards("Qd Qh Ks")}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // A fresh copy, since swapCards changes the rows in place and each case must start from
        // the same arrangement.
        MauBinhRowCards rows = before;
        swapCards(rows, c.rowA, Card(c.cardA), c.rowB, Card(c.cardB));
        for (std::size_t row = 0; row < kRowCount; ++row) {
            // Compares without order but with duplicates, so a trade within one row equals the row
            // before it, and a card that turned up twice in a row would still be noticed.
            EXPECT_EQ(std::multiset<std::int32_t>(rows[row].begin(), rows[row].end()),
                      std::multiset<std::int32_t>(c.after[row].begin(), c.after[row].end()));
        }
    }
}

TEST(MauBinhMessagesTest, SubmitCarriesTheThreeRowsBackToFront) {
    const MauBinhRowCards rows{Cards("As Ac Ad Ah Ks"), Cards("2s 3s 4s 5s 7s"), Cards("Qd Qh 2h")};
    core::OutgoingPacket packet("SUBMIT");
    // The command id has to be written before the body, because the byte positions checked below
    // count from it.
    packet.WriteCommand();
    WriteSubmit(packet, rows);
    const std::vector<std::uint8_t> bytes = packet.ToBytes();
    // Command id, the count 3, then the back row's count and first card.
    ASSERT_GE(bytes.size(), 6u);
    EXPECT_EQ(bytes[2], 3);
    // A row's count takes two bytes, high byte first, so five cards are 0 and 5.
    EXPECT_EQ(bytes[3], 0);
    EXPECT_EQ(bytes[4], 5);
    EXPECT_EQ(bytes[5], Card("As"));
    // Two bytes of command id, one for the number of rows, two for each of three row counts and
    // one for each of 13 cards: 22 in all.
    EXPECT_EQ(bytes.size(), 2u + 1 + 3 * 2 + 13);

    core::IncomingPacket read(bytes);
    EXPECT_EQ(ReadSubmit(read), rows);

    // Both rows sent here are well formed, so the count of 2 is the only reason to refuse.
    // ReadSubmit gives nothing at all then, not an arrangement with an empty front row.
    core::OutgoingPacket two("SUBMIT");
    two.WriteCommand();
    two.WriteByte(2);
    two.WriteByteList(rows[0]);
    two.WriteByteList(rows[1]);
    core::IncomingPacket readTwo(two.ToBytes());
    EXPECT_EQ(ReadSubmit(readTwo), std::nullopt);
}

}  // namespace
}  // namespace tables::maubinh
