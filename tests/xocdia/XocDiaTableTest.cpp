// The Xoc Dia table over the fake link: the snapshot with its seats, bets
// and history, the phases and the player's bets, the attributes of every
// player's bets, side bets, the door sale, the bowl and its results, the
// dealer's change, the game over and leaving.

#include <gtest/gtest.h>

#include "core/SessionData.h"
#include "engine/ComponentRegistry.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Slider.h"
#include "tests/engine/Footprints.h"
#include "tests/tables/TableFixture.h"
#include "xocdia/XocDiaControler.h"

namespace xocdia {
namespace {

using tables::test::Fields;
using tables::test::Snapshot;

// These ids tie Phases(), which announces each one with its name, to EnterState(), which sends the
// id alone. Both have to use the same constants for the table to recognise a phase.
constexpr std::int32_t kShake = 10;
constexpr std::int32_t kBet = 11;
constexpr std::int32_t kSell = 12;
constexpr std::int32_t kBuy = 13;

std::string Seat(int seat, const std::string& rest) { return "XocDia/Seats/Seat" + std::to_string(seat) + "/" + rest; }
// With an empty rest the path ends in a slash, as in Door(1, ""), which the tests look up as the
// door itself.
std::string Door(int door, const std::string& rest) { return "XocDia/Doors/Door" + std::to_string(door) + "/" + rest; }

// A test opens the scene, answers its request with a snapshot, then pushes server messages and
// looks at nodes, sent commands and the controller's fields. The table bet is 1000 throughout, so
// dividing a wire amount by 1000 gives the units that BET sends and myBets holds.
class XocDiaTableTest : public tables::test::TableTest {
  protected:
    // The components are registered before a test opens the scene that uses them. The chip amount
    // matches the 500000 that Seated() gives "demo".
    XocDiaTableTest() {
        RegisterXocDiaComponents(engine::ComponentRegistry::Global());
        core::SessionData::GameCode = "xocdia";
        core::SessionData::Chip = 500000;
    }

    XocDiaControler* Table() { return XocDiaControler::instance.Get(); }

