// The Phom table: the card lines from the snapshot, the deal, the state
// buttons and what they send, the own moves and the hand settling first,
// the other players' moves, the shown hands and game over, the reset.

#include <gtest/gtest.h>

#include "engine/Node.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "tables/HandRow.h"
#include "tables/phom/PhomController.h"
#include "tables/phom/PhomHand.h"
#include "tables/phom/PhomLines.h"
#include "tests/tables/TableFixture.h"

namespace tables {
namespace {

using phom::PhomController;
using test::Fields;
using test::Snapshot;

constexpr int kHandLine = 1;
constexpr int kBandLine = 2;
constexpr int kDiscardLine = 4;
constexpr int kRemoveState = 13;
constexpr int kSingleCardState = 17;

const std::vector<std::int32_t> kHand = {0, 14, 28, 3, 17, 31, 6, 20, 34};

std::string SeatPath(int seat, const std::string& view) {
    return "Phom/Seats/Seat" + std::to_string(seat) + "/" + view;
}

[[maybe_unused]] std::vector<std::uint8_t> Move(const std::vector<std::int32_t>& ids, int from_slot, int from_line,
                               int to_slot, int to_line, int index = 0) {
    return Fields().Cards(ids).Byte(from_slot).Byte(from_line).Byte(to_slot).Byte(to_line).Byte(index).Push("MOVE");
}

class PhomTableTest : public test::TableTest {
  protected:
    PhomController* Table() { return PhomController::instance.Get(); }
    phom::PhomHand* Own() { return Table()->ownHand.Get(); }
    HandRow* Hand() { return Table()->hand.Get(); }

    // Four players, the player at slot 0 in state `state` (kind `kind`),
    // a match running; `board` writes the board data after its count.
    void JoinRunningMatch(const std::string& state = "take", int kind = 0,
                          const std::function<void(Fields&)>& others = {}) {
        OpenTable("Phom");
        Snapshot snap;
        snap.State(11, "take", kind).State(12, "eat", kind).State(kRemoveState, "remove", kind)
            .State(14, "drop", kind).State(15, "wait", 0).State(kSingleCardState, "remove-one-byte", 1);
        const int current = state == "take"     ? 11
                            : state == "eat"    ? 12
                            : state == "remove" ? kRemoveState
                            : state == "drop"   ? 14
                                                : 15;
        snap.Me(0).Playing().Current(current);
        snap.Player(0, "demo", 100000).Player(1, "lan", 90000).Player(2, "minh", 80000).Player(3, "tuan", 70000);
        Fields rest;
        int entries = 1;
        if (others) {
            others(rest);
            entries = 4;
        }
        snap.board.Byte(entries).Byte(0).Byte(1).Byte(kHandLine).Byte(-1).Cards(kHand).Append(rest);
        Reply(snap.Frame());
        t.StepSeconds(0.6);
    }

