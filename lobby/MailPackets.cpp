#include "lobby/MailPackets.h"

#include <ctime>

#include "core/CountedRows.h"
#include "core/PacketError.h"
#include "engine/Log.h"

namespace lobby {
namespace {

constexpr std::int32_t kRowsPerList = 10;

}  // namespace

core::OutgoingPacket MailListRequest(MailTab tab, std::int32_t page) {
    core::OutgoingPacket packet("PM.LIST");
    packet.WriteCommand();
    switch (tab) {
        case MailTab::System:
            packet.WriteByte(4);
            packet.WriteInt16(page);
            return packet;
        case MailTab::Inbox:
            packet.WriteByte(2);
            break;
        case MailTab::Notices:
            packet.WriteByte(5);
            break;
        case MailTab::Sent:
            packet.WriteByte(0);
            break;
    }
    packet.WriteByte(0);
    packet.WriteByte(kRowsPerList);
    return packet;
}

core::OutgoingPacket ConversationRequest(std::int64_t peer_id) {
    core::OutgoingPacket packet("PM.LIST");
    packet.WriteCommand();
    packet.WriteByte(3);
    packet.WriteInt64(peer_id);
    packet.WriteByte(0);
    packet.WriteByte(kRowsPerList);
    return packet;
}

core::OutgoingPacket MailProbeRequest() {
    core::OutgoingPacket packet("PM.LIST");
    packet.WriteCommand();
    packet.WriteByte(1);
    packet.WriteInt16(1);
    return packet;
}

core::OutgoingPacket PlayerSearchRequest(const std::string& name) {
    core::OutgoingPacket packet("FRIEND.LIST");
    packet.WriteCommand();
    packet.WriteByte(0);
    packet.WriteUnicodeString(name);
    packet.WriteInt16(1);
    return packet;
}

core::OutgoingPacket SendMailRequest(const std::string& receiver, const std::string& text) {
    core::OutgoingPacket packet("PM.CREATE");
    packet.WriteCommand();
    packet.WriteString(receiver);
    packet.WriteUnicodeString(text);
    return packet;
}

std::optional<std::vector<MailRow>> ReadMailRows(core::IncomingPacket& reply) {
    return core::ReadByteCountedRows<MailRow>(reply, "PM.LIST (messages)",
                                              [](core::IncomingPacket& frame) {
                                                  MailRow row;
                                                  row.time = frame.ReadInt64();
                                                  row.peer_id = frame.ReadInt64();
                                                  row.sender = frame.ReadString();
                                                  row.avatar = frame.ReadInt16();
                                                  (void)frame.ReadString();  // link
                                                  (void)frame.ReadInt64();   // last sign-out
                                                  row.content = frame.ReadUnicodeString();
                                                  (void)frame.ReadByte();  // read
                                                  (void)frame.ReadByte();  // online
                                                  return row;
                                              });
}

std::optional<SystemMailPage> ReadSystemMailPage(core::IncomingPacket& reply) {
    SystemMailPage page;
    auto mails = core::ReadByteCountedRows<SystemMail>(reply, "PM.LIST (system messages)",
                                                       [](core::IncomingPacket& frame) {
                                                           SystemMail mail;
                                                           (void)frame.ReadInt64();
                                                           (void)frame.ReadInt64();
                                                           (void)frame.ReadString();
                                                           mail.content = frame.ReadUnicodeString();
                                                           mail.time = frame.ReadInt64();
                                                           mail.read = frame.ReadByte() == 1;
                                                           (void)frame.ReadByte();
                                                           return mail;
                                                       });
    if (!mails) return std::nullopt;
    try {
        page.prev_page = reply.ReadInt16();
        page.next_page = reply.ReadInt16();
    } catch (const core::PacketError& error) {
        engine::Log::Warning(std::string("PM.LIST (system messages) has no page numbers: ") +
                             error.what() + "; the frame is ignored.");
        return std::nullopt;
    }
    page.mails = std::move(*mails);
    return page;
}

std::optional<std::vector<ConversationLine>> ReadConversation(core::IncomingPacket& reply) {
    return core::ReadByteCountedRows<ConversationLine>(reply, "PM.LIST (conversation)",
                                                       [](core::IncomingPacket& frame) {
                                                           ConversationLine line;
                                                           (void)frame.ReadInt64();
                                                           line.sender = frame.ReadString();
                                                           line.content = frame.ReadUnicodeString();
                                                           return line;
                                                       });
}

std::optional<std::vector<FoundPlayer>> ReadFoundPlayers(core::IncomingPacket& reply,
                                                         std::size_t keep) {
    auto players = core::ReadByteCountedRows<FoundPlayer>(
        reply, "FRIEND.LIST", [](core::IncomingPacket& frame) {
            FoundPlayer player;
            player.user_id = frame.ReadInt64();
            player.name = frame.ReadString();
            (void)frame.ReadByte();
            player.avatar = frame.ReadInt16();
            player.avatar_text = frame.ReadString();
            (void)frame.ReadInt64();
            (void)frame.ReadInt64();
            player.online = frame.ReadByte() == 1;
            return player;
        });
    if (players && players->size() > keep) players->resize(keep);
    return players;
}

std::optional<LiveMail> ReadLiveMail(core::IncomingPacket& push) {
    try {
        LiveMail mail;
        mail.peer_id = push.ReadInt64();
        mail.nick = push.ReadString();
        mail.content = push.ReadUnicodeString();
        return mail;
    } catch (const core::PacketError& error) {
        engine::Log::Warning(std::string("PM.CREATE push cannot be read: ") + error.what() +
                             "; the message is ignored.");
        return std::nullopt;
    }
}

std::string FormatMailTime(std::int64_t milliseconds) {
    // Whole seconds towards minus infinity, so a time before 1970 shows the
    // second it lies in.
    std::int64_t seconds = milliseconds / 1000;
    if (milliseconds % 1000 < 0) --seconds;
    const auto when = static_cast<std::time_t>(seconds);
    std::tm local{};
    if (!localtime_r(&when, &local)) return "";
    char text[32];
    if (std::strftime(text, sizeof text, "%d-%m-%Y\n %H:%M:%S", &local) == 0) return "";
    return text;
}

}  // namespace lobby
