/*
 * Reads a date from three text fields and steps its parts with wrap-round. The fields are the only
 * store of the date: each step rebuilds it with Current, changes one part and writes all three
 * back with SetDate. Current replaces or clamps whatever the fields hold, so the arrows have a
 * date to start from, while Chosen hands the raw text to HistoryDate::FromFields and can give
 * nothing.
 */
#include "shell/DatePicker.h"

#include <algorithm>
#include <charconv>

#include "engine/Binder.h"
#include "engine/ui/InputField.h"
#include "engine/ui/Text.h"

namespace shell {

namespace {

std::optional<int> NumberIn(const engine::InputField* field) {
    if (!field) return std::nullopt;
    const std::string& text = field->GetText();
    int value = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    // The whole field must be one int: "", "12a" and an overflowing number give nothing, while
    // "-3" parses and is left for the caller to clamp.
    if (error != std::errc() || end != text.data() + text.size()) return std::nullopt;
    return value;
}

// `value` moved by `by` within first..last, wrapping round at both ends.
int Wrapped(int value, int by, int first, int last) {
    const int span = last - first + 1;
    // A C++ remainder can be negative, so the span is added before the second one: 1 moved by -1
    // in 1..31 gives -1, then 30, then 31.
    return first + (((value - first + by) % span) + span) % span;
}

}  // namespace

void DatePicker::Bind(engine::Binder& b) {
    b.Ref("day", day_);
    b.Ref("month", month_);
    b.Ref("year", year_);
    b.Ref("hint", hint_);
    b.Operation("StepDay", &DatePicker::StepDay);
    b.Operation("StepMonth", &DatePicker::StepMonth);
    b.Operation("StepYear", &DatePicker::StepYear);
}

void DatePicker::CheckBindings(std::vector<engine::BindingProblem>& problems) const {
    if (!day_) problems.push_back({"day", "the day field is not bound"});
    if (!month_) problems.push_back({"month", "the month field is not bound"});
    if (!year_) problems.push_back({"year", "the year field is not bound"});
}

void DatePicker::SetDate(const HistoryDate& date) {
    if (day_) day_->SetText(std::to_string(date.day));
    if (month_) month_->SetText(std::to_string(date.month));
    if (year_) year_->SetText(std::to_string(date.year));
}

void DatePicker::Clear() {
    for (engine::InputField* field : {day_.Get(), month_.Get(), year_.Get()}) {
        if (field) field->SetText("");
    }
}

void DatePicker::ShowHint() {
    if (hint_) hint_->SetText(kHintText);
}

std::optional<HistoryDate> DatePicker::Chosen() const {
    if (!day_ || !month_ || !year_) return std::nullopt;
    return HistoryDate::FromFields(day_->GetText(), month_->GetText(), year_->GetText(),
                                   HistoryDate::Today().year);
}

HistoryDate DatePicker::Current() const {
    const HistoryDate today = HistoryDate::Today();
    HistoryDate date;
    // Year and month are settled before the day, whose upper limit depends on them: day 31 with
    // month 4 becomes 30.
    date.year =
        std::clamp(NumberIn(year_.Get()).value_or(today.year), HistoryDate::kFirstYear, today.year);
    date.month = std::clamp(NumberIn(month_.Get()).value_or(today.month), 1, 12);
    date.day = std::clamp(NumberIn(day_.Get()).value_or(today.day), 1,
                          HistoryDate::DaysIn(date.month, date.year));
    return date;
}

void DatePicker::StepDay(int by) {
    HistoryDate date = Current();
    const int last = HistoryDate::DaysIn(date.month, date.year);
    // A typed day past the month's end steps down to its last day.
    const bool past_the_end = NumberIn(day_.Get()).value_or(0) > last;
    // Current has already cut a typed 31 in April to 30, so a plain step down would land on 29;
    // this case stops at 30. Stepping up wraps to 1.
    date.day = past_the_end && by < 0 ? last : Wrapped(date.day, by, 1, last);
    SetDate(date);
}

void DatePicker::StepMonth(int by) {
    HistoryDate date = Current();
    date.month = Wrapped(date.month, by, 1, 12);
    // One step up from 31 January gives month 2, and the day drops to 28 or 29 to stay within it.
    date.day = std::min(date.day, HistoryDate::DaysIn(date.month, date.year));
    SetDate(date);
}

void DatePicker::StepYear(int by) {
    HistoryDate date = Current();
    date.year = Wrapped(date.year, by, HistoryDate::kFirstYear, HistoryDate::Today().year);
    date.day = std::min(date.day, HistoryDate::DaysIn(date.month, date.year));
    SetDate(date);
}

}  // namespace shell
