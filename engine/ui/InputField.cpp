/*
 * Edits a line or block of text under a content type, a line type and a character limit. Typed
 * characters pass through Filter, then Assign, which stores the text, updates the label and
 * placeholder, and raises the change event. Focus is tracked in focused_ alongside the
 * InputSystem's selection: activating or selecting the field begins an edit, and EndEdit closes it
 * with the submit and end events. The content and line types are kept as layout names and parsed
 * when needed, with a fallback for unknown ones.
 */
#include "engine/ui/InputField.h"

#include <array>
#include <utility>

#include "engine/Binder.h"
#include "engine/Log.h"
#include "engine/Node.h"
#include "engine/World.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiTypes.h"

namespace engine {
namespace {

// Order matters: ToString returns the first match, so IntegerNumber is written as "integerNumber",
// and the shorter "integer" is only understood when parsing. The same holds for "decimal".
constexpr std::array<std::pair<std::string_view, ContentType>, 9> kContentTypes{{
    {"standard", ContentType::Standard},
    {"autocorrected", ContentType::Autocorrected},
    {"integerNumber", ContentType::IntegerNumber},
    {"integer", ContentType::IntegerNumber},
    {"decimalNumber", ContentType::DecimalNumber},
    {"decimal", ContentType::DecimalNumber},
    {"alphanumeric", ContentType::Alphanumeric},
    {"pin", ContentType::Pin},
    {"password", ContentType::Password},
}};

constexpr std::array<std::pair<std::string_view, LineType>, 3> kLineTypes{{
    {"singleLine", LineType::SingleLine},
    {"multiLineSubmit", LineType::MultiLineSubmit},
    {"multiLineNewline", LineType::MultiLineNewline},
}};

// Plain ASCII ranges, independent of locale; the bytes of a multi-byte UTF-8 character fall
// outside them.
bool IsDigit(char c) {
    return c >= '0' && c <= '9';
}
bool IsAsciiLetter(char c) {
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z');
}

}  // namespace

std::optional<ContentType> ParseContentType(std::string_view name) {
    for (const auto& [key, value] : kContentTypes) {
        if (key == name) return value;
    }
    return std::nullopt;
}

std::string_view ToString(ContentType type) {
    for (const auto& [key, value] : kContentTypes) {
        if (value == type) return key;
    }
    return "standard";
}

std::optional<LineType> ParseLineType(std::string_view name) {
    for (const auto& [key, value] : kLineTypes) {
        if (key == name) return value;
    }
    return std::nullopt;
}

std::string_view ToString(LineType type) {
    for (const auto& [key, value] : kLineTypes) {
        if (value == type) return key;
    }
    return "singleLine";
}

ContentType InputField::GetContentType() const {
    return ParseContentType(content_type_).value_or(ContentType::Standard);
}

void InputField::SetContentType(ContentType type) {
    // Stored first, because Filter reads the type back from content_type_.
    content_type_ = std::string(ToString(type));
    // Text that the new type does not accept is dropped, as if it had been typed.
    Assign(Filter("", text_), true);
}

LineType InputField::GetLineType() const {
    return ParseLineType(line_type_).value_or(LineType::SingleLine);
}

void InputField::SetCharacterLimit(int limit) {
    // 0 means no limit, and negative values are folded into it. Lowering the limit to 4 cuts
    // "abcdef" to "abcd" and raises the change event.
    character_limit_ = limit < 0 ? 0 : limit;
    Assign(Filter("", text_), true);
}

// Returns the part of `input` that may be appended to `current`. `current` itself is not checked
// again, so callers that validate a whole text pass "" for it.
std::string InputField::Filter(std::string_view current, std::string_view input) const {
    const ContentType type = GetContentType();
    const bool keep_newlines = GetLineType() == LineType::MultiLineNewline;
    std::string accepted;
    // Counts characters, not bytes, so the limit treats an accented letter like a plain one.
    std::size_t length = Utf8Length(current);
    const std::size_t limit = static_cast<std::size_t>(character_limit_);
    // Carries over a point already in `current`, so a decimal gets one at most: "-1.2.5" is
    // accepted as "-1.25".
    bool has_point = current.find('.') != std::string_view::npos;
    std::size_t offset = 0;
    while (offset < input.size()) {
        const std::size_t n = Utf8CharLength(input, offset);
        const std::string_view ch = input.substr(offset, n);
        // Advanced before the checks, so that skipping a rejected character cannot loop on it.
        offset += n;
        if (limit > 0 && length >= limit) break;
        // The first byte is enough: in UTF-8, a multi-byte character never starts with an ASCII
        // byte.
        const char c = ch[0];
        // Length includes `current`, so a minus typed after "5" is refused. Rejected characters do
        // not count: "a-5" as an integer gives "-5".
        const bool at_start = length == 0;
        bool ok = true;
        // A carriage return is dropped in every mode, so "\r\n" leaves a single newline where
        // newlines are kept.
        if (c == '\r' || (c == '\n' && !keep_newlines)) {
            ok = false;
        } else {
            switch (type) {
                case ContentType::Standard:
                case ContentType::Autocorrected:
                case ContentType::Password:
                    break;
                case ContentType::IntegerNumber:
                    ok = IsDigit(c) || (c == '-' && at_start);
                    break;
                case ContentType::DecimalNumber:
                    ok = IsDigit(c) || (c == '-' && at_start) || (c == '.' && !has_point);
                    has_point = has_point || (ok && c == '.');
                    break;
                case ContentType::Alphanumeric:
                    ok = IsDigit(c) || IsAsciiLetter(c);
                    break;
                case ContentType::Pin:
                    ok = IsDigit(c);
                    break;
            }
        }
        if (!ok) continue;
        accepted.append(ch);
        ++length;
    }
    return accepted;
}

void InputField::SetText(std::string_view text) {
    Assign(Filter("", text), true);
}
void InputField::SetTextWithoutNotify(std::string_view text) {
    Assign(Filter("", text), false);
}

void InputField::Assign(std::string text, bool notify) {
    // Unchanged text raises no event, so a listener that sets the same text again does not
    // recurse.
    if (text == text_) return;
    text_ = std::move(text);
    // Done before the event, so listeners find the label and placeholder already up to date.
    UpdateDisplay();
    if (notify) on_value_changed_.Invoke(text_);
}

std::string InputField::DisplayText() const {
    const ContentType type = GetContentType();
    if (type == ContentType::Password || type == ContentType::Pin) {
        // One star per character rather than per byte.
        return std::string(Utf8Length(text_), '*');
    }
    return text_;
}

void InputField::UpdateDisplay() {
    // Typed text is shown as typed: mark-up in it must not style the label.
    if (Text* text = text_component_.Get()) text->SetPlainText(DisplayText());
    if (Graphic* placeholder = placeholder_.Get()) placeholder->SetEnabled(text_.empty());
}

void InputField::SetTextComponent(Text* text) {
    text_component_ = text;
    UpdateDisplay();
}

void InputField::SetPlaceholder(Graphic* placeholder) {
    placeholder_ = placeholder;
    UpdateDisplay();
}

void InputField::ActivateInputField() {
    if (!IsInteractable()) return;
    InputSystem& input = GetWorld().Input();
    // Selection is skipped when the field already holds it, which is why focused_ is set here and
    // not left to OnSelect alone.
    if (input.Selected() != this) input.SetSelected(this);
    focused_ = true;
}

void InputField::DeactivateInputField() {
    EndEdit(false);
}

void InputField::EndEdit(bool submitted) {
    if (!focused_) return;
    // Cleared before anything is invoked: if a listener or the deselection below leads back here,
    // the second call returns at once and the events are not repeated.
    focused_ = false;
    // A submit raises both events, OnSubmit first; any other ending raises OnEndEdit alone.
    if (submitted) on_submit_.Invoke(text_);
    on_end_edit_.Invoke(text_);
    InputSystem& input = GetWorld().Input();
    // A listener may have moved the selection elsewhere, and that choice must not be undone.
    if (input.Selected() == this) input.SetSelected(nullptr);
}

void InputField::Type(std::string_view text) {
    if (!IsInteractable() || read_only_) return;
    if (!focused_) ActivateInputField();
    if (!focused_) return;
    const bool newline_submits = GetLineType() != LineType::MultiLineNewline;
    std::size_t offset = 0;
    while (offset < text.size()) {
        const std::size_t n = Utf8CharLength(text, offset);
        const std::string_view ch = text.substr(offset, n);
        offset += n;
        // Whatever follows the newline is discarded: "ab\ncd" in a single-line field types "ab"
        // and submits.
        if (ch == "\n" && newline_submits) {
            SubmitEnd();
            return;
        }
        // One change per accepted character, as keystrokes give.
        std::string accepted = Filter(text_, ch);
        // Each round filters against the current text_, so the limit and the single decimal point
        // hold even if a listener changed the text in between.
        if (!accepted.empty()) Assign(text_ + accepted, true);
    }
}

void InputField::Backspace() {
    if (!IsInteractable() || read_only_ || text_.empty()) return;
    std::size_t last = 0;
    // Characters vary in byte length, so the start of the last one is found by walking from the
    // front. "aé" is three bytes with characters at 0 and 1, so one byte is kept and no half
    // character remains.
    for (std::size_t o = 0; o < text_.size(); o += Utf8CharLength(text_, o)) last = o;
    Assign(text_.substr(0, last), true);
}

void InputField::SubmitEnd() {
    EndEdit(true);
}

void InputField::OnPointerClick(const PointerEvent&) {
    ActivateInputField();
}

void InputField::OnSelect() {
    Selectable::OnSelect();
    // A field that is not interactable can be selected without starting an edit.
    if (IsInteractable()) focused_ = true;
}

void InputField::OnDeselect() {
    Selectable::OnDeselect();
    EndEdit(false);
}

void InputField::OnDisable() {
    // Cleared before the base class runs, so a deselection made there finds no edit to end and
    // raises no OnEndEdit.
    focused_ = false;
    Selectable::OnDisable();
}

void InputField::Awake() {
    if (!ParseContentType(content_type_)) {
        Log::Warning("InputField on \"" + GetNode().Path() + "\": unknown content type \"" +
                     content_type_ +
                     "\"; use standard, password, integerNumber, decimalNumber, "
                     "alphanumeric or pin");
    }
    if (!ParseLineType(line_type_)) {
        Log::Warning("InputField on \"" + GetNode().Path() + "\": unknown line type \"" +
                     line_type_ + "\"; use singleLine, multiLineSubmit or multiLineNewline");
    }
    focused_ = false;  // a copy of a field being edited starts idle
    // Must precede Filter, which casts the limit to an unsigned size, where -1 would become a huge
    // count.
    if (character_limit_ < 0) character_limit_ = 0;
    // A layout's text obeys the same rules as typed text.
    text_ = Filter("", text_);
    // text_ was set directly rather than through Assign, so no event is raised and the display has
    // to be updated here.
    UpdateDisplay();
}

void InputField::Bind(Binder& b) {
    b.Value("text", text_);
    b.Value("contentType", content_type_);
    b.Value("lineType", line_type_);
    b.Value("characterLimit", character_limit_);
    b.Value("readOnly", read_only_);
    b.Ref("textComponent", text_component_);
    b.Ref("placeholder", placeholder_);
    BindSelectable(b);
    b.Listeners("onValueChanged", on_value_changed_.Persistent());
    b.Listeners("onEndEdit", on_end_edit_.Persistent());
    b.Listeners("onSubmit", on_submit_.Persistent());
}

}  // namespace engine
