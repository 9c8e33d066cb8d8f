#pragma once

// Where the pictures of sprites are: "<assets>/sprites/<name>.png". Whether a
// sprite has a picture is looked up once per name and remembered, so a frame
// of many images asks the file system nothing. A sprite name that could reach
// outside the folder ("..", an absolute path) never has a picture.
//
// The pictures are drawn by the art tool (tools/art, `make art`). A sprite
// that is drawn without a picture is a fault of the assets: ReportMissing logs
// it as a warning, once per name, and the demo runs fail on that line.

#include <filesystem>
#include <map>
#include <set>
#include <string>
#include <string_view>

namespace engine {

// The words of the warning ReportMissing logs, for whoever watches the log.
inline constexpr std::string_view kMissingPictureWarning = "has no picture";

class SpriteFiles {
  public:
    // Pictures from the "sprites" folder of AssetsDirectory().
    SpriteFiles();
    explicit SpriteFiles(std::filesystem::path folder);

    const std::filesystem::path& Folder() const { return folder_; }
    // The picture file of a sprite; empty when it has none.
    const std::filesystem::path& PictureOf(std::string_view sprite);
    bool HasPicture(std::string_view sprite) { return !PictureOf(sprite).empty(); }
    // Logs that a sprite is drawn without a picture: the first time for
    // each name, nothing after that.
    void ReportMissing(std::string_view sprite);
    // Forgets what was looked up and reported (after pictures were added or removed).
    void Rescan() {
        known_.clear();
        reported_.clear();
    }

    // True for names that stay inside the sprites folder.
    static bool IsSafeName(std::string_view sprite);

  private:
    std::filesystem::path folder_;
    std::map<std::string, std::filesystem::path, std::less<>> known_;
    std::set<std::string, std::less<>> reported_;
};

}  // namespace engine
