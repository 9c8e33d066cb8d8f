/*
 * Keeps named files under one root folder and replaces them so that readers never meet
 * half-written content. A relative name is first checked as text and joined to the root; writes
 * then make sure the root is usable, fill a temporary file beside the target, and rename or link
 * it into place before syncing the folder. The free functions report failure through an optional
 * error string, while the DataFolder methods that change the disk log it. The root and the last
 * root reported as unusable are shared between threads under one mutex. The scratch classes swap
 * the process-wide root for a temporary one and put it back.
 */
#include "engine/DataFolder.h"

#include <fcntl.h>
#include <pwd.h>
#include <sys/stat.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <string>
#include <system_error>

#include "engine/Log.h"

namespace engine {
namespace fs = std::filesystem;

namespace {

// Reads errno when called, so a caller that runs close or unlink after the failing call has to
// save errno and restore it first.
std::string ErrnoText(const char* what, const fs::path& path) {
    return std::string(what) + " " + path.string() + ": " + std::strerror(errno);
}

void SetError(std::string* error, std::string text) {
    if (error) *error = std::move(text);
}

// write may take fewer bytes than asked: if it takes 4 of 10, the pointer moves on by 4 and the
// loop tries the remaining 6. A call interrupted by a signal is repeated. On false, errno still
// holds the reason and part of the data may already be in the file.
bool WriteAll(int fd, std::string_view bytes) {
    const char* data = bytes.data();
    std::size_t left = bytes.size();
    while (left > 0) {
        ssize_t written = ::write(fd, data, left);
        if (written < 0) {
            if (errno == EINTR) continue;
            return false;
        }
        data += written;
        left -= static_cast<std::size_t>(written);
    }
    return true;
}

// Makes the rename or link inside `folder` durable. False, with `error` set,
// when the folder cannot be opened or synced: the change is made but may not
// survive a power cut, and the caller reports the write as failed. A file
// system that cannot sync folders at all (EINVAL) has nothing more to give
// and counts as synced.
bool SyncFolder(const fs::path& folder, std::string* error) {
    // parent_path() of a bare file name is empty, and open would fail on an empty path; the file
    // then lies in the current folder.
    const fs::path name = folder.empty() ? fs::path(".") : folder;
    const int fd = ::open(name.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0) {
        SetError(error, ErrnoText("cannot open the folder to flush it:", name));
        return false;
    }
    const int result = ::fsync(fd);
    const int sync_errno = errno;
    ::close(fd);
    if (result != 0 && sync_errno != EINVAL) {
        errno = sync_errno;
        SetError(error, ErrnoText("cannot flush the folder", name));
        return false;
    }
    return true;
}

// Gives a folder owner-only permissions, but never through a symbolic link:
// a data folder that links elsewhere keeps its target's permissions, which
// belong to whoever made that target.
void CloseFolderToOthers(const fs::path& folder) {
    // With O_NOFOLLOW the open fails on a symbolic link, and the folder is left as it is. Changing
    // the mode through the descriptor means it applies to the very folder that was opened, even if
    // the path is switched meanwhile.
    const int fd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
    if (fd < 0) return;
    ::fchmod(fd, 0700);
    ::close(fd);
}

// Writes and syncs a temporary file beside `target`; returns its path, or
// nothing (with the temporary file removed) on failure.
std::optional<fs::path> WriteTemporary(const fs::path& target, std::string_view bytes,
                                       unsigned mode, std::string* error) {
    static std::atomic<unsigned> counter{0};
    // The temporary file shares the target's folder because rename and link work only within one
    // file system. Process id and counter keep names apart between processes and threads: process
    // 120 writing "a.dat" first uses "a.dat.tmp-120-1". O_EXCL makes a leftover of the same name
    // an error instead of reusing it.
    fs::path temporary = target;
    temporary += ".tmp-" + std::to_string(::getpid()) + "-" + std::to_string(++counter);

    int fd = ::open(temporary.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC,
                    static_cast<mode_t>(mode));
    if (fd < 0) {
        SetError(error, ErrnoText("cannot create", temporary));
        return std::nullopt;
    }
    bool ok = WriteAll(fd, bytes);
    if (!ok) SetError(error, ErrnoText("cannot write", temporary));
    if (ok && ::fsync(fd) != 0) {
        SetError(error, ErrnoText("cannot flush", temporary));
        ok = false;
    }
    // Closed even after a failed write, but a close error is reported only when nothing failed
    // earlier, so the first cause is kept.
    if (::close(fd) != 0 && ok) {
        SetError(error, ErrnoText("cannot close", temporary));
        ok = false;
    }
    if (!ok) {
        ::unlink(temporary.c_str());
        return std::nullopt;
    }
    return temporary;
}

bool IsPlainRelativeName(std::string_view relative) {
    if (relative.empty() || relative.front() == '/') return false;
    if (relative.find('\0') != std::string_view::npos) return false;
    std::size_t start = 0;
    // The bound is <= so that a trailing slash is noticed: for "a/" the second round starts at 2,
    // equal to the size, and finds an empty part. For "a/b" the parts are "a" and "b", then start
    // becomes 4 and the loop ends.
    while (start <= relative.size()) {
        std::size_t end = relative.find('/', start);
        if (end == std::string_view::npos) end = relative.size();
        std::string_view part = relative.substr(start, end - start);
        // An empty part ("a//b" or a trailing "/") is harmless to the OS but
        // is never what a caller meant; refusing it keeps names canonical.
        if (part.empty() || part == "." || part == "..") return false;
        for (char c : part) {
            // The cast matters where char is signed: bytes of UTF-8 letters above 0x7f would be
            // negative there and be refused as control characters.
            if (static_cast<unsigned char>(c) < 0x20 || c == 0x7f) return false;
        }
        start = end + 1;
    }
    return true;
}

std::string HomeFolder() {
    if (const char* home = std::getenv("HOME"); home && *home) return home;
    if (const passwd* entry = ::getpwuid(::getuid()); entry && entry->pw_dir) return entry->pw_dir;
    return {};
}

}  // namespace

bool RenameFileDurably(const fs::path& from, const fs::path& to, std::string* error) {
    if (::rename(from.c_str(), to.c_str()) != 0) {
        SetError(error, ErrnoText("cannot rename", from));
        return false;
    }
    return SyncFolder(to.parent_path(), error);
}

bool WriteFileAtomically(const fs::path& target, std::string_view bytes, unsigned mode,
                         std::string* error) {
    // The new file gets `mode`, less the process umask, whatever permissions the replaced file
    // had.
    auto temporary = WriteTemporary(target, bytes, mode, error);
    if (!temporary) return false;
    if (::rename(temporary->c_str(), target.c_str()) != 0) {
        SetError(error, ErrnoText("cannot replace", target));
        ::unlink(temporary->c_str());
        return false;
    }
    return SyncFolder(target.parent_path(), error);
}

bool CreateFileExclusively(const fs::path& target, std::string_view bytes, unsigned mode,
                           bool* already_exists, std::string* error) {
    if (already_exists) *already_exists = false;
    auto temporary = WriteTemporary(target, bytes, mode, error);
    if (!temporary) return false;
    // link() fails when the target exists, so of two racing writers exactly
    // one wins and the other reads the winner's file.
    int result = ::link(temporary->c_str(), target.c_str());
    // Saved because the unlink that follows may overwrite errno. That unlink is right in both
    // outcomes: after a successful link the content stays reachable under the target name.
    int link_errno = errno;
    ::unlink(temporary->c_str());
    if (result != 0) {
        errno = link_errno;
        if (link_errno == EEXIST) {
            if (already_exists) *already_exists = true;
            SetError(error, target.string() + " already exists");
        } else {
            SetError(error, ErrnoText("cannot create", target));
        }
        return false;
    }
    return SyncFolder(target.parent_path(), error);
}

std::optional<std::string> ReadWholeFile(const fs::path& path, std::string* error) {
    int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) {
        SetError(error, ErrnoText("cannot open", path));
        return std::nullopt;
    }
    std::string content;
    char buffer[16384];
    for (;;) {
        ssize_t got = ::read(fd, buffer, sizeof buffer);
        if (got < 0) {
            if (errno == EINTR) continue;
            SetError(error, ErrnoText("cannot read", path));
            ::close(fd);
            return std::nullopt;
        }
        // Zero bytes means the end of the file, so an empty file yields an empty string, not
        // nullopt.
        if (got == 0) break;
        content.append(buffer, static_cast<std::size_t>(got));
    }
    ::close(fd);
    return content;
}

