#pragma once

// Registers the engine's component types (widgets, layouts) under their type
// names, so layouts can name them ("Image", "Button", "VerticalLayoutGroup").

namespace engine {

class ComponentRegistry;

void RegisterEngineComponents(ComponentRegistry& registry);

}  // namespace engine
