#include "slots/bxb/BxbPanels.h"

#include "engine/Binder.h"
#include "engine/Node.h"
#include "engine/ui/Image.h"
#include "engine/ui/RowList.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Text.h"
#include "shell/SoundManager.h"
#include "slots/framework/SlotViews.h"

namespace slots::bxb {

namespace {
// Server text, drawn as it stands (no mark-up).
void Plain(const engine::Ref<engine::Text>& text, const std::string& value) {
    if (engine::Text* label = text.Get()) label->SetPlainText(value);
}
}  // namespace

// ---- shared ----------------------------------------------------------------------------------

void BxbListPanel::Bind(engine::Binder& b) {
    b.Ref("scrollRect", scrollRect);
    b.Operation("Close", &BxbListPanel::Close);
}

void BxbListPanel::Close() {
    if (shell::SoundManager* sound = shell::SoundManager::instance.Get())
        sound->PlayUISound("button_click");
    GetNode().SetActive(false);
}

void BxbListPanel::ScrollToTop() {
    if (engine::ScrollRect* scroll = scrollRect.Get()) scroll->SetVerticalNormalizedPosition(1.0f);
}

// ---- glory board -----------------------------------------------------------------------------

void GloryPanel::Bind(engine::Binder& b) {
    BxbListPanel::Bind(b);
    b.Ref("page", page);
    b.Ref("page2", page2);
    b.List("tabMarks", tabMarks);
    b.Operation("OnTabSelected", &GloryPanel::OnTabSelected);
}

void GloryPanel::CheckBindings(std::vector<engine::BindingProblem>& problems) const {
    if (!page || !page2) problems.push_back({"page", "needs the two tab pages' row lists"});
    if (tabMarks.size() != 2) problems.push_back({"tabMarks", "needs the two tabs' marks"});
}

void GloryPanel::OnEnable() {
    Fill(tab_);
}

void GloryPanel::OnDisable() {
    if (page) page->Clear();
    if (page2) page2->Clear();
}

void GloryPanel::OnTabSelected(int index) {
    if (index != 0 && index != 1) return;
    Fill(index);
}

void GloryPanel::Fill(int tab) {
    tab_ = tab;
    for (std::size_t i = 0; i < tabMarks.size(); ++i)
        kit::ShowNode(tabMarks[i], static_cast<int>(i) == tab);
    engine::RowList* shown = tab == 0 ? page.Get() : page2.Get();
    engine::RowList* hidden = tab == 0 ? page2.Get() : page.Get();
    if (hidden) {
        hidden->Clear();
        hidden->GetNode().SetActive(false);
    }
    if (!shown) return;
    shown->GetNode().SetActive(true);
    shown->Clear();
    for (const core::BxbGloryRow& row : lines_) {
        // Big wins are tab 1 whatever the jackpot flag says.
        const bool listed = tab == 1 ? row.BigWin : (row.Jackpot && !row.BigWin);
        if (!listed) continue;
        kit::GloryRowView* view = shown->AddRow<kit::GloryRowView>();
        if (!view) continue;
        if (view->account) view->account->SetUntrustedText(row.Account);
        if (view->time) view->time->SetPlainText(row.Time);
        if (view->bet) view->bet->SetPlainText(row.Bet);
        if (view->won) view->won->SetPlainText(row.Won);
    }
    ScrollToTop();
}

// ---- history ---------------------------------------------------------------------------------

void HistoryPanel::Bind(engine::Binder& b) {
    BxbListPanel::Bind(b);
    b.Ref("page", page);
}

void HistoryPanel::CheckBindings(std::vector<engine::BindingProblem>& problems) const {
    if (!page) problems.push_back({"page", "needs the history's row list"});
}

void HistoryPanel::OnEnable() {
    engine::RowList* list = page.Get();
    if (!list) return;
    list->Clear();
    for (const core::BxbHistoryRow& row : lines_) {
        kit::HistoryRowView* view = list->AddRow<kit::HistoryRowView>();
        if (!view) continue;
        Plain(view->playId, row.Account);
        Plain(view->time, row.TimeStamp);
        Plain(view->bet, row.Room);
        Plain(view->change, row.Win);
        Plain(view->balance, row.BigWin);
    }
    ScrollToTop();
}

void HistoryPanel::OnDisable() {
    if (page) page->Clear();
}

// ---- paytable --------------------------------------------------------------------------------

void GuidePanel::Bind(engine::Binder& b) {
    BxbListPanel::Bind(b);
    b.Ref("page", page);
}

void GuidePanel::CheckBindings(std::vector<engine::BindingProblem>& problems) const {
    if (!page) problems.push_back({"page", "needs the paytable's row list"});
}

void GuidePanel::OnEnable() {
    ScrollToTop();
    engine::RowList* list = page.Get();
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
        const bool shown = static_cast<int>(i) < row.Count && row.Symbol >= 1 &&
                           picture < refIconList.size();
        if (shown) icon->SetSprite(refIconList[picture]);
        icon->GetNode().SetActive(shown);
    }
    Plain(awardTxt, row.Prize);
}

}  // namespace slots::bxb
