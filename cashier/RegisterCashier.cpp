#include "cashier/RegisterCashier.h"

#include "cashier/ToggleController.h"
#include "engine/ComponentRegistry.h"

namespace cashier {

void RegisterCashierComponents(engine::ComponentRegistry& registry) {
    registry.Register<ToggleController>();
}

}  // namespace cashier
