// The money-transfer panel: the paged player search, the transfer with its
// confirmation and refusals, and closing.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "cashier/CashierKit.h"
#include "cashier/MoneyTransferControl.h"
#include "cashier/TabSlide.h"
#include "core/PlayerSearch.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/InputField.h"
#include "engine/ui/Text.h"
#include "tests/cashier/CashierFixture.h"

namespace cashier::test {
namespace {

constexpr const char* kTransferPanel = "Shell/Panels/CashierPanels/MoneyTransferPanel";
// Joined at start-up from the constexpr path above, which is ready before any dynamic
// initialisation runs, so the order of these strings does not matter.
const std::string kForm = std::string(kTransferPanel) + "/Body/Form";
const std::string kSearch = std::string(kTransferPanel) + "/Body/Search";
constexpr const char* kTransferConfirm = "Shell/Dialogs/SimpleConfirm";

// Builds the server's answer to a player search. Entry 0 is the odd one out, online and with a
// long nick, and the rest are offline and named after their index, so SearchPage(2, 1, 0) holds
// the long nick and "player1". A previous or next page of 0 means there is no page on that side.
std::vector<std::uint8_t> SearchPage(int players, int previous, int next) {
    core::PlayerSearchPage page{.players = {}, .previous_page = previous, .next_page = next};
    for (int i = 0; i < players; ++i) {
        // The long nick has 23 characters, enough to be cut on screen: the test below expects its
        // first 15 followed by three dots.
        page.players.push_back({.user_id = 500 + i,
                                .name = i == 0 ? "a_very_long_player_nick" : "player" + std::to_string(i),
                                .avatar = 40 + i,
                                .avatar_text = "",
                                .online = i == 0});
    }
    return core::PlayerSearchReply(page);
}

class MoneyTransferPanelTest : public CashierTest {
  protected:
    // Shows the panel through its shell slot and steps 0.4 seconds, by which time the form has
    // slid to its resting place. It also serves to show the panel a second time after a close.
    MoneyTransferControl* Open() {
        shell::SetShellSlotShown(shell::ShellObject::MoneyTransferPanel, true);
        t.StepSeconds(0.4);
        return t.Get<MoneyTransferControl>(kTransferPanel);
    }
    std::vector<engine::Node*> Rows() { return Copies(kSearch + "/Rows/Row"); }
    // Lists the page number of each search sent so far, in sending order. The leading byte and the
    // search text have to be read first, because the page follows them in the frame.
    std::vector<int> PagesAsked() {
        std::vector<int> pages;
        for (core::IncomingPacket& frame : SentOf("FRIEND.LIST")) {
            frame.ReadByte();
            frame.ReadUnicodeString();
            pages.push_back(frame.ReadInt16());
        }
        return pages;
    }
};

TEST_F(MoneyTransferPanelTest, PagedPlayerSearchAndChoosingAReceiver) {
    Start();
    MoneyTransferControl* panel = Open();
    EXPECT_EQ(t.Find(kForm)->AnchoredPosition(), (engine::Vec2{0, 0}));
    t.Click(kForm + "/Find");
    EXPECT_TRUE(t.IsActive(kSearch));
    // An empty argument asks for a fresh search from page 1, while "pre" and "next" move from the
    // page on screen. With the input still blank, nothing may be sent.
    panel->SearchPlayer("");
    EXPECT_EQ(CountSent("FRIEND.LIST"), 0) << "no search text, no search";

    t.Type(kSearch + "/SearchInput", "pla");
    t.Click(kSearch + "/Go");
    core::IncomingPacket sent = LastSent("FRIEND.LIST");
    EXPECT_EQ(sent.ReadByte(), 0);
    EXPECT_EQ(sent.ReadUnicodeString(), "pla");
    // Eight entries are more than the six rows can show. The page numbers stand behind the entries
    // in the frame, so the panel has to read past the two it does not display or it would take
    // player data for page numbers.
    Answer(SearchPage(8, 0, 2));
    std::vector<engine::Node*> rows = Rows();
    ASSERT_EQ(rows.size(), 6u) << "six rows of eight entries";
    EXPECT_EQ(TextAt(rows[0], 0)->GetText(), "a_very_long_pla...");
    EXPECT_EQ(TextAt(rows[0], 1)->GetText(), "Online");
    EXPECT_EQ(TextAt(rows[1], 1)->GetText(), "Offline");
    EXPECT_EQ(rows[0]->FindChild("Marker")->GetComponent<engine::Image>()->Sprite(), "marker_online");
    EXPECT_EQ(t.GetText(kSearch + "/Page"), "1");
    // The array holds the previous, current and next page, in that order.
    EXPECT_EQ(panel->pageNumbers, (std::array<std::int32_t, 3>{0, 1, 2}))
        << "the page numbers after the eighth entry are read";

    // The first answer had previous 0, so "pre" has nowhere to go, and Next asks for page 2. That
    // answer has next 0, so "next" sends nothing either, and the empty argument starts again at
    // page 1. The pages asked are therefore 1, 2, 1.
    panel->SearchPlayer("pre");
    t.Click(kSearch + "/Next");
    Answer(SearchPage(2, 1, 0));
    EXPECT_EQ(t.GetText(kSearch + "/Page"), "2");
    panel->SearchPlayer("next");
    panel->SearchPlayer("");
    EXPECT_EQ(PagesAsked(), (std::vector<int>{1, 2, 1})) << "pre on page 1 and next on the last send nothing";
    Answer(SearchPage(2, 0, 0));

    // Row 1 of the last answer is "player1". Choosing it has to do three things together: fill in
    // the receiver, empty the search text and bring the form back in place of the search.
    Rows()[1]->GetComponent<engine::Button>()->Press();
    t.Step();
    EXPECT_EQ(t.GetInputText(kForm + "/ReceiverInput"), "player1");
    EXPECT_EQ(t.GetInputText(kSearch + "/SearchInput"), "");
    EXPECT_TRUE(t.IsActive(kForm));
    EXPECT_FALSE(t.IsActive(kSearch));
}

TEST_F(MoneyTransferPanelTest, TransferIsConfirmedAndRefusalsSayWhy) {
    Start();
    Open();
    t.Type(kForm + "/ReceiverInput", "minh");
    t.Click(kForm + "/Send");
    EXPECT_FALSE(t.IsActive(kTransferConfirm)) << "no amount: nothing happens";

    struct Case {
        const char* nick;
        const char* amount;
        const char* message;
    };
    // Each case breaks one rule only, so the message shows which check refused it: the first two
    // have a good nick, and the last has a good amount but a nick with a space and accented
    // letters.
    const Case refusals[] = {
        {"minh", "0", MoneyTransferControl::kInvalidAmountText},
        {"minh", "-5", MoneyTransferControl::kInvalidAmountText},
        {"Minh Đức", "100", MoneyTransferControl::kInvalidNickText},
    };
    auto* controller = t.Get<MoneyTransferControl>(kTransferPanel);
    for (const Case& c : refusals) {
        // ipfs[0] is the receiver and ipfs[1] the amount.
        controller->ipfs[0]->SetText(c.nick);
        controller->ipfs[1]->SetText(c.amount);
        controller->Transfer();
        t.Step();
        EXPECT_EQ(Message(), c.message) << c.nick << " / " << c.amount;
        CloseMessage();
    }
    EXPECT_EQ(CountSent("TRANSFER"), 0);

    controller->ipfs[0]->SetText("minh");
    controller->ipfs[1]->SetText("1500000");
    t.Click(kForm + "/Send");
    // The question opens in a dialog, which is given 0.3 seconds before its text is read and its
    // button clicked.
    t.StepSeconds(0.3);
    EXPECT_EQ(t.GetText(std::string(kTransferConfirm) + "/Message"),
              "Bạn có chắc chắn muốn chuyển 1,500,000 Man cho tài khoản minh?");
    // Send only raises the question; the packet has to wait for OK.
    EXPECT_EQ(CountSent("TRANSFER"), 0);
    t.Click(std::string(kTransferConfirm) + "/Buttons/Ok");
    EXPECT_FALSE(t.IsActive(kTransferConfirm)) << "OK closes the confirm box";
    core::IncomingPacket sent = LastSent("TRANSFER");
    // The amount travels as a plain 64-bit number, and the thousands separators exist only in the
    // texts shown to the player.
    EXPECT_EQ(sent.ReadString(), "minh");
    EXPECT_EQ(sent.ReadInt64(), 1500000);
    Answer(Reply("TRANSFER"));
    EXPECT_EQ(Message(), "Bạn đã chuyển thành công 1,500,000 Man cho tài khoản minh");
    EXPECT_EQ(t.GetInputText(kForm + "/AmountInput"), "");
    EXPECT_EQ(t.GetInputText(kForm + "/ReceiverInput"), "minh") << "the receiver stays";
    CloseMessage();

    // Only the amount is set again, since the receiver "minh" is still there from the transfer
    // before.
    controller->ipfs[1]->SetText("900000000");
    controller->Transfer();
    t.StepSeconds(0.3);
    t.Click(std::string(kTransferConfirm) + "/Buttons/Ok");
    Answer(Refusal("TRANSFER", "NotEnoughAmount"));
    EXPECT_EQ(Message(), "Bạn không đủ Man.") << "a transfer moves Man, not Gold";
    EXPECT_EQ(t.GetInputText(kForm + "/AmountInput"), "900000000") << "kept after a refusal";
}

TEST_F(MoneyTransferPanelTest, ClosingFromTheSearchPutsTheFormInFrontAgain) {
    Start();
    // The host is attached to the lobby, the first root of the active scene, before the panel
    // opens, so that it is there to record the closing.
    engine::Node* lobby = t->ActiveScene().Roots().front().get();
    auto* host = lobby->AddComponent<RecordingHost>();
    MoneyTransferControl* panel = Open();
    t.Type(kForm + "/AmountInput", "200");
    t.Click(kForm + "/Find");
    t.Type(kSearch + "/SearchInput", "lan");
    panel->Close();
    t.StepSeconds(0.4);
    EXPECT_FALSE(t.IsActive(kTransferPanel));
    EXPECT_EQ(host->closed, (std::vector<CashierPanel>{CashierPanel::MoneyTransfer}));
    // ActiveSelf is the node's own flag, which can be on while the panel around it is hidden.
    // Close switches the form back on and the search off, although the search was in front.
    EXPECT_TRUE(t.Find(kForm)->ActiveSelf());
    // The form is left parked on the right so that the next showing can slide it in from there.
    EXPECT_EQ(t.Find(kForm)->AnchoredPosition(), TabSlide::kRightOut);
    EXPECT_FALSE(t.Find(kSearch)->ActiveSelf());
    EXPECT_EQ(t.GetInputText(kForm + "/AmountInput"), "");
    EXPECT_EQ(t.GetInputText(kSearch + "/SearchInput"), "lan") << "the search survives a close";

    Open();
    EXPECT_EQ(t.Find(kForm)->AnchoredPosition(), (engine::Vec2{0, 0})) << "slides in from the right";
    EXPECT_EQ(panel->pageNumbers[1], 1);
}

}  // namespace
}  // namespace cashier::test
