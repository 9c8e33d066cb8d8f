#pragma once

// Where the client's assets (scene and prefab layouts, sprites, sounds) live.
//
// The first of these that applies wins:
//   1. a folder set with SetAssetsDirectory (tests, the app's command line)
//   2. the environment variable VELKORA_ASSETS_DIR
//   3. the source tree's assets/ folder, compiled in, while it exists (a
//      developer build run from anywhere)
//   4. an assets/ folder beside the executable (an installed client)

#include <filesystem>

namespace engine {

std::filesystem::path AssetsDirectory();
// Overrides the lookup above; an empty path restores it.
void SetAssetsDirectory(std::filesystem::path directory);

}  // namespace engine
