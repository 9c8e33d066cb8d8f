#pragma once

// The device identifier the server knows this installation by (guest
// play-now logins, registration, the push service's external user id).
//
// It is stable for the installation and specific to this app: a keyed BLAKE2b
// hash of /etc/machine-id under an app salt, so the raw machine id never
// leaves the machine and other apps cannot link their id to ours. Without a
// usable machine id, a random id is made once and kept in "device-id" (mode
// 0600) in the data folder; once kept, that id wins even if a machine id
// appears later, so a guest account never changes hands. The value is 32
// lower-case hex digits.
//
// The id is never logged. Thread-safe.

#include <filesystem>
#include <mutex>
#include <optional>
#include <string>

namespace engine {

class DataFolder;

class DeviceId {
  public:
    static constexpr const char* kFileName = "device-id";

    explicit DeviceId(const DataFolder& folder,
                      std::filesystem::path machine_id_file = "/etc/machine-id");

    // An id that is simply `value`; for tests.
    static DeviceId Fixed(std::string value);

    // Worked out on the first call, then the same for the life of the object.
    std::string Value();

    // The id derived from a machine id text, or nothing when the text is not a
    // machine id (32 hex digits, not all zero).
    static std::optional<std::string> FromMachineId(std::string_view machine_id);

  private:
    struct FixedTag {};
    DeviceId(FixedTag, std::string value) : value_(std::move(value)) {}
    std::string Compute();

    const DataFolder* folder_ = nullptr;
    std::filesystem::path machine_id_file_;
    std::mutex mutex_;
    std::optional<std::string> value_;
};

}  // namespace engine
