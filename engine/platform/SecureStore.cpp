#include "engine/platform/SecureStore.h"

#include <sodium.h>
#include <sys/stat.h>

#include <algorithm>
#include <cstdint>
#include <system_error>
#include <utility>
#include <vector>

#include "engine/DataFolder.h"
#include "engine/Log.h"

namespace engine {
namespace fs = std::filesystem;

static_assert(crypto_secretbox_KEYBYTES == 32, "the key file holds a secretbox key");

namespace {

constexpr std::string_view kMagic = "VKS1";
constexpr std::string_view kSealPrefix = "sb1:";
constexpr std::size_t kHeader = 4 + crypto_secretbox_NONCEBYTES;

bool SodiumReady() {
    static const bool ready = sodium_init() >= 0;
    if (!ready) Log::Error("libsodium could not start; secrets cannot be stored or read.");
    return ready;
}

void Wipe(std::string& text) {
    if (!text.empty()) sodium_memzero(text.data(), text.size());
    text.clear();
}

void PutLength(std::string& out, std::size_t n) {
    for (int shift = 24; shift >= 0; shift -= 8) {
        out.push_back(static_cast<char>((n >> shift) & 0xff));
    }
}

bool TakeLength(std::string_view& in, std::size_t& n) {
    if (in.size() < 4) return false;
    n = 0;
    for (int i = 0; i < 4; ++i) n = (n << 8) | static_cast<unsigned char>(in[i]);
    in.remove_prefix(4);
    return true;
}

bool TakeText(std::string_view& in, std::string& out) {
    std::size_t n = 0;
    if (!TakeLength(in, n) || n > in.size()) return false;
    out.assign(in.substr(0, n));
    in.remove_prefix(n);
    return true;
}

// nonce + box of `plain` under `key`.
std::string SealBytes(const unsigned char* key, std::string_view plain) {
    std::string out(crypto_secretbox_NONCEBYTES + crypto_secretbox_MACBYTES + plain.size(), '\0');
    auto* nonce = reinterpret_cast<unsigned char*>(out.data());
    randombytes_buf(nonce, crypto_secretbox_NONCEBYTES);
    crypto_secretbox_easy(nonce + crypto_secretbox_NONCEBYTES,
                          reinterpret_cast<const unsigned char*>(plain.data()), plain.size(), nonce,
                          key);
    return out;
}

std::optional<std::string> OpenBytes(const unsigned char* key, std::string_view sealed) {
    if (sealed.size() < crypto_secretbox_NONCEBYTES + crypto_secretbox_MACBYTES) {
        return std::nullopt;
    }
    const auto* nonce = reinterpret_cast<const unsigned char*>(sealed.data());
    const auto* box = nonce + crypto_secretbox_NONCEBYTES;
    const std::size_t box_size = sealed.size() - crypto_secretbox_NONCEBYTES;
    std::string plain(box_size - crypto_secretbox_MACBYTES, '\0');
    if (crypto_secretbox_open_easy(reinterpret_cast<unsigned char*>(plain.data()), box, box_size,
                                   nonce, key) != 0) {
        return std::nullopt;
    }
    return plain;
}

}  // namespace

struct SecureStore::Entries {
    std::vector<std::pair<std::string, std::string>> items;

    ~Entries() {
        for (auto& [name, value] : items) {
            Wipe(name);
            Wipe(value);
        }
    }

    std::string* Find(std::string_view name) {
        for (auto& [n, v] : items) {
            if (n == name) return &v;
        }
        return nullptr;
    }

    std::string Encode() const {
        std::string out;
        PutLength(out, items.size());
        for (const auto& [name, value] : items) {
            PutLength(out, name.size());
            out += name;
            PutLength(out, value.size());
            out += value;
        }
        return out;
    }

