#include "engine/platform/PurchaseStore.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/Inbox.h"

namespace engine {
namespace {

// Plays the shell's part: forwards the receipt and confirms at once.
class ShellListener : public PurchaseListener {
  public:
    explicit ShellListener(PurchaseStore& store, bool confirm = true)
        : store_(store), confirm_(confirm) {}

    void OnInitialized(PurchaseStore&) override { events.push_back("initialized"); }
    void OnInitializeFailed(InitializationFailureReason reason) override {
        events.push_back("init failed " + std::string(ToString(reason)));
    }
    PurchaseProcessingResult ProcessPurchase(const Product& product) override {
        events.push_back("purchased " + product.id);
        receipts.push_back(product.receipt);
        if (confirm_) store_.ConfirmPendingPurchase(product);
        return PurchaseProcessingResult::Pending;
    }
    void OnPurchaseFailed(const Product& product, PurchaseFailureReason reason) override {
        events.push_back("failed " + product.id + " " + std::string(ToString(reason)));
    }

    std::string Last() const { return events.empty() ? "(none)" : events.back(); }

    std::vector<std::string> events;
    std::vector<std::string> receipts;

  private:
    PurchaseStore& store_;
    bool confirm_;
};

TEST(StoreReceipt, RoundTripsThroughTheNestedJsonLayout) {
    StoreReceipt receipt{"GooglePlay", "GPA.1234", "com.velkora.client", "gold_100", "tok-1"};
    const std::string text = receipt.ToJson();
    // The layout the purchase flow reads: two levels of JSON inside texts.
    auto outer = nlohmann::json::parse(text);
    ASSERT_TRUE(outer["Payload"].is_string());
    auto payload = nlohmann::json::parse(outer["Payload"].get<std::string>());
    ASSERT_TRUE(payload["json"].is_string());
    auto inner = nlohmann::json::parse(payload["json"].get<std::string>());
    EXPECT_EQ(outer["Store"], "GooglePlay");
    EXPECT_EQ(outer["TransactionID"], "GPA.1234");
    EXPECT_EQ(inner["packageName"], "com.velkora.client");
    EXPECT_EQ(inner["productId"], "gold_100");
    EXPECT_EQ(inner["purchaseToken"], "tok-1");

    auto parsed = StoreReceipt::Parse(text);
    ASSERT_TRUE(parsed.has_value());
    EXPECT_EQ(parsed->transaction_id, "GPA.1234");
    EXPECT_EQ(parsed->purchase_token, "tok-1");
}

TEST(StoreReceipt, RefusesEveryMalformedLevel) {
    auto receipt = [](nlohmann::json outer) { return outer.dump(); };
    const std::string inner_ok = R"({"packageName":"p","productId":"g","purchaseToken":"t"})";
    const std::string payload_ok = nlohmann::json{{"json", inner_ok}}.dump();
    struct Case {
        const char* what;
        std::string text;
    };
    const Case cases[] = {
        {"not json", "garbage"},
        {"not an object", "[1]"},
        {"no TransactionID", receipt({{"Store", "s"}, {"Payload", payload_ok}})},
        {"TransactionID not a text",
         receipt({{"Store", "s"}, {"TransactionID", 5}, {"Payload", payload_ok}})},
        {"no Store", receipt({{"TransactionID", "t"}, {"Payload", payload_ok}})},
        {"Payload not json", receipt({{"Store", "s"}, {"TransactionID", "t"}, {"Payload", "{"}})},
        {"Payload an object, not a text",
         receipt({{"Store", "s"}, {"TransactionID", "t"}, {"Payload", {{"json", inner_ok}}}})},
        {"json missing",
         receipt({{"Store", "s"}, {"TransactionID", "t"}, {"Payload", R"({"x":1})"}})},
        {"no productId",
         receipt(
             {{"Store", "s"},
              {"TransactionID", "t"},
              {"Payload",
               nlohmann::json{{"json", R"({"packageName":"p","purchaseToken":"t"})"}}.dump()}})},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        std::string error;
        EXPECT_FALSE(StoreReceipt::Parse(c.text, &error).has_value());
        EXPECT_FALSE(error.empty());
    }
}

class LocalStoreTest : public ::testing::Test {
  protected:
    void SetUp() override { Inbox::Main().Drain(); }
    void NextFrame() { Inbox::Main().Drain(); }

