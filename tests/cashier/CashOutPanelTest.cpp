// The cash-out panel: tabs, the catalogue and the exchange, own requests and
// their cancel, all exchanges, the policy, the gift code and closing.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "cashier/CashierKit.h"
#include "cashier/ExchangeControl.h"
#include "cashier/TabSlide.h"
#include "engine/Tween.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "engine/ui/Toggle.h"
#include "tests/cashier/CashierFixture.h"

namespace cashier::test {
namespace {

// Drives the cash-out panel through its scene nodes and checks both what it shows and what it
// sends. A test starts the shell, opens the panel through its shell slot and steps time until the
// tab's page is in place, which is when that tab's request goes out. The test then answers as the
// server and reads the copies made beside the list templates. Exchanges and cancels pass through
// the shared confirm dialog, and its Ok click is what sends the packet. The node paths below are
// part of the contract: a renamed node breaks the lookups.
constexpr const char* kCashOutPanel = "Shell/Panels/CashierPanels/CashOutPanel";
const std::string kCashOutPages = std::string(kCashOutPanel) + "/Pages";
const std::string kTabs = std::string(kCashOutPanel) + "/TabArea/TabBar/Tabs";
constexpr const char* kCashOutConfirm = "Shell/Dialogs/SimpleConfirm";

// Builds the catalogue answer: a count byte with a code and a name per telco, then a count of two
// and the value pairs. In a pair the card value comes before its price, so 100000 and 120000 are
// shown as "100,000 VND" and "120,000 Gold".
Reply Catalogue(const std::vector<std::pair<std::string, std::string>>& telcos) {
    Reply reply("CASH_OUT.GET_DATA");
    reply.Byte(static_cast<int>(telcos.size()));
    for (const auto& [code, name] : telcos) reply.String(code).Unicode(name);
    reply.Byte(2).Int32(100000).Int32(120000).Int32(50000).Int32(60000);
    return reply;
}

class CashOutPanelTest : public CashierTest {
  protected:
    // Returns after a single step, while the first page is still sliding in. Tests that need the
    // CARD request or its answer must call Slide first.
    ExchangeControl* Open() {
        shell::SetShellSlotShown(shell::ShellObject::CashOutPanel, true);
        t.Step();
        return t.Get<ExchangeControl>(kCashOutPanel);
    }
    // Steps slightly past the switch time, so the slide has surely ended and the request that
    // waits for it has been sent.
    void Slide() { t.StepSeconds(TabSlide::kSwitchSeconds + 0.05); }
    std::string ConfirmText() { return t.GetText(std::string(kCashOutConfirm) + "/Message"); }
    void ConfirmOk() { t.Click(std::string(kCashOutConfirm) + "/Buttons/Ok"); }
};

TEST_F(CashOutPanelTest, OpensOnCardAndEachTabAsksForItsDataOnceInPlace) {
    Start();
    ExchangeControl* panel = Open();
    EXPECT_EQ(panel->currentTab(), "CARD");
    // The tab is chosen at once but its request waits for the slide, so the count is 0 here and 1
    // after Slide.
    EXPECT_EQ(CountSent("CASH_OUT.GET_DATA"), 0);
    Slide();
    EXPECT_EQ(panel->shownIndex(), 3);
    EXPECT_EQ(CountSent("CASH_OUT.GET_DATA"), 1);
    EXPECT_FALSE(t.GetToggle(kTabs + "/Card")->IsInteractable()) << "the chosen tab cannot be chosen again";

    // A tab goes by two names: the toggle's node name, such as "History", and the key the panel
    // works with, here "HIS". The page number is an index and does not follow the order of the
    // tabs.
    struct Case {
        const char* tab;
        const char* key;
        const char* command;
        int page;
    };
    const Case cases[] = {
        {"History", "HIS", "CASH_OUT.GET_HISTORY", 4},
        {"List", "LIST", "CASH_OUT.GET_HISTORY_ALL", 5},
        {"Rule", "RULE", "CASH_OUT.GET_POLICY", 2},
    };
    // Each pass leaves its tab chosen, so the next toggle is a real change. A count of 1 after the
    // slide shows that one switch sends one request.
    for (const Case& c : cases) {
        t.Toggle(kTabs + "/" + c.tab);
        EXPECT_EQ(panel->currentTab(), c.key);
        Slide();
        EXPECT_EQ(panel->shownIndex(), c.page) << c.key;
        EXPECT_EQ(CountSent(c.command), 1) << c.key;
    }
    // RULE is the last case of the loop and therefore still the chosen tab.
    panel->changeContent("RULE");
    Slide();
    EXPECT_EQ(CountSent("CASH_OUT.GET_POLICY"), 1) << "the chosen tab again sends nothing";
    EXPECT_EQ(LastSent("CASH_OUT.GET_HISTORY").ReadByte(), 1);

    t.Toggle(kTabs + "/Shop");
    Slide();
    EXPECT_EQ(panel->shownIndex(), 6);
    // The single request counted here is the one the LIST tab sent in the loop above.
    EXPECT_EQ(CountSent("CASH_OUT.GET_HISTORY_ALL"), 1) << "SHOP shows no exchange rows, so asks for none";
}

TEST_F(CashOutPanelTest, CatalogueExchangeWithConfirmation) {
    Start();
    ExchangeControl* panel = Open();
    Slide();
    // VTT has a look of its own and VNM has none, so one answer covers both ways of drawing a
    // telco button.
    Answer(Catalogue({{"VTT", "Viettel"}, {"VNM", "Vietnamobile"}}));
    // The first telco of the answer is selected without a click.
    EXPECT_EQ(panel->selectedTelco(), "VTT");
    std::vector<engine::Node*> telcos = Copies(kCashOutPages + "/CardPage/Telcos/Telco");
    ASSERT_EQ(telcos.size(), 2u);
    EXPECT_EQ(telcos[0]->GetComponent<engine::Image>()->Sprite(), "telco_vtt");
    EXPECT_EQ(TextAt(telcos[0], 0)->GetText(), "Viettel");
    EXPECT_EQ(TextAt(telcos[0], 0)->Color(), engine::Color::FromRgba8(246, 124, 42));
    // The answer did carry the name "Vietnamobile", so the empty text proves that the name is not
    // written for such a code.
    EXPECT_EQ(TextAt(telcos[1], 0)->GetText(), "") << "an unknown operator keeps the template's label";
    std::vector<engine::Node*> values = Copies(kCashOutPages + "/CardPage/Values/Value");
    ASSERT_EQ(values.size(), 2u);
    // The price is the first text of a value button and the card value the second, the reverse of
    // their order in the packet.
    EXPECT_EQ(TextAt(values[0], 0)->GetText(), "120,000 Gold");
    EXPECT_EQ(TextAt(values[0], 1)->GetText(), "100,000 VND");
    EXPECT_TRUE(t->Tweens().IsTweening(values[0])) << "the value buttons shake for the new telco";

    // Leaving CARD and coming back makes the panel ask for the catalogue again, which lets a
    // second, shorter answer replace the first.
    panel->changeContent("HIS");
    Slide();
    panel->changeContent("CARD");
    // Checked before Slide: the selection is dropped by changeContent itself and not by the answer
    // that follows.
    EXPECT_EQ(panel->selectedTelco(), "") << "cleared when CARD is chosen";
    Slide();
    Answer(Catalogue({{"VNP", "Vinaphone"}}));
    EXPECT_EQ(Copies(kCashOutPages + "/CardPage/Telcos/Telco").size(), 1u) << "none left from the first";
    EXPECT_EQ(panel->selectedTelco(), "VNP");
    // Selecting VNP on arrival starts a shake of its own. It has to run out first, or the check
    // below would see that one.
    t.StepSeconds(0.3);
    panel->selectTelco("VNP");
    EXPECT_FALSE(t->Tweens().IsTweening(Copies(kCashOutPages + "/CardPage/Values/Value")[0]))
        << "the same telco again does not shake them";

    // Looks the button up again, because the pointers in `values` were taken before the second
    // catalogue arrived.
    Copies(kCashOutPages + "/CardPage/Values/Value")[0]->GetComponent<engine::Button>()->Press();
    t.StepSeconds(0.3);
    // The question groups the digits of the price but not of the card value: 120000 reads
    // "120,000" while 100000 stays "100000".
    EXPECT_EQ(ConfirmText(),
              "Bạn có chắc chắn muốn dùng 120,000 Gold đổi thẻ Vinaphone\nmệnh giá 100000VND?");
    EXPECT_EQ(CountSent("CASH_OUT.EXCHANGE_ITEM"), 0) << "nothing before the player confirms";
    ConfirmOk();
    core::IncomingPacket sent = LastSent("CASH_OUT.EXCHANGE_ITEM");
    EXPECT_EQ(sent.ReadString(), "VNP");
    // The packet carries the card value, 100000, and not the price of 120000 Gold.
    EXPECT_EQ(sent.ReadInt32(), 100000);
    Answer(Reply("CASH_OUT.EXCHANGE_ITEM").Unicode("Yêu cầu đã được ghi nhận"));
    EXPECT_EQ(Message(), "Yêu cầu đã được ghi nhận");
}

TEST_F(CashOutPanelTest, OwnRequestsAndCancel) {
    Start();
    ExchangeControl* panel = Open();
    Slide();
    panel->changeContent("HIS");
    Slide();
    // An entry holds the card, its state, the time, a message and the request id. The three
    // entries cover a waiting, a cancelled and a successful request, which differ in what their
    // Action button does.
    Answer(Reply("CASH_OUT.GET_HISTORY")
               .Byte(3)
               .Unicode("Viettel 100K").Unicode("Đang chờ").Unicode("12:00").Unicode("").Int32(71)
               .Unicode("Vinaphone 50K").Unicode("Đã hủy").Unicode("11:00").Unicode("").Int32(70)
               .Unicode("Mobifone 20K").Unicode("Thành công").Unicode("10:00").Unicode("Seri 123").Int32(69));
    std::vector<engine::Node*> rows = Copies(kCashOutPages + "/HistoryPage/Rows/Row");
    ASSERT_EQ(rows.size(), 3u);
    // The row number is counted from 1 by the panel and is not in the answer, so the packet's
    // fields begin at text 1.
    EXPECT_EQ(TextAt(rows[0], 0)->GetText(), "1");
    EXPECT_EQ(TextAt(rows[0], 3)->FontSize(), 30);
    engine::Node* cancel = rows[0]->FindChild("Action");
    EXPECT_TRUE(cancel->ActiveSelf());
    EXPECT_EQ(TextAt(cancel, 0)->GetText(), ExchangeControl::kCancelLabel);
    EXPECT_EQ(cancel->GetComponent<engine::Image>()->Sprite(), "button_cancel");
    EXPECT_FALSE(rows[1]->FindChild("Action")->ActiveSelf()) << "a cancelled request has no button";

    // On a successful request the same button opens the entry's message, "Seri 123", instead of
    // asking for a cancel.
    rows[2]->FindChild("Action")->GetComponent<engine::Button>()->Press();
    t.Step();
    EXPECT_EQ(Message(), "Seri 123");
    CloseMessage();

    cancel->GetComponent<engine::Button>()->Press();
    // Gives the confirm dialog time to open before its text is read and Ok is clicked.
    t.StepSeconds(0.3);
    EXPECT_EQ(ConfirmText(), "Bạn có chắc chắn muốn hủy yêu cầu đổi thưởng thẻ Viettel 100K không?");
    ConfirmOk();
    // The id of the entry is sent, 71, and not the row number 1.
    EXPECT_EQ(LastSent("CASH_OUT.CANCEL").ReadInt32(), 71);
    // This answer holds only a text and no id, so the panel itself has to know which row the
    // cancel was for.
    Answer(Reply("CASH_OUT.CANCEL").Unicode("Đã hủy yêu cầu"));
    EXPECT_EQ(Message(), "Đã hủy yêu cầu");
    // The row is changed in place, so the pointers taken before the answer still serve: text 2 is
    // the state, after the number and the card.
    EXPECT_EQ(TextAt(rows[0], 2)->GetText(), ExchangeControl::kCancelledText);
    EXPECT_FALSE(cancel->ActiveSelf());
    EXPECT_EQ(Copies(kCashOutPages + "/HistoryPage/Rows/Row").size(), 3u) << "the row stays";
}

TEST_F(CashOutPanelTest, AllExchangesAndPolicyRows) {
    Start();
    ExchangeControl* panel = Open();
    Slide();
    panel->changeContent("LIST");
    Slide();
    // Four texts follow the count. With the row number in front, the last of them, the time,
    // becomes text 4.
    Answer(Reply("CASH_OUT.GET_HISTORY_ALL").Byte(1).Unicode("minh").Unicode("Viettel").Unicode("100,000").Unicode("12:00"));
    std::vector<engine::Node*> rows = Copies(kCashOutPages + "/ListPage/Rows/Row");
    ASSERT_EQ(rows.size(), 1u);
    EXPECT_EQ(TextAt(rows[0], 0)->GetText(), "1");
    EXPECT_EQ(TextAt(rows[0], 4)->GetText(), "12:00");

    panel->changeContent("RULE");
    Slide();
    // The note comes before the count, and a row is five texts without a count of its own.
    Answer(Reply("CASH_OUT.GET_POLICY")
               .Unicode("Phí đổi thưởng theo cấp VIP")
               .Byte(2)
               .Unicode("VIP 0").Unicode("0").Unicode("Không thể đổi thưởng").Unicode("Không thể đổi thưởng").Unicode("-1")
               .Unicode("VIP 1").Unicode("100").Unicode("20,000").Unicode("500,000").Unicode("5"));
    rows = Copies(kCashOutPages + "/RulePage/Rows/Row");
    ASSERT_EQ(rows.size(), 2u);
    EXPECT_EQ(t.GetText(kCashOutPages + "/RulePage/Note"), "Phí đổi thưởng theo cấp VIP");
    // Both the "Không thể đổi thưởng" texts and the "-1" are shown as "N/A", while an ordinary
    // last field gets a percent sign: "5" becomes "5%".
    EXPECT_EQ(TextAt(rows[0], 2)->GetText(), "N/A");
    EXPECT_EQ(TextAt(rows[0], 3)->GetText(), "N/A");
    EXPECT_EQ(TextAt(rows[0], 4)->GetText(), "N/A");
    EXPECT_EQ(TextAt(rows[1], 2)->GetText(), "20,000");
    EXPECT_EQ(TextAt(rows[1], 4)->GetText(), "5%");
}

TEST_F(CashOutPanelTest, GiftCodeAndClosing) {
    Start();
    engine::Node* lobby = t->ActiveScene().Roots().front().get();
    // The host sits on the lobby's root node and is added before the panel opens, so it is in
    // place when the close is reported.
    auto* host = lobby->AddComponent<RecordingHost>();
    ExchangeControl* panel = Open();
    Slide();
    panel->changeContent("SHOP");
    Slide();
    t.Type(kCashOutPages + "/ShopPage/GiftCodeInput", "XUAN27");
    t.Click(kCashOutPages + "/ShopPage/Submit");
    EXPECT_EQ(LastSent("RECHARGE_BY_GIFT_CODE").ReadString(), "XUAN27");
    // The answer carries only the amount. The code named in the message must come from the panel's
    // own side, and the amount is printed ungrouped, as 20000.
    Answer(Reply("RECHARGE_BY_GIFT_CODE").Int64(20000));
    EXPECT_EQ(Message(), "Mã quà tặng XUAN27 được sử dụng thành công. Tài khoản của bạn được tặng 20000 Gold");
    CloseMessage();

    t.Click(std::string(kCashOutPanel) + "/TopBar/Close");
    // The panel is hidden only after its closing animation, so time has to pass before it counts
    // as inactive.
    t.StepSeconds(0.35);
    EXPECT_FALSE(t.IsActive(kCashOutPanel));
    EXPECT_EQ(host->closed, (std::vector<CashierPanel>{CashierPanel::CashOut}));
    for (const char* tab : {"Card", "History", "List", "Rule"}) EXPECT_FALSE(t.IsOn(kTabs + "/" + tab)) << tab;
    EXPECT_TRUE(t.IsOn(kTabs + "/Shop")) << "SHOP keeps its state";
    // Closing also moves the shown page out to the right, instead of leaving it in the middle.
    EXPECT_EQ(t.Find(kCashOutPages + "/ShopPage")->AnchoredPosition(), TabSlide::kRightOut);

    // Closed at once after opening, before any page is in place: only the frame moves.
    Open();
    panel->showExcharge(false);
    t.StepSeconds(0.35);
    EXPECT_FALSE(t.IsActive(kCashOutPanel));
    // The host is told of the early close as well, which makes two closes in this test.
    EXPECT_EQ(host->closed.size(), 2u);
}

}  // namespace
}  // namespace cashier::test
