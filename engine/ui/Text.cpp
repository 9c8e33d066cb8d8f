/*
 * Turns a source string with optional mark-up into visible text, styled runs and links, and lays
 * it out in lines of equal-width character cells. Setters and Bind store the source; the first
 * query after a change parses it through EnsureParsed, and later queries reuse the result.
 * LayoutLines breaks the visible text, LayoutGlyphs places a box for each character, and LinkAt
 * maps a point back through those boxes to a run and its link. Byte offsets into the visible text
 * tie lines, glyphs, runs and links together. The free functions escape or strip mark-up before
 * text is stored.
 */
#include "engine/ui/Text.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <utility>

#include "engine/Binder.h"
#include "engine/Log.h"
#include "engine/Node.h"
#include "engine/World.h"

namespace engine {
namespace {

constexpr std::array<std::pair<std::string_view, std::uint32_t>, 23> kNamedColors{{
    {"aqua", 0x00ffffff},    {"black", 0x000000ff},     {"blue", 0x0000ffff},
    {"brown", 0xa52a2aff},   {"cyan", 0x00ffffff},      {"darkblue", 0x0000a0ff},
    {"fuchsia", 0xff00ffff}, {"green", 0x008000ff},     {"grey", 0x808080ff},
    {"gray", 0x808080ff},    {"lightblue", 0xadd8e6ff}, {"lime", 0x00ff00ff},
    {"magenta", 0xff00ffff}, {"maroon", 0x800000ff},    {"navy", 0x000080ff},
    {"olive", 0x808000ff},   {"orange", 0xffa500ff},    {"purple", 0x800080ff},
    {"red", 0xff0000ff},     {"silver", 0xc0c0c0ff},    {"teal", 0x008080ff},
    {"white", 0xffffffff},   {"yellow", 0xffff00ff},
}};

// Unpacks from the top byte down, with alpha in the lowest byte; the casts drop the higher bits.
Color FromRgba32(std::uint32_t rgba) {
    return Color::FromRgba8(static_cast<std::uint8_t>(rgba >> 24),
                            static_cast<std::uint8_t>(rgba >> 16),
                            static_cast<std::uint8_t>(rgba >> 8), static_cast<std::uint8_t>(rgba));
}

int HexDigitValue(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

std::string_view Unquote(std::string_view value) {
    // The size check keeps a lone quote from counting as both the opening and the closing one.
    if (value.size() >= 2 && value.front() == '"' && value.back() == '"') {
        return value.substr(1, value.size() - 2);
    }
    return value;
}

// The formatting in force at one character. The defaulted comparison decides where a run ends, so
// a field added here also splits runs.
struct Style {
    Color color;
    bool bold = false;
    bool italic = false;
    bool underline = false;
    std::string link;
    bool operator==(const Style&) const = default;
};

// Single-use parser: Parse moves its result out, so each text needs a new instance. Open tags are
// kept as counters for bold, italic and underline, and as stacks for colours and links, so tags
// may overlap without nesting properly.
class RichTextParser {
  public:
    explicit RichTextParser(Color base) : base_(base) {}

    RichText Parse(std::string_view text) {
        std::size_t i = 0;
        while (i < text.size()) {
            const char c = text[i];
            if (c == '<') {
                const std::size_t close = text.find('>', i + 1);
                // A '<' that starts no known tag is shown as it is and scanning resumes one byte
                // later, so "<<b>x" shows a '<' followed by a bold x.
                if (close != std::string_view::npos &&
                    ApplyTag(text.substr(i + 1, close - i - 1))) {
                    i = close + 1;
                    continue;
                }
            } else if (c == '&') {
                if (std::size_t used = Entity(text.substr(i)); used > 0) {
                    i += used;
                    continue;
                }
            }
            Append(c);
            ++i;
        }
        // A link that is never closed runs to the end.
        while (!open_links_.empty()) CloseLink();
        // Links are stored when they close, which puts an inner link before the one around it;
        // sorting by start brings the outer one forward. Links with the same start keep their
        // closing order.
        std::stable_sort(out_.links.begin(), out_.links.end(),
                         [](const TextLink& a, const TextLink& b) { return a.start < b.start; });
        return std::move(out_);
    }

  private:
    struct OpenLink {
        std::string id;
        std::size_t start;
    };

    // Handles one tag body (between < and >); false when it is not a tag this
    // parser knows in this place, so the caller shows it literally.
    bool ApplyTag(std::string_view tag) {
        // The comma expression opens one more level and reports the tag as handled.
        if (tag == "b") return ++bold_, true;
        if (tag == "i") return ++italic_, true;
        if (tag == "u") return ++underline_, true;
        if (tag == "/b") return Close(bold_);
        if (tag == "/i") return Close(italic_);
        if (tag == "/u") return Close(underline_);
        if (tag == "/color") {
            // A closing tag with nothing open is not consumed and appears literally.
            if (colors_.empty()) return false;
            colors_.pop_back();
            return true;
        }
        if (tag == "/link") {
            if (open_links_.empty()) return false;
            CloseLink();
            return true;
        }
        if (tag.starts_with("color=")) return PushColor(Unquote(tag.substr(6)));
        if (tag.starts_with("#")) return PushColor(tag);
        if (tag.starts_with("link=")) {
            // The start is the byte offset in the visible text, where the next appended character
            // will go.
            open_links_.push_back({std::string(Unquote(tag.substr(5))), out_.plain.size()});
            return true;
        }
        return false;
    }

    // Leaves one level of a counted style. In "<b><b>x</b>y</b>" the y is still bold, as the depth
    // goes from 2 to 1.
    static bool Close(int& depth) {
        if (depth == 0) return false;
        --depth;
        return true;
    }

    bool PushColor(std::string_view value) {
        std::optional<Color> color = ParseColor(value);
        // An unreadable colour pushes nothing, and the tag is shown literally.
        if (!color) return false;
        colors_.push_back(*color);
        return true;
    }

    void CloseLink() {
        OpenLink link = std::move(open_links_.back());
        open_links_.pop_back();
        // The length is what was appended since the link opened: "ab<link=x>cd</link>" gives start
        // 2 and length 2.
        out_.links.push_back({std::move(link.id), link.start, out_.plain.size() - link.start});
    }

    // Bytes used by an entity at the start of `text`, or 0.
    std::size_t Entity(std::string_view text) {
        static constexpr std::array<std::pair<std::string_view, char>, 3> kEntities{
            {{"&lt;", '<'}, {"&gt;", '>'}, {"&amp;", '&'}}};
        for (const auto& [name, ch] : kEntities) {
            if (text.starts_with(name)) {
                // The character goes straight to the output and is not scanned again, so
                // "&lt;b&gt;" shows "<b>" instead of turning on bold.
                Append(ch);
                return name.size();
            }
        }
        return 0;
    }

    Style Current() const {
        Style style;
        // The innermost open colour wins; the base colour applies outside colour tags.
        style.color = colors_.empty() ? base_ : colors_.back();
        style.bold = bold_ > 0;
        style.italic = italic_ > 0;
        style.underline = underline_ > 0;
        if (!open_links_.empty()) style.link = open_links_.back().id;
        return style;
    }

    void Append(char c) {
        const Style style = Current();
        out_.plain.push_back(c);
        // The first character needs a run even if its style equals the initial run_style_. After
        // that a run grows until the style changes. Multi-byte characters arrive byte by byte but
        // stay in one run, since no tag can begin inside them.
        if (out_.runs.empty() || !(style == run_style_)) {
            out_.runs.push_back({std::string(), style.color, style.bold, style.italic,
                                 style.underline, style.link});
            run_style_ = style;
        }
        out_.runs.back().text.push_back(c);
    }

    Color base_;
    RichText out_;
    Style run_style_;
    int bold_ = 0;
    int italic_ = 0;
    int underline_ = 0;
    std::vector<Color> colors_;
    std::vector<OpenLink> open_links_;
};

}  // namespace

// Reads "#" with 6 or 8 hex digits in either case, or a name from the table, which must match in
// lower case. Anything else gives no colour.
std::optional<Color> ParseColor(std::string_view value) {
    if (value.starts_with("#")) {
        const std::string_view hex = value.substr(1);
        if (hex.size() != 6 && hex.size() != 8) return std::nullopt;
        std::uint32_t rgba = 0;
        for (char c : hex) {
            const int d = HexDigitValue(c);
            if (d < 0) return std::nullopt;
            rgba = rgba << 4 | static_cast<std::uint32_t>(d);
        }
        // Six digits carry no alpha, so an opaque one is added: "#ff8000" becomes 0xff8000ff.
        if (hex.size() == 6) rgba = rgba << 8 | 0xff;
        return FromRgba32(rgba);
    }
    for (const auto& [name, rgba] : kNamedColors) {
        if (name == value) return FromRgba32(rgba);
    }
    return std::nullopt;
}

RichText ParseRichText(std::string_view text, Color base) {
    return RichTextParser(base).Parse(text);
}

// Inverse of the parser's entity handling. '&' must be escaped too: the text "&lt;" becomes
// "&amp;lt;", which is shown as "&lt;" again and not as '<'.
std::string EscapeRichText(std::string_view text) {
    std::string out;
    out.reserve(text.size());
    for (char c : text) {
        switch (c) {
            case '<':
                out += "&lt;";
                break;
            case '>':
                out += "&gt;";
                break;
            case '&':
                out += "&amp;";
                break;
            default:
                out.push_back(c);
        }
    }
    return out;
}

namespace {

// Tag names stripped from untrusted text: this mark-up's own and the common
// rich-text tags of other clients, which a server or another player may send.
constexpr std::array<std::string_view, 36> kMarkupTagNames = {
    "b",       "i",          "u",       "s",        "color",  "colour",    "link",
    "size",    "font",       "material", "quad",    "sprite", "a",         "align",
    "alpha",   "br",         "cspace",  "indent",   "line-height", "lowercase", "uppercase",
    "smallcaps", "margin",   "mark",    "mspace",   "noparse", "nobr",     "page",
    "pos",     "rotate",     "style",   "sub",      "sup",    "voffset",   "width",
    "strikethrough"};

char Lower(char c) {
    return (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c;
}

// The length of the tag that starts at `at` (a '<'), or 0 when none does.
std::size_t TagLengthAt(std::string_view text, std::size_t at) {
    constexpr std::size_t kLongestTag = 128;
    const std::size_t close = text.find('>', at + 1);
    // Limits the distance from '<' to '>', so a stray '<' does not swallow a long stretch of
    // ordinary text.
    if (close == std::string_view::npos || close - at > kLongestTag) return 0;
    std::string_view inside = text.substr(at + 1, close - at - 1);
    // Another '<' inside means the tag can begin later; the caller moves on and tests that one. In
    // "<<b>b>" the first '<' is kept and the "<b>" after it is removed.
    if (inside.find('<') != std::string_view::npos || inside.find('\n') != std::string_view::npos) {
        return 0;
    }
    if (!inside.empty() && inside.front() == '/') inside.remove_prefix(1);
    if (!inside.empty() && inside.back() == '/') inside.remove_suffix(1);  // <br/>
    if (inside.empty()) return 0;
    // The short colour form counts as a tag just when the colour parses, so "<#1>" stays as text.
    if (inside.front() == '#') return ParseColor(inside) ? close - at + 1 : 0;
    // The name ends at '=' or a space, so "<size=20>" is looked up as "size".
    std::size_t name_end = 0;
    while (name_end < inside.size() && inside[name_end] != '=' && inside[name_end] != ' ') ++name_end;
    std::string name(inside.substr(0, name_end));
    // Matching ignores case, unlike the parser above, so "<B>" is removed as well.
    for (char& c : name) c = Lower(c);
    for (std::string_view known : kMarkupTagNames) {
        if (name == known) return close - at + 1;
    }
    return 0;
}

}  // namespace

namespace {

// One pass: the tags of `text` removed; true when there was one.
bool StripTagsOnce(std::string_view text, std::string& out) {
    // The caller swaps its two buffers between passes, so this one may still hold older text.
    out.clear();
    out.reserve(text.size());
    bool stripped = false;
    for (std::size_t i = 0; i < text.size();) {
        if (text[i] == '<') {
            if (const std::size_t length = TagLengthAt(text, i)) {
                i += length;
                stripped = true;
                continue;
            }
        }
        out.push_back(text[i]);
        ++i;
    }
    return stripped;
}

}  // namespace

std::string StripMarkup(std::string_view text) {
    // Again until nothing is left to strip: removing "<b>" from "<<b>b>" joins
    // a new tag, which must not survive either.
    std::string current(text);
    // Every repeat follows a pass that removed at least one tag, so the text keeps shrinking and
    // the loop ends.
    std::string next;
    while (StripTagsOnce(current, next)) current.swap(next);
    return current;
}

std::string EscapeUntrustedText(std::string_view text) {
    // Stripping has to come first, because escaping replaces every '<' and would leave no tags to
    // find. "<b>5 < 6</b>" becomes "5 < 6" and then "5 &lt; 6".
    return EscapeRichText(StripMarkup(text));
}

// ---- Text ---------------------------------------------------------------------

void Text::SetText(std::string text) {
    text_ = std::move(text);
}

void Text::SetPlainText(std::string_view text) {
    // Escapes only when the text will be parsed as rich text; otherwise the entities themselves
    // would be visible. The choice is made now, so set the rich text switch before calling this.
    text_ = rich_text_ ? engine::EscapeRichText(text) : std::string(text);
}

void Text::SetUntrustedText(std::string_view text) {
    text_ = rich_text_ ? engine::EscapeUntrustedText(text) : StripMarkup(text);
}

void Text::SetRichTextEnabled(bool on) {
    rich_text_ = on;
}

void Text::EnsureParsed() const {
    // The cache is checked against copies of its inputs, so code that writes text_, color_ or
    // rich_text_ directly needs no invalidation call.
    if (parsed_valid_ && parsed_rich_ == rich_text_ && parsed_color_ == color_ &&
        parsed_source_ == text_) {
        return;
    }
    if (rich_text_) {
        parsed_ = ParseRichText(text_, color_);
    } else {
        parsed_ = RichText{};
        parsed_.plain = text_;
        // Empty text has no runs, the same as in the rich case.
        if (!text_.empty()) parsed_.runs.push_back({text_, color_, false, false, false, ""});
    }
    parsed_source_ = text_;
    parsed_color_ = color_;
    parsed_rich_ = rich_text_;
    parsed_valid_ = true;
}

const std::string& Text::VisibleText() const {
    // The returned reference points into the cache; its contents change at the first query after
    // the text, colour or rich text switch changes.
    EnsureParsed();
    return parsed_.plain;
}

const std::vector<TextRun>& Text::Runs() const {
    EnsureParsed();
    return parsed_.runs;
}

const std::vector<TextLink>& Text::Links() const {
    EnsureParsed();
    return parsed_.links;
}

TextAnchor Text::Alignment() const {
    return ParseTextAnchor(alignment_).value_or(TextAnchor::UpperLeft);
}

float Text::Advance() const {
    // A negative font size counts as 0, which makes the advance 0 and so turns wrapping off.
    return kAdvancePerSize * static_cast<float>(std::max(font_size_, 0));
}

float Text::LineHeight() const {
    return kLineHeightPerSize * static_cast<float>(std::max(font_size_, 0)) * line_spacing_;
}

// Splits the visible text at newlines and, when wrapping, breaks each paragraph greedily at
// spaces. If starts is given, it receives each line's byte offset in the visible text. Empty text
// yields no lines, while "a\n" yields two, the second one empty.
std::vector<std::string> Text::LayoutLines(float max_width,
                                           std::vector<std::size_t>* starts) const {
    const std::string& plain = VisibleText();
    std::vector<std::string> lines;
    if (plain.empty()) return lines;
    const float advance = Advance();
    const bool wrap = wrap_ && max_width > 0 && advance > 0;
    // Fits `count` characters on one line? (A tiny tolerance keeps exact fits on one line.)
    auto fits = [&](std::size_t count) {
        return static_cast<float>(count) * advance <= max_width + 1e-3f;
    };
    auto emit = [&](std::size_t begin, std::size_t end) {
        lines.push_back(plain.substr(begin, end - begin));
        if (starts) starts->push_back(begin);
    };

    std::size_t paragraph = 0;
    while (true) {
        std::size_t end = plain.find('\n', paragraph);
        if (end == std::string::npos) end = plain.size();
        // Character offsets of this paragraph.
        std::vector<std::size_t> chars;
        // Steps by whole UTF-8 characters, so a break cannot fall inside one, and widths count
        // characters instead of bytes.
        for (std::size_t o = paragraph; o < end; o += Utf8CharLength(plain, o)) chars.push_back(o);
        chars.push_back(end);  // sentinel
        const std::size_t n = chars.size() - 1;
        if (!wrap) {
            emit(paragraph, end);
        } else {
            std::size_t line_begin = 0;  // index into chars
            std::size_t last_space = n;  // index of the last space on the current line; n: none
            for (std::size_t k = 0; k < n; ++k) {
                const bool space = plain[chars[k]] == ' ';
                // Requiring k > line_begin leaves at least one character on each line, so a width
                // below one advance still makes progress.
                if (k > line_begin && !fits(k - line_begin + 1)) {
                    // A space that overflows ends the line and is dropped, so it does not start
                    // the next one.
                    if (space) {
                        emit(chars[line_begin], chars[k]);
                        line_begin = k + 1;
                        last_space = n;
                        continue;
                    }
                    if (last_space != n) {
                        // With room for 5, "abc defg" overflows at 'e'; the line "abc" is emitted
                        // and the next begins at 'd'. The characters carried over are no more than
                        // the old line held, so they need no second check.
                        emit(chars[line_begin], chars[last_space]);
                        line_begin = last_space + 1;
                    } else {
                        // A word longer than the line is cut where it overflows: "abcdefg" with
                        // room for 5 gives "abcde" and "fg".
                        emit(chars[line_begin], chars[k]);
                        line_begin = k;
                    }
                    last_space = n;
                }
                if (space) last_space = k;
            }
            // Nothing is left when the last character was a dropped space, so no extra line
            // follows. An empty paragraph (n is 0) still emits its blank line.
            if (line_begin < n || n == 0) emit(chars[std::min(line_begin, n)], end);
        }
        if (end == plain.size()) break;
        paragraph = end + 1;
    }
    return lines;
}

std::vector<std::string> Text::Lines() const {
    return LayoutLines(GetNode().Size().x, nullptr);
}

float Text::PreferredWidth() const {
    float widest = 0;
    // A width of 0 turns wrapping off, so this measures the longest paragraph.
    for (const std::string& line : LayoutLines(0, nullptr)) {
        widest = std::max(widest, static_cast<float>(Utf8Length(line)) * Advance());
    }
    return widest;
}

float Text::PreferredHeight() const {
    // Wraps at the node's current width, so the width has to be settled before the height is asked
    // for.
    return static_cast<float>(LayoutLines(GetNode().Size().x, nullptr).size()) * LineHeight();
}

std::vector<Text::Glyph> Text::LayoutGlyphs() const {
    std::vector<Glyph> glyphs;
    const Rect rect = GetNode().LocalRect();
    std::vector<std::size_t> starts;
    const std::vector<std::string> lines = LayoutLines(rect.size.x, &starts);
    const float advance = Advance();
    const float line_height = LineHeight();
    const Vec2 fraction = AnchorFractionFromTop(Alignment());
    const float block = static_cast<float>(lines.size()) * line_height;
    // Shares out the spare height: a rectangle topping out at 100 with height 100, a block of 40
    // and a fraction of 0.5 puts the top at 70. A block taller than the rectangle makes the spare
    // height negative and sticks out by the same rule.
    const float top = rect.Max().y - (rect.size.y - block) * fraction.y;
    for (std::size_t l = 0; l < lines.size(); ++l) {
        const std::string& line = lines[l];
        const std::size_t count = Utf8Length(line);
        const float width = static_cast<float>(count) * advance;
        // Each line is aligned by its own width, not by that of the widest line.
        const float left = rect.min.x + (rect.size.x - width) * fraction.x;
        const float bottom = top - static_cast<float>(l + 1) * line_height;
        std::size_t k = 0;
        // o counts bytes and k counts columns; they drift apart after the first multi-byte
        // character.
        for (std::size_t o = 0; o < line.size(); o += Utf8CharLength(line, o), ++k) {
            glyphs.push_back({starts[l] + o, Rect{{left + static_cast<float>(k) * advance, bottom},
                                                  {advance, line_height}}});
        }
    }
    return glyphs;
}

Rect Text::LinesBounds() const {
    const std::vector<Glyph> glyphs = LayoutGlyphs();
    if (glyphs.empty()) return Rect{GetNode().LocalRect().Center(), {0, 0}};
    // Starts from a real box, since starting from zero would pull the origin into the bounds.
    Vec2 low = glyphs.front().box.min;
    Vec2 high = glyphs.front().box.Max();
    for (const Glyph& glyph : glyphs) {
        low = {std::min(low.x, glyph.box.min.x), std::min(low.y, glyph.box.min.y)};
        high = {std::max(high.x, glyph.box.Max().x), std::max(high.y, glyph.box.Max().y)};
    }
    return Rect{low, high - low};
}

std::optional<std::string> Text::LinkAt(Vec2 canvas_point) const {
    // Skips the layout work for text without links.
    if (Links().empty()) return std::nullopt;
    const Vec2 local = GetNode().WorldToLocal(canvas_point);
    for (const Glyph& glyph : LayoutGlyphs()) {
        if (!glyph.box.Contains(local)) continue;
        // The run holding this character knows its innermost link.
        std::size_t offset = 0;
        for (const TextRun& run : Runs()) {
            // The runs joined together equal the visible text, so adding up their sizes finds the
            // one holding a byte. With runs of 3 and 4 bytes, byte 5 is past the first and below 3
            // + 4, so it is in the second.
            if (glyph.byte < offset + run.text.size()) {
                if (run.link.empty()) return std::nullopt;
                return run.link;
            }
            offset += run.text.size();
        }
        return std::nullopt;
    }
    return std::nullopt;
}

std::optional<std::string> Text::LinkAtScreenPoint(Vec2 screen_point) const {
    return LinkAt(GetWorld().ScreenToCanvas(screen_point));
}

bool Text::AcceptsPointerEvents() const {
    // Testing the switch first avoids parsing for plain text, which has no links.
    return rich_text_ && !Links().empty();
}

void Text::OnPointerClick(const PointerEvent& event) {
    std::optional<std::string> link = LinkAt(event.canvas_position);
    if (!link) return;
    Log::Debug("Link clicked on \"" + GetNode().Path() + "\": " + *link);
    // The link is a copy of its own, so a listener may replace this text while handling the click.
    on_link_clicked_.Invoke(*link);
}

void Text::Bind(Binder& b) {
    // Writes the fields directly; EnsureParsed notices the difference at the next query.
    b.Value("text", text_);
    b.Value("font", font_);
    b.Value("fontSize", font_size_);
    b.Value("alignment", alignment_);
    b.Value("richText", rich_text_);
    b.Value("wrap", wrap_);
    b.Value("lineSpacing", line_spacing_);
    BindGraphic(b);
    b.Listeners("onLinkClicked", on_link_clicked_.Persistent());
}

void Text::Awake() {
    // An unknown name is reported once here and left in place; Alignment() treats it as upper
    // left.
    if (!ParseTextAnchor(alignment_)) {
        Log::Warning("Text on \"" + GetNode().Path() + "\": unknown alignment \"" + alignment_ +
                     "\"; use upperLeft, middleCenter, lowerRight and the like");
    }
}

}  // namespace engine
