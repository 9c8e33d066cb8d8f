/*
 * Keeps settings as a JSON object in memory and mirrors it to disk. Loading filters the file's
 * entries into values_, getters read only values_, and setters change it and then write the whole
 * object out. The Locked helpers expect mutex_ to be held already; std::mutex is not recursive, so
 * they must not call a method that takes it. A failed load is logged and leaves an empty store
 * instead of reporting an error to the caller.
 */
#include "engine/Prefs.h"

#include <cerrno>
#include <cmath>
#include <limits>
#include <optional>
#include <system_error>

#include "engine/DataFolder.h"
#include "engine/JsonLimits.h"
#include "engine/Log.h"

namespace engine {
namespace fs = std::filesystem;
using nlohmann::json;

namespace {

// GetInt narrows to 32 bits without a check of its own and relies on this filter: 2147483648, one
// above INT32_MAX, is dropped at load.
bool IsStorable(const json& value) {
    return value.is_string() || value.is_number_float() ||
           (value.is_number_integer() && value.get<std::int64_t>() >= INT32_MIN &&
            value.get<std::int64_t>() <= INT32_MAX);
}

}  // namespace

Prefs& Prefs::Default() {
    static Prefs prefs(DataFolder::Default());
    std::lock_guard lock(prefs.mutex_);
    if (prefs.loaded_root_ != prefs.folder_->Root()) prefs.LoadLocked();
    return prefs;
}

// Only the folder's address is kept, so the folder must outlive the store.
Prefs::Prefs(const DataFolder& folder, std::string file_name)
    : folder_(&folder), file_name_(std::move(file_name)) {
    std::lock_guard lock(mutex_);
    LoadLocked();
}

// Takes no lock, because SaveLocked calls it with mutex_ held.
fs::path Prefs::FilePath() const {
    return folder_->Root() / file_name_;
}

void Prefs::Reload() {
    std::lock_guard lock(mutex_);
    LoadLocked();
}

void Prefs::LoadLocked() {
    values_ = json::object();
    // Recorded before the early returns below; otherwise Default() would load again on every call
    // while the file is absent or unreadable.
    loaded_root_ = folder_->Root();
    const fs::path path = loaded_root_ / file_name_;

    std::error_code ec;
    if (!fs::exists(path, ec)) return;  // first run: nothing saved yet

    std::string error;
    std::optional<std::string> text = ReadWholeFile(path, &error);
    if (!text) {
        Log::Error("Cannot read the settings file: " + error +
                   ". Settings start empty; check the file's permissions.");
        return;
    }

    json parsed = ParseBoundedJson(*text);
    if (parsed.is_discarded() || !parsed.is_object()) {
        fs::path aside = path;
        aside += ".bad";
        // Moving the file away keeps the next save from replacing it. With ec passed, a failed
        // rename does not throw and is reported in the log message.
        fs::rename(path, aside, ec);
        Log::Error("The settings file " + path.string() +
                   " is damaged; settings start empty. The damaged file was kept as " +
                   aside.string() + (ec ? " (could not be moved: " + ec.message() + ")" : "") +
                   ".");
        return;
    }

    std::size_t dropped = 0;
    for (auto& [key, value] : parsed.items()) {
        if (IsStorable(value)) {
            values_[key] = value;
        } else {
            ++dropped;
        }
    }
    if (dropped > 0) {
        Log::Warning("The settings file held " + std::to_string(dropped) +
                     " value(s) that are not an int, a float or a text; they were ignored.");
    }
}

bool Prefs::SaveLocked() {
    if (!folder_->EnsureRoot()) return false;
    std::string error;
    // Kept owner-only: the file holds the account name and similar settings.
    // Text that is not valid UTF-8 is saved with replacement characters
    // rather than failing the whole save.
    if (!WriteFileAtomically(FilePath(),
                             values_.dump(2, ' ', false, json::error_handler_t::replace), 0600,
                             &error)) {
        Log::Error("Cannot save the settings: " + error +
                   ". The change lasts until the client closes; check free disk space.");
        return false;
    }
    return true;
}

std::int32_t Prefs::GetInt(std::string_view key, std::int32_t default_value) const {
    std::lock_guard lock(mutex_);
    auto it = values_.find(std::string(key));
    if (it == values_.end() || !it->is_number_integer()) return default_value;
    return static_cast<std::int32_t>(it->get<std::int64_t>());
}

float Prefs::GetFloat(std::string_view key, float default_value) const {
    std::lock_guard lock(mutex_);
    auto it = values_.find(std::string(key));
    // An integer in the file does not count as a float: 3 gives the default, while 3.0 is read.
    if (it == values_.end() || !it->is_number_float()) return default_value;
    return static_cast<float>(it->get<double>());
}

std::string Prefs::GetString(std::string_view key, std::string_view default_value) const {
    std::lock_guard lock(mutex_);
    auto it = values_.find(std::string(key));
    if (it == values_.end() || !it->is_string()) return std::string(default_value);
    return it->get<std::string>();
}

bool Prefs::SetInt(std::string_view key, std::int32_t value) {
    std::lock_guard lock(mutex_);
    values_[std::string(key)] = value;
    return SaveLocked();
}

bool Prefs::SetFloat(std::string_view key, float value) {
    // Checked before values_ is touched, so a refused value leaves the earlier one in place.
    if (!std::isfinite(value)) {
        // JSON has no infinity or NaN; storing one would silently become null.
        Log::Error("Refused to store a float setting that is not a finite number.");
        return false;
    }
    std::lock_guard lock(mutex_);
    // Widening to double is exact, so GetFloat's cast back returns the same float.
    values_[std::string(key)] = static_cast<double>(value);
    return SaveLocked();
}

bool Prefs::SetString(std::string_view key, std::string_view value) {
    std::lock_guard lock(mutex_);
    values_[std::string(key)] = std::string(value);
    return SaveLocked();
}

// True for a value of whatever kind, so GetInt may still return its default for a key found here.
bool Prefs::HasKey(std::string_view key) const {
    std::lock_guard lock(mutex_);
    return values_.contains(std::string(key));
}

bool Prefs::DeleteKey(std::string_view key) {
    std::lock_guard lock(mutex_);
    // An absent key counts as success and skips the write.
    if (values_.erase(std::string(key)) == 0) return true;
    return SaveLocked();
}

bool Prefs::DeleteAll() {
    std::lock_guard lock(mutex_);
    // The file is not removed; it is rewritten as an empty object.
    values_ = json::object();
    return SaveLocked();
}

}  // namespace engine
