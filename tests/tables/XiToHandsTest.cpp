// The Xi To hand name over every set of two to five cards of the deck,
// counted by name against the counts that follow from the naming rules,
// and the hands where those rules depart from what a player may expect.

#include <gtest/gtest.h>

#include <array>
#include <map>
#include <string>
#include <vector>

#include "tables/xito/XiToHands.h"

namespace tables::xito {
namespace {

using Counts = std::map<std::string, long>;

Counts CountEverySet(int size) {
    Counts counts;
    std::vector<std::int32_t> ids(static_cast<std::size_t>(size));
    // Every increasing choice of `size` ids out of 52.
    for (int i = 0; i < size; ++i) ids[static_cast<std::size_t>(i)] = i;
    for (;;) {
        ++counts[std::string(getChiByIds(ids))];
        int k = size - 1;
        while (k >= 0 && ids[static_cast<std::size_t>(k)] == 52 - size + k) --k;
        if (k < 0) break;
        ++ids[static_cast<std::size_t>(k)];
        for (int j = k + 1; j < size; ++j) ids[static_cast<std::size_t>(j)] = ids[static_cast<std::size_t>(j - 1)] + 1;
    }
    return counts;
}

TEST(XiToHandsTest, EveryHandOfTwoToFiveCardsIsNamedAsTheRulesCountThem) {
    // Five cards: straights are the nine runs two-six .. ten-ace plus the
    // low ace-five; only the nine runs count as straight flushes, so the four
    // suited ace-fives are flushes (4 x C(13,5) - 36). Below five cards only
    // sets of equal ranks are named, and two pairs among four are a pair.
    const std::vector<std::pair<int, Counts>> cases = {
        {2, {{"Đôi", 78}, {"Mậu thầu", 1248}}},
        {3, {{"Sám cô", 52}, {"Đôi", 3744}, {"Mậu thầu", 18304}}},
        {4, {{"Tứ", 13}, {"Sám cô", 2496}, {"Đôi", 82368 + 2808}, {"Mậu thầu", 183040}}},
        {5,
         {{"Thùng phá sảnh", 36},
          {"Tứ quý", 624},
          {"Cù lũ", 3744},
          {"Thùng", 5112},
          {"Sảnh", 10200},
          {"Sám cô", 54912},
          {"Thú", 123552},
          {"Đôi", 1098240},
          {"Mậu thầu", 1302540}}},
    };
    for (const auto& [size, expected] : cases) EXPECT_EQ(CountEverySet(size), expected) << size << " cards";
}

TEST(XiToHandsTest, NamesTheHandsAtTheEdgesOfTheRules) {
    struct Case {
        std::vector<std::int32_t> ids;
        std::string_view name;
        const char* why;
    };
    const std::vector<Case> cases = {
        {{}, kHighCardName, "no cards"},
        {{7}, kHighCardName, "one card"},
        {{0, 13}, kPairName, "two aces"},
        {{1, 5}, kHighCardName, "suits never count below five cards"},
        {{0, 13, 26}, kThreeOfAKindName, "three aces"},
        {{0, 13, 26, 39}, kFourAmongFour, "four aces among four cards"},
        {{0, 13, 1, 14}, kPairName, "two pairs among four cards"},
        {{1, 0, 13, 26}, kThreeOfAKindName, "three of a kind above a lower card"},
        {{9, 10, 11, 12, 0}, kStraightFlushName, "the ace tops a run"},
        {{0, 1, 2, 3, 4}, kFlushName, "the suited ace-five is a flush, as the server names it"},
        {{0, 14, 2, 3, 4}, kStraightName, "the ace plays low in ace-five"},
        {{11, 38, 0, 1, 2}, kHighCardName, "runs do not wrap past the ace"},
        {{0, 13, 26, 1, 14}, kFullHouseName, "three aces and two twos"},
        {{0, 13, 1, 14, 5}, kTwoPairsName, "two pairs"},
        {{0, 13, 26, 39, 5}, kFourOfAKindName, "four aces"},
    };
    for (const Case& c : cases) EXPECT_EQ(getChiByIds(c.ids), c.name) << c.why;
}

}  // namespace
}  // namespace tables::xito
