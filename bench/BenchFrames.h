#pragma once

// Frames that more than one benchmark program builds, so that every program
// measures the same bytes.

#include <cstdint>
#include <vector>

#include "core/OutgoingPacket.h"

namespace bench {

// A successful login reply of a typical player: status, user id, account
// and display name, both balances and a phone number.
inline std::vector<std::uint8_t> LoginReplyFrame() {
    core::OutgoingPacket packet("LOGIN_EX");
    packet.WriteCommand();
    packet.WriteByte(0);
    packet.WriteInt64(1234567);
    packet.WriteString("player_one");
    packet.WriteUnicodeString("Người chơi số một");
    packet.WriteInt64(98'765'432'100);
    packet.WriteInt64(1'000'000);
    packet.WriteString("0912345678");
    return packet.ToBytes();
}

}  // namespace bench
