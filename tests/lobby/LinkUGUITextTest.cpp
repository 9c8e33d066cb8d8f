// Link text: which parts of a text become links, how a tap on one is
// reported, and how the mailbox opens what was tapped.

#include <gtest/gtest.h>

#include <cstdlib>
#include <ctime>
#include <string>
#include <vector>

#include "engine/platform/Platform.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "lobby/LinkUGUIText.h"
#include "lobby/MailPackets.h"
#include "shell/SafeLinks.h"
#include "tests/lobby/LobbyFixture.h"

namespace lobby {
namespace {

// Follows a link from raw text to the browser: MarkLinks turns text into markup and a list of
// addresses, PlanTextLink decides whether an address opens, asks first or does neither, and the
// mailbox tests tap real canvas points and read what the recording URL opener received. An address
// exists in two forms, plain in the list and in what is opened, escaped in the markup and in the
// link ids, and Wrapped spells out the second.
std::string Wrapped(const std::string& address) {
    const std::string shown = engine::EscapeRichText(address);
    return "<#40A0FF><u><link=" + shown + "><i>" + shown + "</i></u></link></color>";
}

TEST(LinkTextTest, AddressesBecomeLinksExactlyWhereTheyStand) {
    struct Case {
        const char* text;
        std::vector<std::string> links;
    };
    const Case cases[] = {
        {"Xem tại https://a.vn/su-kien.", {"https://a.vn/su-kien"}},
        {"https://a.vn/path/ rồi", {"https://a.vn/path"}},
        {"http://a.vn and www.b.vn", {"http://a.vn", "www.b.vn"}},
        {"xhttps://a.vn is glued to a letter", {}},
        {"https://a.vn https://a.vn", {"https://a.vn", "https://a.vn"}},
        {"no address at all", {}},
        {"www.", {}},
        {"Trang: https://vi.vn/trò-chơi?a=1&b=2 nhé", {"https://vi.vn/trò-chơi?a=1&b=2"}},
        {"(https://a.vn/x)", {"https://a.vn/x"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(MarkLinks(c.text).links, c.links);
    }
    EXPECT_EQ(MarkLinks("Xem tại https://a.vn.").markup,
              "Xem tại " + Wrapped("https://a.vn") + ".");
    EXPECT_EQ(MarkLinks("a\n\tb  c").markup, "a\n\tb  c") << "blanks are kept as they are";
}

TEST(LinkTextTest, TheTextCannotAddMarkUpOrLinksOfItsOwn) {
    // The first two tags are plain text to MarkLinks, while the tag inside the address belongs to
    // the link, since only a blank ends the run there.
    const std::string hostile = "<link=javascript:x>bấm</link> <b>đậm</b> https://a.vn/<i>x";
    const LinkedText linked = MarkLinks(hostile);
    EXPECT_EQ(linked.links, std::vector<std::string>{"https://a.vn/<i>x"});
    const engine::RichText shown = engine::ParseRichText(linked.markup, engine::Color{});
    EXPECT_EQ(shown.plain, hostile) << "everything shows as written";
    ASSERT_EQ(shown.links.size(), 1u);
    EXPECT_EQ(shown.links[0].id, engine::EscapeRichText("https://a.vn/<i>x"));

    // The run is 13 + 5000 = 5013 characters long. It loses its link but none of its text, as the
    // parsed markup shows.
    const std::string long_run = "https://a.vn/" + std::string(5000, 'x');
    EXPECT_TRUE(MarkLinks(long_run).links.empty()) << "a run that long is shown as plain text";
    EXPECT_EQ(engine::ParseRichText(MarkLinks(long_run).markup, engine::Color{}).plain, long_run);
}

TEST(LinkTextTest, TextLinksOpenOnlyOverHttpsOrAfterAQuestion) {
    using shell::TextLinkOpening;
    struct Case {
        const char* address;
        shell::TextLinkPlan plan;
    };
    const Case cases[] = {
        {"https://a.vn/x", {TextLinkOpening::Open, "https://a.vn/x"}},
        {"www.a.vn/x", {TextLinkOpening::Open, "https://www.a.vn/x"}},
        {"WWW.a.vn", {TextLinkOpening::Open, "https://WWW.a.vn"}},
        {"http://a.vn", {TextLinkOpening::ConfirmFirst, "http://a.vn"}},
        {"https://", {}},
        {"javascript:alert(1)", {}},
        {"file:///etc/passwd", {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.address);
        EXPECT_EQ(shell::PlanTextLink(c.address), c.plan);
    }
}

TEST(LinkTextTest, MailTimesShowInLocalTime) {
    const char* old = std::getenv("TZ");
    // Copied before the first setenv, which may invalidate the pointer getenv returned. Afterwards
    // the pointer is only compared with null, to tell an unset zone from an empty one.
    const std::string saved = old ? old : "";
    struct Case {
        const char* zone;
        std::int64_t ms;
        const char* shown;
    };
    // POSIX zones count westwards as positive, so ICT-7 is seven hours ahead of UTC and time 0
    // shows as 07:00:00. Milliseconds are rounded down, not towards zero: 999 of them add no
    // second, and -1 falls in the last second of 1969.
    for (const Case& c :
         {Case{"UTC", 0, "01-01-1970\n 00:00:00"}, Case{"ICT-7", 0, "01-01-1970\n 07:00:00"},
          Case{"UTC", 1767085200999, "30-12-2025\n 09:00:00"},
          Case{"UTC", -1, "31-12-1969\n 23:59:59"}}) {
        SCOPED_TRACE(c.zone);
        setenv("TZ", c.zone, 1);
        // Makes the C library read TZ again; a changed variable alone need not reach the next
        // conversion.
        tzset();
        EXPECT_EQ(FormatMailTime(c.ms), c.shown);
    }
    if (old) {
        setenv("TZ", saved.c_str(), 1);
    } else {
        unsetenv("TZ");
    }
    // The zone belongs to the whole process, so later tests depend on this reset.
    tzset();
}

// The label inside the mailbox's first system page, tapped as a player would.
class LinkTapTest : public test::LobbyTest {
  protected:
    LinkUGUIText* FirstPageLink(const std::string& content) {
        StartConnected();
        core::SessionData::LoggedIn = true;
        t.Click("Lobby/Top/TopBar/Mail");
        test::Frame page = test::Reply("PM.LIST");
        page.Byte(1).Int64(0).Int64(0).String("").Unicode(content).Int64(0).Byte(1).Byte(0);
        Push(page.Int16(-1).Int16(-1));
        engine::Node* row =
            t.Find("Lobby/Mailbox/ListView/List/Viewport/Content/PlainRowTemplate(Clone)");
        // PointOver works from the label's rectangle and its laid-out text, so it must not be
        // called before these steps.
        t.Step(2);  // laid out
        return row->Find("Link")->GetComponent<LinkUGUIText>();
    }
    // A canvas point over the link `id` of the label, or over plain text.
    engine::Vec2 PointOver(const engine::Text& label, const std::string* id) {
        const engine::Rect local = label.GetNode().LocalRect();
        const engine::Vec2 low = label.GetNode().LocalToWorld(local.min);
        const engine::Vec2 high = label.GetNode().LocalToWorld(local.Max());
        // Tries points 4 units apart, row by row from the top left and 2 units inside the edge,
        // and takes the first that fits.
        for (float y = high.y - 2; y > low.y; y -= 4) {
            for (float x = low.x + 2; x < high.x; x += 4) {
                const std::optional<std::string> at = label.LinkAt({x, y});
                // Without an id the search stays within 40 units of the left edge, where a line
                // begins; the blank space after a short line has no link either but would not be a
                // tap on text.
                if (id ? at == *id : (!at && x < low.x + 40)) return {x, y};
            }
        }
        // The failure is recorded but the caller goes on, with the canvas origin as its point.
        ADD_FAILURE() << "no such point";
        return {};
    }
    engine::RecordingUrlOpener& Urls() { return platform.urls; }
};

TEST_F(LinkTapTest, TappingAnHttpsLinkOpensIt) {
    LinkUGUIText* link = FirstPageLink("Sự kiện https://velkora.example/su-kien đang mở");
    const std::string id = engine::EscapeRichText("https://velkora.example/su-kien");
    // The plain text is tapped first, while the record is still empty, so that the second tap
    // alone accounts for the one address in it.
    t.ClickAt(PointOver(*link->Label(), nullptr));
    EXPECT_TRUE(Urls().browser_links.empty()) << "plain text opens nothing";
    t.ClickAt(PointOver(*link->Label(), &id));
    EXPECT_EQ(Urls().browser_links, std::vector<std::string>{"https://velkora.example/su-kien"});
}

TEST_F(LinkTapTest, AnHttpLinkAsksFirstAndShowsTheAddress) {
    LinkUGUIText* link = FirstPageLink("Quà tặng http://velkora.example/qua");
    const std::string id = "http://velkora.example/qua";
    t.ClickAt(PointOver(*link->Label(), &id));
    EXPECT_TRUE(Urls().browser_links.empty());
    // The player must be able to read where the link leads before agreeing, so the question has to
    // contain the address itself.
    EXPECT_NE(Shell()->confirmText->GetText().find(id), std::string::npos);
    EXPECT_TRUE(Shell()->blackPanel->ActiveSelf());
    Shell()->btnDoConfirm->OnClick().Invoke();
    EXPECT_EQ(Urls().browser_links, std::vector<std::string>{id});
    EXPECT_FALSE(Shell()->blackPanel->ActiveSelf()) << "agreeing closes the question";
}

}  // namespace
}  // namespace lobby
