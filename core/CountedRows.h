#pragma once

// Reading a list that a frame gives as a Byte count followed by that many
// rows, and the count alone for a reader with its own failure path (every
// counted list of the client reads its count here). The count is outside input: a negative count, or a row that runs
// past the end of the frame, gives nothing and a log line naming the frame
// (`what`), never a partial list.
//
//   auto players = core::ReadByteCountedRows<Player>(reply, "FRIEND.LIST",
//       [](core::IncomingPacket& frame) { return Player{frame.ReadInt64(), ...}; });

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "core/IncomingPacket.h"
#include "core/PacketError.h"
#include "engine/Log.h"

namespace core {

// The Byte count of a list, for a reader that handles the failure itself:
// throws PacketError, naming the list (`what`), for a negative count.
inline std::int32_t ReadByteCount(IncomingPacket& frame, std::string_view what) {
    const std::int32_t count = frame.ReadByte();
    if (count < 0) {
        throw PacketError("The count of " + std::string(what) + " is " + std::to_string(count) +
                          "; a list cannot be shorter than empty");
    }
    return count;
}

template <typename Row, typename ReadRow>
std::optional<std::vector<Row>> ReadByteCountedRows(IncomingPacket& frame, std::string_view what,
                                                    ReadRow read_row) {
    try {
        const std::int32_t count = frame.ReadByte();
        if (count < 0) {
            engine::Log::Warning(std::string(what) + ": a negative row count (" +
                                 std::to_string(count) + "); the frame is ignored.");
            return std::nullopt;
        }
        std::vector<Row> rows;
        rows.reserve(static_cast<std::size_t>(count));
        for (std::int32_t i = 0; i < count; ++i) rows.push_back(read_row(frame));
        return rows;
    } catch (const PacketError& error) {
        engine::Log::Warning(std::string(what) + " cannot be read: " + error.what() +
                             "; the frame is ignored.");
        return std::nullopt;
    }
}

}  // namespace core
