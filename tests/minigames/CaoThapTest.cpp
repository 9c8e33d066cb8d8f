/*
 * Checks the Cao Thấp card game from its card and text rules over its packets to whole sessions in
 * the window. A session begins with a paid pick. Each pick reply starts a draw of about a second,
 * and then the buttons open and the countdown runs until the player guesses, takes the prize or
 * lets the time run out. Tests therefore push a reply and step past the draw before they click
 * again. A request that is still waiting blocks further ones, and a session ends by reply, by push
 * or by a lost pick.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/PacketError.h"
#include "core/SessionData.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "minigames/CaoThapControl.h"
#include "minigames/CaoThapPackets.h"
#include "minigames/CaoThapRules.h"
#include "minigames/LuckyWheelRules.h"
#include "minigames/MiniGameFrames.h"
#include "tests/minigames/MiniGameFixture.h"

namespace minigames {
namespace {

// An id counts 13 cards per suit in the order hearts, diamonds, clubs, spades, while the face
// numbers run from spades to hearts and start at 1. So id 22 is 13 + 9, the 10 of diamonds, and
// its face is 26 + 9 + 1 = 36. Ids outside 0 to 51 give no name and the card back.
TEST(CaoThapRules, CardNamesFacesAndTexts) {
    struct Card {
        std::int32_t id;
        const char* name;
        const char* face;  // the card tables' face: spades, clubs, diamonds, hearts
    };
    const Card cards[] = {{0, "A♥", "40"},  {9, "10♥", "49"},  {22, "10♦", "36"}, {36, "J♣", "24"},
                          {50, "Q♠", "12"}, {51, "K♠", "13"},  {52, "", "card_back"}, {-1, "", "card_back"}};
    for (const Card& c : cards) {
        SCOPED_TRACE(c.id);
        EXPECT_EQ(CaoThapCardName(c.id), c.name);
        EXPECT_EQ(CaoThapFaceSprite(c.id), c.face);
    }
    EXPECT_EQ(CountdownText(65), "01:05");
    EXPECT_EQ(CountdownText(9), "00:09");
    EXPECT_EQ(CountdownText(1), "00:01");
    EXPECT_EQ(CaoThapLevelLabel(1000), "1K");
    EXPECT_EQ(CaoThapLevelLabel(100000), "100K");
}

// The line keeps whole card names: the oldest go until it fits 16 characters.
TEST(CaoThapRules, TheHistoryLineDropsWholeCardNames) {
    struct Case {
        const char* line;
        const char* card;
        const char* expected;
    };
    const Case cases[] = {
        {"", "A♥", "A♥"},
        {"A♥, 10♦, 10♣", "K♠", "A♥, 10♦, 10♣, K♠"},  // 16 characters: unchanged
        {"A♥, 10♦, 10♣, K♠", "5♦", "10♦, 10♣, K♠, 5♦"},
        {"10♦, 10♣, K♠, 5♦", "10♥", "10♣, K♠, 5♦, 10♥"},
        {"A♥, 2♥, 3♥, 4♥", "10♠", "2♥, 3♥, 4♥, 10♠"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.line);
        EXPECT_EQ(AppendCardToLine(c.line, c.card), c.expected);
    }
}

TEST(CaoThapPackets, APickIsSevenBytesAndBrokenRepliesAreRefused) {
    const std::vector<std::uint8_t> pick = CaoThapPickRequest(10000, 1).ToBytes();
    // After two leading bytes comes the bet as four bytes with the highest first, 0x2710 = 10,000,
    // and then one byte for the choice.
    EXPECT_EQ(pick, (std::vector<std::uint8_t>{0x03, 0xD5, 0x00, 0x00, 0x27, 0x10, 0x01}));

    // A valid pick that reads back well. Each broken case copies it and changes one field, so that
    // field is what makes the reader throw.
    CaoThapPick good;
    good.card = 5;
    good.collected = {1, 2};
    good.draw = {7, 8, 9};
    good.seconds = 60;
    auto read = [](const CaoThapPick& pick) {
        core::IncomingPacket reply(CaoThapPickReply(pick));
        // The reader of the pick starts behind the status byte, so the status has to be taken off
        // first.
        reply.ReadByte();  // the status
        return ReadCaoThapPick(reply);
    };
    EXPECT_EQ(read(good).draw, good.draw);
    struct Broken {
        const char* what;
        CaoThapPick pick;
    };
    std::vector<Broken> broken;
    broken.push_back({"new card past the deck", good});
    // The deck has ids 0 to 51, so 52 is the first one past it.
    broken.back().pick.card = 52;
    broken.push_back({"four collected cards", good});
    broken.back().pick.collected = {1, 2, 3, 4};
    broken.push_back({"a collected card below 0", good});
    broken.back().pick.collected = {-3};
    broken.push_back({"a draw card past the deck", good});
    broken.back().pick.draw = {7, 90};
    for (const Broken& b : broken) {
        SCOPED_TRACE(b.what);
        EXPECT_THROW(read(b.pick), core::PacketError);
    }
    // A count larger than the frame holds.
    core::IncomingPacket levels(MiniGameFrame("CAOTHAP.GET_INFO", [](core::OutgoingPacket& p) {
        // The frame announces 100 levels and carries one. The reader must throw instead of reading
        // past its end.
        p.WriteByte(100);
        p.WriteInt32(1000);
    }));
    levels.ReadByte();
    EXPECT_THROW(ReadCaoThapInfo(levels, true), core::PacketError);
}

class CaoThapWindowTest : public test::MiniGameTest {
  protected:
    static constexpr const char* kWindow = "Shell/Windows/CaoThapWindow";
    std::string W(const std::string& path) const { return std::string(kWindow) + "/" + path; }
    CaoThapControl& Window() { return *CaoThapControl::instance.Get(); }
    bool Clickable(const std::string& path) { return t.GetButton(W(path))->Interactable(); }

    // Opens the window and answers its one information request, first checking that it asks for
    // the 1,000 level. The count must be exactly 1, so a test can call this once.
    void Open(bool running = false) {
        shell::GameOpeners::OpenUpDown();
        t.Step();
        ASSERT_TRUE(t.IsActive(kWindow));
        ASSERT_EQ(CountSent("CAOTHAP.GET_INFO"), 1);
        EXPECT_EQ(SentOf("CAOTHAP.GET_INFO").back().ReadInt32(), 1000);
        CaoThapInfo info;
        info.levels = {1000, 10000, 100000};
        info.jackpot = 500000;
        if (running) {
            info.running = true;
            // Card 13 is the A♦, the first of the second suit. The bet of 10,000 is the second
            // level, so the window has to move its selection from the first.
            info.card = 13;
            info.prize = 4000;
            info.prize_a = 6000;
            info.prize_b = 2500;
            info.bet = 10000;
            info.seconds = 30;
        }
        Push(CaoThapInfoReply(info));
    }
    // The two prizes on offer follow from the current one: a prize of 1,000 offers 2,000 and 500.
    // The collected cards hold just the card drawn.
    static CaoThapPick Pick(std::int32_t card, std::int32_t prize, std::int32_t seconds, bool lost = false) {
        CaoThapPick pick;
        pick.card = card;
        pick.prize = prize;
        pick.prize_a = prize * 2;
        pick.prize_b = prize / 2;
        pick.collected = {card};
        pick.draw = {3, 17, 30};
        pick.lost = lost;
        pick.seconds = seconds;
        return pick;
    }
    // A reply with status 1 and an error name in place of the data, usable for any command of the
    // game.
    static std::vector<std::uint8_t> Refusal(const char* command) {
        core::OutgoingPacket refusal(command);
        refusal.WriteCommand();
        refusal.WriteByte(1);
        refusal.WriteUnicodeString("NotEnoughAmount");
        return refusal.ToBytes();
    }
    std::string CardFace() { return t.GetImage(W("Card"))->Sprite(); }
};

// A session from the start to the prize: one paid pick per tap, the draw,
// the line, take-prize from the second pick on, a notice that leaves the
// countdown running, the prize banner, and the server's own end of the
// same session changing nothing more.
TEST_F(CaoThapWindowTest, ASessionFromTheStartToThePrize) {
    StartSignedIn();
    Open();
    EXPECT_EQ(t.GetText(W("Levels/Level2/Label")), "100K");
    EXPECT_EQ(t.GetText(W("Jackpot/Amount")), "500,000");
    EXPECT_TRUE(Clickable("Start"));
    EXPECT_FALSE(Clickable("Picks/PickHigh"));

    t.Click(W("Start"));
    // The second tap comes before the reply. Each pick is paid, so a second request would charge
    // the player twice.
    t.Click(W("Start"));
    ASSERT_EQ(CountSent("CAOTHAP.START"), 1) << "a double tap sends one paid pick";
    core::IncomingPacket sent = SentOf("CAOTHAP.START").front();
    EXPECT_EQ(sent.ReadInt32(), 1000);
    EXPECT_EQ(sent.ReadByte(), CaoThapControl::kStartChoice);

    Push(CaoThapPickReply(Pick(0, 1000, 60)));
    // The blocker is up while the card is being drawn and has to be gone once the result is shown
    // 1.1 s later.
    EXPECT_TRUE(t.IsActive(W("Blocker")));
    t.StepSeconds(1.1);
    EXPECT_EQ(CardFace(), CaoThapFaceSprite(0));
    EXPECT_EQ(t.GetText(W("Line")), "A♥");
    EXPECT_EQ(t.GetImage(W("Collected/Slot0"))->Sprite(), CaoThapFaceSprite(0));
    EXPECT_EQ(t.GetText(W("Picks/PrizeHigh")), "2,000");
    EXPECT_TRUE(Clickable("Picks/PickHigh"));
    EXPECT_FALSE(Clickable("Take")) << "no prize to take before the first guess";
    EXPECT_FALSE(Clickable("Start"));
    EXPECT_FALSE(t.IsActive(W("Blocker")));
    // The time runs from the end of the draw. Counted from the reply, 3.1 s would have passed and
    // the text would be below 00:58.
    t.StepSeconds(2);
    EXPECT_EQ(t.GetText(W("Countdown")), "00:58");

    t.Click(W("Picks/PickHigh"));
    // A different guess is held back as well while the first one waits, so two requests have gone
    // out so far, the start and this pick.
    t.Click(W("Picks/PickLow"));
    ASSERT_EQ(CountSent("CAOTHAP.START"), 2);
    EXPECT_EQ(SentOf("CAOTHAP.START").back().ReadInt32(), 1000);
    Push(CaoThapPickReply(Pick(22, 3000, 60)));
    t.StepSeconds(1.1);
    EXPECT_EQ(t.GetText(W("Line")), "A♥, 10♦");
    EXPECT_TRUE(Clickable("Take"));

    // A refused level change tells so, and the countdown goes on.
    t.Click(W("Levels/Level1"));
    // The change is refused without asking the server. The notice goes after 3 s, and the
    // countdown has dropped by the same 3 s, from 60 to 57.
    EXPECT_EQ(t.GetText(W("Notice/Text")), "Không thể đổi mức cược khi phiên chưa kết thúc");
    EXPECT_EQ(CountSent("CAOTHAP.GET_INFO"), 1);
    t.StepSeconds(3);
    EXPECT_FALSE(t.IsActive(W("Notice")));
    EXPECT_EQ(t.GetText(W("Countdown")), "00:57");
    Window().Close();
    EXPECT_TRUE(t.IsActive(kWindow)) << "no closing in a session";

    t.Click(W("Take"));
    // Taking the prize is also sent once for a double tap.
    t.Click(W("Take"));
    ASSERT_EQ(CountSent("CAOTHAP.END_GAME"), 1);
    CaoThapEnd end;
    end.prize = 3000;
    end.session = 777;
    Push(CaoThapEndReply(end));
    EXPECT_EQ(t.GetText(W("Session")), "#777");
    EXPECT_TRUE(t.IsActive(W("Banner")));
    EXPECT_TRUE(Clickable("Start"));
    EXPECT_EQ(t.GetText(W("Line")), "");
    t.StepSeconds(3.1);
    EXPECT_FALSE(t.IsActive(W("Banner")));
    // The server reports the end a second time by push. The session number 777 has been handled,
    // so the banner must not come back.
    Push(CaoThapEndPush(end));
    EXPECT_FALSE(t.IsActive(W("Banner"))) << "the same session ends once";
    // A new session number is shown again, and the big win brings up the banner although the prize
    // is 0.
    end.session = 778;
    end.big_win = true;
    end.prize = 0;
    Push(CaoThapEndPush(end));
    EXPECT_TRUE(t.IsActive(W("Banner")));
    EXPECT_EQ(t.GetText(W("Banner/Box/Title")), "THẮNG LỚN");
    t.StepSeconds(3.1);

    // Between sessions a level change asks for that level's jackpot; closing works.
    t.Click(W("Levels/Level1"));
    ASSERT_EQ(CountSent("CAOTHAP.GET_INFO"), 2);
    EXPECT_EQ(SentOf("CAOTHAP.GET_INFO").back().ReadInt32(), 10000);
    // The bet changes with the click; the reply to this second request is not pushed here.
    EXPECT_EQ(Window().CurrentBet(), 10000);
    Window().Close();
    EXPECT_FALSE(t.IsActive(kWindow));
}

// The deadline picks once at random, then takes the prize; a lost pick
// stops the countdown and the window resets 2 s later.
TEST_F(CaoThapWindowTest, TheDeadlinePicksOnceThenTakesThePrize) {
    StartSignedIn();
    Open();
    t.Click(W("Start"));
    // The pick allows 2 s. The first step passes the draw, the next one the deadline.
    Push(CaoThapPickReply(Pick(4, 1000, 2)));
    t.StepSeconds(1.1);
    t.StepSeconds(2.1);
    ASSERT_EQ(CountSent("CAOTHAP.START"), 2) << "the first expiry picks";
    core::IncomingPacket automatic = SentOf("CAOTHAP.START").back();
    EXPECT_EQ(automatic.ReadInt32(), 1000);
    const int choice = automatic.ReadByte();
    // Either guess is allowed, since the choice is random, but it has to be one of the two guesses
    // and carry the session's bet.
    EXPECT_TRUE(choice == 0 || choice == 1) << choice;
    Push(CaoThapPickReply(Pick(5, 2000, 2)));
    // 1.1 s of draw and 2.1 s of waiting pass the second deadline. The automatic pick has been
    // used, so the prize is taken instead of being risked again.
    t.StepSeconds(3.2);
    EXPECT_EQ(CountSent("CAOTHAP.START"), 2);
    EXPECT_EQ(CountSent("CAOTHAP.END_GAME"), 1) << "the second expiry takes the prize";

    // The next session is lost on its second pick.
    Push(CaoThapEndReply({2000, false, 9, false}));
    // Waits until the prize banner is gone before the next session starts.
    t.StepSeconds(3.1);
    t.Click(W("Start"));
    Push(CaoThapPickReply(Pick(6, 1000, 2)));
    t.StepSeconds(1.1);
    t.Click(W("Picks/PickLow"));
    // The lost pick still carries 2 s of time. If the countdown ran on, it would expire within the
    // steps below and send a pick.
    Push(CaoThapPickReply(Pick(7, 0, 2, true)));
    t.StepSeconds(1.1);
    EXPECT_EQ(t.GetText(W("Notice/Text")), "Bạn đã thua. Chúc bạn may mắn lần sau.");
    EXPECT_FALSE(Clickable("Picks/PickHigh"));
    t.StepSeconds(2.1);
    EXPECT_TRUE(Clickable("Start"));
    EXPECT_FALSE(Window().SessionRunning());
    t.StepSeconds(3);
    // Four in all: a start and an automatic pick in the first session, a start and a guess in the
    // second.
    EXPECT_EQ(CountSent("CAOTHAP.START"), 4) << "no automatic pick after a loss";
}

// A refused or broken pick leaves the window as it was, ready for the next tap.
TEST_F(CaoThapWindowTest, ARefusedOrBrokenPickFreesTheWindow) {
    StartSignedIn();
    Open();
    t.Click(W("Start"));
    EXPECT_FALSE(Clickable("Start"));
    Push(Refusal("CAOTHAP.START"));
    EXPECT_TRUE(Clickable("Start"));
    t.Click(W("Start"));
    ASSERT_EQ(CountSent("CAOTHAP.START"), 2);
    CaoThapPick broken = Pick(3, 1000, 30);
    // Four collected cards make the reader throw. The window has to drop the whole reply and still
    // free the button, and the line stays empty although the card itself is valid.
    broken.collected = {1, 2, 3, 4};
    Push(CaoThapPickReply(broken));
    EXPECT_TRUE(Clickable("Start"));
    EXPECT_EQ(t.GetText(W("Line")), "");
}

// Opened in a running session: the session's card, prizes and level; the
// jackpot follows the pot of the session's bet only.
TEST_F(CaoThapWindowTest, OpenedMidSessionItCarriesOn) {
    StartSignedIn();
    Open(true);
    EXPECT_TRUE(Window().SessionRunning());
    EXPECT_EQ(Window().SelectedLevel(), 1);
    EXPECT_EQ(CardFace(), CaoThapFaceSprite(13));
    EXPECT_EQ(t.GetText(W("Prize/Amount")), "4,000");
    // The session was already under way, so the prize can be taken at once, unlike after the first
    // pick of a new session.
    EXPECT_TRUE(Clickable("Take"));
    EXPECT_TRUE(Clickable("Picks/PickLow"));
    EXPECT_FALSE(Clickable("Start"));
    EXPECT_EQ(t.GetText(W("Countdown")), "00:30");

    // This copy holds a pot for 1,000 alone. The session plays for 10,000, so the shown jackpot
    // must not change.
    core::SessionData::RaiseCaoThapPotChanged(core::IncomingPacket(PotCopy("caothap", {{1000, 1}})));
    t.Step();
    EXPECT_EQ(t.GetText(W("Jackpot/Amount")), "500,000") << "no pot for this bet";
    // With both pots present, the one for 10,000 is picked by its bet, not by its place in the
    // list.
    core::SessionData::RaiseCaoThapPotChanged(
        core::IncomingPacket(PotCopy("caothap", {{1000, 1}, {10000, 750000}})));
    t.StepSeconds(1.2);
    EXPECT_EQ(t.GetText(W("Jackpot/Amount")), "750,000");
}

}  // namespace
}  // namespace minigames
