/*
 * Runs the shared behaviour of list panels and toggle groups. Hiding a panel by any route clears
 * its rows through OnDisable, and Close relies on that. A toggle group listens only while enabled
 * and, on a change, scans all its toggles for those that are on.
 */
#include "slots/framework/MiniGamePanels.h"

#include "engine/Binder.h"
#include "engine/ComponentRegistry.h"
#include "engine/Node.h"
#include "engine/ui/RowList.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Toggle.h"
#include "shell/SoundManager.h"

namespace slots {

// ---- UIPanel ----------------------------------------------------------------------

void UIPanel::Bind(engine::Binder& b) {
    b.Ref("rows", rows);
    b.Operation("Close", &UIPanel::Close);
}

void UIPanel::Close() {
    if (shell::SoundManager* sound = shell::SoundManager::instance.Get()) {
        sound->PlayUISound("button_click");
    }
    GetNode().SetActive(false);
}

void UIPanel::OnDisable() {
    if (engine::RowList* list = rows.Get()) list->Clear();
}

void UIPanel::ScrollToTop() {
    // Once the new rows have been laid out.
    Invoke("scrollToTop", 0.1f, [this] { ScrollNow(); });
}

// Climbs from the list's parent and stops at the first ScrollRect; without a list or a ScrollRect
// nothing happens. Position 1 is the top.
void UIPanel::ScrollNow() {
    engine::RowList* list = rows.Get();
    for (engine::Node* node = list ? list->GetNode().Parent() : nullptr; node;
         node = node->Parent()) {
        if (engine::ScrollRect* scroll = node->GetComponent<engine::ScrollRect>()) {
            scroll->SetVerticalNormalizedPosition(1.0f);
            return;
        }
    }
}

// ---- CustomToggleGroup ------------------------------------------------------------

void CustomToggleGroup::Bind(engine::Binder& b) {
    b.List("toggles", toggles);
}

void CustomToggleGroup::OnEnable() {
    // The listeners hold a Ref rather than this, so a call after the group is destroyed does
    // nothing.
    engine::Ref<CustomToggleGroup> self(this);
    for (const engine::Ref<engine::Toggle>& toggle : toggles) {
        engine::Toggle* live = toggle.Get();
        // A missing toggle still gets an empty token, which keeps tokens_[i] matched to toggles[i]
        // for OnDisable.
        tokens_.push_back(live ? live->OnValueChanged().AddListener([self](bool) {
            if (CustomToggleGroup* group = self.Get()) group->Scan();
        })
                               : engine::EventToken{});
    }
}

void CustomToggleGroup::OnDisable() {
    for (std::size_t i = 0; i < toggles.size() && i < tokens_.size(); ++i) {
        if (engine::Toggle* live = toggles[i].Get()) live->OnValueChanged().RemoveListener(tokens_[i]);
    }
    // The next OnEnable appends from index 0 again, so old tokens must not remain.
    tokens_.clear();
}

void CustomToggleGroup::Scan() {
    for (std::size_t i = 0; i < toggles.size(); ++i) {
        const engine::Toggle* live = toggles[i].Get();
        if (live && live->IsOn()) OnChangeSelect.Invoke(static_cast<int>(i));
    }
}

void RegisterMiniGamePanelComponents(engine::ComponentRegistry& registry) {
    registry.Register<CustomToggleGroup>();
}

}  // namespace slots
