/*
 * Decodes one owned byte buffer field by field, from a cursor that starts behind the command id.
 * Require and PeekBigEndian take an explicit position and move nothing; the public readers add to
 * position_ only after the whole field has been checked and decoded. DecodeUnicodeAt advances a
 * cursor its caller owns, which lets ReadUnicode and ReadStringList work on a local copy and
 * commit it in one step.
 */
#include "core/IncomingPacket.h"

#include <string_view>
#include <utility>

#include "core/PacketError.h"
#include "core/TextEncoding.h"
#include "engine/Log.h"

namespace core {
namespace {

// Must equal the starting value of position_ in the header, since the constructor's size check is
// what makes that start valid.
constexpr std::size_t kCommandIdBytes = 2;

// The narrowing keeps the low 16 bits and the signed cast gives them their sign: 0x7FFF stays
// 32767, 0xFFFE becomes -2.
std::int32_t SignExtend16(std::uint64_t value) {
    return static_cast<std::int16_t>(static_cast<std::uint16_t>(value));
}

[[noreturn]] void FailNegativeCount(std::int32_t count, const char* field) {
    throw PacketError(std::string(field) + " count " + std::to_string(count) +
                      " is negative; the frame is broken and must be dropped.");
}

}  // namespace

// Establishes position_ <= frame_.size(), which Remaining and Require rely on for their unsigned
// subtraction. A frame of exactly two bytes passes and has nothing left to read.
IncomingPacket::IncomingPacket(std::vector<std::uint8_t> frame) : frame_(std::move(frame)) {
    if (frame_.size() < kCommandIdBytes) {
        throw PacketError("Frame of " + std::to_string(frame_.size()) +
                          " bytes has no command id (2 bytes needed); drop it.");
    }
}

// Copies the bytes, so the caller's buffer need not outlive the reader, and delegates so that the
// same size check applies.
IncomingPacket::IncomingPacket(const std::uint8_t* data, std::size_t size)
    : IncomingPacket(std::vector<std::uint8_t>(data, data + size)) {}

std::uint16_t IncomingPacket::CommandId() const {
    // Reads fixed offsets, so the result does not depend on how far reading has gone: bytes 01 2C
    // give 300.
    return static_cast<std::uint16_t>((frame_[0] << 8) | frame_[1]);
}

void IncomingPacket::Require(std::size_t position, std::size_t count, const char* field) const {
    // The position must not lie past the end, or this subtraction wraps to a huge number.
    // Comparing against what is left, not adding count to position, keeps a large count from
    // overflowing the test.
    const std::size_t left = frame_.size() - position;
    if (count > left) {
        throw PacketError(std::string(field) + " needs " + std::to_string(count) +
                          " bytes but only " + std::to_string(left) +
                          " remain; the frame is broken and must be dropped.");
    }
}

// Each step shifts the earlier bytes up, so 01 02 gives 258. The result is unsigned and holds at
// most 8 bytes; callers apply the sign.
std::uint64_t IncomingPacket::PeekBigEndian(std::size_t position, int byte_count,
                                            const char* field) const {
    Require(position, static_cast<std::size_t>(byte_count), field);
    std::uint64_t value = 0;
    for (int i = 0; i < byte_count; ++i) value = (value << 8) | frame_[position + i];
    return value;
}

std::int32_t IncomingPacket::ReadByte(bool peek) {
    Require(position_, 1, "Byte");
    const std::int32_t value = static_cast<std::int8_t>(frame_[position_]);
    if (!peek) ++position_;
    return value;
}

std::int32_t IncomingPacket::ReadInt16() {
    const std::int32_t value = SignExtend16(PeekBigEndian(position_, 2, "Int16"));
    position_ += 2;
    return value;
}

std::int32_t IncomingPacket::ReadInt32() {
    const auto value =
        static_cast<std::int32_t>(static_cast<std::uint32_t>(PeekBigEndian(position_, 4, "Int32")));
    position_ += 4;
    return value;
}

std::int64_t IncomingPacket::ReadInt64() {
    const auto value = static_cast<std::int64_t>(PeekBigEndian(position_, 8, "Int64"));
    position_ += 8;
    return value;
}

std::string IncomingPacket::ReadString() {
    // The length is not sign-extended, so it spans 0 to 255 and needs no negative check, unlike
    // the 16-bit counts.
    const std::size_t length = PeekBigEndian(position_, 1, "String length");
    Require(position_ + 1, length, "String");
    // Prefilled with the replacement character, so the loop writes ASCII bytes only: 03 41 C3 42
    // gives "A?B" and consumes 4 bytes.
    std::string text(length, '?');
    for (std::size_t i = 0; i < length; ++i) {
        const std::uint8_t byte = frame_[position_ + 1 + i];
        if (byte < 0x80) text[i] = static_cast<char>(byte);
    }
    position_ += 1 + length;
    return text;
}

std::string IncomingPacket::DecodeUnicodeAt(std::size_t& position, bool trace) const {
    const std::int32_t count = SignExtend16(PeekBigEndian(position, 2, "Unicode count"));
    // Must come before the cast to size_t, which would turn -1 into an enormous count.
    if (count < 0) FailNegativeCount(count, "Unicode");
    // The count is in code units of two bytes each, so 32767 units make 65534 bytes. A surrogate
    // pair counts as two units.
    const std::size_t byte_count = static_cast<std::size_t>(count) * 2;
    Require(position + 2, byte_count, "Unicode");
    const std::uint8_t* bytes = frame_.data() + position + 2;
    // Runs after Require, so a truncated field is never traced. The bytes are logged in decimal
    // without the count: 00 48 appears as "0,72,".
    if (trace) {
        std::string line = "IN RA NE";
        if (byte_count == 0) line += "KHONG CO DATA";
        for (std::size_t i = 0; i < byte_count; ++i) {
            line += std::to_string(bytes[i]);
            line += ',';
        }
        engine::Log::Debug(line);
    }
    std::u16string units(static_cast<std::size_t>(count), u'\0');
    for (std::size_t i = 0; i < units.size(); ++i) {
        // Combining the bytes by hand makes the result independent of the host's byte order and of
        // the data's alignment: 1E BF becomes U+1EBF.
        units[i] = static_cast<char16_t>((bytes[2 * i] << 8) | bytes[2 * i + 1]);
    }
    position += 2 + byte_count;
    return Utf16ToUtf8(units);
}

std::string IncomingPacket::ReadUnicode(bool trace) {
    // The local cursor keeps position_ on the count if decoding throws.
    std::size_t position = position_;
    std::string text = DecodeUnicodeAt(position, trace);
    position_ = position;
    return text;
}

std::vector<std::int32_t> IncomingPacket::ReadByteList() {
    const std::int32_t count = SignExtend16(PeekBigEndian(position_, 2, "ByteList count"));
    if (count < 0) FailNegativeCount(count, "ByteList");
    // Items are one byte each, so the count is not doubled here. Checking it before reserve bounds
    // the allocation by the frame: 00 02 05 FF gives {5, -1} and consumes 4 bytes.
    Require(position_ + 2, static_cast<std::size_t>(count), "ByteList");
    std::vector<std::int32_t> values;
    values.reserve(static_cast<std::size_t>(count));
    for (std::int32_t i = 0; i < count; ++i) {
        values.push_back(static_cast<std::int8_t>(frame_[position_ + 2 + i]));
    }
    position_ += 2 + static_cast<std::size_t>(count);
    return values;
}

std::vector<std::string> IncomingPacket::ReadStringList() {
    std::size_t position = position_;
    const std::int32_t count = SignExtend16(PeekBigEndian(position, 2, "StringList count"));
    if (count < 0) FailNegativeCount(count, "StringList");
    position += 2;
    // Each item needs at least its two count bytes; checking that first keeps
    // a hostile count from reserving memory the frame cannot fill.
    Require(position, static_cast<std::size_t>(count) * 2, "StringList");
    std::vector<std::string> texts;
    texts.reserve(static_cast<std::size_t>(count));
    // Every item advances the same local cursor, so a failure in a later item also gives back the
    // earlier ones. For 00 02 00 01 00 41 00 00 the list is "A" and an empty string, and position_
    // then moves by 8.
    for (std::int32_t i = 0; i < count; ++i) texts.push_back(DecodeUnicodeAt(position, false));
    position_ = position;
    return texts;
}

std::vector<std::uint8_t> IncomingPacket::CloneRemaining() const {
    std::vector<std::uint8_t> copy;
    copy.reserve(kCommandIdBytes + Remaining());
    // The two zeros fill the place a new reader skips, so its cursor lands on the first unread
    // byte. With 4 bytes unread the copy has 6; with none it has 2, which the constructor still
    // accepts.
    copy.push_back(0);
    copy.push_back(0);
    copy.insert(copy.end(), frame_.begin() + static_cast<std::ptrdiff_t>(position_), frame_.end());
    return copy;
}

}  // namespace core
