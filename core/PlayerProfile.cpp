/*
 * Converts PLAYER_PROFILE and LIST_BET_AMT bodies to structs and back. Fields are found by
 * position alone, so the readers also consume values that no struct keeps, and the card writer
 * fills those places with zeros or empty texts. PlayerProfile::Read stops after the phone number,
 * while PlayerCardRecord::Read goes through the same opening fields and continues to the end of
 * the card. A broken profile reply throws, but bet levels that are cut short come back as no
 * value.
 */
#include "core/PlayerProfile.h"

#include <utility>

#include "core/PacketError.h"
#include "engine/Log.h"

namespace core {

OutgoingPacket PlayerProfile::Request(std::int64_t user_id) {
    OutgoingPacket packet("PLAYER_PROFILE");
    packet.WriteCommand();
    packet.WriteInt64(user_id);
    packet.WriteByte(15);
    packet.WriteString("");
    return packet;
}

PlayerProfile PlayerProfile::Read(IncomingPacket& reply) {
    PlayerProfile profile;
    profile.UserName = reply.ReadString();
    profile.DisplayName = reply.ReadUnicodeString();
    profile.Avatar = reply.ReadString();
    // These three reads only move the reader forward; without them Chip would be taken from the
    // bytes of the skipped fields.
    reply.ReadByte();
    reply.ReadString();
    reply.ReadUnicodeString();
    profile.Chip = reply.ReadInt64();
    profile.ManAmount = reply.ReadInt64();
    profile.PhoneNumber = reply.ReadString();
    return profile;
}

namespace {

// A Byte count read from the frame; a negative one is no list.
std::int32_t ReadCount(IncomingPacket& reply, const char* what) {
    // The check has to come before the callers' loops: a negative count would simply run them zero
    // times, and the reply would be read on as if the list were empty.
    const std::int32_t count = reply.ReadByte();
    if (count < 0) throw PacketError(std::string("PLAYER_PROFILE: a negative count of ") + what);
    return count;
}

}  // namespace

PlayerCardRecord PlayerCardRecord::Read(IncomingPacket& reply) {
    PlayerCardRecord card;
    // The reference lets the opening fields go straight into the card's own profile.
    PlayerProfile& profile = card.profile;
    profile.UserName = reply.ReadString();
    profile.DisplayName = reply.ReadUnicodeString();
    profile.Avatar = reply.ReadString();
    reply.ReadByte();
    // PlayerProfile::Read drops this String and the Unicode text after it; the card keeps both.
    card.about = reply.ReadString();
    card.status = reply.ReadUnicodeString();
    profile.Chip = reply.ReadInt64();
    profile.ManAmount = reply.ReadInt64();
    profile.PhoneNumber = reply.ReadString();
    reply.ReadString();
    reply.ReadString();
    card.note = reply.ReadString();
    // Six unused fields, from this Byte to the Int64, stand between the note and the first list.
    reply.ReadByte();
    reply.ReadString();
    reply.ReadUnicodeString();
    reply.ReadString();
    reply.ReadUnicodeString();
    reply.ReadInt64();
    // The count is read once, in the loop's initializer, just before the first entry. The entries
    // are consumed without being stored, because the next list starts where this one ends.
    for (std::int32_t i = 0, n = ReadCount(reply, "pairs"); i < n; ++i) {
        reply.ReadString();
        reply.ReadString();
    }
    // Each group is six texts, so a count of 2 skips twelve fields.
    for (std::int32_t i = 0, n = ReadCount(reply, "groups"); i < n; ++i) {
        reply.ReadString();
        reply.ReadUnicodeString();
        reply.ReadUnicodeString();
        reply.ReadString();
        reply.ReadUnicodeString();
        reply.ReadString();
    }
    for (std::int32_t i = 0, n = ReadCount(reply, "game records"); i < n; ++i) {
        PlayerGameRecord game;
        game.gameCode = reply.ReadString();
        // Two Unicode texts between the game code and the counters are skipped.
        reply.ReadUnicodeString();
        reply.ReadUnicodeString();
        game.firstCount = reply.ReadInt32();
        game.secondCount = reply.ReadInt32();
        game.thirdCount = reply.ReadInt32();
        game.level = reply.ReadInt16();
        game.amount = reply.ReadInt64();
        game.progress = reply.ReadInt64();
        game.progressTarget = reply.ReadInt64();
        card.games.push_back(std::move(game));
    }
    card.isFriend = reply.ReadByte() == 1;
    // A reply may end right after the friend flag. Reading the achievement count without this
    // check would throw and lose a card that is otherwise complete.
    if (reply.Remaining() == 0) return card;
    for (std::int32_t i = 0, n = ReadCount(reply, "achievements"); i < n; ++i) {
        PlayerAchievement achievement;
        achievement.picture = reply.ReadString();
        achievement.title = reply.ReadUnicodeString();
        achievement.description = reply.ReadUnicodeString();
        achievement.pictureNumber = reply.ReadInt64();
        achievement.date = reply.ReadInt64();
        achievement.gameCode = reply.ReadString();
        card.achievements.push_back(std::move(achievement));
    }
    return card;
}

// Mirrors PlayerCardRecord::Read field for field, so a change of order or width in one needs the
// same change in the other. Values that Read discards are not kept in the record, and a card that
// is read and written again carries placeholders there.
void PlayerCardRecord::Write(OutgoingPacket& reply) const {
    reply.WriteString(profile.UserName);
    reply.WriteUnicodeString(profile.DisplayName);
    reply.WriteString(profile.Avatar);
    reply.WriteByte(0);
    reply.WriteString(about);
    reply.WriteUnicodeString(status);
    reply.WriteInt64(profile.Chip);
    reply.WriteInt64(profile.ManAmount);
    reply.WriteString(profile.PhoneNumber);
    reply.WriteString("");
    reply.WriteString("");
    reply.WriteString(note);
    reply.WriteByte(0);
    reply.WriteString("");
    reply.WriteUnicodeString("");
    reply.WriteString("");
    reply.WriteUnicodeString("");
    reply.WriteInt64(0);
    // Zero counts for the pairs and the groups, so both skipping loops in Read run no times.
    reply.WriteByte(0);
    reply.WriteByte(0);
    reply.WriteByte(static_cast<std::int32_t>(games.size()));
    for (const PlayerGameRecord& game : games) {
        reply.WriteString(game.gameCode);
        reply.WriteUnicodeString("");
        reply.WriteUnicodeString("");
        reply.WriteInt32(game.firstCount);
        reply.WriteInt32(game.secondCount);
        reply.WriteInt32(game.thirdCount);
        reply.WriteInt16(game.level);
        reply.WriteInt64(game.amount);
        reply.WriteInt64(game.progress);
        reply.WriteInt64(game.progressTarget);
    }
    reply.WriteByte(isFriend ? 1 : 0);
    // Without achievements even their count is left out, and the frame ends at the friend flag,
    // which Read accepts as a complete card.
    if (achievements.empty()) return;
    reply.WriteByte(static_cast<std::int32_t>(achievements.size()));
    for (const PlayerAchievement& achievement : achievements) {
        reply.WriteString(achievement.picture);
        reply.WriteUnicodeString(achievement.title);
        reply.WriteUnicodeString(achievement.description);
        reply.WriteInt64(achievement.pictureNumber);
        reply.WriteInt64(achievement.date);
        reply.WriteString(achievement.gameCode);
    }
}

// All amounts come before all flags, not in pairs. Levels 100 and 500 with only the second open
// give the count 2, then the Int32 values 100, 500, 0 and 1, which is 17 bytes.
void BetLevels::Write(OutgoingPacket& reply) const {
    reply.WriteByte(static_cast<std::int32_t>(amounts.size()));
    for (std::int32_t amount : amounts) reply.WriteInt32(amount);
    for (bool flag : open) reply.WriteInt32(flag ? 1 : 0);
}

std::optional<BetLevels> BetLevels::Read(IncomingPacket& reply) {
    const std::int32_t count = reply.ReadByte();
    // An amount takes four bytes, so a count of 3 with 11 bytes left is refused before any amount
    // is read. The sign is tested first because a negative count would turn into a huge size in
    // the cast.
    if (count < 0 || reply.Remaining() < static_cast<std::size_t>(count) * 4) {
        engine::Log::Warning("LIST_BET_AMT: " + std::to_string(count) +
                             " levels that the reply does not hold; the levels are not used");
        return std::nullopt;
    }
    BetLevels levels;
    for (std::int32_t i = 0; i < count; ++i) levels.amounts.push_back(reply.ReadInt32());
    // Flags are taken all together or not at all: with 3 levels and 8 bytes left, open stays empty
    // instead of holding two flags. A count of 0 passes both checks and gives empty lists.
    if (reply.Remaining() < static_cast<std::size_t>(count) * 4) return levels;
    for (std::int32_t i = 0; i < count; ++i) levels.open.push_back(reply.ReadInt32() == 1);
    return levels;
}

}  // namespace core
