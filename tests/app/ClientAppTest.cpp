// The client's run as a whole, headless.

#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <string>

#include <unistd.h>

#include "app/ClientApp.h"
#include "engine/AssetPaths.h"
#include "engine/Log.h"
#include "tools/peer/Certificates.h"
#include "tools/peer/Peer.h"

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

// --check-server against the local peer: a server that cannot be reached
// ends the run at once with status 3 and the reason (the script would wait
// half a minute for a node that never comes); a server that answers lets
// the run end with 0.
TEST(ClientAppTest, AServerCheckThatFailsEndsTheRunAtOnceWithItsReason) {
    // A port where nothing listens any more.
    std::uint16_t closed_port = 0;
    {
        peer::Peer gone(peer::Scenario::FromJson(R"({"name": "gone"})"));
        gone.Start();
        closed_port = gone.Port();
    }
    std::string scenario = R"({
      "name": "server check",
      "routes": [
        {"path": "/server.txt", "body": "wss://${HOST}:${PORT}/ws/gameServer"},
        {"path": "/nobody.txt", "body": "wss://${HOST}:CLOSED/ws/gameServer"}
      ]
    })";
    scenario.replace(scenario.find("CLOSED"), 6, std::to_string(closed_port));
    peer::Peer server(peer::Scenario::FromJson(scenario));
    server.Start();

    const fs::path folder =
        fs::temp_directory_path() / ("velkora-check-" + std::to_string(getpid()));
    fs::remove_all(folder);
    fs::create_directories(folder);
    struct Case {
        const char* name;
        const char* document;
        const char* script;
        int status;
        const char* logged;
    } cases[] = {
        {"no game server at the address", "/nobody.txt", "wait-until NoSuchNode within 30\n", 3,
         "Server check failed: the connection to wss://127.0.0.1:"},
        {"no server-address document", "/missing.txt", "wait-until NoSuchNode within 30\n", 3,
         "Server check failed: the server-address document"},
        {"the server answers", "/server.txt", "wait 0.1\n", 0, "Server check: connected to"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::ofstream(folder / "settings.json")
            << R"({"serverAddressUrl": ")" << server.HttpUrl(c.document) << R"(", "caFile": ")"
            << peer::TrustTestCa().ca_file << R"(", "connectTimeoutSeconds": 10})";
        std::ofstream(folder / "check.script") << c.script;
        AppOptions options;
        options.headless = true;
        options.check_server = true;
        options.settings_file = folder / "settings.json";
        options.script = folder / "check.script";
        engine::LogCapture log;
        EXPECT_EQ(RunClient(options), c.status) << log.Text();
        EXPECT_TRUE(log.Contains(c.logged)) << log.Text();
        EXPECT_FALSE(log.Contains("Script step failed")) << "the run ended before the script gave up";
    }
    fs::remove_all(folder);
}

}  // namespace
}  // namespace velkora
