/*
 * Carries a store purchase from the listener to the server's credit. ProcessPurchase writes the
 * receipt to the data folder, queues it on the live shell and calls SendNext, which sends one
 * receipt with OnCredited as its reply handler. OnCredited forgets the receipt, confirms the
 * purchase with the store and calls SendNext again. SendKeptReceipts joins the same path by
 * refilling the queue from the file. The queue and in_flight live only as long as the shell stays
 * attached; the file is what a later login reads back.
 */
#include "shell/PurchaseFlow.h"

#include <algorithm>
#include <deque>
#include <exception>
#include <map>

#include <nlohmann/json.hpp>

#include "core/AppUtils.h"
#include "core/IncomingPacket.h"
#include "core/OutgoingPacket.h"
#include "core/PacketError.h"
#include "core/ServerConnection.h"
#include "engine/DataFolder.h"
#include "engine/JsonLimits.h"
#include "engine/Log.h"
#include "engine/platform/Platform.h"
#include "shell/LoadingControl.h"

namespace shell {
namespace {

using nlohmann::json;

constexpr const char* kFailedText = "Giao dịch không thành công";

// ---- the kept receipts ----------------------------------------------------------------

bool Save(const std::vector<KeptReceipt>& receipts) {
    json list = json::array();
    for (const KeptReceipt& kept : receipts) {
        list.push_back({{"transaction", kept.transaction_id}, {"receipt", kept.receipt}});
    }
    const engine::DataFolder& folder = engine::DataFolder::Default();
    if (!folder.EnsureRoot() || !folder.WriteFile(KeptReceipts::kFileName, list.dump(), 0600)) {
        engine::Log::Error("The receipts waiting for the server could not be stored");
        return false;
    }
    return true;
}

// ---- the flow -------------------------------------------------------------------------

}  // namespace

// The flow state and the store's listener are what PurchaseFlowState::Impl
// holds, so they are not in the anonymous namespace.
struct FlowState {
    // Receipts waiting for their turn with the server, oldest first.
    std::deque<KeptReceipt> queue;
    // The transaction whose receipt is with the server.
    std::optional<std::string> in_flight;
};

namespace {

// The live shell's flow state; null while no shell lives.
FlowState* State();

// Declared ahead because OnCredited calls it, while its own reply handler calls OnCredited.
void SendNext();

constexpr const char* kCommand = "RECHARGE_BY_IAP_ANDROID";

// Whether the link still waits for the reply to a receipt.
bool AwaitingReply() {
    // No connection counts as not waiting. The handler is looked up by command and not by
    // transaction, which is enough because SendNext has at most one receipt out.
    core::ServerConnection* connection = core::AppUtils::Connection.get();
    return connection && connection->GetSocket().HasReplyHandler(core::CommandOnly(kCommand));
}

// Builds a new Product from the ids the reply handler captured, since the store's own Product is
// not kept after ProcessPurchase returns. The receipt carries one product id, so it fills both id
// fields.
void ConfirmWithStore(const std::string& transaction_id, const std::string& product_id) {
    engine::Product product;
    product.id = product_id;
    product.store_specific_id = product_id;
    product.transaction_id = transaction_id;
    engine::Platform::Purchases().ConfirmPendingPurchase(product);
}

void OnCredited(const std::string& transaction_id, const std::string& product_id,
                core::IncomingPacket& reply) {
    // Without a live shell there is no state to update, but the file and the store are still
    // settled below. The comparison leaves in_flight alone when it names another transaction by
    // now.
    FlowState* state = State();
    if (state && state->in_flight == transaction_id) state->in_flight.reset();
    // The server has credited the purchase: it is delivered, whatever follows.
    KeptReceipts::Forget(transaction_id);
    ConfirmWithStore(transaction_id, product_id);
    try {
        // Read only after the purchase is settled, so a reply without a readable amount changes
        // the message and nothing else.
        const std::int64_t amount = reply.ReadInt64();
        core::AppUtils::ShowMessage("Giao dịch thành công. Tài khoản của bạn được cộng " +
                                        core::AppUtils::GroupDigits(std::to_string(amount)) +
                                        " Gold. Mã giao dịch " + transaction_id,
                                    false);
    } catch (const core::PacketError& error) {
        engine::Log::Error(std::string("The credit of a purchase came without its amount: ") +
                           error.what());
        core::AppUtils::ShowMessage("Giao dịch thành công. Mã giao dịch " + transaction_id, false);
    }
    SendNext();
}

// Sends the oldest queued receipt unless one is with the server already.
// A receipt that cannot go now stays kept for the next login.
void SendNext() {
    FlowState* live = State();
    if (!live) return;
    FlowState& state = *live;
    // A refusal does not reach OnCredited, so it is noticed here: in_flight is set, yet no reply
    // handler is left for the command.
    if (state.in_flight && !AwaitingReply()) {
        // Refused (the server's text was shown) or its shell has gone: no
        // credit came, so the receipt stays kept for the next login.
        state.in_flight.reset();
    }
    if (state.in_flight || state.queue.empty()) return;
    LoadingControl* shell = LoadingControl::instance.Get();
    if (!shell) return;
    // A copy, because pop_front destroys the queue's element while its fields are still needed
    // below.
    const KeptReceipt kept = state.queue.front();
    state.queue.pop_front();
    std::string error;
    const std::optional<engine::StoreReceipt> receipt =
        engine::StoreReceipt::Parse(kept.receipt, &error);
    if (!receipt) {
        // Kept receipts were read once already; one that no longer reads is dropped.
        engine::Log::Error("A kept receipt could not be read (" + error + "); it is dropped");
        KeptReceipts::Forget(kept.transaction_id);
        // Each call takes one entry off the queue, so the recursion ends at the first readable
        // receipt or at an empty queue. With bad, bad, good in the queue, the third call sends.
        SendNext();
        return;
    }
    core::OutgoingPacket packet(kCommand);
    packet.WriteCommand();
    // The fields carry no names, so their order is part of the message: package, product, token,
    // transaction.
    packet.WriteUnicodeString(receipt->package_name);
    packet.WriteUnicodeString(receipt->product_id);
    packet.WriteUnicodeString(receipt->purchase_token);
    packet.WriteUnicodeString(kept.transaction_id);
    // Set before the request goes out, so that OnCredited finds its own transaction here whenever
    // the reply is handled.
    state.in_flight = kept.transaction_id;
    // The handler captures copies of both ids, because kept and receipt are locals that are gone
    // when the reply comes.
    const bool sent = core::Request(
        *shell, packet,
        [transaction = kept.transaction_id, product = receipt->product_id](
            core::IncomingPacket& reply) { OnCredited(transaction, product, reply); });
    if (!sent) {
        engine::Log::Warning("A purchase's receipt could not go to the server; it goes after the "
                             "next login");
        // A failed send ends the whole round instead of trying the next receipt. Emptying the
        // queue does not touch the file, from which SendKeptReceipts fills it again.
        state.in_flight.reset();
        state.queue.clear();
    }
}

}  // namespace

// The store's listener: every completed purchase is kept and forwarded; it
// stays pending with the store until the server credits it.
class ShellPurchaseListener : public engine::PurchaseListener {
  public:
    void OnInitialized(engine::PurchaseStore&) override {}
    void OnInitializeFailed(engine::InitializationFailureReason reason) override {
        engine::Log::Info(std::string("OnInitializeFailed InitializationFailureReason:") +
                          std::string(engine::ToString(reason)));
    }
    // Every path returns Pending, even after the receipt has been sent; the confirmation comes
    // only from ConfirmWithStore, once the server has credited it.
    engine::PurchaseProcessingResult ProcessPurchase(const engine::Product& product) override {
        std::string error;
        const std::optional<engine::StoreReceipt> receipt =
            engine::StoreReceipt::Parse(product.receipt, &error);
        if (!receipt) {
            // Nothing the server could credit; the store keeps it pending.
            engine::Log::Error("The receipt of a purchase of " + product.id +
                               " could not be read: " + error);
            core::AppUtils::ShowMessage(kFailedText, false);
            return engine::PurchaseProcessingResult::Pending;
        }
        const KeptReceipt kept{receipt->transaction_id, product.receipt};
        // Written before anything is queued or sent, so an interruption in the later steps finds
        // the receipt on disk. Its key is the transaction id parsed from the receipt, not the one
        // in product.
        KeptReceipts::Keep(kept);
        FlowState* live = State();
        if (!live) return engine::PurchaseProcessingResult::Pending;  // kept for the next login
        FlowState& state = *live;
        // A purchase handed over again is not queued twice. With T1 in flight and T2 queued,
        // another T1 or T2 changes nothing, while T3 goes to the back.
        const bool queued = state.in_flight == kept.transaction_id ||
                            std::any_of(state.queue.begin(), state.queue.end(),
                                        [&](const KeptReceipt& k) { return k == kept; });
        if (!queued) state.queue.push_back(kept);
        SendNext();
        return engine::PurchaseProcessingResult::Pending;
    }
    void OnPurchaseFailed(const engine::Product& product,
                          engine::PurchaseFailureReason reason) override {
        engine::Log::Info("OnPurchaseFailed: FAIL. Product: '" + product.store_specific_id +
                          "', PurchaseFailureReason: " + std::string(engine::ToString(reason)));
    }
};

// The listener sits beside the state so that both have the shell's lifetime; the store holds only
// a plain pointer to the listener.
struct PurchaseFlowState::Impl {
    FlowState state;
    ShellPurchaseListener listener;
};

namespace {

// Defined this far down because it needs the complete Impl. The pointer is looked up afresh for
// each use and not stored, as the shell can go away between two events.
FlowState* State() {
    LoadingControl* shell = LoadingControl::instance.Get();
    return shell ? &shell->PurchaseState().Get().state : nullptr;
}

}  // namespace

// ---- PurchaseFlowState ----------------------------------------------------------------

PurchaseFlowState::PurchaseFlowState() : impl_(std::make_unique<Impl>()) {}

// Detaches before impl_ is freed, so the store is not left with a pointer to a destroyed listener.
PurchaseFlowState::~PurchaseFlowState() {
    Detach();
}

// Repeated calls do nothing until Detach has run; Detach likewise acts only after an Attach.
void PurchaseFlowState::Attach() {
    if (attached_) return;
    attached_ = true;
    // Purchases completed while no shell lived reach this one now.
    engine::Platform::Purchases().SetListener(&impl_->listener);
}

void PurchaseFlowState::Detach() {
    if (!attached_) return;
    attached_ = false;
    // Drops only the queue and in_flight in memory; the kept receipts stay in the file.
    impl_->state = {};
    engine::Platform::Purchases().SetListener(nullptr);
}

// ---- KeptReceipts ---------------------------------------------------------------------

std::vector<KeptReceipt> KeptReceipts::Load() {
    const std::optional<std::string> text = engine::DataFolder::Default().ReadFile(kFileName);
    if (!text) return {};
    const json list = engine::ParseBoundedJson(*text);
    std::vector<KeptReceipt> receipts;
    // The first test covers text that is not JSON, the second valid JSON of another shape, such as
    // an object. A missing file has already returned an empty list without a log line.
    if (list.is_discarded() || !list.is_array()) {
        engine::Log::Error("The file of receipts waiting for the server is not a list; read as empty");
        return receipts;
    }
    for (const json& entry : list) {
        // The order matters: contains comes before the lookup because indexing a const object with
        // an absent key is undefined, and the string tests come before get, which throws on
        // another type.
        if (!entry.is_object() || !entry.contains("transaction") || !entry.contains("receipt") ||
            !entry["transaction"].is_string() || !entry["receipt"].is_string()) {
            engine::Log::Error("An entry of the receipts waiting for the server is not readable; "
                               "it is skipped");
            continue;
        }
        receipts.push_back({entry["transaction"].get<std::string>(),
                            entry["receipt"].get<std::string>()});
    }
    return receipts;
}

// A transaction that is already kept counts as success without a write, and its first receipt text
// stays. New receipts go to the end, which keeps the list oldest first.
bool KeptReceipts::Keep(const KeptReceipt& receipt) {
    std::vector<KeptReceipt> receipts = Load();
    for (const KeptReceipt& kept : receipts) {
        if (kept.transaction_id == receipt.transaction_id) return true;
    }
    receipts.push_back(receipt);
    return Save(receipts);
}

bool KeptReceipts::Forget(std::string_view transaction_id) {
    std::vector<KeptReceipt> receipts = Load();
    // Moves the receipts to keep to the front in their old order: forgetting B in A, B, C leaves
    // A, C. If nothing matches, the file is not rewritten and the result is true.
    const auto end = std::remove_if(receipts.begin(), receipts.end(), [&](const KeptReceipt& k) {
        return k.transaction_id == transaction_id;
    });
    if (end == receipts.end()) return true;
    receipts.erase(end, receipts.end());
    return Save(receipts);
}

// ---- PurchaseFlow ---------------------------------------------------------------------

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
    // The listener belongs to the shell, so without one the store is left unstarted and a later
    // call can try again.
    LoadingControl* shell = LoadingControl::instance.Get();
    if (!shell) {
        engine::Log::Warning("The store was not started: no shell handles its purchases");
        return;
    }
    store.Initialize(std::move(products), &shell->PurchaseState().Get().listener);
}

