#pragma once

// The small casino games' list panels and toggles.
//
// UIPanel: a panel of rows (glory board, history, paytable). The game sets
// its records and shows it; each showing builds the rows afresh from the
// records it holds then (Show), and closing the panel drops them. Records
// set while the panel is shown change nothing until it is shown again.
// Rows are copies of the template of the panel's `rows` list.
//
// CustomToggleGroup: a group of toggles that reports by index: every change
// of any of its toggles raises OnChangeSelect once for each toggle that is on
// at that moment, lowest index first (a switch from one toggle to another
// changes two toggles, so its handlers hear the same index twice).

#include <vector>

#include "engine/Component.h"
#include "engine/Event.h"
#include "engine/Object.h"

namespace engine {
class ComponentRegistry;
class RowList;
class Toggle;
}  // namespace engine

namespace slots {

class UIPanel : public engine::Behaviour {
  public:
    // "button_click", then the panel hides (its rows go with it).
    void Close();
    void Bind(engine::Binder& b) override;

    engine::Ref<engine::RowList> rows;

  protected:
    UIPanel() = default;
    // Builds the rows; runs every time the panel is shown.
    virtual void Show() {}
    void OnEnable() override { Show(); }
    void OnDisable() override;
    // Scrolls the list's view (the nearest ScrollRect above the rows) to the
    // top, a tenth of a second later (once the new rows are laid out).
    void ScrollToTop();

  private:
    void ScrollNow();
};

class CustomToggleGroup : public engine::Behaviour {
    ENGINE_COMPONENT(CustomToggleGroup)
  public:
    CustomToggleGroup() = default;
    void Bind(engine::Binder& b) override;

    engine::Event<int> OnChangeSelect;
    std::vector<engine::Ref<engine::Toggle>> toggles;

  protected:
    void OnEnable() override;
    void OnDisable() override;

  private:
    void Scan();
    std::vector<engine::EventToken> tokens_;
};

void RegisterMiniGamePanelComponents(engine::ComponentRegistry& registry);

}  // namespace slots
