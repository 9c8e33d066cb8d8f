/*
 * Maps a sprite name to a .png path under one folder and keeps each answer, found or not, so the
 * disk is asked once per name until Rescan. The name check comes before any path is built, and the
 * lookup and the warning both depend on it.
 */
#include "engine/render/SpriteFiles.h"

#include <system_error>

#include "engine/AssetPaths.h"
#include "engine/Log.h"

namespace engine {

SpriteFiles::SpriteFiles() : SpriteFiles(AssetsDirectory() / "sprites") {}

SpriteFiles::SpriteFiles(std::filesystem::path folder) : folder_(std::move(folder)) {}

bool SpriteFiles::IsSafeName(std::string_view sprite) {
    if (sprite.empty() || sprite.front() == '/' || sprite.find("..") != std::string_view::npos) {
        return false;
    }
    // Unsigned, so UTF-8 bytes from 0x80 up don't turn negative and fail the test against 0x20.
    for (unsigned char c : sprite) {
        if (c < 0x20 || c == '\\' || c == 0x7f) return false;
    }
    return true;
}

// The returned reference points into known_. Map nodes don't move on insertion, so it stays good
// while other names are looked up, until Rescan clears the map.
const std::filesystem::path& SpriteFiles::PictureOf(std::string_view sprite) {
    if (auto it = known_.find(sprite); it != known_.end()) return it->second;
    std::filesystem::path found;
    if (IsSafeName(sprite)) {
        std::filesystem::path candidate = folder_ / (std::string(sprite) + ".png");
        // With an error code the check returns false instead of throwing, so a failed query is
        // remembered as no picture.
        std::error_code error;
        if (std::filesystem::is_regular_file(candidate, error)) found = std::move(candidate);
    }
    return known_.emplace(std::string(sprite), std::move(found)).first->second;
}

void SpriteFiles::ReportMissing(std::string_view sprite) {
    if (reported_.contains(sprite)) return;
    reported_.emplace(sprite);
    if (!IsSafeName(sprite)) {
        // Not a file name: it is not written out as it stands.
        Log::Warning("A sprite whose name is not a file name of " + folder_.string() + " " +
                     std::string(kMissingPictureWarning) + "; it draws as a placeholder");
        return;
    }
    Log::Warning("The sprite \"" + std::string(sprite) + "\" " + std::string(kMissingPictureWarning) +
                 " (" + (folder_ / (std::string(sprite) + ".png")).string() +
                 "); it draws as a placeholder. Pictures are drawn by tools/art: add it there and "
                 "run make art");
}

}  // namespace engine
