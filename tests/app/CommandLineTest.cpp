#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

#include "app/CommandLine.h"
#include "app/ServerCheck.h"
#include "app/TreeDump.h"
#include "engine/Node.h"
#include "engine/World.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

namespace velkora {
namespace {

TEST(CommandLineTest, ParsesTheRunOptions) {
    AppOptions options;
    std::string error;
    ASSERT_TRUE(ParseCommandLine(
        {"--headless", "--frames", "120", "--screenshot", "out/a.png", "--settings", "s.json",
         "--scene", "Lobby", "--size", "800x450", "--dump-tree", "--fixed-step", "--fps", "30"},
        options, error))
        << error;
    EXPECT_TRUE(options.headless);
    EXPECT_EQ(options.frames, 120);
    EXPECT_EQ(options.screenshot, std::filesystem::path("out/a.png"));
    EXPECT_EQ(options.settings_file, std::filesystem::path("s.json"));
    EXPECT_EQ(options.scene, "Lobby");
    EXPECT_EQ(options.width, 800);
    EXPECT_EQ(options.height, 450);
    EXPECT_TRUE(options.dump_tree);
    EXPECT_TRUE(options.fixed_step);
    EXPECT_EQ(options.fps, 30);

    AppOptions defaults;
    ASSERT_TRUE(ParseCommandLine({}, defaults, error));
    EXPECT_EQ(defaults.scene, "Sample");
    EXPECT_FALSE(defaults.headless);

    const std::vector<std::vector<std::string>> bad = {
        {"--frames"},        {"--frames", "0"}, {"--frames", "3x"},        {"--size", "800"},
        {"--size", "0x100"}, {"--fps", "-1"},   {"--scene", "--headless"}, {"--unknown"},
    };
    for (const auto& args : bad) {
        AppOptions o;
        EXPECT_FALSE(ParseCommandLine(args, o, error)) << args[0];
        EXPECT_FALSE(error.empty());
    }
}

TEST(ServerCheckTest, FindsTheGameServerAddressInTheDocument) {
    EXPECT_EQ(FindGameServerAddress("Velkora\nwss://play.example:8443/ws/gameServer more"),
              "wss://play.example:8443/ws/gameServer");
    EXPECT_EQ(FindGameServerAddress("x /ws/gameServer then wss://only-a-host"), std::nullopt);
    EXPECT_EQ(FindGameServerAddress("no address"), std::nullopt);
}

TEST(TreeDumpTest, ListsNodesWithTheirComponentsAndShownTexts) {
    engine::World world;
    engine::Node* canvas = world.CreateNode("Canvas");
    canvas->CreateChild("Title")->AddComponent<engine::Text>("<b>Xin chào</b>\nbạn");
    engine::Node* hidden = canvas->CreateChild("Hidden");
    hidden->AddComponent<engine::Image>("btn_close");
    hidden->SetActive(false);
    std::ostringstream out;
    DumpTree(world, out);
    EXPECT_EQ(out.str(), "scene " + world.ActiveSceneName() +
                             "\n"
                             "  Canvas\n"
                             "    Title  Text \"Xin chào\\nbạn\"\n"
                             "    Hidden (inactive)  Image sprite=\"btn_close\"\n");
}

}  // namespace
}  // namespace velkora
