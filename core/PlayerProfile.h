#pragma once

// The player's profile as the PLAYER_PROFILE reply carries it. Several
// screens ask for it with the same request and read the reply in the same
// layout, so both live here once; what each screen then does with the values
// stays with that screen. The player card's whole record and the bet levels
// of LIST_BET_AMT, read by the lobby's table list and every table, are read
// here once too.

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "core/IncomingPacket.h"
#include "core/OutgoingPacket.h"

namespace core {

struct PlayerProfile {
    std::string UserName;     // account name (ASCII)
    std::string DisplayName;  // Unicode
    std::string Avatar;
    std::int64_t Chip = 0;       // Gold balance
    std::int64_t ManAmount = 0;  // Man balance
    std::string PhoneNumber;

    // The request for the profile of `user_id`: Int64 user id, Byte 15 and an
    // empty String, command id already written.
    static OutgoingPacket Request(std::int64_t user_id);

    // Reads the reply's fields in order: String account name, Unicode display
    // name, String avatar, three fields that no screen uses (Byte, String,
    // Unicode), Int64 Gold, Int64 Man and String phone number. Every field is
    // read before this returns, so a short or broken reply throws PacketError
    // before the caller has stored anything.
    static PlayerProfile Read(IncomingPacket& reply);
};

// One game's record on a player card.
struct PlayerGameRecord {
    std::string gameCode;
    std::int32_t firstCount = 0;
    std::int32_t secondCount = 0;
    std::int32_t thirdCount = 0;
    std::int32_t level = 0;
    std::int64_t amount = 0;
    std::int64_t progress = 0;
    std::int64_t progressTarget = 0;
};

// One achievement on a player card.
struct PlayerAchievement {
    std::string picture;
    std::string title;        // Unicode
    std::string description;  // Unicode
    std::int64_t pictureNumber = 0;
    std::int64_t date = 0;
    std::string gameCode;
};

// The whole PLAYER_PROFILE reply as a player card reads it: the profile,
// the card's texts, the per-game records, the friend flag and, when the
// reply goes on, the achievements. The card tables use the friend flag;
// the board tables' player popup uses the rest. Every field is read before
// this returns, so a short reply or a negative count throws PacketError.
struct PlayerCardRecord {
    PlayerProfile profile;
    std::string about;   // the String after the profile's first Byte
    std::string status;  // Unicode
    std::string note;    // the String after the phone number and two more
    std::vector<PlayerGameRecord> games;
    bool isFriend = false;
    std::vector<PlayerAchievement> achievements;

    static PlayerCardRecord Read(IncomingPacket& reply);
    // The reply's body as the server writes it (the fields no card reads empty).
    void Write(OutgoingPacket& reply) const;
};

// LIST_BET_AMT: Byte n, n Int32 amounts, then n Int32 flags (1: the level
// is open). The tables read the amounts; the table list the flags too.
struct BetLevels {
    std::vector<std::int32_t> amounts;
    // One flag per amount; empty when the reply ends after the amounts.
    std::vector<bool> open;

    // Null (with a log line) for a negative count or amounts cut short.
    static std::optional<BetLevels> Read(IncomingPacket& reply);
    // The reply's body as the server writes it (flags only when `open` has them).
    void Write(OutgoingPacket& reply) const;
};

}  // namespace core