    bool Decode(std::string_view in) {
        std::size_t count = 0;
        if (!TakeLength(in, count)) return false;
        // Each entry takes at least 8 bytes, which bounds a forged count.
        if (count > in.size() / 8) return false;
        items.resize(count);
        for (auto& [name, value] : items) {
            if (!TakeText(in, name) || !TakeText(in, value)) return false;
        }
        return in.empty();
    }
};

SecureStore::SecureStore(const DataFolder& folder) : folder_(&folder) {}

SecureStore::~SecureStore() {
    sodium_memzero(key_.data(), key_.size());
}

void SecureStore::SetAsideLocked(const fs::path& path, const char* what) {
    fs::path aside = path;
    aside += ".bad";
    std::error_code ec;
    fs::rename(path, aside, ec);
    Log::Error(std::string(what) + " It was set aside as " + aside.string() +
               (ec ? " (could not be moved: " + ec.message() + ")" : std::string()) +
               "; saved secrets start empty, so the player signs in again.");
}

bool SecureStore::KeyLocked() {
    const fs::path root = folder_->Root();
    if (have_key_ && root == key_root_) return true;
    have_key_ = false;
    if (!SodiumReady() || !folder_->EnsureRoot()) return false;

    const fs::path key_path = root / kKeyFile;
    const fs::path store_path = root / kStoreFile;
    std::error_code ec;

    for (int attempt = 0; attempt < 2; ++attempt) {
        if (fs::exists(key_path, ec)) {
            std::string error;
            std::optional<std::string> bytes = ReadWholeFile(key_path, &error);
            if (!bytes) {
                Log::Error("Cannot read the secure store key: " + error +
                           ". Check the permissions of the data folder.");
                return false;
            }
            if (bytes->size() == key_.size()) {
                struct stat info {};
                if (::stat(key_path.c_str(), &info) == 0 && (info.st_mode & 077) != 0) {
                    ::chmod(key_path.c_str(), 0600);
                    Log::Warning(
                        "The secure store key was readable by other users; it is "
                        "now owner-only. Consider signing in again to renew secrets.");
                }
                std::copy(bytes->begin(), bytes->end(), key_.begin());
                Wipe(*bytes);
                key_root_ = root;
                have_key_ = true;
                return true;
            }
            Wipe(*bytes);
            SetAsideLocked(key_path, "The secure store key is damaged.");
            if (fs::exists(store_path, ec)) {
                SetAsideLocked(store_path, "The secrets made with the damaged key cannot be read.");
            }
        } else if (fs::exists(store_path, ec)) {
            SetAsideLocked(store_path,
                           "The secure store key is missing, so its secrets cannot "
                           "be read.");
        }

        std::string fresh(key_.size(), '\0');
        randombytes_buf(fresh.data(), fresh.size());
        bool already_exists = false;
        std::string error;
        bool made = CreateFileExclusively(key_path, fresh, 0600, &already_exists, &error);
        Wipe(fresh);
        if (made) continue;  // read it back like any existing key
        if (!already_exists) {
            Log::Error("Cannot create the secure store key: " + error +
                       ". Check free disk space and the data folder's permissions.");
            return false;
        }
        // Another process made the key at the same moment: use theirs.
    }
    return false;
}

bool SecureStore::ReadEntriesLocked(Entries& entries) {
    const fs::path path = folder_->Root() / kStoreFile;
    std::error_code ec;
    if (!fs::exists(path, ec)) return true;
    std::string error;
    std::optional<std::string> file = ReadWholeFile(path, &error);
    if (!file) {
        Log::Error("Cannot read the secure store: " + error +
                   ". Check the permissions of the data folder.");
        return false;
    }
    std::string_view view(*file);
    std::optional<std::string> plain;
    if (view.size() >= kHeader && view.substr(0, kMagic.size()) == kMagic) {
        plain = OpenBytes(key_.data(), view.substr(kMagic.size()));
    }
    if (!plain || !entries.Decode(*plain)) {
        if (plain) Wipe(*plain);
        entries.items.clear();
        SetAsideLocked(path, "The secure store is damaged or was made with another key.");
        return true;
    }
    Wipe(*plain);
    return true;
}

bool SecureStore::WriteEntriesLocked(const Entries& entries) {
    std::string plain = entries.Encode();
    std::string file(kMagic);
    file += SealBytes(key_.data(), plain);
    Wipe(plain);
    std::string error;
    bool ok = WriteFileAtomically(folder_->Root() / kStoreFile, file, 0600, &error);
    if (!ok) {
        Log::Error("Cannot save the secure store: " + error +
                   ". Check free disk space and the data folder's permissions.");
    }
    return ok;
}

std::optional<std::string> SecureStore::Get(std::string_view name) {
    std::lock_guard lock(mutex_);
    Entries entries;
    if (!KeyLocked() || !ReadEntriesLocked(entries)) return std::nullopt;
    if (std::string* value = entries.Find(name)) return *value;
    return std::nullopt;
}

bool SecureStore::Set(std::string_view name, std::string_view value) {
    std::lock_guard lock(mutex_);
    Entries entries;
    if (!KeyLocked() || !ReadEntriesLocked(entries)) return false;
    if (std::string* existing = entries.Find(name)) {
        Wipe(*existing);
        existing->assign(value);
    } else {
        entries.items.emplace_back(std::string(name), std::string(value));
    }
    return WriteEntriesLocked(entries);
}

bool SecureStore::Delete(std::string_view name) {
    std::lock_guard lock(mutex_);
    Entries entries;
    if (!KeyLocked() || !ReadEntriesLocked(entries)) return false;
    auto it = std::find_if(entries.items.begin(), entries.items.end(),
                           [&](const auto& item) { return item.first == name; });
    if (it == entries.items.end()) return true;
    Wipe(it->first);
    Wipe(it->second);
    entries.items.erase(it);
    return WriteEntriesLocked(entries);
}

bool SecureStore::LooksSealed(std::string_view text) {
    return text.starts_with(kSealPrefix);
}

std::string SecureStore::OpenOrClearText(std::string_view stored) {
    if (!LooksSealed(stored)) return std::string(stored);
    return Open(stored).value_or(std::string());
}

std::optional<std::string> SecureStore::Seal(std::string_view value) {
    std::lock_guard lock(mutex_);
    if (!KeyLocked()) return std::nullopt;
    std::string bytes = SealBytes(key_.data(), value);
    std::string text(sodium_base64_ENCODED_LEN(bytes.size(), sodium_base64_VARIANT_ORIGINAL), '\0');
    sodium_bin2base64(text.data(), text.size(), reinterpret_cast<unsigned char*>(bytes.data()),
                      bytes.size(), sodium_base64_VARIANT_ORIGINAL);
    text.resize(text.size() - 1);  // the terminating NUL
    return std::string(kSealPrefix) + text;
}

std::optional<std::string> SecureStore::Open(std::string_view sealed) {
    if (!LooksSealed(sealed)) return std::nullopt;
    std::lock_guard lock(mutex_);
    if (!KeyLocked()) return std::nullopt;
    std::string_view text = sealed.substr(kSealPrefix.size());
    std::string bytes(text.size(), '\0');
    std::size_t length = 0;
    if (sodium_base642bin(reinterpret_cast<unsigned char*>(bytes.data()), bytes.size(), text.data(),
                          text.size(), nullptr, &length, nullptr,
                          sodium_base64_VARIANT_ORIGINAL) != 0) {
        return std::nullopt;
    }
    bytes.resize(length);
    return OpenBytes(key_.data(), bytes);
}

}  // namespace engine
