#pragma once

// The Lucky Wheel's rules and commands: where the wheel stops for the
// server's segment, the pot of a mini game in the pot push, and the
// wheel's requests and readers with the server's side of each (for the
// tests and the local peer).

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "core/IncomingPacket.h"
#include "core/OutgoingPacket.h"
#include "shell/MatchHistory.h"

namespace minigames {

inline constexpr int kWheelSegments = 12;

// The angle (degrees about z) the wheel turns to for `segment` (0 to 11),
// with the random inset `inset` (3 to 26 degrees into the segment's band),
// `turns` whole turns back (4 to 6) and `quaternion_z`, the z component of
// the wheel's rotation now. At rest the wheel's angle modulo 360 is
// 30 × segment + 90 + inset.
float WheelStopAngle(int segment, int inset, int turns, float quaternion_z);

// The pots of `game` in a pot push's copy (int8 g; g × (UTF-16 code; int8 n;
// n × (int32 bet; int32 pot)))): the (bet, pot) pairs of its entry, or
// nothing when the push has none for it. Throws core::PacketError for a
// copy cut short.
std::optional<std::vector<std::pair<std::int32_t, std::int32_t>>> PotsOf(
    core::IncomingPacket copy, std::string_view game);

struct WheelSpin {
    int segment = 0;
    std::int32_t prize = 0;
    bool jackpot = false;
    std::int64_t number = 0;
};
struct WheelPackage {
    int quantity = 0;
    std::int32_t price = 0;
};

core::OutgoingPacket RemainSpinRequest();
core::OutgoingPacket WheelPackagesRequest();
core::OutgoingPacket SpinWheelRequest();
core::OutgoingPacket BuySpinsRequest(int quantity);
// The history request of a mini game: its code, page 1, no dates
// (shell/MatchHistory.h holds the command's codec).
core::OutgoingPacket MiniGameHistoryRequest(std::string_view game);

// GET_REMAIN_SPIN: spins left and the jackpot.
std::pair<std::int32_t, std::int32_t> ReadRemainSpin(core::IncomingPacket& reply);
std::vector<WheelPackage> ReadWheelPackages(core::IncomingPacket& reply);
// A segment outside 0 to 11 throws core::PacketError.
WheelSpin ReadWheelSpin(core::IncomingPacket& reply);

std::vector<std::uint8_t> RemainSpinReply(std::int32_t spins, std::int32_t jackpot);
std::vector<std::uint8_t> WheelPackagesReply(const std::vector<WheelPackage>& packages);
std::vector<std::uint8_t> WheelSpinReply(const WheelSpin& spin);
std::vector<std::uint8_t> BuySpinsReply();
// MATCH.HISTORY's reply of these rows, as the mini games get it.
std::vector<std::uint8_t> MiniGameHistoryReply(const std::vector<shell::HistoryRow>& records);
// A pot push as the lobby hands its copy on: one game with its pairs.
std::vector<std::uint8_t> PotCopy(std::string_view game,
                                  const std::vector<std::pair<std::int32_t, std::int32_t>>& pots);

}  // namespace minigames
