#pragma once

// The shell's test fixture: a test world with the shell's components
// registered, the recording platform services, an empty session, and helpers
// to start the client at "Main" and step it until the shell has started.

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "core/AppUtils.h"
#include "core/Loom.h"
#include "core/ServerConnection.h"
#include "core/SessionData.h"
#include "engine/ComponentRegistry.h"
#include "engine/Layout.h"
#include "engine/Random.h"
#include "engine/TestWorld.h"
#include "engine/net/Net.h"
#include "engine/platform/Platform.h"
#include "shell/LoadingControl.h"
#include "shell/RegisterShell.h"
#include "tests/shell/CashierStandIn.h"

namespace shell {

// Runs routines for a test; lives on a node of the test's making.
class TestRunner : public engine::Component {
    ENGINE_COMPONENT(TestRunner)
  public:
    TestRunner() = default;
};

// Counts how often its node becomes active (a panel shown).
class ShowCounter : public engine::Component {
    ENGINE_COMPONENT(ShowCounter)
  public:
    ShowCounter() = default;
    int shown = 0;

  protected:
    void OnEnable() override { ++shown; }
};

// The shell's tests run without the lobby's and the cashier's code: the scene
// "Lobby" is a stand-in with no components of its own, and "Loading" places
// the shell with plain panels where the app places the cashier's panels
// (Cashier::Real keeps the real "Loading"); every other scene is the real one.
enum class Cashier { StandIn, Real };
inline void InstallLobbyStandIn(engine::TestWorld& world, Cashier cashier = Cashier::StandIn) {
    const std::filesystem::path prefabs = world.Loader().AssetsFolder() / "prefabs";
    const engine::SceneLoader loader = world.Loader();
    world->SetSceneBuilder([prefabs, loader, cashier](
                               engine::World& target, const std::string& name,
                               std::vector<std::unique_ptr<engine::Node>>& roots) {
        engine::LayoutLoader layouts(target, prefabs);
        if (name == "Lobby") {
            return layouts.BuildSceneFromText(
                R"({"roots": [{"name": "Lobby", "components": [{"type": "Image"}]}]})",
                "lobby stand-in", roots);
        }
        if (name == "Loading") {
            return layouts.BuildSceneFromText(
                LoadingWithStandIns(cashier == Cashier::StandIn ? CashierPlace::StandIn
                                                                : CashierPlace::Real),
                "loading stand-in", roots);
        }
        return layouts.BuildScene(loader.ScenePath(name), roots);
    });
}

class ShellTest : public ::testing::Test {
  protected:
    ShellTest() {
        InstallLobbyStandIn(t);
        RegisterShellComponents(engine::ComponentRegistry::Global());
        engine::Random::Seed(7);
        core::SessionData::ResetForLogout();
        core::SessionData::GameCode.clear();
        core::SessionData::PendingNotEnoughMoney.clear();
        core::AppUtils::Connection.reset();
        core::AppUtils::Connected = false;
        core::Loom::DiscardPending();
    }
    ~ShellTest() override {
        core::AppUtils::Connection.reset();
        core::Loom::DiscardPending();
    }

    // Loads "Main" and steps until the shell has started and "Lobby" is shown.
    LoadingControl* StartClient() {
        t.LoadScene("Main");
        for (int frame = 0; frame < 10 && t->ActiveSceneName() != "Lobby"; ++frame) t.Step();
        EXPECT_EQ(t->ActiveSceneName(), "Lobby");
        return LoadingControl::instance.Get();
    }

    // Builds a small scene layout from text and attaches its roots to the
    // active scene; returns the first root. Fails the test on layout errors.
    engine::Node* Build(std::string_view json) {
        engine::LayoutLoader loader(t.GetWorld(), t.Loader().AssetsFolder() / "prefabs");
        std::vector<std::unique_ptr<engine::Node>> roots;
        if (!loader.BuildSceneFromText(json, "test layout", roots)) {
            std::string errors;
            for (const auto& error : loader.Errors()) errors += error.ToString() + "\n";
            ADD_FAILURE() << errors;
            return nullptr;
        }
        engine::Node* first = nullptr;
        for (auto& root : roots) {
            engine::Node* attached = t->Attach(std::move(root));
            if (!first) first = attached;
        }
        return first;
    }

    // Makes the one server connection over a fake socket and opens it.
    engine::FakeWebSocket* ConnectFake(engine::ScopedFakeNet& net) {
        core::AppUtils::CreateConnection("wss://127.0.0.1:9/ws/gameServer");
        engine::Node* node = t->CreateNode("ConnectRunner");
        auto* runner = node->AddComponent<TestRunner>();
        runner->StartRoutine(core::AppUtils::Connection->GetSocket().Connect());
        engine::FakeWebSocket* socket = net->LastWebSocket();
        EXPECT_NE(socket, nullptr);
        if (socket) socket->PushOpen();
        t.Step(2);
        EXPECT_TRUE(core::AppUtils::Connection->GetSocket().IsConnected());
        return socket;
    }

    std::string Slot(ShellObject slot) {
        return "Shell/" + Path(LoadingControl::instance->Slot(slot));
    }

    static std::string Path(engine::Node* node) {
        std::string path = node ? node->Path() : std::string("<empty slot>");
        const std::string prefix = "Shell/";
        return path.rfind(prefix, 0) == 0 ? path.substr(prefix.size()) : path;
    }

    engine::TestPlatform platform;
    engine::TestWorld t;
};

}  // namespace shell
