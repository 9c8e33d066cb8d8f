// The cashier against the local protocol peer and its demo scenario, over
// verified WSS on loopback: a gift code and a scratch card refused and then
// accepted at the top-up panel, an exchange and a cancel at the cash-out
// panel, and a confirmed money transfer.

#include <gtest/gtest.h>

#include <chrono>
#include <functional>
#include <string>
#include <vector>

#include "cashier/ReChargeControl.h"
#include "cashier/RegisterCashier.h"
#include "core/AppUtils.h"
#include "core/ServerConnection.h"
#include "core/SessionData.h"
#include "engine/net/Net.h"
#include "engine/ui/Button.h"
#include "engine/ui/Dropdown.h"
#include "engine/ui/InputField.h"
#include "tests/shell/ShellFixture.h"
#include "tools/peer/Peer.h"

namespace cashier {
namespace {

using namespace std::chrono_literals;

// Plays whole cashier flows against a protocol peer that runs inside the test and answers from a
// scenario file. The fixture starts the peer and makes the client trust its certificate; Connect
// then brings up the shell and opens the real connection. From there a test works the panels by
// node path, as a player would, and waits until the peer's answer shows on screen. Because the
// answers cross a real socket, the tests wait for a condition with a time limit instead of a fixed
// number of frames.
constexpr const char* kPanels = "Shell/Panels/CashierPanels";
constexpr const char* kMessage = "Shell/Dialogs/ErrorDialog/Message";
constexpr const char* kConfirmOk = "Shell/Dialogs/SimpleConfirm/Buttons/Ok";

class CashierPeerIntegrationTest : public shell::ShellTest {
  protected:
    CashierPeerIntegrationTest()
        : server_(peer::Scenario::FromFile(peer::ScenarioDir() / "demo.json")) {
        RegisterCashierComponents(engine::ComponentRegistry::Global());
        shell::InstallLobbyStandIn(t, shell::Cashier::Real);
        // Must come before a connection is opened: the client verifies the server's certificate,
        // so without the test authority the handshake would fail.
        engine::Net::Configure(peer::TrustTestCa(10));
        server_.Start();
    }
    // The connection goes before the server it talks to. The connection and the network settings
    // are static and outlive the fixture, so they are put back here to keep the next test from
    // inheriting them.
    ~CashierPeerIntegrationTest() override {
        core::AppUtils::Connection.reset();
        core::AppUtils::Connected = false;
        server_.Stop();
        engine::Net::Configure(engine::NetSettings{});
    }

    // Returns false when the limit passes, so a caller should assert on the result.
    bool StepUntil(const std::function<bool()>& done, std::chrono::milliseconds limit = 10s) {
        return t.StepUntil(done, limit);
    }
    bool MessageIs(const std::string& text) {
        // Text and visibility are checked together, because the label can still hold the text of
        // an earlier message while the dialog is closed.
        return StepUntil([&] { return t.IsActive("Shell/Dialogs/ErrorDialog") && t.GetText(kMessage) == text; });
    }
    void CloseMessage() {
        shell::LoadingControl::instance->showErrorPanel(false);
        t.StepSeconds(0.3);
    }
    bool Shown(const std::string& path) {
        // Rows and tabs appear only after an answer, so the path is looked up first and asked for
        // its state once it exists.
        return StepUntil([&] { return t.TryFind(path) && t.IsActive(path); });
    }
    void Confirm() {
        ASSERT_TRUE(Shown("Shell/Dialogs/SimpleConfirm"));
        // Lets the dialog finish opening before Ok is clicked.
        t.StepSeconds(0.3);
        t.Click(kConfirmOk);
    }

    void Connect() {
        StartClient();
        core::AppUtils::CreateConnection(server_.WebSocketUrl());
        // Connecting is a coroutine and needs a component to run on, so a node with a runner is
        // made for it.
        auto* runner = t->CreateNode("ConnectRunner")->AddComponent<shell::TestRunner>();
        runner->StartRoutine(core::AppUtils::Connection->GetSocket().Connect());
        ASSERT_TRUE(StepUntil([] { return core::AppUtils::Connection->GetSocket().IsConnected(); }))
            << t.Logs().Text();
        // No login takes place in these tests; the flag is set by hand once the socket is
        // connected.
        core::SessionData::LoggedIn = true;
        ASSERT_NE(t.Find(kPanels), nullptr) << t.Logs().Text();
        t.Step();
    }

