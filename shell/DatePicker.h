#pragma once

// DatePicker: a day entry a player can use with or without a keyboard. Three
// number fields (day, month, year) take typed digits, and a pair of arrows
// beside each steps it up or down (the day wraps within its month, the month
// within the year, the year between HistoryDate::kFirstYear and this year).
// The screen that owns the picker shows and hides it and asks for the day
// with Chosen(), which applies HistoryDate::FromFields: a day that does not
// exist, a short or future year, or a field that is not a number gives
// nothing, and the screen says "Sai định dạng".
//
// Layout fields: "day", "month", "year" (InputFields, required), "hint" (a
// Text, optional). Operations: "StepDay", "StepMonth", "StepYear" (an int:
// +1 or -1).

#include <optional>
#include <string>
#include <vector>

#include "engine/Component.h"
#include "engine/Object.h"
#include "shell/MatchHistory.h"

namespace engine {
class InputField;
class Text;
}  // namespace engine

namespace shell {

class DatePicker : public engine::Behaviour {
    ENGINE_COMPONENT(DatePicker)
  public:
    static constexpr const char* kHintText = "(Vui lòng chọn ngày / tháng / năm)";
    static constexpr const char* kWrongDateText = "Sai định dạng";

    DatePicker() = default;

    // Fills the three fields with `date`.
    void SetDate(const HistoryDate& date);
    // Empties the three fields.
    void Clear();
    void ShowHint();
    // The day the fields hold, when it is a valid one (see above).
    std::optional<HistoryDate> Chosen() const;

    void StepDay(int by);
    void StepMonth(int by);
    void StepYear(int by);

    void Bind(engine::Binder& b) override;
    void CheckBindings(std::vector<engine::BindingProblem>& problems) const override;

  private:
    // The fields as numbers, each put back in range, starting from today
    // for a field that holds no number.
    HistoryDate Current() const;

    engine::Ref<engine::InputField> day_;
    engine::Ref<engine::InputField> month_;
    engine::Ref<engine::InputField> year_;
    engine::Ref<engine::Text> hint_;
};

}  // namespace shell
