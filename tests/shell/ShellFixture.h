#pragma once

// The shell's test fixture: a test world with the shell's components
// registered, the recording platform services, an empty session, and helpers
// to start the client at "Main" and step it until the shell has started.

#include <gtest/gtest.h>

#include <string>

#include "core/AppUtils.h"
#include "core/Loom.h"
#include "core/SessionData.h"
#include "engine/ComponentRegistry.h"
#include "engine/Random.h"
#include "engine/TestWorld.h"
#include "engine/platform/Platform.h"
#include "shell/LoadingControl.h"
#include "shell/RegisterShell.h"

namespace shell {

class ShellTest : public ::testing::Test {
  protected:
    ShellTest() {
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

    std::string Slot(int slot) { return "Shell/" + Path(LoadingControl::instance->Goj(slot)); }

    static std::string Path(engine::Node* node) {
        std::string path = node ? node->Path() : std::string("<empty slot>");
        const std::string prefix = "Shell/";
        return path.rfind(prefix, 0) == 0 ? path.substr(prefix.size()) : path;
    }

    engine::TestPlatform platform;
    engine::TestWorld t;
};

}  // namespace shell
