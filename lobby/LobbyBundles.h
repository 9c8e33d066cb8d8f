#pragma once

// LobbyBundles: the downloadable slot games as bundle files. At start it reads
// the version file (the current version, size and digest of each bundle); a
// bundle file older than the version the file names no longer opens, but
// stays until its replacement is in place. A download (the download buttons'
// LoadData, or entering a game whose bundle is missing or old) shows its
// progress on the game's progress view, stops reading past the version
// file's size, moves to the second host when the first stalls (the stalled
// transfer is aborted first), and replaces the old bundle only once the new
// one has the version file's size and digest and is a bundle of the game
// whose scene builds; then the version is stored. Opening a bundle lends its scene's layout to the
// scene loader, keeps the bundle in the shell's first bundle slot and loads the scene.
//
// One download runs at a time per lobby. Layout fields, one entry per game
// in the order chest, fish, bird: "progressViews" (shown while a download
// runs), "progressFills" (filled images, 0 to 1) and "progressTexts" (the
// percentage). Missing entries are skipped.

#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/Object.h"
#include "engine/Routine.h"
#include "lobby/GameBundles.h"
#include "lobby/LobbyPart.h"

namespace engine {
class HttpTransfer;
class Image;
class Node;
class Text;
class World;
}  // namespace engine

namespace lobby {

// When a transfer counts as stalled: less than `step_points` percentage
// points gained in more than `limit_seconds`.
class StallWatch {
  public:
    static constexpr float kStepPoints = 2.0f;
    static constexpr float kLimitSeconds = 10.0f;

    // One frame: the fraction (0 to 1) received so far and the frame's
    // length. True once the transfer has stalled.
    bool Step(double fraction, float frame_seconds);

  private:
    double last_points_ = 0;
    float stalled_seconds_ = 0;
};

class LobbyBundles final : public LobbyPart {
    ENGINE_COMPONENT(LobbyBundles)
  public:
    static constexpr const char* kServerErrorText = "Đã xảy ra lỗi từ máy chủ.";
    static constexpr const char* kUnknownErrorText = "Lỗi không xác định";
    static constexpr float kSettleSeconds = 0.5f;

    LobbyBundles() = default;

    // Reads the version file; deletes bundles older than it says.
    engine::Routine checkBundleVersions();
    // The download buttons: downloads the game's bundle unless a download runs.
    void LoadData(const std::string& game);
    // Entering a game: opens its bundle when the file is there and current,
    // else downloads it and opens it once it is in place.
    void EnterBundleGame(const std::string& game);
    engine::Routine downloadBundle(std::string game, bool openAfter);
    engine::Routine downloadBundleFromCdn(std::string game, bool openAfter);
    void deleteBundle(const std::string& game);
    // Opens the game's downloaded bundle in the game's scene.
    engine::Routine openBundle(std::string game);

    // What the last version check read of a game (zeros until then).
    const BundleVersion& VersionOf(const BundleGame& game) const {
        return versions_[BundleIndex(game)];
    }
    bool DownloadBusy() const { return IsRunning(download_); }
    bool VersionsRead() const { return versions_read_; }

    void Bind(engine::Binder& b) override;

  protected:
    void Start() override;

  private:
    void StartDownload(const BundleGame& game, bool open_after);
    void ShowProgress(const BundleGame& game, double fraction);
    void HideProgress(const BundleGame& game);
    // The end shared by both hosts: check, install, store the version, open.
    engine::Routine FinishDownload(const BundleGame& game, std::shared_ptr<engine::HttpTransfer> transfer,
                                   bool open_after);
    double Fraction(const engine::HttpTransfer& transfer) const;

    std::vector<engine::Ref<engine::Node>> progressViews;
    std::vector<engine::Ref<engine::Image>> progressFills;
    std::vector<engine::Ref<engine::Text>> progressTexts;

    std::array<BundleVersion, kBundleGameCount> versions_{};
    bool versions_read_ = false;
    std::int32_t download_size_ = 0;
    engine::RoutineHandle download_;
};

// Leaves a downloadable game: releases the shell's bundle (and the scene it
// lent) and goes back to the lobby.
void LeaveBundleGame(engine::World& world);

// The way out of a downloadable game, for its bundle's layout (LeaveBundleGame).
class BundleGameExit final : public engine::Component {
    ENGINE_COMPONENT(BundleGameExit)
  public:
    BundleGameExit() = default;
    void BackToLobby();
    void Bind(engine::Binder& b) override;
};

}  // namespace lobby
