// Opens one card table headless, as the table list leaves it (the shell,
// the one connection over the fake socket, the table's scene), and plays a
// fuzzed server and player against it (FuzzSteps.h): the snapshot, pushes
// and replies through the socket and the connection's routing, time, taps on
// the buttons, seats and cards, drags of the hand. Whatever the server sends,
// the table must show, log or refuse it, never read out of bounds, leak or
// crash.
//
// The table's scene is given at build time (VELKORA_FUZZ_TABLE), so each
// table is one line in CMakeLists.txt; its seeds come from the peer's
// scenario of that table (make-seeds.py).

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "core/AppUtils.h"
#include "core/ServerConnection.h"
#include "core/SessionData.h"
#include "engine/ComponentRegistry.h"
#include "engine/Random.h"
#include "engine/TestWorld.h"
#include "engine/net/Net.h"
#include "engine/platform/Platform.h"
#include "shell/RegisterShell.h"
#include "tables/RegisterTables.h"
#include "tests/fuzz/ClientSession.h"
#include "tests/fuzz/FuzzSteps.h"
#include "tests/fuzz/FuzzSupport.h"
#include "tests/tables/TableStandIns.h"

namespace {

constexpr const char* kServer = "wss://127.0.0.1:9/ws/gameServer";

// Runs the connect routine; survives the scene changes.
class LinkRunner : public engine::Component {
    ENGINE_COMPONENT(LinkRunner)
  public:
    LinkRunner() = default;
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static const bool registered = [] {
        fuzz::SetUpScreens(shell::RegisterShellComponents, tables::RegisterTableComponents);
        engine::ComponentRegistry::Global().Register<LinkRunner>();
        return true;
    }();
    (void)registered;
    fuzz::ResetClientState();
    {
        engine::TestPlatform platform;
        engine::ScopedFakeNet net;
        engine::TestWorld t;
        tables::test::InstallTableStandIns(t);
        engine::Random::Seed(5);
        core::SessionData::GameCode = "1";
        core::SessionData::PreviousScene = "TableList";
        core::SessionData::ClientMode = 1;
        core::SessionData::RequestedClientMode = 1;
        core::SessionData::UserName = "demo";
        core::SessionData::TableBet = "1000000";

        t.LoadScene("Loading");
        for (int frame = 0; frame < 10 && t->ActiveSceneName() != "Lobby"; ++frame) t.Step();
        core::AppUtils::CreateConnection(kServer);
        engine::Node* runner = t->CreateNode("LinkRunner");
        t->DontDestroyOnLoad(runner);
        runner->AddComponent<LinkRunner>()->StartRoutine(
            core::AppUtils::Connection->GetSocket().Connect());
        engine::FakeWebSocket* socket = net->LastWebSocket();
        if (!socket) {
            std::fprintf(stderr, "fuzz harness: no socket:\n%s\n", t.Logs().Text().c_str());
            std::abort();
        }
        socket->PushOpen();
        t.Step(2);
        t.LoadScene(VELKORA_FUZZ_TABLE);
        t.Step();

        fuzz::PlaySteps(t, *net.operator->(), data, size);
        t.StepSeconds(0.25);
    }
    fuzz::ResetClientState();
    return 0;
}
