#pragma once

// Registers the mini games' component types (the Tai Xiu, Bau Cua, Lucky
// Wheel and Egg Break windows with their rows, the launcher, the
// floating-window drag) so that their
// prefabs can name them. The app calls it once at start-up, beside the other
// folders' registrations.

namespace engine {
class ComponentRegistry;
}

namespace minigames {

void RegisterMiniGameComponents(engine::ComponentRegistry& registry);

}  // namespace minigames
