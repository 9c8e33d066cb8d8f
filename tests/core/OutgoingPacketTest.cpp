/*
 * Pins the byte layout of each packet field. A packet looks up its command id when constructed,
 * but the id enters the buffer only through WriteCommand, which therefore has to come before the
 * fields. The table-driven cases write one field or a few and compare the whole frame as hex. A
 * second table writes the longest value that fits and then one that is a unit longer, which must
 * throw and leave the buffer as it was. The remaining tests cover the id lookup, the length check
 * for typed texts, a very long list and the byte-pair swap.
 */
#include "core/OutgoingPacket.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "core/CommandTable.h"
#include "core/IncomingPacket.h"
#include "core/PacketError.h"
#include "tests/core/HexBytes.h"

namespace core {
namespace {

using test::Hex;
using test::ToHex;

// "CHAT.LOAD" is command 333 (0x014D) in every case below.
struct WriteCase {
    // Becomes the suffix of the generated test's name, so it must be unique in the table and hold
    // only letters, digits and underscores.
    const char* name;
    std::function<void(OutgoingPacket&)> write;
    const char* expected;  // the whole frame, id included
};

class OutgoingPacketWrites : public ::testing::TestWithParam<WriteCase> {};

TEST_P(OutgoingPacketWrites, AppendsTheFieldBigEndianAfterTheId) {
    const WriteCase& c = GetParam();
    OutgoingPacket packet("CHAT.LOAD");
    packet.WriteCommand();
    c.write(packet);
    // The expected text goes through Hex and ToHex as well, so both sides share one spacing and
    // letter case and a failure prints readable bytes.
    EXPECT_EQ(ToHex(packet.ToBytes()), ToHex(Hex(c.expected)));
}

// Some expectations worked out: 70000 is 0x11170, so its low 16 bits are 11 70. "đi" is three
// UTF-8 bytes but two characters, so the narrow string has count 2 and sends 3F for the "đ".
// U+1F600 lies outside the 16-bit range and becomes the pair D83D DE00, which makes its count 2
// for one visible character.
INSTANTIATE_TEST_SUITE_P(
    Fields, OutgoingPacketWrites,
    ::testing::Values(
        WriteCase{"CommandOnly", [](OutgoingPacket&) {}, "01 4D"},
        WriteCase{"WorkedRequest",
                  [](OutgoingPacket& p) {
                      // The byte 01 is followed by the text's two-byte count 00 02, then two bytes
                      // for each letter: 00 61 and 00 62.
                      p.WriteByte(1);
                      p.WriteUnicodeString("ab");
                  },
                  "01 4D 01 00 02 00 61 00 62"},
        WriteCase{"BytePositive", [](OutgoingPacket& p) { p.WriteByte(127); }, "01 4D 7F"},
        WriteCase{"ByteKeepsLow8Bits", [](OutgoingPacket& p) { p.WriteByte(300); }, "01 4D 2C"},
        WriteCase{"ByteMinusOne", [](OutgoingPacket& p) { p.WriteByte(-1); }, "01 4D FF"},
        WriteCase{"Int16KeepsLow16Bits", [](OutgoingPacket& p) { p.WriteInt16(70000); },
                  "01 4D 11 70"},
        WriteCase{"Int16Negative", [](OutgoingPacket& p) { p.WriteInt16(-2); }, "01 4D FF FE"},
        WriteCase{"Int32", [](OutgoingPacket& p) { p.WriteInt32(5); }, "01 4D 00 00 00 05"},
        WriteCase{"Int32Minimum", [](OutgoingPacket& p) { p.WriteInt32(INT32_MIN); },
                  "01 4D 80 00 00 00"},
        WriteCase{"Int64Negative", [](OutgoingPacket& p) { p.WriteInt64(-2); },
                  "01 4D FF FF FF FF FF FF FF FE"},
        WriteCase{"Int64Large", [](OutgoingPacket& p) { p.WriteInt64(0x0102030405060708); },
                  "01 4D 01 02 03 04 05 06 07 08"},
        WriteCase{"StringAscii", [](OutgoingPacket& p) { p.WriteString("Gold"); },
                  "01 4D 04 47 6F 6C 64"},
        WriteCase{"StringEmpty", [](OutgoingPacket& p) { p.WriteString(""); }, "01 4D 00"},
        WriteCase{"StringNonAsciiIsQuestionMark", [](OutgoingPacket& p) { p.WriteString("đi"); },
                  "01 4D 02 3F 69"},
        WriteCase{"StringMalformedByteIsQuestionMark",
                  [](OutgoingPacket& p) { p.WriteString("a\xFF"); }, "01 4D 02 61 3F"},
        WriteCase{"LongString", [](OutgoingPacket& p) { p.WriteLongString("Lỗi"); },
                  "01 4D 00 00 00 03 4C 3F 69"},
        WriteCase{"UnicodeEmpty", [](OutgoingPacket& p) { p.WriteUnicodeString(""); },
                  "01 4D 00 00"},
        WriteCase{"UnicodeVietnamese", [](OutgoingPacket& p) { p.WriteUnicodeString("Lỗi"); },
                  "01 4D 00 03 00 4C 1E D7 00 69"},
        WriteCase{"UnicodeLowByteZero",
                  [](OutgoingPacket& p) { p.WriteUnicodeString("\u0100\u0300"); },
                  "01 4D 00 02 01 00 03 00"},
        WriteCase{"UnicodeSurrogatePair",
                  [](OutgoingPacket& p) { p.WriteUnicodeString("\U0001F600"); },
                  "01 4D 00 02 D8 3D DE 00"},
        WriteCase{"UnicodeMalformedUtf8IsReplaced",
                  [](OutgoingPacket& p) { p.WriteUnicodeString("\xFF"); }, "01 4D 00 01 FF FD"},
        WriteCase{"ByteList",
                  [](OutgoingPacket& p) {
                      // The count takes two bytes, then each element gives its low 8 bits: 1 is
                      // 01, -1 is FF, and 300 (0x12C) is 2C.
                      p.WriteByteList({1, -1, 300});
                  },
                  "01 4D 00 03 01 FF 2C"},
        WriteCase{"ByteListEmpty", [](OutgoingPacket& p) { p.WriteByteList({}); }, "01 4D 00 00"}),
    [](const ::testing::TestParamInfo<WriteCase>& info) { return info.param.name; });

TEST(OutgoingPacket, ConstructorTakesTheIdFromTheTableAndAppendsNothing) {
    OutgoingPacket packet("APP.MAINTAIN");
    // 1125 is 0x0465, the two bytes expected below once WriteCommand has run.
    EXPECT_EQ(packet.CommandId(), 1125);
    EXPECT_TRUE(packet.ToBytes().empty());
    packet.WriteCommand();
    EXPECT_EQ(ToHex(packet.ToBytes()), "04 65");
}

TEST(OutgoingPacket, UnknownCommandFailsConstruction) {
    // The name is checked on construction, so a misspelt command fails before a field can be
    // written.
    EXPECT_THROW(OutgoingPacket("NO.SUCH_COMMAND"), UnknownCommandError);
}

TEST(OutgoingPacket, UnicodeOf300CharactersHasCount012C) {
    // WriteCommand is left out, so the first two bytes are the count itself. 300 is 0x012C, where
    // both bytes are non-zero and differ, so a swapped or one-byte count would show.
    OutgoingPacket packet("CHAT.SEND");
    packet.WriteUnicodeString(std::string(300, 'x'));
    const auto bytes = packet.ToBytes();
    ASSERT_EQ(bytes.size(), 2u + 600u);
    EXPECT_EQ(bytes[0], 0x01);
    EXPECT_EQ(bytes[1], 0x2C);
}

// Typed texts are checked before sending: the limit counts UTF-16 code
// units, so a text of many UTF-8 bytes may still fit.
TEST(OutgoingPacket, FitsUnicodeStringCountsCodeUnits) {
    EXPECT_TRUE(OutgoingPacket::FitsUnicodeString(""));
    // 32767 is the largest value of a signed 16-bit count, so 32768 is the first length refused.
    EXPECT_TRUE(OutgoingPacket::FitsUnicodeString(std::string(32767, 'x')));
    EXPECT_FALSE(OutgoingPacket::FitsUnicodeString(std::string(32768, 'x')));
    std::string vietnamese;
    // The text grows to 98301 bytes, so a check on the string's byte size would wrongly refuse it.
    for (int i = 0; i < 32767; ++i) vietnamese += "ệ";  // 3 bytes, 1 unit
    EXPECT_TRUE(OutgoingPacket::FitsUnicodeString(vietnamese));
    std::string faces;
    // 16384 characters of two units each make 32768, one over the limit, although the number of
    // characters is well below it.
    for (int i = 0; i < 16384; ++i) faces += "\U0001F600";  // 4 bytes, 2 units
    EXPECT_FALSE(OutgoingPacket::FitsUnicodeString(faces));
}

// The longest list the wire carries, built as the peer builds a big reply (a
// count, then that many Unicode texts), comes back whole. Building it once
// took minutes: every text reallocated the whole packet.
TEST(OutgoingPacket, TheLongestListOfTextsIsWrittenWhole) {
    OutgoingPacket packet("CHAT.SEND");
    packet.WriteCommand();
    // ReadStringList takes this two-byte count first, so it must equal the number of texts written
    // by the loop.
    packet.WriteInt16(32767);
    // The running number makes each text different, so a lost or repeated one shifts the last
    // entry checked below.
    for (int i = 0; i < 32767; ++i) packet.WriteUnicodeString("người chơi " + std::to_string(i));
    IncomingPacket reply(packet.ToBytes());
    const std::vector<std::string> texts = reply.ReadStringList();
    ASSERT_EQ(texts.size(), 32767u);
    EXPECT_EQ(texts.front(), "người chơi 0");
    EXPECT_EQ(texts.back(), "người chơi 32766");
    EXPECT_EQ(reply.Remaining(), 0u);
}

// Fields that cannot carry their value are refused whole: the packet keeps
// exactly what it had, so nothing half-written can ever be sent.
struct LimitCase {
    // Also the generated test's name, under the same naming rule as in WriteCase.
    const char* name;
    std::function<void(OutgoingPacket&)> fits;
    std::function<void(OutgoingPacket&)> too_long;
};

class OutgoingPacketLimits : public ::testing::TestWithParam<LimitCase> {};

TEST_P(OutgoingPacketLimits, LongestValueFitsAndOneMoreIsRefused) {
    OutgoingPacket packet("CHAT.SEND");
    packet.WriteCommand();
    GetParam().fits(packet);
    // Taken after the fitting value is written, so the refusal is tested on a packet with content.
    // A count appended before the length check would show up as extra bytes in the comparison.
    const auto before = packet.ToBytes();
    EXPECT_THROW(GetParam().too_long(packet), PacketError);
    EXPECT_EQ(packet.ToBytes(), before);
}

// The narrow string has a one-byte count and so ends at 255; the Unicode text and the byte list
// have two-byte counts and end at 32767.
INSTANTIATE_TEST_SUITE_P(
    Fields, OutgoingPacketLimits,
    ::testing::Values(
        LimitCase{"String", [](OutgoingPacket& p) { p.WriteString(std::string(255, 'a')); },
                  [](OutgoingPacket& p) { p.WriteString(std::string(256, 'a')); }},
        LimitCase{"StringCountsCharactersAsSent",
                  [](OutgoingPacket& p) {
                      std::string text;
                      // The limit applies after characters are replaced: counting the 510 input
                      // bytes would refuse a text that is sent as 255.
                      for (int i = 0; i < 255; ++i) text += "đ";  // 510 bytes, 255 "?"
                      p.WriteString(text);
                  },
                  [](OutgoingPacket& p) {
                      std::string text;
                      for (int i = 0; i < 256; ++i) text += "đ";
                      p.WriteString(text);
                  }},
        LimitCase{"Unicode",
                  [](OutgoingPacket& p) { p.WriteUnicodeString(std::string(32767, 'a')); },
                  [](OutgoingPacket& p) { p.WriteUnicodeString(std::string(32768, 'a')); }},
        LimitCase{"ByteList",
                  [](OutgoingPacket& p) { p.WriteByteList(std::vector<std::int32_t>(32767, 1)); },
                  [](OutgoingPacket& p) { p.WriteByteList(std::vector<std::int32_t>(32768, 1)); }}),
    [](const ::testing::TestParamInfo<LimitCase>& info) { return info.param.name; });

TEST(OutgoingPacket, ToBytesTwiceGivesEqualArrays) {
    OutgoingPacket packet("LOGIN");
    packet.WriteCommand();
    packet.WriteInt32(7);
    // ToBytes leaves the packet unchanged, so a frame can be taken more than once.
    EXPECT_EQ(packet.ToBytes(), packet.ToBytes());
    // Two bytes of id and four of Int32.
    EXPECT_EQ(packet.Size(), 6u);
}

TEST(OutgoingPacket, SwapBytePairsSwapsPairsAndLeavesATrailingByte) {
    // The letters "ab" as little-endian UTF-16; swapping each pair in place gives the big-endian
    // order used on the wire.
    auto even = Hex("61 00 62 00");
    OutgoingPacket::SwapBytePairs(even);
    EXPECT_EQ(ToHex(even), "00 61 00 62");

    // 03 has no partner and stays where it is; the loop must not reach past the end for one.
    auto odd = Hex("01 02 03");
    OutgoingPacket::SwapBytePairs(odd);
    EXPECT_EQ(ToHex(odd), "02 01 03");

    // With an unsigned size, a loop bound of size minus one would wrap around here, so the empty
    // case needs its own check.
    std::vector<std::uint8_t> empty;
    OutgoingPacket::SwapBytePairs(empty);
    EXPECT_TRUE(empty.empty());
}

}  // namespace
}  // namespace core
