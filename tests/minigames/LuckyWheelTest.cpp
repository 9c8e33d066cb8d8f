/*
 * Tests the lucky wheel from its angle arithmetic and pot parsing up to the whole window. The
 * window tests share one path: Open pushes the remaining spins, the pot and the packages, a click
 * sends a request, and the test answers with a reply or a refusal. Between a spin's reply and the
 * freed button lie the turning wheel and the prize display, so the checks are spread over stepped
 * time. Balance and pot changes enter by way of SessionData instead of a reply.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "core/SessionData.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "minigames/LuckyWheelControl.h"
#include "minigames/LuckyWheelRules.h"
#include "engine/ui/Text.h"
#include "tests/minigames/MiniGameFixture.h"

namespace minigames {
namespace {

// Brings an angle into 0 to 360. fmod keeps the sign of its input, so a negative angle needs the
// added turn: -1347 gives -267, then 93. The outer fmod takes that turn off again for inputs that
// were not negative.
float Rest(float angle) { return std::fmod(std::fmod(angle, 360.0f) + 360.0f, 360.0f); }

TEST(LuckyWheelRules, TheWheelStopsInsideTheSegmentsBand) {
    struct Case {
        int segment, inset, turns;
        float target, rest;
    };
    // The target is 30 * segment + 90 + inset, less 360 for each turn. Segment 11 with inset 26
    // and 6 turns: 330 + 90 + 26 = 446, and 446 - 2160 = -1714, which rests at 86.
    for (const Case& c : {Case{0, 3, 4, -1347, 93}, Case{11, 26, 6, -1714, 86},
                          Case{5, 10, 5, -1550, 250}}) {
        SCOPED_TRACE(c.segment);
        const float target = WheelStopAngle(c.segment, c.inset, c.turns, 0);
        EXPECT_FLOAT_EQ(target, c.target);
        EXPECT_FLOAT_EQ(Rest(target), c.rest);
        EXPECT_FLOAT_EQ(Rest(target), Rest(30.0f * c.segment + 90 + c.inset));
    }
    // The last argument is added to the target: -1347 + 0.5 = -1346.5.
    EXPECT_NEAR(WheelStopAngle(0, 3, 4, 0.5f), -1346.5f, 1e-3) << "the quaternion moves it a little";
}

TEST(LuckyWheelRules, TheWheelsPotIsFoundAmongTheGames) {
    core::OutgoingPacket two("MINIGAME.POT_CHANGED");
    two.WriteByte(2);
    two.WriteUnicodeString("caothap");
    two.WriteByte(2);
    // Written as two pairs for caothap. The parser has to read past both to reach the next name;
    // skipping too few or too many would lose vongquay behind them.
    for (int v : {100, 5000, 1000, 9000}) two.WriteInt32(v);
    two.WriteUnicodeString("vongquay");
    two.WriteByte(1);
    two.WriteInt32(0);
    two.WriteInt32(7700000);
    std::vector<std::uint8_t> bytes = two.ToBytes();
    // Unlike the refusals below, this packet does not call WriteCommand; two zero bytes are put in
    // front of its body instead.
    bytes.insert(bytes.begin(), {0, 0});
    const auto pots = PotsOf(core::IncomingPacket(bytes), "vongquay");
    ASSERT_TRUE(pots.has_value());
    EXPECT_EQ(pots->front().second, 7700000);
    // A game that is not in the frame gives nullopt, not an empty list, so callers can tell it
    // from a game with pots.
    EXPECT_EQ(PotsOf(core::IncomingPacket(bytes), "daptrung"), std::nullopt);
    EXPECT_EQ(PotsOf(core::IncomingPacket(PotCopy("caothap", {{1, 2}})), "vongquay"), std::nullopt);
}

class LuckyWheelWindowTest : public test::MiniGameTest {
  protected:
    static constexpr const char* kWindow = "Shell/Windows/LuckyWheelWindow";
    std::string W(const std::string& path) const { return std::string(kWindow) + "/" + path; }
    void Open() {
        shell::GameOpeners::OpenLuckyWheel();
        t.Step();
        ASSERT_TRUE(t.IsActive(kWindow));
        Push(RemainSpinReply(2, 5400000));
        Push(WheelPackagesReply({{10, 90000}, {50, 400000}, {100, 750000}}));
    }
    LuckyWheelControl& Window() { return *LuckyWheelControl::instance.Get(); }
    // A refusal is the command, a status byte of 1 and the reason as text; the same command name
    // answers a request either way.
    void Refuse(const char* command, const char* text) {
        core::OutgoingPacket refusal(command);
        refusal.WriteCommand();
        refusal.WriteByte(1);
        refusal.WriteUnicodeString(text);
        Push(refusal.ToBytes());
    }
};

TEST_F(LuckyWheelWindowTest, ASpinTurnsTheWheelToItsSegmentAndFliesThePrize) {
    StartSignedIn();
    // The label keeps 20 characters and adds three dots. Many of these letters take several bytes
    // in UTF-8, so cutting by bytes would end earlier and could split a letter.
    core::SessionData::DisplayName = "Người chơi có một cái tên rất dài";
    Open();
    EXPECT_EQ(t.GetText(W("Spins")), "LƯỢT QUAY: 2");
    EXPECT_EQ(t.GetText(W("Jackpot/Amount")), "5,400,000");
    EXPECT_EQ(t.GetText(W("Packages/Package1/Quantity")), "50 LẦN ");
    EXPECT_EQ(t.GetText(W("Packages/Package1/Price")), "400,000");
    EXPECT_EQ(t.GetText(W("Player/Name")), "Người chơi có một cá...");

    t.Click(W("SpinButton"));
    // The second call comes before the reply, so the lock has to be set when the request is sent.
    Window().Spin();
    EXPECT_EQ(CountSent("SPIN_LUCKY_WHEEL"), 1) << "a double tap spins once";
    EXPECT_FALSE(t.GetButton(W("SpinButton"))->Interactable());
    Push(WheelSpinReply({7, 100000, false, 88001}));
    EXPECT_EQ(t.GetText(W("Spins")), "LƯỢT QUAY: 1");
    EXPECT_EQ(t.GetText(W("SpinNumber")), "#88001");
    EXPECT_EQ(t.GetImage(W("Light"))->Sprite(), "lw_light_1");
    t.StepSeconds(3.05);
    // Segment 7 with an inset from 2 to 27 rests between 302 and 327. Neither end passes 360, so
    // plain comparisons are enough; a segment such as 11 would wrap around.
    const float rest = Rest(t.Find(W("Wheel"))->LocalEulerAngles().z);
    EXPECT_GE(rest, 30.0f * 7 + 90 + 2) << rest;
    EXPECT_LE(rest, 30.0f * 7 + 90 + 27) << rest;
    EXPECT_EQ(t.GetImage(W("Light"))->Sprite(), "lw_light_0");
    t.StepSeconds(0.6);
    EXPECT_EQ(t.GetText(W("PrizeNumber(Clone)")), "100,000");
    // The wheel has stopped but the prize is still on show, so the button stays locked until the
    // clone is gone.
    EXPECT_FALSE(t.GetButton(W("SpinButton"))->Interactable());
    t.StepSeconds(1.2);
    EXPECT_FALSE(t.Exists(W("PrizeNumber(Clone)")));
    EXPECT_TRUE(t.GetButton(W("SpinButton"))->Interactable());
}

TEST_F(LuckyWheelWindowTest, AJackpotShowsItsBannerAndARefusalFreesTheButton) {
    StartSignedIn();
    Open();
    t.Click(W("SpinButton"));
    Push(WheelSpinReply({9, 5400000, true, 88002}));
    t.StepSeconds(3.2);
    EXPECT_TRUE(t.IsActive(W("Banner")));
    EXPECT_EQ(t.GetText(W("Banner/Title")), "NỔ HŨ");
    // The banner holds the button back too; both are free about 6.2 seconds after the reply.
    t.StepSeconds(3.0);
    EXPECT_FALSE(t.IsActive(W("Banner")));
    EXPECT_TRUE(t.GetButton(W("SpinButton"))->Interactable());

    t.Click(W("SpinButton"));
    Refuse("SPIN_LUCKY_WHEEL", "NoSpinAvailable");
    EXPECT_TRUE(t.GetButton(W("SpinButton"))->Interactable()) << "no spins left: the button is free";
    EXPECT_FALSE(Window().Spinning());

    // A segment the wheel does not have is dropped whole.
    t.Click(W("SpinButton"));
    // Segments are 30 degrees wide, which makes twelve, numbered 0 to 11, so 12 lies just past the
    // end.
    Push(WheelSpinReply({12, 100, false, 88003}));
    // The jackpot spin left 2 - 1 = 1, and neither the refusal nor the dropped reply uses up
    // another.
    EXPECT_EQ(t.GetText(W("Spins")), "LƯỢT QUAY: 1");
}

TEST_F(LuckyWheelWindowTest, PackagesJackpotAndBalance) {
    StartSignedIn();
    Open();
    t.Click(W("Packages/Package0"));
    shell::LoadingControl* shell = shell::LoadingControl::instance.Get();
    engine::Button* ok = shell->Slot(shell::ShellButton::SimpleConfirmOk);
    ASSERT_NE(ok, nullptr);
    // The purchase waits for the confirm box, so BUY_ITEM is counted only after this click.
    t.Click(ok->GetNode().Path());
    ASSERT_EQ(CountSent("BUY_ITEM"), 1);
    // Copied out of the temporary vector. The reads below move through the packet in order: first
    // the item, then the quantity of 10 from package 0.
    core::IncomingPacket buy = SentOf("BUY_ITEM").front();
    EXPECT_EQ(buy.ReadString(), "WOODEN_WHEEL");
    EXPECT_EQ(buy.ReadByte(), 10);
    Push(BuySpinsReply());
    EXPECT_EQ(t.GetText(W("Spins")), "LƯỢT QUAY: 12");
    // The success text appears in the shell's error panel, which is closed afterwards so that it
    // is not in the way of the later steps.
    EXPECT_EQ(shell->Slot(shell::ShellText::ErrorMessage)->GetText(),
              "Giao dịch thành công, bạn có thêm 10 lượt quay may mắn");
    shell->showErrorPanel(false);
    t.StepSeconds(0.5);

    core::SessionData::RaiseLuckyWheelPotChanged(core::IncomingPacket(PotCopy("vongquay", {{0, 6000000}})));
    t.StepSeconds(1.2);
    EXPECT_EQ(t.GetText(W("Jackpot/Amount")), "6,000,000");

    core::SessionData::UpdateBalance("chip", 1000000);
    t.Step();
    EXPECT_EQ(t.GetText(W("Player/Balance")), "1,000,000") << "a drop shows at once";
    // No spin is running here, so a rise is held back in any case: still hidden after 4 seconds
    // and shown by 7.
    core::SessionData::UpdateBalance("chip", 1100000);
    t.StepSeconds(4);
    EXPECT_EQ(t.GetText(W("Player/Balance")), "1,000,000") << "a rise waits for the prize display";
    t.StepSeconds(3);
    EXPECT_EQ(t.GetText(W("Player/Balance")), "1,100,000");

    t.Click(W("History"));
    Push(MiniGameHistoryReply({{88000, "20:40", "vongquay", "1", "+50,000", "1,250,000"}}));
    EXPECT_EQ(t.GetText(W("HistoryPanel/Rows/Content/Row(Clone)/Cell0")), "88000");
    // The cells do not follow the reply's fields one for one: the fifth field, the amount, lands
    // in the third cell.
    EXPECT_EQ(t.GetText(W("HistoryPanel/Rows/Content/Row(Clone)/Cell2")), "+50,000");
    core::IncomingPacket asked = SentOf("MATCH.HISTORY").front();
    EXPECT_EQ(asked.ReadUnicodeString(), "vongquay");
    EXPECT_EQ(asked.ReadByte(), 1);
}

}  // namespace
}  // namespace minigames
