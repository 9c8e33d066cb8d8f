// Bundles from the local peer over verified HTTPS, with its demo scenario's
// version file: a bundle whose size and digest match is installed with its
// version; the one whose digest the version file gets wrong is refused.

#include <gtest/gtest.h>

#include <chrono>
#include <string>

#include "core/AppUtils.h"
#include "core/Loom.h"
#include "core/SessionData.h"
#include "engine/ComponentRegistry.h"
#include "engine/DataFolder.h"
#include "engine/Prefs.h"
#include "engine/TestWorld.h"
#include "engine/net/Net.h"
#include "engine/platform/Platform.h"
#include "lobby/LobbyBundles.h"
#include "lobby/LobbyControl.h"
#include "lobby/LobbySettings.h"
#include "shell/RegisterShell.h"
#include "tools/peer/Peer.h"

namespace lobby {
namespace {

using namespace std::chrono_literals;

class BundlesPeerTest : public ::testing::Test {
  protected:
    BundlesPeerTest() : server_(peer::Scenario::FromFile(peer::ScenarioDir() / "demo.json")) {
        shell::RegisterShellComponents(engine::ComponentRegistry::Global());
        RegisterLobbyComponents(engine::ComponentRegistry::Global());
        core::SessionData::ResetForLogout();
        core::AppUtils::Connection.reset();
        core::AppUtils::Connected = false;
        core::Loom::DiscardPending();
        engine::Net::Configure(peer::TrustTestCa(10));
        server_.Start();
        LobbySettings::ServerAddressUrl = server_.HttpUrl("/server-address.txt");
        LobbySettings::CountryLookupUrl = server_.HttpUrl("/country");
        core::AppUtils::VersionBaseUrl = server_.HttpUrl("/");
        core::AppUtils::BundleBaseUrl = server_.HttpUrl("/bundles/");
        core::AppUtils::BundleCdnUrl = server_.HttpUrl("/cdn/");
    }
    ~BundlesPeerTest() override {
        core::AppUtils::Connection.reset();
        core::AppUtils::Connected = false;
        core::Loom::DiscardPending();
        core::AppUtils::VersionBaseUrl.clear();
        core::AppUtils::BundleBaseUrl.clear();
        core::AppUtils::BundleCdnUrl.clear();
        server_.Stop();
        engine::Net::Configure(engine::NetSettings{});
    }

    engine::TestPlatform platform;
    peer::Peer server_;
    engine::TestWorld t;
};

TEST_F(BundlesPeerTest, TheRightBundleIsInstalledAndTheWrongDigestRefused) {
    t.LoadScene("Main");
    ASSERT_TRUE(t.StepUntil([&] { return t->ActiveSceneName() == "Lobby"; }, 15s));
    LobbyBundles* bundles = LobbyControl::instance->GetComponent<LobbyBundles>();
    ASSERT_TRUE(t.StepUntil([&] { return bundles->VersionsRead(); }, 15s)) << t.Logs().Text();
    engine::DataFolder& folder = engine::DataFolder::Default();

    LobbyControl::instance->LoadData("fish");
    t.Step();
    ASSERT_TRUE(t.StepUntil([&] { return !bundles->DownloadBusy(); }, 20s));
    EXPECT_TRUE(folder.FileExists(BundleRelativePath(*FindBundleGame("fish")))) << t.Logs().Text();
    EXPECT_EQ(engine::Prefs::Default().GetInt("VersionFish"), 2);

    LobbyControl::instance->LoadData("bird");
    t.Step();
    ASSERT_TRUE(t.StepUntil([&] { return !bundles->DownloadBusy(); }, 20s));
    EXPECT_FALSE(folder.FileExists(BundleRelativePath(*FindBundleGame("bird"))));
    EXPECT_EQ(engine::Prefs::Default().GetInt("VersionBird"), 0);
    EXPECT_TRUE(t.Logs().Contains("SHA-256"));
    EXPECT_EQ(t.GetText("Shell/Dialogs/ErrorDialog/Message"), LobbyBundles::kServerErrorText);
}

}  // namespace
}  // namespace lobby
