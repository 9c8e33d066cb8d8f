/*
 * Builds the private message requests, reads their replies and pushes, and writes the same frames
 * from the server's side. Mail rows, system pages and conversations all travel under PM.LIST, and
 * the reply does not say which one it holds, so the caller must choose the reader that matches its
 * request. Readers begin at the row count, after the status byte that ReplyOf writes. Each reader
 * has a writer with the same field order, and the two must change together.
 */
#include "core/PrivateMessages.h"

#include "core/CountedRows.h"
#include "core/PacketError.h"
#include "engine/Log.h"

namespace core {
namespace {

// The Byte kind PM.LIST carries for each list.
std::int32_t ListKind(MailTab tab) {
    switch (tab) {
        case MailTab::Inbox: return 2;
        case MailTab::System: return 4;
        case MailTab::Notices: return 5;
        case MailTab::Sent: return 0;
    }
    // A value that matches no case is asked for as the Inbox list.
    return 2;
}

// Kept apart from ListKind because no tab maps to it, and its request carries a peer id that the
// tab requests lack.
constexpr std::int32_t kConversationKind = 3;

// Starts a list reply with the command id and status 0; the caller appends the body.
OutgoingPacket ReplyOf(const char* command) {
    OutgoingPacket packet(command);
    packet.WriteCommand();
    packet.WriteByte(0);
    return packet;
}

void WriteCount(OutgoingPacket& packet, std::size_t count) {
    packet.WriteByte(static_cast<std::int32_t>(count));
}

}  // namespace

OutgoingPacket PmSubscribeRequest() {
    OutgoingPacket packet("PM.SUBS");
    packet.WriteCommand();
    return packet;
}

OutgoingPacket MailListRequest(MailTab tab, std::int32_t page, std::int32_t offset, std::int32_t rows) {
    OutgoingPacket packet("PM.LIST");
    packet.WriteCommand();
    packet.WriteByte(ListKind(tab));
    // System messages are asked for by page and ignore offset and rows; the other tabs do the
    // reverse. System with page 3 writes 04 00 03 after the command id, while Inbox with offset 0
    // and 20 rows writes 02 00 14.
    if (tab == MailTab::System) {
        packet.WriteInt16(page);
        return packet;
    }
    packet.WriteByte(offset);
    packet.WriteByte(rows);
    return packet;
}

OutgoingPacket ConversationRequest(std::int64_t peer_id, std::int32_t offset, std::int32_t rows) {
    OutgoingPacket packet("PM.LIST");
    packet.WriteCommand();
    packet.WriteByte(kConversationKind);
    // The peer id stands between the kind and the offset, so the fields after the command id take
    // 11 bytes: 1, 8, 1 and 1.
    packet.WriteInt64(peer_id);
    packet.WriteByte(offset);
    packet.WriteByte(rows);
    return packet;
}

OutgoingPacket SendMailRequest(const std::string& receiver, const std::string& text) {
    OutgoingPacket packet("PM.CREATE");
    packet.WriteCommand();
    // The receiver is limited to 255 ASCII characters and the text to 32767 UTF-16 code units.
    // Either writer throws PacketError beyond its limit, and then no request is returned.
    packet.WriteString(receiver);
    packet.WriteUnicodeString(text);
    return packet;
}

// ---- readers ------------------------------------------------------------------------

std::optional<std::vector<MailRow>> ReadMailRows(IncomingPacket& reply) {
    // The lambda reads one row and must consume all nine fields, including the one it drops,
    // because the next row begins where it stops.
    return ReadByteCountedRows<MailRow>(reply, "PM.LIST (messages)", [](IncomingPacket& frame) {
        MailRow row;
        row.time = frame.ReadInt64();
        row.peer_id = frame.ReadInt64();
        row.sender = frame.ReadString();
        row.avatar = frame.ReadInt16();
        row.avatar_text = frame.ReadString();
        (void)frame.ReadInt64();  // last sign-out
        row.content = frame.ReadUnicodeString();
        // Only the value 1 sets a flag; any other byte counts as false.
        row.read = frame.ReadByte() == 1;
        row.online = frame.ReadByte() == 1;
        return row;
    });
}

std::optional<SystemMailPage> ReadSystemMailPage(IncomingPacket& reply) {
    SystemMailPage page;
    auto mails = ReadByteCountedRows<SystemMail>(reply, "PM.LIST (system messages)",
                                                 [](IncomingPacket& frame) {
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
    // Without a complete list the reader's position is not known to be at the page numbers, so
    // they are not read.
    if (!mails) return std::nullopt;
    // The page numbers lie outside the counted rows, so their failure is caught here. The mails
    // already read are dropped with them: the caller gets a whole page or none.
    try {
        page.prev_page = reply.ReadInt16();
        page.next_page = reply.ReadInt16();
    } catch (const PacketError& error) {
        engine::Log::Warning(std::string("PM.LIST (system messages) has no page numbers: ") +
                             error.what() + "; the frame is ignored.");
        return std::nullopt;
    }
    page.mails = std::move(*mails);
    return page;
}

std::optional<std::vector<ConversationLine>> ReadConversation(IncomingPacket& reply) {
    return ReadByteCountedRows<ConversationLine>(reply, "PM.LIST (conversation)",
                                                 [](IncomingPacket& frame) {
                                                     // The leading Int64 is skipped, and only the sender
                                                     // and the text are kept.
                                                     ConversationLine line;
                                                     (void)frame.ReadInt64();
                                                     line.sender = frame.ReadString();
                                                     line.content = frame.ReadUnicodeString();
                                                     return line;
                                                 });
}

std::optional<LiveMail> ReadLiveMail(IncomingPacket& push) {
    // One try block covers all three reads, so a push cut short in its text does not yield a
    // message with only its peer id and nick.
    try {
        LiveMail mail;
        mail.peer_id = push.ReadInt64();
        mail.nick = push.ReadString();
        mail.content = push.ReadUnicodeString();
        return mail;
    } catch (const PacketError& error) {
        engine::Log::Warning(std::string("PM.CREATE push cannot be read: ") + error.what() +
                             "; the message is ignored.");
        return std::nullopt;
    }
}

// ---- the server's frames --------------------------------------------------------------

std::vector<std::uint8_t> MailRowsReply(const std::vector<MailRow>& rows) {
    OutgoingPacket packet = ReplyOf("PM.LIST");
    WriteCount(packet, rows.size());
    for (const MailRow& row : rows) {
        packet.WriteInt64(row.time);
        packet.WriteInt64(row.peer_id);
        packet.WriteString(row.sender);
        packet.WriteInt16(row.avatar);
        packet.WriteString(row.avatar_text);
        // Fills the place of the last sign-out time, which MailRow does not keep.
        packet.WriteInt64(0);
        packet.WriteUnicodeString(row.content);
        packet.WriteByte(row.read ? 1 : 0);
        packet.WriteByte(row.online ? 1 : 0);
    }
    return packet.ToBytes();
}

std::vector<std::uint8_t> SystemMailPageReply(const SystemMailPage& page) {
    OutgoingPacket packet = ReplyOf("PM.LIST");
    WriteCount(packet, page.mails.size());
    for (const SystemMail& mail : page.mails) {
        // Two Int64 and an empty String stand in for the three leading fields that
        // ReadSystemMailPage skips.
        packet.WriteInt64(0);
        packet.WriteInt64(0);
        packet.WriteString("");
        packet.WriteUnicodeString(mail.content);
        packet.WriteInt64(mail.time);
        packet.WriteByte(mail.read ? 1 : 0);
        packet.WriteByte(0);
    }
    // The page numbers follow even an empty list, because the reader rejects a page without them.
    // With no mails the body is five bytes: the count and two Int16 values.
    packet.WriteInt16(page.prev_page);
    packet.WriteInt16(page.next_page);
    return packet.ToBytes();
}

std::vector<std::uint8_t> ConversationReply(const std::vector<ConversationLine>& lines) {
    OutgoingPacket packet = ReplyOf("PM.LIST");
    WriteCount(packet, lines.size());
    for (const ConversationLine& line : lines) {
        packet.WriteInt64(0);
        packet.WriteString(line.sender);
        packet.WriteUnicodeString(line.content);
    }
    return packet.ToBytes();
}

std::vector<std::uint8_t> LiveMailPush(const LiveMail& mail) {
    // A push has no status byte, so ReplyOf is not used here. An extra byte would be read as the
    // first byte of the peer id and shift every field after it.
    OutgoingPacket packet("PM.CREATE");
    packet.WriteCommand();
    packet.WriteInt64(mail.peer_id);
    packet.WriteString(mail.nick);
    packet.WriteUnicodeString(mail.content);
    return packet.ToBytes();
}

std::vector<std::uint8_t> StatusOnlyReply(const char* command, std::int32_t status) {
    OutgoingPacket packet(command);
    packet.WriteCommand();
    // Nothing follows the status, so this suits replies that are read for their status alone.
    packet.WriteByte(status);
    return packet.ToBytes();
}

}  // namespace core
