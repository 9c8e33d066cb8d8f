#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/ComponentRegistry.h"
#include "engine/World.h"
#include "engine/ui/RegisterEffects.h"
#include "engine/ui/RegisterWidgets.h"
#include "lobby/LobbyControl.h"
#include "shell/RegisterShell.h"
#include "tests/engine/CloneSweep.h"

namespace lobby {
namespace {

// The lobby's controller (with its many slot lists) and its ticker copy what
// their Bind declares, with references and lists into the copied subtree
// pointed at the copy.
TEST(LobbyClone, EveryLobbyComponentCopiesWhatItsBindDeclares) {
    engine::ComponentRegistry lobby_types;
    RegisterLobbyComponents(lobby_types);
    engine::ComponentRegistry candidates;
    engine::RegisterEngineComponents(candidates);
    engine::RegisterEffectComponents(candidates);
    shell::RegisterShellComponents(candidates);
    RegisterLobbyComponents(candidates);

    EXPECT_EQ(engine::testing::CloneFaults(lobby_types, candidates), std::vector<std::string>{});
}

}  // namespace
}  // namespace lobby
