#pragma once

// The mobile operators (telcos) with a look of their own on the cashier's
// telco toggles: a logo at a fixed place of the panel's sprite list and a
// label colour. The top-up and the cash-out panels share this table.
//
//   if (const TelcoLook* look = FindTelcoLook(code)) { logo = sprites[look->logo]; ... }
//
// Operators outside the table get a neutral look chosen by the panel.

#include <string_view>

#include "engine/Math.h"

namespace cashier {

struct TelcoLook {
    std::string_view code;
    int logo;  // index into the panel's telco sprite list
    engine::Color label;
};

// "VTT", "VNP" and "VMS", in that order.
const TelcoLook* FindTelcoLook(std::string_view code);

// The number of operators with a look of their own; the panels' sprite
// lists hold their logos first.
inline constexpr int kKnownTelcoCount = 3;

}  // namespace cashier
