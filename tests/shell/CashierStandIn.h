#pragma once

// Plain panels in the cashier's place, for tests that run the shell without
// the cashier's code: the app's "Loading" places the cashier's panels inside
// the shell's panel container, and the shell's slots point into them.

#include <string>

namespace shell {

inline constexpr const char* kCashierPanelsStandIn = R"({"name": "CashierPanels", "children": [
  {"name": "TopUpPanel", "active": false, "rect": {"size": [1500, 860]},
   "components": [{"type": "Image"}]},
  {"name": "CashOutPanel", "active": false, "rect": {"size": [1500, 860]},
   "components": [{"type": "Image"}]},
  {"name": "MoneyTransferPanel", "active": false, "rect": {"size": [1100, 700]},
   "components": [{"type": "Image"}]}]})";

// The scene "Loading" with the stand-in panels.
inline std::string LoadingWithCashierStandIn() {
    return std::string(R"({"roots": [{"prefab": "Shell", "into": {"Panels": [)") +
           kCashierPanelsStandIn + "]}}]}";
}

}  // namespace shell
