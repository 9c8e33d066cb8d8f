// Seats as data and the two table bases: the seat orders as tables of
// cases, a nine-seat card table and a two-seat board table run on the
// fixture's probe tables, the own seat by user id, the board flip, sitting
// down and standing up, and the framework's pushes kept from the games.

#include <gtest/gtest.h>

#include "core/AppUtils.h"
#include "engine/Log.h"
#include "engine/Node.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "tests/tables/TableFixture.h"

namespace tables {
namespace {

using test::Fields;
using test::ProbeBoardTable;
using test::ProbeTable;
using test::Snapshot;

// Function-local static: OpenProbe stores the policy's address in next_policy, so the object has
// to outlive the call that opens the table.
const TablePolicy& NineSeats() {
    static const TablePolicy policy = [] {
        TablePolicy p;
        p.controller = "NineSeats";
        p.gameCode = "poker";
        p.titlePrefix = "POKER - ";
        p.titleSuffix = " Gold";
        p.seatCount = 9;
        p.subscriptions = {"SET_TURN", "SLOT_IN_TABLE_CHANGED", "ENTER_STATE"};
        p.leaveScene = "Xito";
        return p;
    }();
    return policy;
}

// Differs from NineSeats in the two rules under test: slots keep their seats whoever looks, and
// the own seat is recognised by user id, so the nick "demo" alone does not seat the player.
const TablePolicy& TwoFixedSeats() {
    static const TablePolicy policy = [] {
        TablePolicy p;
        p.controller = "TwoFixedSeats";
        p.gameCode = "xiangqi";
        p.seatCount = 2;
        p.seatOrder = SeatOrder::Fixed;
        p.ownSeatBy = OwnSeatBy::UserId;
        p.keepsStates = false;
        p.subscriptions = {"SLOT_IN_TABLE_CHANGED", "OWNER_CHANGED", "KICK_PLAYER"};
        return p;
    }();
    return policy;
}

// SLOT_IN_TABLE_CHANGED in wire order; an empty nick empties the slot.
std::vector<std::uint8_t> SeatSlotChange(const std::string& nick, std::int32_t slot, std::int64_t user_id) {
    // The chip amount is fixed because these tests look only at who sits where; slot, nick and
    // user id are what decide a seat.
    PlayerEntry entry;
    entry.nick = nick;
    entry.slot = slot;
    entry.userId = user_id;
    entry.chip = 5000;
    return Fields().Written([&](core::OutgoingPacket& p) { WriteSlotChange(p, entry); }).Push("SLOT_IN_TABLE_CHANGED");
}

// Asks SeatMap::SeatRule directly, without a table or a scene, so a failing row points at the seat
// arithmetic alone. The rows cover the three orders, watchers, and slots beyond the seat count.
TEST(SeatOrderTest, EachOrderLaysTheSlotsOnItsSeats) {
    struct Case {
        const char* what;
        std::int32_t count;
        SeatOrder order;
        // -1 stands for a watcher, who has no slot to turn the table round.
        std::int32_t my_slot;
        // The dealer's slot in the DealerFirst rows; the other rows leave it at -1.
        std::int32_t owner_slot;
        std::vector<std::pair<std::int32_t, std::int32_t>> taken;  // (slot, seat) already seated
        std::int32_t slot;
        // Empty when the slot has no seat at this table, as for slot 9 of nine seats or slot 2 of
        // two.
        std::optional<std::int32_t> seat;
    };
    // The AroundPlayer results follow (slot - my_slot + count) % count: nine seats with the player
    // on slot 3 put slot 2 on (2 - 3 + 9) % 9 = 8. DealerFirst starts from the same turn but keeps
    // seat 3 for the dealer: seen from slot 0, slot 3 would land on 3, so it moves to the first
    // free seat, 1. With seats 0 and 1 taken, slot 1 moves on to 2.
    const std::vector<Case> cases = {
        {"nine seats round the player", 9, SeatOrder::AroundPlayer, 3, -1, {}, 3, 0},
        {"nine seats round the player", 9, SeatOrder::AroundPlayer, 3, -1, {}, 4, 1},
        {"nine seats round the player", 9, SeatOrder::AroundPlayer, 3, -1, {}, 2, 8},
        {"a watcher sees the slots", 9, SeatOrder::AroundPlayer, -1, -1, {}, 7, 7},
        {"five seats", 5, SeatOrder::AroundPlayer, 4, -1, {}, 0, 1},
        {"no tenth slot", 9, SeatOrder::AroundPlayer, 3, -1, {}, 9, std::nullopt},
        {"fixed seats stay", 2, SeatOrder::Fixed, 1, -1, {}, 0, 0},
        {"fixed seats stay", 2, SeatOrder::Fixed, 1, -1, {}, 1, 1},
        {"no third fixed seat", 2, SeatOrder::Fixed, -1, -1, {}, 2, std::nullopt},
        {"the dealer takes the dealer's seat", 7, SeatOrder::DealerFirst, -1, 0, {}, 0, 3},
        {"a watcher's slot 1", 7, SeatOrder::DealerFirst, -1, 0, {{0, 3}}, 1, 1},
        {"the dealer seen from slot 4", 7, SeatOrder::DealerFirst, 4, 0, {{4, 0}}, 0, 3},
        {"slot 5 seen from slot 4", 7, SeatOrder::DealerFirst, 4, 0, {{4, 0}, {0, 3}}, 5, 1},
        {"the dealer's seat goes to the first free one", 7, SeatOrder::DealerFirst, 0, 6, {{0, 0}}, 3, 1},
        {"a taken seat goes to the first free one", 7, SeatOrder::DealerFirst, 0, 6, {{0, 0}, {4, 1}}, 1, 2},
        {"the player who deals keeps seat 0", 7, SeatOrder::DealerFirst, 2, 2, {}, 2, 0},
    };
    for (const Case& c : cases) {
        // A new map for each row, so no seat stays taken from the row before. The last argument,
        // 3, is the dealer's seat the DealerFirst rows expect.
        SeatMap seats(c.count, c.order, 3);
        seats.mySlot = c.my_slot;
        seats.ownerSlot = c.owner_slot;
        // The earlier players are placed before the rule is asked, because a DealerFirst answer
        // depends on which seats are already taken.
        for (const auto& [slot, seat] : c.taken) {
            TablePlayerInfo record;
            record.slot = slot;
            record.seat = seat;
            seats.Place(record);
        }
        EXPECT_EQ(seats.SeatRule(c.slot), c.seat) << c.what << ": slot " << c.slot;
    }
}

class SeatsAndBasesTest : public test::TableTest {};

// Takes one table through its snapshot and then a leave and a join on the same slot. The player
// sits on slot 3, so slot 2 is the farthest round the table, on seat 8, and the later checks
// follow that seat.
TEST_F(SeatsAndBasesTest, ANineSeatTableSeatsEverySlotRoundThePlayer) {
    ProbeTable* table = OpenProbe<ProbeTable>(NineSeats());
    // The bet is OpenProbe's default "1000", grouped and set between the policy's prefix and
    // suffix.
    EXPECT_EQ(table->titleText->GetText(), "POKER - 1,000 Gold");
    // The capture starts before the snapshot is delivered, since the message about slot 9 is
    // logged while the snapshot is read.
    engine::LogCapture log;
    Snapshot snap;
    snap.Me(3).Playing().Points(8, 12);
    for (std::int32_t slot = 0; slot < 9; ++slot) snap.Player(slot, slot == 3 ? "demo" : "p" + std::to_string(slot), 1000);
    // A tenth player on a slot the table does not have: it must be logged and left unseated
    // without upsetting the nine others.
    snap.Player(9, "nobody", 1);
    snap.Turn(2, 20, 5);
    Reply(snap.Frame());
    ASSERT_EQ(table->seats.players.size(), 9u);
    EXPECT_EQ(table->seats.AtSeat(0)->nick, "demo");
    EXPECT_EQ(table->seats.AtSeat(8)->nick, "p2");
    EXPECT_NE(table->SeatView(8), nullptr);
    EXPECT_TRUE(log.Contains("slot 9 has no seat"));
    EXPECT_TRUE(table->ringRunning);
    // The turn is sent as slot 2 but kept as a seat: (2 - 3 + 9) % 9 = 8.
    EXPECT_EQ(table->turnSeat, 8);
    // The snapshot's sections reach the game as records.
    ASSERT_TRUE(table->snapshot);
    // Ten here against nine in seats.players: the record handed to the game keeps the player who
    // found no seat.
    EXPECT_EQ(table->snapshot->table.players.size(), 10u);
    EXPECT_EQ(table->snapshot->matchPoints, (std::vector<std::pair<std::int32_t, std::int32_t>>{{8, 12}}));

    // The empty nick clears slot 2, which is seat 8 for this player.
    Push(SeatSlotChange("", 2, 1002));
    EXPECT_FALSE(table->seats.seatOccupied[8]);
    Push(SeatSlotChange("tam", 2, 1009));
    EXPECT_EQ(table->seats.AtSeat(8)->nick, "tam");
    // OnSeatTaken is noted once, for "tam"; neither the nine players of the snapshot nor the
    // emptied slot adds an entry.
    EXPECT_EQ(table->seatsTaken, (std::vector<std::int32_t>{8}));
}

// Each policy gets one row where only the nick matches and one where only the user id does, so a
// table that looked at the wrong one, or at both, would fail.
TEST_F(SeatsAndBasesTest, TheOwnSeatIsFoundByNickOrByUserId) {
    struct Case {
        const TablePolicy& policy;
        std::string nick;
        std::int64_t user_id;
        std::int32_t own_slot;  // after the push
    };
    // The session's own id. The other half of the identity, the nick "demo", is set by OpenProbe.
    core::SessionData::UserId = 4242;
    const std::vector<Case> cases = {
        {NineSeats(), "demo", 1, 5},
        {NineSeats(), "other", 4242, -1},
        {TwoFixedSeats(), "other", 4242, 1},
        {TwoFixedSeats(), "demo", 1, -1},
    };
    for (const Case& c : cases) {
        ProbeTable* table = OpenProbe<ProbeTable>(c.policy);
        // The table gets its snapshot before the slot push, so the own slot has to be found from
        // the push.
        Reply(Snapshot().Frame());
        // Slot 5 lies beyond a two-seat table, so the board policy is tried on slot 1 instead.
        Push(SeatSlotChange(c.nick, c.policy.seatCount == 2 ? 1 : 5, c.user_id));
        EXPECT_EQ(table->seats.mySlot, c.own_slot) << c.policy.controller << " " << c.nick;
    }
}

// The flip follows the player's own slot, not the seats: under the fixed order the seats never
// move, and the board is turned instead when the player is on slot 1.
TEST_F(SeatsAndBasesTest, ABoardTableTurnsItsBoardForThePlayerOnSlotOne) {
    core::SessionData::UserId = 4242;
    ProbeBoardTable* table = OpenProbe<ProbeBoardTable>(TwoFixedSeats());
    Snapshot snap;
    // User id 4242 on slot 1 matches the session, which makes that slot the player's own.
    snap.Me(1).Player(0, "lan", 1000, true, 77).Player(1, "demo", 1000, false, 4242);
    Reply(snap.Frame());
    EXPECT_TRUE(table->boardFlipped);
    EXPECT_EQ(table->seats.AtSeat(1)->nick, "demo") << "fixed seats: slot 1 stays on seat 1";
    // Slot 1 empties: the board turns back; the player sits down on it again.
    Push(SeatSlotChange("", 1, 0));
    EXPECT_FALSE(table->boardFlipped);
    Push(SeatSlotChange("demo", 1, 4242));
    EXPECT_TRUE(table->boardFlipped);
    Push(SeatSlotChange("tuan", 0, 78));
    // Three entries for the snapshot and three pushes: the snapshot turns the board, the emptied
    // slot turns it back, sitting down turns it again, and "tuan" on slot 0 adds none.
    EXPECT_EQ(table->flips, (std::vector<bool>{true, false, true})) << "each turn once";
}

// A change of client mode is a request: the session's mode, the notice and the two buttons follow
// the server's answer, and a refusal leaves the mode as it was.
TEST_F(SeatsAndBasesTest, SittingDownAndStandingUpWaitForTheAnswerAndTheModeGoesOutOnLeaving) {
    ProbeBoardTable* table = OpenProbe<ProbeBoardTable>(TwoFixedSeats());
    // OpenProbe makes no notice and no sit or stand buttons, so the test attaches them before the
    // first request.
    engine::Node* notice = t->CreateNode("Notice", &table->GetNode());
    table->notice = notice;
    table->noticeText = t->CreateNode("Text", notice)->AddComponent<engine::Text>();
    table->sitButton = t->CreateNode("Sit", &table->GetNode());
    table->standButton = t->CreateNode("Stand", &table->GetNode());
    Reply(Snapshot().Frame());
    // The fixture starts the session in mode 1; from 0 the change to 1 can be seen.
    core::SessionData::ClientMode = 0;

    table->changeClientMode(1);
    EXPECT_EQ(SentTexts("SET_CLIENT_MODE"), (std::vector<std::string>{"SET_CLIENT_MODE 1"}));
    EXPECT_EQ(core::SessionData::ClientMode, 0) << "nothing changes before the answer";
    Refuse("SET_CLIENT_MODE", "Bàn đã đủ người");
    EXPECT_EQ(core::SessionData::ClientMode, 0);
    // The refusal must not block a second try: the same request goes out again and this time is
    // granted.
    table->changeClientMode(1);
    Reply(Fields().Reply("SET_CLIENT_MODE"));
    EXPECT_EQ(core::SessionData::ClientMode, 1);
    EXPECT_EQ(table->noticeText->GetText(), BoardTable::kSatDownText);
    EXPECT_TRUE(notice->ActiveSelf());
    EXPECT_FALSE(table->sitButton->ActiveSelf());
    EXPECT_TRUE(table->standButton->ActiveSelf());
    // A tenth of a second past the notice's time, so the check does not fall on the boundary
    // itself.
    t.StepSeconds(BoardTable::kNoticeSeconds + 0.1);
    EXPECT_FALSE(notice->ActiveSelf());

    table->backToTableList();
    // The fields are the empty UTF-16 string and the mode byte, 1 after sitting down. Comparing
    // the whole list also shows that leaving was asked for once.
    EXPECT_EQ(SentTexts("ENTER_PARENT_PLACE"), (std::vector<std::string>{"ENTER_PARENT_PLACE u\"\" 1"}))
        << "the board table keeps its client mode";
    EXPECT_EQ(core::SessionData::ClientMode, 1);
}

TEST_F(SeatsAndBasesTest, StandingUpMakesThePlayerAWatcher) {
    core::SessionData::UserId = 4242;
    ProbeBoardTable* table = OpenProbe<ProbeBoardTable>(TwoFixedSeats());
    // The player watches at first, with only "lan" seated, so slot 1 is free to be taken by the
    // push.
    Reply(Snapshot().Me(-1).Player(0, "lan", 1000, true, 77).Frame());
    Push(SeatSlotChange("demo", 1, 4242));
    EXPECT_EQ(table->seats.mySlot, 1) << "seen by user id after the snapshot";
    table->changeClientMode(0);
    Reply(Fields().Reply("SET_CLIENT_MODE"));
    // No slot push follows the answer to mode 0, so the answer alone has to clear the own slot.
    EXPECT_EQ(table->seats.mySlot, -1);
}

// Two sources for a coin's end point: the policy's list, indexed by seat, or, where the policy has
// none, the seat's avatar. Both come out relative to the canvas middle.
TEST_F(SeatsAndBasesTest, GameOverCoinsLeaveAndLandAtTheSeatsPointsElseTheirAvatars) {
    static const TablePolicy with_points = [] {
        TablePolicy p = NineSeats();
        // Points for seats 0 and 1 only, although the policy has nine seats. Seat 0 lies on the
        // canvas middle, so seat 1 gives (1000 - 853, 500 - 480) = (147, 20).
        p.tablePoints = {{853, 480}, {1000, 500}};
        return p;
    }();
    ProbeTable* table = OpenProbe<ProbeTable>(with_points);
    EXPECT_EQ(table->CoinPoint(1), (engine::Vec2{147, 20})) << "coin layer points: from the canvas middle";
    EXPECT_EQ(table->CoinPoint(2), std::nullopt) << "a seat beyond the table's points";
    EXPECT_EQ(table->CoinPoint(9), std::nullopt);

    // A second table without points in its policy, which leaves the avatar as the only source.
    ProbeTable* plain = OpenProbe<ProbeTable>(NineSeats());
    TableSeat* seat = plain->SeatView(4);
    seat->avatar = t->CreateNode("Avatar", &seat->GetNode())->AddComponent<engine::Image>();
    // Against the same middle this gives (900 - 853, 700 - 480) = (47, 220).
    seat->avatar->GetNode().SetAnchoredPosition({900, 700});
    EXPECT_EQ(plain->CoinPoint(4), (engine::Vec2{47, 220}));
    EXPECT_EQ(plain->CoinPoint(3), std::nullopt) << "no avatar, no point";
}

TEST_F(SeatsAndBasesTest, ATableThatLivesOnThroughTheSceneChangeGoesOnceItIsDone) {
    static const TablePolicy lives_on = [] {
        // A copy of the shared policy, so the changed leaving rules do not reach the other tests.
        TablePolicy p = TwoFixedSeats();
        p.leaveTo = "Lobby";
        p.livesThroughSceneChange = true;
        return p;
    }();
    ProbeTable* table = OpenProbe<ProbeTable>(lives_on);
    Reply(Snapshot().Frame());
    table->backToTableList();
    Reply(Fields().Reply("ENTER_PARENT_PLACE"));
    // Enough frames for the scene to change, but few enough that the table is still there for the
    // next check.
    t.Step(2);
    EXPECT_EQ(t->ActiveSceneName(), "Lobby") << "the policy's destination";
    EXPECT_TRUE(ProbeTable::instance) << "the table outlives the scene change";
    t.StepSeconds(0.1);
    EXPECT_FALSE(ProbeTable::instance) << "and goes once it is done";
}

// A game that tries to take over a framework push.
class GreedyTable : public CardTable {
    ENGINE_COMPONENT(GreedyTable)
  public:
    static inline engine::Ref<GreedyTable> instance;
    // OpenProbe assigns this member for whichever probe it opens, so it has to exist, though the
    // constructor takes TienLenPolicy directly.
    static inline const TablePolicy* next_policy = &TienLenPolicy();
    // The claim is made during construction, before any push can arrive; the framework logs it and
    // keeps its own handler.
    GreedyTable() : CardTable(TienLenPolicy()) { OnPush("SET_TURN", &GreedyTable::OwnTurn); }
    void OwnTurn(core::IncomingPacket&) { ++ownTurns; }
    int ownTurns = 0;

