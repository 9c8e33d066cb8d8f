// The Mau Binh table over the fake link with the real scene: the deal into
// the three own rows and the backs of the other seats, a card dragged onto
// another through the pointer path (a foul shown and mended), SUBMIT and its
// refusal, the automatic submission, the finished marks, a special hand,
// the reveal stage by stage with the summary, the game over and its
// clearing, which a new match cancels.

#include <gtest/gtest.h>

#include "core/SessionData.h"
#include "engine/Node.h"
#include "engine/ui/Image.h"
#include "tables/maubinh/MauBinhController.h"
#include "tests/tables/TableFixture.h"
#include "tests/tables/SeatPaths.h"

namespace tables {
namespace {

using maubinh::MauBinhController;
using test::Fields;
using test::Snapshot;

// Back row a full house (kings and twos), middle row a heart flush, front row two aces.
const maubinh::MauBinhRowCards kRows{{{12, 25, 38, 1, 14}, {41, 43, 45, 47, 49}, {0, 13, 29}}};

std::string LabelPath(const std::string& row) {
    return "MauBinh/OwnHand/Board/Label" + row + "/Text";
}

// START_MATCH: no match points, then the player's rows at `slot` and 13
// face-down cards for each other slot.
std::vector<std::uint8_t> StartMatch(std::int32_t slot, const maubinh::MauBinhRowCards& rows,
                                     const std::vector<std::int32_t>& others) {
    std::vector<BoardEntry> entries;
    BoardEntry own{.slot = slot, .groups = {}};
    for (std::int32_t line = 1; line <= 3; ++line) {
        own.groups.push_back({.kind = line, .faceDown = false, .count = 0, .ids = rows[line - 1]});
    }
    entries.push_back(own);
    for (std::int32_t other : others) entries.push_back({.slot = other, .groups = {{.kind = 1, .faceDown = true, .count = 13, .ids = {}}}});
    return Fields().Byte(0).Written([&](auto& p) { WriteBoardData(p, entries); }).Push("START_MATCH");
}

std::vector<std::uint8_t> SetTurn(std::int32_t slot, std::int32_t seconds) {
    return Fields().Written([=](auto& p) { WriteSetTurn(p, {.slot = slot, .duration = seconds}); }).Push("SET_TURN");
}

std::vector<std::uint8_t> ShowCards(std::int32_t slot, const std::vector<std::int32_t>& ids,
                                    const std::string& code = "") {
    return Fields()
        .Written([&](auto& p) {
            WriteShownHand(p, {.slot = slot, .ids = ids});
            maubinh::WriteSpecialHand(p, code);
        })
        .Push("SHOW_PLAYER_CARD");
}

maubinh::DropEntry Side(std::int32_t slot, std::vector<std::int32_t> points, const std::string& title = "") {
    maubinh::DropEntry entry{.slot = slot, .title = title, .sub = "", .point = 0, .rows = {}};
    const char* names[] = {"Cù lũ", "Thùng", "Đôi"};
    for (std::int32_t r = 0; r < 3; ++r) entry.rows.push_back({r + 1, names[r], points[static_cast<std::size_t>(r)]});
    return entry;
}

class MauBinhTableTest : public test::TableTest {
  protected:
    MauBinhController* Table() { return MauBinhController::instance.Get(); }

