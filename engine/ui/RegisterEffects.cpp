/*
 * Calls Register on the caller's registry once for each effect component type; the order carries
 * no dependency visible in the calls themselves.
 */
#include "engine/ui/RegisterEffects.h"

#include "engine/ComponentRegistry.h"
#include "engine/ui/Animator.h"
#include "engine/ui/AudioSource.h"
#include "engine/ui/ParticleSystem.h"
#include "engine/ui/Polyline.h"

namespace engine {

void RegisterEffectComponents(ComponentRegistry& registry) {
    registry.Register<Animator>();
    registry.Register<ParticleSystem>();
    registry.Register<Polyline>();
    registry.Register<AudioSource>();
}

}  // namespace engine
