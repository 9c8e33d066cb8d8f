/*
 * Turns a history search into a request packet, and the reply into table rows and a list of games
 * to filter by. Days are computed or checked as HistoryDate values and travel as text in the
 * query's from and to. The reply is read strictly front to back, rows first and then the two game
 * texts, and is turned into plain values before a list is touched. ShowHistoryRows is the only
 * step here that changes the screen. Nothing is kept between calls, so paging means changing the
 * query and sending a new request.
 */
#include "shell/MatchHistory.h"

#include "engine/ui/RowList.h"

#include <charconv>
#include <chrono>
#include <cstdio>
#include <ctime>
#include <set>
#include <utility>

#include "core/CountedRows.h"
#include "core/PacketError.h"
#include "engine/Log.h"
#include "engine/Node.h"
#include "engine/World.h"
#include "engine/ui/Text.h"

namespace shell {

namespace {

// A whole number of decimal digits only (no sign, no spaces).
std::optional<int> WholeNumber(std::string_view text) {
    // Nine digits are the limit because 999999999 still fits a 32-bit int, so a longer number is
    // refused before it is parsed.
    if (text.empty() || text.size() > 9) return std::nullopt;
    int value = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    // from_chars stops at the first character it cannot use, so "12a" is caught by comparing the
    // end pointer. It does accept a leading minus, which is why the first character is tested too.
    if (error != std::errc() || end != text.data() + text.size() || text.front() == '-' ||
        text.front() == '+') {
        return std::nullopt;
    }
    return value;
}

// Keeps empty fields, since PairGames matches by position: "a,,b" gives three parts and "a," gives
// two, while an empty text gives none. The parts are views into text and must not outlive it.
std::vector<std::string_view> SplitCommas(std::string_view text) {
    std::vector<std::string_view> parts;
    if (text.empty()) return parts;
    std::size_t start = 0;
    while (true) {
        const std::size_t comma = text.find(',', start);
        parts.push_back(
            text.substr(start, comma == std::string_view::npos ? comma : comma - start));
        if (comma == std::string_view::npos) break;
        start = comma + 1;
    }
    return parts;
}

}  // namespace

// ---- days ----------------------------------------------------------------------------

HistoryDate HistoryDate::Today() {
    const std::time_t now = std::time(nullptr);
    std::tm local{};
    localtime_r(&now, &local);
    // tm counts months from 0 and years from 1900, so March 2024 arrives as 2 and 124 and leaves
    // as 3 and 2024.
    return {local.tm_mday, local.tm_mon + 1, local.tm_year + 1900};
}

// Goes through a count of days, so month and year ends and leap days come out right: 3 days before
// 02-03-2024 is 28-02-2024.
HistoryDate HistoryDate::DaysBefore(int days) const {
    using namespace std::chrono;
    const sys_days start{year_month_day{std::chrono::year(year),
                                        std::chrono::month(static_cast<unsigned>(month)),
                                        std::chrono::day(static_cast<unsigned>(day))}};
    const year_month_day then{start - std::chrono::days(days)};
    return {static_cast<int>(static_cast<unsigned>(then.day())),
            static_cast<int>(static_cast<unsigned>(then.month())), static_cast<int>(then.year())};
}

std::string HistoryDate::Text() const {
    char text[24];
    std::snprintf(text, sizeof text, "%02d-%02d-%d", day, month, year);
    return text;
}

// Any number not listed falls to the default of 30, so a caller must check the month first, as
// FromFields does.
int HistoryDate::DaysIn(int month, int year) {
    switch (month) {
        case 2:
            return year % 4 == 0 ? 29 : 28;
        case 1:
        case 3:
        case 5:
        case 7:
        case 8:
        case 10:
        case 12:
            return 31;
        default:
            return 30;
    }
}

std::optional<HistoryDate> HistoryDate::FromFields(std::string_view day, std::string_view month,
                                                   std::string_view year, int current_year) {
    if (year.size() < 4) return std::nullopt;
    const std::optional<int> d = WholeNumber(day);
    const std::optional<int> m = WholeNumber(month);
    const std::optional<int> y = WholeNumber(year);
    if (!d || !m || !y) return std::nullopt;
    // The month has to pass before the next line, because DaysIn would give a month of 13 a length
    // as well.
    if (*m < 1 || *m > 12 || *y < kFirstYear || *y > current_year) return std::nullopt;
    if (*d < 1 || *d > DaysIn(*m, *y)) return std::nullopt;
    return HistoryDate{*d, *m, *y};
}

std::optional<HistoryDate> HistoryDate::FromText(std::string_view text, int current_year) {
    const std::size_t first = text.find('-');
    // When there is no first hyphen the search is skipped and npos carried over. Adding 1 to npos
    // would wrap to 0 and search from the beginning.
    const std::size_t second = first == std::string_view::npos ? first : text.find('-', first + 1);
    if (second == std::string_view::npos) return std::nullopt;
    // For "05-03-2024" the hyphens sit at 2 and 5, giving "05", "03" and "2024". A third hyphen
    // would land in the year text and be refused by WholeNumber.
    return FromFields(text.substr(0, first), text.substr(first + 1, second - first - 1),
                      text.substr(second + 1), current_year);
}

// ---- the query -----------------------------------------------------------------------

core::OutgoingPacket HistoryQuery::Request() const {
    core::OutgoingPacket packet("MATCH.HISTORY");
    packet.WriteCommand();
    packet.WriteUnicodeString(game);
    packet.WriteByte(page);
    packet.WriteUnicodeString(from);
    packet.WriteUnicodeString(to);
    return packet;
}

// The limit is tested before the step, so 126 moves to 127 and returns true, and the next call
// leaves 127 and returns false.
bool HistoryQuery::NextPage() {
    if (page >= kLastPage) return false;
    ++page;
    return true;
}

bool HistoryQuery::PreviousPage() {
    if (page <= 1) return false;
    --page;
    return true;
}

// ---- the reply -----------------------------------------------------------------------

std::vector<HistoryRow> HistoryReply::ReadRows(core::IncomingPacket& reply) {
    std::optional<std::vector<HistoryRow>> rows = core::ReadByteCountedRows<HistoryRow>(
        reply, "MATCH.HISTORY", [](core::IncomingPacket& frame) {
            // Fields are read in the order they lie in the frame. The bet has to be read even
            // though no cell shows it, or change and balance would each be taken from the wrong
            // place.
            HistoryRow row;
            row.id = frame.ReadInt64();
            row.time = frame.ReadUnicodeString();
            row.game = frame.ReadUnicodeString();
            row.bet = frame.ReadUnicodeString();
            row.change = frame.ReadUnicodeString();
            row.balance = frame.ReadUnicodeString();
            return row;
        });
    // The reader has said why; nothing of the reply may be shown.
    if (!rows) throw core::PacketError("MATCH.HISTORY: the rows cannot be read");
    // Without the move the rows would be copied, because *rows is not a local variable that the
    // return could move by itself.
    return std::move(*rows);
}

// Rows must be read first, as they precede the game texts. A caller that uses ReadRows alone
// leaves those two texts unread in the packet.
HistoryReply HistoryReply::Read(core::IncomingPacket& reply) {
    HistoryReply result;
    result.rows = ReadRows(reply);
    const std::string names = reply.ReadUnicodeString();
    const std::string codes = reply.ReadUnicodeString();
    result.games = PairGames(names, codes);
    return result;
}

// Pairs names with codes and keeps the first use of each code. Names "A,B,C" with codes "x,,x"
// give only A with x: B has no code and C repeats one. An empty name is kept.
std::vector<HistoryGame> HistoryReply::PairGames(std::string_view names, std::string_view codes) {
    const std::vector<std::string_view> name_list = SplitCommas(names);
    const std::vector<std::string_view> code_list = SplitCommas(codes);
    if (name_list.size() != code_list.size()) {
        engine::Log::Warning("MATCH.HISTORY: " + std::to_string(name_list.size()) +
                             " game names for " + std::to_string(code_list.size()) +
                             " codes; the games without a partner are left out");
    }
    std::vector<HistoryGame> games;
    // The set holds views into codes, which stays alive for the whole call; the games returned get
    // their own copies.
    std::set<std::string_view> seen;
    const std::size_t count = std::min(name_list.size(), code_list.size());
    for (std::size_t i = 0; i < count; ++i) {
        // An empty code is caught before the insert, so it never enters the set. For the others,
        // insert reports false when the code is already there.
        if (code_list[i].empty() || !seen.insert(code_list[i]).second) {
            engine::Log::Warning("MATCH.HISTORY: the game code \"" + std::string(code_list[i]) +
                                 "\" is empty or repeated; it is left out");
            continue;
        }
        games.push_back({std::string(name_list[i]), std::string(code_list[i])});
    }
    return games;
}

// ---- rows on screen ------------------------------------------------------------------

std::vector<std::string> HistoryRowTexts(const HistoryRow& row) {
    // The position in this list is the cell index ShowHistoryRows writes to, so reordering it
    // moves columns on screen.
    return {std::to_string(row.id), row.time, row.game, row.change, row.balance};
}

std::vector<engine::CellsRow*> ShowHistoryRows(engine::RowList* list, const std::vector<HistoryRow>& rows) {
    std::vector<engine::CellsRow*> shown;
    if (!list) return shown;
    // Clearing comes before the loop, so an empty result leaves an empty list. Row pointers from
    // an earlier call should not be used after this.
    list->Clear();
    for (const HistoryRow& row : rows) {
        engine::CellsRow* copy = list->AddRow<engine::CellsRow>();
        // If a row cannot be added, filling stops and the caller gets the rows made so far, which
        // may be fewer than it passed in.
        if (!copy) break;
        const std::vector<std::string> values = HistoryRowTexts(row);
        for (std::size_t i = 0; i < values.size(); ++i) copy->SetCell(i, values[i]);
        shown.push_back(copy);
    }
    return shown;
}

}  // namespace shell
