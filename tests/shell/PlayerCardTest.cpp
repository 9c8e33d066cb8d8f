// The player card, the report and message form it opens, and the feedback
// form: what they show, what they send, and what they refuse to send.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "ShellFixture.h"
#include "core/IncomingPacket.h"
#include "core/OutgoingPacket.h"
#include "engine/net/FakeWebSocket.h"
#include "engine/ui/InputField.h"
#include "engine/ui/Text.h"
#include "shell/PlayerCard.h"
#include "shell/PlayerInfoCard.h"
#include "shell/PmControl.h"
#include "shell/ReportForm.h"

namespace shell {
namespace {

// kCard is the whole panel and kBox the card inside it, which holds the texts and buttons. kError
// is read for thanks as well as for errors, since both appear in the same dialog.
constexpr const char* kCard = "Shell/Panels/PlayerInfoCard";
constexpr const char* kBox = "Shell/Panels/PlayerInfoCard/Card";
constexpr const char* kForm = "Shell/Panels/ReportPanel";
constexpr const char* kFeedback = "Shell/Panels/FeedbackForm";
constexpr const char* kError = "Shell/Dialogs/ErrorDialog/Message";

// Runs the shell's real panels over a fake network: a test clicks, reads the frames that left
// through the socket, and pushes the server's answer back in. `net` is a member declared first, so
// the fake network is in place before the constructor starts the client and connects it.
class PlayerCardTest : public ShellTest {
  protected:
    PlayerCardTest() {
        shell = StartClient();
        socket = ConnectFake(net);
    }

    // The frames sent of one command, oldest first.
    std::vector<core::IncomingPacket> SentOf(const char* command) {
        // Building a packet from the command's name gives the id to look for. The frames are
        // parsed afresh on each call, so reading one never uses it up for a later call, and the
        // result covers everything sent since the test began, not just since the last click.
        const std::int32_t id = core::OutgoingPacket(command).CommandId();
        std::vector<core::IncomingPacket> frames;
        for (const auto& bytes : socket->Sent()) {
            core::IncomingPacket packet(bytes);
            if (packet.CommandId() == id) frames.push_back(packet);
        }
        return frames;
    }
    // The server's answer to `command`: success, or a refusal with its text.
    void Answer(const char* command, bool ok = true) {
        // The byte after the command is the status: 0 for success, 1 for a refusal, which is
        // followed by its text. The two steps give the shell time to take in the message before a
        // test looks at the result.
        core::OutgoingPacket reply(command);
        reply.WriteCommand();
        reply.WriteByte(ok ? 0 : 1);
        if (!ok) reply.WriteUnicodeString("Không gửi được");
        socket->PushMessage(reply.ToBytes());
        t.Step(2);
    }
    // Opens the card and waits 0.3 s, so that the checks see it at full size and not part-way
    // through opening. `mode` decides which buttons appear.
    void ShowCard(const std::string& nick, std::int64_t id, const std::string& mode, bool is_friend = false) {
        PlayerCard card;
        card.nick = nick;
        card.userId = id;
        card.chip = 1234567;
        card.man = 999;
        card.isFriend = is_friend;
        card.mode = mode;
        shell->showPlayerInfo(card);
        t.StepSeconds(0.3);
    }
    std::string Box(const std::string& rest) { return std::string(kBox) + "/" + rest; }
    std::string Form(const std::string& rest) { return std::string(kForm) + "/Box/" + rest; }

