#pragma once

// What the fuzz targets share: the one failure path of a property that does
// not hold (an abort, which libFuzzer reports with the input), and the set-up
// of the targets that drive the client's screens.

#include <cstdlib>
#include <string_view>

#include "engine/ComponentRegistry.h"
#include "engine/Log.h"
#include "engine/ui/RegisterEffects.h"
#include "engine/ui/RegisterWidgets.h"

namespace fuzz {

inline void Check(bool condition) {
    if (!condition) std::abort();
}

// Silences the log and registers the engine's components and those of the
// folders given (each a Register…Components function).
template <typename... Registrations>
void SetUpScreens(Registrations... registrations) {
    engine::Log::SetSink([](engine::LogLevel, std::string_view) {});
    engine::ComponentRegistry& registry = engine::ComponentRegistry::Global();
    engine::RegisterEngineComponents(registry);
    engine::RegisterEffectComponents(registry);
    (registrations(registry), ...);
}

}  // namespace fuzz
