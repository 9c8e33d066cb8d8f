#pragma once

// The persisted key-value store for settings ("user", "mute", "VersionFish"...).
//
// Values are 32-bit ints, floats or strings, kept in one JSON object in a file
// of the data folder. Every write is saved at once and atomically (temporary
// file, fsync, rename, fsync of the folder), so a crash never leaves a half
// written file. A file that cannot be read at start is logged, set aside as
// "<name>.bad" and the store starts empty.
//
// Reading a key with the wrong kind (GetInt on a string) gives the default, as
// an absent key does. Secrets never go here in clear: see SecureStore.
//
// All methods may be called from any thread.

#include <cstdint>
#include <filesystem>
#include <mutex>
#include <string>
#include <string_view>

#include <nlohmann/json.hpp>

namespace engine {

class DataFolder;

class Prefs {
  public:
    static constexpr const char* kFileName = "prefs.json";

    // The store of the process, in DataFolder::Default(). When the default
    // folder is pointed elsewhere (tests), the store follows it and reloads.
    static Prefs& Default();

    // A store kept in `file_name` of `folder`; loads it now.
    explicit Prefs(const DataFolder& folder, std::string file_name = kFileName);

    std::int32_t GetInt(std::string_view key, std::int32_t default_value = 0) const;
    float GetFloat(std::string_view key, float default_value = 0.0f) const;
    std::string GetString(std::string_view key, std::string_view default_value = "") const;

    // Each setter saves the store; false when saving failed (logged). The new
    // value is kept in memory either way, so the rest of the run sees it.
    bool SetInt(std::string_view key, std::int32_t value);
    bool SetFloat(std::string_view key, float value);
    bool SetString(std::string_view key, std::string_view value);

    bool HasKey(std::string_view key) const;
    bool DeleteKey(std::string_view key);
    bool DeleteAll();

    // Reads the file again, dropping what is in memory (as a restart would).
    void Reload();

    std::filesystem::path FilePath() const;

  private:
    void LoadLocked();
    bool SaveLocked();

    const DataFolder* folder_;
    std::string file_name_;
    std::filesystem::path loaded_root_;
    mutable std::mutex mutex_;
    nlohmann::json values_ = nlohmann::json::object();
};

}  // namespace engine
