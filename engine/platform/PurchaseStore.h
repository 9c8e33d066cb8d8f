#pragma once

// The in-app purchase service, as the shell's purchase flow uses it: register
// consumable products, start a purchase, receive the completed purchase with
// the store's receipt, forward it to the game server, confirm it.
//
// Events reach the listener on the main thread. The listener may change (the
// shell is made anew after a restart while the store stays initialised):
// events that arrive while no listener is set wait for the next one, so a paid
// purchase is never dropped.
//
// The desktop has no real store. LocalPurchaseStore is a store of our own for
// development and tests: it lists the registered products, answers purchases
// as it is told (success, failure, cancel) on the next frame, and makes
// receipts in the layout the real store uses (see StoreReceipt).
// RecordingPurchaseStore answers only when a test tells it to.

#include <deque>
#include <functional>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

enum class ProductType { Consumable, NonConsumable, Subscription };

struct ProductDefinition {
    std::string id;
    ProductType type = ProductType::Consumable;
};

struct Product {
    std::string id;
    std::string store_specific_id;
    ProductType type = ProductType::Consumable;
    bool available_to_purchase = false;
    std::string title;
    std::string price_text;
    // Set on a purchased product: the store's receipt text and transaction id.
    std::string receipt;
    std::string transaction_id;
};

enum class InitializationFailureReason { PurchasingUnavailable, NoProductsAvailable, AppNotKnown };

enum class PurchaseFailureReason {
    PurchasingUnavailable,
    ExistingPurchasePending,
    ProductUnavailable,
    SignatureInvalid,
    UserCancelled,
    PaymentDeclined,
    DuplicateTransaction,
    Unknown,
};

// The reason's name, as log lines print it ("UserCancelled").
std::string_view ToString(InitializationFailureReason reason);
std::string_view ToString(PurchaseFailureReason reason);

enum class PurchaseProcessingResult { Complete, Pending };

// The receipt of a completed purchase: a JSON object text with "Store",
// "TransactionID" and "Payload"; "Payload" is a JSON object text whose "json"
// is a JSON object text with "packageName", "productId" and "purchaseToken".
struct StoreReceipt {
    std::string store;
    std::string transaction_id;
    std::string package_name;
    std::string product_id;
    std::string purchase_token;

    std::string ToJson() const;
    // Reads a receipt text; nothing (with `error` saying what was wrong) when
    // any level is not a JSON object or a key is missing or not a text.
    static std::optional<StoreReceipt> Parse(std::string_view text, std::string* error = nullptr);
};

class PurchaseStore;

class PurchaseListener {
  public:
    virtual ~PurchaseListener() = default;
    virtual void OnInitialized(PurchaseStore& store) = 0;
    virtual void OnInitializeFailed(InitializationFailureReason reason) = 0;
    // A completed purchase; `product.receipt` holds its receipt. Answer
    // Pending to confirm it later with ConfirmPendingPurchase.
    virtual PurchaseProcessingResult ProcessPurchase(const Product& product) = 0;
    virtual void OnPurchaseFailed(const Product& product, PurchaseFailureReason reason) = 0;
};

class PurchaseStore {
  public:
    virtual ~PurchaseStore() = default;

    // Starts initialisation with these products; the outcome goes to `listener`.
    virtual void Initialize(std::vector<ProductDefinition> products,
                            PurchaseListener* listener) = 0;
    // Replaces the listener (null: events wait until one is set).
    virtual void SetListener(PurchaseListener* listener) = 0;
    virtual bool IsInitialized() const = 0;
    // The product of that id; nothing when the store does not list it.
    virtual std::optional<Product> FindProduct(std::string_view id) const = 0;
    virtual std::vector<Product> Products() const = 0;
    // Starts a purchase; the outcome goes to the listener.
    virtual void InitiatePurchase(std::string_view product_id) = 0;
    // Tells the store a purchase was delivered, so it is not offered again.
    virtual void ConfirmPendingPurchase(const Product& product) = 0;

    // Restoring earlier purchases exists only on Apple's store.
    virtual bool CanRestoreTransactions() const { return false; }
    virtual void RestoreTransactions(std::function<void(bool)> done) {
        if (done) done(false);
    }
};

