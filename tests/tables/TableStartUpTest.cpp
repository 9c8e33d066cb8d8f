// The table framework through the Tien Len table: start-up and the title,
// the snapshot's seats and states, arrivals and departures, the turn ring
// and the countdown, balance pushes, and leaving; the background a table's
// room in the table list picks; the card tables' layouts round the
// floating launcher's rest and round the seats' badges.

#include <gtest/gtest.h>

#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "shell/TableController.h"
#include "tables/TableSeat.h"
#include "tables/tienlen/TLMNControler.h"
#include "tests/engine/Footprints.h"
#include "tests/shell/JackpotBannerChecks.h"
#include "tests/shell/LauncherPlace.h"
#include "tests/tables/TableFixture.h"
#include "tests/tables/SeatPaths.h"

namespace tables {
namespace {

using test::Fields;
using test::Snapshot;
using tienlen::TLMNControler;

// Paths start at the scene's root node. The scene, its root and the name OpenTable takes are the
// same word, so these hold for the "TLMN" table and not for the other card tables opened further
// down.
constexpr const char* kTitle = "TLMN/Top/Title";
constexpr const char* kCountdown = "TLMN/Centre/Countdown";
constexpr const char* kNotice = "TLMN/Top/Notice";

// SLOT_IN_TABLE_CHANGED: an arrival (or, with an empty nick, a departure).
std::vector<std::uint8_t> SlotChange(const std::string& nick, int slot, std::int64_t chip = 5000,
                                     bool owner = false) {
    // The calls below are the order of the fields in the push, so a field moved here shifts the
    // ones after it for the reader. 2000 + slot gives different slots different values.
    return Fields()
        .String(nick)
        .Byte(slot)
        .Int64(chip)
        .Int64(0)
        .Byte(0)
        .Int16(1)
        .String("")
        .Byte(0)
        .Byte(owner ? 1 : 0)
        .Int64(2000 + slot)
        .Int64(10)
        .Push("SLOT_IN_TABLE_CHANGED");
}

// A slot of 0 or more starts that seat's ring, while -2 runs the countdown in the centre. The
// elapsed part is time already used: 20 and 5 leave 15 seconds, a ring three quarters full.
std::vector<std::uint8_t> SetTurn(int slot, int duration, int elapsed = 0) {
    return Fields().Byte(slot).Int16(duration).Int16(elapsed).Push("SET_TURN");
}

// The tests drive the table from outside, with pushes, replies and clicks, and then read the
// scene's nodes and the controller's public state. Table() goes through the controller's static
// instance, so it is of use once a table has been opened.
class TableStartUpTest : public test::TableTest {
  protected:
    TLMNControler* Table() { return TLMNControler::instance.Get(); }

