/*
 * Keeps the downloadable games' bundle files current and opens them. Start reads the version file
 * into versions_; EnterBundleGame compares the stored version with it and either opens the file or
 * starts downloadBundle, which can hand over to downloadBundleFromCdn. Both downloads end in
 * FinishDownload, which checks, trial-builds, stages and commits the bundle and then opens it if
 * asked. download_ marks the running download, and download_size_ serves its progress and its size
 * limit. Opening puts a SceneBundle into the shell's first slot before the scene loads, and
 * LeaveBundleGame takes it out again.
 */
#include "lobby/LobbyBundles.h"

#include <algorithm>
#include <cmath>
#include <memory>
#include <string>
#include <utility>

#include "core/AppUtils.h"
#include "core/SessionData.h"
#include "engine/Binder.h"
#include "engine/DataFolder.h"
#include "engine/Log.h"
#include "engine/Node.h"
#include "engine/Prefs.h"
#include "engine/SceneLoader.h"
#include "engine/World.h"
#include "engine/net/HttpClient.h"
#include "engine/net/Net.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "lobby/LobbyControl.h"
#include "shell/LoadingControl.h"

namespace lobby {
namespace {

template <typename T>
T* At(const std::vector<engine::Ref<T>>& list, std::size_t index) {
    // A layout may bind fewer entries than there are games, so the index is tested first: with two
    // entries, index 2 gives null instead of a read past the end.
    return index < list.size() ? list[index].Get() : nullptr;
}

// A bundle the shell holds while its game runs: its scene's layout, lent to
// the scene loader for as long as the bundle is loaded.
class SceneBundle final : public shell::LoadedBundle {
  public:
    SceneBundle(std::string scene, std::string layout)
        : layout_(std::make_shared<const std::string>(std::move(layout))) {
        // The loader gets a pointer to the same string this object holds, so layout_ has to be
        // built before this call, as the initializer list does.
        engine::LentScenes::Lend(std::move(scene), layout_);
    }
    // Gives up this object's share of the layout. A second call changes nothing, and the flag
    // makes no difference here.
    void Unload(bool) override { layout_.reset(); }

