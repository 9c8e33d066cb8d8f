// The side area's jackpot board: the guest's demonstration board and its
// growth, the signed-in board built from MINIGAME.GET_POT_ALL, the tab
// rotation and a row's tap.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "lobby/LobbyJackpotBoard.h"
#include "tests/engine/Footprints.h"
#include "tests/lobby/LobbyFixture.h"
#include "tests/shell/LauncherPlace.h"

namespace lobby {
namespace {

// Checks the jackpot board in its two modes: a guest sees built-in pots that grow with time, and a
// signed-in player sees pots taken from a server reply. The fixture starts as a guest; SignIn
// switches modes and causes the request that PotReply then answers. Tests read the result as title
// and value pairs through Rows, so both content and order are compared. Sorting is also tested
// alone, without a lobby.
constexpr const char* kBoardList = "Lobby/Right/Side/Board/List";

// Equal pots do not simply keep their order. With 5, 7, 7, 9 the two sevens end up as C before B,
// while four equal pots stay ABCD. A stable sort would give DBCA for the first case and fail.
TEST(SortTopPotsTest, LargestFirstWithTheSwapRuleForEqualPots) {
    struct Case {
        std::vector<std::int32_t> pots;
        std::string order;
    };
    for (const Case& c : {Case{{5, 7, 7, 9}, "DCBA"}, Case{{9, 7, 5, 1}, "ABCD"},
                          Case{{3, 3, 3, 3}, "ABCD"}, Case{{1, 9, 2, 8}, "BDCA"}}) {
        std::vector<LobbyJackpotEntry> entries;
        for (std::size_t i = 0; i < c.pots.size(); ++i) {
            LobbyJackpotEntry entry;
            // The letter records the starting place, so the joined codes spell out the order after
            // sorting.
            entry.gameCode = std::string(1, static_cast<char>('A' + i));
            // Only index 2 is filled, the same index that is passed to sortTopPots.
            entry.pots[2] = c.pots[i];
            entries.push_back(entry);
        }
        sortTopPots(entries, 2);
        std::string order;
        for (const auto& entry : entries) order += entry.gameCode;
        EXPECT_EQ(order, c.order);
    }
}

class JackpotBoardTest : public test::LobbyTest {
  protected:
    // The board component sits on the same node as LobbyControl, so the lobby must be running
    // first.
    LobbyJackpotBoard& Board() { return *LobbyControl::instance->GetComponent<LobbyJackpotBoard>(); }
    // Each row's title and value, top to bottom.
    std::vector<std::pair<std::string, std::string>> Rows() {
        std::vector<std::pair<std::string, std::string>> rows;
        for (engine::Node* row : Board().Rows()) {
            rows.emplace_back(row->Find("Title")->GetComponent<engine::Text>()->GetText(),
                              row->Find("Value")->GetComponent<engine::Text>()->GetText());
        }
        return rows;
    }
    // (game code, [(level, pot)...]) of a pot list reply.
    using Game = std::pair<std::string, std::vector<std::pair<std::int32_t, std::int32_t>>>;
    // Writes the number of games as a byte, then for each one its code, a byte with its number of
    // pairs, and the pairs as two 32-bit numbers, level before pot.
    static test::Frame PotReply(const std::vector<Game>& games) {
        test::Frame frame = test::Reply("MINIGAME.GET_POT_ALL");
        frame.Byte(static_cast<std::int32_t>(games.size()));
        for (const auto& [code, pairs] : games) {
            frame.Unicode(code).Byte(static_cast<std::int32_t>(pairs.size()));
            for (const auto& [level, pot] : pairs) frame.Int32(level).Int32(pot);
        }
        return frame;
    }
    void SignIn() {
        // Set before the slide is opened, because opening it is what picks between the guest's
        // rows and a request to the server.
        core::SessionData::LoggedIn = true;
        LobbyControl::instance->OpenTopSlide();
        t.Step();
    }
};

// The floating launcher rests on the right edge over every screen: the
// lobby keeps that strip free, so it covers no pot of the board and no
// button or label of the lobby.
TEST_F(JackpotBoardTest, TheLauncherAtRestCoversNothingOfTheLobby) {
    StartConnected();
    const engine::Rect place = shell::test::LauncherPlace(t.Loader());
    std::vector<const engine::Node*> shown;
    for (const auto* button : t.Find("Lobby")->GetComponentsInChildren<engine::Button>()) shown.push_back(&button->GetNode());
    for (const auto* text : t.Find("Lobby")->GetComponentsInChildren<engine::Text>()) {
        // An empty label draws nothing, so the launcher may rest over it.
        if (!text->VisibleText().empty()) shown.push_back(&text->GetNode());
    }
    // Guards against an empty pass: with few or no nodes collected, the loop below would prove
    // nothing.
    ASSERT_GT(shown.size(), 20u);
    for (const engine::Node* node : shown) {
        // No value means that nothing of the node is seen, and such a node cannot be covered.
        const std::optional<engine::Rect> seen = engine::testing::SeenFootprint(*node);
        EXPECT_FALSE(seen && engine::testing::Overlap(*seen, place)) << node->Parent()->Name() << "/" << node->Name();
    }
}

TEST_F(JackpotBoardTest, AGuestSeesTheTenThousandTabThenTheHundredTabGrowing) {
    StartConnected();
    ASSERT_EQ(Rows().size(), 7u);
    EXPECT_EQ(Rows().front(), (std::pair<std::string, std::string>{"WILD", "117,320,110"}));
    EXPECT_TRUE(t.IsActive("Lobby/Right/Side/Board/Tabs/Tab3/Mark"));
    // Just past ten seconds the board has turned once, from tab 3 round to tab 0.
    t.StepSeconds(10.1);
    EXPECT_EQ(Rows().front().first, "Minipoker");
    EXPECT_TRUE(t.IsActive("Lobby/Right/Side/Board/Tabs/Tab0/Mark"));
    EXPECT_FALSE(t.IsActive("Lobby/Right/Side/Board/Tabs/Tab3/Mark"));
    EXPECT_EQ(CountSent("MINIGAME.GET_POT_ALL"), 0) << "a guest's board asks nothing";
}

TEST_F(JackpotBoardTest, AGuestOnTheFiveHundredTabSeesThreeRowsRisingByFifty) {
    StartConnected();
    // Tab 1 is the 500 level.
    LobbyControl::instance->ChangeTopSlide(1);
    using Row = std::pair<std::string, std::string>;
    EXPECT_EQ(Rows(), (std::vector<Row>{{"12 Con Giáp", "5,578,442"},
                                        {"WILD", "4,755,536"},
                                        {"THOR", "4,149,930"}}));
    t.StepSeconds(3.0);
    // Three seconds at 50 each bring 5,578,442 to 5,578,592 in the table.
    EXPECT_EQ(LobbyControl::instance->fakePotTables[2][0], 5578442 + 3 * 50);
    // The label counts up towards the table's value and may lag behind it, so it is checked
    // against a range: above the start, at most the new value.
    const std::int64_t shown = core::AppUtils::ParseGrouped(Rows().front().second);
    EXPECT_GT(shown, 5578442);
    EXPECT_LE(shown, 5578442 + 3 * 50);
    EXPECT_EQ(Rows().front().first, "12 Con Giáp") << "the order stays while the values grow";
}

TEST_F(JackpotBoardTest, ASignedInBoardShowsTheServersPotsOfTheTabLargestFirst) {
    StartConnected();
    SignIn();
    ASSERT_EQ(CountSent("MINIGAME.GET_POT_ALL"), 1);
    EXPECT_TRUE(Rows().empty()) << "no guest rows while the reply is awaited";
    // Five games are sent and two rows remain. The bee pot of 10 belongs to another level and is
    // ignored.
    Push(PotReply({{"bee", {{100, 10}, {10000, 5000000}}},
                   {"wild", {{10000, 9000000}}},
                   {"hurong", {{100, 7}}},                  // no pair of the tab: no row
                   {"minipoker", {{10000, 1}}},             // a pot of 1: no row
                   {"unknown_game", {{10000, 99000000}}}}));  // not a jackpot game: no row
    using Row = std::pair<std::string, std::string>;
    EXPECT_EQ(Rows(), (std::vector<Row>{{"WILD", "9,000,000"}, {"BEE", "5,000,000"}}));
    // Rows are named by game code, so the path finds the wild row directly. Slot 11 has to point
    // at that row's label.
    EXPECT_EQ(LobbyControl::instance->topPotSlotTxts[11].Get(),
              t.Find(std::string(kBoardList) + "/wild/Value")->GetComponent<engine::Text>())
        << "the pot push reaches the row of its slot";

    // Tab 1: a 500 pot of a game without that level on the board gets a
    // row, linked to no slot.
    LobbyControl::instance->ChangeTopSlide(1);
    EXPECT_TRUE(Rows().empty()) << "the earlier rows go at once";
    // The answer to the new tab's request; its level must be 500 to match.
    Push(PotReply({{"timkhobau", {{500, 600}}}}));
    EXPECT_EQ(Rows(), (std::vector<Row>{{"Tìm Kho Báu", "600"}}));
}

TEST_F(JackpotBoardTest, ABrokenReplyLeavesTheBoardEmpty) {
    StartConnected();
    SignIn();
    test::Frame cut = test::Reply("MINIGAME.GET_POT_ALL");
    // Promises two games and three pairs for the first, then stops after one level without its
    // pot.
    cut.Byte(2).Unicode("wild").Byte(3).Int32(10000);
    Push(cut);
    // Nothing of the part that could be read is shown either.
    EXPECT_TRUE(Rows().empty());
    EXPECT_TRUE(t.Logs().Contains("MINIGAME.GET_POT_ALL"));
}

TEST_F(JackpotBoardTest, ARowOpensItsGameAndADownloadableOneThroughItsBundle) {
    StartConnected();
    SignIn();
    Push(PotReply({{"wild", {{10000, 9000000}}}, {"minipoker", {{10000, 5000000}}}}));
    // This game needs no bundle, so its window is open after half a second.
    t.Click(std::string(kBoardList) + "/minipoker");
    t.StepSeconds(0.5);
    EXPECT_TRUE(t.IsActive("Shell/Windows/MiniPokerWindow"));
    t.Click(std::string(kBoardList) + "/wild");
    // The wild row leads to the game captioned FISH, whose bundle carries fish in its file name.
    EXPECT_EQ(t.GetText("Lobby/GameCaption"), "FISH");
    t.StepSeconds(1.2);
    bool asked = false;
    for (const std::string& url : net->FakeHttp().Requests()) {
        // Only the end of the address is compared, so the check does not depend on the host or
        // folder.
        asked = asked || url.ends_with("data-release-android-fish.dlc");
    }
    EXPECT_TRUE(asked) << "no bundle yet: it is downloaded before the game opens";
}

}  // namespace
}  // namespace lobby
