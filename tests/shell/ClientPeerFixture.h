#pragma once

// The whole client, the app's scenes from "Main" on, against the local peer
// and one of its scenarios over WebSocket and TLS. Every component of the
// app's scenes is registered (the shell, the lobby, the floating mini games
// and the slots, whose windows the scene "Loading" places); SignIn signs the
// demo player in through the lobby's login form.
//
//   class TaiXiuPeerTest : public shell::test::ClientPeerTest {
//       TaiXiuPeerTest() : ClientPeerTest("minigames.json") {}
//   };

#include <gtest/gtest.h>

#include <chrono>
#include <functional>
#include <string>

#include "core/AppUtils.h"
#include "core/Loom.h"
#include "core/OutgoingPacket.h"
#include "core/SessionData.h"
#include "engine/ComponentRegistry.h"
#include "engine/TestWorld.h"
#include "engine/net/Net.h"
#include "engine/platform/Platform.h"
#include "lobby/LobbyControl.h"
#include "lobby/LobbySettings.h"
#include "minigames/RegisterMiniGames.h"
#include "shell/RegisterShell.h"
#include "slots/RegisterSlots.h"
#include "tools/peer/Peer.h"

namespace shell::test {

class ClientPeerTest : public ::testing::Test {
  protected:
    static constexpr const char* kLoginPanel = "Shell/Panels/SignInPanels/LoginPanel";

    explicit ClientPeerTest(const char* scenario)
        : server_(peer::Scenario::FromFile(peer::ScenarioDir() / scenario),
                  peer::OnFollowedClock()) {
        RegisterShellComponents(engine::ComponentRegistry::Global());
        lobby::RegisterLobbyComponents(engine::ComponentRegistry::Global());
        minigames::RegisterMiniGameComponents(engine::ComponentRegistry::Global());
        slots::RegisterSlotComponents(engine::ComponentRegistry::Global());
        core::SessionData::ResetForLogout();
        core::AppUtils::Connection.reset();
        core::AppUtils::Connected = false;
        core::Loom::DiscardPending();
        engine::Net::Configure(peer::TrustTestCa(10));
        server_.Start();
        // The scenario's waits last frames of the client, not wall time.
        t.FollowFrames([this](double now) { server_.FollowClock(now); });
        lobby::LobbySettings::ServerAddressUrl = server_.HttpUrl("/server-address.txt");
        lobby::LobbySettings::CountryLookupUrl = server_.HttpUrl("/country");
    }
    ~ClientPeerTest() override {
        core::AppUtils::Connection.reset();
        core::AppUtils::Connected = false;
        core::Loom::DiscardPending();
        core::SessionData::ResetForLogout();
        server_.Stop();
        engine::Net::Configure(engine::NetSettings{});
    }

    bool StepUntil(const std::function<bool()>& done,
                   std::chrono::milliseconds limit = std::chrono::seconds(15)) {
        return t.StepUntil(done, limit);
    }
    // The frames of `command` the peer has received.
    int Received(const char* command) const {
        int count = 0;
        for (const peer::ReceivedFrame& frame : server_.Frames()) {
            if (frame.command_id == core::OutgoingPacket(command).CommandId()) ++count;
        }
        return count;
    }

    void SignIn() {
        t.LoadScene("Main");
        ASSERT_TRUE(StepUntil([&] { return t.Exists("Lobby/Top/TopBar/GuestButtons/Login") &&
                                           t.IsActive("Lobby/Top/TopBar/GuestButtons/Login"); }))
            << t.Logs().Text();
        t.Click("Lobby/Top/TopBar/GuestButtons/Login");
        t.StepSeconds(0.3);
        t.Type(std::string(kLoginPanel) + "/NameInput", "demo");
        t.Type(std::string(kLoginPanel) + "/PasswordInput", "demo1234");
        t.Click(std::string(kLoginPanel) + "/Login");
        ASSERT_TRUE(StepUntil([&] { return core::SessionData::UserName == "demo"; })) << t.Logs().Text();
    }

    engine::TestPlatform platform;
    peer::Peer server_;
    engine::TestWorld t;
};

}  // namespace shell::test
