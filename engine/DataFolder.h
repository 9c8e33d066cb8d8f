#pragma once

// The application's data folder: where settings, secrets and downloaded game
// bundles live between runs.
//
// Callers name files relative to the folder ("DLC/data-release-android-fish.dlc").
// Some of those names come from server data, so a name that is absolute, empty,
// or has a "." or ".." part is refused: nothing outside the folder can be read,
// written or deleted through this class.
//
// The process-wide folder is, in order of preference: $VELKORA_DATA_DIR,
// $XDG_DATA_HOME/velkora (when that is an absolute path), ~/.local/share/velkora.
// Tests point it at a scratch folder with ScopedDataFolder.

#include <filesystem>
#include <mutex>
#include <optional>
#include <string>
#include <string_view>

namespace engine {

class DataFolder {
  public:
    // The process-wide data folder.
    static DataFolder& Default();

    // The folder the environment selects (see the header comment).
    static std::filesystem::path DefaultRoot();

    explicit DataFolder(std::filesystem::path root);

    std::filesystem::path Root() const;
    // Points this folder somewhere else; for tests and for a settings override.
    void SetRoot(std::filesystem::path root);

    // The full path of `relative` inside the folder, or nothing when the name
    // would leave the folder or is not a plain relative file name.
    std::optional<std::filesystem::path> Resolve(std::string_view relative) const;

    // True when `relative` names an existing regular file.
    bool FileExists(std::string_view relative) const;
    // Deletes a regular file. False when the name is refused, the file is
    // missing or it could not be removed (the reason is logged).
    bool DeleteFile(std::string_view relative) const;
    // Creates the folder and its parents (mode 0700). True when it exists afterwards.
    bool CreateFolder(std::string_view relative) const;
    // Replaces the file atomically: a reader sees the old or the new content,
    // never a part. Parent folders must exist (CreateFolder). `mode` applies
    // to a newly written file.
    bool WriteFile(std::string_view relative, std::string_view bytes, unsigned mode = 0644) const;
    // The whole file, or nothing when it is missing, refused or unreadable.
    std::optional<std::string> ReadFile(std::string_view relative) const;

    // Creates the root folder when it is missing and closes it to others
    // (mode 0700; a folder that is a symbolic link keeps its target's mode).
    // False when the folder cannot be made or written to; that is logged once
    // per folder, with what to do, however often it is asked.
    bool EnsureRoot() const;

  private:
    void ReportUnusable(const std::filesystem::path& root, const std::string& why) const;

    mutable std::mutex mutex_;
    std::filesystem::path root_;
    mutable std::filesystem::path reported_root_;  // the folder last reported unusable
};

// Writes `bytes` to `target` so that a crash leaves either the old or the new
// file: a temporary file beside it is written and fsync'ed, renamed over the
// target, and the folder is fsync'ed so that the rename itself survives a power
// cut. On failure `error` (when given) says why; the target is untouched,
// except when only the folder's sync failed: it then holds the new content,
// which may not survive a power cut.
bool WriteFileAtomically(const std::filesystem::path& target, std::string_view bytes,
                         unsigned mode = 0644, std::string* error = nullptr);

// Renames `from` over `to` (both in one folder) and syncs the folder, so the
// switch survives a power cut; a reader sees the old or the new file. On
// failure `error` (when given) says why and both files stay as they were,
// except when only the folder's sync failed: the rename is then made but may
// not survive a power cut.
bool RenameFileDurably(const std::filesystem::path& from, const std::filesystem::path& to,
                       std::string* error = nullptr);

// Like WriteFileAtomically, but never replaces an existing file: false (with
// `*already_exists` set) when `target` is already there. Used for files that
// must be made once, such as keys, when two processes may race to make them.
bool CreateFileExclusively(const std::filesystem::path& target, std::string_view bytes,
                           unsigned mode, bool* already_exists = nullptr,
                           std::string* error = nullptr);

// Reads a whole file; nothing when it cannot be opened or read.
std::optional<std::string> ReadWholeFile(const std::filesystem::path& path,
                                         std::string* error = nullptr);

// A fresh, private folder under the system's temporary folder, removed with
// everything in it when the object goes away.
class ScratchFolder {
  public:
    ScratchFolder();
    ~ScratchFolder();
    ScratchFolder(const ScratchFolder&) = delete;
    ScratchFolder& operator=(const ScratchFolder&) = delete;

    const std::filesystem::path& Path() const { return path_; }

  private:
    std::filesystem::path path_;
};

// Points DataFolder::Default() at a scratch folder while it lives; tests use it
// so that nothing they do touches the real data folder.
class ScopedDataFolder {
  public:
    ScopedDataFolder();
    ~ScopedDataFolder();
    ScopedDataFolder(const ScopedDataFolder&) = delete;
    ScopedDataFolder& operator=(const ScopedDataFolder&) = delete;

    const std::filesystem::path& Path() const { return scratch_.Path(); }

  private:
    ScratchFolder scratch_;
    std::filesystem::path previous_;
};

}  // namespace engine
