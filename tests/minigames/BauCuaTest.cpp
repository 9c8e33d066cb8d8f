/*
 * Checks the Bầu Cua dice game first as plain rule functions and then through its window, with
 * clicks on one side and server frames on the other. In the window, taps gather stakes locally,
 * Accept sends the difference from what the server has already accepted, and the reply makes those
 * stakes the confirmed ones. A start push clears the table for the next round but keeps the last
 * stakes for a re-bet. The window tests sign in first, then open the window and feed it the enter
 * reply, because later clicks and pushes build on that state.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/SessionData.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "minigames/BauCuaPackets.h"
#include "minigames/BauCuaRules.h"
#include "minigames/FeastControl.h"
#include "engine/ui/Text.h"
#include "tests/minigames/MiniGameFixture.h"

namespace minigames {
namespace {

// Names must match with their accents, so "Bau" is no face. Codes are compared whole: "CA" is face
// 4 although it begins with the code of face 3.
TEST(BauCuaRules, FacesByNameAndCode) {
    EXPECT_EQ(FaceOfName("Bầu"), 1);
    EXPECT_EQ(FaceOfName("Hươu"), 6);
    EXPECT_EQ(FaceOfName("Bau"), std::nullopt);
    EXPECT_EQ(FaceOfCode("CA"), 4);
    EXPECT_EQ(FaceOfCode("C"), 3);
    EXPECT_EQ(FaceOfCode("X"), std::nullopt);
}

// What a confirmation sends, from the stakes on the table and those the
// server has accepted this round.
TEST(BauCuaRules, AConfirmationSendsOnlyTheNewStakes) {
    using Kind = BauCuaConfirmation::Kind;
    // Stakes are listed in face order, so face n stands at index n - 1 and the crab, face 3, is
    // the third number in the text too. In the second row 11,000 on the table less 10,000
    // confirmed leaves 1,000 to send.
    struct Case {
        const char* what;
        FaceStakes own, confirmed;
        std::int64_t balance;
        Kind kind;
        std::int64_t total;
        const char* stakes;
    };
    const Case cases[] = {
        {"two chips on the crab", {0, 0, 10000, 0, 0, 0}, {}, 50000, Kind::Send, 10000, "0-0-10000-0-0-0"},
        {"one more on the crab", {0, 0, 11000, 0, 0, 0}, {0, 0, 10000, 0, 0, 0}, 50000, Kind::Send, 1000,
         "0-0-1000-0-0-0"},
        {"shrimp and deer", {0, 5000, 0, 0, 0, 1000}, {}, 50000, Kind::Send, 6000, "0-5000-0-0-0-1000"},
        {"nothing new", {0, 0, 10000, 0, 0, 0}, {0, 0, 10000, 0, 0, 0}, 50000, Kind::Nothing, 0, ""},
        {"nothing at all", {}, {}, 50000, Kind::Nothing, 0, ""},
        {"more than the balance", {5000, 0, 0, 0, 0, 0}, {}, 3000, Kind::NotEnoughMoney, 0, ""},
        {"a balance past 32 bits", {0, 0, 0, 0, 0, 2000000000}, {}, 5000000000LL, Kind::Send,
         2000000000, "0-0-0-0-0-2000000000"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const BauCuaConfirmation confirmation = ConfirmStakes(c.own, c.confirmed, c.balance);
        EXPECT_EQ(confirmation.kind, c.kind);
        EXPECT_EQ(confirmation.total, c.total);
        // The stakes text is compared just for Send; the other kinds send nothing, so their text
        // does not matter here.
        if (c.kind == Kind::Send) {
            EXPECT_EQ(confirmation.stakes, c.stakes);
        }
    }
}

TEST(BauCuaRules, StakesStayWithinWhatAConfirmationCanCarry) {
    FaceStakes own{};
    EXPECT_TRUE(AddChip(own, 3, 10000000));
    EXPECT_EQ(own[2], 10000000);
    // Faces run from 1 to 6, so 0 and 7 are refused, and so is a chip worth nothing.
    EXPECT_FALSE(AddChip(own, 0, 1000));
    EXPECT_FALSE(AddChip(own, 7, 1000));
    EXPECT_FALSE(AddChip(own, 1, 0));
    // The limit is on the sum of all faces, not on one. With 500 left, 1,000 on another face is
    // refused and changes nothing, so 500 still fits and reaches the limit exactly.
    own = {kMostBauCuaStake - 500, 0, 0, 0, 0, 0};
    EXPECT_FALSE(AddChip(own, 2, 1000)) << "215 taps of the biggest chip never wrap the total";
    EXPECT_TRUE(AddChip(own, 2, 500));
}

TEST(BauCuaRules, ResultsAndPrizesOfTheServer) {
    EXPECT_EQ(ParseResult("1-4-4"), (std::array<int, 3>{1, 4, 4}));
    // A result is taken whole or not at all: a missing die, a face above 6 or a letter refuses all
    // three.
    EXPECT_EQ(ParseResult("1-4"), std::nullopt);
    EXPECT_EQ(ParseResult("1-4-7"), std::nullopt);
    EXPECT_EQ(ParseResult("1-x-4"), std::nullopt);
    // A past result is read die by die instead. Lợn is no face, so the middle slot stays empty
    // while the other two are kept.
    const auto past = ParsePastResult("Bầu-Lợn-Cá");
    EXPECT_EQ(past[0], 1);
    EXPECT_EQ(past[1], std::nullopt);
    EXPECT_EQ(past[2], 4);

    // Of the five entries, face 9, the amount "abc" and the amount 0 are dropped, which leaves
    // faces 1 and 4. The closing semicolon adds no entry.
    const std::vector<FacePrize> prizes = ParsePrizes("1-20000;4-40000;9-100;2-abc;3-0;");
    ASSERT_EQ(prizes.size(), 2u);
    EXPECT_EQ(prizes[0].face, 1);
    EXPECT_EQ(prizes[1].amount, 40000);
    EXPECT_TRUE(ParsePrizes("").empty());
}

class BauCuaWindowTest : public test::MiniGameTest {
  protected:
    static constexpr const char* kWindow = "Shell/Windows/BauCuaWindow";
    std::string W(const std::string& path) const { return std::string(kWindow) + "/" + path; }

    // The enter reply is pushed after the window has had 0.4 s to open. A failed ASSERT leaves
    // this helper and not the calling test, which then runs on.
    void Open(const BauCuaState& state) {
        shell::GameOpeners::OpenFeast();
        t.StepSeconds(0.4);
        ASSERT_TRUE(t.IsActive(kWindow)) << t.Logs().Text();
        Push(BauCuaEnterReply(state));
    }
    static BauCuaState Betting() {
        BauCuaState state;
        state.phase = "bet";
        state.seconds = 30;
        state.pots = {1200000, 850000, 2300000, 0, 0, 0};
        state.past = {"Bầu-Cua-Cá", "Tôm-Tôm-Gà"};
        state.session = 501;
        return state;
    }
    // Dereferences the instance without a check, so the tests call Open first.
    FeastControl& Window() { return *FeastControl::instance.Get(); }
};

TEST_F(BauCuaWindowTest, ChipsOnTheCrabAreConfirmedOnceAndAddedTo) {
    StartSignedIn(50000);
    Open(Betting());
    EXPECT_EQ(t.GetText(W("Board/FaceCua/Pot")), "2,300K");
    EXPECT_EQ(t.GetText(W("Session")), "#501");
    EXPECT_EQ(t.GetText(W("Right/Countdown")), "00:30");
    t.Click(W("Chip1"));  // 5,000
    t.Click(W("Board/FaceCua"));
    EXPECT_TRUE(t.IsActive(W("Notice")));
    EXPECT_EQ(t.GetText(W("Notice/Text")), "Bấm Xác nhận để hoàn tất đặt cược");
    // The second tap adds to the first: 5,000 + 5,000 shows as 10K.
    t.Click(W("Board/FaceCua"));
    EXPECT_EQ(t.GetText(W("Board/FaceCua/Own/Amount")), "10K");

    t.Click(W("Accept"));
    // The second confirmation goes past the button straight to the window, so the window itself
    // has to hold it back while the first one waits for its reply.
    Window().DoAction("accept");
    ASSERT_EQ(CountSent("BAUCUA.BET"), 1) << "a double tap sends one request";
    core::IncomingPacket bet = SentOf("BAUCUA.BET").front();
    EXPECT_EQ(bet.ReadInt32(), 10000);
    EXPECT_EQ(bet.ReadUnicodeString(), "0-0-10000-0-0-0");
    // The reply turns the 10,000 into confirmed stakes, so the next accept finds no difference to
    // send.
    Push(BauCuaBetReply());
    EXPECT_EQ(t.GetText(W("Notice/Text")), "Đặt cửa thành công");
    Window().DoAction("accept");
    EXPECT_EQ(CountSent("BAUCUA.BET"), 1) << "nothing new to confirm";

    t.Click(W("Chip0"));  // 1,000
    t.Click(W("Board/FaceCua"));
    t.Click(W("Accept"));
    ASSERT_EQ(CountSent("BAUCUA.BET"), 2);
    core::IncomingPacket more = SentOf("BAUCUA.BET").back();
    // The table now holds 11,000 on the crab, but the request carries the 1,000 that is new.
    EXPECT_EQ(more.ReadInt32(), 1000);
    EXPECT_EQ(more.ReadUnicodeString(), "0-0-1000-0-0-0");

    // Refused: the confirmation is free again and the accepted stakes stay.
    core::OutgoingPacket refusal("BAUCUA.BET");
    refusal.WriteCommand();
    refusal.WriteByte(1);
    refusal.WriteUnicodeString("NotEnoughAmount");
    Push(refusal.ToBytes());
    EXPECT_EQ(Window().ConfirmedBets()[2], 10000);
    // The refused 1,000 is still on the table, so Accept has something to send and a third request
    // goes out.
    t.Click(W("Accept"));
    EXPECT_EQ(CountSent("BAUCUA.BET"), 3);
}

TEST_F(BauCuaWindowTest, NotEnoughMoneyDeleteAndRebet) {
    StartSignedIn(3000);
    Open(Betting());
    // One chip of 5,000 is more than the balance of 3,000, so the confirmation ends in an error
    // message and no request.
    t.Click(W("Chip1"));
    t.Click(W("Board/FaceBau"));
    t.Click(W("Accept"));
    EXPECT_EQ(CountSent("BAUCUA.BET"), 0);
    shell::LoadingControl* shell = shell::LoadingControl::instance.Get();
    EXPECT_EQ(shell->Slot(shell::ShellText::ErrorMessage)->GetText(), "Không đủ tiền cược.");
    shell->showErrorPanel(false);
    t.Click(W("Clear"));
    EXPECT_EQ(Window().OwnBets()[0], 0);
    EXPECT_EQ(t.GetText(W("Board/FaceBau/Own/Amount")), "0");

    core::SessionData::UpdateBalance("chip", 100000);
    t.Click(W("Chip2"));  // 10,000
    t.Click(W("Board/FaceCa"));
    t.Click(W("Accept"));
    Push(BauCuaBetReply());
    t.Click(W("Double"));
    // Doubling would give 20,000 here. It is refused because this round's stakes are already
    // confirmed.
    EXPECT_EQ(Window().OwnBets()[3], 10000) << "no double re-bet after a confirmation this round";
    // The new round empties the table but remembers the 10,000 confirmed in the last one, which is
    // what Double and Rebet start from.
    Push(BauCuaStartPush(30, 502));
    EXPECT_EQ(Window().OwnBets()[3], 0);
    t.Click(W("Double"));
    EXPECT_EQ(Window().OwnBets()[3], 20000);
    EXPECT_EQ(t.GetText(W("Board/FaceCa/Own/Amount")), "20K");
    // Rebet replaces the stakes on the table: 10,000, not 20,000 + 10,000.
    t.Click(W("Rebet"));
    EXPECT_EQ(Window().OwnBets()[3], 10000);
}

TEST_F(BauCuaWindowTest, TheTypedChipAndTheChipLooks) {
    StartSignedIn();
    Open(Betting());
    t.Click(W("Chip7"));  // 10,000,000
    EXPECT_EQ(Window().ChipValue(), 10000000);
    t.Click(W("Chip6"));  // the other amount
    // Chip 6 is left out because it is the one chosen. White marks a selected chip, so the others
    // must have another colour, chip 7 included.
    for (int chip : {0, 1, 2, 3, 4, 5, 7}) {
        EXPECT_NE(t.GetImage(W("Chip" + std::to_string(chip)))->Color(), engine::Color::White())
            << "chip " << chip << " looks selected";
    }
    ASSERT_TRUE(t.IsActive(W("AnotherBet")));
    // The whole text has to be a number. The leading 12 is not taken, the panel closes, and the
    // chip value from before stays.
    t.Type(W("AnotherBet/Input"), "12a");
    t.Click(W("AnotherBet/Ok"));
    EXPECT_EQ(Window().ChipValue(), 10000000) << "a typed amount that is no number changes nothing";
    EXPECT_FALSE(t.IsActive(W("AnotherBet")));
    t.Click(W("Chip6"));
    // Clear sets the chip value to 0 and leaves the panel open for the next amount.
    t.Click(W("AnotherBet/Clear"));
    EXPECT_EQ(Window().ChipValue(), 0);
    t.Type(W("AnotherBet/Input"), "25000");
    t.Click(W("AnotherBet/Ok"));
    EXPECT_EQ(Window().ChipValue(), 25000);
}

// The round as the pushes drive it, the strip of the last 21 results, the
// prize over its face, and a window that follows the round while shrunk.
TEST_F(BauCuaWindowTest, TheRoundRunsOnWhileTheWindowIsShrunk) {
    StartSignedIn();
    Open(Betting());
    const std::string strip = "Right/Results/Content";
    auto rows = [&] {
        int count = 0;
        // Rows are told by the name of a cloned node, so other children of the strip are not
        // counted.
        for (const auto& child : t.Find(W(strip))->Children()) count += child->Name() == "Row(Clone)";
        return count;
    };
    EXPECT_EQ(rows(), 2);
    t.Click(W("Close"));
    t.StepSeconds(0.3);
    EXPECT_TRUE(t.IsActive(kWindow)) << "closing only shrinks it";

    Push(BauCuaCompletedPush(5));
    EXPECT_TRUE(t.IsActive(W("Right/Shaker")));
    EXPECT_FALSE(Window().BettingOpen());
    EXPECT_FALSE(t.GetButton(W("Board/FaceBau"))->Interactable());
    Push(BauCuaResultPush("3-3-4"));
    EXPECT_EQ(rows(), 3);
    // Dice are numbered from 0, so Die2 is the third die and shows the 4 of "3-3-4".
    EXPECT_EQ(t.GetImage(W("Right/Shaker/Die2"))->Sprite(), "bc_face_4");
    Push(BauCuaPrizesPush("2-15000;"));
    const std::string label = "Board/Prizes/PrizeLabel(Clone)";
    ASSERT_TRUE(t.Exists(W(label)));
    EXPECT_EQ(t.GetText(W(label)), "+15K");
    // The prize is for face 2, so its label must stand at the same x as that face on the board.
    EXPECT_FLOAT_EQ(t.Find(W(label))->AnchoredPosition().x,
                    t.Find(W("Board/FaceTom"))->AnchoredPosition().x)
        << "over the shrimp";
    Push(BauCuaResultPush("9-1-1"));
    EXPECT_EQ(rows(), 3) << "a result naming no face is not shown";
    // Three rows and 25 more would make 28; the strip keeps 21.
    for (int round = 0; round < 25; ++round) Push(BauCuaResultPush("1-2-3"));
    EXPECT_EQ(rows(), 21);
    Push(BauCuaPreparePush(3));
    EXPECT_FALSE(t.Exists(W(label)));
    EXPECT_EQ(CountSent("BAUCUA.ENTER"), 1);

    shell::GameOpeners::OpenFeast();
    t.StepSeconds(0.4);
    EXPECT_EQ(CountSent("BAUCUA.ENTER"), 1) << "reopening asks nothing again";
    // The countdown comes from the prepare push of 3 s, which arrived while the window was shrunk.
    // Less than a full second has passed since.
    EXPECT_EQ(t.GetText(W("Right/Countdown")), "00:03") << "the countdown of the live round";
}

TEST_F(BauCuaWindowTest, HistoryAndStatistics) {
    StartSignedIn();
    Open(Betting());
    t.Click(W("History"));
    Push(BauCuaHistoryReply({{"#500", "20:45", "Cua 10,000", "Cua-Cua-Cá", "20000"}}));
    // The amount arrives as plain digits and gets its thousands separator in the cell.
    EXPECT_EQ(t.GetText(W("HistoryPanel/Rows/Content/Row(Clone)/Cell4")), "20,000");
    t.Click(W("HistoryPanel/Close"));
    t.Click(W("Stats"));
    EXPECT_FALSE(t.IsActive(W("Right/Results")));
    Push(BauCuaReportReply({48, 52, 55, 47, 51, 47, 99}));
    // Values are numbered from 0, so Stat2 is the third one, 55. The statistics and the results
    // take turns, and the same button switches back.
    EXPECT_EQ(t.GetText(W("Right/Stats/Stat2/Value")), "55");
    t.Click(W("Stats"));
    EXPECT_TRUE(t.IsActive(W("Right/Results")));
}

}  // namespace
}  // namespace minigames
