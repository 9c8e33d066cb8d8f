#pragma once

// Rows of the slots' history, glory-board and paytable lists, and the
// countdown texts of their bonus gates.
//
// A game controller turns a reply into a list of rows and hands it to its
// panel (UIPanel::panelLines); one row view per record writes the record's
// fields into its texts in field order. Every row derives from RowData so
// that one panel type can hold any of them.
//
// The readers check what they read: a history or paytable entry that runs
// past the end of its reply throws PacketError (the reply handler's failure
// path), and a glory entry with fewer parts than its layout needs is skipped
// with a log line.

#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "core/IncomingPacket.h"

namespace core {

struct RowData {
    virtual ~RowData() = default;
};

// One entry of a slot's history (Egypt second client, Fish and one-line
// slots): session code, time, bet, change, balance.
struct SlotHistoryRow : RowData {
    SlotHistoryRow() = default;
    SlotHistoryRow(std::string session_id, std::string time, std::string bet, std::string change,
                   std::string balance);

    // Int64 session id (as decimal text), Unicode time, one Unicode field
    // that is not shown, Unicode bet, change and balance.
    static SlotHistoryRow Read(IncomingPacket& reply);
    // A history page: Byte n (not negative), n rows. Throws PacketError for
    // a broken page.
    static std::vector<SlotHistoryRow> ReadPage(IncomingPacket& reply);

    std::string SessionId;
    std::string Time;
    std::string Bet;
    std::string Change;
    std::string Balance;
};

// One entry of a slot's glory board: account, time, bet, won; the flags
// choose the board's tab.
struct SlotGloryRow : RowData {
    SlotGloryRow() = default;
    SlotGloryRow(std::string account, std::string time, std::string bet, std::string won,
                 bool big_win, bool jackpot);

    // "time|account|bet|won|jackpot|bigwin": a time made of two pieces
    // joined by one "-" is shown with a blank between them; a flag is set
    // only by the exact text "true". Nothing, with a log line, for an entry
    // of fewer than six parts.
    static std::optional<SlotGloryRow> Parse(std::string_view entry);
    // Every entry that parses, in order.
    static std::vector<SlotGloryRow> ParseAll(const std::vector<std::string>& entries);
    // A glory board reply: Byte n (not negative), n Unicode entries; the
    // entries that parse. Throws PacketError for a broken board.
    static std::vector<SlotGloryRow> ReadBoard(IncomingPacket& reply);

    std::string Account;
    std::string Time;
    std::string Bet;
    std::string Won;
    bool BigWin = false;
    bool Jackpot = false;
};

// One entry of the BxB slot's glory board (its two-tab panel reads the same
// record). Id is never filled and stays 0.
struct BxbGloryRow : RowData {
    BxbGloryRow() = default;
    BxbGloryRow(std::string account, std::int32_t id, std::string time, std::string bet,
                std::string won, bool big_win, bool jackpot);

    // The same six parts as SlotGloryRow, but the time is kept as it is and
    // the flags are read case-insensitively ("True" is true; anything but
    // "true" or "false" is false).
    static std::optional<BxbGloryRow> Parse(std::string_view entry);
    static std::vector<BxbGloryRow> ParseAll(const std::vector<std::string>& entries);

    std::string Account;
    std::int32_t Id = 0;
    std::string Time;
    std::string Bet;
    std::string Won;
    bool BigWin = false;
    bool Jackpot = false;
};

// One entry of the BxB slot's history, its five columns in reply order.
struct BxbHistoryRow : RowData {
    BxbHistoryRow() = default;
    BxbHistoryRow(std::string account, std::string time_stamp, std::string room, std::string win,
                  std::string big_win);

    // Int32 (as decimal text) and four Unicode fields.
    static BxbHistoryRow Read(IncomingPacket& reply);

    std::string Account;
    std::string TimeStamp;
    std::string Room;
    std::string Win;
    std::string BigWin;
};

// One entry of the BxB paytable: Count icons of symbol picture Symbol - 1,
// then the prize text.
struct BxbPaytableRow : RowData {
    BxbPaytableRow() = default;
    BxbPaytableRow(std::int32_t symbol, std::int32_t count, std::string prize);

    // Byte symbol, Byte count, Unicode prize. The symbol numbers pictures
    // from 1 and the count is a number of icons, so a symbol below 1 or a
    // negative count throws PacketError.
    static BxbPaytableRow Read(IncomingPacket& reply);

    std::int32_t Symbol = 0;
    std::int32_t Count = 0;
    std::string Prize;
};

// The countdown texts of the slots' bonus gates, created on first use.
class AutoPickTexts {
  public:
    static AutoPickTexts& Instance();

    // The text of a key; "Không có giá trị phù hợp với key" for any other key.
    const std::string& Get(std::int32_t key) const;

  private:
    AutoPickTexts();
    std::map<std::int32_t, std::string> texts_;
    std::string missing_;
};

}  // namespace core
