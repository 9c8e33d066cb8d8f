/*
 * Checks the two ways mini-game rows are built. Read takes binary fields from a reply and advances
 * the shared reader, so rows can be read one after another, and it throws PacketError on short or
 * out-of-range data. Parse splits a text entry at '|' and returns an empty optional when parts are
 * missing, which lets ParseAll leave out a bad entry and keep the others. The fixed texts of
 * AutoPickTexts are checked at the end.
 */
#include "core/MiniGameList.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/OutgoingPacket.h"
#include "core/PacketError.h"
#include "engine/Log.h"

namespace core {
namespace {

// A reply body as a handler sees it (the reader starts behind the id).
IncomingPacket Reply(const OutgoingPacket& packet) {
    return IncomingPacket(packet.ToBytes());
}

TEST(MiniGameListTest, ASlotHistoryEntryReadsItsFieldsAndDropsTheHiddenOne) {
    OutgoingPacket packet("EGYPT.GET_HISTORY");
    packet.WriteCommand();
    // This id does not fit in 32 bits, so it comes back intact only if it is read as an Int64; the
    // row holds it as decimal text.
    packet.WriteInt64(9000000001);
    packet.WriteUnicodeString("12/05 10:30");
    // The row has no field for this text, but Read still has to consume it; otherwise "not shown"
    // would end up in Bet and each later field would be off by one.
    packet.WriteUnicodeString("not shown");
    packet.WriteUnicodeString("1,000");
    packet.WriteUnicodeString("+5,000");
    packet.WriteUnicodeString("125,000");
    IncomingPacket reply = Reply(packet);
    const SlotHistoryRow row = SlotHistoryRow::Read(reply);
    EXPECT_EQ(row.SessionId, "9000000001");
    EXPECT_EQ(row.Time, "12/05 10:30");
    EXPECT_EQ(row.Bet, "1,000");
    EXPECT_EQ(row.Change, "+5,000");
    EXPECT_EQ(row.Balance, "125,000");
    EXPECT_EQ(reply.Remaining(), 0u);

    // Behind the two id bytes only 00 01 is left, two of the eight bytes the session id needs, so
    // the first read already fails.
    IncomingPacket cut(std::vector<std::uint8_t>{0x04, 0x59, 0x00, 0x01});
    EXPECT_THROW(SlotHistoryRow::Read(cut), PacketError);
}

TEST(MiniGameListTest, SlotAndBxbGloryEntriesSplitIntoSixParts) {
    struct Case {
        const char* entry;
        // A single hyphen becomes a space, as in "12/05-10:30"; a time with two hyphens, or with
        // none, stays as it was sent.
        const char* time;  // as the slot shows it
        // The slot row accepts only the exact text "true": "True" and " true " both count as false
        // here.
        bool slot_jackpot;
        bool slot_big_win;
        // The Bxb row ignores letter case and surrounding spaces, so "TRUE" and " true " count as
        // true, while "yes" does not.
        bool bxb_jackpot;
        bool bxb_big_win;
    } cases[] = {
        {"12/05-10:30|an|1,000|50,000|true|false", "12/05 10:30", true, false, true, false},
        {"12/05-10:30-15|an|1,000|50,000|false|true", "12/05-10:30-15", false, true, false, true},
        {"10:30|an|1,000|50,000|True|TRUE", "10:30", false, false, true, true},
        {"10:30|an|1,000|50,000| true |yes|extra", "10:30", false, false, true, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.entry);
        // The last case has a seventh part, "extra", which is ignored: six parts are the minimum
        // and not an exact count.
        const auto slot = SlotGloryRow::Parse(c.entry);
        ASSERT_TRUE(slot);
        EXPECT_EQ(slot->Account, "an");
        EXPECT_EQ(slot->Time, c.time);
        EXPECT_EQ(slot->Bet, "1,000");
        EXPECT_EQ(slot->Won, "50,000");
        EXPECT_EQ(slot->Jackpot, c.slot_jackpot);
        EXPECT_EQ(slot->BigWin, c.slot_big_win);

        const auto bxb = BxbGloryRow::Parse(c.entry);
        ASSERT_TRUE(bxb);
        EXPECT_EQ(bxb->Account, "an");
        // The entry carries no id, so the field stays 0.
        EXPECT_EQ(bxb->Id, 0);
        // Unlike the slot row, this one keeps the time as sent, with its hyphen.
        EXPECT_EQ(bxb->Time, std::string(c.entry).substr(0, std::string(c.entry).find('|')));
        EXPECT_EQ(bxb->Jackpot, c.bxb_jackpot);
        EXPECT_EQ(bxb->BigWin, c.bxb_big_win);
    }
}

TEST(MiniGameListTest, AGloryEntryWithTooFewPartsIsSkippedWithALogLine) {
    engine::LogCapture log;
    EXPECT_FALSE(SlotGloryRow::Parse("12/05|an|1,000|50,000|true"));
    EXPECT_FALSE(BxbGloryRow::Parse(""));
    EXPECT_TRUE(log.Contains("glory entry with 5 of its 6 parts is skipped"));

    const auto rows =
        SlotGloryRow::ParseAll({"a|b|c|d|true|false", "broken", "e|f|g|h|false|true"});
    // "broken" leaves no gap behind, so the third entry becomes rows[1].
    ASSERT_EQ(rows.size(), 2u);
    EXPECT_EQ(rows[0].Account, "b");
    EXPECT_EQ(rows[1].Account, "f");
    // The flags "e" and "f" do not make an entry invalid; only the number of parts decides that.
    EXPECT_EQ(BxbGloryRow::ParseAll({"x", "a|b|c|d|e|f"}).size(), 1u);
}

TEST(MiniGameListTest, BxbHistoryAndPaytableEntriesReadInReplyOrder) {
    OutgoingPacket packet("XBOX.GET_INFO");
    packet.WriteCommand();
    packet.WriteInt32(77);
    for (const char* text : {"10:30", "Phòng 1", "5,000", "Nổ hũ"}) packet.WriteUnicodeString(text);
    packet.WriteByte(3);
    packet.WriteByte(2);
    packet.WriteUnicodeString("x10");
    IncomingPacket reply = Reply(packet);

    // Both rows come from the same reader, so this Read must take exactly the Int32 and four texts
    // for the paytable row to start at the byte 3.
    const BxbHistoryRow history = BxbHistoryRow::Read(reply);
    EXPECT_EQ(history.Account, "77");
    EXPECT_EQ(history.TimeStamp, "10:30");
    EXPECT_EQ(history.Room, "Phòng 1");
    EXPECT_EQ(history.Win, "5,000");
    EXPECT_EQ(history.BigWin, "Nổ hũ");

    const BxbPaytableRow pay = BxbPaytableRow::Read(reply);
    EXPECT_EQ(pay.Symbol, 3);
    EXPECT_EQ(pay.Count, 2);
    EXPECT_EQ(pay.Prize, "x10");
}

TEST(MiniGameListTest, APaytableEntryWithASymbolOrCountOutOfRangeIsRefused) {
    // Each pair breaks one bound and keeps the other value acceptable: symbol 0, count -1, symbol
    // -5. Zero is therefore already too low for a symbol.
    for (auto [symbol, count] : {std::pair{0, 2}, std::pair{3, -1}, std::pair{-5, 1}}) {
        OutgoingPacket packet("XBOX.GET_INFO");
        packet.WriteCommand();
        packet.WriteByte(symbol);
        packet.WriteByte(count);
        packet.WriteUnicodeString("x");
        IncomingPacket reply = Reply(packet);
        EXPECT_THROW(BxbPaytableRow::Read(reply), PacketError) << symbol << " " << count;
    }
}

TEST(MiniGameListTest, AutoPickTextsHasFourTextsAndAnAnswerForOtherKeys) {
    const AutoPickTexts& texts = AutoPickTexts::Instance();
    EXPECT_EQ(&texts, &AutoPickTexts::Instance());
    EXPECT_EQ(texts.Get(1), "Hệ thống tự động chọn thẻ bài ngẫu nhiên : ");
    EXPECT_EQ(texts.Get(2), "Đang tự động chọn bài ....");
    EXPECT_EQ(texts.Get(3), "Kết thúc chọn bài Sau : ");
    EXPECT_EQ(texts.Get(4), "Tự động vào mở bài trong : ");
    // Keys outside 1 to 4 get this fixed answer instead of an exception.
    EXPECT_EQ(texts.Get(5), "Không có giá trị phù hợp với key");
    EXPECT_EQ(texts.Get(0), "Không có giá trị phù hợp với key");
}

}  // namespace
}  // namespace core
