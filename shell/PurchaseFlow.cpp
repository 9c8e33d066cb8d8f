#include "shell/PurchaseFlow.h"

#include "engine/Log.h"
#include "engine/platform/Platform.h"

namespace shell {
namespace {

// Keeps every completed purchase pending until the server has credited it.
class PendingPurchases : public engine::PurchaseListener {
  public:
    void OnInitialized(engine::PurchaseStore&) override {}
    void OnInitializeFailed(engine::InitializationFailureReason reason) override {
        engine::Log::Warning(std::string("The store could not start (") +
                             std::string(engine::ToString(reason)) +
                             "); product buttons do nothing until it does");
    }
    engine::PurchaseProcessingResult ProcessPurchase(const engine::Product& product) override {
        engine::Log::Info("A purchase of " + product.id +
                          " is complete and stays pending until the server credits it");
        return engine::PurchaseProcessingResult::Pending;
    }
    void OnPurchaseFailed(const engine::Product& product,
                          engine::PurchaseFailureReason reason) override {
        engine::Log::Info("The purchase of " + product.id + " did not go through (" +
                          std::string(engine::ToString(reason)) + ")");
    }
};

PendingPurchases& Listener() {
    static PendingPurchases listener;
    return listener;
}

}  // namespace

bool PurchaseFlow::IsStoreReady() {
    return engine::Platform::Purchases().IsInitialized();
}

void PurchaseFlow::InitializePurchasing(const std::vector<std::string>& product_ids) {
    engine::PurchaseStore& store = engine::Platform::Purchases();
    if (store.IsInitialized()) return;
    std::vector<engine::ProductDefinition> products;
    products.reserve(product_ids.size());
    for (const std::string& id : product_ids) {
        products.push_back({id, engine::ProductType::Consumable});
    }
    store.Initialize(std::move(products), &Listener());
}

void PurchaseFlow::BuyChipIAP(std::string_view product_id) {
    engine::PurchaseStore& store = engine::Platform::Purchases();
    if (!store.IsInitialized()) {
        engine::Log::Info("A product was chosen before the store is ready; nothing is bought");
        return;
    }
    const std::optional<engine::Product> product = store.FindProduct(product_id);
    if (!product || !product->available_to_purchase) {
        engine::Log::Info("The store does not offer " + std::string(product_id) +
                          "; nothing is bought");
        return;
    }
    store.InitiatePurchase(product_id);
}

}  // namespace shell
