#pragma once

// Registers the effect components (Animator, ParticleSystem, Polyline,
// AudioSource) under the type names layouts use.

namespace engine {

class ComponentRegistry;

void RegisterEffectComponents(ComponentRegistry& registry);

}  // namespace engine
