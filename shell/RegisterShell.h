#pragma once

// Registers the shell's component types under their type names, so the
// start-up scenes and the shell's layout can name them ("LoadingControl",
// "SoundManager", "AssetBundleScene", ...). Call once at start-up, beside
// engine::RegisterEngineComponents.

namespace engine {
class ComponentRegistry;
}

namespace shell {

void RegisterShellComponents(engine::ComponentRegistry& registry);

}  // namespace shell
