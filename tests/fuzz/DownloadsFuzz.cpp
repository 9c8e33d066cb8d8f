// Feeds arbitrary bytes to what the client reads of its downloads: the
// bundles' version file, a downloaded bundle's checks (and the scene it
// lends when it passes them), and a redirect's Location header.
//
//   version file  every entry names a known game with sound numbers
//   bundle        a bundle that passes its checks opens as its game's scene
//                 through the engine's lent scenes, or is refused at load
//                 with a log line, never a crash
//   redirect      the address a Location header leads to keeps the origin
//                 when the header gives a path, and parses as a URL, or the
//                 hop is refused
//
// Input: byte 0 picks the reader (modulo 3). Version file: the rest is the
// text. Bundle: byte 1 picks the game, the rest is the download. Redirect:
// the rest is the address the answer came from, a line break, and the
// Location header's value.

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

#include "engine/SceneLoader.h"
#include "engine/TestWorld.h"
#include "engine/net/Url.h"
#include "engine/platform/Platform.h"
#include "lobby/GameBundles.h"
#include "lobby/LobbyControl.h"
#include "shell/RegisterShell.h"
#include "tests/fuzz/FuzzSupport.h"

namespace {

void VersionFile(std::string_view text) {
    const lobby::VersionFile file = lobby::ReadVersionFile(text);
    for (const lobby::VersionFileEntry& entry : file.entries) {
        fuzz::Check(entry.game < lobby::kBundleGameCount);
        fuzz::Check(entry.value.version >= 0 && entry.value.size >= 0);
    }
}

void Bundle(std::uint8_t which, std::string_view bytes) {
    const lobby::BundleGame& game = lobby::kBundleGames[which % lobby::kBundleGameCount];
    lobby::BundleVersion expected;
    expected.version = 1;
    expected.size = static_cast<std::int32_t>(bytes.size());
    expected.sha256 = lobby::Sha256(bytes);
    const auto problem = lobby::CheckDownloadedBundle(game, expected, bytes);
    // A bundle cut short or grown by a byte never passes.
    lobby::BundleVersion longer = expected;
    longer.size += 1;
    fuzz::Check(lobby::CheckDownloadedBundle(game, longer, bytes).has_value());
    if (problem) return;
    const auto layout = std::make_shared<const std::string>(*lobby::BundleLayout(game, bytes));
    engine::LentScenes::Lend(std::string(game.scene), layout);
    engine::TestPlatform platform;
    engine::TestWorld world;
    world->LoadScene(std::string(game.scene));
    world.Step(3);
}

void Redirect(std::string_view text) {
    const std::size_t line = text.find('\n');
    if (line == std::string_view::npos) return;
    const auto from = engine::ParseUrl(text.substr(0, line));
    if (!from) return;
    const std::string_view location = text.substr(line + 1);
    const std::string next = engine::ResolveLocation(*from, location);
    const auto parsed = engine::ParseUrl(next);
    // A path ("/x", not "//host") stays on the same origin, whatever it holds.
    if (location.starts_with('/') && !location.starts_with("//")) {
        fuzz::Check(parsed && parsed->scheme == from->scheme && parsed->host == from->host &&
                    parsed->port == from->port);
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static const bool registered =
        (fuzz::SetUpScreens(shell::RegisterShellComponents, lobby::RegisterLobbyComponents), true);
    (void)registered;
    if (size < 2) return 0;
    const std::string_view rest(reinterpret_cast<const char*>(data + 1), size - 1);
    switch (data[0] % 3) {
        case 0:
            VersionFile(rest);
            break;
        case 1:
            Bundle(data[1], rest.substr(1));
            break;
        default:
            Redirect(rest);
            break;
    }
    return 0;
}