    // Belongs to the fixture, so each test talks to a freshly loaded scenario and no state is
    // carried over from another test.
    peer::Peer server_;
};

TEST_F(CashierPeerIntegrationTest, TopUpByGiftCodeAndScratchCard) {
    Connect();
    const std::string panel = std::string(kPanels) + "/TopUpPanel";
    shell::SetShellSlotShown(shell::ShellObject::TopUpPanel, true);
    ASSERT_TRUE(Shown(panel + "/TabArea/TabBar/Tabs/Tab-CARD")) << t.Logs().Text();

    const std::string card = panel + "/Pages/CardPage";
    ASSERT_TRUE(Shown(card + "/TelcoScroll/Viewport/Content/Telco-VTT")) << "CARD comes first";
    t.Type(card + "/SerialInput", "10003458812");
    t.Type(card + "/CodeInput", "000000000000");
    t.Get<engine::Dropdown>(card + "/Value")->ChooseOption(3);
    t.Click(card + "/Submit");
    ASSERT_TRUE(MessageIs("Thẻ không hợp lệ hoặc đã được sử dụng"));
    // A refused card leaves the code in its field for the player to correct, while an accepted one
    // clears it, as checked further down.
    EXPECT_EQ(t.GetInputText(card + "/CodeInput"), "000000000000");
    CloseMessage();
    // Replaces the whole content, since the refused code is still in the field. The serial and the
    // value stay as entered for the second try.
    t.GetInputField(card + "/CodeInput")->SetText("512233449987");
    t.Click(card + "/Submit");
    ASSERT_TRUE(MessageIs("Hệ thống đang xử lý. Thông tin sẽ được gửi vào hòm thư của bạn."));
    EXPECT_EQ(t.GetInputText(card + "/CodeInput"), "");
    CloseMessage();

    t.Get<ReChargeControl>(panel)->changeContent("GIFT");
    // Waits for the gift page to slide in before typing into it.
    t.StepSeconds(0.4);
    const std::string gift = panel + "/Pages/GiftPage";
    t.Type(gift + "/GiftCodeInput", "SAIMA");
    t.Click(gift + "/Submit");
    ASSERT_TRUE(MessageIs("Mã quà tặng không tồn tại hoặc đã hết hạn"));
    CloseMessage();
    t.GetInputField(gift + "/GiftCodeInput")->SetText("TET2027");
    t.Click(gift + "/Submit");
    ASSERT_TRUE(MessageIs(
        "Mã quà tặng TET2027 được nạp thành công. Tài khoản của bạn được tặng 50000 Gold"));
    EXPECT_FALSE(t.Logs().Contains("512233449987")) << "no card code in the log";
    EXPECT_FALSE(t.Logs().Contains("TET2027")) << "no gift code in the log";
}

TEST_F(CashierPeerIntegrationTest, ExchangeAndCancelAtTheCashOutPanel) {
    Connect();
    const std::string panel = std::string(kPanels) + "/CashOutPanel";
    const std::string values = panel + "/Pages/CardPage/Values";
    shell::SetShellSlotShown(shell::ShellObject::CashOutPanel, true);
    // The value copies are made from the peer's catalogue, so one being visible shows that the
    // request and its answer have both gone through.
    ASSERT_TRUE(Shown(values + "/Value(Clone)")) << t.Logs().Text();
    t.StepSeconds(0.3);
    t.Click(values + "/Value(Clone)");
    Confirm();
    ASSERT_TRUE(MessageIs(
        "Yêu cầu đổi thưởng đã được ghi nhận. Thẻ sẽ được gửi vào hòm thư của bạn."));
    CloseMessage();

    t.Toggle(panel + "/TabArea/TabBar/Tabs/History");
    const std::string row = panel + "/Pages/HistoryPage/Rows/Row(Clone)";
    ASSERT_TRUE(Shown(row));
    // The exchange just made is listed as a request that can still be cancelled, which is what the
    // label of its button tells.
    EXPECT_EQ(t.GetText(row + "/Action/Label"), "HỦY");
    t.Click(row + "/Action");
    Confirm();
    ASSERT_TRUE(MessageIs("Đã hủy yêu cầu đổi thưởng, Gold đã được hoàn lại."));
    // Cell2 holds the state. It changes in the row already on screen, without another visit to the
    // tab.
    EXPECT_EQ(t.GetText(row + "/Cell2"), "Đã hủy");
    EXPECT_FALSE(t.IsActive(row + "/Action"));
}

TEST_F(CashierPeerIntegrationTest, TransferWithConfirmation) {
    Connect();
    const std::string panel = std::string(kPanels) + "/MoneyTransferPanel";
    const std::string form = panel + "/Body/Form";
    shell::SetShellSlotShown(shell::ShellObject::MoneyTransferPanel, true);
    t.StepSeconds(0.4);
    t.Click(form + "/Find");
    t.Type(panel + "/Body/Search/SearchInput", "minh");
    t.Click(panel + "/Body/Search/Go");
    ASSERT_TRUE(Shown(panel + "/Body/Search/Rows/Row(Clone)"));
    t.Click(panel + "/Body/Search/Rows/Row(Clone)");
    // Part of a nick, "minh", is enough for the search; choosing the row puts the full nick
    // "minh99" into the form.
    EXPECT_EQ(t.GetInputText(form + "/ReceiverInput"), "minh99");
    t.Type(form + "/AmountInput", "250000");
    t.Click(form + "/Send");
    Confirm();
    // The amount is typed as bare digits and grouped only in the message: 250000 becomes
    // "250,000".
    ASSERT_TRUE(MessageIs("Bạn đã chuyển thành công 250,000 Man cho tài khoản minh99"));
    CloseMessage();

    // Overwrites the receiver directly this time, without the search. The refusal has to reach the
    // dialog with the server's own words.
    t.GetInputField(form + "/ReceiverInput")->SetText("minh_anh");
    t.Type(form + "/AmountInput", "250000");
    t.Click(form + "/Send");
    Confirm();
    ASSERT_TRUE(MessageIs("Bạn không đủ Man."));
}

}  // namespace
}  // namespace cashier
