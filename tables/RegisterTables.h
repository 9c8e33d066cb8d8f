#pragma once

namespace engine {
class ComponentRegistry;
}

namespace tables {

// Registers the card tables' components (the framework's and every game's)
// for the layouts.
void RegisterTableComponents(engine::ComponentRegistry& registry);

}  // namespace tables
