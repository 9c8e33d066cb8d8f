#pragma once

// The pure rules of the chat views: how a chat line is written into the
// client's own mark-up, which game has which quick messages, the height of a
// line, the table list's three-line preview, and the check of a typed text
// before it goes out.
//
// Every text that comes from another player (a sender's name, a line) is
// inserted as plain text: its "<" ">" "&" become entities, so nobody can make
// a line look like the administration's, colour it or add a link. Only the
// mark-up written here is interpreted.

#include <array>
#include <optional>

#include "core/IncomingPacket.h"
#include "core/OutgoingPacket.h"
#include <string>
#include <string_view>
#include <vector>

namespace shell::chat {

// The index of a card game's quick messages and table bubbles, by game code;
// none for a game that has no table chat.
std::optional<int> GameIndexOf(std::string_view game_code);
// The eight quick messages of a game index (0 to 7); empty for any other.
std::vector<std::string> QuickMessages(int game_index);

// "sender: text", both shown as they were typed.
std::string PlainLine(std::string_view sender, std::string_view text);

// A world chat row: an administration line ("admin" in any letter case) in
// yellow brackets; otherwise the sender's name in lime for the player's own
// lines (`own_name`) or aqua for others, and the text in the default colour.
std::string WorldRow(std::string_view sender, std::string_view text, std::string_view own_name);

// Which colour of the chat box's colour list a line of the box takes.
enum class LineColour { Template, Highlight, Own };
// The player's own lines (they contain the player's name) take Own, lines
// that mention "admin" Highlight, the rest keep the template's colour.
LineColour HistoryLineColour(std::string_view line, std::string_view own_name);

// The minimum height of a chat line from its text's preferred height: the
// preferred height divided by `divisor`, then below 40 gives 50 and below 70
// gives 80.
float LineHeight(float preferred_height, float divisor);

// The table list's preview: up to three lines of a history page (newest
// first), written oldest first, each followed by a line break.
std::string PreviewText(const std::vector<std::string>& newest_first);

// The outcome of checking a typed text before it is sent.
enum class TypedText { Empty, TooLong, Fits };
TypedText CheckTyped(std::string_view text);
// What the player is told when a typed text is too long for the wire.
inline constexpr const char* kTooLongText = "Tin nhắn quá dài, vui lòng rút ngắn lại.";

// The requests of a channel's history page and of a typed line, as every
// chat view sends them.
inline constexpr int kHistoryPageLines = 80;
core::OutgoingPacket HistoryRequest(int channel, int offset);
// One line of a CHAT.LOAD reply.
struct HistoryLine {
    std::string sender;
    std::string text;
};
// The CHAT.LOAD reply's Byte-counted lines (Int64 not used, String sender,
// Unicode text); nothing, with a log line, for a negative count or a line
// cut short, as every counted list of the client.
std::optional<std::vector<HistoryLine>> ReadHistory(core::IncomingPacket& reply);
// The server's CHAT.LOAD reply of those lines (status 0), for the tests and the peer.
std::vector<std::uint8_t> HistoryReply(const std::vector<HistoryLine>& lines);
core::OutgoingPacket LineRequest(std::string_view text, int channel);

// Emoticon pictures are named by this prefix and the emoticon's code.
inline constexpr std::string_view kEmoticonPrefix = "ico_emo_";
// The code of an emoticon picture's name; empty when the name lacks the prefix.
std::string EmoticonCode(std::string_view picture_name);

}  // namespace shell::chat
