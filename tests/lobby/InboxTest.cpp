// The mailbox: its lists and pages, conversations with the live messages
// that join them, the player search, sending, and frames it must refuse.

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "core/PlayerSearch.h"
#include "core/PrivateMessages.h"
#include "core/ShellHooks.h"
#include "engine/platform/Platform.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "engine/ui/Toggle.h"
#include "lobby/InboxControl.h"
#include "lobby/LinkUGUIText.h"
#include "tests/lobby/LobbyFixture.h"

namespace lobby {
namespace {

// Drives the mailbox through clicks, typed text and pushed frames, then checks both what went out
// to the server and what the scene shows. The free functions build server frames, the fixture
// opens the mailbox and collects cloned rows, and the tests alternate between the two: act, read
// the request, push an answer, look at the nodes. A request is read field by field, so the order
// of the Read calls in a test is the order on the wire. Most checks depend on the tab or view left
// by the step before, so steps cannot be reordered freely.
constexpr const char* kMailbox = "Lobby/Mailbox";
constexpr const char* kMailList = "Lobby/Mailbox/ListView/List/Viewport/Content";
constexpr const char* kConversationLines = "Lobby/Mailbox/ConversationView/Lines/Viewport/Content";
constexpr const char* kResults = "Lobby/Mailbox/ComposeView/Results/Viewport/Content";

struct SystemRow {
    std::string content;
    std::int64_t time;
    // Only 1 means read: SystemPage compares with 1, so another number gives an unread mail.
    int read;
};

// Just the fields that differ between tests; TabRows fills the rest of a core::MailRow with
// constants.
struct TabRow {
    std::int64_t peer;
    std::string sender;
    std::int32_t avatar;
    std::string content;
};

// The server's frames, written by the codec the mailbox reads them with.
std::vector<std::uint8_t> SystemPage(const std::vector<SystemRow>& rows, int prev, int next) {
    // The page numbers pass through unchanged. The tests use -1 for a neighbour page that does not
    // exist.
    core::SystemMailPage page{{}, prev, next};
    for (const SystemRow& row : rows) page.mails.push_back({row.content, row.time, row.read == 1});
    return core::SystemMailPageReply(page);
}

std::vector<std::uint8_t> TabRows(const std::vector<TabRow>& rows) {
    std::vector<core::MailRow> written;
    for (const TabRow& row : rows) {
        // The values are positional, so their order has to follow the fields of core::MailRow.
        written.push_back({0, row.peer, row.sender, row.avatar, "", row.content, false, true});
    }
    return core::MailRowsReply(written);
}

// Lines are written in the order given, and the mailbox draws them in reverse: the first pair here
// ends up lowest on the screen.
std::vector<std::uint8_t> Conversation(const std::vector<std::pair<std::string, std::string>>& lines) {
    std::vector<core::ConversationLine> written;
    for (const auto& [sender, text] : lines) written.push_back({sender, text});
    return core::ConversationReply(written);
}

// The peer id, not the nick, is what the tests vary to have a message join the open conversation
// or be dropped.
std::vector<std::uint8_t> LivePush(std::int64_t peer, const std::string& nick, const std::string& text) {
    return core::LiveMailPush({peer, nick, text});
}

class InboxTest : public test::LobbyTest {
  protected:
    // A signed-in player opens the mailbox; its first request is the first
    // page of system messages.
    void OpenMailbox() {
        StartConnected();
        core::SessionData::LoggedIn = true;
        // Conversation lines whose sender is this name are drawn as the player's own, so the
        // frames in the tests use "demo" for them.
        core::SessionData::UserName = "demo";
        t.Click("Lobby/Top/TopBar/Mail");
        t.StepSeconds(0.2);
    }
    // Dereferences without a check, so the lobby must have been started before this is called.
    InboxControl& Inbox() { return *t.Find(kMailbox)->GetComponent<InboxControl>(); }

