// The play history's wire form and the rules on a day: what a query sends,
// how a reply is read (a broken one reads nothing), and which typed days are
// days at all.

#include "shell/MatchHistory.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "core/IncomingPacket.h"
#include "core/OutgoingPacket.h"
#include "core/PacketError.h"
#include "engine/Log.h"

namespace shell {
namespace {

// The year both parsers get as the last one they accept. It is a fixed value rather than the
// clock's year, so the 2027 row below stays a day in the future whenever the test runs.
constexpr int kThisYear = 2026;

// One typed day, as the three text fields hold it. An empty `date` means the fields must be
// refused.
struct FieldsCase {
    const char* day;
    const char* month;
    const char* year;
    std::optional<HistoryDate> date;
};

TEST(HistoryDateTest, OnlyRealDaysFromTheFirstYearToThisOneAreTaken) {
    // The first two rows differ only in the year: 2023 has no 29 February and 2024 has one. The
    // later rows hold text that a lenient number parser would take, such as a plus sign or a space
    // at either end, and a day too large for 32 bits, which must be refused and not wrapped round
    // to some small number.
    const std::vector<FieldsCase> cases = {
        {"29", "2", "2023", std::nullopt},
        {"29", "2", "2024", HistoryDate{29, 2, 2024}},
        {"28", "2", "2023", HistoryDate{28, 2, 2023}},
        {"31", "4", "2024", std::nullopt},
        {"30", "4", "2024", HistoryDate{30, 4, 2024}},
        {"31", "12", "2024", HistoryDate{31, 12, 2024}},
        {"05", "03", "2024", HistoryDate{5, 3, 2024}},
        {"1", "1", "999", std::nullopt},   // a year of three characters
        {"1", "1", "0999", std::nullopt},  // four characters, before the first year
        {"1", "1", "1919", std::nullopt},
        {"1", "1", "1920", HistoryDate{1, 1, 1920}},
        {"1", "1", "2027", std::nullopt},  // after this year
        {"0", "1", "2024", std::nullopt},
        {"1", "0", "2024", std::nullopt},
        {"1", "13", "2024", std::nullopt},
        {"", "1", "2024", std::nullopt},
        {"1", "", "2024", std::nullopt},
        {"a", "1", "2024", std::nullopt},
        {"+5", "1", "2024", std::nullopt},
        {" 5", "1", "2024", std::nullopt},
        {"5", "1", "2024 ", std::nullopt},
        {"-1", "1", "2024", std::nullopt},
        {"99999999999", "1", "2024", std::nullopt},
    };
    for (const FieldsCase& c : cases) {
        // Comparing optionals checks both whether a day was accepted and which one. The fields are
        // printed because a failure in a loop does not otherwise say which row it came from.
        EXPECT_EQ(HistoryDate::FromFields(c.day, c.month, c.year, kThisYear), c.date)
            << c.day << " / " << c.month << " / " << c.year;
    }
}

// The text form pads day and month to two digits and reads back to an equal date.
TEST(HistoryDateTest, WritesTwoDigitDayAndMonthAndReadsItBack) {
    EXPECT_EQ((HistoryDate{5, 3, 2024}).Text(), "05-03-2024");
    EXPECT_EQ((HistoryDate{31, 12, 1999}).Text(), "31-12-1999");
    EXPECT_EQ(HistoryDate::FromText("05-03-2024", kThisYear), (HistoryDate{5, 3, 2024}));
    // In turn: nothing, a missing year, the wrong separator, a day its month does not have, and a
    // fourth part after a valid date.
    for (const char* text : {"", "05-03", "05/03/2024", "31-02-2024", "05-03-2024-1"}) {
        EXPECT_EQ(HistoryDate::FromText(text, kThisYear), std::nullopt) << text;
    }
}

TEST(HistoryDateTest, CountsDaysBackOverMonthAndYearEnds) {
    // 2024 is a leap year, so three days back from 1 March pass 29 and 28 February and end on the
    // 27th. A year earlier, one day back is already the 28th. From 2 January 2025 three days back
    // cross the year end to 30 December.
    EXPECT_EQ((HistoryDate{1, 3, 2024}).DaysBefore(3), (HistoryDate{27, 2, 2024}));
    EXPECT_EQ((HistoryDate{1, 3, 2023}).DaysBefore(1), (HistoryDate{28, 2, 2023}));
    EXPECT_EQ((HistoryDate{2, 1, 2025}).DaysBefore(3), (HistoryDate{30, 12, 2024}));
    EXPECT_EQ((HistoryDate{15, 6, 2025}).DaysBefore(0), (HistoryDate{15, 6, 2025}));
}

TEST(HistoryQueryTest, SendsTheGameThePageAndBothDaysAndPagesStayInRange) {
    HistoryQuery query{.game = "taixiu", .page = 3, .from = "27-12-2026", .to = "30-12-2026"};
    // The request is parsed back from its own bytes, so the reads below must follow the order of
    // the writes: game, page, first day, last day. Nothing remaining at the end shows that no
    // further field is sent.
    core::IncomingPacket sent(query.Request().ToBytes());
    EXPECT_EQ(sent.CommandId(), core::OutgoingPacket("MATCH.HISTORY").CommandId());
    EXPECT_EQ(sent.ReadUnicodeString(), "taixiu");
    EXPECT_EQ(sent.ReadByte(), 3);
    EXPECT_EQ(sent.ReadUnicodeString(), "27-12-2026");
    EXPECT_EQ(sent.ReadUnicodeString(), "30-12-2026");
    EXPECT_EQ(sent.Remaining(), 0u);

    // At either end the step returns false and leaves the page as it was; a caller can use the
    // result to decide whether to ask the server again.
    HistoryQuery first{.game = "all", .page = 1, .from = {}, .to = {}};
    EXPECT_FALSE(first.PreviousPage());
    EXPECT_EQ(first.page, 1);
    EXPECT_TRUE(first.NextPage());
    EXPECT_EQ(first.page, 2);
    HistoryQuery last{.game = "all", .page = HistoryQuery::kLastPage, .from = {}, .to = {}};
    EXPECT_FALSE(last.NextPage());
    EXPECT_EQ(last.page, HistoryQuery::kLastPage);
}

// Builds a reply that announces `count` rows but carries `written` of them, so the two can be made
// to disagree. Row 1, for example, has id 880101 and the time "30-12 20:51". The two game lists
// that close a full reply are left for the caller to append.
core::OutgoingPacket ReplyWithRows(int count, int written) {
    core::OutgoingPacket reply("MATCH.HISTORY");
    reply.WriteCommand();
    reply.WriteByte(count);
    for (int i = 0; i < written; ++i) {
        reply.WriteInt64(880100 + i);
        reply.WriteUnicodeString("30-12 20:5" + std::to_string(i));
        reply.WriteUnicodeString("Tài Xỉu");
        reply.WriteUnicodeString("10,000");
        reply.WriteUnicodeString("+5,000");
        reply.WriteUnicodeString("1,255,000");
    }
    return reply;
}

TEST(HistoryReplyTest, ReadsTheRowsAndPairsTheGames) {
    core::OutgoingPacket reply = ReplyWithRows(2, 2);
    reply.WriteUnicodeString("Tất cả,Tài Xỉu");
    reply.WriteUnicodeString("all,taixiu");
    core::IncomingPacket packet(reply.ToBytes());
    const HistoryReply read = HistoryReply::Read(packet);
    ASSERT_EQ(read.rows.size(), 2u);
    EXPECT_EQ(read.rows[1].id, 880101);
    // A row has six fields on the wire but five texts on screen: the fourth field, "10,000", is
    // not among them.
    EXPECT_EQ(
        HistoryRowTexts(read.rows[0]),
        (std::vector<std::string>{"880100", "30-12 20:50", "Tài Xỉu", "+5,000", "1,255,000"}));
    // Names and codes arrive as two comma-separated lists and are paired by position.
    ASSERT_EQ(read.games.size(), 2u);
    EXPECT_EQ(read.games[1].name, "Tài Xỉu");
    EXPECT_EQ(read.games[1].code, "taixiu");
}

TEST(HistoryReplyTest, ABrokenReplyThrowsBeforeAnythingIsKept) {
    // Each reply breaks at a different point: a count below zero, rows that end before the
    // announced count, and a complete row with no game lists after it. The last one shows that
    // rows already read are not handed out when the rest fails.
    core::OutgoingPacket negative = ReplyWithRows(-1, 0);
    core::OutgoingPacket short_rows = ReplyWithRows(3, 2);  // says three, carries two
    core::OutgoingPacket no_games = ReplyWithRows(1, 1);
    for (const core::OutgoingPacket* reply : {&negative, &short_rows, &no_games}) {
        core::IncomingPacket packet(reply->ToBytes());
        EXPECT_THROW(HistoryReply::Read(packet), core::PacketError);
    }
}

// The two lists as the server sends them, and the codes expected to be left, in order.
struct PairCase {
    const char* names;
    const char* codes;
    std::vector<std::string> kept_codes;
};

// Pairing stops mattering where either list runs out: three names with two codes give two games. A
// repeat is judged by its code, so "A,B,C" with "a,a,c" drops B, and an empty code, as in "a,",
// drops its name too.
TEST(HistoryReplyTest, GamesWithoutAPartnerOrSeenBeforeAreLeftOut) {
    engine::LogCapture log;
    const std::vector<PairCase> cases = {
        {"", "", {}},          {"A,B,C", "a,b,c", {"a", "b", "c"}}, {"A,B,C", "a,b", {"a", "b"}},
        {"A", "a,b,c", {"a"}}, {"A,B,C", "a,a,c", {"a", "c"}},      {"A,B", "a,", {"a"}},
    };
    for (const PairCase& c : cases) {
        std::vector<std::string> codes;
        for (const HistoryGame& game : HistoryReply::PairGames(c.names, c.codes)) {
            codes.push_back(game.code);
        }
        EXPECT_EQ(codes, c.kept_codes) << c.names << " / " << c.codes;
    }
}

}  // namespace
}  // namespace shell
