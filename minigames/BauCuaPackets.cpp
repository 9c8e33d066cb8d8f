/*
 * Builds and reads the packets of the BAUCUA commands, both ways: requests and readers on one
 * side, reply and push frames on the other. Fields carry no names on the wire, so a reader and the
 * writer of the same command must keep the same order, widths and counts. The readers of pushes
 * step over one leading byte first; the readers of the enter, history and report replies start
 * with the data at once.
 */
#include "minigames/BauCuaPackets.h"

#include "core/PacketError.h"
#include "minigames/MiniGameFrames.h"

namespace minigames {
namespace {

// Six int32 values no screen uses, then the six pots.
FaceStakes ReadPotsBlock(core::IncomingPacket& in) {
    // The values are dropped, but the reads are needed: they move the packet 24 bytes on, to where
    // the pots begin.
    for (int i = 0; i < kFaceCount; ++i) in.ReadInt32();
    FaceStakes pots{};
    for (auto& pot : pots) pot = in.ReadInt64();
    return pots;
}

void WritePotsBlock(core::OutgoingPacket& out, const FaceStakes& pots) {
    // Zeros fill the places that ReadPotsBlock skips, so the pots land where it looks for them.
    for (int i = 0; i < kFaceCount; ++i) out.WriteInt32(0);
    for (auto pot : pots) out.WriteInt64(pot);
}

}  // namespace

core::OutgoingPacket BauCuaEnterRequest() { return MiniGameRequest("BAUCUA.ENTER"); }
core::OutgoingPacket BauCuaHistoryRequest() { return MiniGameRequest("BAUCUA.GET_INFO"); }
core::OutgoingPacket BauCuaReportRequest() { return MiniGameRequest("BAUCUA.REPORT"); }

core::OutgoingPacket BauCuaBetRequest(std::int64_t total, const std::string& stakes) {
    core::OutgoingPacket packet = MiniGameRequest("BAUCUA.BET");
    packet.WriteInt32(static_cast<std::int32_t>(total));
    packet.WriteUnicodeString(stakes);
    return packet;
}

// The order is phase, seconds, pots, own stakes, past results, session. The session comes after a
// list of varying length, so the past results must be read in full to reach it.
BauCuaState ReadBauCuaEnter(core::IncomingPacket& reply) {
    BauCuaState state;
    state.phase = reply.ReadUnicodeString();
    state.seconds = reply.ReadByte();
    state.pots = ReadPotsBlock(reply);
    for (auto& own : state.own) own = reply.ReadInt64();
    // A count of 0 leaves `past` empty, and the session number follows directly.
    const int count = reply.ReadByte();
    for (int i = 0; i < count; ++i) state.past.push_back(reply.ReadUnicodeString());
    state.session = reply.ReadInt32();
    return state;
}

FaceStakes ReadBauCuaPots(core::IncomingPacket& push) {
    push.ReadByte();
    return ReadPotsBlock(push);
}

int ReadBauCuaSeconds(core::IncomingPacket& push) {
    push.ReadByte();
    return push.ReadByte();
}

std::pair<int, std::int32_t> ReadBauCuaStart(core::IncomingPacket& push) {
    push.ReadByte();
    const int seconds = push.ReadByte();
    return {seconds, push.ReadInt32()};
}

std::string ReadBauCuaResult(core::IncomingPacket& push) {
    push.ReadByte();
    // Three bytes are skipped; the result is taken from the text after them alone.
    for (int i = 0; i < 3; ++i) push.ReadByte();
    return push.ReadUnicodeString();
}

std::string ReadBauCuaPrizes(core::IncomingPacket& push) {
    push.ReadByte();
    return push.ReadUnicodeString();
}

// Hands nothing back; it only reads the counted strings through to the end of the list.
void ReadBauCuaGameOver(core::IncomingPacket& push) {
    push.ReadByte();
    const int count = push.ReadByte();
    for (int i = 0; i < count; ++i) push.ReadUnicodeString();
}

std::vector<BauCuaHistoryRow> ReadBauCuaHistory(core::IncomingPacket& reply) {
    const int count = reply.ReadByte();
    std::vector<BauCuaHistoryRow> rows;
    for (int i = 0; i < count; ++i) {
        BauCuaHistoryRow row;
        // The number of cells is fixed by the row type, so the packet carries a count of rows but
        // none of cells.
        for (std::string& cell : row) cell = reply.ReadUnicodeString();
        rows.push_back(std::move(row));
    }
    return rows;
}

std::vector<std::int32_t> ReadBauCuaReport(core::IncomingPacket& reply) {
    const std::int32_t count = reply.ReadInt32();
    // Checked before the vector is allocated, so a wrong count cannot ask for huge memory: 40
    // bytes left hold 10 values, and a count of 11 throws. The negative test must precede the cast
    // to an unsigned type.
    if (count < 0 || static_cast<std::size_t>(count) > reply.Remaining() / 4) {
        throw core::PacketError("BAUCUA.REPORT: " + std::to_string(count) +
                                " values do not fit the " + std::to_string(reply.Remaining()) +
                                " bytes left");
    }
    std::vector<std::int32_t> values(static_cast<std::size_t>(count));
    for (auto& value : values) value = reply.ReadInt32();
    return values;
}

// The mirror of ReadBauCuaEnter; a field added or moved here has to change there as well.
std::vector<std::uint8_t> BauCuaEnterReply(const BauCuaState& state) {
    return MiniGameFrame("BAUCUA.ENTER", [&](core::OutgoingPacket& p) {
        p.WriteUnicodeString(state.phase);
        p.WriteByte(state.seconds);
        WritePotsBlock(p, state.pots);
        for (auto own : state.own) p.WriteInt64(own);
        // The count travels in a single byte, so the list has to keep to 255 entries.
        p.WriteByte(static_cast<std::int32_t>(state.past.size()));
        for (const std::string& past : state.past) p.WriteUnicodeString(past);
        p.WriteInt32(state.session);
    });
}

std::vector<std::uint8_t> BauCuaPotsPush(const FaceStakes& pots) {
    return MiniGameFrame("BAUCUA.UPDATE_POT", [&](core::OutgoingPacket& p) { WritePotsBlock(p, pots); });
}

std::vector<std::uint8_t> BauCuaPreparePush(int seconds) {
    return MiniGameFrame("BAUCUA.PREPARE", [&](core::OutgoingPacket& p) { p.WriteByte(seconds); });
}

std::vector<std::uint8_t> BauCuaStartPush(int seconds, std::int32_t session) {
    return MiniGameFrame("BAUCUA.START", [&](core::OutgoingPacket& p) {
        p.WriteByte(seconds);
        p.WriteInt32(session);
    });
}

std::vector<std::uint8_t> BauCuaCompletedPush(int seconds) {
    return MiniGameFrame("BAUCUA.COMPLETED", [&](core::OutgoingPacket& p) { p.WriteByte(seconds); });
}

std::vector<std::uint8_t> BauCuaResultPush(const std::string& result) {
    return MiniGameFrame("BAUCUA.SHOW_RESULT", [&](core::OutgoingPacket& p) {
        // Stand in for the three bytes ReadBauCuaResult skips; without them it would start reading
        // inside the text.
        for (int i = 0; i < 3; ++i) p.WriteByte(0);
        p.WriteUnicodeString(result);
    });
}

std::vector<std::uint8_t> BauCuaPrizesPush(const std::string& prizes) {
    return MiniGameFrame("BAUCUA.DIVIDE_CHIP", [&](core::OutgoingPacket& p) { p.WriteUnicodeString(prizes); });
}

std::vector<std::uint8_t> BauCuaGameOverPush() {
    // A count of zero: ReadBauCuaGameOver then expects no strings.
    return MiniGameFrame("BAUCUA.GAMEOVER", [](core::OutgoingPacket& p) { p.WriteByte(0); });
}

std::vector<std::uint8_t> BauCuaBetReply() { return MiniGameFrame("BAUCUA.BET", {}); }

std::vector<std::uint8_t> BauCuaHistoryReply(const std::vector<BauCuaHistoryRow>& rows) {
    return MiniGameFrame("BAUCUA.GET_INFO", [&](core::OutgoingPacket& p) {
        p.WriteByte(static_cast<std::int32_t>(rows.size()));
        for (const BauCuaHistoryRow& row : rows) {
            for (const std::string& cell : row) p.WriteUnicodeString(cell);
        }
    });
}

// The count is an Int32 here, not a byte as in the history reply, because ReadBauCuaReport reads
// four bytes for it. An empty list sends just the zero count.
std::vector<std::uint8_t> BauCuaReportReply(const std::vector<std::int32_t>& values) {
    return MiniGameFrame("BAUCUA.REPORT", [&](core::OutgoingPacket& p) {
        p.WriteInt32(static_cast<std::int32_t>(values.size()));
        for (auto value : values) p.WriteInt32(value);
    });
}

}  // namespace minigames
