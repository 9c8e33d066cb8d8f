/*
 * Drives the panels a player sees around the Egypt reels. In the bet and line panels a click first
 * stores the choice in public fields, then hides the panel through the BirdManager, and last
 * raises the close event, so a listener reads a finished choice. The line panel works by button
 * position while it is open and translates to line numbers when it loads and saves, with a table
 * that Awake builds from the node names. The history and glory panels clear their list and fill it
 * again from panelLines, which they leave unchanged.
 */
#include "slots/egypt/EgyptPanels.h"

#include <optional>

#include "core/AppUtils.h"
#include "engine/Binder.h"
#include "engine/Log.h"
#include "engine/Node.h"
#include "engine/World.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RowList.h"
#include "engine/ui/Text.h"
#include "lobby/LobbyBundles.h"
#include "shell/LoadingControl.h"
#include "shell/ShellSlots.h"
#include "slots/egypt/BirdManager.h"
#include "slots/framework/Paylines.h"
#include "slots/framework/SlotScreen.h"
#include "slots/framework/SlotViews.h"

namespace slots {
namespace {

// Tied to the payline table, so the accepted button names and the binding checks follow its size.
constexpr std::size_t kLineButtons = kit::kTwentyPaylines.size();

// The line a button's name gives ("0" to "19"); nothing for any other name.
std::optional<int> LineOfName(const std::string& name) {
    // The upper bound is exclusive: with twenty lines "19" gives 19, while "20", "-1" and text
    // that is no whole number give nothing.
    const std::optional<std::int64_t> value = core::AppUtils::ParseWhole(name);
    if (!value || *value < 0 || *value >= static_cast<std::int64_t>(kLineButtons)) return std::nullopt;
    return static_cast<int>(*value);
}

// A missing tab or a tab without a "Mark" child is skipped, so the caller needs no check of its
// own.
void MarkTab(const engine::Ref<engine::Node>& tab, bool chosen) {
    if (engine::Node* node = tab.Get()) {
        if (engine::Node* mark = node->FindChild("Mark")) mark->SetActive(chosen);
    }
}

}  // namespace

// ---- the bet panel ---------------------------------------------------------------------------

void SelectBet::Bind(engine::Binder& b) {
    b.Ref("birdManager", birdManager);
    b.List("txts", txts);
    b.List("btns", btns);
    b.Operation("ChooseLevel", &SelectBet::ChooseLevel);
    b.Operation("OnClickTrial", &SelectBet::OnClickTrial);
    b.Operation("OnClickBack", &SelectBet::OnClickBack);
}

void SelectBet::CheckBindings(std::vector<engine::BindingProblem>& problems) const {
    if (txts.size() != kLevelButtons || btns.size() != kLevelButtons)
        problems.push_back({"btns", "needs the four level buttons and their texts"});
    if (!birdManager) problems.push_back({"birdManager", "needs the BirdManager"});
}

void SelectBet::Awake() {
    // An instance that does not get the singleton claim stops here and leaves its buttons as they
    // were.
    if (!ClaimSingleton(instanse)) return;
    // No level is known yet, so the buttons stay locked until GetResult opens those that have one.
    for (const auto& button : btns) {
        if (engine::Button* target = button.Get()) target->SetInteractable(false);
    }
}

void SelectBet::OnEnable() {
    OpenSelectBetEvent.Invoke();
}

// Keeps the levels for ChooseLevel and fits the buttons to them. With {100, 500, 1000} the first
// three buttons open, and the fourth gets an empty text and is locked. An empty list locks all
// four. A fifth level would be stored but has no button to show it.
void SelectBet::GetResult(const std::vector<std::int64_t>& levels) {
    betLevels = levels;
    for (std::size_t i = 0; i < kLevelButtons && i < txts.size() && i < btns.size(); ++i) {
        const bool offered = i < levels.size();
        kit::WriteText(txts[i], offered ? core::AppUtils::ShortMoneyKM(levels[i], false) : "");
        if (engine::Button* button = btns[i].Get()) button->SetInteractable(offered);
    }
    if (levels.size() < kLevelButtons) {
        engine::Log::Info("The Egypt bet levels are " + std::to_string(levels.size()) +
                          "; the buttons without a level stay locked.");
    }
}

void SelectBet::ChooseLevel(int index) {
    // Tested against the stored levels, not the number of buttons: before the first GetResult
    // betLevels is empty, so every index is refused.
    if (index < 0 || static_cast<std::size_t>(index) >= betLevels.size()) return;
    const std::int64_t level = betLevels[static_cast<std::size_t>(index)];
    engine::Log::Debug("---Bet---" + std::to_string(level));
    kit::UiSound("button_click");
    betSelected = level;
    isTrial = false;
    Hide();
}

// Trial play needs no level from the server: it takes the fixed kTrialBet, and works even while
// the level buttons are locked.
void SelectBet::OnClickTrial() {
    kit::UiSound("button_click");
    isTrial = true;
    betSelected = kTrialBet;
    Hide();
}

// Callers set betSelected and isTrial before this call, because listeners of CloseSelectBetEvent
// may read them at once.
void SelectBet::Hide() {
    if (BirdManager* manager = birdManager.Get()) manager->SetActivePanel(BirdPanel::SelectBet, false);
    CloseSelectBetEvent.Invoke();
}

void SelectBet::OnClickBack() {
    kit::UiSound("sl7_miss");
    // Pending work is dropped before "Leave" is scheduled; in the other order CancelInvoke would
    // drop the leave as well. A second click within the 0.1 seconds therefore replaces the waiting
    // leave instead of adding another.
    StopAllRoutines();
    CancelInvoke();
    shell::SetShellSlotShown(shell::ShellObject::GameClosingCover, true);
    kit::UiSound("sl7_click");
    Invoke("Leave", 0.1f, [this] { lobby::LeaveBundleGame(GetWorld()); });
}

// ---- the line panel --------------------------------------------------------------------------

void SelectNumLine::Bind(engine::Binder& b) {
    b.Ref("birdManager", birdManager);
    b.List("btns", btns);
    b.List("spriteRenderers", spriteRenderers);
    b.List("txtOfBtns", txtOfBtns);
    b.Value("spritesActive", spritesActive);
    b.Value("spritesUnactive", spritesUnactive);
    b.Operation("Toggle", &SelectNumLine::Toggle);
    b.Operation("SelectAll", &SelectNumLine::SelectAll);
    b.Operation("DeselectAll", &SelectNumLine::DeselectAll);
    b.Operation("SelectOddNumber", &SelectNumLine::SelectOddNumber);
    b.Operation("SelectEvenNumber", &SelectNumLine::SelectEvenNumber);
    b.Operation("SaveAndClose", &SelectNumLine::SaveAndClose);
    b.Operation("OnClickCancel", &SelectNumLine::OnClickCancel);
}

void SelectNumLine::CheckBindings(std::vector<engine::BindingProblem>& problems) const {
    // The five lists are parallel, one entry per button, so a wrong size is reported once and the
    // name checks are left out.
    if (btns.size() != kLineButtons || spriteRenderers.size() != kLineButtons ||
        txtOfBtns.size() != kLineButtons || spritesActive.size() != kLineButtons ||
        spritesUnactive.size() != kLineButtons) {
        problems.push_back({"btns", "needs 20 line buttons with their images, texts and sprites"});
        return;
    }
    for (std::size_t i = 0; i < btns.size(); ++i) {
        if (!btns[i] || !LineOfName(btns[i]->GetNode().Name())) {
            problems.push_back({"btns[" + std::to_string(i) + "]",
                                "a line button is named by its line, 0 to 19"});
        }
    }
}

void SelectNumLine::Awake() {
    for (const auto& button : btns) {
        lineOfButton_.push_back(button ? LineOfName(button->GetNode().Name()).value_or(0) : 0);
    }
}

// Rebuilds the choice from listLine, which discards toggles left over from a cancelled visit. It
// walks the buttons rather than the lines, so a line listed twice still toggles its button once.
// If listLine holds 4 and the button at position 3 is named "4", position 3 becomes chosen.
void SelectNumLine::OnEnable() {
    choice_.Choose(kit::LineChoice::Preset::None);
    for (std::size_t i = 0; i < lineOfButton_.size(); ++i) {
        if (std::find(listLine.begin(), listLine.end(), lineOfButton_[i]) != listLine.end())
            choice_.Toggle(static_cast<int>(i));
    }
    ShowAll();
}

// Each list is bounds-checked on its own, so a short list costs that button its image or text and
// nothing else.
void SelectNumLine::ShowButton(std::size_t button) {
    const bool selected = choice_.Chosen(static_cast<int>(button));
    if (button < spriteRenderers.size()) {
        if (engine::Image* image = spriteRenderers[button].Get()) {
            const std::vector<std::string>& sprites = selected ? spritesActive : spritesUnactive;
            if (button < sprites.size()) image->SetSprite(sprites[button]);
        }
    }
    if (button < txtOfBtns.size()) kit::WriteText(txtOfBtns[button], selected ? kSelected : kDeselect);
}

void SelectNumLine::ShowAll() {
    for (std::size_t i = 0; i < btns.size(); ++i) ShowButton(i);
}

void SelectNumLine::Toggle(int button) {
    // A toggle that choice_ refuses ends here, without sound or redraw, and its index never
    // reaches the cast below.
    if (!choice_.Toggle(button)) return;
    kit::UiSound("button_click");
    ShowButton(static_cast<std::size_t>(button));
}

// The presets change choice_ alone; listLine keeps its old lines until SaveAndClose.
void SelectNumLine::SelectAll() {
    choice_.Choose(kit::LineChoice::Preset::All);
    ShowAll();
}

void SelectNumLine::DeselectAll() {
    choice_.Choose(kit::LineChoice::Preset::None);
    ShowAll();
}

// Counted from 1: the first, third, fifth ... buttons.
void SelectNumLine::SelectOddNumber() {
    choice_.Choose(kit::LineChoice::Preset::Odd);
    ShowAll();
}

// Like the other presets, this goes by button position, not by the line in the button's name.
void SelectNumLine::SelectEvenNumber() {
    choice_.Choose(kit::LineChoice::Preset::Even);
    ShowAll();
}

// Translates the chosen positions to lines. If positions 0 and 2 are chosen and named "5" and "1",
// listLine becomes {5, 1}, unsorted. With nothing chosen it becomes empty. It must be filled
// before Close raises the event.
void SelectNumLine::SaveAndClose() {
    listLine.clear();
    for (std::size_t i = 0; i < lineOfButton_.size(); ++i) {
        if (choice_.Chosen(static_cast<int>(i))) listLine.push_back(lineOfButton_[i]);
    }
    Close(true);
}

void SelectNumLine::OnClickCancel() {
    Close(false);
}

// isSave is set ahead of the event because both ways out raise the same one; the flag is how a
// listener tells Save from Cancel.
void SelectNumLine::Close(bool save) {
    kit::UiSound("button_click");
    isSave = save;
    if (BirdManager* manager = birdManager.Get())
        manager->SetActivePanel(BirdPanel::SelectNumLine, false);
    CloseSelectNumLineEvent.Invoke();
}

// ---- history and glory board -----------------------------------------------------------------

void History::Show() {
    engine::RowList* list = rows.Get();
    if (!list) return;
    // Without the clear, each showing would add the same records below the earlier rows.
    list->Clear();
    for (const core::SlotHistoryRow& record : panelLines) {
        if (kit::HistoryRowView* view = list->AddRow<kit::HistoryRowView>()) view->Show(record);
    }
    ScrollToTop();
}

void BirdGlory::Bind(engine::Binder& b) {
    // This override replaces the base's Bind, so the base's own bindings are registered by calling
    // it here.
    UIPanel::Bind(b);
    b.Ref("btnNoHu", btnNoHu);
    b.Ref("btnThangLon", btnThangLon);
    b.Operation("Change_NoHu", &BirdGlory::Change_NoHu);
    b.Operation("Change_ThangLon", &BirdGlory::Change_ThangLon);
}

void BirdGlory::Change_NoHu() {
    ShowTab(true);
}

void BirdGlory::Change_ThangLon() {
    ShowTab(false);
}

// Switching tabs filters the records already in panelLines and sends no request. The marks change
// even when there is no row list to fill.
void BirdGlory::ShowTab(bool jackpots) {
    MarkTab(btnNoHu, jackpots);
    MarkTab(btnThangLon, !jackpots);
    engine::RowList* list = rows.Get();
    if (!list) return;
    list->Clear();
    const kit::GloryTab tab = jackpots ? kit::GloryTab::Jackpot : kit::GloryTab::BigWin;
    for (const core::SlotGloryRow& record : panelLines) {
        if (!kit::OnGloryTab(record, tab)) continue;
        if (kit::GloryRowView* view = list->AddRow<kit::GloryRowView>()) view->Show(record);
    }
    ScrollToTop();
}

void Guide::Bind(engine::Binder& b) {
    b.Operation("Close", &Guide::Close);
}

// Hides its own node directly, without going through the BirdManager or raising an event.
void Guide::Close() {
    kit::UiSound("button_click");
    GetNode().SetActive(false);
}

}  // namespace slots
