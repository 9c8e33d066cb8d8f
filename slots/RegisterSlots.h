#pragma once

// The slots' components, for the layouts of their downloaded scenes.

namespace engine {
class ComponentRegistry;
}  // namespace engine

namespace slots {

void RegisterSlotComponents(engine::ComponentRegistry& registry);

}  // namespace slots
