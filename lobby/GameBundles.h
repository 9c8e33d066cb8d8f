#pragma once

// The downloadable slot games ("chest", "fish", "bird") as files of the data
// folder: their rows of the game catalogue (core/GameCatalogue.h: each game's
// bundle file, version-file tag, stored version key and scene) as a table in
// catalogue order; the reader of the version file; the
// checks a downloaded bundle passes before it replaces the old one; and the
// two-step install that keeps the old bundle and its version until the new
// one is complete.
//
// A bundle is data, never code: a JSON document that carries the layout of
// the game's scene (built by the layout loader, so it may name only
// registered components and operations, and every name in it is checked as
// in any layout). Its local path comes only from the catalogue; nothing
// the server sends is ever part of a path.
//
// Bundle document:
//   {"bundle": "fish", "layout": {"roots": [...]}}
// "bundle" must be the game's code; the scene's name is the table's.

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace engine {
class DataFolder;
class Prefs;
}  // namespace engine

namespace lobby {

struct BundleGame {
    std::string_view code;         // "fish": exact, lower case
    std::string_view file;         // "data-release-android-fish.dlc"
    std::string_view tag;          // "Fish": marks the game's entry of the version file
    std::string_view version_key;  // "VersionFish", the persisted version
    std::string_view scene;        // "Fish"
};

inline constexpr std::size_t kBundleGameCount = 3;
extern const std::array<BundleGame, kBundleGameCount> kBundleGames;

// The game of an exact code ("bird"); null for any other text.
const BundleGame* FindBundleGame(std::string_view code);
// Its index in kBundleGames.
std::size_t BundleIndex(const BundleGame& game);

// The folder of the data folder that holds the bundles, and a game's file in it.
inline constexpr std::string_view kBundleFolder = "DLC";
std::string BundleRelativePath(const BundleGame& game);
// Where a download is written before it replaces the bundle.
std::string StagedRelativePath(const BundleGame& game);

using Sha256Digest = std::array<std::uint8_t, 32>;

// What the version file says of one game.
struct BundleVersion {
    std::int32_t version = 0;
    std::int32_t size = 0;
    // Present when the entry carries a fourth field of 64 hex digits.
    std::optional<Sha256Digest> sha256;
};

struct VersionFileEntry {
    std::size_t game = 0;  // index in kBundleGames
    BundleVersion value;
};

struct VersionFile {
    // The entries in file order; an entry that names two tags gives one of each.
    std::vector<VersionFileEntry> entries;
    // Why reading stopped early ("" when every entry was read). The entries
    // before the broken one keep their effect.
    std::string problem;
};

// Entries are separated by ","; an entry belongs to every game whose tag it
// contains; its fields are "name|version|size" with an optional "|sha256"
// (blanks around a field allowed). A version or size that is not a whole
// number, a negative one, or a digest that is not 64 hex digits ends the
// reading at that entry.
VersionFile ReadVersionFile(std::string_view text);

Sha256Digest Sha256(std::string_view bytes);
std::string HexOf(const Sha256Digest& digest);

// Why a downloaded bundle must not replace the old one, or nothing when its
// length is the version file's size, its digest (when the file gives one)
// matches, and it is a well-formed bundle of `game`.
std::optional<std::string> CheckDownloadedBundle(const BundleGame& game,
                                                 const BundleVersion& expected,
                                                 std::string_view bytes);

// The scene layout a bundle carries, or nothing with `problem` set when the
// document is not a bundle of `game`.
std::optional<std::string> BundleLayout(const BundleGame& game, std::string_view bytes,
                                        std::string* problem = nullptr);

// Installing a checked bundle, in two steps:
//   Stage   writes the bytes beside the bundle (durably), the old bundle untouched;
//   Commit  renames the staged file over the bundle and stores the version.
// A run that ends between the two leaves the old bundle and its version as
// they were; the next stage replaces the leftover file.
bool StageBundle(engine::DataFolder& folder, const BundleGame& game, std::string_view bytes,
                 std::string* error = nullptr);
bool CommitBundle(engine::DataFolder& folder, engine::Prefs& prefs, const BundleGame& game,
                  std::int32_t version, std::string* error = nullptr);

}  // namespace lobby
