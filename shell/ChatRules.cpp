/*
 * Turns chat data into display mark-up and wire packets, with no state beyond one constant table.
 * PlainLine and WorldRow pass names and lines through EscapeUntrustedText before putting their own
 * text and mark-up round them. On the network side, CheckTyped tests the text that LineRequest
 * will write, and HistoryRequest asks for a page that ReadHistory decodes. Packet fields are told
 * apart by position alone, so the order of the write and read calls is the format.
 */
#include "shell/ChatRules.h"

#include <algorithm>
#include <cctype>
#include <cstddef>
#include <utility>

#include "core/CountedRows.h"
#include "core/OutgoingPacket.h"
#include "engine/ui/Text.h"

namespace shell::chat {

namespace {

struct GameQuickMessages {
    std::string_view code;
    std::array<std::string_view, 8> messages;
};

// In game index order.
constexpr std::array<GameQuickMessages, 8> kGames{{
    {"1", {"Xin chào", "Đánh nhanh đê", "Cứ từ từ", "Vãi xoài", "Có hàng nè", "Tha cho em",
           "Chạy đâu", "Tưởng thế nào"}},
    {"xocdia", {"Chẵn nè!", "Xin lỗi đời quá đen", "Mua nhanh nào", "Hôm nay hên quá",
                "Lẻ lẻ lẻ...", "Đỏ quá đi :v", "Yếu đừng ra gió", "Chia buồn với các chú"}},
    {"maubinh", {"Vãi xoài", "Cứ từ từ", "Ôi thôi chết rồi", "Mậu binh rồi", "Nhanh còn đọ bài",
                 "Sập 3 chi", "Xin chào", "Đời quá đen"}},
    {"0", {"Ù này", "Xin cây chốt", "Ăn đê...", "Cứ từ từ", "Mình xin", "Cho thì ăn", "Xin chào",
           "Đánh nhanh đê"}},
    {"xito", {"Úp nhanh còn kịp", "Tất tay đê", "Tố to vào", "Sợ rồi à", "Mình xin",
              "Ngon thì zô", "Xin chào", "Đen đừng hỏi"}},
    {"blackjack", {"Còn non lắm", "Lại có tiền", "Vãi xoài", "Quắc mất rồi", "Bốc nhanh đê",
                   "Đời quá đen", "Xin chào", "Đủ 21, hốt tiền rồi"}},
    {"chan", {"Bình tĩnh", "Ôi thôi chết rồi", "Chờ ù, hehe", "Ăn đê", "Xin chào",
              "Nhất đi nhì ù", "Mình xin", "Đánh nhanh đê"}},
    {"poker", {"Úp nhanh còn kịp", "Tất tay đê", "Tố to vào", "Sợ rồi à", "Mình xin",
               "Ngon thì zdô", "Xin chào", "Đen đừng hỏi"}},
}};

std::string Upper(std::string_view text) {
    std::string out(text);
    // toupper is undefined for negative char values, which the bytes of accented UTF-8 letters can
    // be, hence the unsigned char parameter.
    std::transform(out.begin(), out.end(), out.begin(),
                   [](unsigned char c) { return static_cast<char>(std::toupper(c)); });
    return out;
}

}  // namespace

// The index is the row's position in kGames, not the code read as a number: code "1" gives 0 and
// code "0" gives 3.
std::optional<int> GameIndexOf(std::string_view game_code) {
    for (std::size_t i = 0; i < kGames.size(); ++i) {
        if (kGames[i].code == game_code) return static_cast<int>(i);
    }
    return std::nullopt;
}

std::vector<std::string> QuickMessages(int game_index) {
    if (game_index < 0 || static_cast<std::size_t>(game_index) >= kGames.size()) return {};
    const auto& messages = kGames[static_cast<std::size_t>(game_index)].messages;
    return {messages.begin(), messages.end()};
}

std::string PlainLine(std::string_view sender, std::string_view text) {
    return engine::EscapeUntrustedText(sender) + ": " + engine::EscapeUntrustedText(text);
}

std::string WorldRow(std::string_view sender, std::string_view text, std::string_view own_name) {
    const std::string name = engine::EscapeUntrustedText(sender);
    const std::string line = engine::EscapeUntrustedText(text);
    // Names are compared raw, since an escaped "A&B" would no longer equal own_name. This test
    // comes before the own-name one, so a player called admin sees their own lines in yellow too.
    if (Upper(sender) == "ADMIN") return "<color=yellow>[" + name + "]: " + line + "</color>";
    const char* colour = sender == own_name ? "<color=lime> " : "<color=aqua> ";
    return colour + name + ": </color>" + line;
}

LineColour HistoryLineColour(std::string_view line, std::string_view own_name) {
    // An empty name is found at the start of every line, so without the first test all lines would
    // count as own. A line holding both the name and "admin" is Own.
    if (!own_name.empty() && line.find(own_name) != std::string_view::npos) return LineColour::Own;
    if (line.find("admin") != std::string_view::npos) return LineColour::Highlight;
    return LineColour::Template;
}

float LineHeight(float preferred_height, float divisor) {
    const float h = preferred_height / divisor;
    // With divisor 2, a preferred height of 60 becomes 30 and returns 50, 80 becomes exactly 40
    // and returns 80, and 140 becomes 70 and is returned as it is.
    if (h < 40.0f) return 50.0f;
    if (h < 70.0f) return 80.0f;
    return h;
}

std::string PreviewText(const std::vector<std::string>& newest_first) {
    std::string out;
    const std::size_t shown = std::min<std::size_t>(newest_first.size(), 3);
    // Walks back from the oldest line shown: for {d, c, b, a} it visits 2, 1, 0 and writes b, c,
    // d. The index is tested before it is decremented, so an empty list ends the loop at once.
    for (std::size_t i = shown; i-- > 0;) out += newest_first[i] + "\n";
    return out;
}

TypedText CheckTyped(std::string_view text) {
    if (text.empty()) return TypedText::Empty;
    return core::OutgoingPacket::FitsUnicodeString(text) ? TypedText::Fits : TypedText::TooLong;
}

core::OutgoingPacket HistoryRequest(int channel, int offset) {
    core::OutgoingPacket load("CHAT.LOAD");
    load.WriteCommand();
    load.WriteByte(channel);
    load.WriteByte(offset);
    load.WriteByte(kHistoryPageLines);
    load.WriteInt64(0);
    return load;
}

std::optional<std::vector<HistoryLine>> ReadHistory(core::IncomingPacket& reply) {
    return core::ReadByteCountedRows<HistoryLine>(reply, "CHAT.LOAD", [](core::IncomingPacket& frame) {
        HistoryLine line;
        (void)frame.ReadInt64();
        line.sender = frame.ReadString();
        line.text = frame.ReadUnicodeString();
        return line;
    });
}

std::vector<std::uint8_t> HistoryReply(const std::vector<HistoryLine>& lines) {
    core::OutgoingPacket reply("CHAT.LOAD");
    reply.WriteCommand();
    reply.WriteByte(0);
    reply.WriteByte(static_cast<std::int32_t>(lines.size()));
    // Each row must mirror the reader in ReadHistory: Int64, String, Unicode string.
    for (const HistoryLine& line : lines) {
        reply.WriteInt64(0);
        reply.WriteString(line.sender);
        reply.WriteUnicodeString(line.text);
    }
    return reply.ToBytes();
}

core::OutgoingPacket LineRequest(std::string_view text, int channel) {
    core::OutgoingPacket line("CHAT.SEND");
    line.WriteCommand();
    line.WriteUnicodeString(text);
    line.WriteByte(channel);
    line.WriteInt64(0);
    return line;
}

std::string EmoticonCode(std::string_view picture_name) {
    // "ico_emo_12" gives "12"; a name that is just the prefix also gives an empty code.
    if (!picture_name.starts_with(kEmoticonPrefix)) return {};
    return std::string(picture_name.substr(kEmoticonPrefix.size()));
}

}  // namespace shell::chat
