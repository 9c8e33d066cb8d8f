#pragma once

// Keeps secrets (the remembered password and the like) encrypted at rest.
//
// The key is 32 random bytes in "secure.key" in the data folder, mode 0600,
// made on first use. Secrets are kept together in "secrets.bin": one libsodium
// secretbox (XSalsa20-Poly1305) over all name/value pairs, sealed again with a
// fresh nonce at every change. One box for the whole file means the names are
// hidden too and any change to the file, even swapping two entries, fails the
// authentication. A file that fails is logged, set aside as "secrets.bin.bad",
// and the store starts empty: the player types the password again.
//
// Seal and Open serve values that must live somewhere else, such as a settings
// key: Seal gives a printable text ("sb1:" + base64) that only this key opens.
//
// Values and names are never logged. All methods may be called from any
// thread.

#include <array>
#include <filesystem>
#include <mutex>
#include <optional>
#include <string>
#include <string_view>

namespace engine {

class DataFolder;

class SecureStore {
  public:
    static constexpr const char* kKeyFile = "secure.key";
    static constexpr const char* kStoreFile = "secrets.bin";

    explicit SecureStore(const DataFolder& folder);
    ~SecureStore();
    SecureStore(const SecureStore&) = delete;
    SecureStore& operator=(const SecureStore&) = delete;

    // The secret stored under `name`; nothing when absent or unreadable.
    std::optional<std::string> Get(std::string_view name);
    // Stores (or replaces) a secret; false when it could not be saved.
    bool Set(std::string_view name, std::string_view value);
    // Removes a secret; true when it is gone afterwards.
    bool Delete(std::string_view name);

    // A printable sealed form of `value`; nothing when no key is available.
    std::optional<std::string> Seal(std::string_view value);
    // The value of a Seal text; nothing for any other text (clear text left
    // by an older version, a damaged text, one made with another key).
    std::optional<std::string> Open(std::string_view sealed);
    // True when `text` has the form Seal produces (it may still fail to open).
    static bool LooksSealed(std::string_view text);
    // For a settings value that should hold a Seal text: its value when it
    // opens; the text unchanged when it is not sealed at all (clear text kept
    // by an older version); "" when it is sealed but cannot be opened, so a
    // damaged value never reaches a password field.
    std::string OpenOrClearText(std::string_view stored);

  private:
    struct Entries;

    bool KeyLocked();
    bool ReadEntriesLocked(Entries& entries);
    bool WriteEntriesLocked(const Entries& entries);
    void SetAsideLocked(const std::filesystem::path& path, const char* what);

    const DataFolder* folder_;
    std::mutex mutex_;
    std::filesystem::path key_root_;
    bool have_key_ = false;
    std::array<unsigned char, 32> key_{};
};

}  // namespace engine
