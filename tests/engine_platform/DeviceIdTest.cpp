#include "engine/platform/DeviceId.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <algorithm>
#include <filesystem>
#include <string>

#include "engine/DataFolder.h"
#include "engine/Log.h"

namespace engine {
namespace {

namespace fs = std::filesystem;

constexpr const char* kMachineId = "4c4c4544003a4d1080365ac04f4e3932";

bool IsLowerHex32(const std::string& id) {
    return id.size() == 32 && std::all_of(id.begin(), id.end(), [](char c) {
               return (c >= '0' && c <= '9') || (c >= 'a' && c <= 'f');
           });
}

class DeviceIdTest : public ::testing::Test {
  protected:
    fs::path MachineIdFile(const std::string& content) {
        fs::path path = scratch_.Path() / "machine-id";
        EXPECT_TRUE(WriteFileAtomically(path, content));
        return path;
    }

    ScratchFolder scratch_;
    DataFolder folder_{scratch_.Path() / "data"};
};

TEST_F(DeviceIdTest, DerivedFromTheMachineIdStablyAndWithoutRevealingIt) {
    LogCapture log;
    DeviceId first(folder_, MachineIdFile(std::string(kMachineId) + "\n"));
    const std::string id = first.Value();
    EXPECT_TRUE(IsLowerHex32(id));
    EXPECT_NE(id, kMachineId);
    EXPECT_EQ(first.Value(), id);
    // The same machine gives the same id on the next run, whatever the case
    // and blanks of the file.
    std::string upper = kMachineId;
    std::transform(upper.begin(), upper.end(), upper.begin(), ::toupper);
    DeviceId second(folder_, MachineIdFile("  " + upper + "\n"));
    EXPECT_EQ(second.Value(), id);
    // Another machine, another id.
    EXPECT_NE(DeviceId::FromMachineId("4c4c4544003a4d1080365ac04f4e3933"), id);
    EXPECT_FALSE(fs::exists(scratch_.Path() / "data" / DeviceId::kFileName));
    EXPECT_FALSE(log.Contains(id));
    EXPECT_FALSE(log.Contains(kMachineId));
}

TEST_F(DeviceIdTest, WithoutAUsableMachineIdARandomIdIsKeptPrivately) {
    const std::string unusable[] = {
        "",
        "uninitialized\n",
        "00000000000000000000000000000000",
        "4c4c4544003a4d1080365ac04f4e39",      // too short
        "4c4c4544003a4d1080365ac04f4e3932ff",  // too long
        "zz4c4544003a4d1080365ac04f4e3932",
    };
    for (const std::string& content : unusable) {
        SCOPED_TRACE(content);
        fs::remove_all(scratch_.Path() / "data");
        LogCapture log;
        DeviceId first(folder_, MachineIdFile(content));
        const std::string id = first.Value();
        EXPECT_TRUE(IsLowerHex32(id));
        const fs::path kept = scratch_.Path() / "data" / DeviceId::kFileName;
        struct stat info {};
        ASSERT_EQ(::stat(kept.c_str(), &info), 0);
        EXPECT_EQ(info.st_mode & 0777, 0600u);
        EXPECT_EQ(DeviceId(folder_, MachineIdFile(content)).Value(), id);
        EXPECT_FALSE(log.Contains(id));
    }
    // No machine-id file at all.
    fs::remove_all(scratch_.Path() / "data");
    EXPECT_TRUE(IsLowerHex32(DeviceId(folder_, scratch_.Path() / "missing").Value()));
}

TEST_F(DeviceIdTest, AKeptIdWinsOverAMachineIdThatAppearsLater) {
    const std::string kept = DeviceId(folder_, scratch_.Path() / "missing").Value();
    EXPECT_EQ(DeviceId(folder_, MachineIdFile(kMachineId)).Value(), kept);
}

TEST_F(DeviceIdTest, ADamagedKeptIdIsReplaced) {
    ASSERT_TRUE(folder_.EnsureRoot());
    ASSERT_TRUE(folder_.WriteFile(DeviceId::kFileName, "not an id"));
    LogCapture log;
    const std::string id = DeviceId(folder_, scratch_.Path() / "missing").Value();
    EXPECT_TRUE(IsLowerHex32(id));
    EXPECT_TRUE(log.Contains("damaged"));
    EXPECT_EQ(folder_.ReadFile(DeviceId::kFileName), id);
}

TEST(DeviceIdFixed, GivesItsValue) {
    EXPECT_EQ(DeviceId::Fixed("abc").Value(), "abc");
}

}  // namespace
}  // namespace engine
