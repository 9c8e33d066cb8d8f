#pragma once

// The shell's in-app purchase flow as the top-up panel starts it: the store
// learns the product ids the server offers, a chosen product's purchase
// starts once the store is ready, and a completed purchase's receipt goes to
// the game server with RECHARGE_BY_IAP_ANDROID.
//
//   PurchaseFlow::InitializePurchasing(product_ids);   // after the product list
//   PurchaseFlow::BuyChipIAP("com.velkora.gold50");     // a product button
//   PurchaseFlow::SendKeptReceipts();                  // after every login
//
// A completed purchase stays pending with the store until the server has
// credited its receipt with a status-0 reply; only then is it confirmed. Its
// receipt is kept in the data folder (KeptReceipts) from the moment the
// store hands it over, so a reply that is lost, a connection that drops or a
// restart loses no paid purchase: the kept receipts go to the server again
// after the next login. A refused receipt shows the server's text and is
// never shown as credited; unconfirmed, it stays kept like a lost one. Receipt content (the purchase token) never goes
// to a log.
//
// The server keeps one reply handler per command, so receipts go one at a
// time: the next leaves when the one before is credited or refused.
//
// Main thread only; the store is Platform::Purchases(). The flow's state (the
// receipts queued for the server and the store's listener) belongs to the
// live shell (LoadingControl::instance, through its PurchaseFlowState): while
// no shell lives the store holds completed purchases until the next one takes
// them.

#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace engine {
class PurchaseListener;
}

namespace shell {

// A receipt the server has not credited yet.
struct KeptReceipt {
    std::string transaction_id;
    std::string receipt;  // the store's receipt text, as it came

    bool operator==(const KeptReceipt&) const = default;
};

// The kept receipts, in the data folder (written atomically, owner-only).
class KeptReceipts {
  public:
    static constexpr const char* kFileName = "kept-receipts.json";

    KeptReceipts() = delete;
    // Every kept receipt, oldest first; an unreadable file reads as none (logged).
    static std::vector<KeptReceipt> Load();
    // Adds a receipt unless one of that transaction is kept already.
    static bool Keep(const KeptReceipt& receipt);
    // Drops the receipt of that transaction; false when the file could not be written.
    static bool Forget(std::string_view transaction_id);
};

// The flow's state, held by the shell: attached while that shell is the live
// one, it is the store's listener; detached, the store keeps its events
// waiting for the next listener, so no completed purchase is dropped.
class PurchaseFlowState {
  public:
    PurchaseFlowState();
    ~PurchaseFlowState();
    PurchaseFlowState(const PurchaseFlowState&) = delete;
    PurchaseFlowState& operator=(const PurchaseFlowState&) = delete;

    void Attach();
    void Detach();

    struct Impl;  // the queue and the listener, inside PurchaseFlow.cpp
    Impl& Get() { return *impl_; }

  private:
    std::unique_ptr<Impl> impl_;
    bool attached_ = false;
};

class PurchaseFlow {
  public:
    PurchaseFlow() = delete;

    // True once the store has finished initialising.
    static bool IsStoreReady();
    // Unless the store is initialised already, registers every id as a
    // consumable product and starts the store's initialisation.
    static void InitializePurchasing(const std::vector<std::string>& product_ids);
    // Starts the purchase when the store is ready and offers the product;
    // otherwise nothing visible happens (a log line says why).
    static void BuyChipIAP(std::string_view product_id);
    // Queues every kept receipt for the server again and sends the first; the
    // post-login sequence calls it once the player is signed in.
    static void SendKeptReceipts();

    // The transaction whose receipt is with the server, if any (for tests).
    static std::optional<std::string> ReceiptInFlight();
    // The live shell's store listener, null without a shell (tests hand it purchases).
    static engine::PurchaseListener* StoreListener();
};

}  // namespace shell
