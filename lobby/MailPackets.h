#pragma once

// The mailbox's messages: the private-message codec of the core
// (core/PrivateMessages.h) under the mailbox's names, the player search's
// FRIEND.LIST, and the times of its rows. Every reader takes the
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
#include "core/PlayerSearch.h"
#include "core/PrivateMessages.h"

namespace lobby {

// The private-message commands are the core's codec (core/PrivateMessages.h);
// the mailbox uses its names as they stand.
using core::ConversationLine;
using core::ConversationRequest;
using core::kMailTabCount;
using core::LiveMail;
using core::MailListRequest;
using core::MailRow;
using core::MailTab;
using core::ReadConversation;
using core::ReadLiveMail;
using core::ReadMailRows;
using core::ReadSystemMailPage;
using core::SendMailRequest;
using core::SystemMail;
using core::SystemMailPage;

// FRIEND.LIST (core/PlayerSearch.h): players whose name is like `name`,
// the first page.
core::OutgoingPacket PlayerSearchRequest(const std::string& name);

using FoundPlayer = core::SearchedPlayer;

// At most `keep` players; the rows after them are read and dropped. Nothing
// (with a log line) for a reply the codec refuses.
std::optional<std::vector<FoundPlayer>> ReadFoundPlayers(core::IncomingPacket& reply,
                                                         std::size_t keep);

// "dd-MM-yyyy\n HH:mm:ss" in the device's local time; "" for a time the
// calendar cannot show.
std::string FormatMailTime(std::int64_t milliseconds);

}  // namespace lobby
