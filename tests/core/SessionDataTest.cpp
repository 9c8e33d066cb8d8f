#include "core/SessionData.h"

#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "core/OutgoingPacket.h"
#include "tests/core/HexBytes.h"

namespace core {
namespace {

using test::Hex;

// The session state is process-wide; every test starts from a cleared one.
class SessionDataTest : public ::testing::Test {
  protected:
    void SetUp() override { Clear(); }
    void TearDown() override { Clear(); }

    static void Clear() {
        SessionData::ResetForLogout();
        for (auto* event : {&SessionData::BirdChestFishPotChanged, &SessionData::BetPickPotChanged,
                            &SessionData::CaoThapPotChanged, &SessionData::EggBreakPotChanged,
                            &SessionData::SparePotChanged, &SessionData::LuckyWheelPotChanged,
                            &SessionData::MiniPokerPotChanged, &SessionData::ZombiePotChanged,
                            &SessionData::BxbPotChanged, &SessionData::OneLinePotChanged}) {
            event->RemoveAll();
        }
        SessionData::GameExitReceived.RemoveAll();
        SessionData::BxbPotChangedPacket.reset();
        SessionData::OneLinePotChangedPacket.reset();
        SessionData::ChessMatchId = 0;
        SessionData::GameCode.clear();
    }

    // A pot push as the lobby receives it: one leading byte, then the pot
    // list of two games.
    static IncomingPacket PotPush() {
        OutgoingPacket push("MINIGAME.POT_CHANGED");
        push.WriteCommand();
        push.WriteByte(0);
        push.WriteByte(2);
        push.WriteUnicodeString("timkhobau");
        push.WriteByte(1);
        push.WriteInt32(100);
        push.WriteInt32(5000);
        push.WriteUnicodeString("minipoker");
        push.WriteByte(1);
        push.WriteInt32(1000);
        push.WriteInt32(77000);
        IncomingPacket packet(push.ToBytes());
        packet.ReadByte();
        return packet;
    }

