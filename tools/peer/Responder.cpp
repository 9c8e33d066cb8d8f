/*
 * Answers from a parsed scenario without touching a socket: it turns fields into the bytes of a
 * frame, and picks the rule for a received frame or the route for a request target. FindRule
 * narrows by command id, remaining uses and then Matches, and hands out a pointer into scenario_.
 * Texts pass through Expand both when a frame is built and when one is compared, so SetPort has to
 * come first where a text holds "${PORT}"; until then it becomes 0. The use counts have no lock,
 * so calls must stay on one thread.
 */
#include "tools/peer/Responder.h"

#include "core/IncomingPacket.h"
#include "core/OutgoingPacket.h"
#include "core/PacketError.h"

namespace peer {

namespace {

std::string ReplaceAll(std::string text, std::string_view from, std::string_view to) {
    // The search goes on behind the inserted text, so a replacement that itself contains `from` is
    // not replaced again and the loop ends. `from` must not be empty.
    for (auto at = text.find(from); at != std::string::npos; at = text.find(from, at + to.size())) {
        text.replace(at, from.size(), to);
    }
    return text;
}

}  // namespace

Responder::Responder(Scenario scenario, std::string host)
    : scenario_(std::move(scenario)), host_(std::move(host)) {
    // Sized from the member, because `scenario` has been moved from by now. uses_[i] belongs to
    // scenario_.rules[i], so the rules must keep their number and order from here on.
    uses_.resize(scenario_.rules.size(), 0);
}

std::string Responder::Expand(const std::string& text) const {
    return ReplaceAll(ReplaceAll(text, "${PORT}", std::to_string(port_)), "${HOST}", host_);
}

Bytes Responder::BuildFrame(const std::string& command, std::optional<int> status,
                            const std::vector<Field>& fields) const {
    core::OutgoingPacket packet(command);
    packet.WriteCommand();
    // The optional is tested, not its value: a status of 0 is written, while no status puts the
    // fields right behind the id.
    if (status) packet.WriteByte(*status);
    for (const auto& field : fields) {
        switch (field.kind) {
            case Field::Kind::Byte:
                packet.WriteByte(static_cast<std::int32_t>(field.number));
                break;
            case Field::Kind::Int16:
                packet.WriteInt16(static_cast<std::int32_t>(field.number));
                break;
            case Field::Kind::Int32:
                packet.WriteInt32(static_cast<std::int32_t>(field.number));
                break;
            case Field::Kind::Int64:
                packet.WriteInt64(field.number);
                break;
            case Field::Kind::String:
                packet.WriteString(Expand(field.text));
                break;
            case Field::Kind::LongString:
                packet.WriteLongString(Expand(field.text));
                break;
            case Field::Kind::Unicode:
                packet.WriteUnicodeString(Expand(field.text));
                break;
            case Field::Kind::ByteList:
                packet.WriteByteList(field.bytes);
                break;
            case Field::Kind::Bytes:
                for (const std::int32_t value : field.bytes) packet.WriteByte(value);
                break;
            case Field::Kind::Written:
                for (const std::uint8_t byte : field.written) packet.WriteByte(byte);
                break;
            case Field::Kind::StringList:
                // The client only reads string lists, so the packet writer
                // has no writer for them: a count, then Unicode fields.
                if (field.texts.size() > core::OutgoingPacket::kMaxListItems) {
                    // Checked before the cast below, because the count goes out as an Int16.
                    throw core::PacketError("a StringList holds at most 32767 texts");
                }
                packet.WriteInt16(static_cast<std::int32_t>(field.texts.size()));
                for (const auto& text : field.texts) packet.WriteUnicodeString(Expand(text));
                break;
        }
    }
    return packet.ToBytes();
}

// Each read moves the packet on, so `match` describes the frame from its first field: to test the
// third, the first two must be listed too. Data behind the last listed field is not looked at. An
// empty match accepts the frame without opening it.
bool Responder::Matches(const std::vector<Field>& match, const Bytes& frame) const {
    if (match.empty()) return true;
    try {
        core::IncomingPacket packet(frame);
        for (const auto& field : match) {
            bool same = false;
            switch (field.kind) {
                case Field::Kind::Byte:
                    same = packet.ReadByte() == field.number;
                    break;
                case Field::Kind::Int16:
                    same = packet.ReadInt16() == field.number;
                    break;
                case Field::Kind::Int32:
                    same = packet.ReadInt32() == field.number;
                    break;
                case Field::Kind::Int64:
                    same = packet.ReadInt64() == field.number;
                    break;
                case Field::Kind::String:
                    same = packet.ReadString() == Expand(field.text);
                    break;
                case Field::Kind::Unicode:
                    same = packet.ReadUnicodeString() == Expand(field.text);
                    break;
                case Field::Kind::ByteList:
                    same = packet.ReadByteList() == field.bytes;
                    break;
                case Field::Kind::StringList: {
                    auto texts = field.texts;
                    for (auto& text : texts) text = Expand(text);
                    same = packet.ReadStringList() == texts;
                    break;
                }
                case Field::Kind::Bytes:
                    same = true;
                    for (const std::int32_t value : field.bytes) {
                        // Compared as signed bytes: 200 in the scenario becomes -56 here. After a
                        // mismatch && stops the reading, which does not matter since the whole
                        // match fails.
                        same = same && packet.ReadByte() == static_cast<std::int8_t>(value);
                    }
                    break;
                case Field::Kind::LongString:
                case Field::Kind::Written:
                    same = false;
                    break;
            }
            if (!same) return false;
        }
        return true;
    } catch (const core::PacketError&) {
        return false;  // a request too short for the fields asked about
    }
}

// Rules are tried in scenario order. One whose uses are spent is passed over, so a later rule for
// the same command takes over: with times 1 on the first rule and no limit on the second, the
// first frame gets rule one and the following ones rule two.
const Rule* Responder::FindRule(const Bytes& frame) {
    if (frame.size() < 2) return nullptr;
    // High byte first: 0x01 0x2C gives 300.
    const std::uint16_t id = static_cast<std::uint16_t>((frame[0] << 8) | frame[1]);
    for (std::size_t i = 0; i < scenario_.rules.size(); ++i) {
        const Rule& rule = scenario_.rules[i];
        if (rule.command_id != id) continue;
        // A negative `times` means no limit, and 0 keeps the rule from answering at all.
        if (rule.times >= 0 && uses_[i] >= rule.times) continue;
        if (!Matches(rule.match, frame)) continue;
        // Counted after Matches, so a frame that fails the match costs no use.
        ++uses_[i];
        return &rule;
    }
    return nullptr;
}

// Two passes let a route written with its query win over a plain one listed earlier: "/a?x=1"
// takes the route "/a?x=1" if there is one, else "/a".
const Route* Responder::FindRoute(std::string_view target) const {
    const std::string_view path = target.substr(0, target.find('?'));
    for (const auto& route : scenario_.routes) {
        if (route.path == target) return &route;
    }
    for (const auto& route : scenario_.routes) {
        if (route.path == path) return &route;
    }
    return nullptr;
}

}  // namespace peer
