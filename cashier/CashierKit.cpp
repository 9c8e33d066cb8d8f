/*
 * Holds the cashier panels' shared helpers: the confirm box, asked through the shell, the search
 * of the scene's roots for a screen to notify, and two text builders.
 */
#include "cashier/CashierKit.h"

#include <vector>

#include "engine/Component.h"
#include "engine/Node.h"
#include "engine/World.h"
#include "engine/ui/Text.h"
#include "shell/LoadingControl.h"

namespace cashier {

void AskToConfirm(const std::string& text, std::function<void()> on_ok) {
    core::AppUtils::ShowConfirm(text, [on_ok = std::move(on_ok)] {
        // The box closes before on_ok runs; the other way round, a confirm box opened by on_ok
        // would be closed at once.
        if (shell::LoadingControl* shell = shell::LoadingControl::instance.Get()) {
            shell->CloseConfirm();
        }
        if (on_ok) on_ok();
    });
}

void TellHostClosed(engine::World& world, CashierPanel panel) {
    for (engine::Node* root : world.Roots()) {
        if (root->IsDestroyPending()) continue;
        // Components on the root nodes alone are looked at, and the first host found ends the
        // search.
        for (const auto& component : root->Components()) {
            if (auto* host = dynamic_cast<CashierHost*>(component.get())) {
                host->OnCashierClosed(panel);
                return;
            }
        }
    }
}

std::string GiftCodeRedeemedText(std::string_view code, std::string_view verb,
                                 std::int64_t amount) {
    return "Mã quà tặng " + std::string(code) + " được " + std::string(verb) +
           " thành công. Tài khoản của bạn được tặng " + std::to_string(amount) + " Gold";
}

std::string GroupedIfDigits(std::string_view text) {
    if (text.empty()) return std::string(text);
    for (char c : text) {
        // A sign or separator counts as text, so "-500" comes back unchanged.
        if (c < '0' || c > '9') return std::string(text);
    }
    return core::AppUtils::GroupDigits(text);
}

}  // namespace cashier