DataFolder& DataFolder::Default() {
    // The environment is read once, on first use; later changes to it have no effect, and only
    // SetRoot moves the folder.
    static DataFolder folder(DefaultRoot());
    return folder;
}

fs::path DataFolder::DefaultRoot() {
    if (const char* dir = std::getenv("VELKORA_DATA_DIR"); dir && *dir) return fs::path(dir);
    // The XDG rules say a relative XDG_DATA_HOME is invalid and must be ignored.
    if (const char* xdg = std::getenv("XDG_DATA_HOME"); xdg && *xdg == '/') {
        return fs::path(xdg) / "velkora";
    }
    std::string home = HomeFolder();
    if (home.empty()) {
        Log::Warning(
            "No home folder is known; the data folder is ./velkora-data. Set VELKORA_DATA_DIR "
            "to choose another.");
        return fs::path("velkora-data");
    }
    return fs::path(home) / ".local" / "share" / "velkora";
}

DataFolder::DataFolder(fs::path root) : root_(std::move(root)) {}

fs::path DataFolder::Root() const {
    std::lock_guard lock(mutex_);
    return root_;
}

void DataFolder::SetRoot(fs::path root) {
    std::lock_guard lock(mutex_);
    root_ = std::move(root);
    // Forgetting the last report lets a new root, or the same one set again, be reported once
    // more.
    reported_root_.clear();
}

