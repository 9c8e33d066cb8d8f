/*
 * Checks the rules behind the table list without a running scene: which room and level a button
 * means, which tables may be picked, how server lists are read and which rules a new table is sent
 * with. Packets for the readers are built as frames and parsed back. Packets from the rule writers
 * go the other way, turned into bytes and read as the receiver would read them. The tests share no
 * changing state, so each can run alone.
 */
#include "lobby/TableListRules.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "LobbyFixture.h"

namespace lobby {
namespace {

using test::Frame;

core::IncomingPacket Read(const Frame& frame) { return core::IncomingPacket(frame.Bytes()); }

TEST(TableListRulesTest, AButtonNamesItsRoomAndBetIndex) {
    struct Case {
        int button, room, bet_index;
    };
    // In these cases the tens digit of the button is the room, and the bet index is four times the
    // room plus the units digit: button 23 gives room 2 and 4 * 2 + 3 = 11. Button numbers
    // therefore have gaps, and a button number must not be used as a bet index.
    for (const Case& c : {Case{0, 0, 0}, Case{3, 0, 3}, Case{12, 1, 6}, Case{23, 2, 11}}) {
        SCOPED_TRACE(c.button);
        EXPECT_EQ(RoomOfButton(c.button), c.room);
        EXPECT_EQ(BetIndexOfButton(c.button), c.bet_index);
    }
}

TEST(TableListRulesTest, ThePreviousSceneChoosesTheFirstRequests) {
    struct Case {
        const char* previous;
        BetListStart start;
    };
    // The trailing K decides, and it needs a name before it: "PhomK" enters room zero, while
    // "Phom" and a bare "K" list at once. An empty previous scene also lists at once, but "MONEY"
    // starts nothing.
    for (const Case& c : {Case{"Lobby", BetListStart::FromLobby},
                          Case{"PhomK", BetListStart::EnterRoomZero},
                          Case{"TLMNK", BetListStart::EnterRoomZero},
                          Case{"ChanK", BetListStart::EnterRoomZero},  // every kick tag alike
                          Case{"Phom", BetListStart::ListAtOnce},
                          Case{"K", BetListStart::ListAtOnce},
                          Case{"", BetListStart::ListAtOnce},
                          Case{"MONEY", BetListStart::Nothing}}) {
        SCOPED_TRACE(c.previous);
        EXPECT_EQ(BetListStartFor(c.previous), c.start);
    }
}

TEST(TableListRulesTest, PlayNowPicksOnlyUnlockedTablesOfTheLevelWithASeatFree) {
    // The fourth value of a row is its bet index, the fifth the number seated and the last two are
    // the waiting and locked flags. Tables 1 to 3 each break one condition of the pick, so a lost
    // check shows up as an extra table. Table 4 has three of four seats taken and stays.
    const std::vector<ListedTable> tables = {
        {1, "full", 0, 2, 4, false, false},    // four seated: full for Tien Len
        {2, "locked", 0, 2, 1, false, true},   // locked, seats free
        {3, "other", 0, 1, 1, false, false},   // another level
        {4, "free", 0, 2, 3, true, false},
    };
    const std::vector<ListedTable> kept = PickableTables(tables, FindTableGame("1")->capacity, 2);
    // This has to be a fatal check, because the next line indexes the vector and an empty result
    // would be read out of bounds.
    ASSERT_EQ(kept.size(), 1u);
    EXPECT_EQ(kept[0].table_id, 4);
    // Six seated still leaves Xoc Dia a seat.
    EXPECT_EQ(PickableTables({{9, "x", 0, 0, 6, false, false}}, FindTableGame("xocdia")->capacity, 0)
                  .size(),
              1u);
    // An unknown game code gives a null pointer, so a caller has to check it before reading the
    // capacity.
    EXPECT_EQ(FindTableGame("bida"), nullptr);
}

TEST(TableListRulesTest, ZoneTablesAreReadAndABrokenCountIsRefused) {
    // After the count, a table is its id, its name, then five single bytes. The third, fourth and
    // fifth values put in here are checked below as bet index 3, waiting and locked; the name
    // keeps its colour markup at this stage.
    core::IncomingPacket good = Read(Frame("LIST_ZONE_TABLE")
                                         .Int32(1)
                                         .Int16(77)
                                         .Unicode("<color=red>Bàn</color>")
                                         .Byte(0)
                                         .Byte(3)
                                         .Byte(2)
                                         .Byte(1)
                                         .Byte(0));
    const auto tables = ReadZoneTables(good);
    ASSERT_TRUE(tables);
    ASSERT_EQ(tables->size(), 1u);
    EXPECT_EQ((*tables)[0].table_id, 77);
    EXPECT_EQ((*tables)[0].table_name, "<color=red>Bàn</color>");
    EXPECT_EQ((*tables)[0].bet_index, 3);
    EXPECT_TRUE((*tables)[0].waiting);
    EXPECT_FALSE((*tables)[0].locked);

    // The body holds exactly one table, with the four zero bytes of the Int32 and one more byte
    // filling its five single-byte fields. Only a count of 1 would fit, so 2 fails by a single
    // table and the others are negative or far too large.
    for (std::int32_t count : {-1, 2, 100000000}) {
        SCOPED_TRACE(count);
        core::IncomingPacket bad =
            Read(Frame("LIST_ZONE_TABLE").Int32(count).Int16(1).Unicode("").Int32(0).Byte(0));
        EXPECT_FALSE(ReadZoneTables(bad));
    }
    // Two levels need two amounts and two flags, four numbers in all, but only two numbers follow
    // the count. In the good packet below the amounts come first and then the flags, not in pairs,
    // so 500 belongs to the flag 0.
    core::IncomingPacket short_levels = Read(Frame("LIST_BET_AMT").Byte(2).Int32(100).Int32(1));
    EXPECT_FALSE(ReadBetLevels(short_levels));
    core::IncomingPacket levels =
        Read(Frame("LIST_BET_AMT").Byte(2).Int32(100).Int32(500).Int32(1).Int32(0));
    const auto read = ReadBetLevels(levels);
    ASSERT_TRUE(read);
    ASSERT_EQ(read->size(), 2u);
    EXPECT_EQ((*read)[1].amount, 500);
    EXPECT_TRUE((*read)[0].enabled);
    EXPECT_FALSE((*read)[1].enabled);
}

// The rules as the server reads them, field by field after the bet index.
std::vector<std::string> FieldsAfterBetIndex(const core::OutgoingPacket& packet) {
    // The pairs are read until the bytes run out and not by the count, so a count that disagrees
    // with the pairs stays visible. The 5 matches the bet index that both helpers below write. An
    // empty result means that nothing followed the bet index, which differs from a count of "0".
    core::IncomingPacket sent(packet.ToBytes());
    std::vector<std::string> fields;
    EXPECT_EQ(sent.ReadByte(), 5);
    if (sent.Remaining() == 0) return fields;
    fields.push_back(std::to_string(sent.ReadByte()));
    while (sent.Remaining() > 0) {
        fields.push_back(sent.ReadString());
        fields.push_back(sent.ReadUnicodeString());
    }
    return fields;
}

std::vector<std::string> RulesOf(const char* code, std::int32_t max_bet) {
    core::OutgoingPacket packet("CREATE_RULE");
    // The command name has to be written first, since the parsed packet is expected to start its
    // payload with the bet index.
    packet.WriteCommand();
    WritePlayNowRules(packet, code, 5, max_bet);
    return FieldsAfterBetIndex(packet);
}

std::vector<std::string> PanelRulesOf(const char* code, std::int32_t max_bet, bool four_players) {
    core::OutgoingPacket packet("CREATE_RULE");
    packet.WriteCommand();
    WriteCreatePanelRules(packet, code, 5, max_bet, four_players);
    return FieldsAfterBetIndex(packet);
}

TEST(TableListRulesTest, EachGameCreatesItsTableWithItsOwnRules) {
    using V = std::vector<std::string>;
    EXPECT_EQ(RulesOf("1", 0), (V{"3", "formattedName", "", "password", "", "maxNumberOfSlot", "4"}));
    EXPECT_EQ(RulesOf("0", 0), RulesOf("1", 0));
    EXPECT_EQ(RulesOf("maubinh", 0), RulesOf("1", 0));
    // The count says one but two empty pairs follow: the server reads them so.
    EXPECT_EQ(RulesOf("xocdia", 0), (V{"1", "", "", "", ""}));
    EXPECT_EQ(RulesOf("blackjack", 0), (V{"2", "formattedName", "", "password", ""}));
    EXPECT_EQ(RulesOf("chan", 0), (V{"4", "formattedName", "", "password", "", "pigType", "1",
                                     "restriction", "0"}));
    // The lists are compared in order, so the place of a pair matters too: poker's maximum bet
    // goes between the name and the password. The value is sent as text, "200" for step 3.
    EXPECT_EQ(RulesOf("poker", MaxBetAt(3)),
              (V{"3", "formattedName", "", "maxBet", "200", "password", ""}));
    EXPECT_EQ(RulesOf("bida", 0), V{});
    // Steps outside the scale still give an amount, 10 below it and 1000 above it.
    EXPECT_EQ(MaxBetAt(-1), 10);
    EXPECT_EQ(MaxBetAt(9), 1000);
}

TEST(TableListRulesTest, TheCreatePanelSeatsTienLenAsChosenAndSendsChanBare) {
    using V = std::vector<std::string>;
    EXPECT_EQ(PanelRulesOf("1", 0, true), RulesOf("1", 0));
    EXPECT_EQ(PanelRulesOf("1", 0, false),
              (V{"3", "formattedName", "", "password", "", "maxNumberOfSlot", "2"}));
    // Play now sends four rules for this code, but the panel sends the bet index alone.
    EXPECT_EQ(PanelRulesOf("chan", 0, true), V{});
    EXPECT_EQ(PanelRulesOf("bida", 0, true), V{});
    // Passing false for the four-player choice here shows that it has no effect on these games.
    for (const char* code : {"0", "maubinh", "xocdia", "blackjack"}) {
        SCOPED_TRACE(code);
        EXPECT_EQ(PanelRulesOf(code, 0, false), RulesOf(code, 0));
    }
    EXPECT_EQ(PanelRulesOf("xito", 1000, false), RulesOf("xito", 1000));
}

TEST(TableListRulesTest, TheCreatePanelSuggestsALevelBelowAShareOfTheBalance) {
    struct Case {
        const char* code;
        // The balance is 64 bits wide because the poker case below uses 5,000,000,000, which does
        // not fit in 32 bits.
        std::int64_t chip, suggested;
        CreateRow four_players;
        bool max_bet;
    };
    // The expected values are whole shares of the balance: 900 / 3 = 300, 800 / 8 = 100, 1000 /
    // 100 = 10 and 90 / 9 = 10. For blackjack 10 / 3 is cut down to 3. The two max-bet games
    // suggest the entire balance, and the last two codes leave the row as it was.
    for (const Case& c : {Case{"0", 900, 300, CreateRow::Hidden, false},
                          Case{"1", 800, 100, CreateRow::Shown, false},
                          Case{"xocdia", 1000, 10, CreateRow::Hidden, false},
                          Case{"maubinh", 90, 10, CreateRow::Hidden, false},
                          Case{"xito", 77, 77, CreateRow::Hidden, true},
                          Case{"blackjack", 10, 3, CreateRow::Hidden, false},
                          Case{"poker", 5000000000, 5000000000, CreateRow::Hidden, true},
                          Case{"chan", 900, 0, CreateRow::Unchanged, false},
                          Case{"bida", 900, 0, CreateRow::Unchanged, false}}) {
        SCOPED_TRACE(c.code);
        const CreatePanelLook look = CreatePanelLookOf(c.code, c.chip);
        EXPECT_EQ(look.suggested_bet, c.suggested);
        EXPECT_EQ(look.four_players, c.four_players);
        EXPECT_EQ(look.max_bet, c.max_bet);
    }
    const std::vector<std::int32_t> amounts = {100, 200, 300, 500};
    EXPECT_EQ(SuggestedBetIndex(amounts, 300), 1);   // below, not equal
    EXPECT_EQ(SuggestedBetIndex(amounts, 301), 2);
    EXPECT_EQ(SuggestedBetIndex(amounts, 100), 0);   // none below: the first
    EXPECT_EQ(SuggestedBetIndex(amounts, 5000000000), 3);
    // An empty list also gives 0, so the result is no proof that a level exists at that index.
    EXPECT_EQ(SuggestedBetIndex({}, 900), 0);
}

TEST(TableListRulesTest, ANonNumericMaxBetKeepsThePreviousValue) {
    EXPECT_EQ(MaxBetOrPrevious("500", 7), 500);
    EXPECT_EQ(MaxBetOrPrevious("-20", 7), -20);
    // The whole text must be a number that fits: trailing letters, a leading blank and a value
    // beyond 32 bits each fall back to 7. A negative number is accepted, as -20 shows above.
    for (const char* text : {"", "abc", "12x", "99999999999", " 5"}) {
        SCOPED_TRACE(text);
        EXPECT_EQ(MaxBetOrPrevious(text, 7), 7);
    }
    EXPECT_EQ(TablePath("1", 2, "15"), "Lobby.1.2.15");
}

}  // namespace
}  // namespace lobby
