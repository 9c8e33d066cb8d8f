#pragma once

// The mailbox's messages: the PM.LIST requests of each list, and readers of
// the PM.LIST, FRIEND.LIST and PM.CREATE frames. Every reader takes the
// frame as outside input: a count that is negative or runs past the frame's
// end gives nothing (and a log line naming the frame), never a partial list.
//
// Times on the wire are milliseconds since 1970-01-01 00:00 UTC, shown in
// the device's local time.

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "core/IncomingPacket.h"
#include "core/OutgoingPacket.h"

namespace lobby {

// The four tabs of the mailbox, in toggle order.
enum class MailTab { Inbox = 0, System = 1, Notices = 2, Sent = 3 };
inline constexpr int kMailTabCount = 4;

// PM.LIST for a tab; the system messages ask for `page` (1 is the first).
core::OutgoingPacket MailListRequest(MailTab tab, std::int32_t page = 1);
// PM.LIST for the conversation with one player.
core::OutgoingPacket ConversationRequest(std::int64_t peer_id);
// The PM.LIST kind whose reply nobody reads (a probe of the list).
core::OutgoingPacket MailProbeRequest();
// FRIEND.LIST: players whose name is like `name`.
core::OutgoingPacket PlayerSearchRequest(const std::string& name);
// PM.CREATE: `text` to the player `receiver`.
core::OutgoingPacket SendMailRequest(const std::string& receiver, const std::string& text);

// A row of the tabs other than the system messages.
struct MailRow {
    std::int64_t time = 0;
    std::int64_t peer_id = 0;
    std::string sender;
    std::int32_t avatar = 0;
    std::string content;
    bool operator==(const MailRow&) const = default;
};

struct SystemMail {
    std::string content;
    std::int64_t time = 0;
    bool read = false;
    bool operator==(const SystemMail&) const = default;
};

// A page of system messages and the pages around it (-1: none).
struct SystemMailPage {
    std::vector<SystemMail> mails;
    std::int32_t prev_page = -1;
    std::int32_t next_page = -1;
};

struct ConversationLine {
    std::string sender;
    std::string content;
    bool operator==(const ConversationLine&) const = default;
};

struct FoundPlayer {
    std::int64_t user_id = 0;
    std::string name;
    std::int32_t avatar = 0;
    std::string avatar_text;
    bool online = false;
};

// A message pushed while the mailbox is open.
struct LiveMail {
    std::int64_t peer_id = 0;
    std::string nick;
    std::string content;
};

std::optional<std::vector<MailRow>> ReadMailRows(core::IncomingPacket& reply);
std::optional<SystemMailPage> ReadSystemMailPage(core::IncomingPacket& reply);
std::optional<std::vector<ConversationLine>> ReadConversation(core::IncomingPacket& reply);
// At most `keep` players; the rows after them are read and dropped.
std::optional<std::vector<FoundPlayer>> ReadFoundPlayers(core::IncomingPacket& reply,
                                                         std::size_t keep);
std::optional<LiveMail> ReadLiveMail(core::IncomingPacket& push);

// "dd-MM-yyyy\n HH:mm:ss" in the device's local time; "" for a time the
// calendar cannot show.
std::string FormatMailTime(std::int64_t milliseconds);

}  // namespace lobby
