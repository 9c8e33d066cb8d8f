// The leaderboard: how the lobby makes room for it, what it asks for, the
// rows it draws, the chart kinds and game tabs, and closing it.

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "shell/ChartControl.h"
#include "shell/SettingControl.h"
#include "tests/lobby/LobbyFixture.h"

namespace lobby {
namespace {

// Drives the leaderboard through the running client: the lobby's buttons open it, the test pushes
// player lists as the server would, and the rows' labels and the frames sent are read back.
// Opening the panel already sends one request, so that request heads every list of requests here
// and is part of every count. The panel shows only after the lobby has slid away, which is why
// time is stepped before anything in it is touched.
constexpr const char* kLeaderboardPanel = "Shell/Panels/LeaderboardPanel";
constexpr const char* kBoardRows = "Shell/Panels/LeaderboardPanel/Board/List/Viewport/Content";

struct Player {
    std::int64_t id;
    std::string nick;
    std::int64_t score;
};

// The frame is a one-byte count, then id, nick, an empty string and score for each player. The
// fields carry no names on the wire, so this order must match the one in which the panel reads
// them.
test::Frame TopPlayers(const std::vector<Player>& players) {
    test::Frame frame = test::Reply("UTIL.TOP_GAME_PLAYER");
    frame.Byte(static_cast<std::int32_t>(players.size()));
    for (const Player& p : players) frame.Int64(p.id).Unicode(p.nick).Unicode("").Int64(p.score);
    return frame;
}

class LeaderboardTest : public test::LobbyTest {
  protected:
    void OpenFromTheLobby() {
        StartConnected();
        t.Click("Lobby/Top/TopBar/Chart");
        t.StepSeconds(0.6);  // the lobby slides away, then the panel shows
    }
    shell::ChartControl& Chart() { return *t.Find(kLeaderboardPanel)->GetComponent<shell::ChartControl>(); }
    // The (game, kind) of every leaderboard request, in order.
    std::vector<std::pair<std::string, int>> Requests() {
        // The packets are parsed afresh from the socket's whole record on each call, so the result
        // is the full history and not just what is new since the last call.
        std::vector<std::pair<std::string, int>> asked;
        for (core::IncomingPacket& packet : SentOf("UTIL.TOP_GAME_PLAYER")) {
            // The name is read in a statement of its own: it comes before the kind in the frame,
            // and C++ does not fix the order in which arguments are evaluated.
            std::string game = packet.ReadUnicodeString();
            asked.emplace_back(std::move(game), packet.ReadByte());
        }
        return asked;
    }
    std::vector<std::vector<std::string>> Rows() {
        std::vector<std::vector<std::string>> rows;
        for (const auto& child : t.Find(kBoardRows)->Children()) {
            // A row waiting for destruction is still among the children, so it is left out; a list
            // just cleared then reads as empty within the same frame.
            if (child->IsDestroyPending() || !child->ActiveSelf()) continue;
            std::vector<std::string> texts;
            for (const char* name : {"Rank", "Nick", "Score"}) {
                texts.push_back(child->Find(name)->GetComponent<engine::Text>()->VisibleText());
            }
            rows.push_back(texts);
        }
        return rows;
    }
    engine::Vec2 LobbyPart(std::size_t part) {
        return LobbyControl::instance->lobbyRtfListl[part]->AnchoredPosition();
    }
    using Requested = std::vector<std::pair<std::string, int>>;
};

TEST_F(LeaderboardTest, AGuestOpensItOnMiniPokerKindTwo) {
    OpenFromTheLobby();
    EXPECT_FALSE(core::SessionData::LoggedIn);
    EXPECT_TRUE(t.IsActive(kLeaderboardPanel)) << "the leaderboard needs no account";
    EXPECT_EQ(LobbyPart(3), (engine::Vec2{-2700, 0}));
    EXPECT_FALSE(Shell()->Slot(shell::ShellObject::MiniGameLauncher)->ActiveSelf());
    EXPECT_EQ(Requests(), (Requested{{"minipoker", 2}}));
    EXPECT_FALSE(t.GetButton("Shell/Panels/LeaderboardPanel/Kinds/Row/Kind2")->Interactable());
    EXPECT_EQ(t.GetImage("Shell/Panels/LeaderboardPanel/Kinds/Row/Kind2")->Sprite(),
              "chart_kind_on");
    EXPECT_EQ(t.GetImage("Shell/Panels/LeaderboardPanel/Kinds/Row/Kind0")->Sprite(),
              "chart_kind_off");
}

TEST_F(LeaderboardTest, RowsAreRankedInReplyOrderWithGroupedScores) {
    OpenFromTheLobby();
    // Ranks come from the place in the reply, not from the ids 7, 8 and 9. Scores have at least
    // two digits, so 5 shows as 05 and 0 as 00, and the tags in the first nick do not show.
    Push(TopPlayers({{7, "Vua <b>Poker</b>", 1234567}, {8, "lan", 5}, {9, "an", 0}}));
    EXPECT_EQ(Rows(),
              (std::vector<std::vector<std::string>>{
                  {"1", "Vua Poker", "1,234,567"}, {"2", "lan", "05"}, {"3", "an", "00"}}));
    t.StepSeconds(0.3);
    engine::Node* first = nullptr;
    for (const auto& child : t.Find(kBoardRows)->Children()) {
        if (child->ActiveSelf()) first = first ? first : child.get();
    }
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(first->Find("Avatar")->GetComponent<engine::Image>()->ActiveSprite(), "avatar_7");
    EXPECT_EQ(first->LocalScale(), (engine::Vec3{1, 1, 1})) << "the shake ends where it began";
}

TEST_F(LeaderboardTest, KindsAndTabsReloadTheList) {
    OpenFromTheLobby();
    // Gives the list a row, so that the check for an empty list further down has something to see
    // removed.
    Push(TopPlayers({{1, "cũ", 10}}));
    t.Click("Shell/Panels/LeaderboardPanel/Kinds/Row/Kind2");  // not interactable: nothing
    Chart().ChangeChartType(2);
    EXPECT_EQ(Requests().size(), 1u) << "the kind shown is not asked for again";

    // Unlike a kind, the game tab already shown does ask again. A tab keeps the chosen kind: after
    // Kind0, slotmachine is asked for with 0, not with the 2 the panel opened on.
    t.Click("Shell/Panels/LeaderboardPanel/Games/minipoker");
    EXPECT_TRUE(Rows().empty()) << "the old rows go when a list is asked for";
    t.Click("Shell/Panels/LeaderboardPanel/Kinds/Row/Kind0");
    t.Click("Shell/Panels/LeaderboardPanel/Games/slotmachine");
    EXPECT_EQ(
        Requests(),
        (Requested{{"minipoker", 2}, {"minipoker", 2}, {"minipoker", 0}, {"slotmachine", 0}}));
    EXPECT_EQ(Chart().CurrentGame(), "slotmachine");

    Push(TopPlayers({{4, "thor", 1}}));
    EXPECT_EQ(Rows(), (std::vector<std::vector<std::string>>{{"1", "thor", "01"}}));

    Chart().ChangeChartType(7);
    EXPECT_EQ(Requests().size(), 4u) << "there is no kind 7";
}

TEST_F(LeaderboardTest, ABrokenReplyLeavesTheListEmpty) {
    OpenFromTheLobby();
    test::Frame negative = test::Reply("UTIL.TOP_GAME_PLAYER");
    negative.Byte(-3);
    test::Frame short_rows = test::Reply("UTIL.TOP_GAME_PLAYER");
    // Announces two rows but carries one, so reading runs out in the second. The first row, though
    // complete, must not show either.
    short_rows.Byte(2).Int64(1).Unicode("một").Unicode("").Int64(5);
    for (test::Frame* frame : {&negative, &short_rows}) {
        t.Click("Shell/Panels/LeaderboardPanel/Games/minipoker");
        Push(*frame);
        EXPECT_TRUE(Rows().empty());
    }
    EXPECT_TRUE(t.Logs().Contains("UTIL.TOP_GAME_PLAYER: a negative row count"));
    EXPECT_TRUE(t.Logs().Contains("UTIL.TOP_GAME_PLAYER cannot be read"));
}

TEST_F(LeaderboardTest, ClosingSlidesItAwayAndBringsTheLobbyBack) {
    OpenFromTheLobby();
    t.Click("Shell/Panels/LeaderboardPanel/Kinds/Close");
    EXPECT_TRUE(t.IsActive(kLeaderboardPanel)) << "hidden once its parts have slid away";
    // The two slides run one after the other: 0.4 seconds take the panel away, and 0.6 more bring
    // the lobby's parts back.
    t.StepSeconds(0.4);
    EXPECT_FALSE(t.IsActive(kLeaderboardPanel));
    EXPECT_TRUE(Shell()->Slot(shell::ShellObject::MiniGameLauncher)->ActiveSelf());
    t.StepSeconds(0.6);
    EXPECT_EQ(LobbyPart(3), (engine::Vec2{0, 60})) << "back where the game grid stood";
    EXPECT_EQ(LobbyPart(0), (engine::Vec2{0, -10}));
    EXPECT_TRUE(t.Find("Lobby/Top/TopBar/Chart")->ActiveInHierarchy());
}

TEST_F(LeaderboardTest, TheSettingsShortcutOpensItThroughTheLobby) {
    StartConnected();
    core::SessionData::LoggedIn = true;
    Shell()->openSettingPanel();
    t.Step();
    t.Find("Shell/Panels/SettingsPanel")->GetComponent<shell::SettingControl>()->DoAction("top");
    t.StepSeconds(0.6);
    EXPECT_FALSE(t.IsActive("Shell/Panels/SettingsPanel"));
    EXPECT_TRUE(t.IsActive(kLeaderboardPanel));
    EXPECT_EQ(LobbyPart(3), (engine::Vec2{-2700, 0})) << "the lobby made room first";
    // A single request shows that the detour through the settings does not load the list twice.
    EXPECT_EQ(Requests(), (Requested{{"minipoker", 2}}));
}

}  // namespace
}  // namespace lobby
