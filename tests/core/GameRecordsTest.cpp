#include "core/GameRecords.h"

#include <gtest/gtest.h>

#include <memory>
#include <optional>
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

TEST(GameRecords, ResultEventsCarryTheGamesOwnRecords) {
    static_assert(std::is_same_v<EventOf<FishResultHandler>, engine::Event<const FishSpinResult&>>);
    static_assert(std::is_same_v<EventOf<PortChosenEvent>, engine::Event<std::int32_t>>);

    // One event of the mini-game template serves every game: each handler
    // takes the record of the game it belongs to and leaves the others.
    EventOf<MiniGameResultHandler> results;
    std::optional<bool> trial;
    std::size_t lines = 0;
    results.Add([&](const MiniGameResult& result) {
        if (const auto* spin = std::get_if<EgyptSpinResult>(&result)) {
            trial = spin->isTrial;
            lines = spin->listPrize.size();
        }
    });
    results.Invoke(MiniGameResult{OneLineSpinResult{"A-B-C", 500, "0-1", false, false}});
    EXPECT_FALSE(trial.has_value());
    EgyptSpinResult spin;
    spin.isTrial = true;
    spin.listPrize.resize(2);
    results.Invoke(MiniGameResult{spin});
    EXPECT_EQ(trial, true);
    EXPECT_EQ(lines, 2u);
}

}  // namespace
}  // namespace core
