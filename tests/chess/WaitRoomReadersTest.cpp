// The waiting room's readers: rooms, tables, the table push and the rules of
// GET_TABLE_DATA, with the turn time read as a signed number.

#include <gtest/gtest.h>

#include "chess/ChessWaitRoom.h"
#include "core/IncomingPacket.h"
#include "tests/core/WireFields.h"

namespace chess {
namespace {

using core::test::Fields;

TEST(WaitRoomReaders, RoomsTablesAndTheTablePush) {
    auto rooms_reader = Fields().Byte(2).Byte(0).Unicode("Sơ cấp").Int16(12).Int16(0).Int16(25)
                            .Byte(1).Unicode("Cao cấp").Int16(3).Int16(0).Int16(10).Reader();
    const auto rooms = ReadRooms(rooms_reader);
    ASSERT_TRUE(rooms);
    ASSERT_EQ(rooms->size(), 2u);
    EXPECT_EQ((*rooms)[0].name, "Sơ cấp");
    // No 50 is sent: the capacity comes out as twice the 25 that ends the first room's entry.
    EXPECT_EQ((*rooms)[0].capacity, 50);

    auto tables_reader = Fields().Int32(1).Int16(7).Unicode("").Byte(0).Byte(3).Byte(1).Byte(0).Byte(1).Reader();
    const auto tables = ReadTables(tables_reader);
    ASSERT_TRUE(tables);
    ASSERT_EQ(tables->size(), 1u);
    EXPECT_EQ((*tables)[0].number, 7);
    EXPECT_TRUE((*tables)[0].locked);

    // The push has the layout of a list entry plus one more byte at the end. The byte before it is
    // still the lock, here 0, and the added one says the table is full.
    auto push = Fields().Int16(7).Unicode("").Byte(0).Byte(2).Byte(2).Byte(0).Byte(0).Byte(1).Reader();
    const auto change = ReadTableChange(push);
    ASSERT_TRUE(change);
    EXPECT_FALSE(change->locked);
    EXPECT_TRUE(change->full);

    // The count promises three tables but the data stops inside the first, so the read gives
    // nothing instead of a partial list.
    auto cut = Fields().Int32(3).Int16(7).Reader();
    EXPECT_FALSE(ReadTables(cut));
}

// Rules arrive as key and text pairs, so numbers have to be parsed from text, and a turn time of
// "-1" must keep its sign. The last byte is the bet index.
TEST(WaitRoomReaders, RulesAndNumbers) {
    auto reply = Fields().String("").Byte(1).Int64(5).String("lan").String("").Int16(2).Int64(100).Int64(0)
                     .Int64(0).Byte(0).Byte(3).String("matchDuration").Unicode("15").String("turnDuration")
                     .Unicode("-1").String("blockSoftware").Unicode("2").Byte(0).Byte(4).Reader();
    const auto rules = ReadTableRules(reply);
    ASSERT_TRUE(rules);
    EXPECT_EQ(rules->playerNames, std::vector<std::string>{"lan"});
    EXPECT_EQ(rules->matchMinutes, 15);
    EXPECT_EQ(rules->turnSeconds, -1);
    EXPECT_EQ(rules->betIndex, 4);
    // Parsing stops at the first character that is not part of the number, so "30 giây" gives 30.
    // Text with no number in front gives no value, which callers can tell apart from 0.
    for (const auto& [text, value] : std::vector<std::pair<const char*, std::optional<std::int32_t>>>{
             {"90", 90}, {"-1", -1}, {"30 giây", 30}, {"", std::nullopt}, {"x", std::nullopt}}) {
        EXPECT_EQ(LeadingNumber(text), value) << text;
    }
    EXPECT_EQ(PlacePath("xiangqi", 1, 12), "Lobby.xiangqi.1.12");
}

}  // namespace
}  // namespace chess