  private:
    std::shared_ptr<const std::string> layout_;
};

// Whether the bundle's scene builds as opening it will build it (every
// component, reference and prefab it names checked), nothing shown. A scene
// the game's loaded bundle lends meanwhile is lent again afterwards.
bool SceneBuilds(engine::World& world, const BundleGame& game, std::string layout) {
    const std::string scene(game.scene);
    // Fetched before the trial is lent under the same scene name. Holding the shared pointer also
    // keeps the earlier layout alive while the trial is checked.
    const std::shared_ptr<const std::string> lent_before = engine::LentScenes::Find(scene);
    const auto trial = std::make_shared<const std::string>(std::move(layout));
    engine::LentScenes::Lend(scene, trial);
    // The answer is kept in a variable so that the earlier layout is lent again whether the trial
    // built or not.
    const bool builds = world.CanBuildScene(scene);
    if (lent_before) engine::LentScenes::Lend(scene, lent_before);
    return builds;
}

// A bundle longer than the version file says is refused anyway: reading
// stops at its first byte too many, so a server that sends without end costs
// neither memory nor time.
engine::HttpRequestOptions DownloadOptions(std::int32_t declared_size) {
    engine::HttpRequestOptions options;
    // A size of zero, which VersionOf gives until the version file is read, sets no limit here. A
    // negative size must not reach the cast, which would turn it into a huge limit.
    if (declared_size > 0) options.max_body_bytes = static_cast<std::uint64_t>(declared_size);
    return options;
}

}  // namespace

// Measures progress from the last point that counted, not from the previous frame, so slow gains
// add up. From 0, a fraction of 0.015 (1.5 points) leaves the clock running, while 0.03 (3 points)
// resets it and becomes the new mark. With no gain and frames of 0.5 seconds, frame 20 reaches
// exactly 10 seconds and is not yet a stall; frame 21 is.
bool StallWatch::Step(double fraction, float frame_seconds) {
    const double points = fraction * 100.0;
    if (points > last_points_ + kStepPoints) {
        last_points_ = points;
        stalled_seconds_ = 0;
    }
    stalled_seconds_ += frame_seconds;
    return stalled_seconds_ > kLimitSeconds;
}

void LobbyBundles::Bind(engine::Binder& b) {
    b.List("progressViews", progressViews);
    b.List("progressFills", progressFills);
    b.List("progressTexts", progressTexts);
}

void LobbyBundles::Start() {
    for (const BundleGame& game : kBundleGames) HideProgress(game);
    StartRoutine(checkBundleVersions());
}

engine::Routine LobbyBundles::checkBundleVersions() {
    // The version file vouches for the bundles' sizes and digests, so it is
    // read only from a verified host.
    if (!Lobby().versionFileUrl.starts_with("https://")) {
        engine::Log::Warning("No version file is read from \"" + Lobby().versionFileUrl +
                             "\": it needs an https address");
        co_return;
    }
    std::shared_ptr<engine::HttpTransfer> transfer = engine::Net::Http().Get(Lobby().versionFileUrl);
    co_await *transfer;
    // A failed read leaves versions_ at its zeros. Any stored version of 0 or more then counts as
    // current, so a bundle already on the device can still be opened.
    if (!transfer->Succeeded()) {
        core::AppUtils::Log("Load text check data error.....");
        engine::Log::Warning("The version file could not be read: " + transfer->Error());
        co_return;
    }
    const VersionFile file = ReadVersionFile(transfer->Text());
    engine::Prefs& prefs = engine::Prefs::Default();
    for (const VersionFileEntry& entry : file.entries) {
        const BundleGame& game = kBundleGames[entry.game];
        // entry.game is an index into both kBundleGames and versions_, so the two must keep the
        // same order.
        versions_[entry.game] = entry.value;
        // An older bundle stays where it is: it no longer opens (entering the
        // game downloads the new one), and only the new one, checked and
        // renamed over it, replaces it. Deleting it first would leave the
        // player with nothing should the download fail.
        if (prefs.GetInt(game.version_key, 0) < entry.value.version &&
            engine::DataFolder::Default().FileExists(BundleRelativePath(game))) {
            engine::Log::Info("The bundle " + std::string(game.file) + " is older than version " +
                              std::to_string(entry.value.version) +
                              "; it is kept until the new one is in place");
        }
    }
    if (!file.problem.empty()) engine::Log::Warning("The version file stops early: " + file.problem);
    // The entries before a problem have been taken over by now, so a file that stops early still
    // counts as read.
    versions_read_ = true;
}

void LobbyBundles::deleteBundle(const std::string& code) {
    const BundleGame* game = FindBundleGame(code);
    if (!game) return;
    engine::DataFolder& folder = engine::DataFolder::Default();
    // The stored version stays in the preferences. EnterBundleGame also asks whether the file
    // exists, so the next entry downloads it again.
    if (folder.FileExists(BundleRelativePath(*game))) folder.DeleteFile(BundleRelativePath(*game));
}

void LobbyBundles::LoadData(const std::string& code) {
    const BundleGame* game = FindBundleGame(code);
    // A request for an unknown code or during a running download is dropped, not queued.
    if (!game || DownloadBusy()) return;
    StartDownload(*game, false);
}

void LobbyBundles::EnterBundleGame(const std::string& code) {
    const BundleGame* game = FindBundleGame(code);
    if (!game) return;
    const bool present = engine::DataFolder::Default().FileExists(BundleRelativePath(*game));
    // Both tests are needed: a stored version says nothing about a deleted file, and a file says
    // nothing about its age. With version 7 in the version file, a stored 6 leads to a download
    // and a stored 7 opens the file.
    const bool current = engine::Prefs::Default().GetInt(game->version_key, 0) >= VersionOf(*game).version;
    if (present && current) {
        StartRoutine(openBundle(std::string(game->code)));
        return;
    }
    if (DownloadBusy()) return;
    // The download shows on the game's button; the caption comes back when
    // the game opens.
    if (engine::Text* caption = Lobby().gameCaptionText.Get()) caption->GetNode().SetActive(false);
    StartDownload(*game, true);
}

void LobbyBundles::StartDownload(const BundleGame& game, bool open_after) {
    // The handle is what DownloadBusy looks at, so a download started in another way would not
    // hold back the next one.
    download_ = StartRoutine(downloadBundle(std::string(game.code), open_after));
}

double LobbyBundles::Fraction(const engine::HttpTransfer& transfer) const {
    // Without a declared size there is nothing to divide by, and the bar shows full. The cap below
    // keeps a body longer than declared from showing more than 100%.
    if (download_size_ <= 0) return 1.0;
    return std::min(1.0, static_cast<double>(transfer.BytesReceived()) / download_size_);
}

void LobbyBundles::ShowProgress(const BundleGame& game, double fraction) {
    const std::size_t index = BundleIndex(game);
    if (engine::Node* view = At(progressViews, index)) view->SetActive(true);
    if (engine::Image* fill = At(progressFills, index)) fill->SetFillAmount(static_cast<float>(fraction));
    if (engine::Text* text = At(progressTexts, index)) {
        // Rounded down, so 0.999 shows as 99% and 100% appears only once the fraction is 1.
        text->SetText(std::to_string(static_cast<int>(std::floor(fraction * 100.0))) + "%");
    }
}

void LobbyBundles::HideProgress(const BundleGame& game) {
    if (engine::Node* view = At(progressViews, BundleIndex(game))) view->SetActive(false);
}

// The code is taken by value because the routine outlives the call that started it; a reference
// could point to a string that is gone after the first wait.
engine::Routine LobbyBundles::downloadBundle(std::string code, bool openAfter) {
    const BundleGame* game = FindBundleGame(code);
    if (!game) co_return;
    download_size_ = VersionOf(*game).size;
    ShowProgress(*game, 0);
    std::shared_ptr<engine::HttpTransfer> transfer = engine::Net::Http().Get(
        core::AppUtils::BundleBaseUrl + std::string(game->file), DownloadOptions(download_size_));
    StallWatch watch;
    while (!transfer->IsDone()) {
        const double fraction = Fraction(*transfer);
        ShowProgress(*game, fraction);
        if (watch.Step(fraction, GetWorld().GetTime().DeltaTime())) {
            engine::Log::Warning("The download of " + std::string(game->file) +
                                 " stalled; trying the second host");
            transfer->Abort();
            // Awaited here instead of being started as a routine of its own, so download_ goes on
            // running and DownloadBusy stays true while the second host is in use.
            co_await downloadBundleFromCdn(std::move(code), openAfter);
            co_return;
        }
        co_await engine::NextFrame();
    }
    co_await FinishDownload(*game, std::move(transfer), openAfter);
}

engine::Routine LobbyBundles::downloadBundleFromCdn(std::string code, bool openAfter) {
    const BundleGame* game = FindBundleGame(code);
    if (!game) co_return;
    download_size_ = VersionOf(*game).size;
    std::shared_ptr<engine::HttpTransfer> transfer = engine::Net::Http().Get(
        core::AppUtils::BundleCdnUrl + std::string(game->file), DownloadOptions(download_size_));
    // This is the last host tried, so the loop waits until the transfer is done, whatever its
    // outcome; FinishDownload tells success from failure.
    while (!transfer->IsDone()) {
        ShowProgress(*game, Fraction(*transfer));
        co_await engine::NextFrame();
    }
    co_await FinishDownload(*game, std::move(transfer), openAfter);
}

engine::Routine LobbyBundles::FinishDownload(const BundleGame& game,
                                             std::shared_ptr<engine::HttpTransfer> transfer,
                                             bool open_after) {
    // The common way out for failures: the log gets the exact reason, the player a general
    // message. Each caller must co_return afterwards, since the lambda cannot end the routine.
    auto fail = [this, &game](const std::string& why) {
        engine::Log::Warning("The bundle " + std::string(game.file) + " was not installed: " + why);
        core::AppUtils::ShowMessage(kServerErrorText, false);
        HideProgress(game);
        if (engine::Text* caption = Lobby().gameCaptionText.Get()) caption->GetNode().SetActive(false);
    };
    if (!transfer->Succeeded()) {
        fail(std::string(engine::HttpOutcomeName(transfer->Outcome())) + " " + transfer->Error());
        co_return;
    }
    ShowProgress(game, 1.0);
    const BundleVersion expected = VersionOf(game);
    // A view into the transfer's own buffer, not a copy. The transfer parameter, held by value,
    // keeps the buffer alive until the bundle is written.
    const std::string_view bytes(reinterpret_cast<const char*>(transfer->Bytes().data()),
                                 transfer->Bytes().size());
    if (std::optional<std::string> problem = CheckDownloadedBundle(game, expected, bytes)) {
        fail(*problem);
        co_return;
    }
    // A bundle whose scene would not build is never installed: it would fail
    // at every opening until the next version.
    if (!SceneBuilds(GetWorld(), game, *BundleLayout(game, bytes))) {
        fail("its scene does not build (the layout's errors are logged above)");
        co_return;
    }
    std::string error;
    engine::DataFolder& folder = engine::DataFolder::Default();
    // Commit is not tried when staging fails, and error then holds the text of the step that
    // failed. The version goes in with the commit, so a failed download leaves the stored one as
    // it was.
    if (!StageBundle(folder, game, bytes, &error) ||
        !CommitBundle(folder, engine::Prefs::Default(), game, expected.version, &error)) {
        fail(error);
        co_return;
    }
    // The bundle is already in place; the full bar stays visible for this half second before the
    // view is hidden.
    co_await engine::WaitSeconds(kSettleSeconds);
    HideProgress(game);
    if (open_after) co_await openBundle(std::string(game.code));
}

engine::Routine LobbyBundles::openBundle(std::string code) {
    co_await engine::NextFrame();
    const BundleGame* game = FindBundleGame(code);
    std::optional<std::string> bytes;
    if (game) bytes = engine::DataFolder::Default().ReadFile(BundleRelativePath(*game));
    std::string problem = "the bundle file is missing";
    std::optional<std::string> layout;
    // BundleLayout runs only on a file that was read, so until then the problem text stays the one
    // for a missing file.
    if (game && bytes) layout = BundleLayout(*game, *bytes, &problem);
    shell::LoadingControl* shell = shell::LoadingControl::instance.Get();
    if (!layout || !shell) {
        engine::Log::Warning("The bundle of \"" + code + "\" cannot be opened: " + problem);
        core::AppUtils::ShowMessage(kUnknownErrorText, false);
        if (engine::Text* caption = Lobby().gameCaptionText.Get()) caption->GetNode().SetActive(false);
        co_return;
    }
    // The slot is emptied and the old bundle gives up its layout before the new one is built and
    // lends its own.
    if (std::shared_ptr<shell::LoadedBundle> old = std::exchange(shell->asbs[0], nullptr)) old->Unload(true);
    // The scene is always the game's own: the bundle names no scene of its own.
    shell->asbs[0] = std::make_shared<SceneBundle>(std::string(game->scene), std::move(*layout));
    if (engine::Text* caption = Lobby().gameCaptionText.Get()) {
        // A caption with no text stays hidden.
        if (!caption->GetText().empty()) caption->GetNode().SetActive(true);
    }
    // Comes last because the loader needs the layout that the SceneBundle has just lent.
    GetWorld().LoadScene(std::string(game->scene));
}

void BundleGameExit::Bind(engine::Binder& b) {
    // The string is the name by which a bundle's layout calls the operation, so it has to stay
    // even if the method is renamed.
    b.Operation("BackToLobby", &BundleGameExit::BackToLobby);
}

void BundleGameExit::BackToLobby() {
    LeaveBundleGame(GetWorld());
}

void LeaveBundleGame(engine::World& world) {
    // Without a shell there is no bundle to release, but the way back to the lobby is still taken.
    if (shell::LoadingControl* shell = shell::LoadingControl::instance.Get()) {
        if (std::shared_ptr<shell::LoadedBundle> bundle = std::exchange(shell->asbs[0], nullptr)) {
            bundle->Unload(true);
        }
    }
    world.LoadScene("Lobby");
}

}  // namespace lobby
