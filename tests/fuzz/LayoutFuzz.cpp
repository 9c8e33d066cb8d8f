// Feeds arbitrary text to the layout loader as a scene file, with every
// component of the engine, the shell and the lobby registered: a layout that
// does not load must be refused with its errors, never crash the loader,
// however deep, large or odd its values.

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string_view>
#include <vector>

#include "engine/Layout.h"
#include "engine/Log.h"
#include "engine/World.h"
#include "lobby/LobbyControl.h"
#include "shell/RegisterShell.h"
#include "tests/fuzz/FuzzSupport.h"

namespace {

struct Harness {
    Harness() {
        fuzz::SetUpScreens(shell::RegisterShellComponents, lobby::RegisterLobbyComponents);
    }
    engine::World world;
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static Harness harness;
    engine::LayoutLoader loader(harness.world, VELKORA_FUZZ_PREFABS);
    std::vector<std::unique_ptr<engine::Node>> roots;
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    // Built detached and dropped: building binds every value, reference and
    // listener; attaching would start the screens themselves.
    loader.BuildSceneFromText(text, "fuzz.json", roots);
    return 0;
}
