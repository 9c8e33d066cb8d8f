/*
 * Builds display rows for the slot and BxB mini-games from two kinds of input, and holds a small
 * table of fixed texts. Glory rows come from text entries split at '|'; an entry with too few
 * parts is logged and left out while the others go on. History and paytable rows are read straight
 * from an IncomingPacket in wire order, and a PacketError there passes to the caller. The packet's
 * cursor is the shared state, so each Read must consume exactly its own fields for the next one to
 * start in the right place.
 */
#include "core/MiniGameList.h"

#include <cctype>
#include <utility>

#include "core/CountedRows.h"
#include "core/PacketError.h"
#include "engine/Log.h"

namespace core {
namespace {

// Both glory parsers index parts 0 to 5, so this minimum must cover the highest index they use.
// Extra parts are accepted and ignored.
constexpr std::size_t kGloryParts = 6;

// Empty parts are kept, so n separators give n + 1 parts: "a||b" gives "a", "" and "b", and an
// empty text gives one empty part. The views point into the caller's text and are valid only as
// long as it is.
std::vector<std::string_view> Split(std::string_view text, char separator) {
    std::vector<std::string_view> parts;
    std::size_t start = 0;
    for (;;) {
        const std::size_t end = text.find(separator, start);
        if (end == std::string_view::npos) {
            parts.push_back(text.substr(start));
            return parts;
        }
        parts.push_back(text.substr(start, end - start));
        start = end + 1;
    }
}

// The six parts of a glory entry, or nothing (logged) when there are fewer.
std::optional<std::vector<std::string_view>> GloryParts(std::string_view entry, const char* board) {
    std::vector<std::string_view> parts = Split(entry, '|');
    if (parts.size() < kGloryParts) {
        engine::Log::Warning(std::string("A ") + board + " glory entry with " +
                             std::to_string(parts.size()) + " of its " +
                             std::to_string(kGloryParts) + " parts is skipped");
        return std::nullopt;
    }
    return parts;
}

// The platform's text-to-bool reading: "true" or "false" in any case, blanks
// around allowed; anything else is false.
bool ParseBoolText(std::string_view text) {
    // The cast to unsigned char is required because std::isspace is undefined for negative values,
    // which bytes above 0x7F can be where char is signed.
    while (!text.empty() && std::isspace(static_cast<unsigned char>(text.front()))) {
        text.remove_prefix(1);
    }
    while (!text.empty() && std::isspace(static_cast<unsigned char>(text.back()))) {
        text.remove_suffix(1);
    }
    // Settles "false" and other lengths at once and keeps the indexing below in range. " True " is
    // trimmed to four characters and reads as true; "1" is false.
    if (text.size() != 4) return false;
    const char* word = "true";
    for (std::size_t i = 0; i < 4; ++i) {
        if (std::tolower(static_cast<unsigned char>(text[i])) != word[i]) return false;
    }
    return true;
}

}  // namespace

// ---- Slot rows -------------------------------------------------------------------

SlotHistoryRow::SlotHistoryRow(std::string session_id, std::string time, std::string bet,
                               std::string change, std::string balance)
    : SessionId(std::move(session_id)),
      Time(std::move(time)),
      Bet(std::move(bet)),
      Change(std::move(change)),
      Balance(std::move(balance)) {}

// Each field is read in its own statement because the evaluation order of constructor arguments is
// unspecified, and the reads must follow the wire. A throw partway leaves the fields already read
// consumed, since only single reads are all-or-nothing.
SlotHistoryRow SlotHistoryRow::Read(IncomingPacket& reply) {
    std::string session_id = std::to_string(reply.ReadInt64());
    std::string time = reply.ReadUnicodeString();
    // Still has to be consumed, or its text would land in bet and shift the fields after it.
    reply.ReadUnicodeString();  // not shown
    std::string bet = reply.ReadUnicodeString();
    std::string change = reply.ReadUnicodeString();
    std::string balance = reply.ReadUnicodeString();
    return SlotHistoryRow(std::move(session_id), std::move(time), std::move(bet), std::move(change),
                          std::move(balance));
}

// The two flags are adjacent bools, so swapping them at a call compiles silently; big_win comes
// first here, although the entry text carries jackpot first.
SlotGloryRow::SlotGloryRow(std::string account, std::string time, std::string bet, std::string won,
                           bool big_win, bool jackpot)
    : Account(std::move(account)),
      Time(std::move(time)),
      Bet(std::move(bet)),
      Won(std::move(won)),
      BigWin(big_win),
      Jackpot(jackpot) {}

// For example, "10:15-Mon|bob|100|5000|true|false" gives Time "10:15 Mon", Account "bob", Bet
// "100", Won "5000", Jackpot true and BigWin false.
std::optional<SlotGloryRow> SlotGloryRow::Parse(std::string_view entry) {
    const auto parts = GloryParts(entry, "slot");
    if (!parts) return std::nullopt;
    const std::string_view time_part = (*parts)[0];
    std::string time(time_part);
    // Only a time with exactly one '-' is rewritten; "a-b-c" splits into three pieces and stays as
    // it came.
    if (const auto pieces = Split(time_part, '-'); pieces.size() == 2) {
        time = std::string(pieces[0]) + " " + std::string(pieces[1]);
    }
    // Part 5 goes to BigWin and part 4 to Jackpot. The match is exact, so "True" or " true" counts
    // as false here.
    return SlotGloryRow(std::string((*parts)[1]), std::move(time), std::string((*parts)[2]),
                        std::string((*parts)[3]), (*parts)[5] == "true", (*parts)[4] == "true");
}

// Keeps the input order, but skipped entries leave no gap, so a row's index need not match its
// entry's index.
std::vector<SlotGloryRow> SlotGloryRow::ParseAll(const std::vector<std::string>& entries) {
    std::vector<SlotGloryRow> rows;
    for (const std::string& entry : entries) {
        if (auto row = Parse(entry)) rows.push_back(std::move(*row));
    }
    return rows;
}

std::vector<SlotGloryRow> SlotGloryRow::ReadBoard(IncomingPacket& reply) {
    const std::int32_t count = ReadByteCount(reply, "the glory board");
    std::vector<std::string> entries;
    // All entries are taken from the packet before any is parsed, so a malformed one costs only
    // its own row and the cursor still ends behind the board.
    for (std::int32_t i = 0; i < count; ++i) entries.push_back(reply.ReadUnicodeString());
    return ParseAll(entries);
}

// There is no partial page: if one row throws, the rows gathered so far are discarded with the
// exception.
std::vector<SlotHistoryRow> SlotHistoryRow::ReadPage(IncomingPacket& reply) {
    const std::int32_t count = ReadByteCount(reply, "the history page");
    std::vector<SlotHistoryRow> rows;
    for (std::int32_t i = 0; i < count; ++i) rows.push_back(Read(reply));
    return rows;
}

// ---- BxB rows ----------------------------------------------------------------------

BxbGloryRow::BxbGloryRow(std::string account, std::int32_t id, std::string time, std::string bet,
                         std::string won, bool big_win, bool jackpot)
    : Account(std::move(account)),
      Id(id),
      Time(std::move(time)),
      Bet(std::move(bet)),
      Won(std::move(won)),
      BigWin(big_win),
      Jackpot(jackpot) {}

std::optional<BxbGloryRow> BxbGloryRow::Parse(std::string_view entry) {
    const auto parts = GloryParts(entry, "BxB");
    if (!parts) return std::nullopt;
    // The entry carries no id, so Id is set to 0. The time is kept as sent, without the '-'
    // handling of slot rows, and the flags go through ParseBoolText, so "TRUE" counts as true.
    return BxbGloryRow(std::string((*parts)[1]), 0, std::string((*parts)[0]),
                       std::string((*parts)[2]), std::string((*parts)[3]),
                       ParseBoolText((*parts)[5]), ParseBoolText((*parts)[4]));
}

std::vector<BxbGloryRow> BxbGloryRow::ParseAll(const std::vector<std::string>& entries) {
    std::vector<BxbGloryRow> rows;
    for (const std::string& entry : entries) {
        if (auto row = Parse(entry)) rows.push_back(std::move(*row));
    }
    return rows;
}

BxbHistoryRow::BxbHistoryRow(std::string account, std::string time_stamp, std::string room,
                             std::string win, std::string big_win)
    : Account(std::move(account)),
      TimeStamp(std::move(time_stamp)),
      Room(std::move(room)),
      Win(std::move(win)),
      BigWin(std::move(big_win)) {}

// The leading 32-bit number becomes decimal text and is stored in Account: 00 00 00 2A gives "42".
// The four texts then fill TimeStamp, Room, Win and BigWin in that order; BigWin is text here, not
// a flag as in the glory rows.
BxbHistoryRow BxbHistoryRow::Read(IncomingPacket& reply) {
    std::string first = std::to_string(reply.ReadInt32());
    std::string second = reply.ReadUnicodeString();
    std::string third = reply.ReadUnicodeString();
    std::string fourth = reply.ReadUnicodeString();
    std::string fifth = reply.ReadUnicodeString();
    return BxbHistoryRow(std::move(first), std::move(second), std::move(third), std::move(fourth),
                         std::move(fifth));
}

BxbPaytableRow::BxbPaytableRow(std::int32_t symbol, std::int32_t count, std::string prize)
    : Symbol(symbol), Count(count), Prize(std::move(prize)) {}

BxbPaytableRow BxbPaytableRow::Read(IncomingPacket& reply) {
    const std::int32_t symbol = reply.ReadByte();
    const std::int32_t count = reply.ReadByte();
    std::string prize = reply.ReadUnicodeString();
    // ReadByte sign-extends, so a byte of 0x80 or more arrives negative and is refused too,
    // leaving 1 to 127. The check follows all three reads, so a refused entry has already been
    // consumed.
    if (symbol < 1) {
        throw PacketError("BxB paytable entry names symbol " + std::to_string(symbol) +
                          "; symbols are numbered from 1");
    }
    // Zero is accepted; only bytes of 0x80 and above fail, as 0xFF does by reading as -1.
    if (count < 0) {
        throw PacketError("BxB paytable entry has a negative icon count (" + std::to_string(count) +
                          ")");
    }
    return BxbPaytableRow(symbol, count, std::move(prize));
}

// ---- AutoPickTexts -----------------------------------------------------------------

AutoPickTexts::AutoPickTexts()
    : texts_{{1, "Hệ thống tự động chọn thẻ bài ngẫu nhiên : "},
             {2, "Đang tự động chọn bài ...."},
             {3, "Kết thúc chọn bài Sau : "},
             {4, "Tự động vào mở bài trong : "}},
      missing_("Không có giá trị phù hợp với key") {}

// The table is built at the first call, and C++ guarantees that concurrent first calls construct
// it once. Every caller gets the same object.
AutoPickTexts& AutoPickTexts::Instance() {
    static AutoPickTexts texts;
    return texts;
}

// Uses find because operator[] would insert missing keys and cannot be called on a const map. Keys
// 1 to 4 have texts; Get(5) returns the fallback. Either way the reference points into this
// object, so it must not outlive it.
const std::string& AutoPickTexts::Get(std::int32_t key) const {
    auto it = texts_.find(key);
    return it == texts_.end() ? missing_ : it->second;
}

}  // namespace core
