#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "shell/RegisterShell.h"
#include "tables/RegisterTables.h"
#include "tests/engine/CloneSweep.h"

namespace tables {
namespace {

// The tables' components (the Tien Len table with its many references, the
// seat views, the hand row and its cards, the event button) copy what their
// Bind declares, with references into the copied subtree pointed at the copy:
// the hand cards the table deals are clones.
TEST(TablesClone, EveryTableComponentCopiesWhatItsBindDeclares) {
    EXPECT_EQ(engine::testing::CloneFaultsOf(RegisterTableComponents,
                                             {shell::RegisterShellComponents}),
              std::vector<std::string>{});
}

}  // namespace
}  // namespace tables
