// The shell's jackpot banner and events panel, reached from the lobby: the
// NOTIFY_ALL push, EVENT.LIST and EVENT.DETAIL.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/Audio.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "lobby/LoopText.h"
#include "shell/ShellAnnouncements.h"
#include "tests/lobby/LobbyFixture.h"

namespace lobby {
namespace {

// Drives the lobby client through a fake connection: each test signs in by hand or stays a guest,
// pushes hand-built server frames and then checks what the shell shows, plays, sends or opens. The
// frame builders write fields in the order in which the client reads them, so a change to the wire
// format has to be made in them too. A push reaches the banner directly, while the events panel
// works in two stages: the list fills the rows, and selecting a row requests its detail.
constexpr const char* kBanner = "Shell/BannerPlace/JackpotBanner";
constexpr const char* kEventRows = "Shell/Panels/EventsPanel/List";
constexpr const char* kLink = "Shell/Panels/EventsPanel/DetailPane/LinkButton";

class AnnouncementsTest : public test::LobbyTest {
  protected:
    // Reaches the signed-in state without a login exchange: the flag is set and the push handlers
    // are registered by hand. Parts of the lobby that a real login would switch may therefore
    // still look as they do for a guest.
    void SignedIn() {
        StartConnected();
        core::SessionData::LoggedIn = true;
        LobbyControl::instance->registerPushHandlers();
    }
    static test::Frame NotifyAll(const std::string& player, const std::string& bet,
                                 const std::string& prize, const std::string& game) {
        test::Frame frame("NOTIFY_ALL");
        frame.Byte(0).Unicode(player).Unicode(bet).Unicode(prize).Unicode(game);
        return frame;
    }
    struct Event {
        std::int32_t id;
        std::string title, summary, link;
    };
    // The row count travels in one byte, which the packet reader returns as a signed value from
    // -128 to 127, so a list built here should stay within 127 events.
    static test::Frame EventList(const std::vector<Event>& events) {
        test::Frame frame = test::Reply("EVENT.LIST");
        frame.Byte(static_cast<std::int32_t>(events.size()));
        for (const Event& e : events) frame.Int32(e.id).Unicode(e.title).Unicode(e.summary).Unicode(e.link);
        return frame;
    }
    // The two texts between the id and the content are left empty. The tests still expect the link
    // to work after this reply, because it comes from the event's row in EVENT.LIST.
    static test::Frame Detail(std::int32_t id, const std::string& content) {
        return test::Reply("EVENT.DETAIL").Int32(id).Unicode("").Unicode("").Unicode(content);
    }
    // Finds a row by event id and not by position: Row(7, "Title") reads the Event7/Title node
    // under the list. VisibleText gives the text without its mark-up.
    std::string Row(std::int32_t id, const char* text) {
        return t.Find(std::string(kEventRows) + "/Event" + std::to_string(id) + "/" + text)
            ->GetComponent<engine::Text>()
            ->VisibleText();
    }
};

TEST_F(AnnouncementsTest, AJackpotWinDropsTheBannerWithTheServersTextsAsPlainText) {
    SignedIn();
    Push(NotifyAll("<b>lan</b>", "10,000", "118,250,000", "WILD"));
    EXPECT_TRUE(t.Audio().WasPlayed("congratulations"));
    EXPECT_TRUE(t.IsActive(kBanner));
    EXPECT_EQ(t.GetTextComponent(std::string(kBanner) + "/TextBlock/Text")->VisibleText(),
              "Chúc mừng người chơi lan nổ hũ game WILD \nmức cược 10,000 nhận được "
              "118,250,000 Gold");
    t.StepSeconds(6.0);
    // The second win arrives at 6 s. At 12 s the first win's eight seconds are over but the
    // second's have run for only six, so the banner must still show; at 15 s the second has had
    // nine and it must be gone.
    Push(NotifyAll("minh", "1,000", "9,512,000", "12 Con Giáp"));
    t.StepSeconds(6.0);
    EXPECT_TRUE(t.IsActive(kBanner)) << "the latest win restarts the eight seconds";
    t.StepSeconds(3.0);
    EXPECT_FALSE(t.IsActive(kBanner));
}

// The dropped banner covers no button of the lobby and not its news line,
// and is opaque enough to read.
TEST_F(AnnouncementsTest, TheBannerCoversNoControlOfTheLobby) {
    SignedIn();
    // Needed because SignedIn does not hide these buttons, and the search below would count them
    // as controls the banner must avoid.
    t.Find("Lobby/Top/TopBar/GuestButtons")->SetActive(false);  // as a signed-in lobby shows
    Push(NotifyAll("lan", "10,000", "118,250,000", "WILD"));
    t.StepSeconds(1.0);
    // Converts both corners to world space and subtracts them, so that the scale of parent nodes
    // counts in the size and rectangles from different parents can be compared.
    const auto bounds = [](const engine::Node& node) {
        const engine::Rect local = node.LocalRect();
        return engine::Rect{node.LocalToWorld(local.min),
                            node.LocalToWorld(local.Max()) - node.LocalToWorld(local.min)};
    };
    // The comparisons are strict, so two rectangles that merely share an edge do not overlap.
    const auto overlap = [](const engine::Rect& a, const engine::Rect& b) {
        return a.min.x < b.Max().x && b.min.x < a.Max().x && a.min.y < b.Max().y &&
               b.min.y < a.Max().y;
    };
    engine::Node* banner = t.Find(kBanner);
    const engine::Rect strip = bounds(*banner);
    EXPECT_GE(strip.Max().y, engine::kReferenceHeight - 10) << "it hangs from the top edge";
    EXPECT_EQ(banner->GetComponent<engine::Image>()->Color().a, 1.0f);
    std::vector<engine::Node*> covered;
    std::vector<engine::Node*> controls;
    for (const auto* button :
         t.Find("Lobby")->GetComponentsInChildren<engine::Button>(/*include_inactive=*/false)) {
        controls.push_back(&button->GetNode());
    }
    for (const auto* line :
         t.Find("Lobby")->GetComponentsInChildren<LoopText>(/*include_inactive=*/false)) {
        controls.push_back(&line->GetNode());
    }
    // Guards against an empty pass: if the lobby's nodes were not found, the loop below would
    // check nothing and succeed.
    ASSERT_GT(controls.size(), 5u);
    for (engine::Node* control : controls) {
        if (overlap(strip, bounds(*control))) covered.push_back(control);
    }
    for (engine::Node* node : covered) ADD_FAILURE() << "the banner covers " << node->Name();
}

TEST_F(AnnouncementsTest, BehindTheFullScreenOverlayOnlyTheSoundPlays) {
    SignedIn();
    // The overlay must be up before the push arrives, as the test is about a win that comes in
    // behind it.
    Shell()->Slot(shell::ShellObject::FullScreenOverlay)->SetActive(true);
    Push(NotifyAll("lan", "100", "500,000", "BEE"));
    EXPECT_TRUE(t.Audio().WasPlayed("congratulations"));
    EXPECT_FALSE(t.IsActive(kBanner));
}

TEST_F(AnnouncementsTest, TheEventsPanelListsTheEventsAndShowsTheFirst) {
    SignedIn();
    LobbyControl::instance->OpenNoti();
    ASSERT_EQ(CountSent("EVENT.LIST"), 1);
    EXPECT_FALSE(t.IsActive("Shell/FloatingButtons/MiniGameLauncher"));
    // Each row is a length case. Titles are cut at 20 characters and summaries at 45, counted in
    // characters and not UTF-8 bytes: 25 letters become 20 plus the dots, while exactly 20 stay
    // whole. Event 10's title has 22 characters and its 20th is a space, which is dropped before
    // the dots; its 48-character summary has a space at the 45th in the same way.
    Push(EventList({{7, std::string(25, 'A'), "ngắn", "https://velkora.example/e7"},
                    {8, std::string(20, 'B'), std::string(50, 's'), "http://velkora.example/e8"},
                    {9, "<i>C</i>", "", ""},
                    {10, "Đua top nổ hũ tháng 12", "Tài khoản mới nhận 100,000 Gold trong 7 ngày đầu", ""},
                    {11, std::string(19, 'D') + " EFG", "", ""}}));
    EXPECT_EQ(Row(7, "Title"), std::string(20, 'A') + "...");
    EXPECT_EQ(Row(8, "Title"), std::string(20, 'B'));
    EXPECT_EQ(Row(8, "Summary"), std::string(45, 's') + "...");
    EXPECT_EQ(Row(9, "Title"), "C");
    // Cut between two words: the "..." stays on the last word, never alone on a line.
    EXPECT_EQ(Row(10, "Title"), "Đua top nổ hũ tháng...");
    EXPECT_EQ(Row(10, "Summary"), "Tài khoản mới nhận 100,000 Gold trong 7 ngày...");
    EXPECT_EQ(Row(11, "Title"), std::string(19, 'D') + "...") << "cut as long as the title itself";
    // Checks the lines after wrapping, since the dots could still wrap onto a line of their own
    // even when the string itself is right.
    const std::vector<std::string> lines =
        t.Find(std::string(kEventRows) + "/Event10/Summary")->GetComponent<engine::Text>()->Lines();
    ASSERT_FALSE(lines.empty());
    EXPECT_NE(lines.back(), "...");

    ASSERT_EQ(CountSent("EVENT.DETAIL"), 1) << "the first event is shown at once";
    EXPECT_EQ(SentOf("EVENT.DETAIL")[0].ReadInt32(), 7);
    Push(Detail(7, "Thể lệ <b>đua top</b>"));
    EXPECT_EQ(t.GetTextComponent("Shell/Panels/EventsPanel/DetailPane/Detail")->VisibleText(),
              "Thể lệ đua top");
    EXPECT_TRUE(t.IsActive(kLink));
    t.StepSeconds(0.4);
    t.Click(kLink);
    EXPECT_EQ(platform.urls.browser_links, std::vector<std::string>{"https://velkora.example/e7"});

    struct Case {
        std::int32_t id;
        bool link_offered;
    };
    // No detail reply is pushed in this loop, so the link button has to follow the selected row's
    // list entry at once, without waiting for the server.
    for (const Case& c : {Case{8, false} /* http */, Case{9, false} /* none */}) {
        SCOPED_TRACE(c.id);
        t.Click(std::string(kEventRows) + "/Event" + std::to_string(c.id));
        EXPECT_EQ(t.IsActive(kLink), c.link_offered);
        EXPECT_EQ(SentOf("EVENT.DETAIL").back().ReadInt32(), c.id);
    }
    // Called directly because the link button is hidden by now. The count stays at the one page
    // opened for event 7.
    Shell()->GetComponent<shell::ShellAnnouncements>()->OpenUrlNotiData();
    EXPECT_EQ(platform.urls.browser_links.size(), 1u) << "the http page never opens";
}

TEST_F(AnnouncementsTest, OpeningAgainShowsEachEventOnceAndClosingHidesThePanel) {
    SignedIn();
    const std::vector<Event> events = {{1, "Một", "", ""}, {2, "Hai", "", ""}};
    LobbyControl::instance->OpenNoti();
    Push(EventList(events));
    // Opens a second time without closing first, so rows left over from the first list would show
    // up as duplicates.
    LobbyControl::instance->OpenNoti();
    Push(EventList(events));
    t.Step();
    EXPECT_EQ(t.Find(kEventRows)->Children().size(), 3u) << "the template and one row per event";
    // This list arrives without a new opening of the panel, so the replacement must happen when
    // the reply is handled.
    Push(EventList(events));
    t.Step();
    EXPECT_EQ(t.Find(kEventRows)->Children().size(), 3u) << "a later list replaces the rows";
    Shell()->GetComponent<shell::ShellAnnouncements>()->OpenNoti(false);
    t.StepSeconds(0.4);
    EXPECT_FALSE(t.IsActive("Shell/Panels/EventsPanel"));
    EXPECT_TRUE(t.IsActive("Shell/FloatingButtons/MiniGameLauncher"));

    // Announces two rows but ends after the first one's title, so reading the summary runs out of
    // bytes. The failure must be logged under the command's name.
    test::Frame cut = test::Reply("EVENT.LIST");
    cut.Byte(2).Int32(1).Unicode("Một");
    LobbyControl::instance->OpenNoti();
    Push(cut);
    EXPECT_TRUE(t.Logs().Contains("EVENT.LIST"));
}

TEST_F(AnnouncementsTest, AnEventListedTwiceKeepsItsFirstRowAndANegativeCountIsRefused) {
    SignedIn();
    LobbyControl::instance->OpenNoti();
    Push(EventList({{7, "Một", "", "https://velkora.example/first"},
                    {7, "Lặp lại", "", "https://velkora.example/second"},
                    {8, "Hai", "", ""}}));
    t.StepSeconds(0.4);
    EXPECT_EQ(t.Find(kEventRows)->Children().size(), 3u) << "the template and one row per event id";
    EXPECT_EQ(Row(7, "Title"), "Một");
    // Selecting event 8 first makes the click on event 7 a real change of selection, so the link
    // opened below comes from the row itself and not from the first event being shown
    // automatically.
    t.Click(std::string(kEventRows) + "/Event8");
    t.Click(std::string(kEventRows) + "/Event7");
    t.Click(kLink);
    EXPECT_EQ(platform.urls.browser_links, std::vector<std::string>{"https://velkora.example/first"});

    test::Frame negative = test::Reply("EVENT.LIST");
    // A count of -1 must be refused before it is used as a number of rows. The rows of the earlier
    // list must be gone as well, which leaves only the template.
    negative.Byte(-1);
    LobbyControl::instance->OpenNoti();
    Push(negative);
    t.Step();
    EXPECT_TRUE(t.Logs().Contains("EVENT.LIST: a negative row count"));
    EXPECT_EQ(t.Find(kEventRows)->Children().size(), 1u) << "only the template";
}

TEST_F(AnnouncementsTest, AGuestGetsTheLoginFormInPlaceOfTheEventsPanel) {
    StartConnected();
    // Compared with a count taken beforehand, so the check holds whatever was sent during
    // start-up.
    const int sent_before = CountSent("EVENT.LIST");
    t.Click("Lobby/Top/TopBar/Events");
    t.StepSeconds(0.4);
    EXPECT_TRUE(t.IsActive("Shell/Panels/SignInPanels/LoginPanel"));
    EXPECT_FALSE(t.IsActive("Shell/Panels/EventsPanel"));
    EXPECT_EQ(CountSent("EVENT.LIST"), sent_before);
}

}  // namespace
}  // namespace lobby