    LocalPurchaseStore store_;
    ShellListener shell_{store_};
};

TEST_F(LocalStoreTest, BuysAProductWithAReadableReceiptOnTheNextFrame) {
    store_.Initialize({{"gold_100"}, {"gold_500"}}, &shell_);
    EXPECT_FALSE(store_.IsInitialized());  // answers later, like a real store
    NextFrame();
    ASSERT_EQ(shell_.events, (std::vector<std::string>{"initialized"}));
    ASSERT_TRUE(store_.FindProduct("gold_500").has_value());
    EXPECT_TRUE(store_.FindProduct("gold_500")->available_to_purchase);
    EXPECT_FALSE(store_.FindProduct("gold_900").has_value());

    store_.InitiatePurchase("gold_500");
    EXPECT_EQ(shell_.events.size(), 1u);
    NextFrame();
    ASSERT_EQ(shell_.Last(), "purchased gold_500");
    auto receipt = StoreReceipt::Parse(shell_.receipts.back());
    ASSERT_TRUE(receipt.has_value());
    EXPECT_EQ(receipt->product_id, "gold_500");
    EXPECT_FALSE(receipt->purchase_token.empty());
    // Confirmed inside ProcessPurchase: nothing is left pending.
    EXPECT_TRUE(store_.PendingPurchases().empty());
    EXPECT_EQ(store_.ConfirmedTransactions(), (std::vector<std::string>{receipt->transaction_id}));

    store_.InitiatePurchase("gold_500");
    NextFrame();
    EXPECT_EQ(shell_.Last(), "purchased gold_500");
    EXPECT_NE(StoreReceipt::Parse(shell_.receipts.back())->transaction_id, receipt->transaction_id);
}

TEST_F(LocalStoreTest, ReportsFailuresCancelsAndRefusals) {
    store_.SetListener(&shell_);
    store_.InitiatePurchase("gold_100");  // before initialisation
    NextFrame();
    EXPECT_EQ(shell_.Last(), "failed gold_100 PurchasingUnavailable");

    store_.SetUnavailable("gold_500");
    store_.Initialize({{"gold_100"}, {"gold_500"}}, &shell_);
    NextFrame();
    EXPECT_FALSE(store_.FindProduct("gold_500")->available_to_purchase);

    struct Case {
        PurchaseOutcome outcome;
        const char* product;
        const char* event;
    };
    const Case cases[] = {
        {PurchaseOutcome::Cancelled(), "gold_100", "failed gold_100 UserCancelled"},
        {PurchaseOutcome::Failure(PurchaseFailureReason::PaymentDeclined), "gold_100",
         "failed gold_100 PaymentDeclined"},
        {PurchaseOutcome::Success(), "gold_500", "failed gold_500 ProductUnavailable"},
        {PurchaseOutcome::Success(), "nope", "failed nope ProductUnavailable"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.event);
        store_.SetOutcome(c.outcome);
        store_.InitiatePurchase(c.product);
        NextFrame();
        EXPECT_EQ(shell_.Last(), c.event);
    }
    EXPECT_TRUE(store_.ConfirmedTransactions().empty());
}

TEST_F(LocalStoreTest, InitialisationCanFailAndBeTriedAgain) {
    store_.SetInitializationFailure(InitializationFailureReason::PurchasingUnavailable);
    store_.Initialize({{"gold_100"}}, &shell_);
    NextFrame();
    EXPECT_EQ(shell_.Last(), "init failed PurchasingUnavailable");
    EXPECT_FALSE(store_.IsInitialized());
    store_.SetInitializationFailure(std::nullopt);
    store_.Initialize({}, &shell_);
    NextFrame();
    EXPECT_EQ(shell_.Last(), "init failed NoProductsAvailable");
    store_.Initialize({{"gold_100"}}, &shell_);
    NextFrame();
    EXPECT_EQ(shell_.Last(), "initialized");
}

TEST_F(LocalStoreTest, AnUnconfirmedPurchaseStaysPendingAndBlocksTheSameProduct) {
    ShellListener forgetful(store_, /*confirm=*/false);
    store_.Initialize({{"gold_100"}}, &forgetful);
    NextFrame();
    store_.InitiatePurchase("gold_100");
    NextFrame();
    ASSERT_EQ(store_.PendingPurchases().size(), 1u);
    store_.InitiatePurchase("gold_100");
    NextFrame();
    EXPECT_EQ(forgetful.Last(), "failed gold_100 ExistingPurchasePending");
    store_.ConfirmPendingPurchase(store_.PendingPurchases()[0]);
    EXPECT_TRUE(store_.PendingPurchases().empty());
    EXPECT_EQ(store_.ConfirmedTransactions().size(), 1u);
}

TEST_F(LocalStoreTest, EventsWaitForAListenerAndDieWithTheStore) {
    store_.Initialize({{"gold_100"}}, &shell_);
    NextFrame();
    store_.InitiatePurchase("gold_100");
    store_.SetListener(nullptr);  // the shell was destroyed by a restart
    NextFrame();
    EXPECT_EQ(shell_.events.size(), 1u);
    ShellListener new_shell(store_);
    store_.SetListener(&new_shell);  // the paid purchase reaches the new shell
    EXPECT_EQ(new_shell.events, (std::vector<std::string>{"purchased gold_100"}));

    {
        LocalPurchaseStore short_lived;
        ShellListener listener(short_lived);
        short_lived.Initialize({{"gold_100"}}, &listener);
    }
    NextFrame();  // the answer of a destroyed store is dropped, not run
}

TEST(RecordingPurchaseStore, AnswersOnlyWhenTold) {
    RecordingPurchaseStore store;
    ShellListener shell(store);
    store.Initialize({{"gold_100"}, {"gold_500"}}, &shell);
    EXPECT_TRUE(shell.events.empty());
    store.SucceedInitialization();
    EXPECT_EQ(shell.Last(), "initialized");

    store.InitiatePurchase("gold_100");
    store.InitiatePurchase("gold_500");
    EXPECT_EQ(shell.events.size(), 1u);
    store.CompletePurchase("gold_100");
    EXPECT_EQ(shell.Last(), "purchased gold_100");
    store.FailPurchase("gold_500", PurchaseFailureReason::UserCancelled);
    EXPECT_EQ(shell.Last(), "failed gold_500 UserCancelled");
    store.InitiatePurchase("unknown");  // refused at once
    EXPECT_EQ(shell.Last(), "failed unknown ProductUnavailable");

    EXPECT_EQ(store.initialize_requests,
              (std::vector<std::vector<std::string>>{{"gold_100", "gold_500"}}));
    EXPECT_EQ(store.purchase_requests,
              (std::vector<std::string>{"gold_100", "gold_500", "unknown"}));
    EXPECT_EQ(store.ConfirmedTransactions().size(), 1u);
    EXPECT_FALSE(store.CanRestoreTransactions());
}

}  // namespace
}  // namespace engine