std::optional<fs::path> DataFolder::Resolve(std::string_view relative) const {
    if (!IsPlainRelativeName(relative)) {
        Log::Warning(
            "Refused a data-folder file name that is empty, absolute or leaves the "
            "folder; only plain relative names are allowed");
        return std::nullopt;
    }
    return Root() / fs::path(std::string(relative));
}

bool DataFolder::EnsureRoot() const {
    // Works on a copy, so the mutex is not held during disk access and ReportUnusable can lock it.
    const fs::path root = Root();
    std::error_code ec;
    if (!fs::is_directory(root, ec)) {
        fs::create_directories(root, ec);
        if (ec) {
            ReportUnusable(root, "cannot be created (" + ec.message() + ")");
            return false;
        }
    }
    // A folder left by an older build or made by hand may be readable by
    // others: the player's saved login lives here.
    CloseFolderToOthers(root);
    // Checked after the mode change, which may itself have given the owner write permission back.
    // Adding files to a folder takes both write and search permission.
    if (::access(root.c_str(), W_OK | X_OK) != 0) {
        ReportUnusable(root, std::string("cannot be written to (") + std::strerror(errno) + ")");
        return false;
    }
    return true;
}

void DataFolder::ReportUnusable(const fs::path& root, const std::string& why) const {
    {
        // Test and update share one lock, so of several threads failing on the same root just one
        // logs. The lock is released before logging.
        std::lock_guard lock(mutex_);
        if (reported_root_ == root) return;
        reported_root_ = root;
    }
    Log::Error("The data folder " + root.string() + " " + why +
               ": settings, the saved login and downloaded games are not kept. Make it a folder "
               "this user can write to, or set VELKORA_DATA_DIR to one.");
}

bool DataFolder::FileExists(std::string_view relative) const {
    auto path = Resolve(relative);
    if (!path) return false;
    std::error_code ec;
    return fs::is_regular_file(*path, ec);
}

bool DataFolder::DeleteFile(std::string_view relative) const {
    auto path = Resolve(relative);
    if (!path) return false;
    std::error_code ec;
    // symlink_status does not follow links, so a symbolic link is not a regular file here and
    // stays in place. This early return logs nothing.
    if (!fs::is_regular_file(fs::symlink_status(*path, ec))) return false;
    if (!fs::remove(*path, ec) || ec) {
        Log::Error("Cannot delete " + path->string() + ": " + ec.message());
        return false;
    }
    return true;
}

bool DataFolder::CreateFolder(std::string_view relative) const {
    auto path = Resolve(relative);
    if (!path || !EnsureRoot()) return false;
    std::error_code ec;
    fs::create_directories(*path, ec);
    if (ec || !fs::is_directory(*path, ec)) {
        Log::Error("Cannot create the folder " + path->string() + ": " +
                   (ec ? ec.message() : std::string("a file of that name is in the way")));
        return false;
    }
    CloseFolderToOthers(*path);
    return true;
}

bool DataFolder::WriteFile(std::string_view relative, std::string_view bytes, unsigned mode) const {
    auto path = Resolve(relative);
    // EnsureRoot makes the root only; a missing subfolder makes the write fail.
    if (!path || !EnsureRoot()) return false;
    std::string error;
    if (!WriteFileAtomically(*path, bytes, mode, &error)) {
        Log::Error("Cannot save a file in the data folder: " + error +
                   ". Check free disk space and the folder's permissions.");
        return false;
    }
    return true;
}

std::optional<std::string> DataFolder::ReadFile(std::string_view relative) const {
    auto path = Resolve(relative);
    if (!path) return std::nullopt;
    // Reading neither creates the root nor logs a failure, so a missing file is an ordinary
    // result.
    return ReadWholeFile(*path);
}

ScratchFolder::ScratchFolder() {
    std::error_code ec;
    fs::path base = fs::temp_directory_path(ec);
    if (ec) base = "/tmp";
    std::string pattern = (base / "velkora-XXXXXX").string();
    // mkdtemp replaces the X characters inside the string itself, so `pattern` holds the real path
    // afterwards. On failure path_ stays empty, and the destructor then removes nothing.
    if (::mkdtemp(pattern.data()) == nullptr) {
        Log::Error("Cannot create a scratch folder under " + base.string() + ": " +
                   std::strerror(errno));
        return;
    }
    path_ = pattern;
}

ScratchFolder::~ScratchFolder() {
    if (path_.empty()) return;
    std::error_code ec;
    fs::remove_all(path_, ec);
}

// previous_ is read before the body changes the root, so nested instances unwind correctly: the
// inner one restores the outer one's scratch folder.
ScopedDataFolder::ScopedDataFolder() : previous_(DataFolder::Default().Root()) {
    DataFolder::Default().SetRoot(scratch_.Path());
}

ScopedDataFolder::~ScopedDataFolder() {
    // Runs before scratch_ is destroyed, so the default folder no longer points at the scratch
    // folder when that is deleted.
    DataFolder::Default().SetRoot(previous_);
}

}  // namespace engine