    // The table's four phases, as the server names them.
    static Snapshot Phases() {
        Snapshot snap;
        snap.State(kShake, "shake", 0).State(kBet, "bet", 0).State(kSell, "sellGate", 0).State(kBuy, "buyGate", 0);
        return snap;
    }
    // The player "demo" in slot 2, the dealer "an" in slot 0, "binh" in slot 3 and "chi" in slot 5.
    static Snapshot Seated(std::int32_t phase = kBet) {
        // Seen from slot 2, this puts demo in seat 0, binh in seat 1, chi in seat 2 and the dealer
        // in seat 3; slot 4 stays empty. The tests for unknown slots rely on that gap. The builder
        // is returned before Frame(), so a test can still replace its board.
        Snapshot snap = Phases();
        snap.ServerState(phase).Me(2).Playing()
            .Player(0, "an", 2000000, true)
            .Player(2, "demo", 500000)
            .Player(3, "binh", 1250000)
            .Player(5, "chi", 800000)
            .Turn(-1, 15, 0)
            .Current(phase);
        snap.board.Written([](core::OutgoingPacket& p) { WriteXocDiaBoard(p, {}); });
        return snap;
    }
    void OpenSeated(std::int32_t phase = kBet) {
        OpenTable("XocDia", "1000");
        Reply(Seated(phase).Frame());
    }
    // Pushes one attribute of a player and lets the scene run for the given frames. Chips take
    // time to fly, so tests allow 30 frames before counting those of a bet and 120 for those of an
    // unbet.
    void Attribute(std::int32_t slot, const std::string& icon, const std::string& content, int frames = 1) {
        Push(Fields()
                 .Written([&](core::OutgoingPacket& p) { tables::WritePlayerAttr(p, {.slot = slot, .icon = icon, .content = content, .action = 0}); })
                 .Push("SET_PLAYER_ATTR"),
             frames);
    }
    void EnterState(std::int32_t id) { Push(Fields().Byte(id).Push("ENTER_STATE")); }
    // A missing node counts as not shown. A misspelt path therefore satisfies
    // EXPECT_FALSE(Shown(...)) as well as a hidden node does.
    bool Shown(const std::string& path) { return t.Exists(path) && t.IsActive(path); }
    std::size_t ChipsOn(std::int32_t door) {
        std::size_t live = 0;
        // Entries whose chip is gone are skipped, so the count can be smaller than the length of
        // the door's list.
        for (const auto& chip : Table()->gateChips[door]) live += chip.chip ? 1 : 0;
        return live;
    }
};

TEST_F(XocDiaTableTest, TheSnapshotSeatsThePlayersAndLaysTheBetsAndTheHistory) {
    OpenTable("XocDia", "1000");
    EXPECT_EQ(SentTexts("GET_TABLE_DATA_EX"), (std::vector<std::string>{"GET_TABLE_DATA_EX \"\""}));
    Snapshot snap = Seated(kShake);
    // Bets already lying on the doors; a bet of slot 9 and a broken item are dropped.
    std::vector<std::int32_t> history(20, 0);
    history[3] = 1;
    // Seated() has already written an empty board. Starting again from fresh Fields keeps that one
    // from standing in front of the board written here.
    snap.board = Fields();
    snap.board.Written([&](core::OutgoingPacket& p) {
        WriteXocDiaBoard(p, {.entries = {{3, "2000-0;0-1;5000-3;x-2", true}, {2, "1000-1", true}, {9, "1000-0", true}},
                             .history = history});
    });
    Reply(snap.Frame());
    EXPECT_EQ(t.GetText("XocDia/Top/Title"), "XÓC ĐĨA - 1,000 Gold");
    EXPECT_EQ(t.GetText(Seat(0, "Info/Nick")), "demo");
    EXPECT_EQ(t.GetText(Seat(3, "Info/Nick")), "an") << "the dealer sits at the top";
    EXPECT_TRUE(Shown(Seat(3, "Owner")));
    EXPECT_EQ(t.GetText(Seat(1, "Info/Nick")), "binh");
    // Slot 5 is three places on from slot 2, but seat 3 belongs to the dealer, and seat 1 went to
    // binh, who came earlier.
    EXPECT_EQ(t.GetText(Seat(2, "Info/Nick")), "chi") << "a relative 3 goes to the first free seat";
    // The balance of 1,250,000 is cut down to whole millions, while 500,000 is written out in
    // full.
    EXPECT_EQ(t.GetText(Seat(1, "Info/Balance")), " 1 M");
    EXPECT_EQ(t.GetText(Seat(0, "Info/Balance")), " 500,000");
    EXPECT_EQ(t.GetText("XocDia/ChipChoice/Chip1/Value"), "5,000");
    EXPECT_EQ(t.GetText("XocDia/ChipChoice/Chip3/Value"), "20,000");

    // Door 0 shows 2,000 and not 3,000, because the 1000 bet by slot 9 is left out of the total as
    // well as of the chips.
    EXPECT_EQ(t.GetText(Door(0, "TotalBack/Total")), "2,000");
    EXPECT_EQ(t.GetText(Door(1, "TotalBack/Total")), "1,000");
    EXPECT_EQ(t.GetText(Door(1, "Mine")), "1,000");
    EXPECT_EQ(t.GetText(Door(3, "TotalBack/Total")), "5,000");
    // A door without bets has an empty text, not "0".
    EXPECT_EQ(t.GetText(Door(2, "TotalBack/Total")), "");
    // 2000 is two chips of one unit, whereas 5000 on door 3 is a single chip of five.
    EXPECT_EQ(ChipsOn(0), 2u);
    EXPECT_EQ(ChipsOn(3), 1u);
    EXPECT_EQ(Table()->gateChips[3].front().chip->GetComponent<engine::Image>()->Sprite(), "xocdia_chip_5");
    EXPECT_TRUE(t.Logs().Contains("name no amount or door"));
    EXPECT_TRUE(t.Logs().Contains("bets of slot 9"));

    // Nineteen results and the running round; the counters count all twenty.
    engine::Node* strip = t.Find("XocDia/History/Strip");
    t.Step();
    std::size_t dots = 0;
    for (const auto& child : strip->Children()) dots += child->ActiveSelf() ? 1 : 0;
    // The two twenties come about differently: the strip has 19 results plus a dot for the running
    // round, while the counters add up 19 even and 1 odd from the full history.
    EXPECT_EQ(dots, 20u);
    EXPECT_EQ(t.GetText("XocDia/History/Even"), "Chẵn 19");
    EXPECT_EQ(t.GetText("XocDia/History/Odd"), "Lẻ 1");
    // The shake phase of the snapshot: the dish shakes.
    EXPECT_EQ(t.GetText("XocDia/Status/Text"), XocDiaControler::kShakeText);
    EXPECT_TRUE(Table()->shaking);
    // 400 frames outlast the shake, which has to end by itself without another message.
    t.Step(400);
    EXPECT_FALSE(Table()->shaking);
}

TEST_F(XocDiaTableTest, AWatcherSeesTheSeatsButNoPhase) {
    OpenTable("XocDia", "1000");
    Snapshot snap = Phases();
    // Slot -1 means the client has no seat. Slots 1 and 2 then keep their own numbers as seats,
    // and the dealer still goes to seat 3.
    snap.ServerState(kBet).Me(-1).Player(0, "an", 2000000, true).Player(1, "binh", 1000).Player(2, "chi", 1000)
        .Turn(-1, 10, 0).Current(kBet);
    snap.board.Written([](core::OutgoingPacket& p) { WriteXocDiaBoard(p, {}); });
    Reply(snap.Frame());
    EXPECT_EQ(t.GetText(Seat(3, "Info/Nick")), "an");
    EXPECT_EQ(t.GetText(Seat(1, "Info/Nick")), "binh");
    EXPECT_EQ(t.GetText(Seat(2, "Info/Nick")), "chi");
    // The bet phase is running, yet a watcher gets no chips to choose from. The countdown comes
    // from the turn's 10 seconds and is shown all the same.
    EXPECT_FALSE(Shown("XocDia/ChipChoice/Chip0"));
    EXPECT_TRUE(Shown("XocDia/Countdown"));
    EXPECT_EQ(t.GetText("XocDia/Countdown"), "10");
}

TEST_F(XocDiaTableTest, OwnBetsCountOnlyWhatTheServerAccepted) {
    OpenSeated(kBet);
    ASSERT_TRUE(Shown("XocDia/ChipChoice/Chip0"));
    EXPECT_EQ(t.GetText("XocDia/Status/Text"), XocDiaControler::kBetText);
    EXPECT_TRUE(t.Find(Door(1, ""))->GetComponent<engine::Button>()->Interactable());
    ClearSent();
    t.Click("XocDia/Doors/Door1");
    t.Toggle("XocDia/ChipChoice/Chip1");
    t.Click("XocDia/Doors/Door0");
    // BET carries units and then the door. The first click uses the chip chosen at the start, one
    // unit on door 1; the second uses Chip1, five units on door 0.
    EXPECT_EQ(SentTexts("BET"), (std::vector<std::string>{"BET 1 1", "BET 5 0"}));
    EXPECT_TRUE(Table()->myBets.empty()) << "nothing is accepted yet";

    // The door-1 bet is refused; the door-0 bet comes back as the own "bet".
    Refuse("BET", "Bạn không đủ Gold.");
    // This attribute is what counts the bet: 5000 / 1000 puts 5 under door 0 in myBets, and the
    // own balance falls from 500,000 to 495,000. Door 1 was refused and gets no entry.
    Attribute(2, "bet", "5000-0", 30);
    EXPECT_EQ(Table()->myBets, (std::map<std::int32_t, std::int64_t>{{0, 5}}));
    EXPECT_EQ(t.GetText(Door(0, "Mine")), "5,000");
    EXPECT_EQ(t.GetText(Door(0, "TotalBack/Total")), "5,000");
    EXPECT_EQ(t.GetText("XocDia/OwnBalance/Amount"), "495,000");
    // Another player's bet moves the total only; 16 units show three chips.
    Attribute(3, "bet", "16000-0", 30);
    // 5,000 + 16,000 = 21,000. The door holds the player's one chip of five and binh's 10, 5 and
    // 1, four in all.
    EXPECT_EQ(t.GetText(Door(0, "TotalBack/Total")), "21,000");
    EXPECT_EQ(t.GetText(Door(0, "Mine")), "5,000");
    EXPECT_EQ(ChipsOn(0), 4u);
    // A bet of an amount below one unit moves the total by itself, with no chip.
    Attribute(5, "bet", "1500-4", 30);
    EXPECT_EQ(t.GetText(Door(4, "TotalBack/Total")), "1,500");
    // 1500 is one whole unit and 500 over: one chip is laid, and the total shows the full amount.
    EXPECT_EQ(ChipsOn(4), 1u);

    // Doubling sends what was accepted, once a round.
    ClearSent();
    t.Click("XocDia/Round/Double");
    // The second click sends nothing although the server has not answered the first, so it is the
    // click that uses up the round's doubling, not the accepted bet.
    t.Click("XocDia/Round/Double");
    EXPECT_EQ(SentTexts("BET"), (std::vector<std::string>{"BET 5 0"}));
    Attribute(2, "bet", "banana", 2);
    EXPECT_TRUE(t.Logs().Contains("names no amount on a door"));
}

TEST_F(XocDiaTableTest, AnUnbetReturnsOnlyThatPlayersChipsAndNobodysForAnUnknownSlot) {
    OpenSeated(kBet);
    Attribute(2, "bet", "1000-1", 30);
    Attribute(3, "bet", "5000-1", 30);
    Attribute(4, "bet", "2000-1", 30);  // slot 4: nobody seated there
    EXPECT_EQ(t.GetText(Door(1, "TotalBack/Total")), "8,000");
    // One chip for 1000, one for 5000 and two for 2000. The bet of the empty slot 4 is laid and
    // counted like the others.
    ASSERT_EQ(ChipsOn(1), 4u);
    // Slot 4's unbet lowers the total but takes nobody's chips.
    Attribute(4, "unbet", "0-2;2000-1", 5);
    EXPECT_EQ(t.GetText(Door(1, "TotalBack/Total")), "6,000");
    EXPECT_EQ(ChipsOn(1), 4u);
    // The player's own unbet takes the own chip, text and accepted bets back.
    ClearSent();
    t.Click("XocDia/Round/Unbet");
    EXPECT_EQ(SentTexts("UNBET"), (std::vector<std::string>{"UNBET"}));
    // The reply only acknowledges the request. The attribute that follows takes the bet back, so
    // both are needed here, in the order of a real unbet.
    Reply(Fields().Reply("UNBET"));
    Attribute(2, "unbet", "1000-1", 120);
    EXPECT_EQ(t.GetText(Door(1, "TotalBack/Total")), "5,000");
    EXPECT_EQ(t.GetText(Door(1, "Mine")), "");
    EXPECT_EQ(ChipsOn(1), 3u);
    EXPECT_TRUE(Table()->myBets.empty());
    EXPECT_EQ(Table()->unbetCount, 1);
    Attribute(3, "unbet", "5000-1", 120);
    // The total has gone from 8,000 through 6,000 and 5,000 down to 0.
    EXPECT_EQ(t.GetText(Door(1, "TotalBack/Total")), "") << "a total of 0 shows empty";
}

TEST_F(XocDiaTableTest, SideBetsComeOnlyFromASeatedPlayerWhoDoesNotDeal) {
    OpenSeated(kBet);
    // Seats 1 (binh) and 2 (chi) get a slider; the dealer's seat 3 and empty seats none.
    EXPECT_TRUE(Shown("XocDia/SideBets/Seat1"));
    EXPECT_TRUE(Shown("XocDia/SideBets/Seat2"));
    EXPECT_FALSE(Shown("XocDia/SideBets/Seat4"));
    // Each seat's slider sends its own value.
    t.Find("XocDia/SideBets/Seat2/Slider")->GetComponent<engine::Slider>()->SetValue(5);
    EXPECT_EQ(t.GetText("XocDia/SideBets/Seat2/Amount"), "5 K");
    ClearSent();
    t.Click("XocDia/SideBets/Seat1/Odd");
    t.Click("XocDia/SideBets/Seat2/Even");
    // The fields are type, slot, units and door, with slots rather than seats: seat 1 is slot 3
    // and offers 1 unit on odd, seat 2 is slot 5 and offers its slider's 5 units on even.
    EXPECT_EQ(SentTexts("SIDE_BET"), (std::vector<std::string>{"SIDE_BET 1 3 1 1", "SIDE_BET 1 5 5 0"}));
    Reply(Fields().Reply("SIDE_BET"));
    EXPECT_EQ(t.GetText("XocDia/SideBets/Status2/Text"), XocDiaControler::kOfferSentText);
    EXPECT_FALSE(Shown("XocDia/SideBets/Seat2"));

    // Offers of the dealer, of the player and of an empty slot are not shown.
    const auto offer = [&](SideBet bet) {
        Push(Fields().Written([&](core::OutgoingPacket& p) { WriteSideBet(p, bet); }).Push("SIDE_BET"));
    };
    // These are the dealer's slot, the player's own and the empty one.
    for (std::int32_t slot : {0, 2, 4}) {
        offer({.type = 1, .slotID = slot, .betId = 3, .gateId = 1});
        EXPECT_FALSE(Shown("XocDia/Offer")) << "slot " << slot;
    }
    offer({.type = 1, .slotID = 3, .betId = 3, .gateId = 1});
    ASSERT_TRUE(Shown("XocDia/Offer"));
    EXPECT_EQ(t.GetText("XocDia/Offer/Text"), "binh cược biên LẺ 3,000 Man");
    ClearSent();
    t.Click("XocDia/Offer/Accept");
    // Accepting sends the offer back with type 2 in place of 1; slot, units and door stay as they
    // came.
    EXPECT_EQ(SentTexts("SIDE_BET"), (std::vector<std::string>{"SIDE_BET 2 3 3 1"})) << "the offer's own slot";
    Reply(Fields().Reply("SIDE_BET"));
    EXPECT_EQ(t.GetText("XocDia/SideBets/Status1/Text"), "Cược LẺ\n3,000 Man");
    EXPECT_FALSE(Shown("XocDia/SideBets/Seat1"));
}

TEST_F(XocDiaTableTest, ASoldDoorReturnsItsSideAndABuyerIsMarked) {
    OpenSeated(kBet);
    Attribute(3, "bet", "1000-2", 2);
    Attribute(5, "bet", "1000-3", 2);
    Attribute(5, "bet", "1000-4", 30);
    EnterState(kSell);
    EXPECT_EQ(t.GetText("XocDia/Status/Text"), XocDiaControler::kSellText);
    // The dealer sells door 0, even, which cancels special doors 2 and 3 and sends their chips
    // back. Door 4 goes with odd and keeps its chip. The 90 frames give the chips time to fly
    // home.
    Attribute(0, "sell_gate", "0", 90);
    EXPECT_EQ(t.GetText("XocDia/Status/Text"), "Nhà cái bán chẵn");
    EXPECT_EQ(ChipsOn(2), 0u);
    EXPECT_EQ(ChipsOn(3), 0u);
    EXPECT_EQ(ChipsOn(4), 1u);
    EXPECT_EQ(t.GetText(Door(2, "TotalBack/Total")), "");
    EnterState(kBuy);
    ASSERT_TRUE(Shown("XocDia/Round/Buy"));
    ClearSent();
    t.Click("XocDia/Round/Buy");
    EXPECT_EQ(SentTexts("BUY_GATE"), (std::vector<std::string>{"BUY_GATE 0"}));
    // The purchase arrives without a door, so the label "MUA CHẴN" depends on the table
    // remembering the door sold earlier.
    Attribute(5, "buy_gate", "", 2);
    EXPECT_FALSE(Shown("XocDia/Round/Buy"));
    EXPECT_EQ(Table()->buyerSlot, 5);
    EXPECT_EQ(Table()->buyerSeat, 2) << "the buyer's seat, apart from its slot";
    EXPECT_EQ(t.GetText(Seat(2, "BoughtBack/Bought")), "MUA CHẴN");
    EXPECT_TRUE(Shown(Seat(2, "Buyer")));
}

// Each seat's result stands by the seat while it pulses (to 1.2 times its
// size), on no avatar, name box, mark, door, side bet, other result or
// button of the top row, whichever seats are taken.
TEST_F(XocDiaTableTest, ASeatsResultCoversNoSeatDoorOrButton) {
    using engine::testing::Footprint;
    using engine::testing::Overlap;
    using engine::testing::TextFootprint;
    OpenSeated();
    std::vector<std::pair<std::string, engine::Rect>> others;
    // Each node is switched on before it is measured, so empty seats and hidden marks count too.
    // For texts the drawn text is measured instead of the node's box, so the text has to be set
    // before this call.
    const auto add = [&](const std::string& path, bool text) {
        engine::Node* node = t.Find(path);
        node->SetActive(true);
        others.emplace_back(path, text ? TextFootprint(*node) : Footprint(*node));
    };
    for (int seat = 0; seat < 7; ++seat) {
        for (const char* part : {"Avatar", "Info", "Owner", "Buyer"}) add(Seat(seat, part), false);
        t.GetTextComponent(Seat(seat, "BoughtBack/Bought"))->SetText("MUA CHẴN");
        add(Seat(seat, "BoughtBack/Bought"), true);
    }
    // Seats 0 and 3, the player's and the dealer's, are not in this list.
    for (int seat : {1, 2, 4, 5, 6}) add("XocDia/SideBets/Seat" + std::to_string(seat), false);
    for (int door = 0; door < 6; ++door) add("XocDia/Doors/Door" + std::to_string(door), false);
    for (const char* part : {"Back", "Chat", "Settings", "Help"}) add(std::string("XocDia/Top/") + part, false);
    t.GetTextComponent("XocDia/Top/Title")->SetText("XÓC ĐĨA - 100,000 Gold");
    add("XocDia/Top/Title", true);
    std::vector<engine::Rect> results;
    for (int seat = 0; seat < 7; ++seat) {
        engine::Node* result = t.Find(Seat(seat, "Result"));
        result->SetActive(true);
        result->GetComponent<engine::Text>()->SetText("-125,000");
        // Text and scale are set before the footprint is taken, so the box is the one at the peak
        // of the pulse.
        result->SetLocalScale({1.2f, 1.2f, 1});
        results.push_back(Footprint(*result));
        for (const auto& [path, box] : others) EXPECT_FALSE(Overlap(results.back(), box)) << "seat " << seat << " on " << path;
    }
    for (std::size_t a = 0; a < results.size(); ++a) {
        // Starting at a + 1 compares each pair once and keeps a box from being compared with
        // itself.
        for (std::size_t b = a + 1; b < results.size(); ++b) EXPECT_FALSE(Overlap(results[a], results[b])) << a << " and " << b;
    }
}

TEST_F(XocDiaTableTest, TheBowlOpensOnTheServersDoorAndTheSeatsShowTheirResults) {
    OpenSeated(kBet);
    Attribute(2, "bet", "1000-1", 2);
    Attribute(3, "bet", "5000-0", 2);
    Attribute(5, "bet", "1000-5", 30);
    // One red face is odd, but the server names the even door: it is lit and logged.
    Push(Fields()
             .Written([](core::OutgoingPacket& p) {
                 // Slot 5 has an amount of 0, and slot 4 has 700 but no player; neither may show a
                 // result.
                 WriteDivideChip(p, {.faceCount = 1, .winGate = 0, .winSpecial = 5,
                                     .results = {{2, -1000}, {3, 5000}, {5, 0}, {4, 700}}});
             })
             .Push("DIVIDE_CHIP"));
    EXPECT_EQ(t.GetText("XocDia/Status/Text"), XocDiaControler::kOpenText);
    // The checks follow the bowl's timeline: the winning doors are lit after 70 frames, and after
    // 300 more the summary is up and the chips have settled.
    t.Step(70);
    EXPECT_TRUE(Shown(Door(0, "Light")));
    EXPECT_TRUE(Shown(Door(5, "Light")));
    EXPECT_FALSE(Shown(Door(1, "Light")));
    EXPECT_TRUE(t.Logs().Contains("names door 0"));
    std::size_t coins = 0;
    for (const auto& child : t.Find("XocDia/Doors/Dish/Coins")->Children()) coins += child->ActiveSelf() ? 1 : 0;
    EXPECT_EQ(coins, 5u) << "four coins and the lid";
    t.Step(300);
    EXPECT_EQ(t.GetText("XocDia/Status/Text"), XocDiaControler::kSummaryText);
    EXPECT_EQ(t.GetText(Seat(0, "Result")), "-1,000");
    EXPECT_EQ(t.GetText(Seat(1, "Result")), "+5,000");
    EXPECT_FALSE(Shown(Seat(2, "Result"))) << "an amount of 0 shows nothing";
    for (int seat : {3, 4, 5, 6}) EXPECT_FALSE(Shown(Seat(seat, "Result"))) << "slot 4 has no seat: seat " << seat;
    // Every chip has settled: the losing door's to the dealer, the winners' home.
    EXPECT_EQ(ChipsOn(0) + ChipsOn(1) + ChipsOn(5), 0u);
}

// A long amount is drawn smaller so that its line stays inside its box; a
// short one keeps the layout's size.
TEST_F(XocDiaTableTest, ALongResultStaysInsideItsBox) {
    using engine::testing::Footprint;
    using engine::testing::TextFootprint;
    OpenSeated(kBet);
    Push(Fields()
             .Written([](core::OutgoingPacket& p) {
                 // The loss has ten digits and needs the smaller font; the 5000 beside it is the
                 // control that must keep the layout's size.
                 WriteDivideChip(p, {.faceCount = 2, .winGate = 0, .winSpecial = 5,
                                     .results = {{2, -1'250'000'000}, {3, 5000}}});
             })
             .Push("DIVIDE_CHIP"));
    t.Step(370);
    ASSERT_EQ(t.GetText(Seat(0, "Result")), "-1,250,000,000");
    ASSERT_EQ(t.GetText(Seat(1, "Result")), "+5,000");
    for (int seat : {0, 1}) {
        engine::Node* result = t.Find(Seat(seat, "Result"));
        // The result may be in the middle of its pulse, which would enlarge the measured boxes, so
        // the scale is put back to 1 first.
        result->SetLocalScale({1, 1, 1});
        const engine::Rect box = Footprint(*result);
        const engine::Rect line = TextFootprint(*result);
        EXPECT_GE(line.min.x, box.min.x) << "seat " << seat;
        EXPECT_LE(line.Max().x, box.Max().x) << "seat " << seat;
        // A text wrapped onto a second line could still pass the width checks; the height check
        // catches it.
        EXPECT_LE(line.size.y, box.size.y) << "seat " << seat << ": one line";
    }
    EXPECT_EQ(t.GetTextComponent(Seat(1, "Result"))->FontSize(), 32);
}

TEST_F(XocDiaTableTest, TheDealersChangeSwapsTheSeatsAndTheGameOverKeepsTheBetsForARebet) {
    OpenSeated(kBet);
    Attribute(2, "bet", "3000-0", 30);
    // binh (seat 1) deals now: an, the former dealer, takes seat 1.
    Push(Fields().Written([](core::OutgoingPacket& p) { tables::WriteOwnerChanged(p, 3); }).Push("OWNER_CHANGED"));
    EXPECT_EQ(t.GetText(Seat(3, "Info/Nick")), "binh");
    EXPECT_EQ(t.GetText(Seat(1, "Info/Nick")), "an");
    EXPECT_TRUE(Shown(Seat(3, "Owner")));
    EXPECT_FALSE(Shown(Seat(1, "Owner")));

    Push(Fields().Push("GAMEOVER"));
    // The game over moves the accepted bets to lastBets, in units: 3000 / 1000 = 3 on door 0. The
    // door's total is cleared for the next round.
    EXPECT_EQ(Table()->lastBets, (std::map<std::int32_t, std::int64_t>{{0, 3}}));
    EXPECT_EQ(t.GetText(Door(0, "TotalBack/Total")), "");
    Push(Fields().Byte(0).Written([](core::OutgoingPacket& p) { WriteXocDiaBoard(p, {}); }).Push("START_MATCH"));
    EnterState(kBet);
    ClearSent();
    t.Click("XocDia/Round/Rebet");
    // As with doubling, a second click sends nothing more, even before the server has accepted the
    // first bet.
    t.Click("XocDia/Round/Rebet");
    EXPECT_EQ(SentTexts("BET"), (std::vector<std::string>{"BET 3 0"}));
    EXPECT_TRUE(SentTexts("UNBET").empty()) << "nothing was bet this round";
}

TEST_F(XocDiaTableTest, ARegisteredLeaveWaitsForTheNextShakeAnnouncement) {
    OpenSeated(kBet);
    t.Click("XocDia/Top/Back");
    EXPECT_EQ(t.GetText("XocDia/Top/Notice/Text"), "Bạn đã đăng ký rời bàn.");
    EXPECT_TRUE(SentTexts("ENTER_PARENT_PLACE").empty());
    const auto announce = [&] {
        // Slot -2 is no player: it marks the turn as the announcement of the next shake, here in
        // 10 seconds.
        Push(Fields().Written([](core::OutgoingPacket& p) { tables::WriteSetTurn(p, {-2, 10, 0}); }).Push("SET_TURN"));
    };
    announce();
    EXPECT_TRUE(SentTexts("ENTER_PARENT_PLACE").empty()) << "the match still runs";
    Push(Fields().Push("GAMEOVER"));
    // Leaving takes all three: the registration by the Back button, the end of the match, and an
    // announcement after it. The first announcement came too early and is not remembered, so it
    // has to be sent again.
    announce();
    EXPECT_EQ(SentTexts("ENTER_PARENT_PLACE"), (std::vector<std::string>{"ENTER_PARENT_PLACE u\"\" 0"}));
    Reply(Fields().Reply("ENTER_PARENT_PLACE"), 5);
    EXPECT_EQ(t->ActiveSceneName(), "TableList");
    EXPECT_EQ(core::SessionData::PreviousScene, "XocDia");
}

TEST_F(XocDiaTableTest, TheShakeAnnouncementCountsDownForEveryone) {
    OpenSeated(kBet);
    Push(Fields().Push("GAMEOVER"));
    Push(Fields().Written([](core::OutgoingPacket& p) { tables::WriteSetTurn(p, {-2, 8, 0}); }).Push("SET_TURN"));
    EXPECT_EQ(t.GetText("XocDia/Status/Text"), XocDiaControler::kShakeSoonText);
    EXPECT_EQ(t.GetText("XocDia/Countdown"), "8");
    // A turn during the shake keeps its seconds for later but starts no countdown.
    EnterState(kShake);
    // Entering the shake removes the countdown that the announcement had started at 8.
    EXPECT_FALSE(Shown("XocDia/Countdown"));
    Push(Fields().Written([](core::OutgoingPacket& p) { tables::WriteSetTurn(p, {4, 15, 0}); }).Push("SET_TURN"));
    // The turn's 15 seconds are stored although nothing shows them during this phase.
    EXPECT_EQ(Table()->turnSeconds, 15);
    EXPECT_FALSE(Shown("XocDia/Countdown"));
}

}  // namespace
}  // namespace xocdia
