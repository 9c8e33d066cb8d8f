#pragma once

// The player's profile as the PLAYER_PROFILE reply carries it. Several
// screens ask for it with the same request and read the reply in the same
// layout, so both live here once; what each screen then does with the values
// stays with that screen.

#include <cstdint>
#include <string>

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

}  // namespace core
