// The top-up panel: the method list and its tabs, switching and closing,
// the gift code, SMS and SMS+ packages, the scratch card and the store's
// products, against a server played by the test over the fake socket.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "cashier/CashierKit.h"
#include "cashier/ReChargeControl.h"
#include "cashier/TabSlide.h"
#include "cashier/ToggleController.h"
#include "core/SessionData.h"
#include "engine/ui/Button.h"
#include "engine/ui/Dropdown.h"
#include "engine/ui/Image.h"
#include "engine/ui/InputField.h"
#include "engine/ui/Text.h"
#include "engine/ui/Toggle.h"
#include "tests/cashier/CashierFixture.h"

namespace cashier::test {
namespace {

constexpr const char* kTopUpPanel = "Shell/Panels/CashierPanels/TopUpPanel";
const std::string kTopUpPages = std::string(kTopUpPanel) + "/Pages";
const std::string kCard = kTopUpPages + "/CardPage";

// Builds the method list: a count byte, then a code and a title for each method. An empty vector
// gives a count of 0, the answer of a server that offers no method.
Reply Methods(const std::vector<std::pair<std::string, std::string>>& methods) {
    Reply reply("PAYMENT.LIST_EX");
    reply.Byte(static_cast<int>(methods.size()));
    for (const auto& [code, title] : methods) reply.String(code).Unicode(title);
    return reply;
}

// Builds the scratch-card data. Three pairs of card value and Gold come first: 10000 for 10000,
// 10500 for 10500 and 50000 for 52000. Then come three operators, each with the shortest and
// longest card code followed by the shortest and longest serial, so VTT takes codes of 12 to 15
// and serials of 10 to 15 characters. The note under the form comes last.
Reply CardData() {
    Reply reply("GET_SC_RECHARGE_DATA");
    // 10500 is there because it shortens to the same "10K" label as 10000, which lets a test tell
    // the label from the value behind it.
    reply.Byte(3).Int32(10000).Int32(10000).Int32(10500).Int32(10500).Int32(50000).Int32(52000);
    reply.Byte(3);
    reply.String("VTT").Unicode("Viettel").Byte(12).Byte(15).Byte(10).Byte(15).Byte(1);
    reply.String("VNM").Unicode("Vietnamobile").Byte(12).Byte(12).Byte(12).Byte(12).Byte(1);
    reply.String("GMB").Unicode("Gmobile").Byte(12).Byte(12).Byte(12).Byte(12).Byte(1);
    reply.Unicode("Thẻ sai mệnh giá sẽ bị mất");
    return reply;
}

class TopUpPanelTest : public CashierTest {
  protected:
    // Shows the panel and answers its request for methods. The step between the two lets the panel
    // send that request first. On return the first tab is already current, but its page may still
    // be sliding, so tests that need the page in place call Slide() next.
    ReChargeControl* Open(const std::vector<std::pair<std::string, std::string>>& methods) {
        shell::SetShellSlotShown(shell::ShellObject::TopUpPanel, true);
        t.Step();
        Answer(Methods(methods));
        return t.Get<ReChargeControl>(kTopUpPanel);
    }
    // Steps past a tab's slide.
    void Slide() { t.StepSeconds(TabSlide::kSwitchSeconds + 0.05); }

