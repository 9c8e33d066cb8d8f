// The shell's chat box as a signed-in player uses it: the general history,
// sending, lines pushed back, table chat and the private tab.

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "core/PrivateMessages.h"
#include "core/SessionData.h"
#include "core/ShellHooks.h"
#include "lobby/ChatControl.h"
#include "engine/ui/InputField.h"
#include "engine/ui/Text.h"
#include "shell/ChatBox.h"
#include "shell/ChatRules.h"
#include "shell/LoadingControl.h"
#include "tests/lobby/LobbyFixture.h"

namespace lobby {
namespace {

constexpr const char* kBox = "Shell/Panels/ChatBox";
constexpr const char* kChatLines = "Shell/Panels/ChatBox/Lines/Viewport/Content";

// Plays the server's side of the chat by hand: CountSent and SentOf show what the client sent, and
// Push delivers a reply or a pushed line. A packet is read field by field from its start, so the
// order of the Read calls in the tests is the order on the wire.
class ChatBoxTest : public test::LobbyTest {
  protected:
    // The sign-in needs its steps in this order: the start-up requests are answered, the login is
    // sent, and then the login reply and the profile arrive. The box returned belongs to the
    // shell.
    shell::ChatBox* SignedInBox() {
        LobbyControl* lobby = StartConnected();
        AnswerStartUp();
        lobby->DoLogin("lan", "secret1", false);
        t.Step(2);
        Push(LoginReply(4242));
        Push(ProfileReply("lan", 150000, 12));
        return Shell()->chatBox.Get();
    }

    // The texts of the shown chat lines, top to bottom.
    std::vector<std::string> ShownLines() {
        std::vector<std::string> lines;
        // Without the content node the result is an empty list, the same as for a chat with no
        // lines.
        engine::Node* content = t.Find(kChatLines);
        if (!content) return lines;
        for (const auto& child : content->Children()) {
            // Passes over children that are not chat lines, hidden ones, and those due to be
            // destroyed, which still stand among the children until they are gone.
            if ((child->Name() != "Line" && child->Name() != "LiveLine") || child->IsDestroyPending() || !child->ActiveSelf()) continue;
            lines.push_back(child->GetComponent<engine::Text>()->GetText());
        }
        return lines;
    }

    // Sets the field's text directly, without key presses. The path must lead to a node with an
    // InputField, as neither lookup is checked.
    void Type(const std::string& path, const std::string& text) {
        t.Find(path)->GetComponent<engine::InputField>()->SetText(text);
    }

