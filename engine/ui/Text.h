#pragma once

// Text: a label with a small rich-text mark-up and a deterministic metric.
//
// Mark-up (when rich text is on, the default):
//   <b> </b>  <i> </i>  <u> </u>                 bold, italic, underline
//   <color=NAME> <color=#RRGGBB[AA]> <#RRGGBB[AA]>  colour, closed by </color>
//   <link=ID> </link>                            a clickable span with an id
//   &lt; &gt; &amp;                              the characters < > &
// NAME is one of the named colours (aqua, black, blue, brown, cyan, darkblue,
// fuchsia, green, grey/gray, lightblue, lime, magenta, maroon, navy, olive,
// orange, purple, red, silver, teal, white, yellow); tag names are lower case;
// an id or name may be written in double quotes.
// Rules for faulty mark-up, chosen so that nothing typed by a player can hide
// text: an unknown tag, a colour that does not parse, and a closing tag that
// closes nothing open are shown literally, as typed; an opening tag that is
// never closed applies to the end of the text. Closing tags close the latest
// open tag of their own kind, so "<u><link=x>a</u></link>" works.
//
// Text to show exactly as it is (what the player types) goes in through
// SetPlainText or EscapeRichText, which turn < > & into entities. Untrusted
// text (a player's name, a chat line, a server string) goes in through
// SetUntrustedText or EscapeUntrustedText: its mark-up tags are removed first
// (StripMarkup), so a tag sent by someone else is neither shown nor obeyed,
// and what is left shows as it was received.
//
// Metric (used for preferred sizes and link hit tests; the renderer's glyphs
// may differ): every character advances 0.55 x font size, a line is
// 1.2 x font size x line spacing tall. With wrapping on, lines break at spaces
// to fit the rectangle's width (a word longer than the width breaks between
// characters); "\n" always breaks. An empty text has preferred size 0 x 0.

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/Input.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/UiTypes.h"
#include "engine/ui/WidgetEvent.h"

namespace engine {

// One stretch of text with one style.
struct TextRun {
    std::string text;
    engine::Color color;
    bool bold = false;
    bool italic = false;
    bool underline = false;
    std::string link;  // the id of the enclosing link, "" outside links
    bool operator==(const TextRun&) const = default;
};

// A link's id and where its text lies in the shown text (byte offsets).
struct TextLink {
    std::string id;
    std::size_t start = 0;
    std::size_t length = 0;
    bool operator==(const TextLink&) const = default;
};

struct RichText {
    std::string plain;  // the shown text, without mark-up
    std::vector<TextRun> runs;
    std::vector<TextLink> links;
};

// Parses mark-up; runs without an explicit colour take `base`.
RichText ParseRichText(std::string_view text, engine::Color base);
// The text shown as it is under the rich-text rules.
std::string EscapeRichText(std::string_view text);
// The text without its mark-up tags: every opening or closing tag of this
// mark-up, and of the rich-text tags other clients use (size, font, sprite,
// ...), in any letter case and with any value. Text that only looks alike
// ("a < b", "<3", "<Tony>") stays.
std::string StripMarkup(std::string_view text);
// StripMarkup, then EscapeRichText: untrusted text as a part of mark-up.
std::string EscapeUntrustedText(std::string_view text);
// A named colour ("yellow") or "#RRGGBB" / "#RRGGBBAA"; null when it does not parse.
std::optional<engine::Color> ParseColor(std::string_view value);

class Text : public Graphic, public PointerClickHandler {
    ENGINE_COMPONENT(Text)
  public:
    static constexpr float kAdvancePerSize = 0.55f;
    static constexpr float kLineHeightPerSize = 1.2f;

    Text() = default;
    explicit Text(std::string text) : text_(std::move(text)) {}

    // The text as set, mark-up included.
    const std::string& GetText() const { return text_; }
    void SetText(std::string text);
    // Sets text that must show exactly as given (escaped when rich text is on).
    void SetPlainText(std::string_view text);
    // Sets untrusted text: its mark-up tags removed, the rest shown as given.
    void SetUntrustedText(std::string_view text);
    // The shown text, without mark-up.
    const std::string& VisibleText() const;
    const std::vector<TextRun>& Runs() const;
    const std::vector<TextLink>& Links() const;
    static std::string EscapeRichText(std::string_view text) {
        return engine::EscapeRichText(text);
    }

    bool RichTextEnabled() const { return rich_text_; }
    void SetRichTextEnabled(bool on);

    const std::string& Font() const { return font_; }
    void SetFont(std::string font) { font_ = std::move(font); }
    int FontSize() const { return font_size_; }
    void SetFontSize(int size) { font_size_ = size; }
    TextAnchor Alignment() const;
    void SetAlignment(TextAnchor anchor) { alignment_ = std::string(ToString(anchor)); }
    // Wrap long lines to the rectangle's width (on by default).
    bool Wrap() const { return wrap_; }
    void SetWrap(bool wrap) { wrap_ = wrap; }
    float LineSpacing() const { return line_spacing_; }
    void SetLineSpacing(float spacing) { line_spacing_ = spacing; }

    // Preferred size under the metric: the widest unwrapped line, and the
    // height of the lines after wrapping to the current width.
    float PreferredWidth() const;
    float PreferredHeight() const;
    // The shown text broken into lines as the metric lays it out.
    std::vector<std::string> Lines() const;
    // The box those lines cover in the node's local space (empty for no
    // text): where the text is seen, however large its rectangle.
    Rect LinesBounds() const;

    // The id of the link under a point (canvas or screen space); null when none.
    std::optional<std::string> LinkAt(Vec2 canvas_point) const;
    std::optional<std::string> LinkAtScreenPoint(Vec2 screen_point) const;
    // Raised with the link's id when a click lands on a link.
    WidgetEvent<const std::string&>& OnLinkClicked() { return on_link_clicked_; }

    // A label takes clicks only when it has links; otherwise they go to its parents.
    bool AcceptsPointerEvents() const override;
    void OnPointerClick(const PointerEvent& event) override;

    // "text", "color", "font", "fontSize", "alignment", "richText", "wrap", "lineSpacing",
    // "raycastTarget", "material", "onLinkClicked".
    void Bind(Binder& b) override;

  protected:
    void Awake() override;

  private:
    struct Glyph {
        std::size_t byte;  // offset in the shown text
        Rect box;          // local space of the node
    };
    void EnsureParsed() const;
    float Advance() const;
    float LineHeight() const;
    std::vector<std::string> LayoutLines(float max_width, std::vector<std::size_t>* starts) const;
    std::vector<Glyph> LayoutGlyphs() const;

    std::string text_;
    std::string font_;
    int font_size_ = 14;
    std::string alignment_ = "upperLeft";
    bool rich_text_ = true;
    bool wrap_ = true;
    float line_spacing_ = 1.0f;
    WidgetEvent<const std::string&> on_link_clicked_;

    // Parse cache, keyed by the text, colour and rich-text flag it was made from.
    mutable RichText parsed_;
    mutable std::string parsed_source_;
    mutable engine::Color parsed_color_;
    mutable bool parsed_rich_ = true;
    mutable bool parsed_valid_ = false;
};

}  // namespace engine