    // A table of four with the player at `my_slot`; the "turn" state is 5.
    Snapshot FourPlayers(int my_slot, bool playing = false) {
        Snapshot snap;
        // Passing -1 as `my_slot` makes the player a watcher. The ids 5 and 6 are the ones that
        // Current() and the ENTER_STATE pushes refer to later.
        snap.State(5, "turn", 0).State(6, "wait", 0).Me(my_slot).Playing(playing);
        // The values are picked for their texts: a nick of thirteen characters that has to be cut,
        // balances of millions, thousands and below a thousand, and slot 1 as the table's owner.
        snap.Player(0, "demo", 1234567).Player(1, "lan_anh_1990x", 15600, true)
            .Player(2, "minh", 999).Player(3, "tuan", 1234567);
        return snap;
    }
    // A fresh snapshot, asked for and answered.
    void Resnapshot(const Snapshot& snap) {
        // The table asks first, so that the reply has a request to answer. This lets one test go
        // from watching to sitting, or from one turn to another, without opening the table again.
        Table()->getTableDataEx();
        Reply(snap.Frame());
    }
    // 1 is a full ring and 0 a turn whose time has run out. The argument is a seat, which equals
    // the slot when the player watches or sits at slot 0.
    float RingFill(int seat) { return t.GetImage(test::TienLenSeat(seat, "Ring"))->FillAmount(); }
};

TEST_F(TableStartUpTest, ATableOpenedWithoutABetKeepsTheScenesTitle) {
    OpenTable("TLMN", "");
    EXPECT_EQ(t.GetText(kTitle), "TLMN");
    EXPECT_TRUE(SentTexts("LIST_BET_AMT").empty());
}

TEST_F(TableStartUpTest, TheTitleSubscriptionsAndSnapshotRequestAtStart) {
    OpenTable("TLMN", "1000000");
    ASSERT_NE(Table(), nullptr);
    EXPECT_EQ(t.GetText(kTitle), "TLMN - 1,000,000 Gold");
    EXPECT_EQ(core::SessionData::BaiDepCommand, "TLMN.BAIDEP");
    // The vectors are compared in order, so a subscription added, dropped or moved in the table
    // has to be changed here too.
    EXPECT_EQ(Table()->subscribedCommands,
              (std::vector<std::string>{"SLOT_IN_TABLE_CHANGED", "SET_TURN", "START_MATCH", "MOVE",
                                        "ENTER_STATE", "CLEAR_CARDS", "GAMEOVER",
                                        "SHOW_PLAYER_CARD", "SET_PLAYER_ATTR"}));
    // Comparing the full list also proves that the snapshot is asked for once.
    EXPECT_EQ(SentTexts("GET_TABLE_DATA_EX"), (std::vector<std::string>{"GET_TABLE_DATA_EX \"\""}));
    EXPECT_EQ(shell::TableControllers::ForGame("1").size(), 1u);
}

TEST_F(TableStartUpTest, TheBackgroundFollowsTheRoomOfTheTableList) {
    struct Case {
        std::int32_t room;
        std::size_t count;
        std::optional<std::size_t> background;
    };
    // Rooms go in groups of four and stop at the last background: room 7 is still in the second
    // group, room 30 would be in the eighth and gets index 2 of 3. A negative room takes the
    // first, and a count of 0 gives no index.
    const std::vector<Case> cases = {{0, 3, 0}, {3, 3, 0}, {4, 3, 1}, {7, 3, 1}, {8, 3, 2},
                                     {30, 3, 2}, {-1, 3, 0}, {9, 2, 1}, {5, 0, std::nullopt}};
    for (const Case& c : cases) EXPECT_EQ(RoomBackground(c.room, c.count), c.background) << c.room << " of " << c.count;
    // The Xi To and Xi Dach tables show theirs from the start.
    core::SessionData::BetLevelIndex = 5;
    // The level is set before the scene opens because the table picks its felt at start. Level 5
    // falls in the second group of four and level 9 in the third, hence blue and then red.
    OpenTable("XiTo", "1000");
    EXPECT_EQ(t.Find("XiTo/Felt")->GetComponent<engine::Image>()->Sprite(), "table_felt_blue");
    core::SessionData::BetLevelIndex = 9;
    t.LoadScene("XiDach");
    t.Step(2);
    EXPECT_EQ(t.Find("XiDach/Felt")->GetComponent<engine::Image>()->Sprite(), "table_felt_red");
    // SessionData is static and outlives the test, so the level goes back to 0 for whatever runs
    // next in this process.
    core::SessionData::BetLevelIndex = 0;
}

TEST_F(TableStartUpTest, ABetLevelIsLookedUpAndWrittenBackGrouped) {
    struct Case {
        std::string bet;
        std::string title;
        std::string stored;
    };
    // The reply holds a count and then the amounts. A bet written with a minus is an index into
    // them: "-0" is 1000 and "-2" is 2000000, while "-3" is past the end and leaves both the title
    // and the stored bet as they were.
    const Fields levels = Fields().Byte(3).Int32(1000).Int32(50000).Int32(2000000);
    for (const Case& c : std::vector<Case>{{"500", "TLMN - 500 Gold", "500"},
                                           {"-0", "TLMN - 1,000 Gold", "1,000"},
                                           {"-2", "TLMN - 2,000,000 Gold", "2,000,000"},
                                           {"-3", "TLMN", "-3"}}) {
        OpenTable("TLMN", c.bet);
        // The minus is looked for in the text because "-0" read as a number would lose its sign
        // and look like a plain bet of 0.
        if (c.bet.find('-') != std::string::npos) {
            EXPECT_EQ(SentTexts("LIST_BET_AMT").size(), 1u) << c.bet;
            Reply(levels.Reply("LIST_BET_AMT"));
        }
        EXPECT_EQ(t.GetText(kTitle), c.title) << c.bet;
        EXPECT_EQ(core::SessionData::TableBet, c.stored) << c.bet;
        // Without this the next case would count the requests of the earlier ones, and the
        // expected size of 1 would fail.
        ClearSent();
    }
}

TEST_F(TableStartUpTest, TheSnapshotSeatsEveryoneRoundTheOwnSeat) {
    // A slot's seat is (slot - own slot + 4) % 4. With the player at slot 2, slot 1 gives (1 - 2 +
    // 4) % 4 = 3, so the owner's mark is expected on seat 3.
    OpenTable();
    Reply(FourPlayers(2).Frame());
    // Own slot 2: slots 2, 3, 0, 1 on seats 0, 1, 2, 3.
    EXPECT_EQ(t.GetText(test::TienLenSeat(0, "Info/Nick")), "minh");
    EXPECT_EQ(t.GetText(test::TienLenSeat(1, "Info/Nick")), "tuan");
    EXPECT_EQ(t.GetText(test::TienLenSeat(2, "Info/Nick")), "demo");
    EXPECT_EQ(t.GetText(test::TienLenSeat(3, "Info/Nick")), "lan_anh_19...") << "ten characters, then ...";
    EXPECT_EQ(t.GetText(test::TienLenSeat(0, "Info/Balance")), " 999");
    // Seats other than the player's show a rounded short form: 1234567 becomes 1 M and 15600
    // becomes 16 K, not 15 K. The space in front is part of the text a snapshot writes.
    EXPECT_EQ(t.GetText(test::TienLenSeat(1, "Info/Balance")), " 1 M");
    EXPECT_EQ(t.GetText(test::TienLenSeat(3, "Info/Balance")), " 16 K");
    EXPECT_TRUE(t.IsActive(test::TienLenSeat(3, "Owner")));
    EXPECT_FALSE(t.IsActive(test::TienLenSeat(0, "Owner")));
    // The owner is kept as a slot, not as a seat, so it stays 1 although the mark is drawn on seat
    // 3.
    EXPECT_EQ(Table()->seats.ownerSlot, 1);
    EXPECT_EQ(Table()->seats.players.size(), 4u);
    // The avatar is not checked straight after the reply but a little later, to give it time to be
    // set. Seat 2 holds slot 0, and 1000 % 30 makes "avatar_10".
    t.StepSeconds(0.2);
    EXPECT_EQ(t.GetImage(test::TienLenSeat(2, "Avatar"))->Sprite(), "avatar_" + std::to_string(1000 % 30))
        << "the built-in avatar of the account id";

    // The first argument is a slot, here the player's own, which is on seat 0. The second is the
    // new balance and replaces the old one: 999 becomes 1,234,567, not a sum.
    Table()->balanceChanged(2, 1234567, 5);
    EXPECT_EQ(t.GetText(test::TienLenSeat(0, "Info/Balance")), "1,234,567") << "no leading space";
    // The same update by way of the registry, which finds the table under its game id and returns
    // 1 here. Slot 0 is drawn on seat 2.
    EXPECT_EQ(shell::TableControllers::BalanceChanged("1", 0, 999, 0), 1);
    EXPECT_EQ(t.GetText(test::TienLenSeat(2, "Info/Balance")), "999");
    Table()->balanceChanged(7, 1, 1);  // no such slot: nothing changes
    EXPECT_EQ(t.GetText(test::TienLenSeat(2, "Info/Balance")), "999");
    Table()->balanceChanged(-1, 4242, 0);  // the player's own balance: seat 0 while seated
    EXPECT_EQ(t.GetText(test::TienLenSeat(0, "Info/Balance")), "4,242");
}

TEST_F(TableStartUpTest, AWatchersOwnBalanceDoesNotReachSeatZero) {
    OpenTable();
    // For a watcher seat 0 belongs to slot 0, a stranger. The player's own balance, sent with slot
    // -1, must not be written over that player's, and the leading space shows that the snapshot's
    // text is still there.
    Reply(FourPlayers(-1).Frame());
    Table()->balanceChanged(-1, 4242, 0);
    EXPECT_EQ(t.GetText(test::TienLenSeat(0, "Info/Balance")), " 1,234,567") << "slot 0's player is untouched";
}

TEST_F(TableStartUpTest, BadEntriesAreDroppedAndASeatKeepsItsFirstRecord) {
    OpenTable();
    Snapshot snap;
    // Of four entries one is kept: the second for slot 0 loses to the first, -1 is no seat, and 6
    // is beyond the four seats and leaves a line in the log.
    snap.Me(0).Player(0, "demo", 10).Player(0, "twin", 20).Player(-1, "ghost", 30)
        .Player(6, "far", 40);
    Reply(snap.Frame());
    EXPECT_EQ(Table()->seats.players.size(), 1u);
    EXPECT_EQ(t.GetText(test::TienLenSeat(0, "Info/Nick")), "demo");
    EXPECT_TRUE(t.Logs().Contains("slot 6 has no seat"));
}

TEST_F(TableStartUpTest, TurnButtonsFollowTheStateOnlyWhileSeated) {
    OpenTable();
    Reply(FourPlayers(-1).Current(5).Frame());
    EXPECT_EQ(Table()->currentStateId, 5) << "a watcher gets the state";
    EXPECT_FALSE(t.IsActive("TLMN/Buttons/Fire")) << "but no buttons";
    Push(Fields().Byte(5).Push("ENTER_STATE"));
    EXPECT_FALSE(t.IsActive("TLMN/Buttons/Fire")) << "not even from ENTER_STATE";

    // The new snapshot seats the player in state 6, so the ENTER_STATE that follows is a real
    // change to 5 and has to bring up the buttons and the sound.
    Resnapshot(FourPlayers(0).Current(6));
    Push(Fields().Byte(5).Push("ENTER_STATE"));
    for (const char* button : {"Fire", "Pass", "Unselect"}) {
        EXPECT_TRUE(t.IsActive(std::string("TLMN/Buttons/") + button)) << button;
    }
    EXPECT_TRUE(t.WasPlayed("set_turn"));
    // 42 is not among the states the snapshot listed. The table has nothing to switch to, so the
    // name and the buttons stay as state 5 left them.
    Push(Fields().Byte(42).Push("ENTER_STATE"));
    EXPECT_EQ(Table()->currentStateName, "turn") << "an unknown state keeps the current one";
    EXPECT_TRUE(t.IsActive("TLMN/Buttons/Fire"));
    Push(Fields().Byte(6).Push("ENTER_STATE"));
    EXPECT_FALSE(t.IsActive("TLMN/Buttons/Fire"));
    EXPECT_EQ(Table()->currentStateName, "wait");
}

TEST_F(TableStartUpTest, ArrivalsDeparturesAndTheOwnSlotChanging) {
    OpenTable();
    Reply(FourPlayers(-1).Frame());
    EXPECT_EQ(t.GetText(test::TienLenSeat(3, "Info/Nick")), "tuan") << "watching: seat = slot";

    // The player sits down at slot 1: every seat turns round.
    Push(SlotChange("demo", 1, 777));
    // An arrival under the player's own nick sets the own slot. From then on slots 1, 2, 3, 0 are
    // on seats 0, 1, 2, 3, so views that showed other players a moment ago have to be redrawn.
    EXPECT_EQ(Table()->seats.mySlot, 1);
    EXPECT_EQ(t.GetText(test::TienLenSeat(0, "Info/Nick")), "demo");
    EXPECT_EQ(t.GetText(test::TienLenSeat(1, "Info/Nick")), "minh");
    EXPECT_EQ(t.GetText(test::TienLenSeat(2, "Info/Nick")), "tuan");
    EXPECT_TRUE(t.IsActive(test::TienLenSeat(3, "Info")));
    EXPECT_TRUE(t.WasPlayed("join_table"));

    // Slot 2 (seat 1) leaves: its views go back to the empty seat.
    Push(SlotChange("", 2));
    EXPECT_TRUE(t.WasPlayed("door_close"));
    EXPECT_FALSE(t.IsActive(test::TienLenSeat(1, "Info")));
    EXPECT_FALSE(t.IsActive(test::TienLenSeat(1, "Hand")));
    // The hidden badge goes back to a full hand of 13, so that the count of the player who left
    // does not show up at the next one.
    EXPECT_EQ(t.GetText(test::TienLenSeat(1, "Badge/Count")), "13");
    EXPECT_EQ(t.GetImage(test::TienLenSeat(1, "Avatar"))->Sprite(), "add_player");
    // The arrival took slot 1, which already had a player, and so replaced a record instead of
    // adding a fifth. One departure from four leaves three.
    EXPECT_EQ(Table()->seats.players.size(), 3u);
    EXPECT_FALSE(Table()->seats.seatOccupied[1]);

    Push(SlotChange("x", 9));
    EXPECT_TRUE(t.Logs().Contains("SLOT_IN_TABLE_CHANGED for slot 9"));
    EXPECT_EQ(Table()->seats.players.size(), 3u);
}

TEST_F(TableStartUpTest, TheLastDepartureStopsTheCountdown) {
    OpenTable();
    Snapshot snap;
    // Three players are needed here: the first departure leaves two and the countdown goes on, the
    // second leaves the player alone and ends it.
    snap.Me(0).Player(0, "demo", 1).Player(1, "lan", 1).Player(2, "minh", 1);
    Reply(snap.Frame());
    Push(SetTurn(-2, 5));
    EXPECT_EQ(t.GetText(kCountdown), "CHUẨN BỊ");
    Push(SlotChange("", 1));
    EXPECT_TRUE(Table()->CountdownRunning()) << "two players are left";
    Push(SlotChange("", 2));
    EXPECT_FALSE(Table()->CountdownRunning());
    EXPECT_FALSE(t.IsActive(kCountdown));
}

TEST_F(TableStartUpTest, TheCountdownShowsItsTextsAndANewOneReplacesIt) {
    OpenTable();
    Reply(FourPlayers(0).Frame());
    Push(SetTurn(-2, 5), 0);
    std::vector<std::string> seen;
    for (int frame = 0; frame < 60 * 5; ++frame) {
        // The text is read after each frame and kept when it differs from the last one. The 300
        // frames thus shrink to the texts in their order, and one that was skipped or came twice
        // would show in the comparison.
        t.Step();
        const std::string text = t.IsActive(kCountdown) ? t.GetText(kCountdown) : "";
        if (!text.empty() && (seen.empty() || seen.back() != text)) seen.push_back(text);
    }
    EXPECT_EQ(seen, (std::vector<std::string>{"CHUẨN BỊ", "3", "2", "1", "BẮT ĐẦU"}));
    EXPECT_FALSE(t.IsActive(kCountdown));

    Push(SetTurn(-2, 9));
    t.StepSeconds(1.2);
    // The first second shows the opening words and the digits start at the duration minus 2. So 9
    // seconds show 7 after 1.2 seconds, and 4 seconds show 2.
    EXPECT_EQ(t.GetText(kCountdown), "7");
    Push(SetTurn(-2, 4));
    EXPECT_EQ(t.GetText(kCountdown), "CHUẨN BỊ") << "the new countdown replaced the old one";
    t.StepSeconds(1.2);
    EXPECT_EQ(t.GetText(kCountdown), "2");
    // For the countdown a duration of 0 means stop, unlike a seat's turn, where it changes
    // nothing.
    Push(SetTurn(-2, 0));
    EXPECT_FALSE(Table()->CountdownRunning());
}

TEST_F(TableStartUpTest, TheTurnRingEmptiesWithTheTurnsTime) {
    OpenTable();
    Reply(FourPlayers(0).Frame());
    Push(SetTurn(1, 20, 5), 0);
    t.Step();
    EXPECT_TRUE(t.IsActive(test::TienLenSeat(1, "Ring")));
    EXPECT_NEAR(RingFill(1), 0.75f, 0.01f);
    // 15 of the 20 seconds were left, so 16 more go past the end and the fill has to stop at 0
    // instead of turning negative.
    t.StepSeconds(16);
    EXPECT_EQ(RingFill(1), 0.0f);
    EXPECT_TRUE(t.IsActive(test::TienLenSeat(1, "Ring"))) << "an empty ring stays";

    Push(SetTurn(2, 0));
    EXPECT_TRUE(t.IsActive(test::TienLenSeat(1, "Ring"))) << "a turn without time changes nothing";
    // One ring is lit at a time: a turn that has a duration puts out the ring of the seat before
    // it.
    Push(SetTurn(2, 15));
    EXPECT_FALSE(t.IsActive(test::TienLenSeat(1, "Ring")));
    EXPECT_TRUE(t.IsActive(test::TienLenSeat(2, "Ring")));

    // The snapshot's turn: only with a duration.
    Resnapshot(FourPlayers(0).Turn(3, 0, 0));
    EXPECT_FALSE(t.IsActive(test::TienLenSeat(3, "Ring")));
    // 10 of 20 seconds are gone, so the ring starts half full at 0.5. The step that follows lets
    // the table update the fill before it is read.
    Resnapshot(FourPlayers(0).Turn(3, 20, 10));
    t.Step();
    EXPECT_TRUE(t.IsActive(test::TienLenSeat(3, "Ring")));
    EXPECT_NEAR(RingFill(3), 0.5f, 0.01f);
}

TEST_F(TableStartUpTest, AWatcherLeavesAtOnceAndTheTableListIsLoaded) {
    OpenTable();
    Reply(FourPlayers(-1).Frame());
    t.Click("TLMN/Top/Back");
    t.Click("TLMN/Top/Back");
    EXPECT_EQ(SentTexts("ENTER_PARENT_PLACE"),
              (std::vector<std::string>{"ENTER_PARENT_PLACE u\"\" 0"})) << "sent once";
    // The client mode changes with the request, while the table itself stays registered until the
    // reply has brought the next scene. A table that left the registry at the click would fail the
    // check on ForGame.
    EXPECT_EQ(core::SessionData::ClientMode, 0);
    EXPECT_EQ(core::SessionData::RequestedClientMode, 0);
    EXPECT_EQ(shell::TableControllers::ForGame("1").size(), 1u);
    Reply(Fields().Reply("ENTER_PARENT_PLACE"), 3);
    EXPECT_EQ(t->ActiveSceneName(), "TableList");
    EXPECT_EQ(core::SessionData::PreviousScene, "TLMN");
    EXPECT_EQ(shell::TableControllers::ForGame("1").size(), 0u);
}

TEST_F(TableStartUpTest, ARefusedLeaveStillGoesBackToTheTableList) {
    OpenTable();
    Reply(FourPlayers(-1).Frame());
    t.Click("TLMN/Top/Back");
    // The refusal shows its text and leaves the scene alone for now. The table's own wait for the
    // reply, kLeaveReplySeconds from the controller, then takes the player out; 0.2 more seconds
    // get past its end.
    Refuse("ENTER_PARENT_PLACE", "Không thể rời bàn");
    EXPECT_EQ(ErrorText(), "Không thể rời bàn");
    EXPECT_EQ(t->ActiveSceneName(), "TLMN");
    t.StepSeconds(TLMNControler::kLeaveReplySeconds + 0.2);
    EXPECT_EQ(t->ActiveSceneName(), "TableList");
}

// The floating launcher rests on the right edge, its countdowns above and
// below it, over every table: no seat's avatar or name box and no button of
// any card table lies under it or touches it (a few pixels of felt between).
TEST_F(TableStartUpTest, TheLauncherAtRestLeavesEverySeatAndButtonOfACardTableClear) {
    constexpr float kMargin = 3;
    for (const char* scene : {"TLMN", "ManBoard", "Phom", "Chan", "MauBinh", "Poker", "XiTo", "XiDach"}) {
        OpenTable(scene);
        engine::Rect place = shell::test::LauncherPlace(t.Loader());
        place.min = place.min - engine::Vec2{kMargin, kMargin};
        // The corner moves out by the margin, so the size has to grow by twice as much, 6, to gain
        // 3 pixels on the far sides too.
        place.size = place.size + engine::Vec2{2 * kMargin, 2 * kMargin};
        engine::Node* root = t.Find(scene);
        ASSERT_NE(root, nullptr) << scene;
        std::vector<const engine::Node*> parts;
        // Buttons are collected from the whole scene and not by name, so one added to a layout is
        // checked without a change here.
        for (const auto* button : root->GetComponentsInChildren<engine::Button>(true)) parts.push_back(&button->GetNode());
        if (engine::Node* seats = t.Find(std::string(scene) + "/Seats")) {
            for (const auto& seat : seats->Children()) {
                for (const char* part : {"Avatar", "Info"}) {
                    // Seats differ between the layouts, so a part a seat does not have is passed
                    // over.
                    if (engine::Node* node = seat->Find(part)) parts.push_back(node);
                }
            }
        }
        // Because missing parts are passed over, a renamed node could empty the list and let the
        // test pass. This floor on the count stops that.
        ASSERT_GT(parts.size(), 8u) << scene;
        for (const engine::Node* node : parts) {
            EXPECT_FALSE(engine::testing::Overlap(engine::testing::Footprint(*node), place))
                << scene << ": " << node->Parent()->Name() << "/" << node->Name();
        }
    }
}

// A seat's action word ("Thắng" at the game over) pulses to 1.2 times its
// size by the avatar, its money beside it: both stay off the dealer's and
// the owner's badges.
TEST_F(TableStartUpTest, ASeatsPulsingWordAndMoneyCoverNoBadge) {
    for (const char* scene : {"Poker", "XiTo", "XiDach"}) {
        OpenTable(scene);
        engine::Node* seats = t.Find(std::string(scene) + "/Seats");
        ASSERT_NE(seats, nullptr) << scene;
        for (const auto& seat : seats->Children()) {
            engine::Node* word = seat->Find("Action");
            ASSERT_NE(word, nullptr) << scene << " " << seat->Name();
            // The pulse is set by hand at its largest size, so no game over has to be played. The
            // footprint is taken afterwards, as it has to include the scale.
            word->SetLocalScale({1.2f, 1.2f, 1});
            const engine::Rect pulsed = engine::testing::Footprint(*word);
            engine::Node* money = seat->Find("Result");
            ASSERT_NE(money, nullptr) << scene << " " << seat->Name();
            for (const char* badge : {"Owner", "Marker"}) {
                // Badges are optional for a seat, while the word and the money are required above
                // and end the test when they are missing.
                if (engine::Node* node = seat->Find(badge)) {
                    const engine::Rect box = engine::testing::Footprint(*node);
                    EXPECT_FALSE(engine::testing::Overlap(pulsed, box)) << scene << " " << seat->Name() << ": word on " << badge;
                    EXPECT_FALSE(engine::testing::Overlap(engine::testing::Footprint(*money), box))
                        << scene << " " << seat->Name() << ": money on " << badge;
                }
            }
        }
    }
}

// A jackpot banner dropping over a card table leaves its title, its buttons and
// every seat's avatar in sight.
TEST_F(TableStartUpTest, TheJackpotBannerCoversNoButtonTitleOrAvatar) {
    for (const char* scene : {"TLMN", "ManBoard", "Phom", "Chan", "MauBinh", "Poker", "XiTo", "XiDach"}) {
        OpenTable(scene);
        std::vector<std::string> avatars;
        if (engine::Node* seats = t.Find(std::string(scene) + "/Seats")) {
            for (const auto& seat : seats->Children()) {
                if (seat->Find("Avatar")) avatars.push_back(std::string(scene) + "/Seats/" + seat->Name() + "/Avatar");
            }
        }
        ASSERT_FALSE(avatars.empty()) << scene;
        // The result names what is covered, so comparing it with an empty list makes a failure
        // print the paths.
        EXPECT_EQ(shell::test::CoveredByJackpotBanner(t, scene, avatars), std::vector<std::string>{}) << scene;
    }
}

}  // namespace
}  // namespace tables
