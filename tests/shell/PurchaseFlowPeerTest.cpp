// The purchase flow against the local protocol peer over verified WSS on
// loopback: a receipt the server credits, one it refuses, one whose reply is
// lost (kept, and sent again after the next login, also across a restart of
// the shell), and the kept-receipts file itself.

#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "core/AppUtils.h"
#include "core/ServerConnection.h"
#include "core/SessionData.h"
#include "engine/DataFolder.h"
#include "engine/net/Net.h"
#include "engine/platform/PurchaseStore.h"
#include "shell/PurchaseFlow.h"
#include "tests/shell/ShellFixture.h"
#include "tools/peer/Peer.h"

namespace shell {
namespace {

using namespace std::chrono_literals;

constexpr const char* kMessage = "Shell/Dialogs/ErrorDialog/Message";
// Ends in a space because the tests append the store's transaction id, so the first purchase is
// expected to read "... Mã giao dịch LOCAL.1".
constexpr const char* kCredited =
    "Giao dịch thành công. Tài khoản của bạn được cộng 1,234,567 Gold. Mã giao dịch ";

class PurchaseFlowPeerTest : public ShellTest {
  protected:
    PurchaseFlowPeerTest() : server_(peer::Scenario::FromFile(peer::ScenarioDir() / "demo.json")) {
        // The peer is reached over wss with a test certificate, so its CA has to be trusted before
        // a test connects.
        engine::Net::Configure(peer::TrustTestCa(10));
        server_.Start();
        PurchaseFlow::SendKeptReceipts();  // nothing left of an earlier test
    }
    ~PurchaseFlowPeerTest() override {
        // The client side is dropped while the peer still runs; the default net settings come back
        // last, so the test CA does not stay trusted for later tests.
        core::AppUtils::Connection.reset();
        core::AppUtils::Connected = false;
        server_.Stop();
        engine::Net::Configure(engine::NetSettings{});
    }

    bool StepUntil(const std::function<bool()>& done, std::chrono::milliseconds limit = 10s) {
        return t.StepUntil(done, limit);
    }
    // Wants the dialog open as well as the text, so a text left behind in a closed dialog does not
    // count.
    bool MessageIs(const std::string& text) {
        return StepUntil([&] {
            return t.IsActive("Shell/Dialogs/ErrorDialog") && t.GetText(kMessage) == text;
        });
    }
    // ASSERT_TRUE returns from this helper alone: if the socket does not open in time, the test is
    // marked failed but its caller goes on, with LoggedIn still false.
    void Connect() {
        core::AppUtils::CreateConnection(server_.WebSocketUrl());
        auto* runner = t->CreateNode("ConnectRunner")->AddComponent<TestRunner>();
        runner->StartRoutine(core::AppUtils::Connection->GetSocket().Connect());
        ASSERT_TRUE(StepUntil([] { return core::AppUtils::Connection->GetSocket().IsConnected(); }))
            << t.Logs().Text();
        // No login message is exchanged; the flag, cleared by ShellTest's reset, is set by hand
        // once the socket is open.
        core::SessionData::LoggedIn = true;
    }
    // Starts the client, connects and buys `product` at the store.
    void Buy(const std::string& product) {
        StartClient();
        Connect();
        PurchaseFlow::InitializePurchasing(
            {"com.velkora.gold.20k", "com.velkora.gold.refused", "com.velkora.gold.lost"});
        // The store has to report success before the purchase starts, and the product has to be in
        // the list passed above.
        platform.purchases.SucceedInitialization();
        PurchaseFlow::BuyChipIAP(product);
        // Nothing is stepped after this, so on return the receipt has been handed over but no
        // reply has been handled yet.
        platform.purchases.CompletePurchase(product);
    }
    // Loads the file anew on each call, so the result shows what is on disk, in file order. An
    // empty result can also mean an unreadable file.
    static std::vector<std::string> KeptTransactions() {
        std::vector<std::string> ids;
        for (const KeptReceipt& kept : KeptReceipts::Load()) ids.push_back(kept.transaction_id);
        return ids;
    }
    std::string Token() const {
        const auto pending = platform.purchases.PendingPurchases();
        if (pending.empty()) return "<none pending>";
        return engine::StoreReceipt::Parse(pending.front().receipt)->purchase_token;
    }

