#pragma once

// Registers the cashier's component types under their type names, so the
// shell's layout can name them. Call once at start-up, beside the shell's
// and the lobby's registrations.

namespace engine {
class ComponentRegistry;
}

namespace cashier {

void RegisterCashierComponents(engine::ComponentRegistry& registry);

}  // namespace cashier
