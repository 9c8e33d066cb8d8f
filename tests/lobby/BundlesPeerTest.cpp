// Downloads from the local peer over verified HTTPS, with its demo scenario:
// a bundle whose size and digest match is installed with its version and the
// one whose digest the version file gets wrong is refused; no download (the
// server-address document, the version file, a bundle) is taken through a
// redirect to plain http; a bundle longer than the version file says is cut
// off and the installed one kept.

#include <gtest/gtest.h>

#include <chrono>
#include <memory>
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
#include "tests/shell/CashierStandIn.h"

namespace lobby {
namespace {

using namespace std::chrono_literals;

// Only TLS is switched off; the other options keep their defaults. The fixture gives this to
// plain_, so a redirect from server_ to plain_ steps down from https to http.
peer::PeerOptions Plain() {
    peer::PeerOptions options;
    options.tls = false;
    return options;
}

// Runs two peers: server_, which the lobby is pointed at over https, and plain_, which speaks http
// and keeps a list of what it was asked. An empty list is the proof that no redirect was followed.
// The tests call Serve, then change single addresses if they need to, then StartLobby, so the
// lobby finds the final addresses when it loads.
class BundlesPeerTest : public ::testing::Test {
  protected:
    // The session, the connection and the pending Loom work are static and may hold what an
    // earlier test left, so they are cleared before the lobby can load. t is the last member
    // declared, so it is fully built by the time this body uses it.
    BundlesPeerTest()
        // The demo's files served in the clear, where a downgrading redirect points.
        : plain_(peer::Scenario::FromFile(peer::ScenarioDir() / "demo.json"), Plain()) {
        shell::InstallFloatingGameStandIns(t);
        shell::RegisterShellComponents(engine::ComponentRegistry::Global());
        RegisterLobbyComponents(engine::ComponentRegistry::Global());
        core::SessionData::ResetForLogout();
        core::AppUtils::Connection.reset();
        core::AppUtils::Connected = false;
        core::Loom::DiscardPending();
        // The https peer's certificate is checked, so the test authority has to be trusted before
        // the first request goes out.
        engine::Net::Configure(peer::TrustTestCa(10));
        plain_.Start();
    }
    // The addresses and network settings are static and outlive the fixture, so they are put back
    // here. server_ is null when a test never reached Serve; plain_ was started by the constructor
    // and needs no such check.
    ~BundlesPeerTest() override {
        core::AppUtils::Connection.reset();
        core::AppUtils::Connected = false;
        core::Loom::DiscardPending();
        core::AppUtils::VersionBaseUrl.clear();
        core::AppUtils::BundleBaseUrl.clear();
        core::AppUtils::BundleCdnUrl.clear();
        if (server_) server_->Stop();
        plain_.Stop();
        engine::Net::Configure(engine::NetSettings{});
    }

    // Serves the demo scenario over https with `routes` (a JSON list) before its own.
    peer::Peer& Serve(const std::string& routes) {
        // routes is spliced in as raw text, so it must be a complete JSON list: "[]" gives
        // "routes": [] and leaves just the demo's own.
        server_ = std::make_unique<peer::Peer>(peer::Scenario::FromJson(
            R"({"name": "downloads", "include": ["demo.json"], "routes": )" + routes + "}",
            peer::ScenarioDir()));
        server_->Start();
        LobbySettings::ServerAddressUrl = server_->HttpUrl("/server-address.txt");
        LobbySettings::CountryLookupUrl = server_->HttpUrl("/country");
        // These bases end in a slash because a bare file name is put after them, such as
        // version.txt.
        core::AppUtils::VersionBaseUrl = server_->HttpUrl("/");
        core::AppUtils::BundleBaseUrl = server_->HttpUrl("/bundles/");
        core::AppUtils::BundleCdnUrl = server_->HttpUrl("/cdn/");
        return *server_;
    }
    // A route that redirects to the same path of the plain server.
    std::string DowngradeRoute(const std::string& path, const std::string& target) const {
        // The two paths may differ. With path "/moved/version.txt" and target "/version.txt", a
        // request for the first on the https peer is answered 302 with the second on plain_ as its
        // location.
        return R"({"path": ")" + path + R"(", "status": 302, "location": ")" +
               plain_.HttpUrl(target) + R"("})";
    }

    // Needs the addresses in place beforehand. The wait comes first because the component is
    // reached through LobbyControl::instance, which belongs to the lobby. EXPECT is used since
    // gtest's ASSERT macros cannot stand in a function that returns a value.
    LobbyBundles& StartLobby() {
        t.LoadScene("Main");
        EXPECT_TRUE(t.StepUntil([&] { return t->ActiveSceneName() == "Lobby"; }, 15s));
        return *LobbyControl::instance->GetComponent<LobbyBundles>();
    }
    // Returns whether the download ended within 20 seconds, not whether it succeeded; callers look
    // at the file and the stored version for that. The single step gives the download a frame to
    // begin before the wait asks whether it is busy.
    bool Download(LobbyBundles& bundles, const char* code) {
        LobbyControl::instance->LoadData(code);
        t.Step();
        return t.StepUntil([&] { return !bundles.DownloadBusy(); }, 20s);
    }
    static std::string FishPath() { return BundleRelativePath(*FindBundleGame("fish")); }

    // Members are built from the top down and destroyed from the bottom up, so the platform exists
    // before the peers and the world and outlives them.
    engine::TestPlatform platform;
    peer::Peer plain_;
    std::unique_ptr<peer::Peer> server_;
    engine::TestWorld t;
};

