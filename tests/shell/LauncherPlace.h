#pragma once

// Where the floating mini-game launcher rests over every screen, read from
// its own layout: its button and, centred on it, its ring and the countdowns
// above and below (its folded games panel aside). Screens keep that place
// free of their controls and of what a player reads.
//
//   EXPECT_FALSE(Overlap(Footprint(*button), LauncherPlace(t.Loader())));

#include <algorithm>
#include <fstream>

#include <nlohmann/json.hpp>

#include "engine/Math.h"
#include "engine/SceneLoader.h"

namespace shell::test {

inline engine::Rect LauncherPlace(const engine::SceneLoader& loader) {
    std::ifstream file(loader.PrefabPath("MiniGameLauncher"));
    const nlohmann::json launcher = nlohmann::json::parse(file);
    const auto pair = [](const nlohmann::json& rect, const char* key) {
        return rect.contains(key) ? engine::Vec2{rect[key][0].get<float>(), rect[key][1].get<float>()}
                                  : engine::Vec2{0, 0};
    };
    const engine::Vec2 centre = pair(launcher["rect"], "pos");
    engine::Vec2 low = centre, high = centre;
    const auto extend = [&](engine::Vec2 at, engine::Vec2 size) {
        low = {std::min(low.x, at.x - size.x / 2), std::min(low.y, at.y - size.y / 2)};
        high = {std::max(high.x, at.x + size.x / 2), std::max(high.y, at.y + size.y / 2)};
    };
    extend(centre, pair(launcher["rect"], "size"));
    for (const auto& child : launcher["children"]) {
        if (child["name"] != "GamesPanel") extend(centre + pair(child["rect"], "pos"), pair(child["rect"], "size"));
    }
    return engine::Rect{low, high - low};
}

}  // namespace shell::test
