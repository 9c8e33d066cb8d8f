// What each table's policy makes the one table base do: the fixture's
// probe table runs the base with the Man, Tien Len, Phom and Chan records,
// one table of cases per difference.

#include <gtest/gtest.h>

#include "engine/Node.h"
#include "engine/ui/Text.h"
#include "shell/LoadingControl.h"
#include "tables/CardTable.h"
#include "tests/tables/TableFixture.h"

namespace tables {
namespace {

using test::Fields;
using test::Snapshot;

using test::ProbeTable;

// A row keeps the function and not the policy itself, so the policy is fetched when a test runs
// and not while kTables is being initialised. The name serves only to label failures.
struct Table {
    const char* name;
    const TablePolicy& (*policy)();
};
// The order is part of the contract: the tests below pair their expected values with these rows by
// index. A table added or moved here needs the same change in each of those lists.
const std::vector<Table> kTables = {{"Man", &ManTablePolicy},
                                    {"Tien Len", &TienLenPolicy},
                                    {"Phom", &PhomPolicy},
                                    {"Chan", &ChanPolicy}};

class TablePolicyBehaviourTest : public test::TableTest {
  protected:
    // The default bet of "1000" is what the titles show as 1,000.
    ProbeTable* Open(const TablePolicy& policy, const std::string& bet = "1000") {
        return OpenProbe<ProbeTable>(policy, bet);
    }
    // A match in which the player (slot 0) holds cards, with one other player.
    void Playing(ProbeTable* table) {
        Snapshot snap;
        // The entries must be written with or without the third amount as the table's policy
        // expects, otherwise the reader would take the following fields from the wrong place.
        snap.ThirdAmounts(table->Policy().thirdAmountInEntries).Me(0).Playing().Player(0, "demo", 1).Player(1, "lan", 1);
        Reply(snap.Frame());
        // Set by hand, since the probe has no game handlers that could deal cards from a frame.
        table->holdsCards = true;
    }
};

// Only the Man policy has the client mode step. With the requested mode unlike the current one it
// asks for the mode first, and its snapshot request is missing from the expected list; the other
// three ask for the snapshot at once.
TEST_F(TablePolicyBehaviourTest, TitlesAndTheFirstRequests) {
    struct Case {
        std::string title;
        std::vector<std::string> first;  // requests sent at start
    };
    const std::vector<Case> cases = {
        {"TLMN - 1,000 Man", {"SET_CLIENT_MODE 0"}},
        {"TLMN - 1,000 Gold", {"GET_TABLE_DATA_EX \"\""}},
        {"PHỎM - 1,000 Gold", {"GET_TABLE_DATA_EX \"\""}},
        {"CHẮN - 1,000 Man", {"GET_TABLE_DATA_EX \"\""}},
    };
    for (std::size_t i = 0; i < kTables.size(); ++i) {
        // Both modes are static session data that outlive a table, so they are set again for each
        // one; a mode changed by an earlier table would change the first request.
        core::SessionData::ClientMode = 1;
        core::SessionData::RequestedClientMode = 0;
        ProbeTable* table = Open(kTables[i].policy());
        EXPECT_EQ(table->titleText->GetText(), cases[i].title) << kTables[i].name;
        std::vector<std::string> sent;
        for (const auto& frame : Sent()) sent.push_back(frame.Text());
        EXPECT_EQ(sent, cases[i].first) << kTables[i].name;
        // The probe has no game handlers: only the framework's pushes are subscribed, in order.
        std::vector<std::string> framework;
        // The outer loop walks the policy's list, so the result keeps the policy's order and not
        // that of the inner list. For Tien Len it gives SLOT_IN_TABLE_CHANGED, SET_TURN,
        // ENTER_STATE.
        for (std::string_view command : kTables[i].policy().subscriptions) {
            for (const char* own : {"KICK_PLAYER", "ENTER_STATE", "SET_TURN", "SLOT_IN_TABLE_CHANGED",
                                    "OWNER_CHANGED"}) {
                if (command == own) framework.emplace_back(command);
            }
        }
        EXPECT_EQ(table->subscribedCommands, framework) << kTables[i].name;
    }
}

TEST_F(TablePolicyBehaviourTest, TheManBoardAsksForTheSnapshotOnceTheModeIsSet) {
    core::SessionData::ClientMode = 0;
    core::SessionData::RequestedClientMode = 1;
    Open(ManTablePolicy());
    EXPECT_EQ(SentTexts("GET_TABLE_DATA_EX").size(), 0u);
    // The reply carries no fields, so the mode of 1 checked next can only come from what the
    // client had requested.
    Reply(Fields().Reply("SET_CLIENT_MODE"));
    EXPECT_EQ(core::SessionData::ClientMode, 1);
    EXPECT_EQ(SentTexts("GET_TABLE_DATA_EX").size(), 1u);
}

TEST_F(TablePolicyBehaviourTest, TheBackButtonDuringAMatchRegistersToLeave) {
    // Every table, Chan's included, registers instead of leaving while the
    // player holds cards; a second press takes the registration back.
    for (const Table& entry : kTables) {
        ProbeTable* table = Open(entry.policy());
        Playing(table);
        // The first press sets regQuit and sends no request to leave; the second only clears it
        // again.
        table->showNoti();
        EXPECT_TRUE(SentTexts("ENTER_PARENT_PLACE").empty()) << entry.name;
        EXPECT_TRUE(table->regQuit) << entry.name;
        table->showNoti();
        EXPECT_FALSE(table->regQuit) << entry.name;
        ClearSent();
    }
}

// The expected scenes follow kTables. Man and Phom end with their policy's kickedLeaveScene, while
// Tien Len and Chan have that field empty and stay where they are.
TEST_F(TablePolicyBehaviourTest, AKickSendsThePlayerToTheTableListWhereTheTableReadsIt) {
    struct Case {
        std::string scene;  // left in PreviousScene; "" when the kick is not read
    };
    const std::vector<Case> cases = {{"TLMNK"}, {""}, {"PhomK"}, {""}};
    for (std::size_t i = 0; i < kTables.size(); ++i) {
        // Both values are reset for each table, so that what an earlier kick left behind cannot
        // satisfy the checks for the next one.
        core::SessionData::PreviousScene = "TableList";
        core::SessionData::PendingTableListMessage.clear();
        ProbeTable* table = Open(kTables[i].policy());
        Playing(table);
        // The status decides where the text ends up: the one sent with -1 is expected as the error
        // text, the one sent with 2 is kept for the table list to show after the scene change.
        Push(Fields().Byte(-1).Unicode("Chú ý").Push("KICK_PLAYER"));
        Push(Fields().Byte(2).Unicode("Bạn bị mời ra khỏi bàn").Push("KICK_PLAYER"), 3);
        if (cases[i].scene.empty()) {
            EXPECT_NE(t->ActiveSceneName(), "TableList") << kTables[i].name;
            continue;
        }
        EXPECT_EQ(ErrorText(), "Chú ý") << kTables[i].name;
        EXPECT_EQ(t->ActiveSceneName(), "TableList") << kTables[i].name;
        EXPECT_EQ(core::SessionData::PreviousScene, cases[i].scene);
        EXPECT_EQ(core::SessionData::PendingTableListMessage, "Bạn bị mời ra khỏi bàn");
        EXPECT_TRUE(SentTexts("ENTER_PARENT_PLACE").empty()) << "a kicked player skips the request";
        ClearSent();
    }
}

TEST_F(TablePolicyBehaviourTest, SeatOfAnEmptySlotAndTheSnapshotsTurn) {
    // The Man board places an empty slot by the seat rule; the others give it no seat.
    const std::vector<std::optional<std::int32_t>> seat_of_empty = {3, std::nullopt, std::nullopt,
                                                                    std::nullopt};
    for (std::size_t i = 0; i < kTables.size(); ++i) {
        ProbeTable* table = Open(kTables[i].policy());
        Snapshot snap;
        // The turn belongs to the player's own slot but has a duration of 0, so there is no time
        // for the ring to count down.
        snap.Me(1).Player(1, "demo", 1, false, 0, table->Policy().thirdAmountInEntries)
            .Turn(1, 0, 0);
        Reply(snap.Frame());
        // The own slot is 1 and slot 0 has no player. Counting round the four seats from the own
        // slot gives (0 - 1 + 4) % 4 = 3, the seat expected for Man.
        EXPECT_EQ(table->seatOfSlot(0), seat_of_empty[i]) << kTables[i].name;
        EXPECT_FALSE(table->ringRunning) << kTables[i].name << ": a turn without time";
    }
}

TEST_F(TablePolicyBehaviourTest, OnlyTheOwnerOfAManTableIsOfferedTheKick) {
    struct Case {
        bool owner;
        std::vector<std::string> modes;  // Man, Tien Len, Phom, Chan
    };
    const std::vector<Case> cases = {{true, {"kick", "", "", ""}}, {false, {"", "", "", ""}}};
    for (const Case& c : cases) {
        for (std::size_t i = 0; i < kTables.size(); ++i) {
            ProbeTable* table = Open(kTables[i].policy());
            const bool third = table->Policy().thirdAmountInEntries;
            Snapshot snap;
            // Exactly one of the two players owns the table, so the second case differs from the
            // first only in who that is.
            snap.Me(0).Player(0, "demo", 1, c.owner, 0, third).Player(1, "lan", 1, !c.owner, 0, third);
            Reply(snap.Frame());
            // With the own slot at 0, seat and slot numbers coincide, so 1 means the other player
            // either way.
            table->showPlayerInfo(1);
            // The card is looked at only after the profile reply has come in. Its mode is "kick"
            // just for a Man table owned by the player.
            Reply(Fields().Reply("PLAYER_PROFILE"));
            const auto& card = shell::LoadingControl::instance.Get()->shownPlayerCard;
            ASSERT_TRUE(card) << kTables[i].name;
            EXPECT_EQ(card->mode, c.modes[i]) << kTables[i].name << (c.owner ? " owned" : "");
        }
    }
}

}  // namespace
}  // namespace tables