void PurchaseFlow::BuyChipIAP(std::string_view product_id) {
    engine::PurchaseStore& store = engine::Platform::Purchases();
    if (!store.IsInitialized()) {
        engine::Log::Info("BuyProductID FAIL. Not initialized.");
        return;
    }
    const std::optional<engine::Product> product = store.FindProduct(product_id);
    if (!product || !product->available_to_purchase) {
        engine::Log::Info("BuyProductID: FAIL. Not purchasing product, either is not found or is "
                          "not available for purchase");
        return;
    }
    // Only starts the purchase; its outcome arrives through ShellPurchaseListener.
    store.InitiatePurchase(product_id);
}

void PurchaseFlow::SendKeptReceipts() {
    FlowState* live = State();
    if (!live) return;
    FlowState& state = *live;
    // A new session: whatever was with the server before got no answer here.
    state.in_flight.reset();
    // Cleared before the reload, since receipts still queued from before are read from the file
    // again and would otherwise be sent twice.
    state.queue.clear();
    for (KeptReceipt& kept : KeptReceipts::Load()) state.queue.push_back(std::move(kept));
    SendNext();
}

// Empty both when no receipt is out and when no shell lives.
std::optional<std::string> PurchaseFlow::ReceiptInFlight() {
    const FlowState* state = State();
    return state ? state->in_flight : std::nullopt;
}

engine::PurchaseListener* PurchaseFlow::StoreListener() {
    LoadingControl* shell = LoadingControl::instance.Get();
    return shell ? &shell->PurchaseState().Get().listener : nullptr;
}

}  // namespace shell