    engine::Node* HandCard(std::size_t index) { return Hand()->playerCardList.at(index).card.Get(); }
    void TapCard(std::size_t index) {
        engine::Node* card = HandCard(index);
        t.ClickAt(card->LocalToWorld(card->LocalRect().Center()));
    }
    std::vector<engine::Node*> Line(const std::vector<engine::Ref<engine::Image>>& lines, int seat) {
        return phom::CardsOf(*lines.at(static_cast<std::size_t>(seat)));
    }
    std::vector<engine::Node*> Bands(int seat) { return Line(Table()->bandLines, seat); }
    std::vector<engine::Node*> Discards(int seat) { return Line(Table()->discardLines, seat); }
    static std::string Face(engine::Node* card) { return card->GetComponent<engine::Image>()->Sprite(); }
    static engine::Vec2 At(engine::Node* card) { return card->AnchoredPosition(); }
};

TEST_F(PhomTableTest, TheSnapshotLaysOutEveryLineOfAMatchInPlay) {
    JoinRunningMatch("take", 0, [](Fields& f) {
        // Seat 1: two discards; seat 2: a band of three; seat 3: a column of three, nine in hand.
        f.Byte(1).Byte(2).Byte(kHandLine).Byte(9).Byte(kDiscardLine).Byte(-1).Cards({5, 18});
        f.Byte(2).Byte(1).Byte(kBandLine).Byte(-1).Cards({1, 2, 3});
        f.Byte(3).Byte(2).Byte(kBandLine).Byte(-1).Cards({40, 41, 42}).Byte(kDiscardLine).Byte(-1).Cards({60, 9});
    });
    EXPECT_EQ(t.GetText("Phom/Top/Title"), "PHỎM - 1,000,000 Gold");
    ASSERT_EQ(Hand()->Size(), 9u);
    EXPECT_EQ(Hand()->myIdCardList.front(), 1);
    EXPECT_EQ(At(HandCard(8)).x, 90.0f * 8);
    EXPECT_FALSE(t.IsActive("Phom/Blocker"));

    const std::vector<engine::Node*> seat1 = Discards(1);
    ASSERT_EQ(seat1.size(), 2u);
    EXPECT_EQ(Face(seat1.front()), "19") << "seats 0 and 1 put each discard in front";
    EXPECT_EQ(At(seat1.front()).x, -65.0f);
    const std::vector<engine::Node*> seat2 = Bands(2);
    ASSERT_EQ(seat2.size(), 3u);
    EXPECT_EQ(At(seat2.back()), (engine::Vec2{130, 0}));
    const std::vector<engine::Node*> seat3 = Bands(3);
    ASSERT_EQ(seat3.size(), 3u);
    EXPECT_EQ(At(seat3.front()).y, 65.0f) << "a side seat's band is a column centred on its line";
    ASSERT_EQ(Discards(3).size(), 1u) << "an id that is no card is dropped";
    EXPECT_EQ(Face(Discards(3).front()), "10");
    EXPECT_EQ(Table()->lastDiscard.Get(), Discards(3).front());
    for (int seat = 1; seat < 4; ++seat) EXPECT_TRUE(t.IsActive(SeatPath(seat, "Hand"))) << seat;
}

TEST_F(PhomTableTest, EachStateButtonSendsItsRequestWithTheRaisedCards) {
    struct Case {
        const char* what;
        std::string action;
        std::vector<std::size_t> raised;
        int kind;
        std::string sent;     // empty: nothing goes out
        std::string message;  // what the player is told instead
    };
    const std::vector<Case> cases = {
        {"take", "take", {}, 0, "TAKE", ""},
        {"eat", "eat", {}, 0, "EAT", ""},
        {"lay down what the server finds", "drop", {1}, 0, "DROP_AVAILABLE_BAND", ""},
        {"discard one card as a list", "remove", {2}, 0, "REMOVE [28]", ""},
        {"discard one card as one byte", "remove", {2}, 1, "REMOVE 28", ""},
        {"lay down the chosen cards in hand order", "drop2", {5, 0, 3}, 0, "DROP_BAND [0,3,31]", ""},
        {"send the chosen cards", "send", {4, 6}, 0, "SEND_CARD [17,6]", ""},
        {"discard nothing", "remove", {}, 0, "", "Bạn chưa chọn bài"},
        {"discard two", "remove", {1, 2}, 0, "", "Bạn chỉ được chọn 1 quân bài"},
        {"send nothing", "send", {}, 0, "", "Bạn chưa chọn bài"},
        {"a word with no button", "fire", {1}, 0, "", ""},
    };
    JoinRunningMatch();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Push(Fields().Byte(c.kind == 1 ? kSingleCardState : kRemoveState).Push("ENTER_STATE"));
        for (std::size_t i = 0; i < Hand()->Size(); ++i) {
            if (Hand()->IsSelected(i)) TapCard(i);
        }
        for (std::size_t index : c.raised) TapCard(index);
        ClearSent();
        Table()->stateBtnActions(c.action);
        t.Step();
        std::vector<std::string> sent;
        for (const test::SentFrame& frame : Sent()) sent.push_back(frame.Text());
        EXPECT_EQ(sent, c.sent.empty() ? std::vector<std::string>{} : std::vector<std::string>{c.sent});
        if (!c.message.empty()) {
            EXPECT_EQ(ErrorText(), c.message);
        }
    }
}

}  // namespace
}  // namespace tables
