// Two whole rounds of Xoc Dia against the local protocol peer over WebSocket
// and TLS ("xocdia" scenario): the shake announcement and the shake, the
// player's chips on two doors and the others' bets, a side bet offered by
// another player and accepted, the odd door sold and bought, the bowl on
// four white coins and the settlement with each seat's result and balance;
// then a new dealer, the player's bets again as last round, no sale, and the
// bowl on three red coins.

#include <gtest/gtest.h>

#include "core/CommandTable.h"
#include "core/SessionData.h"
#include "core/ServerConnection.h"
#include "engine/ComponentRegistry.h"
#include "shell/TableController.h"
#include "tests/tables/PeerTableFixture.h"
#include "xocdia/XocDiaControler.h"

namespace xocdia {
namespace {

class XocDiaPeerIntegrationTest : public tables::test::PeerTableTest {
  protected:
    XocDiaPeerIntegrationTest() : PeerTableTest("xocdia.json") {
        RegisterXocDiaComponents(engine::ComponentRegistry::Global());
    }
    XocDiaControler* Table() { return XocDiaControler::instance.Get(); }
    // The lobby's standing balance push, as it hands a seat's balance to the table.
    void RouteBalancesAsTheLobbyDoes() {
        core::AppUtils::Connection->SubscribeForSession(core::CommandOnly("BALANCE_CHANGED"),
                                                        [](core::IncomingPacket& push) {
            const std::int32_t slot = push.ReadByte();
            const std::int64_t gold = push.ReadInt64();
            const std::int64_t man = push.ReadInt64();
            if (slot < 0) core::SessionData::UpdateBalance("chip", gold);
            shell::TableControllers::BalanceChanged("xocdia", slot, gold, man);
        });
    }
    std::size_t ChipsOn(std::int32_t door) {
        std::size_t live = 0;
        for (const auto& chip : Table()->gateChips[door]) live += chip.chip ? 1 : 0;
        return live;
    }
    std::vector<std::string> Sent(const std::string& command) {
        std::vector<std::string> frames;
        for (const auto& frame : server_.Frames()) {
            if (core::CommandTable::Instance().NameOf(frame.command_id) == command) {
                std::string bytes;
                for (std::size_t i = 2; i < frame.bytes.size(); ++i) bytes += std::to_string(frame.bytes[i]) + " ";
                frames.push_back(bytes);
            }
        }
        return frames;
    }
    static std::string Door(int door, const std::string& rest) {
        return "XocDia/Doors/Door" + std::to_string(door) + "/" + rest;
    }
};

TEST_F(XocDiaPeerIntegrationTest, TwoRoundsFromTheShakeToTheSettlement) {
    core::SessionData::GameCode = "xocdia";
    core::SessionData::Chip = 1300000;
    OpenTableAtPeer("XocDia", "1000");
    RouteBalancesAsTheLobbyDoes();
    ASSERT_TRUE(StepUntil([&] { return ShowsText("XocDia/Seats/Seat3/Info/Nick", "an"); })) << t.Logs().Text();
    EXPECT_EQ(t.GetText("XocDia/Seats/Seat2/Info/Nick"), "chi");

    // The betting phase: the player's five-unit chips on CHẴN and on four white.
    ASSERT_TRUE(StepUntil([&] { return Shown("XocDia/ChipChoice/Chip1"); }, std::chrono::seconds(25)))
        << t.Logs().Text();
    t.Toggle("XocDia/ChipChoice/Chip1");
    t.Click("XocDia/Doors/Door0");
    t.Click("XocDia/Doors/Door3");
    ASSERT_TRUE(StepUntil([&] { return t.GetText(Door(3, "Mine")) == "5,000"; })) << t.Logs().Text();
    EXPECT_EQ(Table()->myBets, (std::map<std::int32_t, std::int64_t>{{0, 5}, {3, 5}}));
    // chi's side-bet offer, accepted with chi's own slot.
    ASSERT_TRUE(StepUntil([&] { return Shown("XocDia/Offer"); })) << t.Logs().Text();
    EXPECT_EQ(t.GetText("XocDia/Offer/Text"), "chi cược biên LẺ 2,000 Man");
    t.Click("XocDia/Offer/Accept");
    ASSERT_TRUE(StepUntil([&] { return Shown("XocDia/SideBets/Status2"); })) << t.Logs().Text();
    EXPECT_EQ(Sent("SIDE_BET"), (std::vector<std::string>{"2 5 0 2 1 "}));
    EXPECT_EQ(t.GetText(Door(0, "TotalBack/Total")), "10,000");
    EXPECT_EQ(t.GetText(Door(1, "TotalBack/Total")), "10,000");
    EXPECT_EQ(ChipsOn(0), 2u);
    EXPECT_EQ(ChipsOn(4), 1u);

    // The odd door sold: binh's bet on door 4 goes back; binh buys it.
    ASSERT_TRUE(StepUntil([&] { return ShowsText("XocDia/Status/Text", "Nhà cái bán lẻ"); }, std::chrono::seconds(25)));
    ASSERT_TRUE(StepUntil([&] { return ChipsOn(4) == 0; }));
    EXPECT_EQ(t.GetText(Door(4, "TotalBack/Total")), "");
    ASSERT_TRUE(StepUntil([&] { return Table()->gateBought; })) << t.Logs().Text();
    EXPECT_EQ(Table()->buyerSlot, 3);
    EXPECT_EQ(Table()->buyerSeat, 1);

    // Four white coins: CHẴN and four white are lit and paid.
    ASSERT_TRUE(StepUntil([&] { return Shown(Door(3, "Light")); }, std::chrono::seconds(15))) << t.Logs().Text();
    EXPECT_TRUE(Shown(Door(0, "Light")));
    EXPECT_FALSE(Shown(Door(1, "Light")));
    ASSERT_TRUE(StepUntil([&] { return ShowsText("XocDia/Seats/Seat0/Result", "+67,000"); })) << t.Logs().Text();
    EXPECT_EQ(t.GetText("XocDia/Seats/Seat3/Result"), "-70,000");
    EXPECT_EQ(t.GetText("XocDia/Seats/Seat1/Result"), "+15,000");
    EXPECT_EQ(t.GetText("XocDia/Seats/Seat2/Result"), "-12,000");
    ASSERT_TRUE(StepUntil([&] { return t.GetText("XocDia/Seats/Seat0/Info/Balance") == " 1,367,000"; }))
        << t.Logs().Text();
    EXPECT_EQ(t.GetText("XocDia/OwnBalance/Amount"), "1,367,000");
    for (std::int32_t door = 0; door < kDoorCount; ++door) EXPECT_EQ(ChipsOn(door), 0u) << "door " << door;

    // binh deals the second round; the player bets again as last round.
    ASSERT_TRUE(StepUntil([&] { return ShowsText("XocDia/Seats/Seat3/Info/Nick", "binh"); }, std::chrono::seconds(15)));
    EXPECT_EQ(t.GetText("XocDia/Seats/Seat1/Info/Nick"), "an");
    EXPECT_EQ(Table()->lastBets, (std::map<std::int32_t, std::int64_t>{{0, 5}, {3, 5}}));
    ASSERT_TRUE(StepUntil([&] { return Shown("XocDia/Round/Rebet"); }, std::chrono::seconds(25))) << t.Logs().Text();
    t.Click("XocDia/Round/Rebet");
    ASSERT_TRUE(StepUntil([&] { return t.GetText(Door(3, "Mine")) == "5,000"; })) << t.Logs().Text();
    EXPECT_EQ(Sent("BET"), (std::vector<std::string>{"0 5 0 ", "0 5 3 ", "0 5 0 ", "0 5 3 "}));
    ASSERT_TRUE(StepUntil([&] { return ShowsText("XocDia/Seats/Seat0/Result", "-10,000"); }, std::chrono::seconds(30)))
        << t.Logs().Text();
    EXPECT_TRUE(Shown(Door(1, "Light")));
    EXPECT_TRUE(Shown(Door(4, "Light")));
    ASSERT_TRUE(StepUntil([&] { return t.GetText("XocDia/Seats/Seat0/Info/Balance") == " 1,357,000"; }));
}

}  // namespace
}  // namespace xocdia
