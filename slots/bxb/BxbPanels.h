#pragma once

// The BxB window's list panels (UIPanel: rows built at each showing from the
// records the game last gave it, records that arrive while a panel is shown
// appear at its next showing):
//
//   GloryPanel    the glory board, two tabs: 0 the jackpots, 1 the big wins (an
//                 entry with both flags is a big win; one with neither is not
//                 listed); account names are drawn as plain text
//   HistoryPanel  the player's own spins, one row per record
//   GuidePanel    the paytable: per row, `count` icons of the symbol and the
//                 award; built once, at the first showing that has the rows
//
// Rows are copies of each list's template (kit::GloryRowView,
// kit::HistoryRowView, UIGuideLine).

#include <string>
#include <vector>

#include "core/MiniGameList.h"
#include "engine/Component.h"
#include "engine/Object.h"
#include "slots/framework/MiniGamePanels.h"

namespace engine {
class Image;
class Node;
class RowList;
class Text;
}  // namespace engine

namespace slots::bxb {

class GloryPanel final : public UIPanel {
    ENGINE_COMPONENT(GloryPanel)
  public:
    GloryPanel() = default;
    void SetLines(std::vector<core::BxbGloryRow> lines) { lines_ = std::move(lines); }
    void OnTabSelected(int index);
    int Tab() const { return tab_; }
    void Bind(engine::Binder& b) override;
    void CheckBindings(std::vector<engine::BindingProblem>& problems) const override;

  protected:
    void Show() override { Fill(tab_); }
    void OnDisable() override;

  private:
    void Fill(int tab);
    engine::Ref<engine::RowList> page2;               // the big wins; `rows` are the jackpots
    std::vector<engine::Ref<engine::Node>> tabMarks;  // the mark under each tab's button
    std::vector<core::BxbGloryRow> lines_;
    int tab_ = 0;
};

class HistoryPanel final : public UIPanel {
    ENGINE_COMPONENT(HistoryPanel)
  public:
    HistoryPanel() = default;
    void SetLines(std::vector<core::BxbHistoryRow> lines) { lines_ = std::move(lines); }

  protected:
    void Show() override;

  private:
    std::vector<core::BxbHistoryRow> lines_;
};

class GuidePanel final : public UIPanel {
    ENGINE_COMPONENT(GuidePanel)
  public:
    GuidePanel() = default;
    void SetLines(std::vector<core::BxbPaytableRow> lines) { lines_ = std::move(lines); }
    bool RowsBuilt() const { return rowsBuilt_; }

  protected:
    void Show() override;
    // The paytable's rows stay: they are built once.
    void OnDisable() override {}

  private:
    std::vector<core::BxbPaytableRow> lines_;
    bool rowsBuilt_ = false;
};

// One paytable row: `count` icons of the row's symbol, then its award.
class UIGuideLine final : public engine::Component {
    ENGINE_COMPONENT(UIGuideLine)
  public:
    UIGuideLine() = default;
    void DrawLine(const core::BxbPaytableRow& row);
    void Bind(engine::Binder& b) override;

    std::vector<engine::Ref<engine::Image>> iconImgs;
    engine::Ref<engine::Text> awardTxt;
    std::vector<std::string> refIconList;  // symbol id s is picture s - 1
};

}  // namespace slots::bxb
