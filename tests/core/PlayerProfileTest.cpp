#include "core/PlayerProfile.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <utility>
#include <vector>

#include "core/IncomingPacket.h"
#include "core/OutgoingPacket.h"
#include "core/PacketError.h"
#include "tests/core/HexBytes.h"

namespace core {
namespace {

using test::ToHex;

// A whole reply as the server sends it, the three unused fields filled so
// that a reader which skipped the wrong kinds would land off the fields.
OutgoingPacket FullReply() {
    OutgoingPacket reply("PLAYER_PROFILE");
    reply.WriteCommand();
    reply.WriteString("lan99");
    reply.WriteUnicodeString("Lan Ngọc");
    reply.WriteString("a7");
    reply.WriteByte(3);
    reply.WriteString("vip");
    reply.WriteUnicodeString("Hà Nội");
    reply.WriteInt64(1234567890123);
    reply.WriteInt64(-5);
    reply.WriteString("0900000000");
    return reply;
}

TEST(PlayerProfile, RequestCarriesUserIdThenByteFifteenThenAnEmptyString) {
    const OutgoingPacket request = PlayerProfile::Request(0x0102030405060708);
    EXPECT_EQ(ToHex(request.ToBytes()), "02 5C 01 02 03 04 05 06 07 08 0F 00");
}

TEST(PlayerProfile, ReadsEveryFieldAndSkipsTheThreeUnused) {
    IncomingPacket reply(FullReply().ToBytes());
    const PlayerProfile profile = PlayerProfile::Read(reply);
    EXPECT_EQ(profile.UserName, "lan99");
    EXPECT_EQ(profile.DisplayName, "Lan Ngọc");
    EXPECT_EQ(profile.Avatar, "a7");
    EXPECT_EQ(profile.Chip, 1234567890123);
    EXPECT_EQ(profile.ManAmount, -5);
    EXPECT_EQ(profile.PhoneNumber, "0900000000");
    EXPECT_EQ(reply.Remaining(), 0u);
}

TEST(PlayerProfile, ShortReplyThrowsBeforeReturningAnything) {
    std::vector<std::uint8_t> frame = FullReply().ToBytes();
    frame.pop_back();  // the phone number's last byte
    IncomingPacket reply(std::move(frame));
    EXPECT_THROW(PlayerProfile::Read(reply), PacketError);
}

}  // namespace
}  // namespace core
