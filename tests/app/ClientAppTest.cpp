// The client's run as a whole, headless, on a copy of the assets.

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

#include <unistd.h>

#include "app/ClientApp.h"
#include "engine/AssetPaths.h"
#include "engine/Log.h"

namespace velkora {
namespace {

namespace fs = std::filesystem;

TEST(ClientAppTest, ALaterSceneThatCannotBeBuiltEndsAHeadlessRunWithAnError) {
    const fs::path folder =
        fs::temp_directory_path() / ("velkora-client-" + std::to_string(getpid()));
    fs::remove_all(folder);
    fs::create_directories(folder);
    const fs::path assets = engine::AssetsDirectory();
    fs::copy(assets, folder / "assets", fs::copy_options::recursive);
    // "Main" and the shell's "Loading" are intact; the lobby the shell opens next is not.
    std::ofstream(folder / "assets" / "scenes" / "Lobby.json")
        << R"({"roots": [{"name": "Lobby", "components": [{"type": "NoSuchControl"}]}]})";
    std::ofstream(folder / "settings.json")
        << R"({"serverAddressUrl": "https://127.0.0.1:9/server-address.txt"})";

    AppOptions options;
    options.headless = true;
    options.fixed_step = true;
    options.frames = 120;
    options.scene = "Main";
    options.assets_dir = folder / "assets";
    options.settings_file = folder / "settings.json";
    engine::LogCapture log;
    EXPECT_EQ(RunClient(options), 1);
    EXPECT_TRUE(log.Contains("The scene \"Lobby\" did not load")) << log.Text();
    engine::SetAssetsDirectory(assets);
    fs::remove_all(folder);
}

}  // namespace
}  // namespace velkora
