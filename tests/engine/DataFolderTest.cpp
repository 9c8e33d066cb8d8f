/*
 * Runs DataFolder and the free file functions against the real file system, with ScratchFolder
 * giving a test its own place to write. The checks cover names relative to the root, permission
 * bits, error reports, and writes that replace, refuse to replace or fail late. Some tests change
 * state that belongs to the whole process, namely the open-file limit, the environment and the
 * default folder, and must put it back before they end, or later tests would run with it.
 */
#include "engine/DataFolder.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <optional>
#include <string>

#include "engine/Log.h"

namespace engine {
namespace {

namespace fs = std::filesystem;

TEST(DataFolder, WritesReadsAndDeletesFilesInsideTheFolder) {
    ScratchFolder scratch;
    DataFolder folder(scratch.Path() / "data");  // made on the first write

    EXPECT_FALSE(folder.FileExists("DLC/data-release-android-fish.dlc"));
    {
        LogCapture log;
        // The root is made on demand but a missing subfolder is not: the write fails until
        // CreateFolder has made DLC.
        EXPECT_FALSE(folder.WriteFile("DLC/data-release-android-fish.dlc", "x"));  // no DLC yet
        EXPECT_TRUE(log.Contains("Cannot save"));
    }
    ASSERT_TRUE(folder.CreateFolder("DLC"));
    // The explicit length of 3 keeps the zero byte. Built from the literal alone, the string would
    // stop at the zero and hold only "a", and a write or read that cuts there would go unnoticed.
    ASSERT_TRUE(folder.WriteFile("DLC/data-release-android-fish.dlc", std::string("a\0b", 3)));
    EXPECT_TRUE(folder.FileExists("DLC/data-release-android-fish.dlc"));
    EXPECT_EQ(folder.ReadFile("DLC/data-release-android-fish.dlc"), std::string("a\0b", 3));

    ASSERT_TRUE(folder.WriteFile("DLC/data-release-android-fish.dlc", "new"));  // replaces
    EXPECT_EQ(folder.ReadFile("DLC/data-release-android-fish.dlc"), "new");

    EXPECT_FALSE(folder.FileExists("DLC"));  // a folder is not a file
    EXPECT_FALSE(folder.DeleteFile("DLC"));
    EXPECT_TRUE(folder.DeleteFile("DLC/data-release-android-fish.dlc"));
    // Deleting a name that is already gone returns false, so the result tells whether a file was
    // removed.
    EXPECT_FALSE(folder.DeleteFile("DLC/data-release-android-fish.dlc"));
    EXPECT_FALSE(folder.ReadFile("DLC/data-release-android-fish.dlc").has_value());

    // No temporary files are left behind by the atomic writes.
    int entries = 0;
    for ([[maybe_unused]] auto& e : fs::directory_iterator(scratch.Path() / "data" / "DLC")) {
        ++entries;
    }
    // The only file written here was deleted above, so any entry still counted is a leftover.
    EXPECT_EQ(entries, 0);

    struct stat info {};
    ASSERT_EQ(::stat((scratch.Path() / "data").c_str(), &info), 0);
    // st_mode also holds the file type; the mask 0777 leaves just the permission bits, which must
    // give access to the owner alone.
    EXPECT_EQ(info.st_mode & 0777, 0700u);
}

TEST(DataFolder, AFolderThatAlreadyExistsIsClosedToOthers) {
    ScratchFolder scratch;
    const fs::path root = scratch.Path() / "data";
    // create_directories makes folders with a mode cut down by the umask, so chmod then sets 0755
    // outright and the test starts from the same open folder on every machine.
    fs::create_directories(root);
    ::chmod(root.c_str(), 0755);
    DataFolder folder(root);
    ASSERT_TRUE(folder.WriteFile("player.prefs", "x"));

    struct stat info {};
    ASSERT_EQ(::stat(root.c_str(), &info), 0);
    EXPECT_EQ(info.st_mode & 0777, 0700u);
}

// The permission bits of what `path` leads to: stat follows symbolic links, so a link gives its
// target's mode. The check is an EXPECT because ASSERT contains a plain return and does not
// compile in a function that returns a value.
mode_t ModeOf(const fs::path& path) {
    struct stat info {};
    EXPECT_EQ(::stat(path.c_str(), &info), 0) << path;
    return info.st_mode & 0777;
}

TEST(DataFolder, AFolderThatIsASymbolicLinkKeepsItsTargetsPermissions) {
    ScratchFolder scratch;
    // The data folder, and its DLC folder inside it, each a link to a folder
    // of someone else's making.
    const fs::path shared = scratch.Path() / "shared";
    const fs::path shared_dlc = scratch.Path() / "shared-dlc";
    for (const fs::path& target : {shared, shared_dlc}) {
        fs::create_directories(target);
        ::chmod(target.c_str(), 0755);
    }
    fs::create_directory_symlink(shared, scratch.Path() / "data");
    // The second link is placed inside the first one's target, so data/DLC passes through two
    // links: data to shared, then DLC to shared-dlc.
    fs::create_directory_symlink(shared_dlc, shared / "DLC");
    DataFolder folder(scratch.Path() / "data");

    ASSERT_TRUE(folder.WriteFile("player.prefs", "x"));
    // The folder is already there, reached through the link. CreateFolder must count that as
    // success and still leave the target at 0755, which the last check confirms.
    ASSERT_TRUE(folder.CreateFolder("DLC"));
    ASSERT_TRUE(folder.WriteFile("DLC/data-release-android-fish.dlc", "y"));
    EXPECT_EQ(ReadWholeFile(shared / "player.prefs"), "x") << "the link is still used";
    EXPECT_EQ(ReadWholeFile(shared_dlc / "data-release-android-fish.dlc"), "y");
    EXPECT_EQ(ModeOf(shared), 0755u);
    EXPECT_EQ(ModeOf(shared_dlc), 0755u);
}

TEST(DataFolder, AFolderThatCannotBeWrittenIsReportedOnceWithWhatToDo) {
    ScratchFolder scratch;
    ASSERT_TRUE(WriteFileAtomically(scratch.Path() / "a-file", "x"));
    const fs::path locked = scratch.Path() / "locked";
    fs::create_directories(locked);
    ::chmod(locked.c_str(), 0500);
    struct Case {
        const char* what;
        fs::path root;
        bool applies;
    };
    const Case cases[] = {
        {"a file stands where its parent should be", scratch.Path() / "a-file" / "data", true},
        // The superuser writes whatever the mode says.
        {"a folder without write permission", locked, ::geteuid() != 0},
    };
    for (const Case& c : cases) {
        if (!c.applies) continue;
        SCOPED_TRACE(c.what);
        DataFolder folder(c.root);
        LogCapture log;
        // Three kinds of call, three times each, make nine failures per case, and together they
        // may produce one report.
        for (int i = 0; i < 3; ++i) {
            EXPECT_FALSE(folder.EnsureRoot());
            EXPECT_FALSE(folder.WriteFile("player.prefs", "x"));
            EXPECT_FALSE(folder.CreateFolder("DLC"));
        }
        std::size_t reports = 0;
        // Counts how often the report's opening words occur; searching on from at + 1 steps past
        // the last hit, so the loop ends.
        for (std::size_t at = log.Text().find("The data folder"); at != std::string::npos;
             at = log.Text().find("The data folder", at + 1)) {
            ++reports;
        }
        EXPECT_EQ(reports, 1u) << log.Text();
        EXPECT_TRUE(log.Contains(c.root.string())) << log.Text();
        EXPECT_TRUE(log.Contains("VELKORA_DATA_DIR")) << log.Text();
        EXPECT_FALSE(log.Contains("Cannot save")) << "one report, not one per write";
    }
    ::chmod(locked.c_str(), 0700);
}

// The folder sync that makes a rename last is part of the write: with no file
// descriptor left for it, the rename is made but reported as failed.
TEST(DurableRename, AFolderThatCannotBeSyncedFailsTheWrite) {
    ScratchFolder scratch;
    const fs::path from = scratch.Path() / "bundle.part";
    const fs::path to = scratch.Path() / "bundle";
    // Written before the limit is lowered, because making the file needs a descriptor of its own.
    ASSERT_TRUE(WriteFileAtomically(from, "new"));

    rlimit saved{};
    ASSERT_EQ(::getrlimit(RLIMIT_NOFILE, &saved), 0);
    // POSIX open returns the lowest free descriptor, so the number shows where the gap-free run of
    // used ones ends. If it is 3, a soft limit of 3 allows only 0 to 2, which are all taken, and
    // the next open fails.
    const int lowest_free = ::open("/dev/null", O_RDONLY | O_CLOEXEC);
    ASSERT_GE(lowest_free, 0);
    ::close(lowest_free);
    rlimit none_left = saved;
    none_left.rlim_cur = static_cast<rlim_t>(lowest_free);
    ASSERT_EQ(::setrlimit(RLIMIT_NOFILE, &none_left), 0);
    std::string error;
    // The result is stored and checked only after the limit is back. An ASSERT at this point could
    // return early and leave the rest of the process unable to open files.
    const bool renamed = RenameFileDurably(from, to, &error);
    ::setrlimit(RLIMIT_NOFILE, &saved);

    EXPECT_FALSE(renamed);
    EXPECT_NE(error.find("flush"), std::string::npos) << error;
    EXPECT_NE(error.find(scratch.Path().string()), std::string::npos) << error;
}

TEST(DataFolder, RefusesNamesThatLeaveTheFolder) {
    ScratchFolder scratch;
    DataFolder folder(scratch.Path() / "data");
    // DLC has to exist for "DLC/../../outside" to reach the neighbouring file on disk: the system
    // enters DLC before it goes up, so without the folder the name would fail for another reason
    // than being refused.
    ASSERT_TRUE(folder.CreateFolder("DLC"));
    // A file beside the data folder that an escaping name would reach.
    ASSERT_TRUE(WriteFileAtomically(scratch.Path() / "outside", "keep"));

    // Escaping is not the only ground for refusal: "./prefs.json", "DLC//file" and "DLC/./x" would
    // stay inside the folder, yet must be turned down as well.
    const char* refused[] = {
        "",     "/etc/passwd", "../outside",   "DLC/../../outside",
        "..",   ".",           "./prefs.json", "DLC//file",
        "DLC/", "DLC/./x",     "a\nb",         "DLC/..",
    };
    LogCapture log;  // each refusal is logged; keep the test output quiet
    for (const char* name : refused) {
        SCOPED_TRACE(name);
        // Resolve is the check on the name itself. FileExists and ReadFile would give the same
        // answer for an accepted name with no file behind it.
        EXPECT_FALSE(folder.Resolve(name).has_value());
        EXPECT_FALSE(folder.WriteFile(name, "x"));
        EXPECT_FALSE(folder.DeleteFile(name));
        EXPECT_FALSE(folder.FileExists(name));
        EXPECT_FALSE(folder.ReadFile(name).has_value());
        EXPECT_FALSE(folder.CreateFolder(name));
    }
    EXPECT_EQ(ReadWholeFile(scratch.Path() / "outside"), "keep");
    // Names that merely contain dots are plain names.
    EXPECT_TRUE(folder.Resolve("DLC/..fish.dlc").has_value());
    EXPECT_TRUE(folder.Resolve("a..b").has_value());
}

TEST(DataFolder, DefaultRootFollowsTheEnvironment) {
    struct Case {
        const char* data_dir;
        const char* xdg;
        const char* home;
        std::string expected;
    };
    // The rows run from the strongest source to the weakest: VELKORA_DATA_DIR is taken as it
    // stands, XDG_DATA_HOME gets /velkora appended, and HOME gets /.local/share/velkora. A nullptr
    // means the variable is unset.
    const Case cases[] = {
        {"/srv/v", "/x", "/home/p", "/srv/v"},
        {nullptr, "/x", "/home/p", "/x/velkora"},
        {nullptr, "relative", "/home/p", "/home/p/.local/share/velkora"},  // XDG: ignored
        {nullptr, nullptr, "/home/p", "/home/p/.local/share/velkora"},
    };
    // Copies the value into a string, because the pointer from getenv may stop being valid once
    // setenv or unsetenv changes the variable. nullopt keeps "unset" apart from "set but empty",
    // so the restore can tell them apart.
    auto keep = [](const char* name) {
        const char* v = std::getenv(name);
        return v ? std::optional<std::string>(v) : std::nullopt;
    };
    auto put = [](const char* name, const char* value) {
        if (value)
            ::setenv(name, value, 1);
        else
            ::unsetenv(name);
    };
    auto saved_data = keep("VELKORA_DATA_DIR");
    auto saved_xdg = keep("XDG_DATA_HOME");
    auto saved_home = keep("HOME");
    for (const Case& c : cases) {
        put("VELKORA_DATA_DIR", c.data_dir);
        put("XDG_DATA_HOME", c.xdg);
        put("HOME", c.home);
        // EXPECT rather than ASSERT, so that a failing row still reaches the lines that put the
        // environment back.
        EXPECT_EQ(DataFolder::DefaultRoot(), fs::path(c.expected));
    }
    put("VELKORA_DATA_DIR", saved_data ? saved_data->c_str() : nullptr);
    put("XDG_DATA_HOME", saved_xdg ? saved_xdg->c_str() : nullptr);
    put("HOME", saved_home ? saved_home->c_str() : nullptr);
}

TEST(DataFolder, ExclusiveCreationNeverReplacesAFile) {
    ScratchFolder scratch;
    const fs::path key = scratch.Path() / "key";
    bool exists = false;
    ASSERT_TRUE(CreateFileExclusively(key, "first", 0600, &exists));
    EXPECT_FALSE(exists);
    // The call fails without touching the content, and `exists` tells the caller that a file
    // already in place was the cause.
    EXPECT_FALSE(CreateFileExclusively(key, "second", 0600, &exists));
    EXPECT_TRUE(exists);
    EXPECT_EQ(ReadWholeFile(key), "first");
    struct stat info {};
    ASSERT_EQ(::stat(key.c_str(), &info), 0);
    EXPECT_EQ(info.st_mode & 0777, 0600u);
}

TEST(DataFolder, ScopedDataFolderRedirectsAndRestoresTheDefault) {
    // Held by value, so the comparison at the end cannot follow a change of the default folder.
    const fs::path before = DataFolder::Default().Root();
    {
        ScopedDataFolder scoped;
        EXPECT_EQ(DataFolder::Default().Root(), scoped.Path());
        EXPECT_TRUE(DataFolder::Default().WriteFile("x", "1"));
        EXPECT_TRUE(fs::exists(scoped.Path() / "x"));
    }
    EXPECT_EQ(DataFolder::Default().Root(), before);
}

}  // namespace
}  // namespace engine
