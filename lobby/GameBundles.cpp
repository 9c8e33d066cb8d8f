/*
 * Turns the version file's text into expected values for each game, tests downloaded bytes against
 * them and puts accepted bytes in place. ReadVersionFile supplies the BundleVersion that
 * CheckDownloadedBundle compares with, and StageBundle and CommitBundle then install the file.
 * Neither install step looks at the content, so the check has to come before them. All of them
 * share the table kBundleGames, and entries of the version file refer to games by their index in
 * it.
 */
#include "lobby/GameBundles.h"

#include "core/AppUtils.h"

#include <openssl/evp.h>

#include <charconv>
#include <cstdio>
#include <stdexcept>
#include <string>

#include "core/GameCatalogue.h"
#include "engine/DataFolder.h"
#include "engine/JsonLimits.h"
#include "engine/Prefs.h"

namespace lobby {
namespace {

// Returns a view into the same text, so that text must outlive the result. For " 12 \r" the first
// kept index is 1 and the last is 2, which gives the length 2 - 1 + 1 = 2 and the view "12". Text
// of blanks alone gives an empty view.
std::string_view Trim(std::string_view text) {
    constexpr std::string_view kBlanks = " \t\r\n";
    const std::size_t begin = text.find_first_not_of(kBlanks);
    if (begin == std::string_view::npos) return {};
    return text.substr(begin, text.find_last_not_of(kBlanks) - begin + 1);
}

std::optional<std::int32_t> WholeNumber(std::string_view field) {
    field = Trim(field);
    std::int32_t value = 0;
    const auto [end, error] = std::from_chars(field.data(), field.data() + field.size(), value);
    // The number must use up the whole field: "12a" stops early and is refused. So are "-3", "+3"
    // (from_chars takes no plus sign) and 2147483648, which overflows 32 bits.
    if (field.empty() || error != std::errc{} || end != field.data() + field.size() || value < 0) {
        return std::nullopt;
    }
    return value;
}

int HexDigit(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

std::optional<Sha256Digest> DigestOf(std::string_view field) {
    field = Trim(field);
    // The exact length keeps the index 2 * i + 1 below within the field, since its largest value
    // is 63.
    if (field.size() != 64) return std::nullopt;
    Sha256Digest digest{};
    for (std::size_t i = 0; i < digest.size(); ++i) {
        const int high = HexDigit(field[2 * i]);
        const int low = HexDigit(field[2 * i + 1]);
        if (high < 0 || low < 0) return std::nullopt;
        // The first digit of a pair is the high half: "af" gives 10 * 16 + 15 = 175.
        digest[i] = static_cast<std::uint8_t>(high * 16 + low);
    }
    return digest;
}

}  // namespace

// The catalogue's rows of the bundles the version file lists, in catalogue order.
const std::array<BundleGame, kBundleGameCount> kBundleGames = [] {
    // Filled during static initialization, so static objects in other source files cannot count on
    // the table being ready. The rows hold views, so the catalogue's text must live as long as the
    // table.
    std::array<BundleGame, kBundleGameCount> games{};
    std::size_t count = 0;
    for (const core::GameRow& row : core::GameCatalogue()) {
        if (row.bundle.tag.empty()) continue;
        // Tested before the write, so a surplus row never lands past the end of the array.
        // Together with the test after the loop it forces kBundleGameCount to be changed along
        // with the catalogue.
        if (count == games.size()) throw std::logic_error("more downloadable games than kBundleGameCount");
        games[count++] = {row.bundle.name, row.bundle.file, row.bundle.tag, row.bundle.version_key, row.scene};
    }
    if (count != games.size()) throw std::logic_error("fewer downloadable games than kBundleGameCount");
    return games;
}();

const BundleGame* FindBundleGame(std::string_view code) {
    for (const BundleGame& game : kBundleGames) {
        if (game.code == code) return &game;
    }
    return nullptr;
}

// Works by pointer distance, so the argument must be an element of kBundleGames itself, such as
// FindBundleGame returns, and not a copy.
std::size_t BundleIndex(const BundleGame& game) {
    return static_cast<std::size_t>(&game - kBundleGames.data());
}

std::string BundleRelativePath(const BundleGame& game) {
    return std::string(kBundleFolder) + "/" + std::string(game.file);
}

std::string StagedRelativePath(const BundleGame& game) {
    return BundleRelativePath(game) + ".part";
}

VersionFile ReadVersionFile(std::string_view text) {
    VersionFile file;
    for (std::string_view entry : core::AppUtils::Split(text, ',')) {
        for (const BundleGame& game : kBundleGames) {
            // The tag is looked for anywhere in the entry, with case counting. An entry without a
            // known tag is skipped unread, so a malformed one of that kind does not end the
            // reading. With the tag "Fish", "Fish|7|1200" gives version 7, size 1200 and no
            // digest.
            if (entry.find(game.tag) == std::string_view::npos) continue;
            const std::vector<std::string_view> fields = core::AppUtils::Split(entry, '|');
            const std::optional<std::int32_t> version =
                fields.size() > 1 ? WholeNumber(fields[1]) : std::nullopt;
            const std::optional<std::int32_t> size =
                fields.size() > 2 ? WholeNumber(fields[2]) : std::nullopt;
            // A missing field and a bad number end here alike. Zero passes, though
            // CheckDownloadedBundle later refuses a size of zero.
            if (!version || !size) {
                file.problem = "the entry \"" + std::string(Trim(entry).substr(0, 80)) +
                               "\" has no whole version and size";
                return file;
            }
            BundleVersion value{*version, *size, std::nullopt};
            // A blank fourth field counts as no digest, while a malformed one is an error, so a
            // damaged digest never turns into a skipped comparison.
            if (fields.size() > 3 && !Trim(fields[3]).empty()) {
                value.sha256 = DigestOf(fields[3]);
                if (!value.sha256) {
                    file.problem = "the entry of " + std::string(game.tag) +
                                   " has a digest that is not 64 hex digits";
                    return file;
                }
            }
            // The loop over the games goes on after this, which is how an entry with two tags
            // yields two results. Repeated entries for one game are all kept, in file order.
            file.entries.push_back({BundleIndex(game), value});
        }
    }
    return file;
}

Sha256Digest Sha256(std::string_view bytes) {
    Sha256Digest digest{};
    unsigned int length = 0;
    EVP_Digest(bytes.data(), bytes.size(), digest.data(), &length, EVP_sha256(), nullptr);
    return digest;
}

std::string HexOf(const Sha256Digest& digest) {
    std::string text;
    text.reserve(64);
    for (std::uint8_t byte : digest) {
        // Room for two digits and the terminating zero; 10 becomes "0a", so the result has 64
        // lower-case characters.
        char pair[3];
        std::snprintf(pair, sizeof pair, "%02x", byte);
        text += pair;
    }
    return text;
}

std::optional<std::string> BundleLayout(const BundleGame& game, std::string_view bytes,
                                        std::string* problem) {
    // Lets each failing test set the reason and return in one step; the caller may pass null for
    // the reason.
    auto refuse = [problem](std::string why) -> std::optional<std::string> {
        if (problem) *problem = std::move(why);
        return std::nullopt;
    };
    std::string parse_problem;
    const nlohmann::json document = engine::ParseBoundedJson(bytes, &parse_problem);
    if (document.is_discarded()) return refuse("the bundle " + parse_problem);
    if (!document.is_object()) return refuse("the bundle is not a JSON object");
    const auto code = document.find("bundle");
    // The type is tested before get, which would throw on a value that is not a string.
    if (code == document.end() || !code->is_string() || code->get<std::string>() != game.code) {
        return refuse("the bundle is not the one of \"" + std::string(game.code) + "\"");
    }
    const auto layout = document.find("layout");
    if (layout == document.end() || !layout->is_object()) {
        return refuse("the bundle carries no scene layout");
    }
    // Written anew from the parsed document, so spacing and key order may differ from the file's.
    return layout->dump();
}

std::optional<std::string> CheckDownloadedBundle(const BundleGame& game,
                                                 const BundleVersion& expected,
                                                 std::string_view bytes) {
    // Comes before the cast below, which would turn a negative size into a huge one. A default
    // BundleVersion is refused here too.
    if (expected.size <= 0) return "the version file gave no size for the bundle";
    if (bytes.size() != static_cast<std::size_t>(expected.size)) {
        return "the bundle has " + std::to_string(bytes.size()) + " bytes where the version file says " +
               std::to_string(expected.size);
    }
    if (expected.sha256 && Sha256(bytes) != *expected.sha256) {
        return "the bundle's SHA-256 is not the version file's";
    }
    std::string problem;
    // The layout text is dropped; only whether it could be read counts here.
    if (!BundleLayout(game, bytes, &problem)) return problem;
    return std::nullopt;
}

bool StageBundle(engine::DataFolder& folder, const BundleGame& game, std::string_view bytes,
                 std::string* error) {
    // The folder has to exist before the staged file can be written into it.
    if (!folder.CreateFolder(kBundleFolder)) {
        if (error) *error = "cannot create the folder " + std::string(kBundleFolder);
        return false;
    }
    const std::optional<std::filesystem::path> staged = folder.Resolve(StagedRelativePath(game));
    if (!staged) {
        if (error) *error = "no place for the bundle";
        return false;
    }
    return engine::WriteFileAtomically(*staged, bytes, 0644, error);
}

bool CommitBundle(engine::DataFolder& folder, engine::Prefs& prefs, const BundleGame& game,
                  std::int32_t version, std::string* error) {
    const std::optional<std::filesystem::path> staged = folder.Resolve(StagedRelativePath(game));
    const std::optional<std::filesystem::path> target = folder.Resolve(BundleRelativePath(game));
    if (!staged || !target) {
        if (error) *error = "no place for the bundle";
        return false;
    }
    // The version is stored only after the rename succeeded, so a failed rename leaves the old
    // file paired with its old version.
    if (!engine::RenameFileDurably(*staged, *target, error)) return false;
    // Stored right after the rename: should the run end between the two, the
    // next version check finds the stored version older and sets the new file
    // aside, so a bundle is never taken for a version it is not.
    return prefs.SetInt(game.version_key, version);
}

}  // namespace lobby
