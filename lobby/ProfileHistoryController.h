#pragma once

// ProfileHistoryController: the player's own play history for one day, page
// by page and filtered by game, opened from the profile panel. Each row
// shows the play's id, time, game, the change of the balance and the balance
// after it. The games of the filter come with every reply, so the server can
// widen the list: a reply that names more games than the client knows
// replaces the list for the rest of the run (a shorter one never shrinks it).
//
// The day is chosen with the panel's date picker (shell/DatePicker.h): its
// OK writes the day into the date input, whose change sets the day of the
// next search. A search starts again from page 1 and may be repeated only
// after 5 s; paging has no wait. A page with no rows steps back to the last
// page that had some and disables the next-page button.
//
// The controller sits on the always-active root of the lobby's profile
// prefab; its "panel" node is what shows and hides.
//
// Layout fields: "panel", "scrollRect", "conten" (the rows' parent), "item"
// (the row template under it: five texts, id, time, game, change, balance),
// "buttonNextPage", "buttonPrePage", "txtPageValue", "dropdownGame",
// "inputDate", "datetime" (the DatePicker, on a node of its own that shows
// over the panel), the value "rowColor". Operations: "Show", "Close",
// "buttonSearch", "ChangePage" (true: next), "onValueChanged", "StepGame",
// "OpenDatePicker", "ChooseDate", "CloseDatePicker".

#include <string>
#include <vector>

#include "core/IncomingPacket.h"
#include "engine/Component.h"
#include "engine/Event.h"
#include "engine/Math.h"
#include "engine/Object.h"
#include "engine/ui/RowList.h"
#include "engine/Routine.h"
#include "shell/MatchHistory.h"

namespace engine {
class Button;
class Dropdown;
class InputField;
class Node;
class ScrollRect;
class Text;
}  // namespace engine

namespace shell {
class DatePicker;
}

namespace lobby {

class ProfileHistoryController : public engine::Behaviour {
    ENGINE_COMPONENT(ProfileHistoryController)
  public:
    static inline engine::Ref<ProfileHistoryController> instance;
    static constexpr float kSearchWaitSeconds = 5.0f;

    // The games of the filter, shared by every instance for the whole run,
    // paired by position.
    static inline std::vector<std::string> GameNames;
    static inline std::vector<std::string> GameCodes;
    // Back to the four built-in games.
    static void ResetGameLists();

    ProfileHistoryController() = default;

    void Show();
    void Close();
    bool IsShown() const;
    void buttonSearch();
    void ChangePage(bool next);
    void onValueChanged();
    // Moves the game filter's choice by `by` entries (round the list).
    void StepGame(int by);
    void OpenDatePicker();
    void ChooseDate();
    void CloseDatePicker();

    const std::string& gameFilter() const { return game_filter_; }
    int page() const { return page_; }
    const std::string& selectedDate() const { return selected_date_; }
    bool canSearch() const { return can_search_; }

    void Bind(engine::Binder& b) override;
    void CheckBindings(std::vector<engine::BindingProblem>& problems) const override;

  protected:
    void Awake() override;

  private:
    void OnShown();
    void RequestHistory(const std::string& game, int page, const std::string& day);
    void OnHistoryReply(core::IncomingPacket& reply);
    void RebuildGameOptions(const std::vector<shell::HistoryGame>& received);
    void ShowPage();
    void EndSearchWait();
    engine::Routine SearchWait();

    engine::Ref<engine::Node> panel_;
    engine::Ref<engine::ScrollRect> scroll_rect_;
    engine::Ref<engine::Node> conten_;
    engine::Ref<engine::Node> item_;
    engine::Ref<engine::RowList> rows_;  // on "conten": the rows, copies of "item"
    engine::Ref<engine::Button> next_page_;
    engine::Ref<engine::Button> previous_page_;
    engine::Ref<engine::Text> page_text_;
    engine::Ref<engine::Dropdown> dropdown_;
    engine::Ref<engine::InputField> input_date_;
    engine::Ref<shell::DatePicker> date_picker_;
    engine::Color row_color_ = engine::Color::White();

    std::string game_filter_ = "all";
    int page_ = 1;
    std::string selected_date_;
    bool can_search_ = true;
    std::vector<std::string> option_names_;
    std::vector<std::string> option_codes_;
    engine::RoutineHandle search_wait_;
    engine::EventToken date_listener_ = 0;
};

}  // namespace lobby