TEST_F(BundlesPeerTest, TheRightBundleIsInstalledAndTheWrongDigestRefused) {
    Serve("[]");
    LobbyBundles& bundles = StartLobby();
    // The expected size and digest come from the version file, so no download is tried before it
    // has been read.
    ASSERT_TRUE(t.StepUntil([&] { return bundles.VersionsRead(); }, 15s)) << t.Logs().Text();
    engine::DataFolder& folder = engine::DataFolder::Default();

    ASSERT_TRUE(Download(bundles, "fish"));
    EXPECT_TRUE(folder.FileExists(FishPath())) << t.Logs().Text();
    EXPECT_EQ(engine::Prefs::Default().GetInt("VersionFish"), 2);

    ASSERT_TRUE(Download(bundles, "bird"));
    // A refusal must leave neither a file nor a version; 0 is what the unset key reads as. The log
    // text shows that the digest, not the size, was the reason.
    EXPECT_FALSE(folder.FileExists(BundleRelativePath(*FindBundleGame("bird"))));
    EXPECT_EQ(engine::Prefs::Default().GetInt("VersionBird"), 0);
    EXPECT_TRUE(t.Logs().Contains("SHA-256"));
    EXPECT_EQ(t.GetText("Shell/Dialogs/ErrorDialog/Message"), LobbyBundles::kServerErrorText);
}

TEST_F(BundlesPeerTest, NeitherDocumentIsTakenThroughARedirectToPlainHttp) {
    peer::Peer& server =
        Serve("[" + DowngradeRoute("/moved/server-address.txt", "/server-address.txt") + "," +
              DowngradeRoute("/moved/version.txt", "/version.txt") + "]");
    // These two lines replace addresses that Serve has just set, so they must come after it, and
    // before StartLobby makes use of them.
    LobbySettings::ServerAddressUrl = server.HttpUrl("/moved/server-address.txt");
    core::AppUtils::VersionBaseUrl = server.HttpUrl("/moved/");
    LobbyBundles& bundles = StartLobby();
    // Waits for both failures in the log. VersionsRead stays false here, so waiting on it would
    // just run out the 15 seconds.
    ASSERT_TRUE(t.StepUntil(
        [&] {
            return t.Logs().Contains("Server discovery failed") &&
                   t.Logs().Contains("The version file could not be read");
        },
        15s))
        << t.Logs().Text();

    EXPECT_TRUE(t.Logs().Contains("plain http"));
    EXPECT_TRUE(plain_.HttpRequests().empty()) << "nothing is asked of the plain server";
    EXPECT_EQ(server.ConnectionCount(), 0) << "no game server is taken from the document";
    EXPECT_FALSE(bundles.VersionsRead());
}

TEST_F(BundlesPeerTest, ABundleIsNotTakenThroughARedirectToPlainHttp) {
    const std::string file = "/data-release-android-fish.dlc";
    peer::Peer& server = Serve("[" + DowngradeRoute("/moved" + file, "/bundles" + file) + "]");
    // Only the bundle's address leads to the redirect. The version file is still read from its
    // usual place, so the failure can come from nothing but the download.
    core::AppUtils::BundleBaseUrl = server.HttpUrl("/moved/");
    LobbyBundles& bundles = StartLobby();
    ASSERT_TRUE(t.StepUntil([&] { return bundles.VersionsRead(); }, 15s)) << t.Logs().Text();

    ASSERT_TRUE(Download(bundles, "fish"));
    EXPECT_FALSE(engine::DataFolder::Default().FileExists(FishPath()));
    EXPECT_EQ(engine::Prefs::Default().GetInt("VersionFish"), 0);
    EXPECT_TRUE(t.Logs().Contains("plain http")) << t.Logs().Text();
    EXPECT_TRUE(plain_.HttpRequests().empty());
    EXPECT_EQ(t.GetText("Shell/Dialogs/ErrorDialog/Message"), LobbyBundles::kServerErrorText);
}

TEST_F(BundlesPeerTest, ANewerBundleLongerThanDeclaredIsCutOffAndTheInstalledOneKept) {
    engine::DataFolder& folder = engine::DataFolder::Default();
    const BundleGame& fish = *FindBundleGame("fish");
    // Staging and committing installs version 1 without any network, before the lobby starts, so
    // it begins with an older bundle in place.
    ASSERT_TRUE(StageBundle(folder, fish, "installed"));
    ASSERT_TRUE(CommitBundle(folder, engine::Prefs::Default(), fish, 1));
    // Version 2 of 1000 bytes, served as 8 MiB.
    Serve(R"([{"path": "/version.txt", "body": "Fish|2|1000"},
              {"path": "/bundles/data-release-android-fish.dlc", "size": 8388608}])");
    LobbyBundles& bundles = StartLobby();
    ASSERT_TRUE(t.StepUntil([&] { return bundles.VersionsRead(); }, 15s)) << t.Logs().Text();
    EXPECT_EQ(folder.ReadFile(FishPath()), "installed") << "the newer version deletes nothing";

    ASSERT_TRUE(Download(bundles, "fish"));
    // The limit is the size from the version file: 1000 bytes of the 8388608 served. The text in
    // the log ties the refusal to that limit.
    EXPECT_TRUE(t.Logs().Contains("larger than 1000 bytes")) << t.Logs().Text();
    EXPECT_EQ(folder.ReadFile(FishPath()), "installed");
    // The version stays at 1 together with the old file; a stored 2 would pass the old bundle off
    // as the new one.
    EXPECT_EQ(engine::Prefs::Default().GetInt("VersionFish"), 1);
    EXPECT_EQ(t.GetText("Shell/Dialogs/ErrorDialog/Message"), LobbyBundles::kServerErrorText);
}

}  // namespace
}  // namespace lobby
