/*
 * Builds the outgoing requests, decodes replies and pushes into plain structs, and encodes the
 * same messages from the server's side as byte frames. A reader takes its fields in exactly the
 * order and width its matching writer puts them, so the two must change together; nothing in a
 * frame names its fields. The file keeps no state between calls: the packet's read position is
 * what moves a reader forward. Shared helpers handle doors, dice and strip marks.
 */
#include "minigames/TaiXiuPackets.h"

#include "core/PacketError.h"
#include "minigames/MiniGameFrames.h"

namespace minigames {
namespace {

// A report entry is five 32-bit values: session, three dice and the sum, 20 bytes in all. Dice
// take four bytes here, against one byte in the messages ReadDice handles.
constexpr std::size_t kReportEntryBytes = 5 * 4;

// `what` goes into the error text so the log tells which message was broken. A byte of 2, for
// example, throws.
int ReadDoor(core::IncomingPacket& in, const char* what) {
    const int door = in.ReadByte();
    if (!IsDoor(door)) {
        throw core::PacketError(std::string(what) + ": door " + std::to_string(door) +
                                " is neither 0 (Tài) nor 1 (Xỉu)");
    }
    return door;
}

// Reads three one-byte dice and throws at the first bad one, so the bytes after it stay unread and
// the caller gets no partial result.
std::array<int, 3> ReadDice(core::IncomingPacket& in, const char* what) {
    std::array<int, 3> dice{};
    for (int& die : dice) {
        die = in.ReadByte();
        if (die < 1 || die > 6) {
            throw core::PacketError(std::string(what) + ": a die shows " + std::to_string(die));
        }
    }
    return dice;
}

// A signed byte count, then that many marks; a count of 0 or less is none.
std::vector<int> ReadMarks(core::IncomingPacket& in) {
    const int count = in.ReadByte();
    std::vector<int> marks;
    for (int i = 0; i < count; ++i) marks.push_back(in.ReadByte());
    return marks;
}

// The size goes out in one signed byte, so the caller keeps the list within kMostStripMarks;
// ReadMarks takes a byte above 127 as negative.
void WriteMarks(core::OutgoingPacket& out, const std::vector<int>& marks) {
    out.WriteByte(static_cast<std::int32_t>(marks.size()));
    for (int mark : marks) out.WriteByte(mark);
}

}  // namespace

// These four requests have no fields, so the packet is returned just as MiniGameRequest starts it.
core::OutgoingPacket TaiXiuEnterRequest() { return MiniGameRequest("TAIXIU.ENTER"); }
core::OutgoingPacket TaiXiuExitRequest() { return MiniGameRequest("TAIXIU.EXIT"); }
core::OutgoingPacket TaiXiuReportRequest() { return MiniGameRequest("TAIXIU.REPORT"); }
// The bet history is asked for under the name GET_INFO; ReadTaiXiuHistory decodes its reply.
core::OutgoingPacket TaiXiuHistoryRequest() { return MiniGameRequest("TAIXIU.GET_INFO"); }

// Amount and door go out as given, eight bytes and then one; the caller passes kTai or kXiu.
core::OutgoingPacket TaiXiuBetRequest(std::int64_t amount, int door) {
    core::OutgoingPacket packet = MiniGameRequest("TAIXIU.BET");
    packet.WriteInt64(amount);
    packet.WriteByte(door);
    return packet;
}

core::OutgoingPacket TaiXiuMatchInfoRequest(std::int32_t session) {
    core::OutgoingPacket packet = MiniGameRequest("TAIXIU.MATCH_INFO");
    packet.WriteInt32(session);
    return packet;
}

// Mirror of TaiXiuEnterReply. Each array is sent whole, Tài before Xỉu, so both player counts come
// before the first pot. The marks vary in length, so the session number can only be found once
// they have been read.
TaiXiuState ReadTaiXiuEnter(core::IncomingPacket& reply) {
    TaiXiuState state;
    state.phase = reply.ReadUnicodeString();
    state.seconds = reply.ReadByte();
    for (auto& players : state.players) players = reply.ReadInt32();
    for (auto& pot : state.pots) pot = reply.ReadInt64();
    for (auto& own : state.own_bets) own = reply.ReadInt64();
    state.marks = ReadMarks(reply);
    state.session = reply.ReadInt32();
    return state;
}

// After the dropped byte come two 32-bit player counts and two 64-bit pots, 24 bytes.
TaiXiuPots ReadTaiXiuPots(core::IncomingPacket& push) {
    push.ReadByte();
    TaiXiuPots pots;
    for (auto& players : pots.players) players = push.ReadInt32();
    for (auto& pot : pots.pots) pot = push.ReadInt64();
    return pots;
}

// The seconds are one signed byte here, while SHOW_RESULT sends them as 32 bits.
int ReadTaiXiuSeconds(core::IncomingPacket& push) {
    push.ReadByte();
    return push.ReadByte();
}

std::pair<int, std::int32_t> ReadTaiXiuStart(core::IncomingPacket& push) {
    push.ReadByte();
    // Taken into a local first, so the byte is read before the session number however the pair is
    // built.
    const int seconds = push.ReadByte();
    return {seconds, push.ReadInt32()};
}

TaiXiuRefund ReadTaiXiuRefund(core::IncomingPacket& push) {
    push.ReadByte();
    TaiXiuRefund refund;
    refund.amount = push.ReadInt64();
    refund.door = ReadDoor(push, "TAIXIU.REFUND");
    return refund;
}

// The door is read from the frame, not worked out from the dice with DoorOfSum.
TaiXiuResult ReadTaiXiuResult(core::IncomingPacket& push) {
    push.ReadByte();
    TaiXiuResult result;
    result.dice = ReadDice(push, "TAIXIU.SHOW_RESULT");
    result.door = ReadDoor(push, "TAIXIU.SHOW_RESULT");
    result.seconds = push.ReadInt32();
    return result;
}

std::int32_t ReadTaiXiuRoundResult(core::IncomingPacket& push) {
    push.ReadByte();
    return push.ReadInt32();
}

// The same list format as the marks inside ENTER's reply, here as the whole message.
std::vector<int> ReadTaiXiuGameOver(core::IncomingPacket& push) {
    push.ReadByte();
    return ReadMarks(push);
}

std::vector<ReportEntry> ReadTaiXiuReport(core::IncomingPacket& reply) {
    // The check below divides the bytes left instead of multiplying the count, so a huge count
    // cannot overflow. With 60 bytes left a count of 3 passes; with 59 the division gives 2 and 3
    // throws. Negative counts are caught first, before the cast to an unsigned type.
    const std::int32_t count = reply.ReadInt32();
    // The count is checked against the frame before anything is kept.
    if (count < 0 || static_cast<std::size_t>(count) > reply.Remaining() / kReportEntryBytes) {
        throw core::PacketError("TAIXIU.REPORT: " + std::to_string(count) +
                                " entries do not fit the " + std::to_string(reply.Remaining()) +
                                " bytes left");
    }
    std::vector<ReportEntry> entries(static_cast<std::size_t>(count));
    for (ReportEntry& entry : entries) {
        // The session is read first so that the errors below can name it.
        entry.session = reply.ReadInt32();
        for (auto& die : entry.dice) {
            die = reply.ReadInt32();
            if (die < 1 || die > 6) {
                throw core::PacketError("TAIXIU.REPORT: session " + std::to_string(entry.session) +
                                        " has a die of " + std::to_string(die));
            }
        }
        entry.sum = reply.ReadInt32();
        // Three dice add up to at least 3 and at most 18. Only this range is checked; the sum is
        // kept as sent.
        if (entry.sum < 3 || entry.sum > 18) {
            throw core::PacketError("TAIXIU.REPORT: session " + std::to_string(entry.session) +
                                    " has the sum " + std::to_string(entry.sum));
        }
    }
    return entries;
}

TaiXiuSessionDetails ReadTaiXiuSessionDetails(core::IncomingPacket& reply) {
    TaiXiuSessionDetails details;
    details.dice = ReadDice(reply, "TAIXIU.MATCH_INFO");
    // Unlike ReadDoor this never throws on the door's value: a byte of 7 becomes kXiu, so the
    // result always satisfies IsDoor.
    details.door = reply.ReadByte() == kTai ? kTai : kXiu;
    return details;
}

// The row count is one signed byte, and 0 or less gives an empty list. Each row is then eight
// strings in column order.
std::vector<TaiXiuHistoryRow> ReadTaiXiuHistory(core::IncomingPacket& reply) {
    const int count = reply.ReadByte();
    std::vector<TaiXiuHistoryRow> rows;
    for (int i = 0; i < count; ++i) {
        TaiXiuHistoryRow row;
        for (std::string& cell : row) cell = reply.ReadUnicodeString();
        rows.push_back(std::move(row));
    }
    return rows;
}

std::vector<std::uint8_t> TaiXiuEnterReply(const TaiXiuState& state) {
    return MiniGameFrame("TAIXIU.ENTER", [&](core::OutgoingPacket& p) {
        p.WriteUnicodeString(state.phase);
        p.WriteByte(state.seconds);
        for (auto players : state.players) p.WriteInt32(players);
        for (auto pot : state.pots) p.WriteInt64(pot);
        for (auto own : state.own_bets) p.WriteInt64(own);
        WriteMarks(p, state.marks);
        p.WriteInt32(state.session);
    });
}

// The byte ReadTaiXiuPots drops is not written in the callback, which adds only the fields after
// it; the same holds for the other pushes.
std::vector<std::uint8_t> TaiXiuPotsPush(const TaiXiuPots& pots) {
    return MiniGameFrame("TAIXIU.UPDATE_POT", [&](core::OutgoingPacket& p) {
        for (auto players : pots.players) p.WriteInt32(players);
        for (auto pot : pots.pots) p.WriteInt64(pot);
    });
}

std::vector<std::uint8_t> TaiXiuPreparePush(int seconds) {
    return MiniGameFrame("TAIXIU.PREPARE", [&](core::OutgoingPacket& p) { p.WriteByte(seconds); });
}

std::vector<std::uint8_t> TaiXiuStartPush(int seconds, std::int32_t session) {
    return MiniGameFrame("TAIXIU.START", [&](core::OutgoingPacket& p) {
        p.WriteByte(seconds);
        p.WriteInt32(session);
    });
}

// Same body as PREPARE, so ReadTaiXiuSeconds serves both and only the command tells them apart.
std::vector<std::uint8_t> TaiXiuSellGatePush(int seconds) {
    return MiniGameFrame("TAIXIU.SELL_GATE", [&](core::OutgoingPacket& p) { p.WriteByte(seconds); });
}

std::vector<std::uint8_t> TaiXiuRefundPush(const TaiXiuRefund& refund) {
    return MiniGameFrame("TAIXIU.REFUND", [&](core::OutgoingPacket& p) {
        p.WriteInt64(refund.amount);
        p.WriteByte(refund.door);
    });
}

// The dice and door are single bytes but the seconds are 32 bits; ReadTaiXiuResult depends on that
// width.
std::vector<std::uint8_t> TaiXiuResultPush(const TaiXiuResult& result) {
    return MiniGameFrame("TAIXIU.SHOW_RESULT", [&](core::OutgoingPacket& p) {
        for (int die : result.dice) p.WriteByte(die);
        p.WriteByte(result.door);
        p.WriteInt32(result.seconds);
    });
}

std::vector<std::uint8_t> TaiXiuRoundResultPush(std::int32_t result) {
    return MiniGameFrame("TAIXIU.DIVIDE_CHIP", [&](core::OutgoingPacket& p) { p.WriteInt32(result); });
}

std::vector<std::uint8_t> TaiXiuGameOverPush(const std::vector<int>& marks) {
    return MiniGameFrame("TAIXIU.GAMEOVER", [&](core::OutgoingPacket& p) { WriteMarks(p, marks); });
}

// A field added to an entry here must also be added to ReadTaiXiuReport and counted in
// kReportEntryBytes, or the count check there no longer fits the data.
std::vector<std::uint8_t> TaiXiuReportReply(const std::vector<ReportEntry>& entries) {
    return MiniGameFrame("TAIXIU.REPORT", [&](core::OutgoingPacket& p) {
        p.WriteInt32(static_cast<std::int32_t>(entries.size()));
        for (const ReportEntry& entry : entries) {
            p.WriteInt32(entry.session);
            for (auto die : entry.dice) p.WriteInt32(die);
            p.WriteInt32(entry.sum);
        }
    });
}

std::vector<std::uint8_t> TaiXiuSessionDetailsReply(const TaiXiuSessionDetails& details) {
    return MiniGameFrame("TAIXIU.MATCH_INFO", [&](core::OutgoingPacket& p) {
        for (int die : details.dice) p.WriteByte(die);
        p.WriteByte(details.door);
    });
}

// The row count is one byte that the reader takes as signed, so at most 127 rows come back.
std::vector<std::uint8_t> TaiXiuHistoryReply(const std::vector<TaiXiuHistoryRow>& rows) {
    return MiniGameFrame("TAIXIU.GET_INFO", [&](core::OutgoingPacket& p) {
        p.WriteByte(static_cast<std::int32_t>(rows.size()));
        for (const TaiXiuHistoryRow& row : rows) {
            for (const std::string& cell : row) p.WriteUnicodeString(cell);
        }
    });
}

// The command is a parameter because several requests share this fieldless reply.
std::vector<std::uint8_t> TaiXiuEmptyReply(const char* command) {
    return MiniGameFrame(command, {});
}

}  // namespace minigames