    // Reads the pot list the way the games do and returns the pot of `code`
    // at its first bet level, or -1.
    static std::int64_t PotOf(IncomingPacket& packet, const std::string& code) {
        std::int64_t found = -1;
        const int games = packet.ReadByte();
        for (int g = 0; g < games; ++g) {
            const std::string game = packet.ReadUnicodeString();
            const int pairs = packet.ReadByte();
            for (int p = 0; p < pairs; ++p) {
                packet.ReadInt32();
                const std::int32_t pot = packet.ReadInt32();
                if (game == code && p == 0) found = pot;
            }
        }
        return found;
    }
};

TEST_F(SessionDataTest, BalanceIsStoredEvenWithoutAHandler) {
    SessionData::Chip = 10;
    SessionData::UpdateBalance("chip", 500);
    EXPECT_EQ(SessionData::Chip, 500);
    EXPECT_EQ(SessionData::PreviousChip, 10);
    SessionData::UpdateBalance("man", 42);
    EXPECT_EQ(SessionData::ManAmount, 42);
}

TEST_F(SessionDataTest, BalanceKindsStoreWhereTheyBelongAndAlwaysRaise) {
    std::vector<std::string> raised;
    SessionData::AddBalanceChangedHandler([&](const std::string& kind) {
        raised.push_back(kind + "=" + std::to_string(SessionData::Chip) + "/" +
                         std::to_string(SessionData::PreviousChip) + "/" +
                         std::to_string(SessionData::ManAmount));
    });
    SessionData::UpdateBalance("chip", 100);
    SessionData::UpdateBalance("chip", 5'000'000'000);
    SessionData::UpdateBalance("man", 7);
    SessionData::UpdateBalance("gold", 999);
    EXPECT_EQ(raised, (std::vector<std::string>{"chip=100/0/0", "chip=5000000000/100/0",
                                                "man=5000000000/100/7", "gold=5000000000/100/7"}));
}

TEST_F(SessionDataTest, HandlersRunOncePerRegistrationAndUnknownTokensAreHarmless) {
    int calls = 0;
    const auto counter = [&](const std::string&) { ++calls; };
    const auto first = SessionData::AddBalanceChangedHandler(counter);
    SessionData::AddBalanceChangedHandler(counter);
    SessionData::RemoveBalanceChangedHandler(first + 1000);
    SessionData::UpdateBalance("chip", 1);
    EXPECT_EQ(calls, 2);

    SessionData::RemoveBalanceChangedHandler(first);
    SessionData::RemoveBalanceChangedHandler(first);
    SessionData::UpdateBalance("chip", 2);
    EXPECT_EQ(calls, 3);
}

TEST_F(SessionDataTest, GameExitPassesCodeAndFullValue) {
    SessionData::RaiseGameExit("bee", 1);  // no handler: silent
    std::vector<std::pair<std::string, std::int64_t>> seen;
    const auto token = SessionData::AddGameExitHandler(
        [&](const std::string& code, std::int64_t value) { seen.emplace_back(code, value); });
    SessionData::RaiseGameExit("timkhobau", 3'000'000'000);
    SessionData::RemoveGameExitHandler(token);
    SessionData::RaiseGameExit("bee", 2);
    ASSERT_EQ(seen.size(), 1u);
    EXPECT_EQ(seen[0].first, "timkhobau");
    EXPECT_EQ(seen[0].second, 3'000'000'000);
}

TEST_F(SessionDataTest, PotPacketIsStoredOnlyForEventsWithHandlers) {
    SessionData::BetPickPotChangedPacket.emplace(Hex("00 00 09"));
    std::int64_t zombie_pot = 0;
    SessionData::AddZombiePotChangedHandler(
        [&] { zombie_pot = PotOf(*SessionData::ZombiePotChangedPacket, "timkhobau"); });

    const IncomingPacket push = PotPush();
    SessionData::RaiseBetPickPotChanged(push);
    SessionData::RaiseBirdChestFishPotChanged(push);
    SessionData::RaiseSparePotChanged(push);
    SessionData::RaiseZombiePotChanged(push);

    EXPECT_EQ(zombie_pot, 5000);
    ASSERT_TRUE(SessionData::BetPickPotChangedPacket.has_value());
    EXPECT_EQ(SessionData::BetPickPotChangedPacket->ReadByte(), 9);  // the older packet
    EXPECT_FALSE(SessionData::BirdChestFishPotChangedPacket.has_value());
    EXPECT_FALSE(SessionData::SparePotPacket.has_value());
}

TEST_F(SessionDataTest, EventsOfOnePushReadIndependently) {
    std::int64_t bet_pick = 0;
    std::int64_t mini_poker = 0;
    SessionData::AddBetPickPotChangedHandler(
        [&] { bet_pick = PotOf(*SessionData::BetPickPotChangedPacket, "minipoker"); });
    SessionData::AddMiniPokerPotChangedHandler(
        [&] { mini_poker = PotOf(*SessionData::MiniPokerPotChangedPacket, "minipoker"); });
    const IncomingPacket push = PotPush();
    SessionData::RaiseBetPickPotChanged(push);
    SessionData::RaiseMiniPokerPotChanged(push);
    EXPECT_EQ(bet_pick, 77000);
    EXPECT_EQ(mini_poker, 77000);
}

TEST_F(SessionDataTest, EveryHandlerOfOneEventReadsThePotListFromItsStart) {
    std::vector<std::int64_t> pots;
    for (int i = 0; i < 3; ++i) {
        SessionData::AddBirdChestFishPotChangedHandler([&] {
            pots.push_back(PotOf(*SessionData::BirdChestFishPotChangedPacket, "timkhobau"));
        });
    }
    SessionData::RaiseBirdChestFishPotChanged(PotPush());
    EXPECT_EQ(pots, (std::vector<std::int64_t>{5000, 5000, 5000}));
}

TEST_F(SessionDataTest, RemovedPotHandlerIsNotCalled) {
    int calls = 0;
    const auto token = SessionData::AddCaoThapPotChangedHandler([&] { ++calls; });
    SessionData::RemoveCaoThapPotChangedHandler(token);
    SessionData::RaiseCaoThapPotChanged(PotPush());
    EXPECT_EQ(calls, 0);
    EXPECT_FALSE(SessionData::CaoThapPotChangedPacket.has_value());
}

TEST_F(SessionDataTest, ResetForLogoutForgetsThePlayerButKeepsNavigation) {
    SessionData::UserId = 77;
    SessionData::UserName = "tester";
    SessionData::DisplayName = "Người chơi";
    SessionData::Chip = 1;
    SessionData::PreviousChip = 2;
    SessionData::ManAmount = 3;
    SessionData::LoggedIn = true;
    SessionData::LuckyEventOpen = true;
    SessionData::WaitingCommandKey = "49";
    SessionData::ChessTurnSeconds = 60;
    SessionData::ChessMatchKey = "xiangqi";
    SessionData::AvatarSprite = "avatar1";
    SessionData::GameCode = "xocdia";
    SessionData::AddBalanceChangedHandler([](const std::string&) {});
    int exits = 0;
    SessionData::AddGameExitHandler([&](const std::string&, std::int64_t) { ++exits; });
    SessionData::ZombiePotChangedPacket.emplace(Hex("00 00"));
    SessionData::BxbPotChangedPacket.emplace(Hex("00 00"));
    SessionData::OneLinePotChangedPacket.emplace(Hex("00 00"));

    SessionData::ResetForLogout();

    EXPECT_EQ(SessionData::UserId, 0);
    EXPECT_EQ(SessionData::UserName, "");
    EXPECT_EQ(SessionData::DisplayName, "");
    EXPECT_EQ(SessionData::Chip, 0);
    EXPECT_EQ(SessionData::PreviousChip, 0);
    EXPECT_EQ(SessionData::ManAmount, 0);
    EXPECT_FALSE(SessionData::LoggedIn);
    EXPECT_FALSE(SessionData::LuckyEventOpen);
    EXPECT_EQ(SessionData::WaitingCommandKey, "");
    EXPECT_EQ(SessionData::ChessTurnSeconds, 0);
    EXPECT_EQ(SessionData::ChessMatchKey, "");
    EXPECT_EQ(SessionData::ChessMatchId, -1);
    EXPECT_FALSE(SessionData::AvatarSprite.has_value());
    EXPECT_FALSE(SessionData::BalanceChanged.HasHandlers());
    EXPECT_FALSE(SessionData::ZombiePotChangedPacket.has_value());

    EXPECT_EQ(SessionData::GameCode, "xocdia");
    EXPECT_TRUE(SessionData::BxbPotChangedPacket.has_value());
    EXPECT_TRUE(SessionData::OneLinePotChangedPacket.has_value());
    SessionData::RaiseGameExit("bee", 1);
    EXPECT_EQ(exits, 1);

    // Pushes after the logout still keep the balance.
    SessionData::UpdateBalance("chip", 900);
    EXPECT_EQ(SessionData::Chip, 900);
}

TEST_F(SessionDataTest, StatusLineIsChosenByPlayerIdModuloTen) {
    EXPECT_EQ(SessionData::PlayerStatusLine(1234), "Đang rảnh quẩy Xóc đĩa đi ae ơi");
    EXPECT_EQ(SessionData::PlayerStatusLine(10), "Nó đang đến, cái lạnh của mùa đông...");
    EXPECT_EQ(SessionData::PlayerStatusLine(-1), "Kết bạn với mình nha!!!");
}

}  // namespace
}  // namespace core
