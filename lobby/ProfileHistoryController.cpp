#include "lobby/ProfileHistoryController.h"

#include "core/AppUtils.h"
#include "core/ServerConnection.h"
#include "engine/Binder.h"
#include "engine/Node.h"
#include "engine/ui/Button.h"
#include "engine/ui/Dropdown.h"
#include "engine/ui/InputField.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Text.h"
#include "shell/DatePicker.h"

namespace lobby {

void ProfileHistoryController::ResetGameLists() {
    GameNames = {"Tất cả", "Mini Poker", "Bầu Cua", "Tài Xỉu"};
    GameCodes = {"all", "minipoker", "baucua", "taixiu"};
}

void ProfileHistoryController::Bind(engine::Binder& b) {
    b.Ref("panel", panel_);
    b.Ref("scrollRect", scroll_rect_);
    b.Ref("conten", conten_);
    b.Ref("item", item_);
    b.Ref("rows", rows_);
    b.Ref("buttonNextPage", next_page_);
    b.Ref("buttonPrePage", previous_page_);
    b.Ref("txtPageValue", page_text_);
    b.Ref("dropdownGame", dropdown_);
    b.Ref("inputDate", input_date_);
    b.Ref("datetime", date_picker_);
    b.Value("rowColor", row_color_);
    b.Operation("Show", &ProfileHistoryController::Show);
    b.Operation("Close", &ProfileHistoryController::Close);
    b.Operation("buttonSearch", &ProfileHistoryController::buttonSearch);
    b.Operation("ChangePage", &ProfileHistoryController::ChangePage);
    b.Operation("onValueChanged", &ProfileHistoryController::onValueChanged);
    b.Operation("StepGame", &ProfileHistoryController::StepGame);
    b.Operation("OpenDatePicker", &ProfileHistoryController::OpenDatePicker);
    b.Operation("ChooseDate", &ProfileHistoryController::ChooseDate);
    b.Operation("CloseDatePicker", &ProfileHistoryController::CloseDatePicker);
}

void ProfileHistoryController::CheckBindings(std::vector<engine::BindingProblem>& problems) const {
    if (!panel_) problems.push_back({"panel", "the history panel's node is not bound"});
    if (!item_) problems.push_back({"item", "the row template is not bound"});
    if (!rows_) problems.push_back({"rows", "the rows' list is not bound"});
    if (!input_date_) problems.push_back({"inputDate", "the date input is not bound"});
    if (!date_picker_) problems.push_back({"datetime", "the date picker is not bound"});
}

void ProfileHistoryController::Awake() {
    if (!ClaimSingleton(instance)) return;
    if (GameCodes.empty()) ResetGameLists();
    option_names_ = GameNames;
    option_codes_ = GameCodes;
    if (dropdown_) dropdown_->SetOptions(option_names_);
    if (panel_) panel_->SetActive(false);
}

bool ProfileHistoryController::IsShown() const {
    return panel_ && panel_->ActiveInHierarchy();
}

// ---- showing -------------------------------------------------------------------------

void ProfileHistoryController::Show() {
    if (!panel_) return;
    panel_->SetActive(true);
    OnShown();
}

void ProfileHistoryController::OnShown() {
    EndSearchWait();
    page_ = 1;
    const shell::HistoryDate today = shell::HistoryDate::Today();
    if (date_picker_) {
        date_picker_->SetDate(today);
        date_picker_->GetNode().SetActive(false);
    }
    RequestHistory(game_filter_, 1, today.Text());
    if (input_date_) {
        input_date_->OnValueChanged().RemoveListener(date_listener_);
        input_date_->SetTextWithoutNotify(today.Text());
        date_listener_ = input_date_->OnValueChanged().AddListener(
            [self = engine::Ref<ProfileHistoryController>(this)](const std::string& text) {
                if (ProfileHistoryController* panel = self.Get()) panel->selected_date_ = text;
            });
    }
}

void ProfileHistoryController::Close() {
    EndSearchWait();
    if (input_date_) {
        input_date_->OnValueChanged().RemoveListener(date_listener_);
        date_listener_ = 0;
    }
    if (date_picker_) {
        date_picker_->SetDate(shell::HistoryDate::Today());
        date_picker_->GetNode().SetActive(false);
    }
    if (panel_) panel_->SetActive(false);
}

// ---- searching -----------------------------------------------------------------------

void ProfileHistoryController::RequestHistory(const std::string& game, int page,
                                              const std::string& day) {
    game_filter_ = game;
    selected_date_ = day;
    const shell::HistoryQuery query{.game = game, .page = page, .from = day, .to = day};
    ShowPage();
    core::Request(*this, query.Request(), &ProfileHistoryController::OnHistoryReply);
}

void ProfileHistoryController::ShowPage() {
    if (page_text_) page_text_->SetText(std::to_string(page_));
    if (previous_page_) previous_page_->SetInteractable(page_ > 1);
}

void ProfileHistoryController::buttonSearch() {
    if (!can_search_) return;
    can_search_ = false;
    search_wait_ = StartRoutine(SearchWait());
    page_ = 1;
    if (next_page_) next_page_->SetInteractable(true);
    RequestHistory(game_filter_, 1, selected_date_);
}

engine::Routine ProfileHistoryController::SearchWait() {
    co_await engine::WaitSeconds(kSearchWaitSeconds);
    can_search_ = true;
}

void ProfileHistoryController::EndSearchWait() {
    if (search_wait_) StopRoutine(search_wait_);
    search_wait_ = {};
    can_search_ = true;
}

void ProfileHistoryController::ChangePage(bool next) {
    shell::HistoryQuery query{.game = game_filter_, .page = page_, .from = {}, .to = {}};
    if (!(next ? query.NextPage() : query.PreviousPage())) return;
    page_ = query.page;
    RequestHistory(game_filter_, page_, selected_date_);
}

void ProfileHistoryController::onValueChanged() {
    if (!dropdown_) return;
    const int index = dropdown_->Value();
    if (index >= 0 && static_cast<std::size_t>(index) < option_codes_.size()) {
        game_filter_ = option_codes_[static_cast<std::size_t>(index)];
    }
}

void ProfileHistoryController::StepGame(int by) {
    if (!dropdown_ || option_names_.empty()) return;
    const int count = static_cast<int>(option_names_.size());
    dropdown_->SetValue(((dropdown_->Value() + by) % count + count) % count);
}

void ProfileHistoryController::OnHistoryReply(core::IncomingPacket& reply) {
    // Everything is read before anything changes: a broken reply leaves the
    // rows of the last one.
    const shell::HistoryReply history = shell::HistoryReply::Read(reply);
    if (engine::RowList* rows = rows_.Get()) rows->Clear();
    if (!history.rows.empty()) {
        if (next_page_) next_page_->SetInteractable(true);
        for (engine::CellsRow* row : shell::ShowHistoryRows(rows_.Get(), history.rows)) {
            for (engine::Text* text : row->GetNode().GetComponentsInChildren<engine::Text>(true)) {
                text->SetColor(row_color_);
            }
        }
        if (scroll_rect_) scroll_rect_->SetVerticalNormalizedPosition(1.0f);
    } else {
        // The page asked for stays on show; the next request asks for the
        // page before it.
        if (page_ > 1) --page_;
        if (next_page_) next_page_->SetInteractable(false);
    }
    RebuildGameOptions(history.games);
}

void ProfileHistoryController::RebuildGameOptions(const std::vector<shell::HistoryGame>& received) {
    if (received.size() > GameCodes.size()) {
        GameNames.clear();
        GameCodes.clear();
        for (const shell::HistoryGame& game : received) {
            GameNames.push_back(game.name);
            GameCodes.push_back(game.code);
        }
    }
    const int index = dropdown_ ? dropdown_->Value() : 0;
    option_names_ = GameNames;
    option_codes_ = GameCodes;
    if (!dropdown_) return;
    dropdown_->SetOptions(option_names_);
    dropdown_->SetValueWithoutNotify(index);
}

// ---- the date picker -----------------------------------------------------------------

void ProfileHistoryController::OpenDatePicker() {
    if (!date_picker_) return;
    if (const std::optional<shell::HistoryDate> day =
            shell::HistoryDate::FromText(selected_date_, shell::HistoryDate::Today().year)) {
        date_picker_->SetDate(*day);
    }
    date_picker_->GetNode().SetActive(true);
}

void ProfileHistoryController::ChooseDate() {
    if (!date_picker_) return;
    const std::optional<shell::HistoryDate> day = date_picker_->Chosen();
    if (!day) {
        core::AppUtils::ShowMessage(shell::DatePicker::kWrongDateText, false);
        return;
    }
    if (input_date_) input_date_->SetText(day->Text());
    date_picker_->GetNode().SetActive(false);
}

void ProfileHistoryController::CloseDatePicker() {
    if (date_picker_) date_picker_->GetNode().SetActive(false);
}

}  // namespace lobby
