#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "shell/RegisterShell.h"
#include "tests/engine/CloneSweep.h"

namespace shell {
namespace {

// Every shell component (the shell controller, the sign-in panels, the
// managers, the small ones) copies what its Bind declares, with references
// and lists into the copied subtree pointed at the copy.
TEST(ShellClone, EveryShellComponentCopiesWhatItsBindDeclares) {
    EXPECT_EQ(engine::testing::CloneFaultsOf(RegisterShellComponents), std::vector<std::string>{});
}

}  // namespace
}  // namespace shell
