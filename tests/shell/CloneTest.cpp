#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/ComponentRegistry.h"
#include "engine/World.h"
#include "engine/ui/RegisterEffects.h"
#include "engine/ui/RegisterWidgets.h"
#include "shell/RegisterShell.h"
#include "tests/engine/CloneSweep.h"

namespace shell {
namespace {

// Every shell component (the shell controller, the sign-in panels, the
// managers, the small ones) copies what its Bind declares, with references
// and lists into the copied subtree pointed at the copy.
TEST(ShellClone, EveryShellComponentCopiesWhatItsBindDeclares) {
    engine::ComponentRegistry shell_types;
    RegisterShellComponents(shell_types);
    engine::ComponentRegistry candidates;
    engine::RegisterEngineComponents(candidates);
    engine::RegisterEffectComponents(candidates);
    RegisterShellComponents(candidates);

    EXPECT_EQ(engine::testing::CloneFaults(shell_types, candidates), std::vector<std::string>{});
}

}  // namespace
}  // namespace shell
