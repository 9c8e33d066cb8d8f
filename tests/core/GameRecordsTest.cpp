#include "core/GameRecords.h"

#include <gtest/gtest.h>

#include <memory>
#include <type_traits>

namespace core {
namespace {

TEST(GameRecords, BirdGameInfoStartsWithAllTwentyLinesAtBet100) {
    BirdGameInfo info;
    EXPECT_EQ(info.Lines, AllLines(20));
    EXPECT_EQ(info.TotalBet(), 2000);
    EXPECT_FALSE(info.IsPlaying || info.IsTurnOnAutoPlay || info.IsTurnUpSpeed || info.IsTrial);
    EXPECT_EQ(info.FreeSpins, 0);
    EXPECT_EQ(info.BonusMultiplier, 0);

    info.Lines.clear();
    EXPECT_EQ(info.TotalBet(), 0);

    BirdGameInfo large(INT32_MAX);
    EXPECT_EQ(large.TotalBet(), static_cast<std::int64_t>(INT32_MAX) * 20);
}

TEST(GameRecords, StartingValuesOfTheMiniGameRecords) {
    EXPECT_EQ(OneLineGameInfo().BetLevels, (std::vector<std::int32_t>{0, 0, 0}));
    EXPECT_EQ(OneLineBetData().Bet, 100);
    const BxbBetData bxb;
    EXPECT_EQ(bxb.Bet, 100);
    EXPECT_EQ(bxb.LineCount, 20);
    EXPECT_EQ(bxb.Lines.size(), 20u);
    const BxbGameInfo game;
    EXPECT_EQ(game.HasResult, 0);
    EXPECT_FALSE(game.BigWin || game.Jackpot);
    EXPECT_EQ(game.BetData, nullptr);
}

TEST(GameRecords, GameInfoHoldsTheGamesOwnBetData) {
    BxbGameInfo game(std::make_shared<BxbBetData>(500, 3, std::vector<std::int32_t>{0, 4, 7}));
    const MiniGameInfo& info = game;
    const auto* bet = dynamic_cast<const BxbBetData*>(info.BetData.get());
    ASSERT_NE(bet, nullptr);
    EXPECT_EQ(bet->Bet, 500);
    EXPECT_EQ(bet->Lines, (std::vector<std::int32_t>{0, 4, 7}));

    FishGameInfo fish({100, 1000}, 20, true);
    fish.BetData = std::make_shared<FishBetData>(1000);
    fish.LineData = std::make_shared<FishLineData>(AllLines(20));
    EXPECT_EQ(dynamic_cast<FishBetData&>(*fish.BetData).BetPerLine, 1000);
    EXPECT_EQ(dynamic_cast<FishLineData&>(*fish.LineData).Lines.size(), 20u);
}

TEST(GameRecords, CallbackTypesHaveMatchingEvents) {
    static_assert(std::is_same_v<EventOf<FishResultHandler>, engine::Event<const ResultTable&>>);
    static_assert(std::is_same_v<EventOf<PortChosenEvent>, engine::Event<std::int32_t>>);

    EventOf<MiniGameResultHandler> results;
    bool trial = false;
    std::int32_t lines = 0;
    results.Add([&](const ResultTable& table) {
        trial = std::get<bool>(table.at("isTrial"));
        lines = static_cast<std::int32_t>(
            std::get<std::vector<BirdWinLine>>(table.at("listPrize")).size());
    });
    results.Invoke(ResultTable{{"isTrial", true}, {"listPrize", std::vector<BirdWinLine>(2)}});
    EXPECT_TRUE(trial);
    EXPECT_EQ(lines, 2);
}

}  // namespace
}  // namespace core
