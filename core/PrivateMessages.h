#pragma once

// The private-message commands, written and read in this one place: the
// mailbox (lobby/InboxControl), the chat box's private tab (shell/ChatBox),
// the tests' frames and the peer's scenarios all go through it.
//
//   PM.SUBS    request: no fields. Answered by a reply with its status byte
//              only, so it is sent as a request that waits (core::Request):
//              the answer ends the wait, and a refusal shows its text.
//   PM.LIST    request: Byte kind, then the kind's fields (MailListRequest,
//              ConversationRequest). Reply: a Byte-counted
//              list of the kind's rows (system messages: then Int16 previous
//              and Int16 next page).
//   PM.CREATE  request: String receiver, Unicode text; its reply carries no
//              fields. Push (a message to the player): Int64 peer id, String
//              nick, Unicode content.
//
// Every reader takes the frame as outside input: a count that is negative or
// runs past the frame's end gives nothing (and a log line naming the frame),
// never a partial list. The reply writers are the server's side of the same
// layout, for the tests and the peer.

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "core/IncomingPacket.h"
#include "core/OutgoingPacket.h"

namespace core {

// The four lists of PM.LIST, in the mailbox's toggle order.
enum class MailTab { Inbox = 0, System = 1, Notices = 2, Sent = 3 };
inline constexpr int kMailTabCount = 4;
// The rows a list asks for unless its caller asks for another page size.
inline constexpr std::int32_t kMailRowsPerList = 10;

OutgoingPacket PmSubscribeRequest();
// PM.LIST for a tab: the system messages ask for `page` (1 is the first),
// the other tabs for `rows` rows from `offset`.
OutgoingPacket MailListRequest(MailTab tab, std::int32_t page = 1, std::int32_t offset = 0,
                               std::int32_t rows = kMailRowsPerList);
// PM.LIST for the conversation with one player, `rows` lines from `offset`.
OutgoingPacket ConversationRequest(std::int64_t peer_id, std::int32_t offset = 0,
                                   std::int32_t rows = kMailRowsPerList);
// PM.CREATE: `text` to the player `receiver`.
OutgoingPacket SendMailRequest(const std::string& receiver, const std::string& text);

// A row of the lists other than the system messages: a message, or a
// conversation partner.
struct MailRow {
    std::int64_t time = 0;
    std::int64_t peer_id = 0;
    std::string sender;
    std::int32_t avatar = 0;
    std::string avatar_text;
    std::string content;
    bool read = false;
    bool online = false;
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
    bool operator==(const SystemMailPage&) const = default;
};

struct ConversationLine {
    std::string sender;
    std::string content;
    bool operator==(const ConversationLine&) const = default;
};

// A message pushed to the player.
struct LiveMail {
    std::int64_t peer_id = 0;
    std::string nick;
    std::string content;
    bool operator==(const LiveMail&) const = default;
};

std::optional<std::vector<MailRow>> ReadMailRows(IncomingPacket& reply);
std::optional<SystemMailPage> ReadSystemMailPage(IncomingPacket& reply);
std::optional<std::vector<ConversationLine>> ReadConversation(IncomingPacket& reply);
std::optional<LiveMail> ReadLiveMail(IncomingPacket& push);

// The server's frames of the same layouts: a reply (status 0) or a push.
std::vector<std::uint8_t> MailRowsReply(const std::vector<MailRow>& rows);
std::vector<std::uint8_t> SystemMailPageReply(const SystemMailPage& page);
std::vector<std::uint8_t> ConversationReply(const std::vector<ConversationLine>& lines);
std::vector<std::uint8_t> LiveMailPush(const LiveMail& mail);
// The answer of PM.SUBS and of PM.CREATE: the status byte alone.
std::vector<std::uint8_t> StatusOnlyReply(const char* command, std::int32_t status = 0);

}  // namespace core
