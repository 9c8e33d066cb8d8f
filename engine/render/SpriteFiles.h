#pragma once

// Where the pictures of sprites are: "<assets>/sprites/<name>.png". Whether a
// sprite has a picture is looked up once per name and remembered, so a frame
// of many images asks the file system nothing. A sprite name that could reach
// outside the folder ("..", an absolute path) never has a picture.

#include <filesystem>
#include <map>
#include <string>
#include <string_view>

namespace engine {

class SpriteFiles {
  public:
    // Pictures from the "sprites" folder of AssetsDirectory().
    SpriteFiles();
    explicit SpriteFiles(std::filesystem::path folder);

    const std::filesystem::path& Folder() const { return folder_; }
    // The picture file of a sprite; empty when it has none.
    const std::filesystem::path& PictureOf(std::string_view sprite);
    bool HasPicture(std::string_view sprite) { return !PictureOf(sprite).empty(); }
    // Forgets what was looked up (after pictures were added or removed).
    void Rescan() { known_.clear(); }

    // True for names that stay inside the sprites folder.
    static bool IsSafeName(std::string_view sprite);

  private:
    std::filesystem::path folder_;
    std::map<std::string, std::filesystem::path, std::less<>> known_;
};

}  // namespace engine
