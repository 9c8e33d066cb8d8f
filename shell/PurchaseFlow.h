#pragma once

// The shell's in-app purchase flow as the top-up panel starts it: the store
// learns the product ids the server offers, and a chosen product's purchase
// starts once the store is ready.
//
//   PurchaseFlow::InitializePurchasing(product_ids);   // after the product list
//   PurchaseFlow::BuyChipIAP("com.velkora.gold50");     // a product button
//
// A completed purchase is held pending with the store: it is confirmed only
// after the game server has credited its receipt with a status-0 reply, so a
// purchase the server has not accepted is never given up. Forwarding the
// receipt to the server belongs to the shell's purchase handling; until that
// is attached, completed purchases stay pending (the store offers them again
// at the next start).
//
// Main thread only; the store is Platform::Purchases().

#include <string>
#include <string_view>
#include <vector>

namespace shell {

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
};

}  // namespace shell
