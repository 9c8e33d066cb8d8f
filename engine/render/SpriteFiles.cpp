#include "engine/render/SpriteFiles.h"

#include <system_error>

#include "engine/AssetPaths.h"

namespace engine {

SpriteFiles::SpriteFiles() : SpriteFiles(AssetsDirectory() / "sprites") {}

SpriteFiles::SpriteFiles(std::filesystem::path folder) : folder_(std::move(folder)) {}

bool SpriteFiles::IsSafeName(std::string_view sprite) {
    if (sprite.empty() || sprite.front() == '/' || sprite.find("..") != std::string_view::npos) {
        return false;
    }
    for (unsigned char c : sprite) {
        if (c < 0x20 || c == '\\' || c == 0x7f) return false;
    }
    return true;
}

const std::filesystem::path& SpriteFiles::PictureOf(std::string_view sprite) {
    if (auto it = known_.find(sprite); it != known_.end()) return it->second;
    std::filesystem::path found;
    if (IsSafeName(sprite)) {
        std::filesystem::path candidate = folder_ / (std::string(sprite) + ".png");
        std::error_code error;
        if (std::filesystem::is_regular_file(candidate, error)) found = std::move(candidate);
    }
    return known_.emplace(std::string(sprite), std::move(found)).first->second;
}

}  // namespace engine
