#pragma once

// InputField: a one-line (or multi-line) text entry.
//
// A tap selects the field and starts editing; typed text (InputSystem::Type,
// or Type() here) is checked character by character against the content type
// and cut at the character limit (counted in characters, not bytes). Text set
// from code passes the same checks. OnValueChanged runs on every change;
// OnEndEdit runs when editing ends (submit, or a tap elsewhere), OnSubmit on
// submit only. The text component shows the text as plain text (never as
// mark-up), masked with '*' for password and pin fields; the placeholder shows
// while the text is empty.
//
// Content types: "standard", "autocorrected" (as standard), "integerNumber"
// (digits, a leading '-'), "decimalNumber" (also one '.'), "alphanumeric"
// (ASCII letters and digits), "pin" (digits, masked), "password" (masked).

#include <optional>
#include <string>
#include <string_view>

#include "engine/Input.h"
#include "engine/Object.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/WidgetEvent.h"

namespace engine {

class Text;

enum class ContentType {
    Standard,
    Autocorrected,
    IntegerNumber,
    DecimalNumber,
    Alphanumeric,
    Pin,
    Password
};
enum class LineType { SingleLine, MultiLineSubmit, MultiLineNewline };

std::optional<ContentType> ParseContentType(std::string_view name);
std::string_view ToString(ContentType type);
std::optional<LineType> ParseLineType(std::string_view name);
std::string_view ToString(LineType type);

class InputField : public Selectable, public PointerClickHandler, public TextInputHandler {
    ENGINE_COMPONENT(InputField)
  public:
    InputField() = default;

    const std::string& GetText() const { return text_; }
    // Sets the text (checked and cut like typed text) and raises OnValueChanged when it changed.
    void SetText(std::string_view text);
    void SetTextWithoutNotify(std::string_view text);
    // The text as the text component shows it (masked for password and pin).
    std::string DisplayText() const;

    ContentType GetContentType() const;
    void SetContentType(ContentType type);
    LineType GetLineType() const;
    void SetLineType(LineType type) { line_type_ = std::string(ToString(type)); }
    // 0: no limit.
    int CharacterLimit() const { return character_limit_; }
    void SetCharacterLimit(int limit);
    bool ReadOnly() const { return read_only_; }
    void SetReadOnly(bool read_only) { read_only_ = read_only; }

    Text* TextComponent() const { return text_component_.Get(); }
    void SetTextComponent(Text* text);
    Graphic* Placeholder() const { return placeholder_.Get(); }
    void SetPlaceholder(Graphic* placeholder);

    WidgetEvent<const std::string&>& OnValueChanged() { return on_value_changed_; }
    WidgetEvent<const std::string&>& OnEndEdit() { return on_end_edit_; }
    WidgetEvent<const std::string&>& OnSubmit() { return on_submit_; }

    // Editing.
    bool IsFocused() const { return focused_; }
    // Starts editing (selects the field); nothing when not interactable.
    void ActivateInputField();
    // Ends editing and raises OnEndEdit.
    void DeactivateInputField();
    // Types at the end of the text, starting an edit first when none runs; a
    // "\n" in a single-line field submits. Nothing when not interactable or read-only.
    void Type(std::string_view text);
    // Removes the last character.
    void Backspace();
    // Ends the edit as the Enter key does: OnSubmit, then OnEndEdit.
    void SubmitEnd();

    void OnPointerClick(const PointerEvent& event) override;
    void OnSelect() override;
    void OnDeselect() override;
    void OnTextInput(const std::string& text) override { Type(text); }
    void OnTextSubmit() override { SubmitEnd(); }

    // "text", "contentType", "lineType", "characterLimit", "readOnly", "textComponent",
    // "placeholder", "interactable", "targetGraphic", state colours, "onValueChanged",
    // "onEndEdit", "onSubmit".
    void Bind(Binder& b) override;

  protected:
    void Awake() override;
    // A field that is hidden or destroyed while editing stops quietly: its
    // end-edit listeners belong to a screen that may be going away.
    void OnDisable() override;

  private:
    // The accepted part of `input` appended to `current`.
    std::string Filter(std::string_view current, std::string_view input) const;
    void Assign(std::string text, bool notify);
    void UpdateDisplay();
    void EndEdit(bool submitted);

    std::string text_;
    std::string content_type_ = "standard";
    std::string line_type_ = "singleLine";
    int character_limit_ = 0;
    bool read_only_ = false;
    Ref<Text> text_component_;
    Ref<Graphic> placeholder_;
    WidgetEvent<const std::string&> on_value_changed_;
    WidgetEvent<const std::string&> on_end_edit_;
    WidgetEvent<const std::string&> on_submit_;
    bool focused_ = false;
};

}  // namespace engine
