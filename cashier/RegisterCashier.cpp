#include "cashier/RegisterCashier.h"

#include "cashier/CashierPanels.h"
#include "cashier/ReChargeControl.h"
#include "cashier/ToggleController.h"
#include "engine/ComponentRegistry.h"

namespace cashier {

void RegisterCashierComponents(engine::ComponentRegistry& registry) {
    registry.Register<ToggleController>();
    registry.Register<ReChargeControl>();
    registry.Register<CashierPanels>();
}

}  // namespace cashier
