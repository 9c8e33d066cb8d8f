/*
 * Turns stored records into rows on screen. SetLines only stores them and a later Show builds the
 * rows, so records must be set before a panel is activated to appear at that showing. The glory
 * and history lists are cleared and refilled at each Show, while the paytable is filled once and
 * kept. A missing list or row view is skipped.
 */
#include "slots/bxb/BxbPanels.h"

#include "engine/Binder.h"
#include "engine/Node.h"
#include "engine/ui/Image.h"
#include "engine/ui/RowList.h"
#include "engine/ui/Text.h"
#include "slots/framework/SlotViews.h"

namespace slots::bxb {

namespace {
// Server text, drawn as it stands (no mark-up).
void Plain(const engine::Ref<engine::Text>& text, const std::string& value) {
    if (engine::Text* label = text.Get()) label->SetPlainText(value);
}
}  // namespace

// ---- glory board -----------------------------------------------------------------------------

void GloryPanel::Bind(engine::Binder& b) {
    UIPanel::Bind(b);
    b.Ref("page2", page2);
    b.List("tabMarks", tabMarks);
    b.Operation("OnTabSelected", &GloryPanel::OnTabSelected);
}

void GloryPanel::CheckBindings(std::vector<engine::BindingProblem>& problems) const {
    if (!rows || !page2) problems.push_back({"rows", "needs the two tab pages' row lists"});
    if (tabMarks.size() != 2) problems.push_back({"tabMarks", "needs the two tabs' marks"});
}

// page2 is declared by this class and not by UIPanel, so it is emptied here.
void GloryPanel::OnDisable() {
    UIPanel::OnDisable();
    if (page2) page2->Clear();
}

void GloryPanel::OnTabSelected(int index) {
    if (index != 0 && index != 1) return;
    Fill(index);
}

// Runs at each showing and each valid tab press, working from the full lines_, so switching tabs
// needs no new request. tab_ outlives hiding, so the next showing opens on the same tab.
void GloryPanel::Fill(int tab) {
    tab_ = tab;
    for (std::size_t i = 0; i < tabMarks.size(); ++i)
        kit::ShowNode(tabMarks[i], static_cast<int>(i) == tab);
    engine::RowList* shown = tab == 0 ? rows.Get() : page2.Get();
    engine::RowList* hidden = tab == 0 ? page2.Get() : rows.Get();
    if (hidden) {
        hidden->Clear();
        hidden->GetNode().SetActive(false);
    }
    if (!shown) return;
    shown->GetNode().SetActive(true);
    // Without this a second Fill of the same tab would list its entries twice.
    shown->Clear();
    for (const core::BxbGloryRow& row : lines_) {
        // Big wins are tab 1 whatever the jackpot flag says.
        const bool listed = tab == 1 ? row.BigWin : (row.Jackpot && !row.BigWin);
        if (!listed) continue;
        kit::GloryRowView* view = shown->AddRow<kit::GloryRowView>();
        if (!view) continue;
        if (view->account) view->account->SetUntrustedText(row.Account);
        Plain(view->time, row.Time);
        Plain(view->bet, row.Bet);
        Plain(view->won, row.Won);
    }
    ScrollToTop();
}

// ---- history ---------------------------------------------------------------------------------

void HistoryPanel::Show() {
    engine::RowList* list = rows.Get();
    if (!list) return;
    list->Clear();
    for (const core::BxbHistoryRow& row : lines_) {
        kit::HistoryRowView* view = list->AddRow<kit::HistoryRowView>();
        if (!view) continue;
        Plain(view->playId, row.Account);
        Plain(view->time, row.TimeStamp);
        // The record's field names differ from the columns they fill: Room goes to the bet, Win to
        // the change and BigWin to the balance.
        Plain(view->bet, row.Room);
        Plain(view->change, row.Win);
        Plain(view->balance, row.BigWin);
    }
    ScrollToTop();
}

// ---- paytable --------------------------------------------------------------------------------

void GuidePanel::Show() {
    ScrollToTop();
    engine::RowList* list = rows.Get();
    // Empty lines return without setting rowsBuilt_, so a showing before the paytable arrives does
    // not block a later one. Once built, the rows no longer follow new lines.
    if (rowsBuilt_ || !list || lines_.empty()) return;
    for (const core::BxbPaytableRow& row : lines_) {
        if (UIGuideLine* view = list->AddRow<UIGuideLine>()) view->DrawLine(row);
    }
    rowsBuilt_ = true;
}

void UIGuideLine::Bind(engine::Binder& b) {
    b.List("iconImgs", iconImgs);
    b.Ref("awardTxt", awardTxt);
    b.Value("refIconList", refIconList);
}

void UIGuideLine::DrawLine(const core::BxbPaytableRow& row) {
    const auto picture = static_cast<std::size_t>(row.Symbol - 1);
    for (std::size_t i = 0; i < iconImgs.size(); ++i) {
        engine::Image* icon = iconImgs[i].Get();
        if (!icon) continue;
        // With Count 3 and Symbol 2, icons 0 to 2 show refIconList[1] and the rest are hidden.
        // Symbol 0 makes picture wrap to a huge value, and these checks hide the icons before the
        // list is indexed.
        const bool shown = static_cast<int>(i) < row.Count && row.Symbol >= 1 &&
                           picture < refIconList.size();
        if (shown) icon->SetSprite(refIconList[picture]);
        icon->GetNode().SetActive(shown);
    }
    Plain(awardTxt, row.Prize);
}

}  // namespace slots::bxb
