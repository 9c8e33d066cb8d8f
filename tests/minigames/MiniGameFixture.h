#pragma once

// The mini games' test fixture: the shell with the real floating windows and
// launcher (the cashier's place filled with stand-ins, the lobby a plain
// stand-in scene), a signed-in session, and the one server connection over
// the engine's fake WebSocket. The test plays the server: it answers the
// frames the windows send (with the games' own codecs) and pushes frames.

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "core/AppUtils.h"
#include "core/IncomingPacket.h"
#include "core/Loom.h"
#include "core/OutgoingPacket.h"
#include "core/ServerConnection.h"
#include "core/SessionData.h"
#include "engine/ComponentRegistry.h"
#include "engine/Layout.h"
#include "engine/Random.h"
#include "engine/TestWorld.h"
#include "engine/net/Net.h"
#include "engine/platform/Platform.h"
#include "minigames/RegisterMiniGames.h"
#include "minigames/TaiXiuPackets.h"
#include "shell/GameOpeners.h"
#include "shell/LoadingControl.h"
#include "shell/RegisterShell.h"
#include "tests/shell/CashierStandIn.h"

namespace minigames::test {

// The scene "Loading" as the app has it, with plain cashier panels.
inline std::string LoadingWithRealGames() {
    return std::string(R"({"roots": [{"prefab": "Shell", "into": {"Panels": [)") +
           shell::kCashierPanelsStandIn +
           R"(], "Windows": [)" + shell::FloatingWindowStandIn("OneLineWindow", "BEE") +
           R"(, {"prefab": "LuckyWheelWindow"}, {"prefab": "CaoThapWindow"},
             {"prefab": "EggBreakWindow"}, {"prefab": "TaiXiuWindow"},
             {"prefab": "MiniPokerWindow"}, {"prefab": "BauCuaWindow"}, )" +
           shell::FloatingWindowStandIn("ZombieWindow", "TÌM KHO BÁU") + ", " +
           shell::FloatingWindowStandIn("BxbWindow", "HŨ RỒNG") + R"(],
             "FloatingButtons": [{"prefab": "MiniGameLauncher"}]}}]})";
}

// Runs a routine for the fixture (the connection's connect step).
class FixtureRunner : public engine::Component {
    ENGINE_COMPONENT(FixtureRunner)
  public:
    FixtureRunner() = default;
};

class MiniGameTest : public ::testing::Test {
  protected:
    static constexpr const char* kTaiXiu = "Shell/Windows/TaiXiuWindow";
    static constexpr const char* kLauncher = "Shell/FloatingButtons/MiniGameLauncher";

    MiniGameTest() {
        shell::RegisterShellComponents(engine::ComponentRegistry::Global());
        RegisterMiniGameComponents(engine::ComponentRegistry::Global());
        const std::filesystem::path prefabs = t.Loader().AssetsFolder() / "prefabs";
        const engine::SceneLoader loader = t.Loader();
        t->SetSceneBuilder([prefabs, loader](engine::World& target, const std::string& name,
                                             std::vector<std::unique_ptr<engine::Node>>& roots) {
            engine::LayoutLoader layouts(target, prefabs);
            if (name == "Lobby") {
                return layouts.BuildSceneFromText(
                    R"({"roots": [{"name": "Lobby", "components": [{"type": "Image"}]}]})",
                    "lobby stand-in", roots);
            }
            if (name == "Loading") {
                return layouts.BuildSceneFromText(LoadingWithRealGames(), "loading", roots);
            }
            return layouts.BuildScene(loader.ScenePath(name), roots);
        });
        engine::Random::Seed(5);
        core::SessionData::ResetForLogout();
        core::AppUtils::Connection.reset();
        core::Loom::DiscardPending();
    }
    ~MiniGameTest() override {
        core::AppUtils::Connection.reset();
        core::Loom::DiscardPending();
        core::SessionData::ResetForLogout();
        shell::LoadingControl::isDragging = false;
    }

    // The client started, signed in as "demo" with `chip` Gold, connected.
    void StartSignedIn(std::int64_t chip = 1250000) {
        t.LoadScene("Main");
        for (int frame = 0; frame < 20 && t->ActiveSceneName() != "Lobby"; ++frame) t.Step();
        ASSERT_EQ(t->ActiveSceneName(), "Lobby") << t.Logs().Text();
        core::AppUtils::CreateConnection("wss://127.0.0.1:9/ws/gameServer");
        auto* runner = t->CreateNode("ConnectRunner")->AddComponent<FixtureRunner>();
        runner->StartRoutine(core::AppUtils::Connection->GetSocket().Connect());
        socket_ = net->LastWebSocket();
        ASSERT_NE(socket_, nullptr);
        socket_->PushOpen();
        t.Step(2);
        core::SessionData::LoggedIn = true;
        core::SessionData::UserName = "demo";
        core::SessionData::Chip = chip;
    }

    // Opens the Tai Xiu window as the shell's opener does and answers its
    // opening request with `state`.
    void OpenTaiXiu(const TaiXiuState& state) {
        shell::GameOpeners::OpenTaiXiu();
        t.StepSeconds(0.4);
        ASSERT_TRUE(t.IsActive(kTaiXiu)) << t.Logs().Text();
        Push(TaiXiuEnterReply(state));
    }

    // The server's frame, delivered at the next frame.
    void Push(const std::vector<std::uint8_t>& frame, int frames = 1) {
        socket_->PushMessage(frame);
        t.Step(frames);
    }

    // The frames the client sent of one command, oldest first.
    std::vector<core::IncomingPacket> SentOf(const char* command) {
        std::vector<core::IncomingPacket> frames;
        const int id = core::OutgoingPacket(command).CommandId();
        for (const auto& bytes : socket_->Sent()) {
            core::IncomingPacket packet(bytes);
            if (packet.CommandId() == id) frames.push_back(packet);
        }
        return frames;
    }
    int CountSent(const char* command) { return static_cast<int>(SentOf(command).size()); }

    std::string TaiXiu(const std::string& path) const { return std::string(kTaiXiu) + "/" + path; }
    std::string Text(const std::string& path) const { return t.GetText(TaiXiu(path)); }

    engine::TestPlatform platform;
    engine::ScopedFakeNet net;
    engine::TestWorld t;
    engine::FakeWebSocket* socket_ = nullptr;
};

// A round in its betting phase: 1234 and 987 players, the pots, no own bets.
inline TaiXiuState BettingRound(int seconds = 40) {
    TaiXiuState state;
    state.phase = "bet";
    state.seconds = seconds;
    state.players = {1234, 987};
    state.pots = {15250000, 12800000};
    state.marks = {0, 1, 1, 0, 1};
    state.session = 12345;
    return state;
}

}  // namespace minigames::test
