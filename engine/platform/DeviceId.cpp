#include "engine/platform/DeviceId.h"

#include <sodium.h>

#include <algorithm>
#include <cctype>
#include <system_error>

#include "engine/DataFolder.h"
#include "engine/Log.h"

namespace engine {
namespace {

// The app salt: fixed for this application, so that the same machine gives
// the same id on every run, and a different one than any other app would
// derive from the same machine id.
constexpr unsigned char kAppSalt[32] = {
    0x5b, 0x1e, 0x93, 0x07, 0xc4, 0x6a, 0x2f, 0xd8, 0x71, 0x3c, 0xae, 0x05, 0x94, 0xe2, 0x68, 0x1b,
    0xf0, 0x47, 0x8d, 0x36, 0xa9, 0x12, 0x5e, 0xcb, 0x83, 0x2a, 0x6f, 0xd1, 0x09, 0xb4, 0x77, 0xe5,
};

std::string ToHex(const unsigned char* bytes, std::size_t size) {
    std::string hex(size * 2 + 1, '\0');
    sodium_bin2hex(hex.data(), hex.size(), bytes, size);
    hex.pop_back();
    return hex;
}

bool IsHexId(std::string_view text) {
    return text.size() == 32 && std::all_of(text.begin(), text.end(), [](char c) {
               return std::isxdigit(static_cast<unsigned char>(c));
           });
}

std::string_view TrimLine(std::string_view text) {
    while (!text.empty() && std::isspace(static_cast<unsigned char>(text.back()))) {
        text.remove_suffix(1);
    }
    while (!text.empty() && std::isspace(static_cast<unsigned char>(text.front()))) {
        text.remove_prefix(1);
    }
    return text;
}

std::string Lower(std::string_view text) {
    std::string out(text);
    for (char& c : out) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return out;
}

}  // namespace

DeviceId::DeviceId(const DataFolder& folder, std::filesystem::path machine_id_file)
    : folder_(&folder), machine_id_file_(std::move(machine_id_file)) {}

DeviceId DeviceId::Fixed(std::string value) {
    return DeviceId(FixedTag{}, std::move(value));
}

std::string DeviceId::Value() {
    std::lock_guard lock(mutex_);
    if (!value_) value_ = Compute();
    return *value_;
}

std::optional<std::string> DeviceId::FromMachineId(std::string_view machine_id) {
    std::string id = Lower(TrimLine(machine_id));
    if (!IsHexId(id) || id == std::string(32, '0')) return std::nullopt;
    if (sodium_init() < 0) return std::nullopt;
    unsigned char hash[16];
    crypto_generichash(hash, sizeof hash, reinterpret_cast<const unsigned char*>(id.data()),
                       id.size(), kAppSalt, sizeof kAppSalt);
    return ToHex(hash, sizeof hash);
}

std::string DeviceId::Compute() {
    if (auto stored = folder_->ReadFile(kFileName)) {
        std::string id = Lower(TrimLine(*stored));
        if (IsHexId(id)) return id;
        Log::Warning("The stored device id is damaged; a new one is made.");
    }
    if (auto text = ReadWholeFile(machine_id_file_)) {
        if (auto id = FromMachineId(*text)) return *id;
    }

    // No machine id: make a random one and keep it in the data folder.
    if (sodium_init() < 0) {
        Log::Error("libsodium could not start; the device id is not random.");
    }
    unsigned char bytes[16];
    randombytes_buf(bytes, sizeof bytes);
    std::string id = ToHex(bytes, sizeof bytes);
    if (!folder_->WriteFile(kFileName, id, 0600)) {
        Log::Warning(
            "The device id could not be saved; it changes at the next start. Check "
            "the data folder's permissions.");
    }
    return id;
}

}  // namespace engine