    // The live children of a container that are copies of a template.
    std::vector<engine::Node*> Copies(const char* container, const char* of) {
        std::vector<engine::Node*> found;
        for (const auto& child : t.Find(container)->Children()) {
            // A destroyed row can still be listed among the children until its removal is carried
            // out. Counting it would mix the rows of an earlier reply with the new ones.
            if (child->IsDestroyPending()) continue;
            // The whole name is compared, so asking for "RowTemplate" does not also find
            // "PlainRowTemplate(Clone)", and the template itself never counts.
            if (child->Name() == std::string(of) + "(Clone)") found.push_back(child.get());
        }
        return found;
    }
    // Reads the text as displayed, without markup, so "Chào <b>bạn</b>" is compared as "Chào bạn".
    std::string TextOf(engine::Node* row, const char* name) {
        return row->Find(name)->GetComponent<engine::Text>()->VisibleText();
    }
    // The last PM.LIST sent, as its leading kind byte and the rest.
    core::IncomingPacket LastList() { return SentOf("PM.LIST").back(); }

    // Switches to the Inbox tab, answers its request with a single row for this peer and clicks
    // that row. The click sends a further PM.LIST for the conversation, and its answer is left for
    // the caller to push.
    void OpenConversationFromInboxTab(std::int64_t peer) {
        t.Toggle("Lobby/Mailbox/ListView/Tabs/Inbox");
        Push(TabRows({{peer, "lan_anh", 4, "Tối nay chơi không?"}}));
        t.Click(std::string(kMailList) + "/RowTemplate(Clone)");
    }
};

TEST_F(InboxTest, OpeningShowsTheFirstSystemPageWithItsLinks) {
    OpenMailbox();
    ASSERT_EQ(CountSent("PM.LIST"), 1);
    core::IncomingPacket request = LastList();
    // System messages are asked for with kind 4 followed by a 16-bit page number, unlike the other
    // tabs, which send two single bytes after the kind.
    EXPECT_EQ(request.ReadByte(), 4);
    EXPECT_EQ(request.ReadInt16(), 1);
    EXPECT_EQ(CountSent("PM.SUBS"), 1);
    EXPECT_FALSE(
        LobbyControl::instance->Slot(LobbyText::MailBadgeCount)->GetNode().Parent()->ActiveSelf());

    // The full stop right after the address belongs to the sentence. The expected link below ends
    // before it.
    Push(SystemPage({{"Sự kiện mới: https://velkora.example/su-kien.", 0, 0},
                     {"Đã đọc <b>không</b> in đậm", 0, 1}},
                    -1, 2));
    std::vector<engine::Node*> rows = Copies(kMailList, "PlainRowTemplate");
    ASSERT_EQ(rows.size(), 2u);
    EXPECT_EQ(TextOf(rows[0], "Sender"), "Admin");
    // First-page rows are expected at this exact height, while a row of a later page follows the
    // height of its text.
    EXPECT_FLOAT_EQ(rows[0]->SizeDelta().y, 295.0f);
    auto* link = rows[0]->Find("Link")->GetComponent<LinkUGUIText>();
    EXPECT_EQ(link->Links(), std::vector<std::string>{"https://velkora.example/su-kien"});
    EXPECT_EQ(link->Label()->FontSize(), 26);
    const engine::Color unread = *engine::ParseColor("#FFD54AFF");
    EXPECT_EQ(link->Label()->Color(), unread);
    // On the first page the text sits in the Link child even when it holds no address; rows of
    // later pages use Content instead.
    auto* read_label = rows[1]->Find("Link")->GetComponent<engine::Text>();
    EXPECT_NE(read_label->Color(), unread) << "a read message keeps the template's colour";
    EXPECT_EQ(read_label->VisibleText(), "Đã đọc không in đậm")
        << "server text is plain text: its tags are dropped";

    // The reply gave -1 for the previous page and 2 for the next, so only Next can be pressed.
    EXPECT_FALSE(t.GetButton("Lobby/Mailbox/ListView/Previous")->Interactable());
    EXPECT_TRUE(t.GetButton("Lobby/Mailbox/ListView/Next")->Interactable());
    EXPECT_EQ(Inbox().NextPage(), 2);
    // Zero or more means that a wait is running, and -1 that none is.
    EXPECT_GE(core::ShellHooks::Current().ReplyWatchdogSeconds(), 0.0f)
        << "PM.SUBS waits for its answer";
    Push(core::StatusOnlyReply("PM.SUBS"));
    EXPECT_EQ(core::ShellHooks::Current().ReplyWatchdogSeconds(), -1.0f)
        << "PM.SUBS's answer ends the wait";

    t.Toggle("Lobby/Mailbox/ListView/Tabs/Inbox");
    EXPECT_FALSE(t.IsActive("Lobby/Mailbox/ListView/Next")) << "only the system messages page";
    t.Toggle("Lobby/Mailbox/ListView/Tabs/System");
    EXPECT_TRUE(t.IsActive("Lobby/Mailbox/ListView/Next"));
}

TEST_F(InboxTest, LaterPagesFollowTheServersPageNumbers) {
    OpenMailbox();
    // Next is 2 in this reply, and the click below has to ask for exactly that page.
    Push(SystemPage({{"một", 0, 0}}, -1, 2));
    t.Click("Lobby/Mailbox/ListView/Next");
    core::IncomingPacket request = LastList();
    EXPECT_EQ(request.ReadByte(), 4);
    EXPECT_EQ(request.ReadInt16(), 2);

    // Now previous is 1 and next is -1, so the two buttons trade states.
    Push(SystemPage({{"hai", 0, 0}, {"ba", 0, 1}}, 1, -1));
    std::vector<engine::Node*> rows = Copies(kMailList, "PlainRowTemplate");
    ASSERT_EQ(rows.size(), 2u) << "the first page's rows are gone";
    EXPECT_EQ(TextOf(rows[0], "Content"), "hai");
    auto* content = rows[0]->Find("Content")->GetComponent<engine::Text>();
    EXPECT_EQ(content->FontSize(), 30);
    // The row is its text's height plus a fixed 150, so a longer message makes a taller row.
    EXPECT_FLOAT_EQ(rows[0]->SizeDelta().y, content->PreferredHeight() + 150.0f);
    EXPECT_FALSE(t.GetButton("Lobby/Mailbox/ListView/Next")->Interactable());
    EXPECT_TRUE(t.GetButton("Lobby/Mailbox/ListView/Previous")->Interactable());

    const int sent = CountSent("PM.LIST");
    // The argument is a direction, not a page: 1 goes to the next page and 0 to the previous one.
    Inbox().LoadMessSysFromPage(1);
    EXPECT_EQ(CountSent("PM.LIST"), sent) << "there is no page -1 to ask for";
}

TEST_F(InboxTest, EachTabAsksForItsListAndDrawsItsRows) {
    OpenMailbox();
    struct Case {
        const char* toggle;
        int kind;
        const char* row_template;
        const char* avatar;  // the admin sender's picture; null for a row without one
    };
    // Sent has to stay the last case, because ChangeType(3) after the loop must name the tab still
    // shown.
    for (const Case& c : {Case{"Inbox", 2, "RowTemplate", "avatar_admin"},
                          Case{"Notices", 5, "PlainRowTemplate", nullptr},
                          Case{"Sent", 0, "RowTemplate", "avatar_4"}}) {
        SCOPED_TRACE(c.toggle);
        t.Toggle(std::string("Lobby/Mailbox/ListView/Tabs/") + c.toggle);
        core::IncomingPacket request = LastList();
        EXPECT_EQ(request.ReadByte(), c.kind);
        // These two bytes are the same for all three tabs; only the kind before them changes.
        EXPECT_EQ(request.ReadByte(), 0);
        EXPECT_EQ(request.ReadByte(), 10);
        // One row serves all cases. Its sender name starts with ADMIN, which gives the admin
        // picture in Inbox, while Sent shows avatar 4 from the row. The 120 letters are longer
        // than the preview, which keeps 100 and adds three dots.
        Push(TabRows({{9, "ADMIN_Lan", 4, std::string(120, 'a')}}));
        t.StepSeconds(0.2);  // avatars load
        std::vector<engine::Node*> rows = Copies(kMailList, c.row_template);
        ASSERT_EQ(rows.size(), 1u);
        EXPECT_EQ(TextOf(rows[0], "Sender"), "ADMIN_Lan");
        EXPECT_EQ(TextOf(rows[0], "Content"), std::string(100, 'a') + "...");
        if (c.avatar) {
            EXPECT_EQ(rows[0]->Find("Avatar")->GetComponent<engine::Image>()->ActiveSprite(),
                      c.avatar);
        }
        // The toggle of the tab on show is locked, so a second press cannot ask for the same list.
        EXPECT_FALSE(
            t.GetToggle(std::string("Lobby/Mailbox/ListView/Tabs/") + c.toggle)->Interactable());
    }
    const int sent = CountSent("PM.LIST");
    Inbox().ChangeType(3);
    EXPECT_EQ(CountSent("PM.LIST"), sent) << "the tab shown is not asked for again";
}

TEST_F(InboxTest, AConversationShowsTheReplyUpsideDownAndTakesLiveMessages) {
    OpenMailbox();
    OpenConversationFromInboxTab(7001);
    EXPECT_TRUE(t.IsActive("Lobby/Mailbox/ConversationView"));
    EXPECT_FALSE(t.IsActive("Lobby/Mailbox/ListView"));
    EXPECT_EQ(t.GetText("Lobby/Mailbox/ConversationView/Partner"), "lan_anh");
    core::IncomingPacket request = LastList();
    // Kind 3 asks for one conversation and is followed by the 64-bit id of the other player.
    EXPECT_EQ(request.ReadByte(), 3);
    EXPECT_EQ(request.ReadInt64(), 7001);

    Push(Conversation({{"lan_anh", "r1"}, {"demo", "r2"}, {"lan_anh", "r3"}}));
    std::vector<std::string> order;
    for (const auto& child : t.Find(kConversationLines)->Children()) {
        // Inactive children are left out, so the order holds just the lines the player sees.
        if (child->ActiveSelf()) order.push_back(TextOf(child.get(), "Box/Text"));
    }
    EXPECT_EQ(order, (std::vector<std::string>{"r3", "r2", "r1"}));
    EXPECT_EQ(Copies(kConversationLines, "OwnBubble").size(), 1u)
        << "the player's own line uses its own bubble";

    // Two pushes, one bubble: 7002 is not the open conversation and is dropped. With r1 and r3
    // from the reply, "live" makes three bubbles of the partner.
    Push(LivePush(7002, "khac", "not this one"));
    Push(LivePush(7001, "lan_anh", "live"));
    std::vector<engine::Node*> theirs = Copies(kConversationLines, "TheirBubble");
    ASSERT_EQ(theirs.size(), 3u);
    EXPECT_EQ(TextOf(t.Find(kConversationLines)->Children().back().get(), "Box/Text"), "live")
        << "joins at the end";

    t.Click("Lobby/Mailbox/Close");
    t.StepSeconds(0.2);
    EXPECT_TRUE(t.IsActive(kMailbox)) << "closing a conversation returns to the list";
    EXPECT_TRUE(t.IsActive("Lobby/Mailbox/ListView"));
    // Tab indexes and request kinds are different numbers: Inbox is tab 1, though its list is
    // asked for with kind 2.
    EXPECT_EQ(Inbox().CurrentTab(), 1);
    // Zero stands for no open conversation, so the push below matches none. The old bubbles stay
    // in the hidden view, which is why the count remains three and does not drop to zero.
    EXPECT_EQ(Inbox().OpenConversationId(), 0);
    Push(LivePush(7001, "lan_anh", "too late"));
    EXPECT_EQ(Copies(kConversationLines, "TheirBubble").size(), 3u);
}

TEST_F(InboxTest, SendingAddsTheOwnBubbleOnlyWhenTheServerTakesIt) {
    OpenMailbox();
    OpenConversationFromInboxTab(7001);
    // An empty conversation to start from, so a bubble found later can only come from sending.
    Push(Conversation({}));
    t.Click("Lobby/Mailbox/ConversationView/Send");
    EXPECT_EQ(CountSent("PM.CREATE"), 0) << "an empty message is not sent";

    t.Type("Lobby/Mailbox/ConversationView/Message", "Chào <b>bạn</b>");
    t.Click("Lobby/Mailbox/ConversationView/Send");
    ASSERT_EQ(CountSent("PM.CREATE"), 1);
    core::IncomingPacket sent = SentOf("PM.CREATE").back();
    EXPECT_EQ(sent.ReadString(), "lan_anh");
    // The text goes out exactly as typed, tags included; markup is dropped only when the bubble is
    // drawn.
    EXPECT_EQ(sent.ReadUnicodeString(), "Chào <b>bạn</b>");

    test::Frame refused("PM.CREATE");
    // A status byte of 1 refuses the message and is followed by the reason. The typed text must
    // survive this, since the second Send below relies on it without typing again.
    refused.Byte(1).Unicode("Người chơi không tồn tại");
    Push(refused);
    EXPECT_EQ(t.GetInputText("Lobby/Mailbox/ConversationView/Message"), "Chào <b>bạn</b>");
    EXPECT_TRUE(Copies(kConversationLines, "OwnBubble").empty());

    t.Click("Lobby/Mailbox/ConversationView/Send");
    // The accepting reply is what clears the field and adds the bubble, not the click on Send.
    Push(test::Reply("PM.CREATE"));
    EXPECT_EQ(t.GetInputText("Lobby/Mailbox/ConversationView/Message"), "");
    std::vector<engine::Node*> own = Copies(kConversationLines, "OwnBubble");
    ASSERT_EQ(own.size(), 1u);
    EXPECT_EQ(TextOf(own[0], "Box/Text"), "Chào bạn");
}

TEST_F(InboxTest, TheSearchShowsNinePlayersAndOpensAConversationWithoutLiveMessages) {
    OpenMailbox();
    t.Click("Lobby/Mailbox/ListView/NewMess");
    EXPECT_TRUE(t.IsActive("Lobby/Mailbox/ComposeView"));
    t.Click("Lobby/Mailbox/ComposeView/Search");
    EXPECT_EQ(CountSent("FRIEND.LIST"), 0) << "an empty name is not searched";

    t.Type("Lobby/Mailbox/ComposeView/SearchName", "zz");
    t.Click("Lobby/Mailbox/ComposeView/Search");
    Push(core::PlayerSearchReply({}));
    EXPECT_TRUE(t.IsActive("Lobby/Mailbox/ComposeView/NoResults")) << "nobody found is said";
    // Starting a new message again resets the search: the old name and the notice about no results
    // both go.
    Inbox().DoAction("NewMess");
    EXPECT_EQ(t.GetInputText("Lobby/Mailbox/ComposeView/SearchName"), "");
    EXPECT_FALSE(t.IsActive("Lobby/Mailbox/ComposeView/NoResults"));

    t.Type("Lobby/Mailbox/ComposeView/SearchName", "lan");
    t.Click("Lobby/Mailbox/ComposeView/Search");
    // Two requests, for "zz" and "lan"; the press with an empty name added none.
    ASSERT_EQ(CountSent("FRIEND.LIST"), 2);
    core::IncomingPacket request = SentOf("FRIEND.LIST").back();
    EXPECT_EQ(request.ReadByte(), 0);
    EXPECT_EQ(request.ReadUnicodeString(), "lan");
    EXPECT_EQ(request.ReadInt16(), 1);

    core::PlayerSearchPage page{.players = {}, .previous_page = 1, .next_page = 2};
    // Twelve players against nine rows shown, so the last three are left out. Ids run from 100,
    // and even positions are online: row 0 is online and row 1 offline.
    for (int i = 0; i < 12; ++i) {
        page.players.push_back({.user_id = 100 + i,
                                .name = i == 0 ? "a_very_long_player_name" : "lan" + std::to_string(i),
                                .avatar = i,
                                .avatar_text = "",
                                .online = i % 2 == 0});
    }
    Push(core::PlayerSearchReply(page));
    std::vector<engine::Node*> rows = Copies(kResults, "PlayerRowTemplate");
    ASSERT_EQ(rows.size(), 9u);
    EXPECT_FALSE(t.IsActive("Lobby/Mailbox/ComposeView/NoResults"));
    // The 23-letter name is cut to its first 15 letters plus three dots.
    EXPECT_EQ(TextOf(rows[0], "Name"), "a_very_long_pla...");
    EXPECT_EQ(TextOf(rows[0], "Status"), "Online");
    EXPECT_EQ(TextOf(rows[1], "Status"), "Offline");
    EXPECT_EQ(rows[0]->Find("Online")->GetComponent<engine::Image>()->Sprite(), "marker_online");
    EXPECT_EQ(rows[1]->Find("Online")->GetComponent<engine::Image>()->Sprite(), "marker_offline");

    // All nine rows share this name, and the click lands on the first, as the id 100 in the
    // request below confirms.
    t.Click(std::string(kResults) + "/PlayerRowTemplate(Clone)");
    EXPECT_TRUE(t.IsActive("Lobby/Mailbox/ConversationView"));
    EXPECT_FALSE(t.IsActive("Lobby/Mailbox/ComposeView"));
    // The full name is kept for the conversation, although the row showed it shortened.
    EXPECT_EQ(Inbox().ChatPartner(), "a_very_long_player_name");
    core::IncomingPacket conversation = LastList();
    EXPECT_EQ(conversation.ReadByte(), 3);
    EXPECT_EQ(conversation.ReadInt64(), 100);
    Push(Conversation({}));
    Push(LivePush(100, "a_very_long_player_name", "hi"));
    EXPECT_TRUE(Copies(kConversationLines, "TheirBubble").empty()) << "only conversations of tab 0 are live";
}

TEST_F(InboxTest, ABrokenListLeavesTheListAsItWas) {
    OpenMailbox();
    Push(SystemPage({{"giữ lại", 0, 0}}, -1, -1));
    struct Case {
        const char* what;
        test::Frame frame;
    };
    test::Frame short_rows = test::Reply("PM.LIST");
    // Announces three rows but carries the data of one, so reading runs out in the second.
    short_rows.Byte(3).Int64(1).Int64(2).String("x").Unicode("one row only");
    test::Frame negative = test::Reply("PM.LIST");
    negative.Byte(-1);
    test::Frame no_pages = test::Reply("PM.LIST");
    // No rows is a valid count, but the frame ends before the two page numbers.
    no_pages.Byte(0);
    for (Case& c : std::vector<Case>{{"rows missing", short_rows},
                                     {"negative count", negative},
                                     {"no page numbers", no_pages}}) {
        SCOPED_TRACE(c.what);
        Inbox().LoadMessSysFromPage(0);  // prev is -1: nothing goes out
        // Leaving System and coming back makes it the current tab again before the broken frame
        // arrives.
        t.Click("Lobby/Mailbox/ListView/Tabs/Inbox");
        t.Click("Lobby/Mailbox/ListView/Tabs/System");
        Push(c.frame);
        std::vector<engine::Node*> rows = Copies(kMailList, "PlainRowTemplate");
        // The good row outlives both the tab changes and the bad frame: rows are replaced only
        // once a reply has been read whole.
        ASSERT_EQ(rows.size(), 1u);
        EXPECT_EQ(rows[0]->Find("Link")->GetComponent<engine::Text>()->VisibleText(), "giữ lại");
        EXPECT_TRUE(t.Logs().Contains("the frame is ignored"));
    }
}

TEST_F(InboxTest, ClosingTheListHidesThePanelAndBringsTheButtonsBack) {
    core::SessionData::LuckyEventOpen = true;
    OpenMailbox();
    engine::Node* launcher = Shell()->Slot(shell::ShellObject::MiniGameLauncher);
    engine::Node* lucky = Shell()->Slot(shell::ShellObject::LuckyEventButton);
    // Hidden by hand, so that finding it active later shows that closing the mailbox brought it
    // back.
    lucky->SetActive(false);
    EXPECT_FALSE(launcher->ActiveSelf());
    t.Click("Lobby/Mailbox/Close");
    t.StepSeconds(0.2);
    EXPECT_FALSE(t.IsActive(kMailbox));
    EXPECT_TRUE(launcher->ActiveSelf());
    EXPECT_TRUE(lucky->ActiveSelf());
    // The flag is static and outlives this test, so it is put back for the ones that follow.
    core::SessionData::LuckyEventOpen = false;
}

}  // namespace
}  // namespace lobby
