/*
 * Fills the glory and history lists from records the game has already stored in panelLines.
 * Showing a panel clears its list and adds one row view per record, then scrolls to the top. On
 * the glory board both tabs share the same records, and ShowTab filters them, so changing tabs
 * needs no new request.
 */
#include "slots/oneline/OneLinePanels.h"

#include "engine/Binder.h"
#include "engine/ComponentRegistry.h"
#include "engine/ui/Image.h"
#include "engine/ui/RowList.h"

namespace slots::oneline {
namespace {

constexpr engine::Color kTabSelected = engine::Color::FromRgba8(178, 3, 119, 255);
constexpr engine::Color kTabNotSelected = engine::Color::FromRgba8(141, 79, 120, 255);

void Colour(const engine::Ref<engine::Image>& tab, bool selected) {
    if (engine::Image* image = tab.Get()) image->SetColor(selected ? kTabSelected : kTabNotSelected);
}

}  // namespace

void SlotOneLineGloryPanel::Bind(engine::Binder& b) {
    UIPanel::Bind(b);
    b.Ref("btnNoHu", btnNoHu);
    b.Ref("btnThangLon", btnThangLon);
    b.Operation("Change_NoHu", &SlotOneLineGloryPanel::Change_NoHu);
    b.Operation("Change_ThangLon", &SlotOneLineGloryPanel::Change_ThangLon);
}

void SlotOneLineGloryPanel::Show() {
    ShowTab(kit::GloryTab::Jackpot);
}

void SlotOneLineGloryPanel::Change_NoHu() {
    ShowTab(kit::GloryTab::Jackpot);
}

void SlotOneLineGloryPanel::Change_ThangLon() {
    ShowTab(kit::GloryTab::BigWin);
}

// Sets the tab colours before looking for the list, so the highlight follows tab_ even when no
// list is bound.
void SlotOneLineGloryPanel::ShowTab(kit::GloryTab tab) {
    tab_ = tab;
    Colour(btnNoHu, tab == kit::GloryTab::Jackpot);
    Colour(btnThangLon, tab == kit::GloryTab::BigWin);
    engine::RowList* list = rows.Get();
    if (!list) return;
    // Without clearing, rows of the previous tab or showing would stay above the new ones.
    list->Clear();
    for (const core::SlotGloryRow& row : panelLines) {
        // Records that don't belong to the chosen tab are skipped but stay in panelLines for the
        // other one.
        if (!kit::OnGloryTab(row, tab)) continue;
        if (kit::GloryRowView* view = list->AddRow<kit::GloryRowView>()) view->Show(row);
    }
    ScrollToTop();
}

void SlotOneLineHistoryPanel::Show() {
    engine::RowList* list = rows.Get();
    if (!list) return;
    list->Clear();
    // Every record gets a row, in the order received.
    for (const core::SlotHistoryRow& row : panelLines) {
        if (kit::HistoryRowView* view = list->AddRow<kit::HistoryRowView>()) view->Show(row);
    }
    ScrollToTop();
}

void RegisterOneLinePanelComponents(engine::ComponentRegistry& registry) {
    registry.Register<SlotOneLineGloryPanel>();
    registry.Register<SlotOneLineHistoryPanel>();
    registry.Register<SlotOneLineGuidePanel>();
}

}  // namespace slots::oneline
