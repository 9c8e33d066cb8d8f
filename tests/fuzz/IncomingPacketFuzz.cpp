// Feeds arbitrary bytes to IncomingPacket as a received frame and drives
// every read kind over it, checking that a read either succeeds and consumes
// what it should or fails with PacketError and consumes nothing.
//
// Input layout: byte 0 is the number k of script bytes that follow (0..31);
// each script byte picks the next read; the rest of the input is the frame.

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <vector>

#include "core/IncomingPacket.h"
#include "core/OutgoingPacket.h"
#include "core/PacketError.h"
#include "core/TextEncoding.h"

namespace {

void Check(bool condition) {
    if (!condition) std::abort();
}

// Text read from the wire is UTF-8 the client can write back unchanged.
void CheckWellFormed(const std::string& text) {
    Check(core::Utf16ToUtf8(core::Utf8ToUtf16(text)) == text);
}

void CheckAscii(const std::string& text) {
    for (const char c : text) Check(static_cast<unsigned char>(c) < 0x80);
}

// Performs one read; returns the number of bytes it must have consumed.
std::size_t Read(core::IncomingPacket& packet, std::uint8_t kind) {
    switch (kind % 10) {
        case 0: {
            const std::int32_t value = packet.ReadByte();
            Check(value >= -128 && value <= 127);
            return 1;
        }
        case 1: {
            const std::size_t before = packet.Remaining();
            packet.ReadByte(true);
            Check(packet.Remaining() == before);
            return 0;
        }
        case 2: {
            const std::int32_t value = packet.ReadInt16();
            Check(value >= -32768 && value <= 32767);
            return 2;
        }
        case 3:
            packet.ReadInt32();
            return 4;
        case 4:
            packet.ReadInt64();
            return 8;
        case 5: {
            const std::string text = packet.ReadString();
            CheckAscii(text);
            return 1 + text.size();
        }
        case 6:
        case 7: {
            const std::size_t before = packet.Remaining();
            const std::string text = packet.ReadUnicode(kind % 10 == 7);
            CheckWellFormed(text);
            // The text must also go back on the wire: it fits any count read.
            core::OutgoingPacket echo("CHAT.SEND");
            echo.WriteUnicodeString(text);
            return before - packet.Remaining();
        }
        case 8: {
            const auto values = packet.ReadByteList();
            for (const std::int32_t value : values) Check(value >= -128 && value <= 127);
            return 2 + values.size();
        }
        default: {
            const std::size_t before = packet.Remaining();
            const auto texts = packet.ReadStringList();
            Check(before - packet.Remaining() >= 2 + 2 * texts.size());
            for (const auto& text : texts) CheckWellFormed(text);
            return before - packet.Remaining();
        }
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size == 0) return 0;
    const std::size_t script_size = std::min<std::size_t>(data[0] % 32, size - 1);
    const std::uint8_t* script = data + 1;
    const std::uint8_t* frame = script + script_size;
    const std::size_t frame_size = size - 1 - script_size;

    if (frame_size < 2) {
        try {
            core::IncomingPacket packet(frame, frame_size);
            std::abort();  // a frame without an id must be refused
        } catch (const core::PacketError&) {
        }
        return 0;
    }

    core::IncomingPacket packet(frame, frame_size);
    Check(packet.Remaining() == frame_size - 2);
    for (std::size_t i = 0; i < script_size; ++i) {
        const std::size_t before = packet.Remaining();
        const std::vector<std::uint8_t> unread = packet.CloneRemaining();
        try {
            const std::size_t consumed = Read(packet, script[i]);
            Check(before - packet.Remaining() == consumed);
        } catch (const core::PacketError&) {
            Check(packet.Remaining() == before);
            Check(packet.CloneRemaining() == unread);
        }
        // A copy of the rest starts exactly where the reader stands.
        core::IncomingPacket copy(packet.CloneRemaining());
        Check(copy.Remaining() == packet.Remaining());
    }
    return 0;
}
