// The Mau Binh table's own messages: DROP's comparisons as the reveal takes
// them, the own rows in the board data, the special hand of
// SHOW_PLAYER_CARD and the texts of special hands and places.

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "core/IncomingPacket.h"
#include "core/PacketError.h"
#include "core/OutgoingPacket.h"
#include "tables/TableFrames.h"
#include "tables/maubinh/MauBinhMessages.h"

namespace tables::maubinh {
namespace {

// Writes the command and then the body, and reads the same bytes back as a received packet. The
// command is already consumed when a reader gets the frame, so Read functions start at the body.
template <typename Write>
core::IncomingPacket Frame(const char* command, Write write) {
    core::OutgoingPacket packet(command);
    packet.WriteCommand();
    write(packet);
    return core::IncomingPacket(packet.ToBytes());
}

// Title and sub carry the slot's number, so a text that ends up on the wrong entry or in the wrong
// field shows in the comparison: slot 0 gives "title0" and "sub0".
DropEntry Entry(std::int32_t slot, std::int32_t point, std::vector<DropEntry::Row> rows) {
    return DropEntry{slot, "title" + std::to_string(slot), "sub" + std::to_string(slot), point, std::move(rows)};
}

TEST(MauBinhMessagesTest, DropPairsTheEntriesOfEachGroup) {
    const std::vector<std::vector<DropEntry>> groups{
        {Entry(0, 1, {{1, "Tứ quý", 3}, {2, "Thùng", 1}, {3, "Đôi", -1}}),
         Entry(2, -1, {{1, "Sảnh", -3}, {2, "Thú", -1}, {3, "Mậu thầu", 1}})},
        // The third entry has no opponent; row 4 and slot 7 are no row and no slot.
        {Entry(1, 0, {{4, "?", 9}, {1, "Đôi", 2}}), Entry(7, 0, {{1, "Đôi", -2}}), Entry(3, 0, {})},
    };
    core::IncomingPacket frame = Frame("DROP", [&](auto& p) { WriteDrop(p, groups); });
    const DropResults results = ReadDrop(frame);
    // Each group yields one pair: its first entry goes to `first`, its second to `second`, at the
    // same index. Further entries, such as slot 3 here, are read past but add nothing.
    ASSERT_EQ(results.first.size(), 2u);
    ASSERT_EQ(results.second.size(), 2u);

    const MauBinhSlotResult& me = results.first[0];
    EXPECT_EQ(me.slot, 0);
    // The total is the entry's own point plus the points of its rows, 1 + 3 + 1 - 1 = 4, and the
    // title record carries the same 4. Rows are numbered from 1 in the message and from 0 in the
    // result.
    EXPECT_EQ(me.total, 1 + 3 + 1 - 1);
    EXPECT_EQ(me.titleRecord, (MauBinhSlotTitle{0, "sub0", "title0", 4}));
    EXPECT_EQ(me.rows, (std::vector<MauBinhRowResult>{{0, "Tứ quý", 3, 0}, {1, "Thùng", 1, 0}, {2, "Đôi", -1, 0}}));
    EXPECT_EQ(results.second[0].slot, 2);
    EXPECT_EQ(results.second[0].total, -1 - 3 - 1 + 1);

    // Row 4 still counts towards the total the server sent it for, but is shown nowhere.
    EXPECT_EQ(results.first[1].rows, (std::vector<MauBinhRowResult>{{0, "Đôi", 2, 1}}));
    // 0 + 9 + 2 = 11: the 9 belongs to row 4.
    EXPECT_EQ(results.first[1].total, 11);
    // Slot 7 lies outside the table, so it becomes -1, but its entry stays in the list to keep
    // both sides paired by index.
    EXPECT_EQ(results.second[1].slot, -1);
}

TEST(MauBinhMessagesTest, ADropCutShortThrows) {
    const std::vector<std::vector<DropEntry>> groups{{Entry(0, 1, {{1, "Tứ quý", 3}}), Entry(1, 0, {})}};
    core::OutgoingPacket packet("DROP");
    packet.WriteCommand();
    WriteDrop(packet, groups);
    std::vector<std::uint8_t> bytes = packet.ToBytes();
    // Dropping the last three bytes leaves the second entry incomplete. The reader must throw
    // rather than hand back the part it could read.
    bytes.resize(bytes.size() - 3);
    core::IncomingPacket frame(bytes);
    EXPECT_THROW(ReadDrop(frame), core::PacketError);
}

TEST(MauBinhMessagesTest, TheOwnRowsComeFromTheOwnSlotsCardLines) {
    // Slot 1 has three open lines, slot 2 a single hidden one with a count of 13 and no ids, and
    // slot 3 an open line that must not be taken for the own rows.
    const std::vector<BoardEntry> written{
        {1, {{1, false, 0, {0, 1, 2, 3, 4}}, {2, false, 0, {13, 14, 15, 16, 17}}, {3, false, 0, {26, 27, 28}}}},
        {2, {{1, true, 13, {}}}},
        {3, {{1, false, 0, {39, 40, 41, 42, 43}}}},
    };
    auto read = [&](std::vector<BoardEntry> entries, std::int32_t mySlot) {
        core::IncomingPacket frame = Frame("START_MATCH", [&](auto& p) { WriteBoardData(p, entries); });
        return OwnRows(ReadBoardData(frame, kMauBinhSeats, false), mySlot);
    };
    EXPECT_EQ(read(written, 1), (MauBinhRowCards{{{0, 1, 2, 3, 4}, {13, 14, 15, 16, 17}, {26, 27, 28}}}));
    // A hidden line has no ids to lay out, and slot -1 matches no entry; both give three empty
    // rows instead of an error.
    EXPECT_EQ(read(written, 2), MauBinhRowCards{});
    EXPECT_EQ(read(written, -1), MauBinhRowCards{});

    std::vector<BoardEntry> oddLine = written;
    // A line's kind picks its row, kinds 1 to 3 filling rows 0 to 2. Kind 5 has no row, so the
    // third stays empty while the other two are kept.
    oddLine[0].groups[2].kind = 5;
    EXPECT_EQ(read(oddLine, 1), (MauBinhRowCards{{{0, 1, 2, 3, 4}, {13, 14, 15, 16, 17}, {}}}));
}

TEST(MauBinhMessagesTest, SpecialHandsAndPlaces) {
    core::IncomingPacket frame = Frame("SHOW_PLAYER_CARD", [](auto& p) {
        WriteShownHand(p, ShownHand{2, {0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12}});
        WriteSpecialHand(p, "SixPair");
    });
    // Both readers advance through the same frame, so the hand must be read before the special
    // hand's code. Nothing remaining afterwards shows that together they consume the whole body.
    EXPECT_EQ(ReadShowPlayerCard(frame, kMauBinhSeats).slot, 2);
    EXPECT_EQ(ReadSpecialHand(frame), "SixPair");
    EXPECT_EQ(frame.Remaining(), 0u);

    const std::vector<std::pair<std::string_view, std::string_view>> labels{
        {"FullStraight", "SẢNH RỒNG"},       {"FullStraightFlush", "SẢNH RỒNG ĐỒNG HOA"},
        {"SixPair", "LỤC PHÉ BÔN"},          {"FivePairAndATriple", "5 ĐÔI & 1 SÁM CÔ"},
        {"AllFlush", "3 CÁI THÙNG"},         {"AllStraight", "3 CÁI SẢNH"},
        {"SameColour", "THẮNG TRẮNG"},
    };
    for (const auto& [code, label] : labels) EXPECT_EQ(specialHandLabel(code), label) << code;

    // Places 1 to 4 have a text; the values on either side, 0, 5 and -1, give an empty one.
    const std::vector<std::pair<std::int32_t, std::string_view>> places{
        {0, ""}, {1, "NHẤT"}, {2, "NHÌ"}, {3, "BA"}, {4, "BÉT"}, {5, ""}, {-1, ""}};
    for (const auto& [place, text] : places) EXPECT_EQ(placeText(place), text) << place;
}

}  // namespace
}  // namespace tables::maubinh
