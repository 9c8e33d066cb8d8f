#pragma once

// Stand-ins for what the app's "Loading" places inside the shell, for tests
// that run the shell without that code: the cashier's panels in the shell's
// panel container, and the floating games' windows and their launcher
// (minigames/) in its window and floating-button containers. The shell's
// slots point into both places.
//
// A stand-in window names its game, and its close button hides it; the
// stand-in launcher opens the Tai Xiu window through the shell.

#include <algorithm>
#include <string>
#include <vector>

#include "engine/Layout.h"
#include "engine/SceneLoader.h"
#include "engine/TestWorld.h"

namespace shell {

inline constexpr const char* kCashierPanelsStandIn = R"({"name": "CashierPanels", "children": [
  {"name": "TopUpPanel", "active": false, "rect": {"size": [1500, 860]},
   "components": [{"type": "Image"}]},
  {"name": "CashOutPanel", "active": false, "rect": {"size": [1500, 860]},
   "components": [{"type": "Image"}]},
  {"name": "MoneyTransferPanel", "active": false, "rect": {"size": [1100, 700]},
   "components": [{"type": "Image"}]}]})";

// One stand-in window: its title, a close button labelled "X".
inline std::string FloatingWindowStandIn(const std::string& name, const std::string& title) {
    return R"({"name": ")" + name + R"(", "active": false,
  "rect": {"size": [560, 100], "pos": [-333, 245]},
  "components": [{"type": "Image", "props": {"color": "#243B55F0"}}, {"type": "Touchable"},
                 {"type": "WindowPlaceholder"}],
  "children": [
   {"name": "Title", "rect": {"size": [440, 44], "pos": [-50, 0]},
    "components": [{"type": "Text", "props": {"text": ")" + title + R"(", "raycastTarget": false}}]},
   {"name": "Close", "rect": {"size": [64, 64], "pos": [238, 0]},
    "components": [{"type": "Image"}, {"type": "Button", "listeners": {"onClick": [
      {"target": "Shell/Windows/)" + name + R"(", "component": "WindowPlaceholder", "op": "Close"}]}}],
    "children": [{"name": "Label", "components": [{"type": "Text", "props": {"text": "X", "raycastTarget": false}}]}]}]})";
}

// The floating games' windows, as the shell's window container gets them;
// those named in `real` are their real prefabs (for suites that register
// their games' components).
inline std::string FloatingWindowStandIns(const std::vector<std::string>& real = {}) {
    const std::vector<std::pair<std::string, std::string>> windows = {
        {"OneLineWindow", "BEE"},
        {"LuckyWheelWindow", "VÒNG QUAY"}, {"CaoThapWindow", "CAO THẤP"},
        {"EggBreakWindow", "ĐẬP TRỨNG"},   {"TaiXiuWindow", "TÀI XỈU"},
        {"MiniPokerWindow", "MINI POKER"}, {"BauCuaWindow", "BẦU CUA"},
        {"ZombieWindow", "TÌM KHO BÁU"}, {"BxbWindow", "HŨ RỒNG"}};
    std::string list;
    for (const auto& [name, title] : windows) {
        if (!list.empty()) list += ", ";
        const bool prefab = std::find(real.begin(), real.end(), name) != real.end();
        list += prefab ? R"({"prefab": ")" + name + R"("})" : FloatingWindowStandIn(name, title);
    }
    return list;
}

inline constexpr const char* kLauncherStandIn = R"({"name": "MiniGameLauncher", "active": false,
  "rect": {"anchorMin": [0, 0], "anchorMax": [0, 0], "size": [110, 110], "pos": [65, 65]},
  "components": [{"type": "Image"}, {"type": "Button", "listeners": {"onClick": [
    {"target": "Shell", "component": "LoadingControl", "op": "openMiniGames"}]}}],
  "children": [{"name": "Label", "components": [{"type": "Text",
    "props": {"text": "MINI GAME", "raycastTarget": false}}]}]})";

// The scene "Loading" with every stand-in, or with the real cashier panels
// and the game stand-ins.
enum class CashierPlace { StandIn, Real };
inline std::string LoadingWithStandIns(CashierPlace cashier,
                                       const std::vector<std::string>& real_windows = {}) {
    const std::string panels =
        cashier == CashierPlace::StandIn ? kCashierPanelsStandIn : R"({"prefab": "CashierPanels"})";
    return std::string(R"({"roots": [{"prefab": "Shell", "into": {"Panels": [)") + panels +
           R"(], "Windows": [)" + FloatingWindowStandIns(real_windows) + R"(], "FloatingButtons": [)" +
           kLauncherStandIn + "]}}]}";
}

// The scene "Loading" with the stand-in panels.
inline std::string LoadingWithCashierStandIn() { return LoadingWithStandIns(CashierPlace::StandIn); }

// For tests that run the real scenes and the cashier but not the floating
// games: "Loading" gets the game stand-ins, every other scene is the real one
// (or the one a downloaded bundle lends).
inline void InstallFloatingGameStandIns(engine::TestWorld& t) {
    const std::filesystem::path prefabs = t.Loader().AssetsFolder() / "prefabs";
    const engine::SceneLoader loader = t.Loader();
    t->SetSceneBuilder([prefabs, loader](engine::World& target, const std::string& name,
                                         std::vector<std::unique_ptr<engine::Node>>& roots) {
        engine::LayoutLoader layouts(target, prefabs);
        if (name == "Loading") {
            return layouts.BuildSceneFromText(LoadingWithStandIns(CashierPlace::Real),
                                              "loading with game stand-ins", roots);
        }
        if (std::shared_ptr<const std::string> lent = engine::LentScenes::Find(name)) {
            return layouts.BuildSceneFromText(*lent, "bundle " + name, roots);
        }
        return layouts.BuildScene(loader.ScenePath(name), roots);
    });
}

}  // namespace shell
