// The post-login sequence and the standing push handlers.

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "engine/DataFolder.h"
#include "engine/platform/PurchaseStore.h"
#include "engine/ui/Text.h"
#include "lobby/LobbyTables.h"
#include "lobby/LoopText.h"
#include "shell/ChatBox.h"
#include "shell/MoneyManager.h"
#include "shell/PurchaseFlow.h"
#include "shell/TableController.h"
#include "tests/lobby/LobbyFixture.h"

namespace lobby {
namespace {

using test::Reply;

// A table screen of the Phom game, recording the seat balances it is given.
class FakeTable : public engine::Component, public shell::TableController {
    ENGINE_COMPONENT(FakeTable)
  public:
    FakeTable() = default;
    // Registers the table under a game code. Balance pushes reach it while SessionData::GameCode
    // holds the same code.
    void Join(const std::string& code) { RegisterTable(code); }
    // Keeps each call as one string in slot:gold:man order, so a push for slot 2 with 7 and 8 is
    // recorded as "2:7:8" and a whole sequence can be compared at once.
    void balanceChanged(std::int32_t slot, std::int64_t gold, std::int64_t man) override {
        calls.push_back(std::to_string(slot) + ":" + std::to_string(gold) + ":" +
                        std::to_string(man));
    }
    // Must be overridden for the class to be usable as a table, but the tests here have no
    // interest in chat panels.
    void showChatPanels(const std::string&, const std::string&, const std::string&,
                        const std::optional<std::string>&) override {}
    std::vector<std::string> calls;
};

class LobbyPostLoginTest : public test::LobbyTest {
  protected:
    // Signed in as player 4242 with the profile answered.
    LobbyControl* SignedIn(std::int64_t gold = 150000) {
        // The order follows the real exchange: start-up answers, login request, login reply,
        // profile reply. The two frames after DoLogin let the request leave before its answer is
        // pushed. Follow-up replies are left to each test, which can then choose their order and
        // content.
        LobbyControl* lobby = StartConnected();
        AnswerStartUp();
        lobby->DoLogin("lan", "secret1", false);
        t.Step(2);
        Push(LoginReply(4242));
        Push(ProfileReply("lan_anh_1990", gold, 12));
        return lobby;
    }
};

TEST_F(LobbyPostLoginTest, TheProfileFillsTheSessionAndTheFollowUpsLeaveInOrder) {
    SignedIn();
    EXPECT_EQ(core::SessionData::UserName, "lan_anh_1990");
    EXPECT_EQ(core::SessionData::Chip, 150000);
    EXPECT_EQ(core::SessionData::ManAmount, 12);
    EXPECT_EQ(core::SessionData::PhoneNumber, "0900000000");
    // The name has twelve characters and the label keeps the first nine, then adds three dots. The
    // session above holds it uncut.
    EXPECT_EQ(t.GetText("Lobby/Top/TopBar/ProfileBox/PlayerName"), "lan_anh_1...");
    EXPECT_TRUE(t.IsActive("Lobby/Top/TopBar/ProfileBox"));
    EXPECT_TRUE(t.IsActive("Lobby/SignedInMark"));
    t.Step();
    EXPECT_EQ(t.GetText("Lobby/Top/TopBar/ProfileBox/Balance"), "150,000");

    // The id in the request is the one from the login reply, 4242. The reads must follow the order
    // of the fields, as each one moves the packet on.
    core::IncomingPacket profile = SentOf("PLAYER_PROFILE")[0];
    EXPECT_EQ(profile.ReadInt64(), 4242);
    EXPECT_EQ(profile.ReadByte(), 15);
    EXPECT_EQ(profile.ReadString(), "");
    EXPECT_EQ(SentNames({"PLAYER_PROFILE", "BONUS_BUTTON.SHOW", "HONOUR", "UTIL.GET_HEADLINES",
                         "UTIL.STORE_REVIEW_BYPASS_EX", "MINIGAME.GET_POT_ALL", "EVENT.LIST"}),
              (std::vector<std::string>{// the jackpot board of the signed-in player, first
                                        "MINIGAME.GET_POT_ALL", "PLAYER_PROFILE",
                                        "BONUS_BUTTON.SHOW", "HONOUR", "UTIL.GET_HEADLINES",
                                        "UTIL.STORE_REVIEW_BYPASS_EX", "MINIGAME.GET_POT_ALL",
                                        "EVENT.LIST"}));
    // Checked before time is stepped, to show that this request isn't part of the burst above but
    // waits for its own delay.
    EXPECT_EQ(CountSent("MINIGAME.LUCKY_STATUS"), 0);
    t.StepSeconds(0.3);
    EXPECT_EQ(CountSent("MINIGAME.LUCKY_STATUS"), 1) << "a quarter second later";
}

TEST_F(LobbyPostLoginTest, AReceiptTheServerHasNotCreditedGoesAgainAfterLogin) {
    // Receipts are kept on disk, so the folder is set up before the first one is written and stays
    // in scope until the test ends.
    engine::ScopedDataFolder data;
    engine::StoreReceipt receipt;
    receipt.store = "LocalStore";
    receipt.transaction_id = "LOCAL.7";
    receipt.package_name = "com.velkora.client";
    receipt.product_id = "com.velkora.gold.20k";
    receipt.purchase_token = "token-7";
    // Kept before signing in, because the login is what sends it again. ASSERT stops the test here
    // if nothing was stored, as the count below would then mislead.
    ASSERT_TRUE(shell::KeptReceipts::Keep({"LOCAL.7", receipt.ToJson()}));
    SignedIn();
    ASSERT_EQ(CountSent("RECHARGE_BY_IAP_ANDROID"), 1);
    core::IncomingPacket sent = SentOf("RECHARGE_BY_IAP_ANDROID")[0];
    // The order on the wire is package, product, token, transaction id, which differs from the
    // order in which the receipt was filled in above.
    for (const char* field : {"com.velkora.client", "com.velkora.gold.20k", "token-7", "LOCAL.7"}) {
        EXPECT_EQ(sent.ReadUnicodeString(), field);
    }
}

TEST_F(LobbyPostLoginTest, ALoginStopsTheGuestCounters) {
    LobbyControl* lobby = SignedIn();
    // A copy, not a reference: a reference would be compared with itself and the check would pass
    // even if the counters kept growing. The 2.5 seconds that follow are longer than a guest
    // growth step takes to come round.
    const std::vector<std::int32_t> values = lobby->fakePotTables[0];
    t.StepSeconds(2.5);
    EXPECT_EQ(lobby->fakePotTables[0], values);
}

TEST_F(LobbyPostLoginTest, TheTickerGetsTheHeadlinesFirstThenTheHonourLinesLastFirst) {
    LobbyControl* lobby = SignedIn();
    // HONOUR arrives first on purpose. The lines stay empty until the headlines are in, so the
    // result doesn't depend on which reply wins.
    Push(Reply("HONOUR").Strings({"A", "B"}));
    EXPECT_TRUE(lobby->headlineLines().empty()) << "built once both replies are in";
    // A count of zero headlines puts the welcome line in their place. The honour lines follow in
    // reverse, so {"A", "B"} becomes welcome, B, A.
    Push(Reply("UTIL.GET_HEADLINES").Byte(0));
    const std::vector<std::string> expected = {std::string(kWelcomeHeadline), "B", "A"};
    EXPECT_EQ(lobby->headlineLines(), expected);
    EXPECT_EQ(lobby->loopText->Lines(), expected);

    // A second login in the same visit starts the lines afresh.
    lobby->DoLogin("lan", "secret1", false);
    t.Step(2);
    Push(LoginReply(4242));
    Push(ProfileReply("lan", 1, 1));
    // This time the headlines come before the honour list. They are joined into a single ticker
    // line, each followed by ten tabs, and nothing of the first login's lines remains.
    Push(Reply("UTIL.GET_HEADLINES").Byte(2).Unicode("X").Unicode("Y"));
    Push(Reply("HONOUR").Strings({"C"}));
    const std::string tabs(10, '\t');
    EXPECT_EQ(lobby->loopText->Lines(), (std::vector<std::string>{"X" + tabs + "Y" + tabs, "C"}));
}

TEST_F(LobbyPostLoginTest, AFailedHonourReplyStillShowsTheHeadlinesAfterAWait) {
    LobbyControl* lobby = SignedIn();
    // Frame lets the test write the leading byte itself: 1 followed by a message makes this a
    // failed reply, which brings no honour lines.
    Push(test::Frame("HONOUR").Byte(1).Unicode("lỗi"));
    Push(Reply("UTIL.GET_HEADLINES").Byte(1).Unicode("X"));
    EXPECT_TRUE(lobby->headlineLines().empty());
    // With the honour list failed, the headlines aren't shown at once but after a wait; 5.5
    // seconds is enough for it to run out.
    t.StepSeconds(5.5);
    EXPECT_EQ(lobby->headlineLines(), (std::vector<std::string>{"X" + std::string(10, '\t')}));
}

TEST_F(LobbyPostLoginTest, BonusButtonsStoreReviewMailAndEventBadges) {
    LobbyControl* lobby = SignedIn();
    // The first number governs the money transfer button and the second the cash-out button, so 1
    // and 0 show one and hide the other.
    Push(Reply("BONUS_BUTTON.SHOW").Int32(1).Int32(0));
    EXPECT_TRUE(t.IsActive("Lobby/Bottom/BottomBar/MoneyTransfer"));
    EXPECT_FALSE(t.IsActive("Lobby/Bottom/BottomBar/CashOut"));
    Push(Reply("UTIL.STORE_REVIEW_BYPASS_EX").Byte(1));
    EXPECT_TRUE(core::SessionData::StoreReviewMode);
    EXPECT_FALSE(t.IsActive("Lobby/ReviewHiddenA"));
    EXPECT_FALSE(t.IsActive("Lobby/ReviewHiddenB"));
    // An empty list hides the badge. It is sent before the list of three, so the badge seen
    // afterwards comes from the new answer.
    Push(Reply("EVENT.LIST").Byte(0));
    EXPECT_FALSE(t.IsActive("Lobby/Top/TopBar/Events/EventBadge"));
    lobby->requestMailAndEvents();
    test::Frame events = Reply("EVENT.LIST");
    events.Byte(3);
    // Each event is an id and three texts, of which the last two may be empty. The badge shows how
    // many events there are, here 3.
    for (int id = 1; id <= 3; ++id) events.Int32(id).Unicode("Sự kiện " + std::to_string(id)).Unicode("").Unicode("");
    Push(events);
    EXPECT_TRUE(t.IsActive("Lobby/Top/TopBar/Events/EventBadge"));
    EXPECT_EQ(t.GetText("Lobby/Top/TopBar/Events/EventBadge/Count"), "3");

    // The mail badge doesn't give the number: 25 unread messages read as "1+". Zero hides it.
    Push(test::Frame("PM.UNREAD").Int32(25));
    EXPECT_TRUE(t.IsActive("Lobby/Top/TopBar/Mail/MailBadge"));
    EXPECT_EQ(t.GetText("Lobby/Top/TopBar/Mail/MailBadge/Count"), "1+");
    Push(test::Frame("PM.UNREAD").Int32(0));
    EXPECT_FALSE(t.IsActive("Lobby/Top/TopBar/Mail/MailBadge"));
}

// Back from a table, a signed-in player's lobby shows at once what the last
// one showed (the player, the mail badge, the pots), not a guest's lobby
// waiting for the profile answer.
TEST_F(LobbyPostLoginTest, ALobbyComeBackToShowsTheSignedInStateItKnows) {
    SignedIn();
    Push(test::Frame("PM.UNREAD").Int32(3));
    // Written straight into the lobby's values without a server push, so the new lobby can have
    // the number only from what the last one left.
    LobbyControl::instance->lobbyPotValues[0] = 5000000;
    // Going through another scene makes the second load build a new lobby, and
    // LobbyControl::instance must be read again after it.
    t.LoadScene("TableList");
    t.LoadScene("Lobby");
    t.Step(2);  // started, and nothing answered yet
    EXPECT_TRUE(t.IsActive("Lobby/Top/TopBar/ProfileBox"));
    EXPECT_EQ(t.GetText("Lobby/Top/TopBar/ProfileBox/PlayerName"), "lan_anh_1...");
    EXPECT_FALSE(t.IsActive("Lobby/Top/TopBar/GuestButtons"));
    EXPECT_TRUE(t.IsActive("Lobby/Top/TopBar/Mail/MailBadge"));
    EXPECT_EQ(LobbyControl::instance->lobbyPotText[0]->GetText(), "5,000,000");
}

TEST_F(LobbyPostLoginTest, TheLuckyStatusFillsTheSessionAndTheSpinsLabel) {
    SignedIn();
    // The status request leaves a quarter of a second after the login, so the answer is pushed
    // once that time has passed.
    t.StepSeconds(0.3);
    // The number 3 ends up in the spins label and the first text becomes the event's title.
    Push(Reply("MINIGAME.LUCKY_STATUS")
             .Byte(1)
             .Int32(3)
             .Unicode("Vòng quay")
             .Unicode("Quay đi")
             .Int32(1));
    EXPECT_TRUE(core::SessionData::LuckyEventOpen);
    EXPECT_TRUE(core::SessionData::LuckyStatusReceived);
    EXPECT_TRUE(core::SessionData::LuckyEventButton);
    EXPECT_EQ(core::SessionData::LuckyEventTitle, "Vòng quay");
    EXPECT_EQ(t.GetText("Shell/FloatingButtons/LuckyEventButton/Spins"), "QUAY : 3");

    // The button is labelled, its spins stay on it clear of the launcher
    // below, and a tap opens the Lucky Wheel, where the spins are played.
    engine::Node* lucky = Shell()->Slot(shell::ShellObject::LuckyEventButton);
    engine::Node* launcher = Shell()->Slot(shell::ShellObject::MiniGameLauncher);
    // Both are shown by hand and given a frame, so that their positions can be compared below.
    lucky->SetActive(true);
    launcher->SetActive(true);
    t.Step();
    // Turns a node's own rectangle into world corners. The label, the button and the launcher have
    // different parents, so their local coordinates can't be compared directly.
    const auto bounds = [](const engine::Node& node) {
        const engine::Rect local = node.LocalRect();
        return std::pair{node.LocalToWorld(local.min), node.LocalToWorld(local.Max())};
    };
    const auto [spins_min, spins_max] = bounds(*t.Find("Shell/FloatingButtons/LuckyEventButton/Spins"));
    const auto [button_min, button_max] = bounds(*lucky);
    const auto [launcher_min, launcher_max] = bounds(*launcher);
    EXPECT_GE(spins_min.y, button_min.y);
    EXPECT_LE(spins_max.x, button_max.x);
    EXPECT_GT(spins_min.y, launcher_max.y) << "the spins label stands clear of the launcher";
    EXPECT_EQ(t.GetText("Shell/FloatingButtons/LuckyEventButton/Label"), "VÒNG\nQUAY");
    t.Click("Shell/FloatingButtons/LuckyEventButton");
    EXPECT_TRUE(Shell()->Slot(shell::ShellObject::LuckyWheelWindow)->ActiveSelf());
}

TEST_F(LobbyPostLoginTest, ABalancePushUpdatesTheShownBalance) {
    SignedIn(1000);
    // The fields are slot, gold and man. Slot -1 is the player's own, so the session takes both
    // amounts, and the old 1000 moves to PreviousChip.
    Push(test::Frame("BALANCE_CHANGED").Byte(-1).Int64(250000).Int64(40));
    EXPECT_EQ(core::SessionData::Chip, 250000);
    EXPECT_EQ(core::SessionData::PreviousChip, 1000);
    EXPECT_EQ(core::SessionData::ManAmount, 40);
    // The session changes with the push, but the label is read after 2.2 seconds, when it has
    // reached the new amount.
    t.StepSeconds(2.2);
    EXPECT_EQ(t.GetText("Lobby/Top/TopBar/ProfileBox/Balance"), "250,000");
    EXPECT_TRUE(t.Logs().Contains("slotId = -1  chipBalance = 250000"));
}

TEST_F(LobbyPostLoginTest, SeatBalancesGoToTheOpenTableOfTheGame) {
    SignedIn(1000);
    auto* table = t->CreateNode("Table")->AddComponent<FakeTable>();
    // The code joined here and the GameCode set below must match, or the pushes would not find the
    // table.
    table->Join("0");
    core::SessionData::GameCode = "0";
    // The own slot goes both to the table and to the session, while seat 2 goes to the table
    // alone. Chip therefore stays at 5 and doesn't become 7.
    Push(test::Frame("BALANCE_CHANGED").Byte(-1).Int64(5).Int64(6));
    Push(test::Frame("BALANCE_CHANGED").Byte(2).Int64(7).Int64(8));
    EXPECT_EQ(table->calls, (std::vector<std::string>{"-1:5:6", "2:7:8"}));
    EXPECT_EQ(core::SessionData::Chip, 5) << "only the own slot changes the session";

    // The table is still registered, but with no current game code a seat push reaches nobody: the
    // call count stays at 2.
    core::SessionData::GameCode = "";
    Push(test::Frame("BALANCE_CHANGED").Byte(2).Int64(9).Int64(9));
    EXPECT_EQ(table->calls.size(), 2u);
    EXPECT_EQ(core::SessionData::Chip, 5);
}

TEST_F(LobbyPostLoginTest, GameExitsAlertsAnnouncementsChatAndInvitationsAreHandedOn) {
    SignedIn();
    std::vector<std::string> exits;
    const engine::EventToken token =
        core::SessionData::AddGameExitHandler([&](const std::string& code, std::int64_t value) {
            exits.push_back(code + ":" + std::to_string(value));
        });
    // One is widened to 64 bits before the shift, since shifting a 32-bit int by 32 is undefined.
    // The sum has the low 32 bits 77, which is all the handler receives.
    Push(test::Frame("GAME.EXIT").Byte(0).Int64((std::int64_t{1} << 32) + 77).Unicode("timkhobau"));
    EXPECT_EQ(exits, (std::vector<std::string>{"timkhobau:77"})) << "cut to its low 32 bits";
    // The handler holds a reference to a local vector and the session's handler list outlives the
    // test, so it must be taken out again.
    core::SessionData::RemoveGameExitHandler(token);

    std::vector<std::string> banner;
    const engine::Registration banner_hook =
        LobbyHooks::NotifyAll.Register([&](const std::string& player, const std::string& game,
                                           const std::string& bet, const std::string& prize) {
            banner = {player, game, bet, prize};
        });
    // On the wire the game comes last, after player, bet and prize; the hook receives it second.
    // Four different values make any swap visible.
    Push(test::Frame("NOTIFY_ALL")
             .Byte(0)
             .Unicode("Lan")
             .Unicode("1000")
             .Unicode("5,000,000")
             .Unicode("WILD"));
    EXPECT_EQ(banner, (std::vector<std::string>{"Lan", "WILD", "1000", "5,000,000"}));

    Push(test::Frame("CHAT.MSG").Byte(1).String("minh").Unicode("chào cả nhà"));
    ASSERT_TRUE(shell::LoadingControl::instance->chatBox);
    EXPECT_EQ(shell::LoadingControl::instance->chatBox->History(),
              (std::vector<std::string>{"minh: chào cả nhà"}))
        << "the general line reaches the shell's chat box";

    // The colour tags are dropped and the words between them stay, so the dialog shows plain text.
    Push(test::Frame("ALERT").Unicode("Bảo trì <color=red>lúc 2h</color>").Byte(0));
    EXPECT_EQ(t.GetText("Shell/Dialogs/ErrorDialog/Message"), "Bảo trì lúc 2h");

    std::vector<int> invited;
    const engine::Registration invitation_hook = LobbyHooks::TableInvitation.Register(
        [&](int bet, int room, int table_id, const std::string&) {
            invited = {bet, room, table_id};
        });
    // Traced through the hook: the last byte 4 is the bet, the byte 2 the room and the 16-bit 301
    // the table, handed on as {4, 2, 301}.
    const auto invite =
        test::Frame("INVITE").String("x").Byte(2).Int16(301).Unicode("").Byte(0).Byte(4);
    Push(invite);
    EXPECT_EQ(invited, (std::vector<int>{4, 2, 301}));
    // Emptied so that the refused invitation below, which is the same frame, can't pass or fail on
    // the result of the first.
    invited.clear();
    LobbyHooks::bandInvitation = true;
    Push(invite);
    EXPECT_TRUE(invited.empty()) << "refused invitations are dropped";
    // Switched back before the short frame, or that one would be dropped for the refusal and not
    // for its missing fields. The flag is also shared with later tests.
    LobbyHooks::bandInvitation = false;
    Push(test::Frame("INVITE").String("x").Byte(2));
    EXPECT_TRUE(invited.empty()) << "a short invitation is dropped quietly";
}

TEST_F(LobbyPostLoginTest, ABrokenProfileChangesNothingAndSendsNoFollowUp) {
    LobbyControl* lobby = StartConnected();
    AnswerStartUp();
    lobby->DoLogin("lan", "secret1", false);
    t.Step(2);
    Push(LoginReply(4242));
    // Forgets what the login itself sent, so the count below covers what follows the broken
    // profile.
    Socket()->ClearSent();
    // The reply ends after two texts. The name could be read, yet UserName stays empty: the
    // profile is taken as a whole or not at all.
    Push(Reply("PLAYER_PROFILE").String("lan").Unicode("Lan"));
    EXPECT_EQ(core::SessionData::UserName, "");
    EXPECT_EQ(CountSent("BONUS_BUTTON.SHOW"), 0);
    EXPECT_TRUE(core::AppUtils::Connected) << "a broken reply is logged, the connection stays";
}

// ---- pots ---------------------------------------------------------------------------

TEST_F(LobbyPostLoginTest, PotsFillTheCountersAndPushesCountUpToNewValues) {
    LobbyControl* lobby = SignedIn();
    // The layout is a game count, then for each game its name, a count of pairs, and bet and pot
    // pairs. The pair 500 and 4900000 fills the counter named Pot500. The game called "nothing"
    // has no counter in this test, and its entry does not disturb the others.
    Push(Reply("MINIGAME.GET_POT_ALL")
             .Byte(2)
             .Unicode("wild")
             .Byte(2)
             .Int32(500)
             .Int32(4900000)
             .Int32(200)
             .Int32(1)
             .Unicode("nothing")
             .Byte(1)
             .Int32(100)
             .Int32(5));
    const std::string wild500 = "Lobby/Right/Side/Board/Game2/Pot500";
    EXPECT_EQ(t.GetText(wild500), "4,900,000");
    EXPECT_EQ(lobby->lobbyPotValues[9], 4900000);

    int mini_poker_pushes = 0;
    // This handler is called for a pot push that names just "wild", so its listeners can't assume
    // the push was about their own game.
    const engine::EventToken token =
        core::SessionData::AddMiniPokerPotChangedHandler([&] { ++mini_poker_pushes; });
    const auto push = [](std::int32_t pot) {
        return test::Frame("MINIGAME.POT_CHANGED")
            .Byte(0)
            .Byte(1)
            .Unicode("wild")
            .Byte(1)
            .Int32(500)
            .Int32(pot);
    };
    // Up from 4,900,000 to 5,000,000, so the label counts. The stored value follows at the end,
    // which is why it is checked both before and after the four seconds.
    Push(push(5000000));
    EXPECT_EQ(mini_poker_pushes, 1);
    EXPECT_EQ(lobby->lobbyPotValues[9], 4900000) << "stored when the count-up ends";
    t.StepSeconds(4.0);
    EXPECT_EQ(t.GetText(wild500), "5,000,000");
    EXPECT_EQ(lobby->lobbyPotValues[9], 5000000);

    // Down from 5,000,000 to 200: no time is stepped between this push and the checks, so label
    // and stored value must change together.
    Push(push(200));
    EXPECT_EQ(t.GetText(wild500), "200") << "a falling pot shows at once";
    EXPECT_EQ(lobby->lobbyPotValues[9], 200);
    // The handler counts in a local variable, so it must not stay registered beyond this test.
    core::SessionData::RemoveMiniPokerPotChangedHandler(token);
}

TEST_F(LobbyPostLoginTest, GuestCountUpsStillWaitingNeverOverwriteTheServersPots) {
    LobbyControl* lobby = StartConnected();
    AnswerStartUp();
    t.StepSeconds(1.05);  // a growth step has just started its count-ups
    lobby->DoLogin("lan", "secret1", false);
    t.Step(2);
    Push(LoginReply(4242));
    Push(ProfileReply("lan", 1, 1));
    Push(Reply("MINIGAME.GET_POT_ALL")
             .Byte(1)
             .Unicode("12congiap")
             .Byte(1)
             .Int32(100)
             .Int32(612000));
    // Gives any guest count-up still pending the time to run. The label must keep the server's
    // 612,000, and a scale of 1 shows that no counter was left enlarged or shrunk halfway through
    // its animation.
    t.StepSeconds(2.0);
    EXPECT_EQ(t.GetText("Lobby/Right/Side/Board/Game0/Pot100"), "612,000");
    EXPECT_EQ(t.Find("Lobby/Right/Side/Board/Game0/Pot100")->LocalScale().x, 1.0f);
}

TEST_F(LobbyPostLoginTest, XpotMarksTurnTheirLights) {
    SignedIn();
    // Two names follow the count of 2. "wild" lights Game2, "unknown" matches no tile and is
    // passed over, and Game0, which isn't named, stays dark.
    Push(Reply("XPOT.INFO").Int32(0).Int32(2).Unicode("wild").Unicode("unknown"));
    EXPECT_TRUE(t.IsActive("Lobby/Right/Side/Board/Game2/XpotBadge"));
    EXPECT_TRUE(t.IsActive("Lobby/Right/Side/Board/Game2/XpotLight"));
    EXPECT_FALSE(t.IsActive("Lobby/Right/Side/Board/Game0/XpotBadge"));
    t.StepSeconds(1.25);
    // A quarter turn after 1.25 seconds is 72 degrees a second at a steady pace. The tolerance of
    // 2 degrees leaves room for the frame in which the turn began.
    EXPECT_NEAR(t.Find("Lobby/Right/Side/Board/Game2/XpotLight")->LocalEulerAngles().z, -90, 2);
}

}  // namespace
}  // namespace lobby
