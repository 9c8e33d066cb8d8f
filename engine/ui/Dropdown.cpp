/*
 * Keeps the option list, the chosen index and the caption in step. Set is where an index is
 * clamped, the caption refreshed and listeners told, while the expanded flag is handled separately
 * by Show and Hide.
 */
#include "engine/ui/Dropdown.h"

#include <algorithm>

#include "engine/Binder.h"
#include "engine/ui/Text.h"

namespace engine {

void Dropdown::SetOptions(std::vector<std::string> options) {
    options_ = std::move(options);
    // Fits the old index to the new list without an event: index 4 with three options becomes 2.
    Set(value_, false);
    RefreshShownValue();
}

void Dropdown::AddOptions(const std::vector<std::string>& options) {
    options_.insert(options_.end(), options.begin(), options.end());
    // Appending cannot push the index out of range, but the first option added to an empty list
    // gives index 0 a text to show.
    RefreshShownValue();
}

void Dropdown::ClearOptions() {
    options_.clear();
    value_ = 0;
    RefreshShownValue();
}

void Dropdown::Set(int value, bool notify) {
    const int last = static_cast<int>(options_.size()) - 1;
    // An empty list makes last -1, and std::clamp is undefined when the upper bound is below the
    // lower.
    value = last < 0 ? 0 : std::clamp(value, 0, last);
    if (value == value_) {
        // The same index may name a different text after the options were replaced.
        RefreshShownValue();
        return;
    }
    value_ = value;
    RefreshShownValue();
    if (notify) on_value_changed_.Invoke(value_);
}

std::string Dropdown::ValueText() const {
    if (value_ < 0 || value_ >= static_cast<int>(options_.size())) return {};
    return options_[static_cast<std::size_t>(value_)];
}

void Dropdown::SetCaptionText(Text* text) {
    caption_text_ = text;
    RefreshShownValue();
}

void Dropdown::RefreshShownValue() {
    // Options may come from the server: show them as plain text.
    if (Text* caption = caption_text_.Get()) caption->SetPlainText(ValueText());
}

void Dropdown::Show() {
    if (IsInteractable()) expanded_ = true;
}

void Dropdown::Hide() {
    expanded_ = false;
}

bool Dropdown::ChooseOption(int index) {
    if (index < 0 || index >= static_cast<int>(options_.size())) return false;
    // Listeners run inside this call, while IsExpanded is still true. Choosing the current option
    // raises no event but still closes the list.
    SetValue(index);
    Hide();
    return true;
}

void Dropdown::OnPointerClick(const PointerEvent&) {
    if (!IsInteractable()) return;
    if (expanded_) {
        Hide();
    } else {
        Show();
    }
}

void Dropdown::Awake() {
    expanded_ = false;
    // A bound index may lie outside the bound options; it is corrected here silently.
    Set(value_, false);
    RefreshShownValue();
}

void Dropdown::OnDisable() {
    Selectable::OnDisable();
    expanded_ = false;
}

void Dropdown::Bind(Binder& b) {
    b.Value("options", options_);
    b.Value("value", value_);
    b.Ref("captionText", caption_text_);
    BindSelectable(b);
    b.Listeners("onValueChanged", on_value_changed_.Persistent());
}

}  // namespace engine
