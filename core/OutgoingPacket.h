#pragma once

// One request frame under construction: the 16-bit command id, then the
// command's fields back to back, every number big-endian.
//
//   OutgoingPacket packet("CHAT.LOAD");
//   packet.WriteCommand();          // always first
//   packet.WriteByte(1);
//   packet.WriteUnicodeString("ab");
//   core::Request(*this, packet, &ChatPanel::OnHistory);   // ServerConnection.h
//
// The constructor does not append the id; every sender calls WriteCommand
// right after it. A packet with only the id names a command for subscribing
// to its pushes.

#include <cstddef>
#include <cstdint>
#include <span>
#include <string_view>
#include <vector>

namespace core {

class OutgoingPacket {
  public:
    // Throws UnknownCommandError when the command table does not know the
    // name; no packet exists then and nothing can be sent.
    explicit OutgoingPacket(std::string_view command_name);

    std::int32_t CommandId() const { return command_id_; }

    // Appends the command id: high byte, then low byte.
    void WriteCommand();
    // Appends the low 8 bits of the value.
    void WriteByte(std::int32_t value);
    // Appends the low 16 bits of the value.
    void WriteInt16(std::int32_t value);
    void WriteInt32(std::int32_t value);
    void WriteInt64(std::int64_t value);
    // A 1-byte length, then one ASCII byte per character; each character that
    // is not ASCII is written as "?". Throws PacketError for more than 255
    // characters, which the length byte cannot carry.
    void WriteString(std::string_view text);
    // A 32-bit character count, then one ASCII byte per character ("?" for
    // the others).
    void WriteLongString(std::string_view text);
    // A 16-bit count of UTF-16 code units, then the code units big-endian;
    // "" is 00 00. Throws PacketError for more than 32767 code units, which
    // no reader accepts.
    void WriteUnicodeString(std::string_view text);
    // True when `text` fits a Unicode field (at most 32767 UTF-16 code
    // units): what a screen checks a typed text against before it sends it.
    static bool FitsUnicodeString(std::string_view text);
    // A 16-bit count, then the low 8 bits of each item. Throws PacketError
    // for more than 32767 items.
    void WriteByteList(const std::vector<std::int32_t>& values);

    // A copy of everything appended so far.
    std::vector<std::uint8_t> ToBytes() const { return bytes_; }
    std::size_t Size() const { return bytes_.size(); }

    // Swaps bytes 0 and 1, 2 and 3, and so on, in place (UTF-16 little-endian
    // to big-endian and back); a trailing odd byte stays where it is.
    static void SwapBytePairs(std::span<std::uint8_t> bytes);

    static constexpr std::size_t kMaxStringBytes = 255;
    static constexpr std::size_t kMaxUnicodeUnits = 32767;
    static constexpr std::size_t kMaxListItems = 32767;

  private:
    void AppendBigEndian(std::uint64_t value, int byte_count);

    std::int32_t command_id_ = 0;
    std::vector<std::uint8_t> bytes_;
};

// The bytes of a command-only packet, which name a command for subscribing
// to its pushes. Throws UnknownCommandError as the constructor does.
std::vector<std::uint8_t> CommandOnly(std::string_view command_name);

}  // namespace core
