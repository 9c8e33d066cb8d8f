#pragma once

// The scenes around a card table, for driving a table on its own (the table
// tests and the tables' fuzz targets): "Lobby" and "TableList" are plain
// stand-ins without components, so that leaving a table shows a blank scene
// instead of starting the lobby, and "Loading" is the shell with plain panels
// in the cashier's place. Every other scene loads from its layout.

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "engine/Layout.h"
#include "engine/TestWorld.h"
#include "tests/shell/CashierStandIn.h"

namespace tables::test {

inline void InstallTableStandIns(engine::TestWorld& t) {
    const std::filesystem::path prefabs = t.Loader().AssetsFolder() / "prefabs";
    const engine::SceneLoader loader = t.Loader();
    t->SetSceneBuilder([prefabs, loader](engine::World& target, const std::string& name,
                                         std::vector<std::unique_ptr<engine::Node>>& roots) {
        engine::LayoutLoader layouts(target, prefabs);
        if (name == "Lobby" || name == "TableList") {
            return layouts.BuildSceneFromText(
                R"({"roots": [{"name": ")" + name + R"(", "components": [{"type": "Image"}]}]})",
                "stand-in", roots);
        }
        if (name == "Loading") {
            return layouts.BuildSceneFromText(shell::LoadingWithCashierStandIn(),
                                              "loading stand-in", roots);
        }
        return layouts.BuildScene(loader.ScenePath(name), roots);
    });
}

}  // namespace tables::test
