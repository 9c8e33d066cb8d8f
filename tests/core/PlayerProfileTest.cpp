/*
 * Checks the profile, card and bet-level messages against the field order on the wire. The profile
 * reply is written field by field by hand, while the card is written and read back by
 * PlayerCardRecord itself. Broken input is reported in two ways: the profile and card readers
 * throw PacketError, whereas BetLevels::Read returns an empty optional. Some trailing data is
 * optional, and its presence is told by whether bytes remain in the reply.
 */
#include "core/PlayerProfile.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <optional>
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
    // This byte and the next two strings are the fields the profile does not keep. They sit
    // between the avatar and the chips, so skipping one with the wrong kind would garble Chip.
    reply.WriteByte(3);
    reply.WriteString("vip");
    reply.WriteUnicodeString("Hà Nội");
    // Too large for 32 bits, so a reader that took an Int32 here would be caught.
    reply.WriteInt64(1234567890123);
    reply.WriteInt64(-5);
    reply.WriteString("0900000000");
    return reply;
}

TEST(PlayerProfile, RequestCarriesUserIdThenByteFifteenThenAnEmptyString) {
    const OutgoingPacket request = PlayerProfile::Request(0x0102030405060708);
    // The user id has eight different bytes, so a reordered or shortened Int64 would be visible.
    // The final 00 is the empty string's one-byte count.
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
    // The string's count still says ten characters while nine are left, so the very last read
    // fails.
    frame.pop_back();  // the phone number's last byte
    IncomingPacket reply(std::move(frame));
    EXPECT_THROW(PlayerProfile::Read(reply), PacketError);
}

TEST(PlayerCardRecord, ReadsTheWholeCardAndTheAchievementsWhenTheReplyGoesOn) {
    PlayerCardRecord written;
    written.profile.UserName = "lan99";
    written.profile.DisplayName = "Lan Ngọc";
    written.profile.Chip = 5000;
    written.about = "ab";
    written.status = "Đang chơi";
    written.note = "cd";
    // The second record is mostly zeros, so it takes up space in the list without resembling the
    // first.
    written.games = {{"xiangqi", 3, 2, 1, 4, 900, 30, 100}, {"maubinh", 0, 0, 0, 1, 0, 0, 1}};
    written.isFriend = true;
    // The reply without achievements ends right after the friend flag, and Read must take that as
    // an empty list and not as a short reply.
    for (bool with_achievements : {false, true}) {
        SCOPED_TRACE(with_achievements);
        // The record is reused for both passes, so the list is reset before each one.
        written.achievements.clear();
        if (with_achievements) written.achievements = {{"cup", "Vô địch", "Thắng 10 ván", 7, 1700000000, "chess"}};
        OutgoingPacket reply("PLAYER_PROFILE");
        reply.WriteCommand();
        written.Write(reply);
        IncomingPacket packet(reply.ToBytes());
        const PlayerCardRecord read = PlayerCardRecord::Read(packet);
        // Shows that Read consumed all that Write produced, in the pass with achievements and in
        // the one without.
        EXPECT_EQ(packet.Remaining(), 0u);
        EXPECT_EQ(read.profile.DisplayName, "Lan Ngọc");
        EXPECT_EQ(read.profile.Chip, 5000);
        EXPECT_EQ(read.status, "Đang chơi");
        EXPECT_EQ(read.note, "cd");
        ASSERT_EQ(read.games.size(), 2u);
        EXPECT_EQ(read.games[0].progressTarget, 100);
        EXPECT_EQ(read.games[0].level, 4);
        EXPECT_TRUE(read.isFriend);
        ASSERT_EQ(read.achievements.size(), with_achievements ? 1u : 0u);
        if (with_achievements) {
            EXPECT_EQ(read.achievements[0].gameCode, "chess");
        }
    }
}

TEST(PlayerCardRecord, AShortReplyOrANegativeCountThrows) {
    OutgoingPacket reply("PLAYER_PROFILE");
    reply.WriteCommand();
    // An empty card ends in two single bytes, the game-record count and the friend flag, and the
    // edits below rely on that.
    PlayerCardRecord().Write(reply);
    std::vector<std::uint8_t> cut = reply.ToBytes();
    cut.pop_back();  // the friend flag
    IncomingPacket short_reply(cut);
    EXPECT_THROW(PlayerCardRecord::Read(short_reply), PacketError);
    std::vector<std::uint8_t> negative = reply.ToBytes();
    // FF is read as the signed byte -1, which must be refused before it is used as a list length.
    negative[negative.size() - 2] = 0xFF;  // the game-record count
    IncomingPacket bad_count(negative);
    EXPECT_THROW(PlayerCardRecord::Read(bad_count), PacketError);
}

TEST(BetLevels, AmountsAndTheirFlagsAsTheReplyHoldsThem) {
    struct Case {
        const char* what;
        std::vector<std::int32_t> body;  // the Int32 fields after the count
        std::int32_t count;
        // An empty optional means Read must refuse the reply; an empty vector means a valid reply
        // without levels.
        std::optional<std::vector<std::int32_t>> amounts;
        // How many open flags are expected; 0 when the reply stops after the amounts.
        std::size_t flags;
    };
    const std::vector<Case> cases = {
        {"amounts and flags", {100, 500, 1, 0}, 2, std::vector<std::int32_t>{100, 500}, 2},
        {"amounts only", {100, 500}, 2, std::vector<std::int32_t>{100, 500}, 0},
        {"no levels", {}, 0, std::vector<std::int32_t>{}, 0},
        {"amounts cut short", {100}, 2, std::nullopt, 0},
        {"a negative count", {100}, -1, std::nullopt, 0},
    };
    for (const Case& c : cases) {
        OutgoingPacket reply("LIST_BET_AMT");
        reply.WriteCommand();
        // The count is a single byte, so -1 travels as FF.
        reply.WriteByte(c.count);
        for (std::int32_t v : c.body) reply.WriteInt32(v);
        IncomingPacket packet(reply.ToBytes());
        const std::optional<BetLevels> levels = BetLevels::Read(packet);
        // Must be an ASSERT: the comparison below dereferences c.amounts, which is valid only if
        // both sides have a value.
        ASSERT_EQ(levels.has_value(), c.amounts.has_value()) << c.what;
        if (!levels) continue;
        EXPECT_EQ(levels->amounts, *c.amounts) << c.what;
        EXPECT_EQ(levels->open.size(), c.flags) << c.what;
    }
    // On the wire all amounts come first and then all flags, each flag as a full Int32: the count
    // 2, then 1000, 5000, 1, 0.
    BetLevels written{{1000, 5000}, {true, false}};
    OutgoingPacket reply("LIST_BET_AMT");
    reply.WriteCommand();
    written.Write(reply);
    // The expected frame is built from single fields, because a mistake made alike in Write and
    // Read would go unnoticed in a round trip.
    EXPECT_EQ(ToHex(reply.ToBytes()), ToHex([] {
                  OutgoingPacket expected("LIST_BET_AMT");
                  expected.WriteCommand();
                  expected.WriteByte(2);
                  for (std::int32_t v : {1000, 5000, 1, 0}) expected.WriteInt32(v);
                  return expected.ToBytes();
              }()));
}

}  // namespace
}  // namespace core
