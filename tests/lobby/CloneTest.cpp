#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "lobby/LobbyControl.h"
#include "shell/RegisterShell.h"
#include "tests/engine/CloneSweep.h"

namespace lobby {
namespace {

// The lobby's controller (with its many slot lists) and its ticker copy what
// their Bind declares, with references and lists into the copied subtree
// pointed at the copy.
TEST(LobbyClone, EveryLobbyComponentCopiesWhatItsBindDeclares) {
    EXPECT_EQ(engine::testing::CloneFaultsOf(RegisterLobbyComponents,
                                             {shell::RegisterShellComponents}),
              std::vector<std::string>{});
}

}  // namespace
}  // namespace lobby
