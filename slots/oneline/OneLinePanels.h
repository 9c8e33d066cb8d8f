#pragma once

// The one-line slot window's list panels, each a UIPanel: the glory board
// (a jackpot tab and a big-win tab; it always opens on the jackpot tab, and
// switching tabs rebuilds the list from the same records), the player's own
// history, and the guide (the paytable picture). The game sets the records
// and shows a panel; the rows are built when it is shown.

#include <vector>

#include "core/MiniGameList.h"
#include "engine/Component.h"
#include "engine/Object.h"
#include "slots/framework/MiniGamePanels.h"
#include "slots/framework/SlotViews.h"

namespace engine {
class ComponentRegistry;
class Image;
}  // namespace engine

namespace slots::oneline {

class SlotOneLineGloryPanel final : public UIPanel {
    ENGINE_COMPONENT(SlotOneLineGloryPanel)
  public:
    SlotOneLineGloryPanel() = default;
    void Bind(engine::Binder& b) override;

    void Change_NoHu();
    void Change_ThangLon();
    kit::GloryTab Tab() const { return tab_; }

    std::vector<core::SlotGloryRow> panelLines;
    engine::Ref<engine::Image> btnNoHu;
    engine::Ref<engine::Image> btnThangLon;

  protected:
    void Show() override;

  private:
    void ShowTab(kit::GloryTab tab);
    kit::GloryTab tab_ = kit::GloryTab::Jackpot;
};

class SlotOneLineHistoryPanel final : public UIPanel {
    ENGINE_COMPONENT(SlotOneLineHistoryPanel)
  public:
    SlotOneLineHistoryPanel() = default;

    std::vector<core::SlotHistoryRow> panelLines;

  protected:
    void Show() override;
};

class SlotOneLineGuidePanel final : public UIPanel {
    ENGINE_COMPONENT(SlotOneLineGuidePanel)
  public:
    SlotOneLineGuidePanel() = default;
};

void RegisterOneLinePanelComponents(engine::ComponentRegistry& registry);

}  // namespace slots::oneline
