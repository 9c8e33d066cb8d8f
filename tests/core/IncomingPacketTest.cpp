#include "core/IncomingPacket.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "core/OutgoingPacket.h"
#include "core/PacketError.h"
#include "engine/Log.h"
#include "tests/core/HexBytes.h"

namespace core {
namespace {

using test::Hex;
using test::ToHex;

TEST(IncomingPacket, ReadsTheWorkedSuccessReply) {
    IncomingPacket packet(Hex("01 4D 00 00 00 00 05"));
    EXPECT_EQ(packet.CommandId(), 333);
    EXPECT_EQ(packet.ReadByte(), 0);
    EXPECT_EQ(packet.ReadInt32(), 5);
    EXPECT_EQ(packet.Remaining(), 0u);
}

TEST(IncomingPacket, ReadsTheWorkedFailureReply) {
    IncomingPacket packet(Hex("01 4D 01 00 03 00 4C 1E D7 00 69"));
    EXPECT_EQ(packet.ReadByte(), 1);
    EXPECT_EQ(packet.ReadUnicodeString(), "Lỗi");
    EXPECT_EQ(packet.Remaining(), 0u);
}

TEST(IncomingPacket, NumbersAreSignedBigEndian) {
    IncomingPacket packet(
        Hex("00 00  FF  7F  FF FE  80 00 00 00  FF FF FF FF FF FF FF FE  01 02 03 04 05 06 07 08"));
    EXPECT_EQ(packet.ReadByte(), -1);
    EXPECT_EQ(packet.ReadByte(), 127);
    EXPECT_EQ(packet.ReadInt16(), -2);
    EXPECT_EQ(packet.ReadInt32(), INT32_MIN);
    EXPECT_EQ(packet.ReadInt64(), -2);
    EXPECT_EQ(packet.ReadInt64(), 0x0102030405060708);
}

TEST(IncomingPacket, PeekReturnsTheByteWithoutConsumingIt) {
    IncomingPacket packet(Hex("00 00 FF 05"));
    EXPECT_EQ(packet.ReadByte(true), -1);
    EXPECT_EQ(packet.ReadByte(), -1);
    EXPECT_EQ(packet.Remaining(), 1u);
}

TEST(IncomingPacket, StringLengthIsUnsignedAndHighBytesReadAsQuestionMarks) {
    std::vector<std::uint8_t> frame = Hex("00 00 C8");
    frame.insert(frame.end(), 199, 'a');
    frame.push_back(0xE9);
    IncomingPacket packet(frame);
    const std::string text = packet.ReadString();
    ASSERT_EQ(text.size(), 200u);
    EXPECT_EQ(text.substr(0, 199), std::string(199, 'a'));
    EXPECT_EQ(text.back(), '?');
    EXPECT_EQ(packet.Remaining(), 0u);
}

TEST(IncomingPacket, ListsReadTheirCountThenTheirItems) {
    IncomingPacket packet(Hex("00 00  00 03 01 FF 80  00 02 00 01 00 61 00 00  00 00"));
    EXPECT_EQ(packet.ReadByteList(), (std::vector<std::int32_t>{1, -1, -128}));
    EXPECT_EQ(packet.ReadStringList(), (std::vector<std::string>{"a", ""}));
    EXPECT_TRUE(packet.ReadStringList().empty());
    EXPECT_EQ(packet.Remaining(), 0u);
}

TEST(IncomingPacket, UnpairedSurrogatesReadAsReplacementCharacters) {
    IncomingPacket packet(Hex("00 00 00 03 D8 00 00 41 DC 00"));
    EXPECT_EQ(packet.ReadUnicodeString(),
              "\uFFFD"
              "A"
              "\uFFFD");
}

TEST(IncomingPacket, TextsSurviveAWriteAndARead) {
    const std::vector<std::string> texts = {"Số lượt quay của bạn đã hết.", "\u0100\u0300",
                                            "\U0001F600 ok", "", "Mất kết nối"};
    OutgoingPacket out("CHAT.SEND");
    out.WriteCommand();
    for (const auto& text : texts) out.WriteUnicodeString(text);
    out.WriteString("Gold");
    out.WriteByteList({0, 127, -128});
    out.WriteInt16(-32768);
    out.WriteInt64(INT64_MIN);

    IncomingPacket in(out.ToBytes());
    EXPECT_EQ(in.CommandId(), 331);
    for (const auto& text : texts) EXPECT_EQ(in.ReadUnicodeString(), text);
    EXPECT_EQ(in.ReadString(), "Gold");
    EXPECT_EQ(in.ReadByteList(), (std::vector<std::int32_t>{0, 127, -128}));
    EXPECT_EQ(in.ReadInt16(), -32768);
    EXPECT_EQ(in.ReadInt64(), INT64_MIN);
    EXPECT_EQ(in.Remaining(), 0u);
}

// Every read that needs more than is left, or meets a negative count, fails
// and leaves the reader where it was.
enum class Read { Byte, Peek, Int16, Int32, Int64, String, Unicode, ByteList, StringList };

struct FailureCase {
    const char* name;
    const char* frame;
    Read read;
};

void Perform(IncomingPacket& packet, Read read) {
    switch (read) {
        case Read::Byte:
            packet.ReadByte();
            break;
        case Read::Peek:
            packet.ReadByte(true);
            break;
        case Read::Int16:
            packet.ReadInt16();
            break;
        case Read::Int32:
            packet.ReadInt32();
            break;
        case Read::Int64:
            packet.ReadInt64();
            break;
        case Read::String:
            packet.ReadString();
            break;
        case Read::Unicode:
            packet.ReadUnicodeString();
            break;
        case Read::ByteList:
            packet.ReadByteList();
            break;
        case Read::StringList:
            packet.ReadStringList();
            break;
    }
}

class IncomingPacketFailures : public ::testing::TestWithParam<FailureCase> {};

TEST_P(IncomingPacketFailures, FailsAndConsumesNothing) {
    IncomingPacket packet(Hex(GetParam().frame));
    const std::size_t before = packet.Remaining();
    EXPECT_THROW(Perform(packet, GetParam().read), PacketError);
    EXPECT_EQ(packet.Remaining(), before);
    EXPECT_EQ(ToHex(packet.CloneRemaining()),
              ToHex(Hex(std::string("00 00 ") + (GetParam().frame + 5))));
}

INSTANTIATE_TEST_SUITE_P(
    Reads, IncomingPacketFailures,
    ::testing::Values(FailureCase{"ByteOnTwoByteFrame", "01 4D", Read::Byte},
                      FailureCase{"PeekOnTwoByteFrame", "01 4D", Read::Peek},
                      FailureCase{"Int16Short", "01 4D 01", Read::Int16},
                      FailureCase{"Int32Short", "01 4D 01 02 03", Read::Int32},
                      FailureCase{"Int64Short", "01 4D 01 02 03 04 05 06 07", Read::Int64},
                      FailureCase{"StringWithoutLength", "01 4D", Read::String},
                      FailureCase{"StringPastEnd", "01 4D 05 61 62 63 64", Read::String},
                      FailureCase{"UnicodeCountShort", "01 4D 00", Read::Unicode},
                      FailureCase{"UnicodeCount8000", "01 4D 80 00 00 61", Read::Unicode},
                      FailureCase{"UnicodeCountFFFF", "01 4D FF FF", Read::Unicode},
                      FailureCase{"UnicodeOddTail", "01 4D 00 02 00 61 00", Read::Unicode},
                      FailureCase{"ByteListPastEnd", "01 4D 00 03 01 02", Read::ByteList},
                      FailureCase{"ByteListNegative", "01 4D FF FE 01 02", Read::ByteList},
                      FailureCase{"StringListSecondItemShort", "01 4D 00 02 00 01 00 61 00 05 00",
                                  Read::StringList},
                      FailureCase{"StringListNegative", "01 4D 80 01", Read::StringList},
                      FailureCase{"StringListHugeCount", "01 4D 7F FF 00 00", Read::StringList}),
    [](const ::testing::TestParamInfo<FailureCase>& info) { return info.param.name; });

TEST(IncomingPacket, FrameShorterThanTheIdCannotBeRead) {
    EXPECT_THROW(IncomingPacket(std::vector<std::uint8_t>{}), PacketError);
    EXPECT_THROW(IncomingPacket(Hex("01")), PacketError);
    IncomingPacket two(Hex("01 4D"));
    EXPECT_EQ(two.Remaining(), 0u);
    EXPECT_THROW(two.ReadByte(), PacketError);
}

TEST(IncomingPacket, CloneRemainingStartsWhereTheReaderStandsAndIsIndependent) {
    IncomingPacket packet(Hex("03 DF 09 00 01 00 61 2A"));
    EXPECT_EQ(packet.ReadByte(), 9);
    const auto copy = packet.CloneRemaining();
    EXPECT_EQ(ToHex(copy), "00 00 00 01 00 61 2A");
    EXPECT_EQ(packet.Remaining(), 5u);

    IncomingPacket first(copy);
    IncomingPacket second(copy);
    EXPECT_EQ(first.CommandId(), 0);
    EXPECT_EQ(first.ReadUnicodeString(), "a");
    EXPECT_EQ(first.ReadByte(), 42);
    EXPECT_EQ(second.ReadUnicodeString(), "a");
    EXPECT_EQ(packet.ReadUnicodeString(), "a");
}

TEST(IncomingPacket, CloneRemainingAtTheEndHoldsOnlyTheStandInId) {
    IncomingPacket packet(Hex("01 4D 07"));
    packet.ReadByte();
    const auto copy = packet.CloneRemaining();
    EXPECT_EQ(ToHex(copy), "00 00");
    IncomingPacket empty(copy);
    EXPECT_EQ(empty.Remaining(), 0u);
    EXPECT_THROW(empty.ReadByte(), PacketError);
}

TEST(IncomingPacket, TracedUnicodeReadLogsTheFieldBytes) {
    engine::LogCapture log;
    IncomingPacket packet(Hex("00 00 00 01 00 61 00 00"));
    EXPECT_EQ(packet.ReadUnicode(true), "a");
    EXPECT_EQ(packet.ReadUnicode(true), "");
    EXPECT_TRUE(log.Contains("IN RA NE0,97,")) << log.Text();
    EXPECT_TRUE(log.Contains("IN RA NEKHONG CO DATA")) << log.Text();

    log.Clear();
    IncomingPacket quiet(Hex("00 00 00 01 00 61"));
    EXPECT_EQ(quiet.ReadUnicode(false), "a");
    EXPECT_EQ(log.Text(), "");
}

}  // namespace
}  // namespace core
