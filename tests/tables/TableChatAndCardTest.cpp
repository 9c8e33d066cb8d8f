// Chat over the seats, the seat tap (the player card or an invitation), and
// the shell's card and invitations as a table reaches them.

#include <gtest/gtest.h>

#include "engine/Node.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "shell/LoadingControl.h"
#include "tables/tienlen/TLMNControler.h"
#include "tests/tables/TableFixture.h"
#include "tests/tables/SeatPaths.h"

namespace tables {
namespace {

using test::Fields;
using test::Snapshot;
using tienlen::TLMNControler;

// A PLAYER_PROFILE reply whose values differ from the table's record, with
// one entry in each of its lists, then the friend flag.
std::vector<std::uint8_t> ProfileReply(bool is_friend) {
    // The fields are read back in order, so every write counts, even the empty ones. The balance
    // 999 is far from the 90000 the table holds for "lan", which lets a test tell which source a
    // card used.
    Fields f;
    f.String("lan").Unicode("Lan").String("a1").Byte(0).String("").Unicode("").Int64(999).Int64(9);
    f.String("0900").String("").String("").String("").Byte(0).String("").Unicode("").String("");
    f.Unicode("").Int64(0);
    // From here on each list is a count byte of 1 and then the fields of its one entry.
    f.Byte(1).String("k").String("v");
    f.Byte(1).String("").Unicode("").Unicode("").String("").Unicode("").String("");
    f.Byte(1).String("").Unicode("").Unicode("").Int32(1).Int32(2).Int32(3).Int16(4).Int64(5).Int64(6).Int64(7);
    // The friend flag comes last, so a shorter reply simply ends before it.
    f.Byte(is_friend ? 1 : 0);
    return f.Reply("PLAYER_PROFILE");
}

std::vector<std::uint8_t> ZonePlayers(const std::vector<std::string>& names) {
    Fields f;
    // The count goes ahead of the entries and has to match them; an empty list is a count of 0.
    f.Int16(static_cast<std::int32_t>(names.size()));
    for (const std::string& name : names) {
        f.Int64(1).String(name).Byte(0).Int64(0).Int64(0).Int64(0).Int16(0).String("").Int16(0);
    }
    return f.Reply("LIST_ZONE_PLAYER");
}

class TableChatAndCardTest : public test::TableTest {
  protected:
    // The player at `my_slot` (-1 watches) with "lan" on slot 1 and "minh"
    // on slot 2; slot 3 is empty.
    void Join(int my_slot = 0) {
        OpenTable();
        // These differ from the table's record, where slot 0 holds 100000, so a test can tell the
        // session's values from the record's.
        core::SessionData::Chip = 123456;
        core::SessionData::ManAmount = 78;
        core::SessionData::UserId = 77;
        Snapshot snap;
        // Slot 0 carries the player's nick only when the player sits there; a watcher finds "hoa"
        // on it and no seat of their own.
        snap.Me(my_slot).Player(0, my_slot == 0 ? "demo" : "hoa", 100000)
            .Player(1, "lan", 90000, false, 501).Player(2, "minh", 80000);
        Reply(snap.Frame());
        // Drops what was sent while the table opened, so a test sees only the requests it causes.
        ClearSent();
    }
    shell::LoadingControl& Shell() { return *shell::LoadingControl::instance.Get(); }
    bool Shown(const std::string& path) { return t.Find(path)->ActiveInHierarchy(); }
};

TEST_F(TableChatAndCardTest, AChatLineShowsThreeSecondsAfterTheLatestLine) {
    Join();
    TLMNControler* table = TLMNControler::instance.Get();
    table->showChatPanels("lan", "chào", "", std::nullopt);
    t.Step();
    EXPECT_TRUE(Shown(test::TienLenSeat(1, "Chat")));
    t.StepSeconds(2.0);
    table->showChatPanels("lan", "<b>nhanh</b> lên", "", std::nullopt);
    EXPECT_EQ(t.Find(test::TienLenSeat(1, "Chat/Line"))->GetComponent<engine::Text>()->GetText(),
              "nhanh lên")
        << "a chat line is the player's text: its tags are dropped, never obeyed";
    // 4.5 s after the first line but 2.5 s after the second: a timer left running from the first
    // would have hidden the panel already.
    t.StepSeconds(2.5);
    EXPECT_TRUE(Shown(test::TienLenSeat(1, "Chat"))) << "the second line restarted the 3 s";
    // Now 3.1 s after the second line, just past its time.
    t.StepSeconds(0.6);
    EXPECT_FALSE(Shown(test::TienLenSeat(1, "Chat")));

    // A nick with no seat shows nothing anywhere.
    table->showChatPanels("nobody", "xin chào", "", std::nullopt);
    t.Step();
    // All four seats are checked, so a line that fell back to some default seat would be seen.
    for (int seat = 0; seat < 4; ++seat) EXPECT_FALSE(Shown(test::TienLenSeat(seat, "Chat"))) << seat;
}

TEST_F(TableChatAndCardTest, AnEmoticonBouncesFourSecondsFromItsLatestStart) {
    Join();
    TLMNControler* table = TLMNControler::instance.Get();
    table->showChatPanels("minh", "", "1", std::string("ico_emo_1"));
    t.StepSeconds(2.0);
    table->showChatPanels("minh", "", "2", std::string("ico_emo_2"));
    engine::Node* emoticon = t.Find(test::TienLenSeat(2, "Emoticon"));
    EXPECT_EQ(emoticon->GetComponent<engine::Image>()->Sprite(), "ico_emo_2");
    // 5.9 s after the first emoticon and 3.9 s after the second, so only the later start can keep
    // it shown.
    t.StepSeconds(3.9);
    EXPECT_TRUE(emoticon->ActiveInHierarchy());
    t.StepSeconds(0.2);
    EXPECT_FALSE(emoticon->ActiveInHierarchy());
    // The bounce changes the scale; it has to be back at 1 when the emoticon goes, or the next one
    // would start from a leftover size.
    EXPECT_EQ(emoticon->LocalScale().x, 1.0f);
}

// The own seat opens its card at once, another player's card waits for the profile reply, and an
// empty seat asks for the players to invite. A watcher's seat 0 belongs to someone else and counts
// as another player.
TEST_F(TableChatAndCardTest, ASeatTapOpensTheRightCardOrInvites) {
    struct Case {
        const char* name;
        int my_slot;
        int seat;
        std::vector<std::string> sent;
        std::string card;  // nick on the card, "" for none
    };
    const std::vector<Case> cases = {
        {"own seat", 0, 0, {}, "demo"},
        {"another player", 0, 1, {"PLAYER_PROFILE 501 15 \"\""}, "lan"},
        {"a watcher's seat 0", -1, 0, {"PLAYER_PROFILE 1000 15 \"\""}, "hoa"},
        {"empty seat", 0, 3, {"LIST_ZONE_PLAYER"}, ""},
    };
    for (const Case& c : cases) {
        Join(c.my_slot);
        // Clears the card of the row before, which could otherwise pass for this row's.
        Shell().shownPlayerCard.reset();
        TLMNControler::instance.Get()->showPlayerInfo(c.seat);
        t.Step();
        std::vector<std::string> sent;
        for (const test::SentFrame& frame : Sent()) sent.push_back(frame.Text());
        EXPECT_EQ(sent, c.sent) << c.name;
        if (!c.sent.empty() && c.sent[0].starts_with("PLAYER_PROFILE")) {
            EXPECT_FALSE(Shell().shownPlayerCard) << c.name << ": the card waits for the reply";
            // The reply names "lan" in every row, yet the watcher's row expects "hoa": the nick on
            // the card comes from the seat that was tapped.
            Reply(ProfileReply(true));
        }
        ASSERT_EQ(Shell().shownPlayerCard.has_value(), !c.card.empty()) << c.name;
        if (!c.card.empty()) {
            EXPECT_EQ(Shell().shownPlayerCard->nick, c.card) << c.name;
        }
        // Ends a wait that an empty seat's tap may have begun, so the rows do not depend on their
        // order.
        Shell().EndInviteWait();
    }
}

TEST_F(TableChatAndCardTest, TheCardShowsTheTablesRecordAndTheRepliesFriendFlag) {
    Join();
    TLMNControler::instance.Get()->showPlayerInfo(0);
    ASSERT_TRUE(Shell().shownPlayerCard);
    // Copied, because the next tap replaces the card the shell holds.
    const shell::PlayerCard own = *Shell().shownPlayerCard;
    EXPECT_EQ(own.mode, "me");
    // The session's balance, not the 100000 in the table's record of slot 0.
    EXPECT_EQ(own.chip, 123456);
    EXPECT_EQ(own.man, 78);
    EXPECT_EQ(own.userId, 77);

    TLMNControler::instance.Get()->showPlayerInfo(1);
    Reply(ProfileReply(false));
    ASSERT_TRUE(Shell().shownPlayerCard);
    const shell::PlayerCard other = *Shell().shownPlayerCard;
    EXPECT_EQ(other.chip, 90000) << "the record's balance, not the reply's";
    EXPECT_EQ(other.userId, 501);
    EXPECT_FALSE(other.isFriend);
    EXPECT_EQ(other.mode, "") << "the Tien Len table never offers the kick";

    // Without the friend flag the reply is short: the card opens, not a friend.
    TLMNControler::instance.Get()->showPlayerInfo(2);
    Reply(Fields().String("minh").Reply("PLAYER_PROFILE"));
    ASSERT_TRUE(Shell().shownPlayerCard);
    EXPECT_EQ(Shell().shownPlayerCard->nick, "minh");
    EXPECT_FALSE(Shell().shownPlayerCard->isFriend);
}

// Follows the invitations along one clock: a batch with nobody to invite, a tap during the wait,
// and a batch after it.
TEST_F(TableChatAndCardTest, OneInvitationBatchAtATimeWithOneMessage) {
    Join();
    TLMNControler* table = TLMNControler::instance.Get();
    table->showPlayerInfo(3);
    Reply(ZonePlayers({}));
    EXPECT_EQ(SentTexts("INVITE").size(), 0u);
    EXPECT_EQ(ErrorText(), shell::LoadingControl::kNobodyToInviteText);

    // A second tap within the wait names the seconds left and asks nothing.
    t.StepSeconds(3.0);
    ClearSent();
    table->showPlayerInfo(3);
    t.Step();
    EXPECT_TRUE(Sent().empty());
    // 3 s into a wait of 10 s leaves 7.
    EXPECT_EQ(ErrorText(), "Bạn phải chờ 7 giây nữa mới có thể tiếp tục mời người chơi khác.");

    // After the wait a new batch: at most the batch's budget is invited, and
    // the answers say it once.
    t.StepSeconds(7.1);
    table->showPlayerInfo(3);
    std::vector<std::string> many;
    for (int i = 0; i < 12; ++i) many.push_back("p" + std::to_string(i));
    Reply(ZonePlayers(many));
    const std::vector<std::string> invites = SentTexts("INVITE");
    ASSERT_GE(invites.size(), 1u);
    // The limit is read from the shell, so the test holds when the batch size is changed.
    ASSERT_LE(invites.size(), static_cast<std::size_t>(shell::LoadingControl::kInviteBatchMost));
    EXPECT_EQ(invites[0], "INVITE \"p0\"");
    Shell().showErrorPanel(false);
    // One answer for each invitation sent; the text is read only after the last of them.
    for (std::size_t i = 0; i < invites.size(); ++i) Reply(Fields().Reply("INVITE"));
    EXPECT_EQ(ErrorText(), shell::LoadingControl::kInviteSentText);
}

// The card's mode decides whether a kick can be asked for. Asking closes the card and sends the
// nick, but leaves the seat alone.
TEST_F(TableChatAndCardTest, TheKickIsAskedForAndDecidedByTheServer) {
    Join();
    shell::PlayerCard card;
    card.nick = "lan";
    card.mode = "";
    Shell().showPlayerInfo(card);
    Shell().kickShownPlayer();
    EXPECT_TRUE(SentTexts("KICK_PLAYER").empty()) << "a plain card offers no kick";
    card.mode = "kick";
    Shell().showPlayerInfo(card);
    Shell().kickShownPlayer();
    t.Step();
    EXPECT_EQ(SentTexts("KICK_PLAYER"), (std::vector<std::string>{"KICK_PLAYER \"lan\""}));
    EXPECT_FALSE(Shell().shownPlayerCard);
    // The player stays on the seat until the server says otherwise.
    EXPECT_TRUE(TLMNControler::instance.Get()->seats.AtSeat(1));
}

}  // namespace
}  // namespace tables