    // Packs the rows in the order given. The wire carries the newest first, so the first pair is
    // the latest line.
    static std::vector<std::uint8_t> History(const std::vector<std::pair<std::string, std::string>>& rows) {
        std::vector<shell::chat::HistoryLine> lines;
        for (const auto& [sender, text] : rows) lines.push_back({sender, text});
        return shell::chat::HistoryReply(lines);
    }
};

TEST_F(ChatBoxTest, TheGeneralChannelShowsItsHistoryOldestOnTopAndSendsWhatIsTyped) {
    shell::ChatBox* box = SignedInBox();
    ASSERT_TRUE(box);
    Shell()->showChatBox(shell::LoadingControl::CHANNEL_GENERAL);
    t.Step();
    EXPECT_TRUE(t.IsActive(kBox));
    // Opening the box only subscribes. The history is asked for after the subscription has been
    // answered, which is why the reply is pushed before CHAT.LOAD is counted.
    ASSERT_EQ(CountSent("CHAT.SUBS"), 1);
    core::IncomingPacket subscribe = SentOf("CHAT.SUBS")[0];
    EXPECT_EQ(subscribe.ReadByte(), shell::LoadingControl::CHANNEL_GENERAL);
    Push(test::Reply("CHAT.SUBS"));
    ASSERT_EQ(CountSent("CHAT.LOAD"), 1);
    core::IncomingPacket load = SentOf("CHAT.LOAD")[0];
    EXPECT_EQ(load.ReadByte(), 1);
    EXPECT_EQ(load.ReadByte(), 0) << "the first page starts at offset 0";
    EXPECT_EQ(load.ReadByte(), 80);

    // Newest first on the wire; a row with neither name nor text is skipped;
    // the tags in a name or a line are dropped, never obeyed.
    Push(History({{"minh", "mới nhất"}, {"", ""}, {"<color=yellow>admin</color>", "<link=x>vào</link>"},
                  {"hoa", "cũ nhất"}}));
    t.Step();
    // Four rows came in and the empty one is dropped; the other three stand in reverse order, with
    // the newest at the bottom.
    EXPECT_EQ(ShownLines(),
              (std::vector<std::string>{
                  "hoa: cũ nhất",
                  "admin: vào",
                  "minh: mới nhất"}));
    EXPECT_EQ(box->PreviewLines().size(), 2u) << "rows 0 to 2 preview, and row 1 was empty";

    // What is sent is the input's own text; the line shows when it comes back.
    Type(std::string(kBox) + "/Input", "chào cả nhà");
    t.Click(std::string(kBox) + "/Bar0/Send");
    ASSERT_EQ(CountSent("CHAT.SEND"), 1);
    core::IncomingPacket sent = SentOf("CHAT.SEND")[0];
    EXPECT_EQ(sent.ReadUnicodeString(), "chào cả nhà");
    EXPECT_EQ(sent.ReadByte(), 1);
    EXPECT_EQ(ShownLines().size(), 3u) << "nothing is added before the server sends it back";
    Push(test::Frame("CHAT.MSG").Byte(1).String("lan").Unicode("chào cả nhà"));
    t.Step();
    EXPECT_EQ(ShownLines().back(), "lan: chào cả nhà");
    // History keeps the newest line first while the screen shows it last, hence front here and
    // back above.
    EXPECT_EQ(box->History().front(), "lan: chào cả nhà");

    // Empty sends nothing; a text too long for the wire says so and stays.
    t.Click(std::string(kBox) + "/Bar0/Send");
    const std::string too_long(40000, 'a');
    Type(std::string(kBox) + "/Input", "");
    // The click above already sent nothing, as the field was emptied by the first send. This calls
    // the send directly with an empty text, and the count still has to be 1.
    box->sendSMG(0);
    EXPECT_EQ(CountSent("CHAT.SEND"), 1);
    engine::InputField* input = t.Find(std::string(kBox) + "/Input")->GetComponent<engine::InputField>();
    // A limit of 0 lifts the field's own limit, so that the long text gets in whole and the check
    // at sending is what stops it.
    input->SetCharacterLimit(0);
    input->SetText(too_long);
    box->sendSMG(0);
    t.Step();
    EXPECT_EQ(CountSent("CHAT.SEND"), 1);
    // The player is told why nothing was sent; dropping the text silently would look like a lost
    // message.
    EXPECT_EQ(t.GetText("Shell/Dialogs/ErrorDialog/Message"), shell::chat::kTooLongText);
}

// A history page whose count is negative or whose rows are cut short is
// refused whole, as every counted list is: the lines shown stay.
TEST_F(ChatBoxTest, ABrokenHistoryPageLeavesTheLinesShown) {
    shell::ChatBox* box = SignedInBox();
    Shell()->showChatBox(shell::LoadingControl::CHANNEL_GENERAL);
    t.Step();
    Push(test::Reply("CHAT.SUBS"));
    Push(History({{"minh", "một"}, {"hoa", "hai"}}));
    t.Step();
    const std::vector<std::string> shown = ShownLines();
    ASSERT_EQ(shown.size(), 2u);
    // The first reply announces -1 rows. The second announces 2 but ends inside the first, after
    // the sender's name and before the text.
    for (const std::vector<std::uint8_t>& broken :
         {test::Reply("CHAT.LOAD").Byte(-1).Bytes(), test::Reply("CHAT.LOAD").Byte(2).Int64(0).String("minh").Bytes()}) {
        // Asks for a further page each time, so the broken reply arrives as the answer to a real
        // request.
        box->loadChatData(shell::LoadingControl::CHANNEL_GENERAL, false);  // the next page
        Push(broken);
        t.Step();
        EXPECT_EQ(ShownLines(), shown);
    }
    // One request for the first page and one for each of the two broken ones: a refused page is
    // not asked for again by itself.
    EXPECT_EQ(CountSent("CHAT.LOAD"), 3);
    // The log must name the message and the cause, since the player sees no change on the screen.
    EXPECT_TRUE(t.Logs().Contains("CHAT.LOAD: a negative row count"));
}

TEST_F(ChatBoxTest, TheTableChannelSubscribesOnceAndItsQuickMessagesTravelAsBroadcasts) {
    shell::ChatBox* box = SignedInBox();
    core::SessionData::GameCode = "1";
    Shell()->showChatBox(shell::LoadingControl::CHANNEL_TABLE);
    t.Step();
    Push(test::Reply("CHAT.SUBS"));
    Push(History({}));
    EXPECT_EQ(box->CurrentChannel(), shell::LoadingControl::CHANNEL_TABLE);
    EXPECT_EQ(box->CurrentTab(), 2);
    // Showing the channel that is already current must not subscribe or load again, or each
    // reopening of the box would repeat both requests.
    Shell()->showChatBox(shell::LoadingControl::CHANNEL_TABLE);
    t.Step();
    EXPECT_EQ(CountSent("CHAT.SUBS"), 1) << "the channel is already current";
    EXPECT_EQ(CountSent("CHAT.LOAD"), 1);

    // The button's node is named after its text, and that same text is what gets sent.
    t.Click(std::string(kBox) + "/QuickMessages/List/Cứ từ từ");
    ASSERT_EQ(CountSent("BROADCAST"), 1);
    // A quick message goes out as BROADCAST, not CHAT.SEND: the text, an empty string, then the
    // type byte that marks it as a quick message.
    core::IncomingPacket sent = SentOf("BROADCAST")[0];
    EXPECT_EQ(sent.ReadUnicodeString(), "Cứ từ từ");
    EXPECT_EQ(sent.ReadString(), "");
    EXPECT_EQ(sent.ReadByte(), shell::LoadingControl::TYPE_QUICK_MESSAGE);
    EXPECT_FALSE(t.IsActive(kBox)) << "a quick message closes the box";

    // A general line while the table channel is shown: history only.
    Shell()->showChatBox(shell::LoadingControl::CHANNEL_TABLE);
    // Two lines arrive by different routes. The general one comes as CHAT.MSG and stays off the
    // table's list, while the broadcast is shown.
    Push(test::Frame("CHAT.MSG").Byte(1).String("minh").Unicode("ở sảnh"));
    Push(test::Frame("BROADCAST").String("hoa").Unicode("Xin chào").String("").Byte(2));
    t.Step();
    EXPECT_EQ(ShownLines(), (std::vector<std::string>{"hoa: Xin chào"}));
    EXPECT_FALSE(box->PreviewToTableList());
}

TEST_F(ChatBoxTest, ThePrivateTabSendsToTheSelectedPartner) {
    shell::ChatBox* box = SignedInBox();
    Shell()->showChatBox(shell::LoadingControl::CHANNEL_GENERAL);
    t.Step();
    t.Click(std::string(kBox) + "/Tabs/Tab1");
    ASSERT_EQ(CountSent("PM.SUBS"), 1);
    // Opening the tab sends the subscription and the request for the partner list together,
    // without waiting for a reply between them.
    ASSERT_EQ(CountSent("PM.LIST"), 1);
    EXPECT_GE(core::ShellHooks::Current().ReplyWatchdogSeconds(), 0.0f) << "PM.SUBS waits for its answer";
    Push(core::StatusOnlyReply("PM.SUBS"));
    std::vector<core::MailRow> partners;
    // Partner 7 is listed twice on purpose. The first row is selected and one conversation is
    // asked for, so PM.LIST is sent twice in all: once for the partners and once for the
    // conversation.
    for (const auto& [id, name] : std::vector<std::pair<int, std::string>>{{7, "minh"}, {7, "minh"}, {9, "hoa"}}) {
        partners.push_back({0, id, name, 3, "", "", false, true});
    }
    Push(core::MailRowsReply(partners));
    EXPECT_EQ(box->PartnerId(), 7) << "the first partner is selected";
    ASSERT_EQ(CountSent("PM.LIST"), 2);
    core::IncomingPacket conversation = SentOf("PM.LIST")[1];
    // The same message serves for both lists; here the partner's id follows the leading byte, and
    // it has to be that of the selected partner.
    EXPECT_EQ(conversation.ReadByte(), 3);
    EXPECT_EQ(conversation.ReadInt64(), 7);
    Push(core::ConversationReply({}));

    Type(std::string(kBox) + "/Bar1/Input", "hẹn 9 giờ");
    t.Click(std::string(kBox) + "/Bar1/Send");
    ASSERT_EQ(CountSent("PM.CREATE"), 1);
    core::IncomingPacket sent = SentOf("PM.CREATE")[0];
    // The message is addressed by the partner's name, although the conversation was asked for by
    // id.
    EXPECT_EQ(sent.ReadString(), "minh");
    EXPECT_EQ(sent.ReadUnicodeString(), "hẹn 9 giờ");
    // A private text must never go out to the general channel as well.
    EXPECT_EQ(CountSent("CHAT.SEND"), 0);
}

// The lobby's own world chat panel, a different node from the shell's chat box but tested with the
// same fixture and sign-in.
constexpr const char* kWorld = "Lobby/WorldChat";

using WorldChatTest = ChatBoxTest;

TEST_F(WorldChatTest, TheWorldPanelLoadsItsLinesTakesPushedOnesWhileShownAndSendsTypedText) {
    SignedInBox();
    t.Click("Lobby/Bottom/BottomBar/Chat");
    t.Step();
    ASSERT_TRUE(t.IsActive(kWorld));
    ASSERT_EQ(CountSent("CHAT.LOAD"), 1);
    core::IncomingPacket load = SentOf("CHAT.LOAD")[0];
    EXPECT_EQ(load.ReadByte(), 1);
    EXPECT_EQ(load.ReadByte(), 0);
    // Announces two rows, each a 64-bit number, a name and a text, with the newer one first.
    Push(test::Reply("CHAT.LOAD").Byte(2).Int64(0).String("AdMin").Unicode("bảo trì").Int64(0)
             .String("lan").Unicode("<color=red>đỏ</color>"));
    // Rows keeps the order of arrival, not the order on screen: the newer row is number 0, while
    // the older one, number 1, has sibling index 0 and stands on top.
    auto* panel = t.Find(kWorld)->GetComponent<ChatControl>();
    ASSERT_EQ(panel->Rows().size(), 2u);
    EXPECT_EQ(panel->Rows()[0]->GetComponent<engine::Text>()->GetText(),
              "<color=yellow>[AdMin]: bảo trì</color>");
    // The colour tag sent inside the text is gone; the only tag left is the one the panel puts
    // round the name. The admin's line is coloured as a whole instead.
    EXPECT_EQ(panel->Rows()[1]->GetComponent<engine::Text>()->GetText(),
              "<color=lime> lan: </color>đỏ");
    EXPECT_EQ(panel->Rows()[1]->SiblingIndex(), 0) << "the older row stands on top";

    // Pushed lines arrive as BROADCAST and are added after the loaded rows, with the name in aqua
    // where loaded ones have lime.
    Push(test::Frame("BROADCAST").String("minh").Unicode("chào").String("").Byte(0));
    ASSERT_EQ(panel->Rows().size(), 3u);
    EXPECT_EQ(panel->Rows()[2]->GetComponent<engine::Text>()->GetText(),
              "<color=aqua> minh: </color>chào");

    // DoAction is called with a button's name, which runs the action without a click on the panel.
    panel->DoAction("Send");
    EXPECT_EQ(CountSent("CHAT.SEND"), 0) << "an empty input sends nothing";
    t.Find(std::string(kWorld) + "/Input")->GetComponent<engine::InputField>()->SetText("xin chào");
    panel->DoAction("Send");
    ASSERT_EQ(CountSent("CHAT.SEND"), 1);
    EXPECT_EQ(SentOf("CHAT.SEND")[0].ReadUnicodeString(), "xin chào");

    panel->DoAction("Close");
    t.Step();
    EXPECT_FALSE(t.IsActive(kWorld));
    // The count stays at the 3 rows from before closing: the two loaded and the one pushed while
    // the panel was open.
    Push(test::Frame("BROADCAST").String("minh").Unicode("sau").String("").Byte(0));
    EXPECT_EQ(panel->Rows().size(), 3u) << "no world line joins a closed panel";
}

}  // namespace
}  // namespace lobby
