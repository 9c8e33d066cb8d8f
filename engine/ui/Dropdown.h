#pragma once

// Dropdown: a list of text options, one of them chosen; the caption text shows it.
//
// A tap opens the list (IsExpanded); choosing an option (ChooseOption, as a
// tap on a list row does) sets the value and closes it. SetValue keeps the
// value within the options and raises OnValueChanged when it changed.

#include <string>
#include <vector>

#include "engine/Object.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/WidgetEvent.h"

namespace engine {

class Text;

class Dropdown : public Selectable, public PointerClickHandler {
    ENGINE_COMPONENT(Dropdown)
  public:
    Dropdown() = default;

    const std::vector<std::string>& Options() const { return options_; }
    void SetOptions(std::vector<std::string> options);
    void AddOptions(const std::vector<std::string>& options);
    void ClearOptions();

    int Value() const { return value_; }
    void SetValue(int value) { Set(value, true); }
    void SetValueWithoutNotify(int value) { Set(value, false); }
    // The chosen option's text ("" with no options).
    std::string ValueText() const;

    Text* CaptionText() const { return caption_text_.Get(); }
    void SetCaptionText(Text* text);
    // Shows the chosen option in the caption.
    void RefreshShownValue();

    bool IsExpanded() const { return expanded_; }
    void Show();
    void Hide();
    // Chooses option `index` and closes the list; false for an index out of range.
    bool ChooseOption(int index);

    WidgetEvent<int>& OnValueChanged() { return on_value_changed_; }

    void OnPointerClick(const PointerEvent& event) override;

    // "options", "value", "captionText", "interactable", "targetGraphic", state colours,
    // "onValueChanged".
    void Bind(Binder& b) override;

  protected:
    void Awake() override;
    void OnDisable() override;

  private:
    void Set(int value, bool notify);

    std::vector<std::string> options_;
    int value_ = 0;
    Ref<Text> caption_text_;
    WidgetEvent<int> on_value_changed_;
    bool expanded_ = false;
};

}  // namespace engine
