#include "core/PlayerSearch.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/PacketError.h"
#include "tests/core/HexBytes.h"

namespace core {
namespace {

// 721 FRIEND.LIST: Byte 0, the name, the page.
TEST(PlayerSearchTest, TheRequestCarriesTheNameAndThePage) {
    EXPECT_EQ(PlayerSearchRequest("lan", 2).ToBytes(), test::Hex("02 D1 00 00 03 00 6C 00 61 00 6E 00 02"));
}

// What the server writes, the client reads back whole; a negative count or
// a reply cut short (no page numbers) is refused before anything is shown.
TEST(PlayerSearchTest, TheServersReplyReadsBackWholeAndABrokenOneIsRefused) {
    const PlayerSearchPage written{{{501, "minh99", 7, "a7", true}, {502, "minh_anh", 3, "", false}}, 1, 3};
    IncomingPacket reply(PlayerSearchReply(written));
    ASSERT_EQ(reply.ReadByte(), 0) << "status";
    const PlayerSearchPage read = ReadPlayerSearch(reply);
    EXPECT_EQ(reply.Remaining(), 0u);
    ASSERT_EQ(read.players.size(), 2u);
    EXPECT_EQ(read.players[0].user_id, 501);
    EXPECT_EQ(read.players[0].name, "minh99");
    EXPECT_EQ(read.players[0].avatar, 7);
    EXPECT_EQ(read.players[0].avatar_text, "a7");
    EXPECT_TRUE(read.players[0].online);
    EXPECT_FALSE(read.players[1].online);
    EXPECT_EQ(read.previous_page, 1);
    EXPECT_EQ(read.next_page, 3);

    struct Case {
        const char* what;
        std::vector<std::uint8_t> body;
    };
    std::vector<std::uint8_t> cut = PlayerSearchReply(written);
    cut.resize(cut.size() - 4);
    const Case broken[] = {
        {"negative count", test::Hex("02 D1 00 FF 00 00 00 00")},
        {"no page numbers", cut},
    };
    for (const Case& c : broken) {
        IncomingPacket frame(c.body);
        frame.ReadByte();
        EXPECT_THROW(ReadPlayerSearch(frame), PacketError) << c.what;
    }
}

}  // namespace
}  // namespace core
