/*
 * Checks how deployment settings are read from JSON and which file they come from. Most tests hand
 * a text straight to the parser, with a temporary folder as the place relative paths start from;
 * the last one writes real files and goes through the loader. The fixture points XDG_CONFIG_HOME
 * into that folder, so the user's own settings can neither affect a test nor be overwritten.
 * Throughout, a broken value refuses the whole text with an error naming the key, while an unknown
 * key is just a warning.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include <unistd.h>

#include "app/Settings.h"

namespace velkora {
namespace {

namespace fs = std::filesystem;

class SettingsTest : public ::testing::Test {
  protected:
    void SetUp() override {
        // The process id keeps parallel test processes out of each other's folder.
        folder = fs::temp_directory_path() / ("velkora-settings-" + std::to_string(getpid()));
        fs::create_directories(folder / "config" / "velkora");
        // One line is enough here, because the settings tests need the file to exist and not to
        // hold a usable certificate.
        std::ofstream(folder / "ca.pem") << "-----BEGIN CERTIFICATE-----\n";
        const char* old = std::getenv("XDG_CONFIG_HOME");
        // The value is copied before setenv runs, since that call may invalidate the pointer from
        // getenv. had_config tells an unset variable from one set to an empty text, which
        // old_config alone cannot.
        old_config = old ? old : "";
        had_config = old != nullptr;
        setenv("XDG_CONFIG_HOME", (folder / "config").c_str(), 1);
    }
    void TearDown() override {
        // The environment belongs to the whole process, so a variable that was not set must be
        // removed again and not left empty.
        if (had_config) {
            setenv("XDG_CONFIG_HOME", old_config.c_str(), 1);
        } else {
            unsetenv("XDG_CONFIG_HOME");
        }
        fs::remove_all(folder);
    }
    bool Parse(const std::string& text, LoadedSettings& out, std::string& error) {
        // The folder stands in for the one holding the settings file, against which a relative
        // caFile is resolved.
        return ParseDeploymentSettings(text, folder, out, error);
    }

    fs::path folder;
    std::string old_config;
    bool had_config = false;
};

TEST_F(SettingsTest, ReadsEveryKeyAndResolvesTheCaFileBesideTheSettings) {
    LoadedSettings loaded;
    std::string error;
    ASSERT_TRUE(Parse(R"({
        "serverAddressUrl": "https://127.0.0.1:8443/server-address.txt",
        "countryLookupUrl": "https://127.0.0.1:8443/country",
        "versionBaseUrl": "https://127.0.0.1:8443",
        "bundleBaseUrl": "https://127.0.0.1:8443/bundles/",
        "buildTag": "z730android-2.0.2",
        "verificationShortCode": "8085", "verificationKeyword": "VK",
        "recoveryShortCode": "8085", "recoveryKeyword": "VK",
        "fanPageUrl": "https://www.facebook.com/velkora",
        "pushApplicationId": "0f8fad5b-d9cb-469f-a165-70867728950e",
        "caFile": "ca.pem",
        "connectTimeoutSeconds": 4.5,
        "inboxMaxBytes": 1048576,
        "favouriteColour": "green"
    })",
                      loaded, error))
        << error;
    const DeploymentSettings& s = loaded.settings;
    EXPECT_EQ(s.server_address_url, "https://127.0.0.1:8443/server-address.txt");
    EXPECT_EQ(s.version_base_url, "https://127.0.0.1:8443/");  // a base address ends in "/"
    EXPECT_EQ(s.bundle_base_url, "https://127.0.0.1:8443/bundles/");
    EXPECT_EQ(s.recovery_keyword, "VK");
    EXPECT_EQ(s.ca_file, (folder / "ca.pem").string());
    // Net() passes the network values on, so the resolved path, and not the bare "ca.pem", must
    // arrive there.
    EXPECT_EQ(s.Net().ca_file, s.ca_file);
    EXPECT_DOUBLE_EQ(s.Net().connect_timeout_seconds, 4.5);
    EXPECT_EQ(s.Net().inbox.max_queued_bytes, 1048576u);
    // Exactly one warning also proves that the other keys in the text were recognised.
    ASSERT_EQ(loaded.warnings.size(), 1u);
    EXPECT_NE(loaded.warnings[0].find("favouriteColour"), std::string::npos);
}

TEST_F(SettingsTest, RefusesBrokenValuesNamingTheKey) {
    struct Case {
        std::string text;
        const char* names;
    };
    // Several cases leave out serverAddressUrl and still expect another key to be named, so a
    // broken value is reported ahead of the missing address. The numbers fail on either side of
    // their range: 1000 is too small for inboxMaxBytes and 1e12 too large.
    const Case cases[] = {
        {"[1, 2]", "JSON object"},
        {"{}", "serverAddressUrl\" is empty"},
        {R"({"serverAddressUrl": ""})", "serverAddressUrl\" is empty"},
        {R"({"serverAddressUrl": "http://config.example/s.txt"})",
         "serverAddressUrl\" must be an https"},
        {R"({"serverAddressUrl": "https://"})", "serverAddressUrl\" must be an https"},
        {"{\"serverAddressUrl\": ", "not valid JSON"},
        {std::string(100000, '[') + std::string(100000, ']'), "deeper than 256 levels"},
        {R"({"serverAddressUrl": 7})", "serverAddressUrl"},
        {R"({"serverAddressUrl": "file:///etc/passwd"})", "serverAddressUrl"},
        {R"({"bundleBaseUrl": "ftp://example.org/"})", "bundleBaseUrl"},
        {R"({"connectTimeoutSeconds": 0})", "connectTimeoutSeconds"},
        {R"({"connectTimeoutSeconds": "15"})", "connectTimeoutSeconds"},
        {R"({"inboxMaxBytes": 1000})", "inboxMaxBytes"},
        {R"({"inboxMaxBytes": 1e12})", "inboxMaxBytes"},
        {R"({"serverAddressUrl": "https://a.example/s", "caFile": "missing.pem"})", "caFile"},
        {R"({"verificationShortCode": "80 85"})", "verificationShortCode"},
        {R"({"pushApplicationId": "not-a-guid"})", "pushApplicationId"},
        {R"({"serverAddressUrl": "https://a.example/s", "buildTag": ""})", "buildTag"},
        {R"({"fanPageUrl": "https://a\nb"})", "fanPageUrl"},
        // Lengths: a build tag must fit its login field; an address, a path.
        {R"({"buildTag": ")" + std::string(10u << 20, 'z') + "\"}",
         "\"buildTag\" is 10485760 bytes long"},
        {R"({"buildTag": ")" + std::string(256, 'z') + "\"}", "at most 255"},
        {R"({"bundleBaseUrl": "https://a.example/)" + std::string(2048, 'b') + "\"}",
         "bundleBaseUrl"},
        {R"({"caFile": ")" + std::string(5000, 'c') + "\"}", "caFile"},
        // a misspelt key: the error that follows from it names it
        {R"({"serverAdressUrl": "https://a.example/s"})",
         "(not known, so ignored: \"serverAdressUrl\")"},
    };
    for (const Case& c : cases) {
        // Some inputs are megabytes long, so failure messages show just their first 100 bytes.
        const std::string shown = c.text.substr(0, 100);
        LoadedSettings loaded;
        std::string error;
        EXPECT_FALSE(Parse(c.text, loaded, error)) << shown;
        EXPECT_NE(error.find(c.names), std::string::npos) << shown << " gave: " << error;
        // This holds for the build tag of 10485760 bytes too, so an error must not quote an
        // overlong value in full.
        EXPECT_LT(error.size(), 300u) << "the error is one short line";
    }
}

TEST_F(SettingsTest, TakesTextsUpToTheirCapsAndNamesAnUnknownKeyInOneShortLine) {
    LoadedSettings loaded;
    std::string error;
    // 255 bytes is the longest accepted build tag; the table of refused values has one of 256.
    const std::string tag(255, 't');
    const std::string long_key = std::string(10u << 20, 'k');
    // In a raw string the backslash and the n stay two characters, so it is the JSON reader that
    // turns them into a line break inside the key.
    ASSERT_TRUE(Parse(R"({"serverAddressUrl": "https://a.example/s", "buildTag": ")" + tag +
                          R"(", "favourite\nColour": 1, ")" + long_key + R"(": 2})",
                      loaded, error))
        << error;
    EXPECT_EQ(loaded.settings.build_tag, tag);
    ASSERT_EQ(loaded.warnings.size(), 2u);
    for (const std::string& warning : loaded.warnings) {
        EXPECT_LT(warning.size(), 160u) << warning.substr(0, 200);
        EXPECT_EQ(warning.find('\n'), std::string::npos) << warning.substr(0, 200);
    }
    // The line break in the key is shown as a question mark, which keeps the warning on one line.
    EXPECT_NE(loaded.warnings[0].find("favourite?Colour"), std::string::npos) << loaded.warnings[0];
    EXPECT_NE(loaded.warnings[1].find("kkkk"), std::string::npos);
    // The long key is cut, and its full length, 10 x 1048576 = 10485760, is given instead.
    EXPECT_NE(loaded.warnings[1].find("10485760 bytes"), std::string::npos) << loaded.warnings[1];
}

TEST_F(SettingsTest, TakesTheExplicitFileThenTheUsersThenTheDefaults) {
    LoadedSettings loaded;
    std::string error;
    // With no file named and none in the user's folder, the built-in values apply and source stays
    // empty. The missing address is a warning here, whereas in a settings text it is an error.
    ASSERT_TRUE(LoadDeploymentSettings(std::nullopt, loaded, error)) << error;
    EXPECT_TRUE(loaded.source.empty());
    ASSERT_EQ(loaded.warnings.size(), 1u);
    EXPECT_NE(loaded.warnings[0].find("serverAddressUrl"), std::string::npos);
    EXPECT_EQ(loaded.settings.build_tag, "z730android-2.0.2");
    EXPECT_TRUE(loaded.settings.server_address_url.empty());

    const fs::path user = folder / "config" / "velkora" / "settings.json";
    EXPECT_EQ(UserSettingsPath(), user);
    // The temporary stream closes at the end of this statement, so the text is on disk before the
    // next load reads it.
    std::ofstream(user) << R"({"serverAddressUrl": "https://user.example/s.txt"})";
    ASSERT_TRUE(LoadDeploymentSettings(std::nullopt, loaded, error)) << error;
    EXPECT_EQ(loaded.source, user);
    EXPECT_EQ(loaded.settings.server_address_url, "https://user.example/s.txt");

    const fs::path own = folder / "own.json";
    std::ofstream(own) << R"({"serverAddressUrl": "https://own.example/s.txt"})";
    // The user's file is still there and valid, so this shows that a file named by the caller wins
    // over it.
    ASSERT_TRUE(LoadDeploymentSettings(own, loaded, error)) << error;
    EXPECT_EQ(loaded.settings.server_address_url, "https://own.example/s.txt");

    // A file asked for by name must be there; a broken user file is an error too.
    EXPECT_FALSE(LoadDeploymentSettings(folder / "nope.json", loaded, error));
    EXPECT_NE(error.find("nope.json"), std::string::npos);
    // Opening the stream truncates the file, so the broken text replaces the valid settings. The
    // load must then fail and not fall back to the defaults.
    std::ofstream(user) << "{oops";
    EXPECT_FALSE(LoadDeploymentSettings(std::nullopt, loaded, error));
    EXPECT_NE(error.find(user.string()), std::string::npos);
}

}  // namespace
}  // namespace velkora
