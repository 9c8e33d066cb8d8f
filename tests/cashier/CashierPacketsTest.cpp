// The cashier's reply readers: the fields in the server's order, and frames
// that are short or carry a negative count refused whole.

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "cashier/CashierPackets.h"
#include "core/IncomingPacket.h"
#include "core/OutgoingPacket.h"
#include "core/PacketError.h"

namespace cashier {
namespace {

// A reply frame as a handler's reader sees it (the status byte already read).
core::IncomingPacket Reply(const std::function<void(core::OutgoingPacket&)>& fields) {
    // The name only fills the header. The readers under test start behind it, so one command
    // serves for the frames of all the readers here.
    core::OutgoingPacket packet("CASH_OUT.GET_DATA");
    // The command has to be written before the fields, because a frame begins with it.
    packet.WriteCommand();
    fields(packet);
    return core::IncomingPacket(packet.ToBytes());
}

TEST(CashierPacketsTest, PaymentMethodsInReplyOrder) {
    // A count byte comes first, then a plain string for the code and a Unicode string for the
    // title of each method. The title has Vietnamese letters, so reading it as a plain string
    // would not give it back.
    core::IncomingPacket reply = Reply([](core::OutgoingPacket& p) {
        p.WriteByte(2);
        p.WriteString("CARD");
        p.WriteUnicodeString("thẻ cào");
        p.WriteString("GIFT");
        p.WriteUnicodeString("giftcode");
    });
    const std::vector<PaymentMethod> methods = ReadPaymentMethods(reply);
    ASSERT_EQ(methods.size(), 2u);
    EXPECT_EQ(methods[0].code, "CARD");
    EXPECT_EQ(methods[0].title, "thẻ cào");
    EXPECT_EQ(methods[1].code, "GIFT");
}

TEST(CashierPacketsTest, CardDataKeepsExactValuesAndReadsLimitsUnsigned) {
    core::IncomingPacket reply = Reply([](core::OutgoingPacket& p) {
        p.WriteByte(2);
        // Each pair is the card value and then its Gold. 10500 is no whole thousand, so a reader
        // that rounded values to thousands would fail.
        p.WriteInt32(10500);
        p.WriteInt32(10000);
        p.WriteInt32(200000);
        p.WriteInt32(210000);
        p.WriteByte(1);
        p.WriteString("VTT");
        p.WriteUnicodeString("Viettel");
        // The order is shortest code, longest code, shortest serial, longest serial. Read as a
        // signed byte, 200 would turn into 200 - 256 = -56.
        for (int limit : {12, 15, 10, 200}) p.WriteByte(limit);
        // This byte is the enabled flag, which closes the telco's entry; the note after it belongs
        // to the whole answer.
        p.WriteByte(1);
        p.WriteUnicodeString("Chiết khấu 20%");
    });
    const CardData data = ReadCardData(reply);
    ASSERT_EQ(data.denominations.size(), 2u);
    EXPECT_EQ(data.denominations[0].value, 10500);
    EXPECT_EQ(data.denominations[1].gold, 210000);
    ASSERT_EQ(data.telcos.size(), 1u);
    EXPECT_EQ(data.telcos[0].limits.code_min, 12);
    EXPECT_EQ(data.telcos[0].limits.code_max, 15);
    EXPECT_EQ(data.telcos[0].limits.serial_min, 10);
    EXPECT_EQ(data.telcos[0].limits.serial_max, 200) << "a length above 127 keeps its value";
    EXPECT_TRUE(data.telcos[0].limits.enabled);
    EXPECT_EQ(data.note, "Chiết khấu 20%");
}

TEST(CashierPacketsTest, SmsPlusPackagesBelongToTheirTelco) {
    core::IncomingPacket reply = Reply([](core::OutgoingPacket& p) {
        // The heading is not part of the result, yet it must be read past to reach the telco
        // count.
        p.WriteUnicodeString("heading");
        p.WriteByte(1);
        p.WriteString("VNP");
        p.WriteUnicodeString("Vinaphone");
        p.WriteByte(2);
        // The numbers grow with the index, so mixed-up packages would show: the second one has
        // 12000 * 2 = 24000 Gold.
        for (int i = 0; i < 2; ++i) {
            p.WriteString("NAP " + std::to_string(i));
            p.WriteString("8079");
            p.WriteInt32(10000 * (i + 1));
            p.WriteInt32(12000 * (i + 1));
        }
    });
    const std::vector<SmsPlusTelco> telcos = ReadSmsPlusTelcos(reply);
    ASSERT_EQ(telcos.size(), 1u);
    ASSERT_EQ(telcos[0].packages.size(), 2u);
    EXPECT_EQ(telcos[0].packages[1].content, "NAP 1");
    EXPECT_EQ(telcos[0].packages[1].gold, 24000);
}

TEST(CashierPacketsTest, PlayerSearchReadsEveryEntryAndThenThePages) {
    core::IncomingPacket reply = Reply([](core::OutgoingPacket& p) {
        p.WriteByte(8);
        // Every field of an entry has to be read at its exact width, even those the test does not
        // check. One wrong width would shift the entries after it and the page numbers at the end.
        for (int i = 0; i < 8; ++i) {
            p.WriteInt64(1000 + i);
            p.WriteString("player" + std::to_string(i));
            p.WriteByte(0);
            // The avatar depends on the index, so entry 7 must give 7 + 40 = 47.
            p.WriteInt16(i + 40);
            p.WriteString("");
            p.WriteInt64(0);
            p.WriteInt64(0);
            // Odd entries are online: 7 % 2 is 1 and 6 % 2 is 0, which checks both values of the
            // flag.
            p.WriteByte(i % 2);
        }
        // The previous page comes before the next one, and both follow the last entry, so they
        // read correctly only if all eight entries were consumed.
        p.WriteInt16(1);
        p.WriteInt16(3);
    });
    const PlayerSearchPage page = ReadPlayerSearchPage(reply);
    ASSERT_EQ(page.players.size(), 8u);
    EXPECT_EQ(page.players[7].nick, "player7");
    EXPECT_EQ(page.players[7].avatar, 47);
    EXPECT_TRUE(page.players[7].online);
    EXPECT_FALSE(page.players[6].online);
    EXPECT_EQ(page.previous_page, 1);
    EXPECT_EQ(page.next_page, 3);
}

TEST(CashierPacketsTest, PolicyNoteThenRowsOfFive) {
    core::IncomingPacket reply = Reply([](core::OutgoingPacket& p) {
        p.WriteUnicodeString("note");
        p.WriteByte(1);
        // The reader returns the texts untouched, "-1" included. Showing such values as "N/A"
        // happens later, in the panel.
        for (const char* text : {"VIP 1", "100,000", "Không thể đổi thưởng", "x", "-1"})
            p.WriteUnicodeString(text);
    });
    const CashOutPolicy policy = ReadCashOutPolicy(reply);
    EXPECT_EQ(policy.note, "note");
    ASSERT_EQ(policy.rows.size(), 1u);
    EXPECT_EQ(policy.rows[0][4], "-1");
}

TEST(CashierPacketsTest, BrokenFramesAreRefused) {
    // A case pairs a writer of a broken frame with the reader that must refuse it; `what` names
    // the case when the expectation fails.
    struct Case {
        const char* what;
        std::function<void(core::OutgoingPacket&)> fields;
        std::function<void(core::IncomingPacket&)> read;
    };
    const Case cases[] = {
        {"negative method count", [](core::OutgoingPacket& p) { p.WriteByte(-1); },
         [](core::IncomingPacket& r) { ReadPaymentMethods(r); }},
        {"fewer methods than counted",
         [](core::OutgoingPacket& p) {
             // Two methods are announced and only one follows, so the reader runs out of bytes on
             // the second.
             p.WriteByte(2);
             p.WriteString("GIFT");
             p.WriteUnicodeString("x");
         },
         [](core::IncomingPacket& r) { ReadPaymentMethods(r); }},
        {"catalogue cut inside a value",
         [](core::OutgoingPacket& p) {
             // No telcos and one value, of which the card value is present and the price is
             // absent.
             p.WriteByte(0);
             p.WriteByte(1);
             p.WriteInt32(100000);
         },
         [](core::IncomingPacket& r) { ReadCashOutCatalogue(r); }},
        {"negative request count", [](core::OutgoingPacket& p) { p.WriteByte(-128); },
         [](core::IncomingPacket& r) { ReadCashOutRequests(r); }},
        {"card data without its note",
         [](core::OutgoingPacket& p) {
             // Zero denominations and zero telcos are read without trouble here, which leaves the
             // absent note as the reason for the refusal.
             p.WriteByte(0);
             p.WriteByte(0);
         },
         [](core::IncomingPacket& r) { ReadCardData(r); }},
        {"search page without page numbers", [](core::OutgoingPacket& p) { p.WriteByte(0); },
         [](core::IncomingPacket& r) { ReadPlayerSearchPage(r); }},
        {"empty store product list frame", [](core::OutgoingPacket&) {},
         [](core::IncomingPacket& r) { ReadIapProducts(r); }},
    };
    // What a reader returns is ignored, since only the exception counts. Each case gets a frame of
    // its own, because reading moves through the packet.
    for (const Case& c : cases) {
        core::IncomingPacket reply = Reply(c.fields);
        EXPECT_THROW(c.read(reply), core::PacketError) << c.what;
    }
}

}  // namespace
}  // namespace cashier
