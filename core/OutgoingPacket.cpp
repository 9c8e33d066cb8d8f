/*
 * Resolves a command name to its numeric id, then appends fields to one growing byte vector.
 * Numbers wider than a byte, including the counts before Unicode texts and lists, go through
 * AppendBigEndian, while single bytes are pushed directly. Writers with a size limit check it
 * before they append, so a throw leaves the frame as it was.
 */
#include "core/OutgoingPacket.h"

#include <charconv>
#include <string>
#include <utility>

#include "core/CommandTable.h"
#include "core/PacketError.h"
#include "core/TextEncoding.h"

namespace core {

OutgoingPacket::OutgoingPacket(std::string_view command_name) {
    const std::string& id = CommandTable::Instance().IdForName(command_name);
    // The whole id text must be a number: "12x" parses as 12 but stops before the end, and an
    // empty text gives an error code, so both are refused.
    const auto result = std::from_chars(id.data(), id.data() + id.size(), command_id_);
    if (result.ec != std::errc() || result.ptr != id.data() + id.size()) {
        throw UnknownCommandError(command_name);
    }
}

void OutgoingPacket::AppendBigEndian(std::uint64_t value, int byte_count) {
    // The highest wanted byte goes first. With two bytes the shift is 8, then 0, so 0x1234 becomes
    // 12 34, and bits above the wanted bytes are dropped.
    for (int shift = (byte_count - 1) * 8; shift >= 0; shift -= 8) {
        bytes_.push_back(static_cast<std::uint8_t>(value >> shift));
    }
}

void OutgoingPacket::WriteCommand() {
    AppendBigEndian(static_cast<std::uint32_t>(command_id_), 2);
}

void OutgoingPacket::WriteByte(std::int32_t value) {
    bytes_.push_back(static_cast<std::uint8_t>(value));
}

void OutgoingPacket::WriteInt16(std::int32_t value) {
    // A negative value keeps its two's complement bits: -2 is written as FF FE.
    AppendBigEndian(static_cast<std::uint32_t>(value), 2);
}

void OutgoingPacket::WriteInt32(std::int32_t value) {
    AppendBigEndian(static_cast<std::uint32_t>(value), 4);
}

void OutgoingPacket::WriteInt64(std::int64_t value) {
    AppendBigEndian(static_cast<std::uint64_t>(value), 8);
}

void OutgoingPacket::WriteString(std::string_view text) {
    const std::string ascii = Utf8ToAscii(text);
    // The limit applies to the converted text, because the length byte counts characters written
    // and not UTF-8 bytes received.
    if (ascii.size() > kMaxStringBytes) {
        throw PacketError("String field of " + std::to_string(ascii.size()) +
                          " characters does not fit its 1-byte length (at most 255); shorten "
                          "the text before sending it.");
    }
    bytes_.push_back(static_cast<std::uint8_t>(ascii.size()));
    bytes_.insert(bytes_.end(), ascii.begin(), ascii.end());
}

void OutgoingPacket::WriteLongString(std::string_view text) {
    const std::string ascii = Utf8ToAscii(text);
    if (ascii.size() > 0x7FFFFFFFu) {
        throw PacketError("LongString field is longer than its 32-bit count allows; shorten it.");
    }
    AppendBigEndian(static_cast<std::uint32_t>(ascii.size()), 4);
    bytes_.insert(bytes_.end(), ascii.begin(), ascii.end());
}

bool OutgoingPacket::FitsUnicodeString(std::string_view text) {
    // Each UTF-8 byte gives at most one code unit, so short texts need no count.
    return text.size() <= kMaxUnicodeUnits || Utf8ToUtf16(text).size() <= kMaxUnicodeUnits;
}

void OutgoingPacket::WriteUnicodeString(std::string_view text) {
    const std::u16string units = Utf8ToUtf16(text);
    if (units.size() > kMaxUnicodeUnits) {
        throw PacketError("Unicode field of " + std::to_string(units.size()) +
                          " UTF-16 code units does not fit its 16-bit count (at most 32767); "
                          "shorten the text before sending it.");
    }
    // The count is in code units, not bytes: "ab" becomes 00 02 00 61 00 62.
    AppendBigEndian(units.size(), 2);
    for (const char16_t unit : units) AppendBigEndian(unit, 2);
}

void OutgoingPacket::WriteByteList(const std::vector<std::int32_t>& values) {
    if (values.size() > kMaxListItems) {
        throw PacketError("ByteList of " + std::to_string(values.size()) +
                          " items does not fit its 16-bit count (at most 32767); send fewer "
                          "items.");
    }
    AppendBigEndian(values.size(), 2);
    for (const std::int32_t value : values) bytes_.push_back(static_cast<std::uint8_t>(value));
}

void OutgoingPacket::SwapBytePairs(std::span<std::uint8_t> bytes) {
    // Testing i + 1 rather than size() - 1 keeps an empty span from wrapping round to a huge
    // bound.
    for (std::size_t i = 0; i + 1 < bytes.size(); i += 2) std::swap(bytes[i], bytes[i + 1]);
}

std::vector<std::uint8_t> CommandOnly(std::string_view command_name) {
    OutgoingPacket packet(command_name);
    packet.WriteCommand();
    return packet.ToBytes();
}

}  // namespace core