    // The player at slot 0 with lan (slot 1) and minh (slot 2), before a match.
    void Open() {
        core::SessionData::GameCode = "maubinh";
        OpenTable("MauBinh", "10000");
        Snapshot snap;
        snap.Me(0).Player(0, "demo", 500000, true).Player(1, "lan", 400000).Player(2, "minh", 300000);
        snap.board.Byte(0);
        Reply(snap.Frame(), 2);
        ASSERT_NE(Table(), nullptr);
    }
    void Deal() {
        Push(StartMatch(0, kRows, {1, 2}));
        t.StepSeconds(3.0);
    }
    engine::Node* Card(std::size_t index) { return Table()->hand->playerCardList.at(index).card.Get(); }
    std::string Face(engine::Node* card) { return card->GetComponent<engine::Image>()->Sprite(); }
    engine::Vec2 Centre(std::size_t index) {
        engine::Node* card = Card(index);
        return card->LocalToWorld(card->LocalRect().Center());
    }
    // Drags hand card `from` onto hand card `to` through the pointer path.
    void DragOnto(std::size_t from, std::size_t to) {
        const engine::Vec2 a = Centre(from);
        const engine::Vec2 b = Centre(to);  // the card under the finger is the one dropped on
        t.PressAt(a);
        t.Step();
        for (int step = 1; step <= 6; ++step) t.MoveTo(a + (b - a) * (static_cast<float>(step) / 6));
        t.ReleaseAt(b);
        t.StepSeconds(0.5);
    }
    std::vector<std::string> Labels() {
        return {t.GetText(LabelPath("Back")), t.GetText(LabelPath("Middle")), t.GetText(LabelPath("Front"))};
    }
};

TEST_F(MauBinhTableTest, TheDealLaysTheRowsOutAsSentAndNamesThem) {
    Open();
    EXPECT_EQ(t.GetText("MauBinh/Top/Title"), "MẬU BINH - 10,000 Gold");
    Deal();
    MauBinhController& table = *Table();
    ASSERT_EQ(table.hand->Size(), 13u);
    // The faces follow the rows in the order sent, back row at the bottom.
    EXPECT_EQ(Face(Card(0)), "13");
    EXPECT_EQ(Face(Card(12)), "30");
    EXPECT_EQ(Card(0)->AnchoredPosition(), (engine::Vec2{0, 0}));
    EXPECT_EQ(Card(6)->AnchoredPosition(), (engine::Vec2{50, 68}));
    EXPECT_EQ(Card(12)->AnchoredPosition(), (engine::Vec2{100, 136}));
    EXPECT_EQ(Labels(), (std::vector<std::string>{"Cù lũ", "Thùng", "Đôi"}));
    EXPECT_TRUE(t.IsActive("MauBinh/Actions/Done"));
    EXPECT_TRUE(t.IsActive("MauBinh/Actions/SendNow"));
    EXPECT_FALSE(t.IsActive("MauBinh/OwnHand/Board/Shield")) << "the last card has turned";
    // Thirteen backs for each other player, who is still arranging.
    ASSERT_EQ(table.SeatCards(1).size(), 13u);
    EXPECT_EQ(Face(table.SeatCards(1)[12].Get()), "card_back");
    EXPECT_TRUE(table.SeatCards(3).empty());
    EXPECT_EQ(t.GetText(test::MauBinhSeat(1, "Status")), "Đang Xếp...");
    // SET_PLAYER_ATTR marks a finished player; other values leave "Đang Xếp...".
    Push(Fields().Written([](auto& p) { WritePlayerAttr(p, {.slot = 2, .icon = "done", .action = -2}); })
             .Push("SET_PLAYER_ATTR"));
    Push(Fields().Written([](auto& p) { WritePlayerAttr(p, {.slot = 1, .icon = "done", .action = 0}); })
             .Push("SET_PLAYER_ATTR"));
    EXPECT_EQ(t.GetText(test::MauBinhSeat(2, "Status")), "Xếp Xong");
    EXPECT_EQ(t.GetText(test::MauBinhSeat(1, "Status")), "Đang Xếp...");
}

TEST_F(MauBinhTableTest, ADraggedCardTradesPlacesAFoulIsRefusedAndTheMendedRowsGoOut) {
    Open();
    Deal();
    // The king of the back row onto the four of the front row: the back row
    // falls to two pairs under the flush.
    DragOnto(0, 12);
    EXPECT_EQ(Table()->myRows[0], (std::vector<std::int32_t>{29, 25, 38, 1, 14}));
    EXPECT_EQ(Table()->myRows[2], (std::vector<std::int32_t>{0, 13, 12}));
    EXPECT_EQ(Face(Card(0)), "30");
    EXPECT_EQ(Card(0)->AnchoredPosition(), (engine::Vec2{0, 0}));
    EXPECT_EQ(Labels(), (std::vector<std::string>(3, "Binh lủng")));
    t.Click("MauBinh/Actions/SendNow");
    t.Step(2);
    EXPECT_TRUE(SentTexts("SUBMIT").empty());
    EXPECT_EQ(ErrorText(), "Bài lủng. Vui lòng xếp lại bài");
    t.Click("Shell/Dialogs/ErrorDialog/Close");
    // Dropped on nothing, a card goes back where it was.
    const engine::Vec2 from = Centre(5);
    t.PressAt(from);
    t.Step();
    for (int step = 1; step <= 4; ++step) t.MoveTo(from + engine::Vec2{0, 700.0f * static_cast<float>(step) / 4});
    t.ReleaseAt(from + engine::Vec2{0, 700});
    t.StepSeconds(0.5);
    EXPECT_EQ(Card(5)->AnchoredPosition(), (engine::Vec2{0, 68}));
    EXPECT_EQ(Table()->myRows[1], kRows[1]);
    // Mended, then sent from the done view.
    DragOnto(12, 0);
    EXPECT_EQ(Table()->myRows, kRows);
    EXPECT_EQ(Labels(), (std::vector<std::string>{"Cù lũ", "Thùng", "Đôi"}));
    t.Click("MauBinh/Actions/Done");
    t.StepSeconds(0.6);
    EXPECT_TRUE(t.IsActive("MauBinh/OwnHand/Board/DoneMark"));
    EXPECT_FALSE(t.IsActive(LabelPath("Back")));
    t.Click("MauBinh/Actions/Send");
    t.Step(2);
    EXPECT_EQ(SentTexts("SUBMIT"),
              (std::vector<std::string>{"SUBMIT 3 [12,25,38,1,14] [41,43,45,47,49] [0,13,29]"}));
    Reply(Fields().Reply("SUBMIT"));
    EXPECT_FALSE(t.IsActive("MauBinh/Actions/Send"));
    EXPECT_FALSE(t.IsActive("MauBinh/Actions/Rearrange"));
}

TEST_F(MauBinhTableTest, TheRowsGoOutOnTheirOwnAMarginBeforeTheArrangeTimeEnds) {
    Open();
    Deal();
    Push(SetTurn(-1, 20));
    EXPECT_TRUE(t.IsActive(test::MauBinhSeat(0, "Ring")));
    EXPECT_TRUE(t.IsActive(test::MauBinhSeat(2, "Ring")));
    EXPECT_FALSE(t.IsActive(test::MauBinhSeat(3, "Ring"))) << "nobody sits there";
    t.StepSeconds(10.0);
    EXPECT_NEAR(t.Find(test::MauBinhSeat(1, "Ring"))->GetComponent<engine::Image>()->FillAmount(), 0.5f, 0.02f);
    t.StepSeconds(4.8);
    EXPECT_TRUE(SentTexts("SUBMIT").empty());
    t.StepSeconds(0.4);
    EXPECT_EQ(SentTexts("SUBMIT").size(), 1u);
    EXPECT_TRUE(Table()->doneView);
    t.StepSeconds(6.0);
    EXPECT_EQ(SentTexts("SUBMIT").size(), 1u) << "once";
    // SET_TURN without time stops the rings.
    Push(SetTurn(-1, 0));
    EXPECT_FALSE(t.IsActive(test::MauBinhSeat(0, "Ring")));
}

TEST_F(MauBinhTableTest, ASpecialHandIsAnnouncedAndEndsTheArranging) {
    Open();
    Deal();
    Push(ShowCards(1, {1, 14, 2, 15, 3, 16, 4, 17, 5, 18, 6, 19, 20}, "SixPair"));
    EXPECT_EQ(t.GetText(test::MauBinhSeat(1, "HandName/Text")), "LỤC PHÉ BÔN");
    EXPECT_EQ(t.GetText("MauBinh/Centre/Banner/Text"), "THẮNG TRẮNG");
    EXPECT_TRUE(Table()->doneView);
    EXPECT_FALSE(t.IsActive(test::MauBinhSeat(1, "Status")));
    Push(ShowCards(2, {7, 8, 9, 10, 11, 20, 21, 22, 23, 24, 99, 27, 28}, "SomethingNew"));
    EXPECT_EQ(t.GetText(test::MauBinhSeat(2, "HandName/Text")), "THẮNG TRẮNG");
    EXPECT_EQ(Table()->shownHands.at(2).size(), 13u) << "an id that is no card keeps its place, shown as the back";
    // A slot where nobody sits changes nothing.
    Push(ShowCards(3, {30}, "AllFlush"));
    EXPECT_FALSE(Table()->shownHands.contains(3));
}

TEST_F(MauBinhTableTest, TheRevealTurnsEachRowScoresItAndSumsUp) {
    Open();
    Deal();
    const std::vector<std::int32_t> lan = {2, 15, 28, 3, 16, 30, 31, 32, 33, 34, 4, 17, 44};
    Push(ShowCards(1, lan));
    Push(ShowCards(2, {5, 18, 6, 19, 7, 20, 8, 21, 9, 22, 10, 23, 11}));
    // Three comparisons: the player against lan and minh, lan against minh.
    Push(Fields()
             .Written([](auto& p) {
                 maubinh::WriteDrop(p, {{Side(1, {-1, -1, -1}, "lost3band"), Side(0, {1, 1, 1})},
                                        {Side(0, {1, -1, 0}), Side(2, {-1, 1, 0})},
                                        {Side(1, {1, 0, 0}), Side(2, {-1, 0, 0})}});
             })
             .Push("DROP"));
    MauBinhController& table = *Table();
    // Each stage: the caption (0.5 s), the player's row (0.125 s), each
    // opponent's row turned (0.125 s) and scored (0.5 s), the player's result (0.5 s).
    t.StepSeconds(0.8);
    EXPECT_EQ(t.GetText("MauBinh/Centre/Caption"), "SO CHI 1");
    EXPECT_EQ(t.GetText(test::MauBinhSeat(0, "HandName/Text")), "Cù lũ");
    EXPECT_EQ(t.GetText(test::MauBinhSeat(1, "Points/Text")), "-1 Chi");
    EXPECT_EQ(Face(table.SeatCards(1)[0].Get()), "3") << "the back row turned with lan's cards";
    EXPECT_EQ(Face(table.SeatCards(1)[5].Get()), "card_back");
    EXPECT_FALSE(t.IsActive("MauBinh/OwnHand/Board/CoverBack"));
    EXPECT_TRUE(t.IsActive("MauBinh/OwnHand/Board/CoverFront"));
    t.StepSeconds(1.2);  // 2.0 s
    // After both opponents the player's own result of the stage: -(-1 + -1).
    EXPECT_EQ(t.GetText(test::MauBinhSeat(2, "Points/Text")), "-1 Chi");
    EXPECT_EQ(t.GetText(test::MauBinhSeat(0, "Points/Text")), "+ 2 Chi");
    t.StepSeconds(3.6);  // 5.6 s
    EXPECT_EQ(t.GetText("MauBinh/Centre/Caption"), "SO CHI 3");
    EXPECT_EQ(Face(table.SeatCards(1)[12].Get()), "45");
    t.StepSeconds(0.6);  // 6.2 s
    EXPECT_EQ(t.GetText(test::MauBinhSeat(2, "Points/Text")), "\nHòa");
    t.StepSeconds(2.0);  // 8.2 s
    EXPECT_EQ(t.GetText(test::MauBinhSeat(1, "Status")), "SẬP 3 CHI");
    t.StepSeconds(1.6);  // 9.8 s
    ASSERT_TRUE(table.revealDone);
    EXPECT_EQ(t.GetText("MauBinh/Centre/Caption"), "TỔNG KẾT");
    // The totals of the first stage's comparisons, the one without the player included.
    EXPECT_EQ(t.GetText(test::MauBinhSeat(0, "Points/Text")), "+ 3 Chi");
    EXPECT_EQ(t.GetText(test::MauBinhSeat(1, "Points/Text")), "-2 Chi");
    EXPECT_EQ(t.GetText(test::MauBinhSeat(2, "Points/Text")), "-1 Chi");

    // The game over: places and money, the coins, then the table clears.
    Push(Fields()
             .Written([](auto& p) {
                 WriteGameover(p, {{.slot = 0, .rank = 1, .amount = 15000}, {.slot = 1, .rank = 2, .amount = 0},
                                   {.slot = 2, .rank = 4, .amount = -15000}});
                 p.WriteUnicodeString("");
             })
             .Push("GAMEOVER"));
    t.StepSeconds(1.2);
    EXPECT_EQ(t.GetText(test::MauBinhSeat(0, "Result")), "NHẤT\n+15,000");
    EXPECT_EQ(t.GetText(test::MauBinhSeat(1, "Result")), "HÒA");
    EXPECT_EQ(t.GetText(test::MauBinhSeat(2, "Result")), "BÉT\n-15,000");
    EXPECT_FALSE(t.IsActive(test::MauBinhSeat(0, "Points")));
    t.StepSeconds(4.0);
    EXPECT_EQ(table.hand->Size(), 0u);
    EXPECT_TRUE(table.SeatCards(1).empty());
    EXPECT_FALSE(t.IsActive(test::MauBinhSeat(0, "Result")));
    EXPECT_EQ(table.handBoard->LocalScale().x, 1.0f);
}

TEST_F(MauBinhTableTest, ANewMatchWithinTheClearingKeepsItsOwnRows) {
    Open();
    Deal();
    Push(Fields().Written([](auto& p) { WriteGameover(p, {{.slot = 0, .rank = 1, .amount = 100}}); p.WriteUnicodeString(""); })
             .Push("GAMEOVER"));
    t.StepSeconds(2.0);
    const maubinh::MauBinhRowCards next{{{51, 50, 49, 48, 47}, {0, 1, 2, 3, 5}, {20, 33, 46}}};
    Push(StartMatch(0, next, {1, 2}));
    t.StepSeconds(5.0);
    EXPECT_EQ(Table()->myRows, next);
    EXPECT_EQ(Table()->hand->Size(), 13u);
    EXPECT_EQ(Table()->SeatCards(2).size(), 13u);
    EXPECT_FALSE(t.IsActive(test::MauBinhSeat(0, "Result")));
}

TEST_F(MauBinhTableTest, ASnapshotWhileArrangingRestoresTheDealOnlyWithTimeLeft) {
    const struct {
        std::int32_t arrangeTime;
        bool dealt;
    } cases[] = {{40, true}, {3, false}};
    for (const auto& c : cases) {
        core::SessionData::GameCode = "maubinh";
        OpenTable("MauBinh", "10000");
        Snapshot snap;
        snap.Me(1).Playing().Player(0, "lan", 400000).Player(1, "demo", 500000).Turn(-1, c.arrangeTime, 0);
        std::vector<BoardEntry> entries;
        BoardEntry own{.slot = 1, .groups = {}};
        for (std::int32_t line = 1; line <= 3; ++line) {
            own.groups.push_back({.kind = line, .faceDown = false, .count = 0, .ids = kRows[line - 1]});
        }
        entries.push_back(own);
        snap.board.Written([&](auto& p) { WriteBoardData(p, entries); });
        Reply(snap.Frame(), 2);
        t.StepSeconds(0.2);
        EXPECT_EQ(Table()->handBoard->LocalScale().x, c.dealt ? MauBinhController::kRestoreScale : 1.0f)
            << c.arrangeTime;
        t.StepSeconds(2.5);
        EXPECT_EQ(Table()->myRows, kRows) << "the rows are read either way";
        EXPECT_EQ(Table()->hand->Size(), c.dealt ? 13u : 0u) << c.arrangeTime;
        EXPECT_EQ(Table()->SeatCards(3).size(), c.dealt ? 13u : 0u) << "lan sits at seat 3";
        EXPECT_EQ(t.IsActive(test::MauBinhSeat(0, "Ring")), c.dealt) << c.arrangeTime;
        EXPECT_EQ(Table()->arrangeTimer.running(), c.dealt);
    }
}

TEST_F(MauBinhTableTest, ARegisteredLeaveWaitsForTheGameOverAndAKickLeavesAtOnce) {
    Open();
    Deal();
    t.Click("MauBinh/Top/Back");
    EXPECT_EQ(t.GetText("MauBinh/Top/Notice/Text"), "Bạn đã đăng ký rời bàn.");
    EXPECT_TRUE(SentTexts("ENTER_PARENT_PLACE").empty());
    Push(Fields().Written([](auto& p) { WriteGameover(p, {{.slot = 0, .rank = 1, .amount = 100}}); p.WriteUnicodeString(""); })
             .Push("GAMEOVER"));
    t.StepSeconds(1.2);
    EXPECT_TRUE(SentTexts("ENTER_PARENT_PLACE").empty()) << "the results show first";
    t.StepSeconds(0.5);
    EXPECT_EQ(SentTexts("ENTER_PARENT_PLACE").size(), 1u);

    // Kicked while arranging: straight to the table list, nothing sent, nothing sent later.
    ClearSent();
    Open();
    Deal();
    Push(SetTurn(-1, 20));
    Push(Fields().Written([](auto& p) { WriteKick(p, {.status = 2, .content = "Bạn bị mời ra khỏi bàn"}); })
             .Push("KICK_PLAYER"), 3);
    EXPECT_EQ(core::SessionData::PreviousScene, "MauBinhK");
    EXPECT_TRUE(SentTexts("ENTER_PARENT_PLACE").empty());
    t.StepSeconds(20.0);
    EXPECT_TRUE(SentTexts("SUBMIT").empty());
}

}  // namespace
}  // namespace tables
