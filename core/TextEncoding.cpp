/*
 * Converts text one code point at a time. DecodeUtf8 takes a character from UTF-8 and moves the
 * caller's position on, and Utf8ToUtf16 and Utf8ToAscii loop on it to the end of the text;
 * Utf16ToUtf8 joins surrogate pairs itself and writes through AppendUtf8. DecodeUtf8 advances by
 * at least one byte on every path, so those loops end on any input.
 */
#include "core/TextEncoding.h"

namespace core {
namespace {

bool IsContinuation(unsigned char byte) {
    return (byte & 0xC0) == 0x80;
}

// Checks nothing itself: Utf16ToUtf8 passes it no surrogates and nothing above U+10FFFF. U+20AC,
// for example, takes the three-byte branch and becomes E2 82 AC.
void AppendUtf8(std::string& out, char32_t code_point) {
    if (code_point < 0x80) {
        out.push_back(static_cast<char>(code_point));
    } else if (code_point < 0x800) {
        out.push_back(static_cast<char>(0xC0 | (code_point >> 6)));
        out.push_back(static_cast<char>(0x80 | (code_point & 0x3F)));
    } else if (code_point < 0x10000) {
        out.push_back(static_cast<char>(0xE0 | (code_point >> 12)));
        out.push_back(static_cast<char>(0x80 | ((code_point >> 6) & 0x3F)));
        out.push_back(static_cast<char>(0x80 | (code_point & 0x3F)));
    } else {
        out.push_back(static_cast<char>(0xF0 | (code_point >> 18)));
        out.push_back(static_cast<char>(0x80 | ((code_point >> 12) & 0x3F)));
        out.push_back(static_cast<char>(0x80 | ((code_point >> 6) & 0x3F)));
        out.push_back(static_cast<char>(0x80 | (code_point & 0x3F)));
    }
}

}  // namespace

char32_t DecodeUtf8(std::string_view text, std::size_t& position) {
    const auto lead = static_cast<unsigned char>(text[position]);
    if (lead < 0x80) {
        ++position;
        return lead;
    }
    std::size_t length = 0;
    char32_t code_point = 0;
    // The smallest code point that needs this length; a lower result is an overlong form. C0 80
    // decodes to 0, below 0x80, so it is replaced.
    char32_t minimum = 0;
    if ((lead & 0xE0) == 0xC0) {
        length = 2;
        code_point = lead & 0x1F;
        minimum = 0x80;
    } else if ((lead & 0xF0) == 0xE0) {
        length = 3;
        code_point = lead & 0x0F;
        minimum = 0x800;
    } else if ((lead & 0xF8) == 0xF0) {
        length = 4;
        code_point = lead & 0x07;
        minimum = 0x10000;
    } else {
        ++position;
        return kReplacementCharacter;
    }
    // Keeps text[position + i] below inside the view. The subtraction cannot wrap, since position
    // is below text.size().
    if (text.size() - position < length) {
        ++position;
        return kReplacementCharacter;
    }
    for (std::size_t i = 1; i < length; ++i) {
        const auto byte = static_cast<unsigned char>(text[position + i]);
        if (!IsContinuation(byte)) {
            // Passes over the lead byte alone, so the byte that broke the sequence is decoded
            // afresh: E2 41 42 gives U+FFFD, then "A" and "B".
            ++position;
            return kReplacementCharacter;
        }
        code_point = (code_point << 6) | (byte & 0x3F);
    }
    if (code_point < minimum || code_point > 0x10FFFF ||
        (code_point >= 0xD800 && code_point <= 0xDFFF)) {
        ++position;
        return kReplacementCharacter;
    }
    position += length;
    return code_point;
}

std::u16string Utf8ToUtf16(std::string_view text) {
    std::u16string out;
    out.reserve(text.size());
    std::size_t position = 0;
    while (position < text.size()) {
        const char32_t code_point = DecodeUtf8(text, position);
        if (code_point < 0x10000) {
            out.push_back(static_cast<char16_t>(code_point));
        } else {
            // U+1F600 gives offset 0xF600, whose upper ten bits make D83D and lower ten DE00.
            const char32_t offset = code_point - 0x10000;
            out.push_back(static_cast<char16_t>(0xD800 + (offset >> 10)));
            out.push_back(static_cast<char16_t>(0xDC00 + (offset & 0x3FF)));
        }
    }
    return out;
}

std::string Utf16ToUtf8(std::u16string_view text) {
    std::string out;
    out.reserve(text.size());
    for (std::size_t i = 0; i < text.size(); ++i) {
        const char16_t unit = text[i];
        if (unit >= 0xD800 && unit <= 0xDBFF && i + 1 < text.size() && text[i + 1] >= 0xDC00 &&
            text[i + 1] <= 0xDFFF) {
            const char32_t code_point =
                0x10000 + ((static_cast<char32_t>(unit) - 0xD800) << 10) + (text[i + 1] - 0xDC00);
            AppendUtf8(out, code_point);
            // Skips the low half, which would otherwise be read as unpaired and add a U+FFFD.
            ++i;
        } else if (unit >= 0xD800 && unit <= 0xDFFF) {
            AppendUtf8(out, kReplacementCharacter);
        } else {
            AppendUtf8(out, unit);
        }
    }
    return out;
}

std::string Utf8ToAscii(std::string_view text) {
    std::string out;
    out.reserve(text.size());
    std::size_t position = 0;
    while (position < text.size()) {
        const char32_t code_point = DecodeUtf8(text, position);
        out.push_back(code_point < 0x80 ? static_cast<char>(code_point) : '?');
    }
    return out;
}

}  // namespace core