    // Reads the labels of the tabs in use. The child named exactly "Tab" is the template the
    // others are copied from, and tabs waiting to be destroyed are left out because they can still
    // be among the children until the world steps.
    std::vector<std::string> TabLabels() {
        std::vector<std::string> labels;
        for (const auto& child : t.Find(std::string(kTopUpPanel) + "/TabArea/TabBar/Tabs")->Children()) {
            if (child->Name() != "Tab" && child->ActiveSelf() && !child->IsDestroyPending())
                labels.push_back(TextAt(child.get(), 0)->GetText());
        }
        return labels;
    }
};

TEST_F(TopUpPanelTest, ShowingAsksForTheMethodsAndBuildsOneTabEachInUpperCase) {
    Start();
    // Set before the panel is shown, because the request sent on showing carries it as its last
    // field.
    shell::LoadingControl::instance->countryCode = "VN";
    shell::SetShellSlotShown(shell::ShellObject::TopUpPanel, true);
    t.Step();
    core::IncomingPacket request = LastSent("PAYMENT.LIST_EX");
    EXPECT_EQ(request.ReadString(), "android");
    EXPECT_EQ(request.ReadString(), core::AppUtils::AppVersion());
    EXPECT_EQ(request.ReadString(), core::AppUtils::ClientCode());
    EXPECT_EQ(request.ReadUnicodeString(), "VN");

    // The titles arrive in lower case with Vietnamese letters, so the upper-casing has to go
    // beyond ASCII: "đổi thưởng" becomes "ĐỔI THƯỞNG".
    Answer(Methods({{"CARD", "thẻ cào"}, {"GIFT", "giftcode"}, {"BANK", "đổi thưởng"}}));
    EXPECT_EQ(TabLabels(), (std::vector<std::string>{"THẺ CÀO", "GIFTCODE", "ĐỔI THƯỞNG"}));
    ReChargeControl* panel = t.Get<ReChargeControl>(kTopUpPanel);
    EXPECT_EQ(panel->currentTab(), "CARD");
    EXPECT_TRUE(t.IsActive("Shell/Panels/LoadingIndicator")) << "up while the page slides";
    EXPECT_EQ(CountSent("GET_SC_RECHARGE_DATA"), 0) << "asked once the page is in place";
    Slide();
    // shownIndex() changes when the page has arrived, while currentTab() already names the tab as
    // soon as it is chosen.
    EXPECT_EQ(panel->shownIndex(), 1);
    EXPECT_FALSE(t.IsActive("Shell/Panels/LoadingIndicator"));
    EXPECT_EQ(LastSent("GET_SC_RECHARGE_DATA").ReadString(), core::AppUtils::ClientCode());
    EXPECT_EQ(t.Find(std::string(kTopUpPanel) + "/TopBar")->AnchoredPosition(), (engine::Vec2{0, 0}));
    // The card page rests at 140 across instead of 0, so the resting place belongs to the page and
    // is not shared by all of them.
    EXPECT_EQ(t.Find(kCard)->AnchoredPosition(), (engine::Vec2{140, 0}));
    EXPECT_TRUE(panel->TabOf("CARD")->IsOn());
    EXPECT_EQ(t.Get<engine::Text>(std::string(kTopUpPanel) + "/TabArea/TabBar/Tabs/Tab-CARD/Label")
                  ->FontSize(),
              ToggleController::kOnFontSize);
}

TEST_F(TopUpPanelTest, TheGiftCodeOpenerStartsOnGiftOnceAndAShowingRebuildsTheTabs) {
    Start();
    // The flag has to be up before the panel shows. It makes GIFT the first tab although CARD
    // leads the list, and it is cleared once used, so the later showing starts on the first method
    // again.
    core::SessionData::OpenGiftCodeTab = true;
    ReChargeControl* panel = Open({{"CARD", "thẻ cào"}, {"GIFT", "giftcode"}});
    EXPECT_EQ(panel->currentTab(), "GIFT");
    EXPECT_FALSE(core::SessionData::OpenGiftCodeTab);
    Slide();
    panel->showRecharge(false);
    t.StepSeconds(0.4);
    EXPECT_FALSE(t.IsActive(kTopUpPanel));

    // The panel was hidden, not destroyed, so the pointer from the first showing is still good.
    // The new list replaces both the tabs and the title of CARD.
    Open({{"CARD", "thẻ"}, {"SMS", "sms"}});
    EXPECT_EQ(panel->currentTab(), "CARD");
    t.Step();
    EXPECT_EQ(TabLabels(), (std::vector<std::string>{"THẺ", "SMS"})) << "no tab of the first showing";
}

TEST_F(TopUpPanelTest, TheCurrentTabSendsNothingAndATabChosenAgainAsksAgain) {
    Start();
    ReChargeControl* panel = Open({{"SMS", "sms"}, {"IAP", "store"}});
    Slide();
    EXPECT_EQ(CountSent("GET_SMS_RECHARGE_DATA"), 1);
    // SMS is already the current tab, so choosing it must not repeat the request, and the count
    // stays at 1.
    panel->changeContent("SMS");
    Slide();
    EXPECT_EQ(CountSent("GET_SMS_RECHARGE_DATA"), 1);
    t.Toggle(std::string(kTopUpPanel) + "/TabArea/TabBar/Tabs/Tab-SMS");  // already on
    panel->changeContent("IAP");
    Slide();
    EXPECT_EQ(CountSent("RECHARGE_BY_IAP_ANDROID_LIST"), 1);
    EXPECT_FALSE(t.Find(kTopUpPages + "/SmsPage")->ActiveSelf()) << "the old page went left and hid";
    // Coming back from another tab asks the server again, since the earlier data is not reused.
    // That makes the second request.
    panel->changeContent("SMS");
    Slide();
    EXPECT_EQ(CountSent("GET_SMS_RECHARGE_DATA"), 2);
}

TEST_F(TopUpPanelTest, AMethodWithoutContentShowsAnEmptyPageAndClosingSlidesOnlyTheHeaders) {
    Start();
    engine::Node* lobby = t->ActiveScene().Roots().front().get();
    auto* host = lobby->AddComponent<RecordingHost>();
    // BANK has no page in this panel. The tab still becomes current, but no page is shown, which
    // is index -1, and the loading indicator does not stay up waiting for one.
    ReChargeControl* panel = Open({{"BANK", "chuyển khoản"}, {"GIFT", "giftcode"}});
    EXPECT_EQ(panel->currentTab(), "BANK");
    EXPECT_FALSE(t.IsActive("Shell/Panels/LoadingIndicator"));
    EXPECT_EQ(panel->shownIndex(), -1);
    t.Step();
    // Raised by hand, so that finding it gone afterwards shows that closing the panel also takes
    // the backdrop down.
    shell::SetShellSlotShown(ReChargeControl::kBackdropSlot, true);
    panel->showRecharge(false);
    t.StepSeconds(0.35);
    EXPECT_FALSE(t.IsActive(kTopUpPanel));
    EXPECT_FALSE(t.IsActive("Shell/Panels/Backdrop"));
    EXPECT_EQ(t.Find(std::string(kTopUpPanel) + "/TopBar")->AnchoredPosition(), TabSlide::kHeaderUp);
    EXPECT_EQ(host->closed, (std::vector<CashierPanel>{CashierPanel::TopUp}));
}

// Without an answer to the method list the header and its close button are
// on screen at once, the panel says it is waiting, and after the time-out it
// says the methods could not be loaded; an answer after that still builds
// the tabs. A list with no method says so too.
TEST_F(TopUpPanelTest, APanelWaitingForItsMethodsSaysSoAndCanAlwaysBeClosed) {
    Start();
    const std::string waiting = std::string(kTopUpPanel) + "/Waiting";
    shell::SetShellSlotShown(shell::ShellObject::TopUpPanel, true);
    // No answer is given here, so the panel is left in its waiting state.
    t.StepSeconds(0.5);
    ReChargeControl* panel = t.Get<ReChargeControl>(kTopUpPanel);
    EXPECT_EQ(t.Find(std::string(kTopUpPanel) + "/TopBar")->AnchoredPosition(), (engine::Vec2{0, 0}));
    t.Click(std::string(kTopUpPanel) + "/TopBar/Close");  // reachable: a tap would act
    EXPECT_TRUE(t.IsActive(waiting));
    EXPECT_EQ(t.GetText(waiting), panel->waitingLabel);
    t.StepSeconds(1);
    EXPECT_FALSE(t.IsActive(kTopUpPanel)) << "the close button closed the waiting panel";

    shell::SetShellSlotShown(shell::ShellObject::TopUpPanel, true);
    // The time-out counts from this second showing, and the step goes just past it so that the
    // label has changed.
    t.StepSeconds(ReChargeControl::kMethodListTimeoutSeconds + 0.1);
    EXPECT_EQ(t.GetText(waiting), panel->unavailableLabel);
    // A late answer is still used: it takes the notice away and builds the tabs.
    Answer(Methods({{"GIFT", "giftcode"}}));
    EXPECT_FALSE(t.IsActive(waiting));
    EXPECT_EQ(panel->currentTab(), "GIFT");

    panel->showRecharge(false);
    t.StepSeconds(0.4);
    // An empty list is an answer, so it gets a label of its own and not the one for a list that
    // never came.
    Open({});
    EXPECT_EQ(t.GetText(waiting), panel->noMethodLabel);
}

TEST_F(TopUpPanelTest, GiftCode) {
    Start();
    ReChargeControl* panel = Open({{"GIFT", "giftcode"}});
    Slide();
    const std::string input = kTopUpPages + "/GiftPage/GiftCodeInput";
    // The input is still empty, so the panel refuses by itself and sends nothing.
    panel->doAction("gift");
    EXPECT_EQ(Message(), kEnterGiftCodeText);
    EXPECT_EQ(CountSent("RECHARGE_BY_GIFT_CODE"), 0);
    CloseMessage();

    t.Type(input, "TET2027");
    t.Click(kTopUpPages + "/GiftPage/Submit");
    EXPECT_EQ(LastSent("RECHARGE_BY_GIFT_CODE").ReadString(), "TET2027");
    // The text of this refusal is shown to the player as the server wrote it.
    Answer(Refusal("RECHARGE_BY_GIFT_CODE", "Mã quà tặng đã được sử dụng"));
    EXPECT_EQ(Message(), "Mã quà tặng đã được sử dụng");
    CloseMessage();

    // Submitted again without typing, which works because the refusal left the code in the input.
    t.Click(kTopUpPages + "/GiftPage/Submit");
    // The server sends the Gold credited as a 64-bit number. This message prints it as it is,
    // 50000, without the separators used on the package buttons.
    Answer(Reply("RECHARGE_BY_GIFT_CODE").Int64(50000));
    EXPECT_EQ(Message(),
              "Mã quà tặng TET2027 được nạp thành công. Tài khoản của bạn được tặng 50000 Gold");
    EXPECT_EQ(t.GetInputText(input), "TET2027") << "kept until the tab is chosen again";
    EXPECT_FALSE(t.Logs().Contains("TET2027")) << "a gift code is never logged";
}

TEST_F(TopUpPanelTest, SmsPackagesOpenTheComposerWithAnEncodedLink) {
    Start();
    Open({{"SMS", "sms"}});
    Slide();
    // Each package is message body, number, Gold and price, all sent as text. The button turns the
    // order round: the first package, with 12000 then 10000, shows "10,000 VND" above "12,000
    // Gold". The second package has a number that would alter the link if it were pasted in
    // unchecked.
    Answer(Reply("GET_SMS_RECHARGE_DATA")
               .Byte(2)
               .String("NAP VK demo")
               .String("8079")
               .Unicode("12000")
               .Unicode("10000")
               .String("NAP&x=1")
               .String("80?body=")
               .Unicode("1")
               .Unicode("1"));
    std::vector<engine::Node*> buttons = Copies(kTopUpPages + "/SmsPage/Packages/Package");
    ASSERT_EQ(buttons.size(), 2u);
    EXPECT_EQ(TextAt(buttons[0], 0)->GetText(), "10,000 VND");
    EXPECT_EQ(TextAt(buttons[0], 2)->GetText(), "12,000 Gold");
    // The path finds the first copy of the package template. Its body contains spaces and must
    // reach the composer unchanged.
    t.Click(kTopUpPages + "/SmsPage/Packages/Package(Clone)");
    ASSERT_EQ(platform.urls.sms_messages.size(), 1u);
    EXPECT_EQ(platform.urls.sms_messages[0].number, "8079");
    EXPECT_EQ(platform.urls.sms_messages[0].body, "NAP VK demo");
    buttons[1]->GetComponent<engine::Button>()->Press();
    EXPECT_EQ(platform.urls.sms_messages.size(), 1u) << "a number that is no phone number opens nothing";
}

TEST_F(TopUpPanelTest, SmsPlusPackagesByTelco) {
    Start();
    ReChargeControl* panel = Open({{"SMS+", "sms plus"}});
    Slide();
    // The heading comes first, then each operator with its own count of packages. A package is
    // body, number, price and Gold, with the last two as 32-bit numbers here, not text as in the
    // plain SMS list.
    Reply reply("PAYMENT.SMS_PLUS_EX");
    reply.Unicode("heading").Byte(2);
    reply.String("VNP").Unicode("Vinaphone").Byte(1).String("NAP 1").String("8179").Int32(10000).Int32(12000);
    reply.String("VTT").Unicode("Viettel").Byte(2);
    reply.String("NAP 2").String("8279").Int32(20000).Int32(25000);
    reply.String("NAP 3").String("8379").Int32(50000).Int32(65000);
    Answer(reply);
    const std::string packages = kTopUpPages + "/SmsPlusPage/Packages/Package";
    // Only the first operator's packages are on screen, so there is one button although the reply
    // carries three packages.
    std::vector<engine::Node*> buttons = Copies(packages);
    ASSERT_EQ(buttons.size(), 1u);
    EXPECT_EQ(TextAt(buttons[0], 0)->GetText(), "10,000") << "VNP: numbers alone";
    EXPECT_EQ(TextAt(buttons[0], 2)->GetText(), "12,000");
    EXPECT_EQ(panel->selectedSmsPlusTelco(), "VNP");
    std::vector<engine::Node*> telcos = Copies(kTopUpPages + "/SmsPlusPage/Telcos/Telco");
    ASSERT_EQ(telcos.size(), 2u);
    EXPECT_TRUE(telcos[0]->GetComponent<engine::Toggle>()->IsOn());
    EXPECT_EQ(telcos[1]->GetComponent<engine::Image>()->Sprite(), "telco_vtt");

    // Switching the toggle on is enough to change the list. After the step the VNP button is gone
    // and the two VTT packages have taken its place.
    telcos[1]->GetComponent<engine::Toggle>()->SetIsOn(true);
    t.Step();
    buttons = Copies(packages);
    ASSERT_EQ(buttons.size(), 2u);
    EXPECT_EQ(TextAt(buttons[1], 0)->GetText(), "50,000 VND") << "VTT: with units";
    EXPECT_EQ(TextAt(buttons[1], 2)->GetText(), "65,000 Gold");
    panel->showSmsPlusPackages("VTT");
    t.Step();
    // The comparison is between node pointers, so equal lists mean the very same buttons and not
    // new ones with the same texts.
    EXPECT_EQ(Copies(packages), buttons) << "the telco on screen is not rebuilt";
}

TEST_F(TopUpPanelTest, ScratchCardForm) {
    Start();
    ReChargeControl* panel = Open({{"CARD", "thẻ cào"}});
    Slide();
    // Before the card data arrives no operator is selected, and that is reported ahead of the
    // empty serial and code.
    panel->doAction("card");
    EXPECT_EQ(Message(), ReChargeControl::kChooseTelcoText) << "no telco before the card data";
    CloseMessage();
    Answer(CardData());

    // Option 0 is the prompt, so denomination n of the reply is option n + 1. The labels drop the
    // last three digits: 10000 and 10500 both read "10K", and 50000 reads "50K".
    EXPECT_EQ(panel->cardValueOptions(),
              (std::vector<std::string>{"Chọn mệnh giá thẻ nạp", "10K", "10K", "50K"}));
    std::vector<engine::Node*> rows = Copies(kCard + "/Denominations/Row");
    ASSERT_EQ(rows.size(), 3u);
    EXPECT_EQ(TextAt(rows[2], 0)->GetText(), "50K");
    EXPECT_EQ(TextAt(rows[2], 1)->GetText(), "=\t52 K Gold");
    EXPECT_EQ(t.GetText(kCard + "/Note"), "Thẻ sai mệnh giá sẽ bị mất");
    // The first operator of the reply is selected without a tap, and its limits are the ones the
    // cases below run into.
    EXPECT_EQ(panel->selectedScTelco(), "VTT");
    std::vector<engine::Node*> telcos = Copies(kCard + "/TelcoScroll/Viewport/Content/Telco");
    ASSERT_EQ(telcos.size(), 3u);
    EXPECT_EQ(telcos[1]->GetComponent<engine::Image>()->Sprite(), "telco_other")
        << "an unknown operator gets the neutral logo";
    EXPECT_NE(TextAt(telcos[1], 0)->Color(), TextAt(telcos[2], 0)->Color())
        << "two unknown operators in a row get different colours";

    struct Case {
        const char* serial;
        const char* code;
        int option;
        std::string message;
    };
    // The limits are those of VTT. A serial of 9 is one too short, one of 16 is one too long, and
    // a code of 11 is one too short. The checks run in the order serial, code, denomination: the
    // first case also has a bad code, yet the message is about the serial. The last case passes
    // both lengths and fails on option 0, the prompt.
    const Case cases[] = {
        {"123456789", "1", 1, "Seri có độ dài trong khoảng 10 - 15"},
        {"1234567890123456", "123456789012", 1, "Seri có độ dài trong khoảng 10 - 15"},
        {"1234567890", "12345678901", 1, "Mã thẻ có độ dài trong khoảng 12 - 15"},
        {"1234567890", "123456789012", 0, "Vui lòng chọn mệnh giá thẻ nạp"},
    };
    auto* dropdown = t.Get<engine::Dropdown>(kCard + "/Value");
    for (const Case& c : cases) {
        t.Type(kCard + "/SerialInput", c.serial);
        t.Type(kCard + "/CodeInput", c.code);
        dropdown->ChooseOption(c.option);
        t.Click(kCard + "/Submit");
        EXPECT_EQ(Message(), c.message) << c.serial << " / " << c.code;
        CloseMessage();
        // Emptied by hand so that each case is typed into blank inputs.
        t.GetInputField(kCard + "/SerialInput")->SetText("");
        t.GetInputField(kCard + "/CodeInput")->SetText("");
    }
    EXPECT_EQ(CountSent("RECHARGE_BY_SC_EX"), 0);

    t.Type(kCard + "/SerialInput", "1234567890");
    t.Type(kCard + "/CodeInput", "123456789012");
    // Option 2 is the second denomination, 10500. Its label is the same as that of option 1, so
    // only the value sent can tell which one was chosen.
    dropdown->ChooseOption(2);
    t.Click(kCard + "/Submit");
    // The card code goes out before the serial, the reverse of the order on the form, and the
    // amount is sent as text.
    core::IncomingPacket sent = LastSent("RECHARGE_BY_SC_EX");
    EXPECT_EQ(sent.ReadString(), "VTT");
    EXPECT_EQ(sent.ReadString(), "123456789012");
    EXPECT_EQ(sent.ReadString(), "1234567890");
    EXPECT_EQ(sent.ReadString(), "10500") << "the denomination's exact value";
    EXPECT_FALSE(MessageShown()) << "nothing is said before the server answers";
    Answer(Refusal("RECHARGE_BY_SC_EX", "Thẻ không hợp lệ"));
    EXPECT_EQ(Message(), "Thẻ không hợp lệ");
    EXPECT_EQ(t.GetInputText(kCard + "/SerialInput"), "1234567890") << "kept after a refusal";
    CloseMessage();

    // The same card is sent again without retyping, since the refusal kept the inputs. Once the
    // server accepts it, both inputs are emptied so that the card is not sent twice by mistake.
    t.Click(kCard + "/Submit");
    Answer(Reply("RECHARGE_BY_SC_EX"));
    EXPECT_EQ(Message(), ReChargeControl::kCardProcessingText);
    EXPECT_EQ(t.GetInputText(kCard + "/SerialInput"), "");
    EXPECT_EQ(t.GetInputText(kCard + "/CodeInput"), "");
    EXPECT_EQ(dropdown->Value(), 2) << "the chosen denomination stays";
    EXPECT_FALSE(t.IsActive("Shell/Panels/ScratchCardIndicator"));
    EXPECT_FALSE(t.Logs().Contains("123456789012")) << "card codes are never logged";
    EXPECT_FALSE(t.Logs().Contains("1234567890")) << "serials are never logged";

    CloseMessage();
    // Leaves something in the form for the change of operator to clear. Code and serial limits
    // differ between operators, as with 10 to 15 for a VTT serial and exactly 12 for VNM.
    t.Type(kCard + "/SerialInput", "99");
    telcos[1]->GetComponent<engine::Toggle>()->SetIsOn(true);
    EXPECT_EQ(panel->selectedScTelco(), "VNM");
    EXPECT_EQ(t.GetInputText(kCard + "/SerialInput"), "") << "a new telco empties the form";
}

TEST_F(TopUpPanelTest, StoreProductsRegisterWithTheStoreAndBuyOnceItIsReady) {
    Start();
    Open({{"IAP", "cửa hàng"}});
    Slide();
    const core::IncomingPacket request = LastSent("RECHARGE_BY_IAP_ANDROID_LIST");
    core::IncomingPacket read = request;
    EXPECT_EQ(read.ReadUnicodeString(), engine::Platform::Info().app_identifier);
    // Each product is its store id, its price and its Gold, the last two as 64-bit numbers.
    Answer(Reply("RECHARGE_BY_IAP_ANDROID_LIST")
               .Byte(2)
               .Unicode("gold_20")
               .Int64(20000)
               .Int64(2000000)
               .Unicode("gold_50")
               .Int64(50000)
               .Int64(5500000));
    std::vector<engine::Node*> buttons = Copies(kTopUpPages + "/StorePage/Products/Product");
    ASSERT_EQ(buttons.size(), 2u);
    EXPECT_EQ(TextAt(buttons[1], 0)->GetText(), "50,000 VND");
    EXPECT_EQ(TextAt(buttons[1], 1)->GetText(), "5,500,000 Gold");
    // The ids from the server's list are kept in the shell and passed to the store in a single
    // initialisation, in the order received.
    EXPECT_EQ(shell::LoadingControl::instance->productIdBundle,
              (std::vector<std::string>{"gold_20", "gold_50"}));
    ASSERT_EQ(platform.purchases.initialize_requests.size(), 1u);
    EXPECT_EQ(platform.purchases.initialize_requests[0],
              (std::vector<std::string>{"gold_20", "gold_50"}));

    // The button exists as soon as the list arrives, but a press before the store is ready is
    // dropped, not queued: after initialisation just one purchase is requested, the one from the
    // second press.
    buttons[1]->GetComponent<engine::Button>()->Press();
    EXPECT_TRUE(platform.purchases.purchase_requests.empty()) << "the store is not ready yet";
    platform.purchases.SucceedInitialization();
    buttons[1]->GetComponent<engine::Button>()->Press();
    EXPECT_EQ(platform.purchases.purchase_requests, (std::vector<std::string>{"gold_50"}));
    // The store has finished the purchase, but the server has not answered for it. The transaction
    // therefore stays pending and unconfirmed, so that a paid purchase is not closed before its
    // Gold is credited.
    platform.purchases.CompletePurchase("gold_50");
    EXPECT_EQ(platform.purchases.PendingPurchases().size(), 1u)
        << "held until the server credits it";
    EXPECT_TRUE(platform.purchases.ConfirmedTransactions().empty());
}

}  // namespace
}  // namespace cashier::test
