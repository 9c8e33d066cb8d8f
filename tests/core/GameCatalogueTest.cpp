#include "core/GameCatalogue.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/AppUtils.h"
#include "core/SessionData.h"
#include "tests/core/HexBytes.h"

namespace core {
namespace {

TEST(GameCatalogueTest, LobbyNamesFindTheirRowOfTheirKindOnly) {
    struct Case {
        const char* name;
        GameEntry entry;
        const char* code;  // nullptr: no row
        const char* title;
        const char* scene;
    };
    for (const Case& c : {Case{"phom", GameEntry::TableList, "0", "PHỎM", "TableList"},
                          Case{"tlmn", GameEntry::TableList, "1", "TIẾN LÊN MIỀN NAM", "TableList"},
                          Case{"xidach", GameEntry::TableList, "blackjack", "XÌ DZÁCH", "TableList"},
                          Case{"coup", GameEntry::Scene, "mystery_xiangqi", "Cờ Úp", "WaitChessScene"},
                          Case{"slotmachine", GameEntry::Scene, "Slot", "Slot Machine", "SlotMachineScene"},
                          Case{"Bird", GameEntry::Bundle, "thor_lightning", "BIRD", "Bird"},
                          Case{"fish", GameEntry::Bundle, "wild", "FISH", "Fish"},
                          Case{"bird", GameEntry::Bundle, nullptr, "", ""},
                          Case{"Phom", GameEntry::TableList, nullptr, "", ""},
                          Case{"phom", GameEntry::Scene, nullptr, "", ""},
                          Case{"", GameEntry::None, nullptr, "", ""}}) {
        SCOPED_TRACE(c.name);
        const GameRow* row = FindLobbyGame(c.name, c.entry);
        if (!c.code) {
            EXPECT_EQ(row, nullptr);
            continue;
        }
        ASSERT_NE(row, nullptr);
        EXPECT_EQ(row->code, c.code);
        EXPECT_EQ(row->title, c.title);
        EXPECT_EQ(row->scene, c.scene);
    }
}

TEST(GameCatalogueTest, TheBoardsAndTheBundlesFollowTheRows) {
    EXPECT_EQ(JackpotGameCodes(), (std::array<std::string_view, kJackpotGameCount>{
                                      "12congiap", "thor_lightning", "wild", "timkhobau", "hurong",
                                      "bee", "minipoker"}));
    EXPECT_EQ(LeaderboardGameCodes(),
              (std::array<std::string_view, kLeaderboardTabCount>{
                  "slotmachine2", "slotmachine", "slotmachine4", "slotmachine3", "daptrung",
                  "minipoker", "caothap", "xengfull", "iquay", "vongquay"}));
    EXPECT_EQ(JackpotIndexOf("minipoker"), 6);
    EXPECT_EQ(JackpotIndexOf("caothap"), std::nullopt);
    EXPECT_EQ(GameAtJackpotIndex(7), nullptr);

    // Every bundle is found by its own name, never by the game code.
    ASSERT_NE(FindBundle("fish"), nullptr);
    EXPECT_EQ(FindBundle("fish")->code, "wild");
    EXPECT_EQ(FindBundle("wild"), nullptr);
    EXPECT_EQ(AppUtils::GameCodeText("main"), "data-release-android.dlc");
    EXPECT_EQ(FindBundle(""), nullptr);
}

TEST(GameCatalogueTest, TableFlagsSayWhichTablesTakeBalancesAndLeave) {
    struct Case {
        const char* code;
        bool seat_balances, leave_after_match;
    };
    for (const Case& c : {Case{"1", true, true}, Case{"0", true, true}, Case{"chan", true, true},
                          Case{"poker", true, false}, Case{"xiangqi", false, false},
                          Case{"minipoker", false, false}}) {
        SCOPED_TRACE(c.code);
        const GameRow* row = FindGame(c.code);
        ASSERT_NE(row, nullptr);
        EXPECT_EQ(row->table.seat_balances, c.seat_balances);
        EXPECT_EQ(row->table.leave_after_match, c.leave_after_match);
    }
}

// A game reaches its pot through the event its row names, and the named
// pair of the same event sees the same push.
TEST(GameCatalogueTest, EveryPotEventOfARowIsRaisedByItsOwnPush) {
    for (const GameRow& row : GameCatalogue()) {
        if (row.pot == PotEvent::None) continue;
        SCOPED_TRACE(std::string(row.code));
        int calls = 0;
        const engine::EventToken token = SessionData::AddPotChangedHandler(row.pot, [&] {
            ++calls;
            ASSERT_TRUE(SessionData::PotPacket(row.pot).has_value());
            IncomingPacket packet = *SessionData::PotPacket(row.pot);
            EXPECT_EQ(packet.ReadByte(), 1);
        });
        for (PotEvent event : kPotFanOutOrder) SessionData::RaisePotChanged(event, IncomingPacket(test::Hex("00 00 01")));
        SessionData::RemovePotChangedHandler(row.pot, token);
        SessionData::RaisePotChanged(row.pot, IncomingPacket(test::Hex("00 00 01")));
        EXPECT_EQ(calls, 1);
    }
    EXPECT_EQ(SessionData::AddPotChangedHandler(PotEvent::None, [] {}), engine::EventToken{});
    EXPECT_FALSE(SessionData::PotPacket(PotEvent::None).has_value());
}

}  // namespace
}  // namespace core
