#pragma once

// The tests' one writer of frames as the game server sends them, field by
// field, shared by every suite (the lobby's fixture, the tables' snapshot
// builder). A command with a codec is written by its codec's writer instead
// (core/PrivateMessages.h, tables/TableFrames.h): `Written` appends what a
// writer puts into a packet.
//
//   Push(Reply("PLAYER_PROFILE").Unicode("demo").Int64(5000));  // a whole frame
//   Fields section; section.Byte(1).Cards({0, 13});               // a body part
//   server.Reply(section.Reply("GET_TABLE_DATA_EX"));

#include <cstdint>
#include <string>
#include <vector>

#include "core/IncomingPacket.h"
#include "core/OutgoingPacket.h"

namespace core::test {

// The field writers; Self is the class that chains them.
template <typename Self>
class FieldWriter {
  public:
    Self& Byte(std::int32_t v) { return Put([&](OutgoingPacket& p) { p.WriteByte(v); }); }
    Self& Int16(std::int32_t v) { return Put([&](OutgoingPacket& p) { p.WriteInt16(v); }); }
    Self& Int32(std::int32_t v) { return Put([&](OutgoingPacket& p) { p.WriteInt32(v); }); }
    Self& Int64(std::int64_t v) { return Put([&](OutgoingPacket& p) { p.WriteInt64(v); }); }
    Self& String(const std::string& v) { return Put([&](OutgoingPacket& p) { p.WriteString(v); }); }
    Self& Unicode(const std::string& v) {
        return Put([&](OutgoingPacket& p) { p.WriteUnicodeString(v); });
    }
    // An Int16 count, then each text as Unicode.
    Self& Strings(const std::vector<std::string>& lines) {
        return Put([&](OutgoingPacket& p) {
            p.WriteInt16(static_cast<std::int32_t>(lines.size()));
            for (const std::string& line : lines) p.WriteUnicodeString(line);
        });
    }
    // A byte list of card ids.
    Self& Cards(const std::vector<std::int32_t>& ids) {
        return Put([&](OutgoingPacket& p) { p.WriteByteList(ids); });
    }
    // Fields appended by a codec's writer: write(core::OutgoingPacket&).
    template <typename Write>
    Self& Written(Write write) {
        return Put(write);
    }
    template <typename Other>
    Self& Append(const FieldWriter<Other>& more) {
        bytes_.insert(bytes_.end(), more.bytes_.begin(), more.bytes_.end());
        return static_cast<Self&>(*this);
    }

  protected:
    template <typename>
    friend class FieldWriter;

    template <typename Write>
    Self& Put(Write write) {
        OutgoingPacket packet("PING");
        write(packet);
        const std::vector<std::uint8_t> written = packet.ToBytes();
        bytes_.insert(bytes_.end(), written.begin(), written.end());
        return static_cast<Self&>(*this);
    }

    std::vector<std::uint8_t> bytes_;
};

// A body without its head: a section that goes into a frame later.
class Fields : public FieldWriter<Fields> {
  public:
    const std::vector<std::uint8_t>& Bytes() const { return bytes_; }

    // The command's id, then these fields (a push).
    std::vector<std::uint8_t> Push(const char* command) const { return WithHead(command, false, 0); }
    // The command's id, the status, then these fields (a reply).
    std::vector<std::uint8_t> Reply(const char* command, std::int32_t status = 0) const {
        return WithHead(command, true, status);
    }
    // A reader over these fields, as a handler gets it.
    IncomingPacket Reader() const {
        std::vector<std::uint8_t> frame{0, 0};
        frame.insert(frame.end(), bytes_.begin(), bytes_.end());
        return IncomingPacket(frame);
    }

  private:
    std::vector<std::uint8_t> WithHead(const char* command, bool reply, std::int32_t status) const {
        OutgoingPacket packet(command);
        packet.WriteCommand();
        if (reply) packet.WriteByte(status);
        std::vector<std::uint8_t> frame = packet.ToBytes();
        frame.insert(frame.end(), bytes_.begin(), bytes_.end());
        return frame;
    }
};

// A whole frame: the command's id first, then the fields written into it.
class Frame : public FieldWriter<Frame> {
  public:
    explicit Frame(const char* command) {
        OutgoingPacket head(command);
        head.WriteCommand();
        bytes_ = head.ToBytes();
    }
    const std::vector<std::uint8_t>& Bytes() const { return bytes_; }
};

// A reply with status 0 followed by the fields written into it.
inline Frame Reply(const char* command) {
    Frame frame(command);
    frame.Byte(0);
    return frame;
}

}  // namespace core::test
