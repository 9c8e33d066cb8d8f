#pragma once

// A reader over one received frame. The frame's first two bytes are the
// command id; the reader starts right behind them and every read consumes
// its field from the front. Every read checks the bytes it needs first: a
// read that fails throws PacketError and consumes nothing, so a broken or
// hostile frame can never be read past its end. Bytes left over after the
// last field a handler reads are ignored.

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

namespace core {

class IncomingPacket {
  public:
    // The whole frame, command id included. Throws PacketError for a frame
    // shorter than the two id bytes.
    explicit IncomingPacket(std::vector<std::uint8_t> frame);
    IncomingPacket(const std::uint8_t* data, std::size_t size);

    // The frame's first two bytes as an unsigned big-endian number (0 for a
    // reader made from CloneRemaining).
    std::uint16_t CommandId() const;
    // Number of bytes not read yet.
    std::size_t Remaining() const { return frame_.size() - position_; }

    // The next byte, sign-extended (0xFF reads as -1). With peek true the
    // byte is returned but not consumed.
    std::int32_t ReadByte(bool peek = false);
    std::int32_t ReadInt16();
    std::int32_t ReadInt32();
    std::int64_t ReadInt64();
    // A 1-byte unsigned length, then that many ASCII bytes; each byte above
    // 0x7F reads as "?".
    std::string ReadString();
    // A signed 16-bit count of UTF-16 code units, then the code units
    // big-endian, returned as UTF-8 (an unpaired surrogate reads as U+FFFD).
    // A negative count (0x8000 or more) fails.
    std::string ReadUnicodeString() { return ReadUnicode(false); }
    // As ReadUnicodeString; with trace true the field's bytes also go to the
    // debug log.
    std::string ReadUnicode(bool trace);
    // A signed 16-bit count, then that many bytes, each sign-extended.
    std::vector<std::int32_t> ReadByteList();
    // A signed 16-bit count, then that many Unicode fields. Either the whole
    // list is read or nothing is consumed.
    std::vector<std::string> ReadStringList();

    // Two zero bytes (standing in for a command id) followed by a copy of the
    // unread bytes, for handing one frame to several readers that each start
    // where this one stands. This reader is not changed.
    std::vector<std::uint8_t> CloneRemaining() const;

  private:
    // Throws unless `count` bytes remain from `position`.
    void Require(std::size_t position, std::size_t count, const char* field) const;
    std::uint64_t PeekBigEndian(std::size_t position, int byte_count, const char* field) const;
    std::string DecodeUnicodeAt(std::size_t& position, bool trace) const;

    std::vector<std::uint8_t> frame_;
    std::size_t position_ = 2;
};

}  // namespace core
