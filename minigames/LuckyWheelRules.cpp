/*
 * Builds the wheel's requests, reads their replies and writes the same replies for the server's
 * side. Packets carry no field names, so each reader must take its fields in exactly the order the
 * matching writer puts them; change the two together. The stop angle and the pot lookup are plain
 * functions of their arguments, and no state is kept between calls.
 */
#include "minigames/LuckyWheelRules.h"

#include "core/PacketError.h"
#include "minigames/MiniGameFrames.h"

namespace minigames {

// Segment 2, inset 10, 5 turns and quaternion_z 0 give 90 + 10 - 1800 + 60 = -1640, which is 160
// modulo 360, the same as 30 × 2 + 90 + 10. The segment is not checked here; ReadWheelSpin does
// that.
float WheelStopAngle(int segment, int inset, int turns, float quaternion_z) {
    return quaternion_z + 30.0f * static_cast<float>(segment + 1) + static_cast<float>(inset) -
           360.0f * static_cast<float>(turns) + 60.0f;
}

// Entries carry no length, so the pairs of a game that does not match must still be read to reach
// the next one. The first match wins. A matching entry with no pairs gives an empty list, which is
// not the same as nothing.
std::optional<std::vector<std::pair<std::int32_t, std::int32_t>>> PotsOf(
    core::IncomingPacket copy, std::string_view game) {
    const int games = copy.ReadByte();
    for (int g = 0; g < games; ++g) {
        const std::string code = copy.ReadUnicodeString();
        const int count = copy.ReadByte();
        std::vector<std::pair<std::int32_t, std::int32_t>> pots;
        for (int i = 0; i < count; ++i) {
            // The bet is read in its own statement because the order in which call arguments are
            // evaluated is not fixed; two reads in one call could swap bet and pot.
            const std::int32_t bet = copy.ReadInt32();
            pots.emplace_back(bet, copy.ReadInt32());
        }
        if (code == game) return pots;
    }
    return std::nullopt;
}

core::OutgoingPacket RemainSpinRequest() { return MiniGameRequest("GET_REMAIN_SPIN"); }
core::OutgoingPacket WheelPackagesRequest() { return MiniGameRequest("ROULETTE.GET_DATA"); }
core::OutgoingPacket SpinWheelRequest() { return MiniGameRequest("SPIN_LUCKY_WHEEL"); }

core::OutgoingPacket BuySpinsRequest(int quantity) {
    core::OutgoingPacket packet = MiniGameRequest("BUY_ITEM");
    packet.WriteString("WOODEN_WHEEL");
    // The quantity goes out as a single byte, the same width ReadWheelPackages takes it in.
    packet.WriteByte(quantity);
    return packet;
}

core::OutgoingPacket MiniGameHistoryRequest(std::string_view game) {
    shell::HistoryQuery query;
    query.game = std::string(game);
    return query.Request();
}

std::pair<std::int32_t, std::int32_t> ReadRemainSpin(core::IncomingPacket& reply) {
    const std::int32_t spins = reply.ReadInt32();
    return {spins, reply.ReadInt32()};
}

std::vector<WheelPackage> ReadWheelPackages(core::IncomingPacket& reply) {
    // A count of 0 gives an empty list, which the window treats as no change.
    const int count = reply.ReadByte();
    std::vector<WheelPackage> packages;
    for (int i = 0; i < count; ++i) {
        WheelPackage package;
        package.quantity = reply.ReadByte();
        package.price = reply.ReadInt32();
        packages.push_back(package);
    }
    return packages;
}

WheelSpin ReadWheelSpin(core::IncomingPacket& reply) {
    WheelSpin spin;
    spin.segment = reply.ReadByte();
    // Read only to move past it: the prize starts right after this string.
    reply.ReadUnicodeString();
    spin.prize = reply.ReadInt32();
    // Just the value 1 marks a jackpot; other values count as an ordinary prize.
    spin.jackpot = reply.ReadByte() == 1;
    spin.number = reply.ReadInt64();
    // Without this check a bad segment would still yield an angle, and the wheel would stop on a
    // segment that was not drawn.
    if (spin.segment < 0 || spin.segment >= kWheelSegments) {
        throw core::PacketError("SPIN_LUCKY_WHEEL: the wheel has no segment " +
                                std::to_string(spin.segment));
    }
    return spin;
}

std::vector<std::uint8_t> RemainSpinReply(std::int32_t spins, std::int32_t jackpot) {
    return MiniGameFrame("GET_REMAIN_SPIN", [&](core::OutgoingPacket& p) {
        p.WriteInt32(spins);
        p.WriteInt32(jackpot);
    });
}

std::vector<std::uint8_t> WheelPackagesReply(const std::vector<WheelPackage>& packages) {
    return MiniGameFrame("ROULETTE.GET_DATA", [&](core::OutgoingPacket& p) {
        p.WriteByte(static_cast<std::int32_t>(packages.size()));
        for (const WheelPackage& package : packages) {
            p.WriteByte(package.quantity);
            p.WriteInt32(package.price);
        }
    });
}

std::vector<std::uint8_t> WheelSpinReply(const WheelSpin& spin) {
    return MiniGameFrame("SPIN_LUCKY_WHEEL", [&](core::OutgoingPacket& p) {
        p.WriteByte(spin.segment);
        // The reader takes a string between segment and prize, so one has to be written even
        // though its content is dropped.
        p.WriteUnicodeString("");
        p.WriteInt32(spin.prize);
        p.WriteByte(spin.jackpot ? 1 : 0);
        p.WriteInt64(spin.number);
    });
}

// The body is empty, as the buyer's handler reads nothing from it.
std::vector<std::uint8_t> BuySpinsReply() { return MiniGameFrame("BUY_ITEM", {}); }

std::vector<std::uint8_t> MiniGameHistoryReply(const std::vector<shell::HistoryRow>& records) {
    return MiniGameFrame("MATCH.HISTORY", [&](core::OutgoingPacket& p) {
        p.WriteByte(static_cast<std::int32_t>(records.size()));
        for (const shell::HistoryRow& record : records) {
            p.WriteInt64(record.id);
            // Pointers let the loop visit the strings without copying them; their order in the
            // braces is their order in the packet.
            for (const std::string* text :
                 {&record.time, &record.game, &record.bet, &record.change, &record.balance}) {
                p.WriteUnicodeString(*text);
            }
        }
    });
}

std::vector<std::uint8_t> PotCopy(std::string_view game,
                                  const std::vector<std::pair<std::int32_t, std::int32_t>>& pots) {
    core::OutgoingPacket packet("MINIGAME.POT_CHANGED");
    // One game follows, so the outer loop in PotsOf runs once.
    packet.WriteByte(1);
    packet.WriteUnicodeString(game);
    packet.WriteByte(static_cast<std::int32_t>(pots.size()));
    for (const auto& [bet, pot] : pots) {
        packet.WriteInt32(bet);
        packet.WriteInt32(pot);
    }
    std::vector<std::uint8_t> bytes = packet.ToBytes();
    bytes.insert(bytes.begin(), {0, 0});  // no command id: a copy begins with its fields
    return bytes;
}

}  // namespace minigames