// What LocalPurchaseStore does with the next purchases.
struct PurchaseOutcome {
    enum class Kind { Succeed, Fail, Cancel } kind = Kind::Succeed;
    PurchaseFailureReason reason = PurchaseFailureReason::PaymentDeclined;  // for Fail

    static PurchaseOutcome Success() { return {}; }
    static PurchaseOutcome Failure(PurchaseFailureReason r) { return {Kind::Fail, r}; }
    static PurchaseOutcome Cancelled() {
        return {Kind::Cancel, PurchaseFailureReason::UserCancelled};
    }
};

class LocalPurchaseStore : public PurchaseStore {
  public:
    struct Options {
        std::string store_name = "LocalStore";
        std::string package_name = "com.velkora.client";
        bool automatic = true;  // answer by itself on the next frame
    };

    LocalPurchaseStore();
    explicit LocalPurchaseStore(Options options);
    ~LocalPurchaseStore() override;

    void Initialize(std::vector<ProductDefinition> products, PurchaseListener* listener) override;
    void SetListener(PurchaseListener* listener) override;
    bool IsInitialized() const override { return initialized_; }
    std::optional<Product> FindProduct(std::string_view id) const override;
    std::vector<Product> Products() const override { return products_; }
    void InitiatePurchase(std::string_view product_id) override;
    void ConfirmPendingPurchase(const Product& product) override;

    // Development controls.
    void SetOutcome(PurchaseOutcome outcome) { outcome_ = outcome; }
    void SetInitializationFailure(std::optional<InitializationFailureReason> reason) {
        initialization_failure_ = reason;
    }
    void SetUnavailable(std::string product_id, bool unavailable = true);

    // Purchases processed as Pending and not yet confirmed.
    std::vector<Product> PendingPurchases() const { return pending_; }
    // Transaction ids confirmed so far, in order.
    const std::vector<std::string>& ConfirmedTransactions() const { return confirmed_; }

  protected:
    // Runs an event for the listener; the local store defers it to the next
    // frame through the main-thread inbox, the recording store runs it now.
    virtual void Deliver(std::function<void()> event);

    void FinishInitialization(std::optional<InitializationFailureReason> failure);
    void FinishPurchase(const std::string& product_id, PurchaseOutcome outcome);
    Product ProductOrPlaceholder(std::string_view id) const;

    Options options_;
    std::vector<ProductDefinition> definitions_;
    std::vector<Product> products_;
    std::set<std::string> unavailable_;
    bool initialized_ = false;
    PurchaseOutcome outcome_;
    std::optional<InitializationFailureReason> initialization_failure_;
    std::vector<Product> pending_;
    std::vector<std::string> confirmed_;
    int next_transaction_ = 1;
    std::string processing_transaction_;  // the purchase inside ProcessPurchase
    bool processing_confirmed_ = false;

  private:
    void Notify(std::function<void(PurchaseListener&)> call);

    PurchaseListener* listener_ = nullptr;
    std::deque<std::function<void(PurchaseListener&)>> waiting_;
    std::shared_ptr<int> alive_ = std::make_shared<int>(0);
};

// Test double: records the requests and answers only when told, at once.
class RecordingPurchaseStore : public LocalPurchaseStore {
  public:
    RecordingPurchaseStore();

    void Initialize(std::vector<ProductDefinition> products, PurchaseListener* listener) override;
    void InitiatePurchase(std::string_view product_id) override;

    void SucceedInitialization() { FinishInitialization(std::nullopt); }
    void FailInitialization(InitializationFailureReason reason) { FinishInitialization(reason); }
    // Answers the oldest open request for `product_id` (or a new one).
    void CompletePurchase(const std::string& product_id) {
        FinishPurchase(product_id, PurchaseOutcome::Success());
    }
    void FailPurchase(const std::string& product_id, PurchaseFailureReason reason) {
        FinishPurchase(product_id, PurchaseOutcome::Failure(reason));
    }

    std::vector<std::vector<std::string>> initialize_requests;  // product ids per call
    std::vector<std::string> purchase_requests;

  protected:
    void Deliver(std::function<void()> event) override { event(); }
};

}  // namespace engine
