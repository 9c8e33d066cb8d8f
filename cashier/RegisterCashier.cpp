/*
 * Hands seven component types to the given registry and keeps no state of its own. A further type
 * needs its header included and one more Register line here before a layout can name it.
 */
#include "cashier/RegisterCashier.h"

#include "cashier/ExchangeControl.h"
#include "cashier/FreeChipControl.h"
#include "cashier/MoneyTransferControl.h"
#include "cashier/PanelSwitch.h"
#include "cashier/ReChargeControl.h"
#include "cashier/ToggleController.h"
#include "engine/ComponentRegistry.h"

namespace cashier {

void RegisterCashierComponents(engine::ComponentRegistry& registry) {
    registry.Register<ToggleController>();
    registry.Register<ReChargeControl>();
    registry.Register<ExchangeControl>();
    registry.Register<CashOutRequestRow>();
    registry.Register<MoneyTransferControl>();
    registry.Register<FreeChipControl>();
    registry.Register<PanelSwitch>();
}

}  // namespace cashier
