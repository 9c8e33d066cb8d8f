// A Chan table watched against the local protocol peer and its "chan"
// scenario: the snapshot's lines, a card drawn, an eat, a card played, the
// reveal, spread and game over, and the next match on a cleared table.

#include <gtest/gtest.h>

#include <set>

#include "core/CommandTable.h"
#include "engine/ui/Image.h"
#include "tables/chan/ChanController.h"
#include "tests/tables/PeerTableFixture.h"

namespace tables {
namespace {

using chan::ChanController;
using chan::Row;

class ChanPeerIntegrationTest : public test::PeerTableTest {
  protected:
    ChanPeerIntegrationTest() : test::PeerTableTest("chan.json") {}
    ChanController* Table() { return ChanController::instance.Get(); }
    std::size_t CardsAt(int seat, Row row) { return Table() ? Table()->CardsOf(seat, row).size() : 0; }
    std::string LastFace(int seat, Row row) {
        const auto& cards = Table()->CardsOf(seat, row);
        return cards.empty() ? "" : cards.back().node->GetComponent<engine::Image>()->Sprite();
    }
};

TEST_F(ChanPeerIntegrationTest, AMatchWatchedFromTheSnapshotToTheNextMatch) {
    OpenTableAtPeer("Chan");
    ASSERT_TRUE(StepUntil([&] { return ShowsText("Chan/Seats/Seat3/Info/Nick", "hoa"); })) << t.Logs().Text();
    EXPECT_EQ(t.GetText("Chan/Top/Title"), "CHẮN - 10,000 Man");
    // The watcher sees seat = slot: slot 2's played line and slot 3's pairs.
    EXPECT_EQ(CardsAt(2, Row::Played), 3u);
    EXPECT_EQ(CardsAt(3, Row::PairUpper), 2u);
    EXPECT_EQ(CardsAt(3, Row::Lower), 2u);
    EXPECT_EQ(CardsAt(0, Row::Lower), 2u);
    EXPECT_TRUE(Table()->ringRunning);

    // Card 50 drawn for slot 1, then eaten by slot 2 into its pair line.
    ASSERT_TRUE(StepUntil([&] { return CardsAt(1, Row::Played) == 2; }));
    ASSERT_TRUE(StepUntil([&] { return CardsAt(2, Row::PairUpper) == 1; })) << t.Logs().Text();
    EXPECT_EQ(CardsAt(1, Row::Played), 1u);
    ASSERT_TRUE(StepUntil([&] { return Table()->CardsMoving() == 0; }));
    EXPECT_EQ(LastFace(2, Row::PairUpper), "chan_20");

    // Slot 2 plays card 13; slot 3 draws two; the match ends.
    ASSERT_TRUE(StepUntil([&] { return CardsAt(2, Row::Played) == 4 && CardsAt(3, Row::Played) == 3; }));
    ASSERT_TRUE(StepUntil([&] { return !Table()->ringRunning; })) << "the game over stops the ring";
    EXPECT_FALSE(Table()->seats.isPlaying);
    EXPECT_EQ(CardsAt(3, Row::Played), 3u) << "the reveal and the spread show nothing";

    // The table clears before the next match counts down; its first move lands on an empty table.
    ASSERT_TRUE(StepUntil([&] { return ShowsText("Chan/Centre/Countdown", "CHUẨN BỊ"); }));
    for (int seat = 0; seat < 4; ++seat) EXPECT_EQ(CardsAt(seat, Row::PairUpper), 0u) << seat;
    ASSERT_TRUE(StepUntil([&] { return CardsAt(0, Row::Played) == 1 && Table()->CardsMoving() == 0; }));
    EXPECT_EQ(LastFace(0, Row::Played), "chan_17");
    EXPECT_FALSE(Shown("Chan/MoveOverlay"));

    // Watching, the table asked for its snapshot and nothing else.
    std::set<std::string> sent;
    for (const auto& frame : server_.Frames()) sent.insert(core::CommandTable::Instance().NameOf(frame.command_id));
    EXPECT_EQ(sent, (std::set<std::string>{"GET_TABLE_DATA_EX"}));
}

}  // namespace
}  // namespace tables