    engine::ScopedDataFolder data_;
    peer::Peer server_;
};

TEST_F(PurchaseFlowPeerTest, ACreditedReceiptIsConfirmedOnlyAfterTheServersReply) {
    Buy("com.velkora.gold.20k");
    ASSERT_EQ(platform.purchases.PendingPurchases().size(), 1u);
    const std::string token = Token();
    EXPECT_TRUE(platform.purchases.ConfirmedTransactions().empty()) << "not before the reply";
    // The receipt is on disk before the reply, so a shell that ends while waiting still has it.
    EXPECT_EQ(KeptTransactions(), std::vector<std::string>{"LOCAL.1"});

    ASSERT_TRUE(MessageIs(std::string(kCredited) + "LOCAL.1")) << t.Logs().Text();
    EXPECT_EQ(platform.purchases.ConfirmedTransactions(), std::vector<std::string>{"LOCAL.1"});
    EXPECT_TRUE(platform.purchases.PendingPurchases().empty());
    EXPECT_TRUE(KeptTransactions().empty());
    EXPECT_FALSE(t.Logs().Contains(token)) << "no purchase token in the log";
}

TEST_F(PurchaseFlowPeerTest, ARefusedReceiptIsReportedNeverCreditedAndBlocksNoOther) {
    Buy("com.velkora.gold.refused");
    ASSERT_TRUE(MessageIs("Giao dịch đã được xử lý trước đó")) << t.Logs().Text();
    // Steps on past the refusal, so that a late credit message replacing it would be noticed.
    t.StepSeconds(0.5);
    EXPECT_EQ(t.GetText(kMessage), "Giao dịch đã được xử lý trước đó");
    EXPECT_TRUE(platform.purchases.ConfirmedTransactions().empty());
    EXPECT_EQ(platform.purchases.PendingPurchases().size(), 1u);
    EXPECT_EQ(KeptTransactions(), std::vector<std::string>{"LOCAL.1"}) << "unconfirmed, kept";

    LoadingControl::instance->showErrorPanel(false);
    t.StepSeconds(0.3);
    // The refused LOCAL.1 is still pending and kept here; the new purchase gets the next id,
    // LOCAL.2, and has to pass it.
    PurchaseFlow::BuyChipIAP("com.velkora.gold.20k");
    platform.purchases.CompletePurchase("com.velkora.gold.20k");
    ASSERT_TRUE(MessageIs(std::string(kCredited) + "LOCAL.2")) << t.Logs().Text();
    EXPECT_EQ(platform.purchases.ConfirmedTransactions(), std::vector<std::string>{"LOCAL.2"});
    EXPECT_EQ(KeptTransactions(), std::vector<std::string>{"LOCAL.1"});
}

TEST_F(PurchaseFlowPeerTest, ALostReplyKeepsTheReceiptForTheNextLoginAcrossARestart) {
    Buy("com.velkora.gold.lost");
    const std::string token = Token();
    t.StepSeconds(1.0);  // the peer cuts the link instead of answering
    EXPECT_TRUE(platform.purchases.ConfirmedTransactions().empty());
    EXPECT_EQ(KeptTransactions(), std::vector<std::string>{"LOCAL.1"});

    // A new connection and login: what goes out is read from the data
    // folder, not from memory, as after a restart.
    core::AppUtils::Connection.reset();
    Connect();
    // Connect merely sets the login flag, so the test starts the resending itself. The same
    // transaction, LOCAL.1, is credited this time.
    PurchaseFlow::SendKeptReceipts();
    ASSERT_TRUE(MessageIs(std::string(kCredited) + "LOCAL.1")) << t.Logs().Text();
    EXPECT_EQ(platform.purchases.ConfirmedTransactions(), std::vector<std::string>{"LOCAL.1"});
    EXPECT_TRUE(KeptTransactions().empty());
    EXPECT_FALSE(t.Logs().Contains(token)) << "no purchase token in the log";
}

TEST_F(PurchaseFlowPeerTest, APurchaseCompletedWhileNoShellLivesReachesTheNextShell) {
    LoadingControl* first = StartClient();
    ASSERT_NE(first, nullptr);
    Connect();
    PurchaseFlow::InitializePurchasing({"com.velkora.gold.20k"});
    platform.purchases.SucceedInitialization();
    t->Destroy(&first->GetNode());
    // The destroyed node is gone after this step, and the shell's instance and the store listener
    // with it.
    t.Step();
    ASSERT_EQ(LoadingControl::instance.Get(), nullptr);
    EXPECT_EQ(PurchaseFlow::StoreListener(), nullptr);

    PurchaseFlow::BuyChipIAP("com.velkora.gold.20k");
    platform.purchases.CompletePurchase("com.velkora.gold.20k");
    t.StepSeconds(0.3);
    EXPECT_TRUE(KeptTransactions().empty()) << "waits with the store, not with a gone shell";

    // The test neither reconnects nor initializes purchasing again: starting a shell is enough to
    // fetch the waiting purchase from the store.
    ASSERT_NE(StartClient(), nullptr);
    ASSERT_TRUE(MessageIs(std::string(kCredited) + "LOCAL.1")) << t.Logs().Text();
    EXPECT_EQ(platform.purchases.ConfirmedTransactions(), std::vector<std::string>{"LOCAL.1"});
    EXPECT_TRUE(KeptTransactions().empty());
}

TEST_F(PurchaseFlowPeerTest, AnUnreadableReceiptIsReportedAndNothingIsSent) {
    StartClient();
    Connect();
    engine::StoreReceipt good;
    good.store = "LocalStore";
    good.transaction_id = "T.9";
    good.package_name = "com.velkora.client";
    good.product_id = "com.velkora.gold.20k";
    good.purchase_token = "secret-token";
    std::string no_transaction = good.ToJson();
    // "TransactionID" is 13 characters long. Renaming the key keeps the JSON valid but leaves the
    // receipt without its id, so this case gets past the parser and fails on the missing field.
    no_transaction.replace(no_transaction.find("TransactionID"), 13, "Transaction");
    for (const std::string& receipt : {std::string("not json"), std::string("[1]"), no_transaction}) {
        // Each round expects the same text, so the previous dialog must be closed first or
        // MessageIs would succeed on the old one.
        LoadingControl::instance->showErrorPanel(false);
        t.StepSeconds(0.3);
        engine::Product product;
        product.id = "com.velkora.gold.20k";
        product.transaction_id = "T.9";
        product.receipt = receipt;
        // Calls the listener directly, which lets the test choose the receipt text instead of
        // taking the store's.
        EXPECT_EQ(PurchaseFlow::StoreListener()->ProcessPurchase(product),
                  engine::PurchaseProcessingResult::Pending)
            << "left with the store: " << receipt;
        ASSERT_TRUE(MessageIs("Giao dịch không thành công")) << receipt;
        // An unreadable receipt must not occupy the in-flight place.
        EXPECT_EQ(PurchaseFlow::ReceiptInFlight(), std::nullopt) << receipt;
        EXPECT_TRUE(KeptTransactions().empty()) << receipt;
    }
    EXPECT_FALSE(t.Logs().Contains("secret-token"));
}

TEST_F(PurchaseFlowPeerTest, TheKeptReceiptsFile) {
    EXPECT_TRUE(KeptReceipts::Keep({"T.1", "{}"}));
    EXPECT_TRUE(KeptReceipts::Keep({"T.2", "{\"a\":1}"}));
    // Keeping a known transaction again reports success but adds no entry, and T.1 stays ahead of
    // T.2.
    EXPECT_TRUE(KeptReceipts::Keep({"T.1", "{}"})) << "once per transaction";
    EXPECT_EQ(KeptTransactions(), (std::vector<std::string>{"T.1", "T.2"}));
    const auto path = data_.Path() / KeptReceipts::kFileName;
    EXPECT_EQ(std::filesystem::status(path).permissions() & std::filesystem::perms::group_read,
              std::filesystem::perms::none);
    EXPECT_TRUE(KeptReceipts::Forget("T.1"));
    EXPECT_EQ(KeptTransactions(), std::vector<std::string>{"T.2"});

    // Three ways to be broken: no JSON at all, an object where a list is expected, and a list
    // whose transaction is a number. Each loads as an empty list.
    for (const char* broken : {"not json", "{\"a\": 1}", "[{\"transaction\": 5}]"}) {
        ASSERT_TRUE(engine::DataFolder::Default().WriteFile(KeptReceipts::kFileName, broken));
        EXPECT_TRUE(KeptTransactions().empty()) << broken;
    }
}

}  // namespace
}  // namespace shell
