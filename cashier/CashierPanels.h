#pragma once

// CashierPanels: the root of the cashier's shared panels (prefab
// "CashierPanels"): the top-up, cash-out and money-transfer panels. The
// shell keeps one instance under its panel container for as long as it
// lives; Ensure places it on first use. On waking it puts its panels into
// the shell's slots (7 top-up, 12 cash-out, 28 money transfer), hiding the
// shell's own placeholders there, so every opener that shows those slots
// shows these panels.
//
//   if (cashier::CashierPanels::Ensure())
//       shell::SetShellSlotShown(shell::ShellObject::TopUpPanel, true);
//
// Main thread only.

#include "engine/Component.h"
#include "engine/Object.h"
#include "shell/ShellSlots.h"

namespace engine {
class Node;
}

namespace cashier {

class CashierPanels : public engine::Component {
    ENGINE_COMPONENT(CashierPanels)
  public:
    static constexpr const char* kPrefab = "CashierPanels";
    static constexpr shell::ShellObject kTopUpSlot = shell::ShellObject::TopUpPanel;
    static constexpr shell::ShellObject kCashOutSlot = shell::ShellObject::CashOutPanel;
    static constexpr shell::ShellObject kMoneyTransferSlot = shell::ShellObject::MoneyTransferPanel;

    static inline engine::Ref<CashierPanels> instance;

    // The live panels, placed under the shell when they are not there yet;
    // null (with a log line) while no shell exists or the prefab fails.
    static CashierPanels* Ensure();

    engine::Ref<engine::Node> topUpPanel;
    engine::Ref<engine::Node> cashOutPanel;
    engine::Ref<engine::Node> moneyTransferPanel;

    void Bind(engine::Binder& b) override;

  protected:
    void Awake() override;
    void OnDestroy() override;
};

}  // namespace cashier