  protected:
    bool ClaimInstance() override { return ClaimSingleton(instance); }
    void loadBoardData(core::IncomingPacket&) override {}
    bool HoldsOwnCards() const override { return false; }
};

TEST_F(SeatsAndBasesTest, AGameCannotTakeOverAFrameworkPush) {
    // Has to come before OpenProbe, since the message is logged while the table is constructed.
    engine::LogCapture log;
    GreedyTable* table = OpenProbe<GreedyTable>(TienLenPolicy());
    (void)table;
    EXPECT_TRUE(log.Contains("\"SET_TURN\" is the framework's push"));
    Reply(Snapshot().Me(0).Player(0, "demo", 1).Frame());
    Push(Fields().Byte(0).Int16(20).Int16(0).Push("SET_TURN"));
    // Zero shows the game's handler was never reached; the running ring shows the push itself was
    // not lost.
    EXPECT_EQ(GreedyTable::instance->ownTurns, 0);
    EXPECT_TRUE(GreedyTable::instance->ringRunning) << "the framework's handler ran";
}

// Needs no table or server, only a world to hold the nodes.
TEST(TableSeatTest, ASeatKnowsItsSideAndShowsItsBetAndAction) {
    engine::TestWorld t;
    engine::Node* node = t->CreateNode("Seat");
    auto* seat = node->AddComponent<TableSeat>();
    struct Case {
        std::string side;
        std::optional<SeatSide> named;
    };
    // An empty side and an unknown one both name no side, but only the unknown one, "middle", is
    // reported as a binding problem: a layout may leave the side out.
    const std::vector<Case> cases = {{"left", SeatSide::Left}, {"top", SeatSide::Top}, {"", std::nullopt},
                                     {"middle", std::nullopt}};
    for (const Case& c : cases) {
        seat->side = c.side;
        EXPECT_EQ(seat->NamedSide(), c.named) << c.side;
        std::vector<engine::BindingProblem> problems;
        seat->CheckBindings(problems);
        EXPECT_EQ(problems.size(), c.side == "middle" ? 1u : 0u) << c.side;
    }
    EXPECT_EQ(TableSeat::FourSeatSide(1), SeatSide::Right);
    EXPECT_EQ(TableSeat::FourSeatSide(3), SeatSide::Left);
    // The side set in code decides here, whatever the side string still holds from the last row.
    seat->SetSide(SeatSide::Left);
    EXPECT_TRUE(seat->RunsUpwards());
    seat->SetSide(SeatSide::Top);
    EXPECT_FALSE(seat->RunsUpwards());

    seat->betChip = t->CreateNode("Chip", node);
    seat->betText = t->CreateNode("Amount", seat->betChip.Get())->AddComponent<engine::Text>();
    seat->actionLabel = t->CreateNode("Action", node)->AddComponent<engine::Text>();
    // The expected text comes from ShortMoney itself, so the check holds the seat to that format
    // without repeating it.
    seat->ShowBet(25000);
    EXPECT_TRUE(seat->betChip->ActiveSelf());
    EXPECT_EQ(seat->betText->GetText(), core::AppUtils::ShortMoney(25000, true));
    // A bet of 0 hides the chip rather than showing a zero.
    seat->ShowBet(0);
    EXPECT_FALSE(seat->betChip->ActiveSelf());
    seat->ShowAction("<b>THEO</b>");
    EXPECT_EQ(seat->actionLabel->VisibleText(), "THEO") << "untrusted text: its tags are dropped";
    EXPECT_TRUE(seat->actionLabel->GetNode().ActiveSelf());
    // Empty text hides the label's node, so no blank label stays on the seat.
    seat->ShowAction("");
    EXPECT_FALSE(seat->actionLabel->GetNode().ActiveSelf());
}

}  // namespace
}  // namespace tables
