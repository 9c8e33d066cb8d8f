#pragma once

#include <stdexcept>
#include <string>

namespace core {

// Thrown when a frame cannot be read as asked (too short, a negative or
// oversized count) or when a field cannot be written within its wire limits.
// A read that throws has consumed nothing; a write that throws has appended
// nothing.
class PacketError : public std::runtime_error {
  public:
    explicit PacketError(const std::string& message) : std::runtime_error(message) {}
};

}  // namespace core
