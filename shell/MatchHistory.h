#pragma once

// The player's play history as MATCH.HISTORY carries it, shared by every
// screen that searches it (the lobby's history panel, the shell's player
// info panel): the day format, the query and its request, the reply's rows
// and game lists, and the list rows on screen.
//
//   HistoryQuery query{.game = "all", .page = 1, .from = HistoryDate::Today().DaysBefore(3),
//                      .to = HistoryDate::Today()};
//   core::Request(*this, query.Request(), &Panel::OnHistory);
//   HistoryReply reply = HistoryReply::Read(packet);
//   ShowHistoryRows(history_rows, reply.rows);   // an engine::RowList of CellsRow rows
//
// Every field of a reply is outside input: the row count is checked, and a
// broken reply throws PacketError before anything has been shown.

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "core/IncomingPacket.h"
#include "core/OutgoingPacket.h"

namespace engine {
class CellsRow;
class Node;
class RowList;
}

namespace shell {

// A calendar day, written "dd-MM-yyyy" on the wire.
struct HistoryDate {
    int day = 1;
    int month = 1;
    int year = 1970;

    static constexpr int kFirstYear = 1920;

    // Today on the device's local calendar.
    static HistoryDate Today();
    // The day `days` days before this one.
    HistoryDate DaysBefore(int days) const;
    // "dd-MM-yyyy": two-digit day and month, the year as a number.
    std::string Text() const;

    // The days of `month` in `year` as a player picks them: 29 in a
    // February of a year divisible by 4, else 28; 30 or 31 for the others.
    static int DaysIn(int month, int year);
    // A day typed as three texts: each a whole number, the year at least 4
    // characters long, the day within its month, the month 1 to 12 and the
    // year from kFirstYear to `current_year`. Empty when any of it fails.
    static std::optional<HistoryDate> FromFields(std::string_view day, std::string_view month,
                                                 std::string_view year, int current_year);
    // A "dd-MM-yyyy" text read back under the same rules.
    static std::optional<HistoryDate> FromText(std::string_view text, int current_year);

    friend bool operator==(const HistoryDate&, const HistoryDate&) = default;
};

// One search: a game code ("all" for every game), a page from 1 and the
// first and last day asked for.
struct HistoryQuery {
    static constexpr int kLastPage = 127;  // the page travels as a signed byte

    std::string game = "all";
    int page = 1;
    std::string from;
    std::string to;

    // MATCH.HISTORY: Unicode game code, Byte page, Unicode first day,
    // Unicode last day.
    core::OutgoingPacket Request() const;
    // One page on; false (and no change) past the last page.
    bool NextPage();
    // One page back; false (and no change) on page 1.
    bool PreviousPage();
};

struct HistoryRow {
    std::int64_t id = 0;
    std::string time;
    std::string game;
    std::string bet;
    std::string change;
    std::string balance;
};

// The games a reply offers for the filter, paired by position.
struct HistoryGame {
    std::string name;
    std::string code;
};

struct HistoryReply {
    std::vector<HistoryRow> rows;
    std::vector<HistoryGame> games;

    // Byte n (signed), n rows (Int64 id, Unicode time, game, bet, change,
    // balance), then Unicode names and Unicode codes, each joined by ",".
    // A negative count throws PacketError, as a short frame does. The game
    // lists pair up by position; names or codes beyond the shorter list, and
    // a code seen before, are dropped (with a log line).
    static HistoryReply Read(core::IncomingPacket& reply);
    // Only the rows, for a reply whose game lists are not wanted.
    static std::vector<HistoryRow> ReadRows(core::IncomingPacket& reply);
    // The game lists of a names text and a codes text.
    static std::vector<HistoryGame> PairGames(std::string_view names, std::string_view codes);
};

// The five texts of a history row in order: id, time, game, change, balance
// (the bet is not shown).
std::vector<std::string> HistoryRowTexts(const HistoryRow& row);

// Replaces the rows of `list` by one row per history row, its cells filled
// as HistoryRowTexts says (server text). Returns the new rows.
std::vector<engine::CellsRow*> ShowHistoryRows(engine::RowList* list, const std::vector<HistoryRow>& rows);

}  // namespace shell
