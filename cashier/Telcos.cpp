/*
 * Finds a telco's look by exact, case-sensitive comparison with a fixed table and returns a
 * pointer into that table, or null when no code matches.
 */
#include "cashier/Telcos.h"

#include <array>

namespace cashier {
namespace {

constexpr std::array<TelcoLook, kKnownTelcoCount> kLooks{{
    {"VTT", 0, engine::Color::FromRgba8(246, 124, 42, 255)},
    {"VNP", 1, engine::Color::FromRgba8(31, 164, 255, 255)},
    {"VMS", 2, engine::Color::FromRgba8(232, 29, 29, 255)},
}};

}  // namespace

const TelcoLook* FindTelcoLook(std::string_view code) {
    for (const TelcoLook& look : kLooks) {
        if (look.code == code) return &look;
    }
    return nullptr;
}

}  // namespace cashier