    engine::ScopedFakeNet net;
    LoadingControl* shell = nullptr;
    engine::FakeWebSocket* socket = nullptr;
};

TEST_F(PlayerCardTest, TheCardShowsThePlayerAndTheButtonsOfItsMode) {
    struct Case {
        const char* mode;
        bool report, friends, message, kick;
    };
    // The player's own card ("me") has none of the four buttons, an empty mode has all but Kick,
    // and "kick" has all of them.
    for (const Case& c : {Case{"me", false, false, false, false}, Case{"", true, true, true, false},
                          Case{"kick", true, true, true, true}}) {
        SCOPED_TRACE(c.mode);
        ShowCard("<color=red>lan</color>", 1234567, c.mode);
        EXPECT_TRUE(t.IsActive(kBox));
        EXPECT_EQ(t.Find(kBox)->LocalScale().x, 1.0f);
        EXPECT_EQ(t.IsActive(Box("Buttons/Report")), c.report);
        EXPECT_EQ(t.IsActive(Box("Buttons/Friend")), c.friends);
        EXPECT_EQ(t.IsActive(Box("Buttons/Message")), c.message);
        EXPECT_EQ(t.IsActive(Box("Buttons/Kick")), c.kick);
    }
    // A name is the player's own text: its tags are dropped, never obeyed.
    EXPECT_EQ(t.GetText(Box("Name")), "lan");
    EXPECT_EQ(t.GetText(Box("Status")), "Đập trúng cái hũ 20k. Hên v~ lúa");
    EXPECT_EQ(t.GetText(Box("Gold/Value")), "1,234,567");
    EXPECT_EQ(t.GetText(Box("Man/Value")), "999");
    EXPECT_EQ(t.GetText(Box("Buttons/Friend/Label")), "Thêm bạn");
    // The session keeps the name as it came, tags included; the tags are dropped just for display.
    EXPECT_EQ(core::SessionData::InfoCardUserName, "<color=red>lan</color>");

    t.Click(Box("Close"));
    t.StepSeconds(0.2);
    EXPECT_FALSE(t.IsActive(kCard));
    EXPECT_FALSE(shell->shownPlayerCard);
    // A negative number must still give a line, and the same one as 7.
    EXPECT_EQ(PlayerInfoCard::StatusLine(-3), PlayerInfoCard::StatusLine(7));
}

TEST_F(PlayerCardTest, FriendAddsOrRemovesAndTheLabelFollowsTheServer) {
    struct Case {
        bool is_friend;
        const char* command;
        const char* label_after;
    };
    // The label names the next action: after a friend is added it offers removal, and after a
    // removal it offers adding. Each row uses its own command, so exactly one frame of it is
    // expected.
    for (const Case& c : {Case{false, "FRIEND.CREATE", "Xóa bạn"}, Case{true, "FRIEND.DELETE", "Thêm bạn"}}) {
        SCOPED_TRACE(c.command);
        ShowCard("minh", 501, "", c.is_friend);
        t.Click(Box("Buttons/Friend"));
        std::vector<core::IncomingPacket> sent = SentOf(c.command);
        ASSERT_EQ(sent.size(), 1u);
        EXPECT_EQ(sent[0].ReadInt64(), 501);
        EXPECT_EQ(sent[0].ReadString(), "minh");
        t.StepSeconds(0.2);
        // The click closes the card before the server has answered. The label is then read on the
        // hidden card, and it changes on the answer, not on the click.
        EXPECT_FALSE(t.IsActive(kCard));
        Answer(c.command);
        EXPECT_EQ(t.GetText(Box("Buttons/Friend/Label")), c.label_after);
    }
}

TEST_F(PlayerCardTest, AReportGoesToTheFullNameAndTheFormRefusesEmptyOrOverlongText) {
    const std::string name = "nguyenvanhoang1990";  // 18 characters
    ShowCard(name, 77, "");
    t.Click(Box("Buttons/Report"));
    t.StepSeconds(0.3);
    EXPECT_FALSE(t.IsActive(kCard));
    ASSERT_TRUE(t.IsActive(kForm));
    // The form shows the first 15 characters and three dots. The frame below must carry all 18, so
    // the name to send cannot be taken from this label.
    EXPECT_EQ(t.GetText(Form("Recipient")), "nguyenvanhoang1...");
    EXPECT_EQ(t.GetText(Form("RecipientLabel")), "Tên tài khoản:");
    EXPECT_EQ(t.GetText(Form("Send/Label")), "Gửi tố cáo");

    t.Click(Form("Send"));
    t.StepSeconds(0.3);
    EXPECT_EQ(t.GetText(kError), ReportForm::kNoReasonText);
    // The dialog is closed between attempts so that each one is checked with a fresh message.
    shell->showErrorPanel(false);
    t.StepSeconds(0.3);
    // The text is one unit over the limit a packet string can hold. It has to be refused by the
    // form, before a packet is written.
    t.Find(std::string(kForm) + "/Box/Input")->GetComponent<engine::InputField>()->SetText(
        std::string(core::OutgoingPacket::kMaxUnicodeUnits + 1, 'a'));
    t.Click(Form("Send"));
    t.StepSeconds(0.3);
    EXPECT_EQ(t.GetText(kError), ReportForm::kTooLongText);
    EXPECT_TRUE(SentOf("REPORT_ABUSE").empty());
    shell->showErrorPanel(false);
    t.StepSeconds(0.3);

    // The overlong text is cleared first so that only the typed words are sent.
    t.Find(std::string(kForm) + "/Box/Input")->GetComponent<engine::InputField>()->SetText("");
    t.Type(Form("Input"), "chửi bậy");
    t.Click(Form("Send"));
    std::vector<core::IncomingPacket> sent = SentOf("REPORT_ABUSE");
    ASSERT_EQ(sent.size(), 1u);
    // A report carries the player's id, then the name, then the reason.
    EXPECT_EQ(sent[0].ReadInt64(), 77);
    EXPECT_EQ(sent[0].ReadString(), name);
    EXPECT_EQ(sent[0].ReadUnicodeString(), "chửi bậy");
    Answer("REPORT_ABUSE", false);  // refused: the form stays with its text
    EXPECT_TRUE(t.IsActive(kForm));
    shell->showErrorPanel(false);
    // The form still holds the text after the refusal, so a second click sends it again without
    // retyping; the success answer is what closes the form.
    t.Click(Form("Send"));
    Answer("REPORT_ABUSE");
    t.StepSeconds(0.2);
    EXPECT_FALSE(t.IsActive(kForm));

    // The message mode of the same form keeps the text and sends PM.CREATE.
    ShowCard(name, 77, "");
    t.Click(Box("Buttons/Message"));
    t.StepSeconds(0.3);
    EXPECT_EQ(t.GetText(Form("Send/Label")), "Gửi tin nhắn");
    EXPECT_EQ(t.GetText(Form("RecipientLabel")), "Người nhận");
    EXPECT_EQ(t.Find(std::string(kForm) + "/Box/Input")->GetComponent<engine::InputField>()->GetText(),
              "chửi bậy");
    t.Click(Form("Send"));
    std::vector<core::IncomingPacket> messages = SentOf("PM.CREATE");
    ASSERT_EQ(messages.size(), 1u);
    // Unlike a report, a message starts with the name and carries no id before it.
    EXPECT_EQ(messages[0].ReadString(), name);
    EXPECT_EQ(messages[0].ReadUnicodeString(), "chửi bậy");
}

// Reports and messages share one form, and the mode picks the complaint about empty text:
// kNoMessageText here, kNoReasonText for a report.
TEST_F(PlayerCardTest, AnEmptyMessageIsRefusedWithItsOwnText) {
    ShowCard("lan", 5, "");
    t.Click(Box("Buttons/Message"));
    t.StepSeconds(0.3);
    t.Click(Form("Send"));
    t.StepSeconds(0.3);
    EXPECT_EQ(t.GetText(kError), ReportForm::kNoMessageText);
    EXPECT_TRUE(SentOf("PM.CREATE").empty());
}

TEST_F(PlayerCardTest, TheFeedbackFormSendsTheCommentAndClosesEmptyOnSuccess) {
    // The feedback form is opened through the same call as a private message, with the feedback
    // recipient as its first argument.
    shell->showPmPanel(LoadingControl::kFeedbackRecipient, LoadingControl::kFeedbackTitle);
    t.StepSeconds(0.3);
    ASSERT_TRUE(t.IsActive(kFeedback));
    EXPECT_TRUE(t.IsActive(Slot(ShellObject::ModalBackdrop)));
    EXPECT_EQ(t.GetText(std::string(kFeedback) + "/Title"), "PHẢN HỒI, GÓP Ý");

    t.Click(std::string(kFeedback) + "/Send");  // empty: nothing sent, nothing said
    t.StepSeconds(0.3);
    EXPECT_TRUE(SentOf("FEEDBACK").empty());
    EXPECT_FALSE(t.IsActive("Shell/Dialogs/ErrorDialog"));

    t.Type(std::string(kFeedback) + "/Comment", "Thêm bàn Mậu Binh");
    t.Click(std::string(kFeedback) + "/Send");
    std::vector<core::IncomingPacket> sent = SentOf("FEEDBACK");
    ASSERT_EQ(sent.size(), 1u);
    EXPECT_EQ(sent[0].ReadUnicodeString(), "Thêm bàn Mậu Binh");
    // The first attempt is refused. The form has to keep the comment, since the next click on Send
    // sends it without typing it again.
    Answer("FEEDBACK", false);
    EXPECT_TRUE(t.IsActive(kFeedback)) << "a refusal keeps the form and the comment";
    shell->showErrorPanel(false);
    t.StepSeconds(0.3);

    t.Click(std::string(kFeedback) + "/Send");
    Answer("FEEDBACK");
    t.StepSeconds(0.3);
    EXPECT_FALSE(t.IsActive(kFeedback));
    EXPECT_FALSE(t.IsActive(Slot(ShellObject::ModalBackdrop)));
    // The thanks come up in the error dialog once the form and its backdrop have gone.
    EXPECT_EQ(t.GetText(kError), PmControl::kThanksText);

    shell->showErrorPanel(false);
    // Opening the form again shows an empty comment: the success cleared it. The report form
    // differs, as its text is still there when it opens for a message.
    shell->showPmPanel(LoadingControl::kFeedbackRecipient, "");
    t.StepSeconds(0.3);
    EXPECT_EQ(t.Find(std::string(kFeedback) + "/Comment")->GetComponent<engine::InputField>()->GetText(), "");
    t.Find(std::string(kFeedback) + "/Comment")->GetComponent<engine::InputField>()->SetText(
        std::string(core::OutgoingPacket::kMaxUnicodeUnits + 1, 'x'));
    t.Click(std::string(kFeedback) + "/Send");
    t.StepSeconds(0.3);
    EXPECT_EQ(t.GetText(kError), ReportForm::kTooLongText);
    // These are the refused send and its accepted repeat. Neither the empty comment nor the
    // overlong one added a frame.
    EXPECT_EQ(SentOf("FEEDBACK").size(), 2u);
}

}  // namespace
}  // namespace shell
