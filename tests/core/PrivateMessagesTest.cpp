#include "core/PrivateMessages.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "tests/core/HexBytes.h"

namespace core {
namespace {

// Each request's bytes as the server reads them: 744 PM.SUBS, 701 PM.LIST,
// 702 PM.CREATE.
TEST(PrivateMessagesTest, RequestsCarryTheirCommandAndFields) {
    struct Case {
        const char* what;
        OutgoingPacket packet;
        const char* hex;
    };
    const Case cases[] = {
        {"subscribe", PmSubscribeRequest(), "02 E8"},
        {"inbox", MailListRequest(MailTab::Inbox), "02 BD 02 00 0A"},
        {"chat partners", MailListRequest(MailTab::Inbox, 1, 0, 15), "02 BD 02 00 0F"},
        {"sent", MailListRequest(MailTab::Sent), "02 BD 00 00 0A"},
        {"notices", MailListRequest(MailTab::Notices), "02 BD 05 00 0A"},
        {"system page 3", MailListRequest(MailTab::System, 3), "02 BD 04 00 03"},
        {"conversation", ConversationRequest(7, 12, 15), "02 BD 03 00 00 00 00 00 00 00 07 0C 0F"},
        {"send", SendMailRequest("lan", "hi"), "02 BE 03 6C 61 6E 00 02 00 68 00 69"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(c.packet.ToBytes(), test::Hex(c.hex)) << c.what;
    }
}

// What the server writes, the client reads back whole; the answers of
// PM.SUBS and PM.CREATE are the status byte alone.
TEST(PrivateMessagesTest, TheServersFramesReadBackWhole) {
    const std::vector<MailRow> rows = {{1700000000000, 7, "minh", 3, "a7", "Chào", true, true},
                                       {0, 9, "hoa", 0, "", "", false, false}};
    IncomingPacket mail(MailRowsReply(rows));
    ASSERT_EQ(mail.ReadByte(), 0);
    EXPECT_EQ(ReadMailRows(mail), rows);
    EXPECT_EQ(mail.Remaining(), 0u);

    const SystemMailPage page{{{"Sự kiện mới", 5, false}, {"Đã đọc", 6, true}}, -1, 2};
    IncomingPacket system(SystemMailPageReply(page));
    ASSERT_EQ(system.ReadByte(), 0);
    EXPECT_EQ(ReadSystemMailPage(system), page);
    EXPECT_EQ(system.Remaining(), 0u);

    const std::vector<ConversationLine> lines = {{"lan", "Tối nay chơi không?"}, {"demo", "Ừ"}};
    IncomingPacket conversation(ConversationReply(lines));
    ASSERT_EQ(conversation.ReadByte(), 0);
    EXPECT_EQ(ReadConversation(conversation), lines);

    const LiveMail live{7, "lan", "Bạn vào bàn 3 nhé"};
    IncomingPacket push(LiveMailPush(live));
    EXPECT_EQ(ReadLiveMail(push), live);
    EXPECT_EQ(push.Remaining(), 0u);

    EXPECT_EQ(StatusOnlyReply("PM.SUBS"), test::Hex("02 E8 00"));
    EXPECT_EQ(StatusOnlyReply("PM.CREATE"), test::Hex("02 BE 00"));
}

// A negative count or a row cut short refuses the whole frame, for every
// list the same way.
TEST(PrivateMessagesTest, ABrokenListIsRefusedWhole) {
    using Reader = std::function<bool(IncomingPacket&)>;
    const std::pair<const char*, Reader> readers[] = {
        {"messages", [](IncomingPacket& p) { return ReadMailRows(p).has_value(); }},
        {"system", [](IncomingPacket& p) { return ReadSystemMailPage(p).has_value(); }},
        {"conversation", [](IncomingPacket& p) { return ReadConversation(p).has_value(); }},
    };
    for (const auto& [what, read] : readers) {
        SCOPED_TRACE(what);
        IncomingPacket negative(test::Hex("02 BD FF"));
        EXPECT_FALSE(read(negative));
        IncomingPacket short_row(test::Hex("02 BD 01 00 00 00"));
        EXPECT_FALSE(read(short_row));
    }
    IncomingPacket no_pages(test::Hex("02 BD 00"));
    EXPECT_FALSE(ReadSystemMailPage(no_pages).has_value()) << "the page numbers are part of the frame";
    IncomingPacket cut_push(test::Hex("02 BE 00 00 00"));
    EXPECT_FALSE(ReadLiveMail(cut_push).has_value());
}

}  // namespace
}  // namespace core
