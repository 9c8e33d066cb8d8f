// The Man board's invite panel, its move to another place with the table's
// password, its title without a bet, and the shell's floating stand-in
// windows stepping aside while the table is open.

#include <gtest/gtest.h>

#include "engine/Node.h"
#include "shell/GameOpeners.h"
#include "tables/manboard/BoardManager.h"
#include "tests/tables/TableFixture.h"

namespace tables {
namespace {

using manboard::BoardManager;
using test::Fields;
using test::Snapshot;

// The window lives under the shell and not under a scene, so the same path finds it in the lobby
// and at a table.
constexpr const char* kTaiXiu = "Shell/Windows/TaiXiuWindow";

class ManBoardInviteAndPlaceTest : public test::TableTest {
  protected:
    BoardManager* Table() { return BoardManager::instance.Get(); }
    // Opens the table with two seated players and no running match, then forgets what was sent
    // while opening, so each test counts only the requests it causes itself.
    void Join() {
        OpenTable("ManBoard");
        Snapshot snap;
        snap.Me(0).Player(0, "demo", 100000).Player(1, "lan", 90000);
        Reply(snap.Frame());
        ClearSent();
    }
};

TEST_F(ManBoardInviteAndPlaceTest, TheInvitePanelInvitesTheZoneAndSlidesAwayWhenClosed) {
    Join();
    t.Click("ManBoard/Top/Invite");
    EXPECT_TRUE(t.IsActive("ManBoard/InvitePanel"));
    EXPECT_EQ(SentTexts("LIST_ZONE_PLAYER").size(), 1u);
    // A count of zero players, with no entries after it.
    Reply(Fields().Int16(0).Reply("LIST_ZONE_PLAYER"));
    EXPECT_EQ(ErrorText(), shell::LoadingControl::kNobodyToInviteText)
        << "an empty zone says there was nobody to invite";

    t.Click("ManBoard/InvitePanel/Close");
    // The slide takes longer than 0.2 s and at most 0.4 s. The panel has to stay active until it
    // ends, or it would vanish instead of sliding out.
    t.StepSeconds(0.2);
    EXPECT_TRUE(t.IsActive("ManBoard/InvitePanel")) << "still sliding";
    t.StepSeconds(0.2);
    EXPECT_FALSE(t.IsActive("ManBoard/InvitePanel"));
    EXPECT_EQ(t.Find("ManBoard/InvitePanel")->AnchoredPosition().y, -960.0f);

    // The closed panel was left at y -960, so opening must put it back to 0 as well as activate
    // it; otherwise it would be active but out of view.
    t.Click("ManBoard/Top/Invite");
    EXPECT_TRUE(t.IsActive("ManBoard/InvitePanel"));
    EXPECT_EQ(t.Find("ManBoard/InvitePanel")->AnchoredPosition().y, 0.0f) << "back in view";
}

TEST_F(ManBoardInviteAndPlaceTest, TheOwnersCardOfAnotherPlayerShowsTheRecordAndOffersTheKick) {
    OpenTable("ManBoard");
    Snapshot snap;
    // The 501 given for lan is the number the profile request must carry.
    snap.Me(0).Player(0, "demo", 100000, /*owner=*/true, 0, true).Player(1, "lan", 1234567, false, 501, true);
    Reply(snap.Frame());
    ClearSent();
    shell::LoadingControl& shell = *shell::LoadingControl::instance.Get();
    t.Click("ManBoard/Seats/Seat1/Avatar");
    ASSERT_EQ(SentTexts("PLAYER_PROFILE"), (std::vector<std::string>{"PLAYER_PROFILE 501 15 \"\""}));
    // The reply holds neither the nick "lan" nor the amount 1234567, only other texts and two
    // amounts of 9. The values expected on the card can therefore come only from the table's own
    // record of the seat.
    Fields profile;
    profile.String("x").Unicode("").String("").Byte(0).String("").Unicode("").Int64(9).Int64(9);
    profile.String("").String("").String("").String("").Byte(0).String("").Unicode("").String("");
    profile.Unicode("").Int64(0).Byte(0).Byte(0).Byte(0).Byte(0);
    Reply(profile.Reply("PLAYER_PROFILE"));
    ASSERT_TRUE(shell.shownPlayerCard.has_value());
    EXPECT_EQ(shell.shownPlayerCard->nick, "lan");
    EXPECT_EQ(shell.shownPlayerCard->chip, 1234567) << "the table's record, not the reply";
    EXPECT_EQ(shell.shownPlayerCard->mode, "kick") << "the owner of a Man table may kick";
    // Kicking only sends the request. The seat keeps its player until the server answers, so
    // nothing is cleared locally.
    shell.kickShownPlayer();
    EXPECT_EQ(SentTexts("KICK_PLAYER"), (std::vector<std::string>{"KICK_PLAYER \"lan\""}));
    EXPECT_EQ(t.GetText("ManBoard/Seats/Seat1/Info/Nick"), "lan") << "the server decides the kick";

    t.StepSeconds(0.5);
    ClearSent();
    // The own card is filled without asking the server, and its mode "me" replaces the "kick" left
    // by the card shown before.
    t.Click("ManBoard/Seats/Seat0/Avatar");
    EXPECT_TRUE(SentTexts("PLAYER_PROFILE").empty()) << "the own card needs no request";
    ASSERT_TRUE(shell.shownPlayerCard.has_value());
    EXPECT_EQ(shell.shownPlayerCard->mode, "me");
}

// The password the player came with from the table list wins over the table's own setting, and
// with neither an empty one is sent. With "abc" and "k9z" both set, "abc" goes out.
TEST_F(ManBoardInviteAndPlaceTest, EnteringAnotherPlaceSendsTheTablesPassword) {
    struct Case {
        std::string fromTableList;
        std::string setting;
        std::string sent;
    };
    const std::vector<Case> cases = {
        {"", "", "u\"\""},
        {"", "k9z", "u\"k9z\""},
        {"abc", "k9z", "u\"abc\""},
    };
    Join();
    for (const Case& c : cases) {
        core::SessionData::TablePassword = c.fromTableList;
        Table()->tablePassword = c.setting;
        // Set back to 0 in each round, so the 1 expected below comes from this round's call and
        // not from the one before.
        core::SessionData::RequestedClientMode = 0;
        Table()->requestEnterPlace("Lobby.1.2.7");
        t.Step();
        EXPECT_EQ(SentTexts("ENTER_PLACE"),
                  (std::vector<std::string>{"ENTER_PLACE \"Lobby.1.2.7\" " + c.sent + " 1"}))
            << c.fromTableList << "/" << c.setting;
        EXPECT_EQ(core::SessionData::RequestedClientMode, 1);
        // Without this the next round would find two ENTER_PLACE requests where it expects one.
        ClearSent();
    }
}

TEST_F(ManBoardInviteAndPlaceTest, TheNewPlaceIsListenedToBeforeItsSnapshotIsAskedFor) {
    Join();
    // Taken before the move: the list must end at the same length, which shows that subscribing
    // for the new place neither adds a push twice nor loses one.
    const std::size_t subscribed = Table()->subscribedCommands.size();
    Table()->requestEnterPlace("Lobby.1.2.7");
    t.Step();
    // The pushes of the new place are subscribed when the reply comes; the
    // snapshot request goes after them.
    Reply(Fields().Reply("ENTER_PLACE"));
    EXPECT_EQ(Table()->subscribedCommands.size(), subscribed) << "each push once";
    // Join cleared the request made on opening, so this one belongs to the new place.
    EXPECT_EQ(SentTexts("GET_TABLE_DATA_EX").size(), 1u);
}

TEST_F(ManBoardInviteAndPlaceTest, OpenedWithoutABetTheTitleStillNamesTheManTable) {
    // An empty bet leaves the name alone in the title, with no amount after it.
    OpenTable("ManBoard", "");
    EXPECT_EQ(t.GetText("ManBoard/Top/Title"), "TLMN Man");
}

TEST_F(ManBoardInviteAndPlaceTest, AFloatingStandInWindowStepsAsideWhileTheTableIsOpen) {
    // The shell is started by itself and the table scene loaded by hand later, because the window
    // has to be open before the table is.
    StartShellAndLink();
    shell::GameOpeners::OpenTaiXiu();
    t.StepSeconds(0.5);
    ASSERT_TRUE(t.IsActive(kTaiXiu));
    core::SessionData::UserName = "demo";
    core::SessionData::TableBet = "1000";
    t.LoadScene("ManBoard");
    t.Step();
    // The window is hidden, not closed: returning to the lobby shows it again without another call
    // to open it.
    EXPECT_FALSE(t.IsActive(kTaiXiu)) << "it would cover the table";
    t.LoadScene("Lobby");
    t.Step(2);
    EXPECT_TRUE(t.IsActive(kTaiXiu)) << "back in the lobby it is where the player left it";

    // Opened while a table is already up (sign-in's openers can finish late).
    shell::LoadingControl::instance->Slot(shell::ShellObject::TaiXiuWindow)->SetActive(false);
    t.LoadScene("ManBoard");
    t.Step();
    shell::GameOpeners::OpenTaiXiu();
    t.StepSeconds(0.5);
    EXPECT_FALSE(t.IsActive(kTaiXiu));
    t.LoadScene("Lobby");
    t.Step(2);
    // The opening asked for at the table was held back and not dropped: the window appears once
    // the lobby is loaded.
    EXPECT_TRUE(t.IsActive(kTaiXiu));

    // The floating launcher's tap at a table says the games are not there yet
    // instead of opening a window that would step aside at once.
    shell::LoadingControl::instance->Slot(shell::ShellObject::TaiXiuWindow)->SetActive(false);
    t.LoadScene("ManBoard");
    t.Step();
    // Unlike OpenTaiXiu above, which waits silently for the lobby, this answers at once with a
    // notice.
    shell::LoadingControl::instance->openMiniGames();
    t.StepSeconds(0.5);
    EXPECT_EQ(ErrorText(), core::AppUtils::kNotReadyText);
    EXPECT_FALSE(t.IsActive(kTaiXiu));
}

}  // namespace
}  // namespace tables
