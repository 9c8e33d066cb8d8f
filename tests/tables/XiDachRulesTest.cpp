// The Xi Dach table's rules: the point banners the server's icons name, the
// board block and DIVIDE_CHIP read back from their writers (bad slots
// dropped, two payments to one seat summed), and what a bet display shows
// once a stack of chips arrives.

#include <gtest/gtest.h>

#include "core/IncomingPacket.h"
#include "core/OutgoingPacket.h"
#include "core/PacketError.h"
#include "engine/Log.h"
#include "tables/xidach/XiDachRules.h"

namespace tables::xidach {
namespace {

template <typename Write>
core::IncomingPacket XiDachWritten(Write write) {
    core::OutgoingPacket packet("DIVIDE_CHIP");
    packet.WriteCommand();
    write(packet);
    return core::IncomingPacket(packet.ToBytes());
}

TEST(XiDachRulesTest, EachPointIconNamesItsBanner) {
    struct Case {
        const char* icon;
        const char* content;
        std::optional<PointBanner> banner;
    };
    const std::vector<Case> cases = {
        {"point0", "20", PointBanner{"Đủ - 20 điểm", XiDachFont::Done}},
        {"point-1", "18", PointBanner{"Đủ - 18 điểm", XiDachFont::Done}},
        {"point-2", "24", PointBanner{"Quắc - 24 điểm", XiDachFont::Bust}},
        {"point-3", "14", PointBanner{"Non - 14 điểm", XiDachFont::Under}},
        {"point5", "19", PointBanner{"Ngũ linh - 19 điểm", XiDachFont::FiveCards}},
        {"point10", "21", PointBanner{" Xì lát ", XiDachFont::Blackjack}},
        {"point20", "", PointBanner{" Xì bàng ", XiDachFont::Blackjack}},
        {"point7", "17", std::nullopt},
        {"", "17", std::nullopt},
    };
    for (const Case& c : cases) EXPECT_EQ(PointBannerOf(c.icon, c.content), c.banner) << c.icon;
}

TEST(XiDachRulesTest, TheBoardBlockReadsBackWithoutTheSlotsTheTableLacks) {
    engine::LogCapture log;
    XiDachBoard written;
    written.hands = {{0, {9, 45}, "point0", "19", ""}, {7, {1}, "", "", ""}, {2, {-1, -1}, "", "", "done"}};
    written.stakes = {{2, 500}, {-3, 100}};
    core::IncomingPacket packet = XiDachWritten([&](auto& p) { WriteXiDachBoard(p, written); });
    const XiDachBoard read = ReadXiDachBoard(packet, 6);
    ASSERT_EQ(read.hands.size(), 2u);
    EXPECT_EQ(read.hands[0].ids, (std::vector<std::int32_t>{9, 45}));
    EXPECT_EQ(read.hands[0].pointContent, "19");
    EXPECT_EQ(read.hands[1].slot, 2);
    EXPECT_EQ(read.hands[1].slotIcon, "done");
    EXPECT_EQ(read.stakes, (std::vector<std::pair<std::int32_t, std::int32_t>>{{2, 500}}));
    EXPECT_EQ(packet.Remaining(), 0u);
    EXPECT_TRUE(log.Contains("slot 7"));
    // A block cut short is refused whole.
    core::IncomingPacket cut(XiDachWritten([](auto& p) { p.WriteByte(1); p.WriteByte(0); }));
    EXPECT_THROW(ReadXiDachBoard(cut, 6), core::PacketError);
}

TEST(XiDachRulesTest, LossesGoFirstAndPaymentsToOneSeatAreSummed) {
    engine::LogCapture log;
    core::IncomingPacket packet = XiDachWritten([](auto& p) {
        WriteStakeDivide(p, 3, {{5, 300}, {1, -200}, {0, 0}, {5, 150}, {9, -50}, {0, 100}, {4, -100}});
    });
    const StakeDivide divide = ReadStakeDivide(packet, 6);
    EXPECT_EQ(divide.centreSlot, 3);
    EXPECT_EQ(divide.collected, (std::vector<std::pair<std::int32_t, std::int32_t>>{{1, -200}, {4, -100}}));
    EXPECT_EQ(divide.paid, (std::vector<std::pair<std::int32_t, std::int64_t>>{{5, 450}, {0, 100}}));
    EXPECT_TRUE(log.Contains("slot 9"));
    // What a display shows on arrival: collected stakes add up, a payment shows the stake with its win.
    EXPECT_EQ(StakeAfterTransfer(300, -250), 550);
    EXPECT_EQ(StakeAfterTransfer(0, -100), 100);
    EXPECT_EQ(StakeAfterTransfer(999, 300), 600);
}

}  // namespace
}  // namespace tables::xidach
