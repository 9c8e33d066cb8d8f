#include "engine/platform/PurchaseStore.h"

#include <sodium.h>

#include <algorithm>

#include <nlohmann/json.hpp>

#include "engine/Inbox.h"
#include "engine/JsonLimits.h"
#include "engine/Log.h"

namespace engine {
using nlohmann::json;

namespace {

std::string RandomToken() {
    unsigned char bytes[16];
    randombytes_buf(bytes, sizeof bytes);
    char hex[sizeof bytes * 2 + 1];
    sodium_bin2hex(hex, sizeof hex, bytes, sizeof bytes);
    return std::string("local-") + hex;
}

// A JSON object read from `text`, or nothing (with `error`) when `text` is not one.
std::optional<json> ObjectFromText(std::string_view text, std::string_view what,
                                   std::string* error) {
    json value = ParseBoundedJson(text);
    if (value.is_discarded() || !value.is_object()) {
        if (error) *error = std::string(what) + " is not a JSON object";
        return std::nullopt;
    }
    return value;
}

bool ReadText(const json& object, const char* key, std::string_view what, std::string& out,
              std::string* error) {
    auto it = object.find(key);
    if (it == object.end() || !it->is_string()) {
        if (error) {
            *error = std::string(what) + " has no text \"" + key + "\"";
        }
        return false;
    }
    out = it->get<std::string>();
    return true;
}

}  // namespace

std::string_view ToString(InitializationFailureReason reason) {
    switch (reason) {
        case InitializationFailureReason::PurchasingUnavailable:
            return "PurchasingUnavailable";
        case InitializationFailureReason::NoProductsAvailable:
            return "NoProductsAvailable";
        case InitializationFailureReason::AppNotKnown:
            return "AppNotKnown";
    }
    return "Unknown";
}

std::string_view ToString(PurchaseFailureReason reason) {
    switch (reason) {
        case PurchaseFailureReason::PurchasingUnavailable:
            return "PurchasingUnavailable";
        case PurchaseFailureReason::ExistingPurchasePending:
            return "ExistingPurchasePending";
        case PurchaseFailureReason::ProductUnavailable:
            return "ProductUnavailable";
        case PurchaseFailureReason::SignatureInvalid:
            return "SignatureInvalid";
        case PurchaseFailureReason::UserCancelled:
            return "UserCancelled";
        case PurchaseFailureReason::PaymentDeclined:
            return "PaymentDeclined";
        case PurchaseFailureReason::DuplicateTransaction:
            return "DuplicateTransaction";
        case PurchaseFailureReason::Unknown:
            return "Unknown";
    }
    return "Unknown";
}

std::string StoreReceipt::ToJson() const {
    json inner = {
        {"orderId", transaction_id}, {"packageName", package_name},     {"productId", product_id},
        {"purchaseState", 0},        {"purchaseToken", purchase_token},
    };
    json payload = {{"json", inner.dump()}, {"signature", ""}};
    json outer = {{"Store", store}, {"TransactionID", transaction_id}, {"Payload", payload.dump()}};
    return outer.dump();
}

std::optional<StoreReceipt> StoreReceipt::Parse(std::string_view text, std::string* error) {
    StoreReceipt receipt;
    auto outer = ObjectFromText(text, "the receipt", error);
    if (!outer) return std::nullopt;
    std::string payload_text;
    if (!ReadText(*outer, "Store", "the receipt", receipt.store, error) ||
        !ReadText(*outer, "TransactionID", "the receipt", receipt.transaction_id, error) ||
        !ReadText(*outer, "Payload", "the receipt", payload_text, error)) {
        return std::nullopt;
    }
    auto payload = ObjectFromText(payload_text, "the receipt's Payload", error);
    if (!payload) return std::nullopt;
    std::string inner_text;
    if (!ReadText(*payload, "json", "the receipt's Payload", inner_text, error)) {
        return std::nullopt;
    }
    auto inner = ObjectFromText(inner_text, "the purchase data", error);
    if (!inner) return std::nullopt;
    if (!ReadText(*inner, "packageName", "the purchase data", receipt.package_name, error) ||
        !ReadText(*inner, "productId", "the purchase data", receipt.product_id, error) ||
        !ReadText(*inner, "purchaseToken", "the purchase data", receipt.purchase_token, error)) {
        return std::nullopt;
    }
    return receipt;
}

LocalPurchaseStore::LocalPurchaseStore() : LocalPurchaseStore(Options{}) {}

LocalPurchaseStore::LocalPurchaseStore(Options options) : options_(std::move(options)) {}

LocalPurchaseStore::~LocalPurchaseStore() = default;

void LocalPurchaseStore::Deliver(std::function<void()> event) {
    // Like a real store, answer later, on the main thread. An event still in
    // the inbox when the store goes away is dropped.
    Inbox::Main().Post([alive = std::weak_ptr<int>(alive_), event = std::move(event)] {
        if (alive.lock()) event();
    });
}

void LocalPurchaseStore::Notify(std::function<void(PurchaseListener&)> call) {
    if (listener_) {
        call(*listener_);
    } else {
        waiting_.push_back(std::move(call));
    }
}

void LocalPurchaseStore::SetListener(PurchaseListener* listener) {
    listener_ = listener;
    while (listener_ && !waiting_.empty()) {
        auto call = std::move(waiting_.front());
        waiting_.pop_front();
        call(*listener_);
    }
}

void LocalPurchaseStore::SetUnavailable(std::string product_id, bool unavailable) {
    for (Product& product : products_) {
        if (product.id == product_id) product.available_to_purchase = !unavailable;
    }
    if (unavailable) {
        unavailable_.insert(std::move(product_id));
    } else {
        unavailable_.erase(product_id);
    }
}

void LocalPurchaseStore::Initialize(std::vector<ProductDefinition> products,
                                    PurchaseListener* listener) {
    definitions_ = std::move(products);
    SetListener(listener);
    if (options_.automatic) {
        auto failure = initialization_failure_;
        Deliver([this, failure] { FinishInitialization(failure); });
    }
}

void LocalPurchaseStore::FinishInitialization(std::optional<InitializationFailureReason> failure) {
    if (!failure && definitions_.empty())
        failure = InitializationFailureReason::NoProductsAvailable;
    if (failure) {
        Notify([reason = *failure](PurchaseListener& l) { l.OnInitializeFailed(reason); });
        return;
    }
    products_.clear();
    for (const ProductDefinition& definition : definitions_) {
        Product product;
        product.id = definition.id;
        product.store_specific_id = definition.id;
        product.type = definition.type;
        product.available_to_purchase = !unavailable_.contains(definition.id);
        product.title = definition.id;
        products_.push_back(std::move(product));
    }
    initialized_ = true;
    Notify([this](PurchaseListener& l) { l.OnInitialized(*this); });
}

std::optional<Product> LocalPurchaseStore::FindProduct(std::string_view id) const {
    for (const Product& product : products_) {
        if (product.id == id) return product;
    }
    return std::nullopt;
}

Product LocalPurchaseStore::ProductOrPlaceholder(std::string_view id) const {
    if (auto product = FindProduct(id)) return *product;
    Product placeholder;
    placeholder.id = std::string(id);
    placeholder.store_specific_id = placeholder.id;
    return placeholder;
}

void LocalPurchaseStore::InitiatePurchase(std::string_view product_id) {
    std::string id(product_id);
    std::optional<PurchaseFailureReason> refusal;
    auto product = FindProduct(id);
    if (!initialized_) {
        refusal = PurchaseFailureReason::PurchasingUnavailable;
    } else if (!product || !product->available_to_purchase) {
        refusal = PurchaseFailureReason::ProductUnavailable;
    } else if (std::any_of(pending_.begin(), pending_.end(),
                           [&](const Product& p) { return p.id == id; })) {
        refusal = PurchaseFailureReason::ExistingPurchasePending;
    }
    if (refusal) {
        Deliver([this, id, reason = *refusal] {
            FinishPurchase(id, PurchaseOutcome::Failure(reason));
        });
        return;
    }
    if (options_.automatic) {
        Deliver([this, id, outcome = outcome_] { FinishPurchase(id, outcome); });
    }
}

void LocalPurchaseStore::FinishPurchase(const std::string& product_id, PurchaseOutcome outcome) {
    Product product = ProductOrPlaceholder(product_id);
    if (outcome.kind != PurchaseOutcome::Kind::Succeed) {
        auto reason = outcome.kind == PurchaseOutcome::Kind::Cancel
                          ? PurchaseFailureReason::UserCancelled
                          : outcome.reason;
        Notify([product, reason](PurchaseListener& l) { l.OnPurchaseFailed(product, reason); });
        return;
    }
    StoreReceipt receipt;
    receipt.store = options_.store_name;
    receipt.transaction_id = "LOCAL." + std::to_string(next_transaction_++);
    receipt.package_name = options_.package_name;
    receipt.product_id = product.id;
    receipt.purchase_token = RandomToken();
    product.transaction_id = receipt.transaction_id;
    product.receipt = receipt.ToJson();
    Notify([this, product](PurchaseListener& l) {
        processing_transaction_ = product.transaction_id;
        processing_confirmed_ = false;
        PurchaseProcessingResult result = l.ProcessPurchase(product);
        processing_transaction_.clear();
        if (result == PurchaseProcessingResult::Pending && !processing_confirmed_) {
            pending_.push_back(product);
        } else {
            confirmed_.push_back(product.transaction_id);
        }
    });
}

void LocalPurchaseStore::ConfirmPendingPurchase(const Product& product) {
    auto it = std::find_if(pending_.begin(), pending_.end(), [&](const Product& p) {
        return p.transaction_id == product.transaction_id;
    });
    if (it == pending_.end()) {
        // The shell confirms inside ProcessPurchase, before it answers
        // Pending; that answer then finds the purchase already settled.
        if (!processing_transaction_.empty() && product.transaction_id == processing_transaction_) {
            processing_confirmed_ = true;
        } else {
            Log::Warning("A purchase was confirmed that the store does not hold as pending.");
        }
        return;
    }
    confirmed_.push_back(it->transaction_id);
    pending_.erase(it);
}

RecordingPurchaseStore::RecordingPurchaseStore()
    : LocalPurchaseStore(Options{.automatic = false}) {}

void RecordingPurchaseStore::Initialize(std::vector<ProductDefinition> products,
                                        PurchaseListener* listener) {
    std::vector<std::string> ids;
    for (const auto& product : products) ids.push_back(product.id);
    initialize_requests.push_back(std::move(ids));
    LocalPurchaseStore::Initialize(std::move(products), listener);
}

void RecordingPurchaseStore::InitiatePurchase(std::string_view product_id) {
    purchase_requests.emplace_back(product_id);
    LocalPurchaseStore::InitiatePurchase(product_id);
}

}  // namespace engine
