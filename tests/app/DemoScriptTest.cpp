// The whole client, as `make run DEMO=name` runs it: the velkora program
// from "Main", headless, against the local protocol peer over verified HTTPS
// and WSS, driven by a script. Every demo in demos/ must pass, against its own
// scenario or the demo one (the first is lobby-buttons: after sign-in every
// lobby button can be clicked and opens what it should); a failed step must
// fail the run with the script's status and say what was shown. A picture
// that is drawn without its file (a placeholder) fails the run too. Each run
// is a process of its own, as a player's is.

#include <gtest/gtest.h>
#include <sys/wait.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "engine/AssetPaths.h"
#include "engine/DataFolder.h"
#include "engine/render/SpriteFiles.h"
#include "tools/peer/Certificates.h"
#include "tools/peer/Peer.h"

namespace velkora {
namespace {

constexpr int kScriptFailed = 5;

class DemoScriptTest : public ::testing::Test {
  protected:
    // Starts the peer with a scenario of tools/peer/scenarios and writes the
    // client's settings for it, as scripts/run-client does.
    void StartPeer(const std::filesystem::path& scenario) {
        // The scenario's timed pushes follow the client's frame clock.
        clock_file_ = scratch_.Path() / "frame-clock";
        peer::PeerOptions options = peer::OnFollowedClock();
        options.clock_file = clock_file_.string();
        server_ = std::make_unique<peer::Peer>(peer::Scenario::FromFile(scenario), options);
        server_->Start();
        const std::string base = server_->HttpUrl("");
        settings_file_ = scratch_.Path() / "settings.json";
        std::ofstream(settings_file_)
            << "{\n"
            << "  \"serverAddressUrl\": \"" << base << "/server-address.txt\",\n"
            << "  \"countryLookupUrl\": \"" << base << "/country\",\n"
            << "  \"versionBaseUrl\": \"" << base << "/\",\n"
            << "  \"bundleBaseUrl\": \"" << base << "/bundles/\",\n"
            << "  \"caFile\": \"" << peer::TestCertificates::Built().ca_file.string() << "\",\n"
            << "  \"demoAccount\": \"demo\",\n"
            << "  \"demoPassword\": \"demo1234\",\n"
            << "  \"connectTimeoutSeconds\": 10\n"
            << "}\n";
    }

    static std::string Quoted(const std::filesystem::path& path) {
        std::string out = "'";
        for (char c : path.string()) out += c == '\'' ? std::string("'\\''") : std::string(1, c);
        return out + "'";
    }

    // Runs the client with the script, on a scratch data folder, and returns
    // its exit status; what it logged is in `log_`. The demos' own file names
    // (screenshots) are relative to the checkout: they land in the scratch folder.
    int RunScript(const std::filesystem::path& script) {
        const std::filesystem::path log_file = scratch_.Path() / "client.log";
        const std::string command =
            "cd " + Quoted(scratch_.Path()) + " && VELKORA_DATA_DIR=" + Quoted(data_.Path()) + " " +
            Quoted(VELKORA_CLIENT_PROGRAM) + " --settings " + Quoted(settings_file_) +
            " --frame-clock " + Quoted(clock_file_) + " --scene Main --headless --script " +
            Quoted(script) + " > " + Quoted(log_file) + " 2>&1";
        const int status = std::system(command.c_str());
        std::ifstream in(log_file);
        std::ostringstream text;
        text << in.rdbuf();
        log_ = text.str();
        return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    }
    bool Logged(const std::string& text) const { return log_.find(text) != std::string::npos; }

  public:
    static std::filesystem::path DemoFolder() {
        return engine::AssetsDirectory().parent_path() / "demos";
    }

  protected:
    engine::ScratchFolder data_;
    engine::ScratchFolder scratch_;
    std::unique_ptr<peer::Peer> server_;
    std::filesystem::path settings_file_;
    std::filesystem::path clock_file_;
    std::string log_;
};

std::vector<std::string> DemoNames() {
    std::vector<std::string> names;
    std::error_code error;
    for (const auto& entry : std::filesystem::directory_iterator(DemoScriptTest::DemoFolder(), error)) {
        if (entry.path().extension() == ".script") names.push_back(entry.path().stem().string());
    }
    std::sort(names.begin(), names.end());
    return names;
}

// "lobby-buttons" -> "lobby_buttons": test names are identifiers.
std::string TestNameOf(const ::testing::TestParamInfo<std::string>& info) {
    std::string name = info.param;
    std::replace(name.begin(), name.end(), '-', '_');
    return name;
}

class DemoRunTest : public DemoScriptTest, public ::testing::WithParamInterface<std::string> {};

TEST_P(DemoRunTest, RunsToItsEnd) {
    const std::string name = GetParam();
    SCOPED_TRACE("make run DEMO=" + name);
    std::filesystem::path scenario = peer::ScenarioDir() / (name + ".json");
    if (!std::filesystem::exists(scenario)) scenario = peer::ScenarioDir() / "demo.json";
    StartPeer(scenario);
    EXPECT_EQ(RunScript(DemoFolder() / (name + ".script")), 0) << log_;
    EXPECT_FALSE(Logged("Script step failed")) << log_;
    EXPECT_FALSE(Logged(std::string(engine::kMissingPictureWarning))) << log_;
    EXPECT_TRUE(Logged(name + ".script:")) << "the steps are logged as they run";
    server_->Stop();
}

// Every script in demos/ is a case of its own (ctest runs each as an entry of its own).
INSTANTIATE_TEST_SUITE_P(Demos, DemoRunTest, ::testing::ValuesIn(DemoNames()), TestNameOf);

TEST_F(DemoScriptTest, TheDemoFolderHasTheLobbyButtonsDemo) {
    const auto names = DemoNames();
    EXPECT_NE(std::find(names.begin(), names.end(), "lobby-buttons"), names.end());
}

TEST_F(DemoScriptTest, AFailedStepNamesThePathAndWhatWasShownAndTheRunFails) {
    StartPeer(peer::ScenarioDir() / "demo.json");
    const std::filesystem::path script = scratch_.Path() / "wrong-name.script";
    std::ofstream(script) << "wait-until Lobby/SignedInMark within 30\n"
                             "expect Lobby/Top/TopBar/ProfileBox/PlayerName \"someone else\"\n"
                             "expect Lobby/Top/TopBar/GuestButtons hidden\n"
                             "click Lobby/Nowhere\n"
                             "expect Lobby/Top/TopBar/GuestButtons shown\n";
    EXPECT_EQ(RunScript(script), kScriptFailed) << log_;
    EXPECT_TRUE(Logged("wrong-name.script:2: expect Lobby/Top/TopBar/ProfileBox/PlayerName "
                       "\"someone else\": it shows \"demo\""))
        << log_;
    EXPECT_TRUE(Logged("wrong-name.script:4: click Lobby/Nowhere: No node \"Lobby/Nowhere\""))
        << log_;
    EXPECT_FALSE(Logged("wrong-name.script:5:")) << "a failed click ends the run";
}

}  // namespace
}  // namespace velkora
