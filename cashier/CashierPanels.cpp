/*
 * Places the three cashier panels under the shell and hands them over through the shell's
 * loadingGojList. Ensure instantiates the prefab when no instance is live, Awake claims `instance`
 * and fills the slots, and OnDestroy gives the claim back.
 */
#include "cashier/CashierPanels.h"

#include <string>

#include "engine/Binder.h"
#include "engine/Log.h"
#include "engine/Node.h"
#include "engine/SceneLoader.h"
#include "shell/LoadingControl.h"

namespace cashier {
namespace {

void PutIntoSlot(std::vector<engine::Ref<engine::Node>>& slots, shell::ShellObject slot,
                 engine::Node* panel) {
    // A panel that is not bound leaves the slot as it was, placeholder included.
    if (!panel) return;
    const std::size_t index = engine::SlotIndex(slot);
    // Index 28 in a list of 20 grows it to 29 entries; those between hold no node.
    if (slots.size() <= index) slots.resize(index + 1);
    engine::Node* old = slots[index].Get();
    // The shell's placeholder stays in its layout, hidden, so only this panel shows.
    if (old && old != panel) old->SetActive(false);
    slots[index] = panel;
}

}  // namespace

void CashierPanels::Bind(engine::Binder& b) {
    b.Ref("topUpPanel", topUpPanel);
    b.Ref("cashOutPanel", cashOutPanel);
    b.Ref("moneyTransferPanel", moneyTransferPanel);
}

CashierPanels* CashierPanels::Ensure() {
    if (CashierPanels* live = instance.Get()) return live;
    shell::LoadingControl* shell = shell::LoadingControl::instance.Get();
    if (!shell) return nullptr;
    engine::Node& shell_node = shell->GetNode();
    engine::Node* parent = shell_node.FindChild("Panels");
    if (!parent) parent = &shell_node;
    engine::Node* made = engine::Instantiate(kPrefab, parent);
    if (!made) {
        engine::Log::Error(std::string("The cashier panels cannot be built from the prefab \"") +
                           kPrefab + "\"; check assets/prefabs and the layout errors above");
        return nullptr;
    }
    return made->GetComponent<CashierPanels>();
}

void CashierPanels::Awake() {
    // An instance that does not get the claim stops here and leaves the slots to the live one.
    if (!ClaimSingleton(instance)) return;
    shell::LoadingControl* shell = shell::LoadingControl::instance.Get();
    if (!shell) return;
    PutIntoSlot(shell->loadingGojList, kTopUpSlot, topUpPanel.Get());
    PutIntoSlot(shell->loadingGojList, kCashOutSlot, cashOutPanel.Get());
    PutIntoSlot(shell->loadingGojList, kMoneyTransferSlot, moneyTransferPanel.Get());
}

void CashierPanels::OnDestroy() {
    // Without this test, destroying a duplicate would clear the reference to the live panels.
    if (instance.Get() == this) instance.Reset();
}

}  // namespace cashier
