#pragma once

// A card table against the local protocol peer and one of its scenarios,
// over verified WSS on loopback: the real connection, then the table scene
// on top, and frames run while the network works; the scenario's waits
// follow the frame clock. BALANCE_CHANGED reaches the table as the lobby
// routes it.
//
//   class ManBoardPeerTest : public test::PeerTableTest {
//       ManBoardPeerTest() : PeerTableTest("manboard.json") {}
//   };
//   OpenTableAtPeer("ManBoard");
//   ASSERT_TRUE(StepUntil([&] { return ShowsText("ManBoard/Centre/Countdown", "CHUẨN BỊ"); }));

#include <chrono>
#include <functional>
#include <string>

#include "shell/TableController.h"
#include "tests/tables/TableFixture.h"
#include "tools/peer/Peer.h"

namespace tables::test {

class PeerTableTest : public TableTest {
  protected:
    explicit PeerTableTest(const std::string& scenario)
        : TableTest(Network::Real),
          server_(peer::Scenario::FromFile(peer::ScenarioDir() / scenario),
                  peer::OnFollowedClock()) {
        engine::Net::Configure(peer::TrustTestCa(10));
        server_.Start();
        // The scenario's waits last frames of the table, not wall time.
        t.FollowFrames([this](double now) { server_.FollowClock(now); });
    }
    ~PeerTableTest() override {
        core::AppUtils::Connection.reset();
        server_.Stop();
        engine::Net::Configure(engine::NetSettings{});
    }

    bool StepUntil(const std::function<bool()>& done,
                   std::chrono::milliseconds limit = std::chrono::seconds(20)) {
        return t.StepUntil(done, limit);
    }
    bool Shown(const std::string& path) { return t.Exists(path) && t.IsActive(path); }
    bool ShowsText(const std::string& path, const std::string& text) {
        return Shown(path) && t.GetText(path) == text;
    }

    void OpenTableAtPeer(const std::string& scene, const std::string& bet = "10000") {
        t.LoadScene("Loading");
        for (int frame = 0; frame < 10 && t->ActiveSceneName() != "Lobby"; ++frame) t.Step();
        core::AppUtils::CreateConnection(server_.WebSocketUrl());
        engine::Node* node = t->CreateNode("LinkRunner");
        t->DontDestroyOnLoad(node);
        node->AddComponent<LinkRunner>()->StartRoutine(core::AppUtils::Connection->GetSocket().Connect());
        ASSERT_TRUE(StepUntil([] { return core::AppUtils::Connection->GetSocket().IsConnected(); }))
            << t.Logs().Text();
        RouteBalancePushes();
        core::SessionData::UserName = "demo";
        core::SessionData::TableBet = bet;
        t.LoadScene(scene);
    }

    // The lobby's standing handler of BALANCE_CHANGED hands each seat's
    // balance to the open table; the table runs here without the lobby, so
    // the push is routed to it the same way.
    static void RouteBalancePushes() {
        core::AppUtils::Connection->SubscribeForSession(
            core::CommandOnly("BALANCE_CHANGED"), [](core::IncomingPacket& push) {
                const std::int32_t slot = push.ReadByte();
                const std::int64_t gold = push.ReadInt64();
                const std::int64_t man = push.ReadInt64();
                shell::TableControllers::BalanceChanged(core::SessionData::GameCode, slot, gold, man);
            });
    }

    peer::Peer server_;
};

}  // namespace tables::test
