// The board tables' popups at the xiangqi table over the fake link: the
// player popup (records of the chess games only, the level and the bar
// clamped, achievements by their own pictures, the achievement popup's
// date, the friend button, a second player replacing the first) and the
// invitation popup of an empty seat.

#include <gtest/gtest.h>

#include "chess/ChessTable.h"
#include "chess/PlayerInfoPopup.h"
#include "core/PlayerProfile.h"
#include "engine/Node.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "tests/tables/TableFixture.h"

namespace chess {
namespace {

using tables::test::Fields;
using tables::test::Snapshot;

constexpr const char* kPopup = "Xiangqi/PlayerPopup";

// The card goes out through its own Write, so the reply follows the record's wire layout and the
// tests keep no second copy of it.
std::vector<std::uint8_t> Profile(const core::PlayerCardRecord& card) {
    return Fields().Written([&](core::OutgoingPacket& p) { card.Write(p); }).Reply("PLAYER_PROFILE");
}

class PlayerInfoPopupTest : public tables::test::TableTest {
  protected:
    // GoogleTest builds a new fixture for each test, so this runs before every body and the chess
    // components are registered before Open loads the scene.
    PlayerInfoPopupTest() { RegisterChessComponents(engine::ComponentRegistry::Global()); }

    // Seats the own player at 0 and, unless told otherwise, "lan" at 1. The UserId 777 set here
    // has to match the id given to seat 0 in the snapshot.
    void Open(bool second_player = true) {
        core::SessionData::GameCode = "xiangqi";
        core::SessionData::UserId = 777;
        OpenTable("TableChessTuongScene", "5000");
        Snapshot snap;
        snap.Me(0).Playing(false);
        snap.Player(0, "demo", 50000, true, 777, true);
        // Without this line seat 1 stays empty, which is what the invitation test needs.
        if (second_player) snap.Player(1, "lan", 820000, false, 101, true);
        snap.board.Byte(0).Byte(0).Byte(0).Byte(-1).Byte(-1);
        Reply(snap.Frame());
        t.Step(2);
    }
    // Goes through the table's static instance, so call it only after Open.
    PlayerInfoPopup* Popup() { return ChessTableControll::instance->chessInfoPopup.Get(); }
    std::string Path(const std::string& child) { return std::string(kPopup) + "/" + child; }
};

TEST_F(PlayerInfoPopupTest, ShowsTheChessRecordsAndAchievementsClamped) {
    Open();
    ClearSent();
    ChessTableControll::instance->chessShowInfoPopUp(1);
    t.Step();
    EXPECT_EQ(SentTexts("PLAYER_PROFILE"), std::vector<std::string>{"PLAYER_PROFILE 101 15 \"\""});
    // Name and money are checked before any profile reply arrives, so they come from the seat's
    // snapshot: 820000 is shown as "820,000".
    EXPECT_EQ(t.GetText(Path("Name")), "lan");
    EXPECT_EQ(t.GetText(Path("Money")), "820,000");

    core::PlayerCardRecord card;
    card.about = "x";
    card.note = "ghi chu";
    card.status = "";
    // Edge values per record: the fourth number is the level, the last two are progress and
    // target. Level 0 must show as level_1 and 99 as level_10; 30 of 120 fills a quarter; 9 of 0
    // must not divide by zero.
    card.games = {{"xiangqi", 12, 3, 2, 0, 5000, 30, 120},
                  {"maubinh", 1, 1, 1, 1, 1, 1, 1},
                  {"chess", 4, 4, 0, 99, 7, 9, 0}};
    // Only the first and last belong to chess games; the "fish" entry between them shows what a
    // skipped entry does to the numbering.
    card.achievements = {{"https://cdn.example/cup.png", "Vô địch", "Thắng 10 ván", 1, 86'400'000, "xiangqi"},
                         {"https://cdn.example/fish.png", "Cá", "", 2, 0, "fish"},
                         {"https://cdn.example/king.png", "<b>Vua</b>", "Chiếu bí", 3, 86'400'000, "chess"}};
    Reply(Profile(card));
    EXPECT_EQ(t.GetText(Path("About")), "...") << "one character says nothing";
    EXPECT_EQ(t.GetText(Path("Note")), "ghi chu");
    EXPECT_FALSE(t.IsActive(Path("Status")));
    // Records are numbered after filtering: "maubinh" is dropped and "chess", third in the card,
    // becomes Record1. Achievements differ: they keep their list place, so a gap stays at 1.
    ASSERT_TRUE(t.Exists(Path("Records/Record1")));
    EXPECT_FALSE(t.Exists(Path("Records/Record2")));
    EXPECT_EQ(t.GetText(Path("Records/Record0/Game")), "Cờ Tướng");
    EXPECT_EQ(t.GetText(Path("Records/Record1/Game")), "Cờ Vua");
    EXPECT_EQ(t.GetText(Path("Records/Record0/Progress")), "30/120");
    EXPECT_FLOAT_EQ(t.Find(Path("Records/Record0/Bar/Fill"))->LocalScale().x, 0.25f);
    EXPECT_FLOAT_EQ(t.Find(Path("Records/Record1/Bar/Fill"))->LocalScale().x, 0.0f) << "a target of 0 is an empty bar";
    EXPECT_EQ(t.Find(Path("Records/Record0/Level"))->GetComponent<engine::Image>()->Sprite(), "level_1");
    EXPECT_EQ(t.Find(Path("Records/Record1/Level"))->GetComponent<engine::Image>()->Sprite(), "level_10");

    // Icons named by their place in the list; each loads its own picture.
    EXPECT_TRUE(t.Exists(Path("Achievements/0")));
    EXPECT_FALSE(t.Exists(Path("Achievements/1")));
    ASSERT_TRUE(t.Exists(Path("Achievements/2")));
    t.StepSeconds(0.2);
    const auto& asked = (*net)->FakeHttp().Requests();
    EXPECT_NE(std::find(asked.begin(), asked.end(), "https://cdn.example/king.png"), asked.end());
    t.Click(Path("Achievements/2"));
    ASSERT_TRUE(t.IsActive(Path("AchievementPopup")));
    const std::string text = t.GetText(Path("AchievementPopup/Text"));
    // The title's markup must arrive escaped, so a name holding tags is shown as written and not
    // styled. The text is split at the date, and this half is compared literally.
    EXPECT_EQ(text.substr(0, text.find(" \n Ngày đạt: ")), "Thành tích: &lt;b&gt;Vua&lt;/b&gt; \n Mô tả: Chiếu bí");
    // Compared with AchievementDate's own result, so this checks which time is passed and where
    // the date stands, not how a date is formatted.
    EXPECT_EQ(text.substr(text.find("Ngày đạt: ") + std::string("Ngày đạt: ").size()), AchievementDate(86'400'000));
}

TEST_F(PlayerInfoPopupTest, TheFriendButtonFlipsOnTheServersAnswerAndANewPlayerClearsTheOld) {
    Open();
    ChessTableControll::instance->chessShowInfoPopUp(1);
    t.Step();
    core::PlayerCardRecord card;
    card.games = {{"xiangqi", 1, 1, 1, 2, 1, 1, 2}};
    card.isFriend = false;
    Reply(Profile(card));
    EXPECT_EQ(t.GetText(Path("Friend/Label")), "Kết bạn");
    ClearSent();
    t.StepSeconds(0.4);
    t.Click(Path("Friend"));
    EXPECT_EQ(SentTexts("FRIEND.CREATE"), std::vector<std::string>{"FRIEND.CREATE 101 \"lan\""});
    // An empty reply with no error code counts as success, and only then does the label change.
    // The label names what the next press would do.
    Reply(Fields().Reply("FRIEND.CREATE"));
    EXPECT_EQ(t.GetText(Path("Friend/Label")), "Hủy Kết bạn");
    // The same method sends either request: now that lan is a friend it must send FRIEND.DELETE.
    Popup()->chessAddFriend();
    EXPECT_EQ(SentTexts("FRIEND.DELETE").size(), 1u);
    // The 1 marks the reply as refused, so the friendship and its label must stay as they were.
    Reply(Fields().Unicode("Lỗi").Reply("FRIEND.DELETE", 1));
    EXPECT_EQ(t.GetText(Path("Friend/Label")), "Hủy Kết bạn") << "a refused request changes nothing";

    // The own seat's popup shows only the own player's records.
    ChessTableControll::instance->chessShowInfoPopUp(0);
    t.Step();
    EXPECT_EQ(t.GetText(Path("Name")), "demo");
    // No profile is answered for seat 0 here, so a Record0 at this point could only be a row left
    // over from lan's card.
    EXPECT_FALSE(t.Exists(Path("Records/Record0")));
    Popup()->chessCloseInfoPopUp();
    t.StepSeconds(0.5);
    EXPECT_FALSE(t.IsActive(kPopup));
}

// The call that opens the player popup for a taken seat opens the invitation list for an empty
// one.
TEST_F(PlayerInfoPopupTest, AnEmptySeatListsTheZonesPlayersAndInvitesThemOneByOne) {
    Open(/*second_player=*/false);
    ClearSent();
    ChessTableControll::instance->chessShowInfoPopUp(1);
    t.Step();
    EXPECT_TRUE(t.IsActive("Xiangqi/InviteList"));
    EXPECT_TRUE(SentTexts("LIST_ZONE_PLAYER").empty()) << "asked once the popup has arrived";
    t.StepSeconds(0.35);
    ASSERT_EQ(SentTexts("LIST_ZONE_PLAYER").size(), 1u);
    // Writes one complete entry. The order and widths must match what the table reads, since a
    // wrong width would shift every entry after it.
    auto player = [](Fields& f, const std::string& name, std::int64_t money) {
        f.Int64(1).String(name).Byte(0).Int64(money).Int64(0).Int64(0).Int16(0).String("").Int16(4);
    };
    Fields list;
    // The count promises four entries, but only three are complete. Those three must still get
    // rows, and the broken one must leave a log line and no row.
    list.Int16(4);
    player(list, "an", 5);
    // The slash would split a node path if rows were named after players; rows are numbered, so
    // this one is found as Player1.
    player(list, "b/c", 1200000);
    player(list, "dung", 300);
    list.Int64(1).String("cut");  // the fourth is cut short
    Reply(list.Reply("LIST_ZONE_PLAYER"));
    ASSERT_TRUE(t.Exists("Xiangqi/InviteList/Rows/Player2"));
    EXPECT_FALSE(t.Exists("Xiangqi/InviteList/Rows/Player3"));
    EXPECT_TRUE(t.Logs().Contains("LIST_ZONE_PLAYER: the list ends early"));
    EXPECT_EQ(t.GetText("Xiangqi/InviteList/Rows/Player0/Money"), "05");
    EXPECT_EQ(t.GetText("Xiangqi/InviteList/Rows/Player1/Name"), "b/c");
    t.Click("Xiangqi/InviteList/Rows/Player1/Invite");
    EXPECT_EQ(SentTexts("INVITE"), std::vector<std::string>{"INVITE \"b/c\""});
    t.StepSeconds(0.3);
    // The invited row goes, and the others keep their numbers: Player2 does not move up to
    // Player1.
    EXPECT_FALSE(t.Exists("Xiangqi/InviteList/Rows/Player1"));
    EXPECT_TRUE(t.Exists("Xiangqi/InviteList/Rows/Player2"));
    EXPECT_TRUE(t.IsActive("Xiangqi/InviteList")) << "the popup stays for more";
}

TEST(PlayerInfoPopupValues, MoneyFillAndDates) {
    EXPECT_EQ(PopupMoney(5), "05");
    EXPECT_EQ(PopupMoney(1234567), "1,234,567");
    EXPECT_FLOAT_EQ(ProgressFill(30, 120), 0.25f);
    // 500 / 120 is about 4.17 and is capped at a full bar.
    EXPECT_FLOAT_EQ(ProgressFill(500, 120), 1.0f);
    // A negative target gives an empty bar; plain division would give about -1.67 and a mirrored
    // fill.
    EXPECT_FLOAT_EQ(ProgressFill(5, -3), 0.0f);
    EXPECT_EQ(ChessGameName("maubinh"), "");
}

}  // namespace
}  // namespace chess
