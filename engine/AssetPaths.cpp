/*
 * Looks the assets folder up afresh on each call, so a changed override counts from the next one.
 * The override is shared state, read and written under one mutex.
 */
#include "engine/AssetPaths.h"

#include <cstdlib>
#include <mutex>
#include <system_error>

namespace engine {
namespace {

std::mutex& OverrideMutex() {
    static std::mutex mutex;
    return mutex;
}

std::filesystem::path& Override() {
    static std::filesystem::path directory;
    return directory;
}

std::filesystem::path ExecutableDirectory() {
    std::error_code error;
    // The Linux link to the running program; when it cannot be read, the working directory stands
    // in.
    std::filesystem::path executable = std::filesystem::read_symlink("/proc/self/exe", error);
    if (error) return std::filesystem::current_path(error);
    return executable.parent_path();
}

}  // namespace

std::filesystem::path AssetsDirectory() {
    {
        std::lock_guard lock(OverrideMutex());
        if (!Override().empty()) return Override();
    }
    if (const char* env = std::getenv("VELKORA_ASSETS_DIR"); env && *env) return env;
#ifdef VELKORA_SOURCE_ASSETS_DIR
    std::error_code error;
    // With the error code, a folder that cannot be examined falls through to the next choice
    // instead of throwing.
    if (std::filesystem::is_directory(VELKORA_SOURCE_ASSETS_DIR, error)) {
        return VELKORA_SOURCE_ASSETS_DIR;
    }
#endif
    return ExecutableDirectory() / "assets";
}

void SetAssetsDirectory(std::filesystem::path directory) {
    std::lock_guard lock(OverrideMutex());
    Override() = std::move(directory);
}

}  // namespace engine
