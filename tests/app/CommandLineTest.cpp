/*
 * Tests the command line parser and its help text, the server check and the node tree dump. The
 * parser tests turn argument lists into an AppOptions or an error text. The server check runs on a
 * fake net and is judged by what it logs and by no socket having been opened, while the dump of a
 * small world is compared as one whole string.
 */
#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

#include "app/CommandLine.h"
#include "app/ServerCheck.h"
#include "app/TreeDump.h"
#include "engine/Node.h"
#include "engine/Inbox.h"
#include "engine/Log.h"
#include "engine/World.h"
#include "engine/net/Net.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

namespace velkora {
namespace {

TEST(CommandLineTest, ParsesTheRunOptions) {
    AppOptions options;
    std::string error;
    // Options with and without a value are mixed on purpose: a flag that swallowed the next
    // argument, or a value left unread, would upset the fields checked below. ASSERT stops the
    // test here, so those fields are read only after a successful parse.
    ASSERT_TRUE(ParseCommandLine({"--headless",
                                  "--frames",
                                  "120",
                                  "--screenshot",
                                  "out/a.png",
                                  "--settings",
                                  "s.json",
                                  "--scene",
                                  "Lobby",
                                  "--size",
                                  "800x450",
                                  "--dump-tree",
                                  "--fixed-step",
                                  "--fps",
                                  "30",
                                  "--script",
                                  "demos/lobby-buttons.script",
                                  "--startup-report",
                                  "--frame-report",
                                  "out/frames.tsv",
                                  "--full-redraw",
                                  "--frame-clock",
                                  "out/frame-clock"},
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
    EXPECT_EQ(options.script, std::filesystem::path("demos/lobby-buttons.script"));
    EXPECT_TRUE(options.startup_report);
    EXPECT_EQ(options.frame_report, std::filesystem::path("out/frames.tsv"));
    EXPECT_TRUE(options.full_redraw);
    EXPECT_EQ(options.frame_clock, std::filesystem::path("out/frame-clock"));

    // An empty argument list is valid and leaves the defaults. The two report and clock files must
    // test as false when they are not given.
    AppOptions defaults;
    ASSERT_TRUE(ParseCommandLine({}, defaults, error));
    EXPECT_EQ(defaults.scene, "Sample");
    EXPECT_FALSE(defaults.headless);
    EXPECT_FALSE(defaults.startup_report);
    EXPECT_FALSE(defaults.frame_report);
    EXPECT_FALSE(defaults.full_redraw);
    EXPECT_FALSE(defaults.frame_clock);

    // Covers a value missing at the end of the list, zero and negative numbers, trailing letters
    // after a number, a size without its second half and an unknown option. "0x100" is a width of
    // 0 and a height of 100, and "--headless" after "--scene" is not accepted as a scene name.
    const std::vector<std::vector<std::string>> bad = {
        {"--frames"},        {"--frames", "0"},  {"--frames", "3x"},        {"--size", "800"},
        {"--size", "0x100"}, {"--fps", "-1"},    {"--scene", "--headless"}, {"--unknown"},
        {"--script"},        {"--frame-report"}, {"--frame-clock"},
    };
    for (const auto& args : bad) {
        AppOptions o;
        EXPECT_FALSE(ParseCommandLine(args, o, error)) << args[0];
        EXPECT_FALSE(error.empty());
    }
}

// --check-server takes the lobby's rules: an https document address, and a
// plain host between the marks of the document.
TEST(ServerCheckTest, RefusesWhatTheLobbyRefuses) {
    struct Case {
        const char* document_url;
        const char* document;
        const char* says;
    };
    // The first two cases fail on the address itself, so they carry no document. The third
    // document has the right beginning and ending, but the text between them holds a slash and a
    // question mark, so it is not a plain host.
    const Case cases[] = {
        {"", "", "\"serverAddressUrl\" is empty"},
        {"http://config.example/s.txt", "", "\"serverAddressUrl\" must be an https"},
        {"https://config.example/s.txt", "wss://evil.example/x?/ws/gameServer",
         "names no \"wss://.../ws/gameServer\" address"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.document_url);
        // A new fake net for each case, so the socket check at the end sees only what this case
        // did.
        engine::ScopedFakeNet net;
        if (*c.document) {
            net->FakeHttp().SetResponse(c.document_url, engine::FakeHttpResponse::Ok(c.document));
        }
        engine::LogCapture log;
        DeploymentSettings settings;
        settings.server_address_url = c.document_url;
        ServerCheck check(settings);
        check.Start();
        // The test has no frame loop: this one drain of the main inbox must be enough to bring the
        // check to its end, because Done is asserted right after it.
        engine::Inbox::Main().Drain();
        ASSERT_TRUE(check.Done());
        EXPECT_FALSE(check.Succeeded());
        EXPECT_TRUE(log.Contains(c.says)) << log.Text();
        EXPECT_EQ(net->LastWebSocket(), nullptr) << "nothing is connected to";
    }
}

// --help gives every option the parser takes a line of its own that says
// what it does, not only its name in the synopsis.
TEST(CommandLineTest, HelpDescribesEveryOption) {
    const std::string usage = UsageText();
    for (const char* option :
         {"--settings FILE", "--scene NAME", "--assets DIR", "--headless", "--frames N",
          "--screenshot FILE", "--size WxH", "--fps N", "--fixed-step", "--dump-tree",
          "--check-server", "--script FILE", "--startup-report", "--frame-report FILE",
          "--full-redraw", "--frame-clock FILE", "--help, -h"}) {
        SCOPED_TRACE(option);
        // The line break and two spaces tie the match to the start of an option's own line, so a
        // mention in the synopsis does not count. The space after it requires the name to end
        // there.
        const auto line = usage.find(std::string("\n  ") + option + " ");
        ASSERT_NE(line, std::string::npos) << usage;
        const auto end = usage.find('\n', line + 1);
        // The distance counts the line break, two spaces of indent and the name, so at least ten
        // characters must follow the name. For "--fps N", seven characters long, it must be 20 or
        // more: 1 + 2 + 7 + 10.
        EXPECT_GT(end - line, std::string(option).size() + 12) << "no description after the name";
    }
    EXPECT_NE(usage.find("\"Main\" is the game"), std::string::npos);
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
    // Each level indents by two spaces. The text appears without its markup tags and with its line
    // break written as \n, which keeps one node to one line, and an inactive node is still listed,
    // with a mark.
    EXPECT_EQ(out.str(), "scene " + world.ActiveSceneName() +
                             "\n"
                             "  Canvas\n"
                             "    Title  Text \"Xin chào\\nbạn\"\n"
                             "    Hidden (inactive)  Image sprite=\"btn_close\"\n");
}

}  // namespace
}  // namespace velkora
