#pragma once

// Conversions between the client's UTF-8 strings and the two text encodings
// of the wire: UTF-16 for Unicode fields and plain ASCII for String fields.
// Text from the server or the player is never trusted to be well formed:
// malformed input is replaced, never rejected and never read past its end.

#include <cstddef>
#include <string>
#include <string_view>

namespace core {

// The replacement for a malformed sequence when decoding to Unicode.
inline constexpr char32_t kReplacementCharacter = U'\uFFFD';

// UTF-8 to UTF-16 code units. Each malformed byte (stray continuation byte,
// truncated or overlong sequence, encoded surrogate, value above U+10FFFF)
// becomes U+FFFD. Characters above U+FFFF become surrogate pairs.
std::u16string Utf8ToUtf16(std::string_view text);

// UTF-16 code units to UTF-8. An unpaired surrogate becomes U+FFFD.
std::string Utf16ToUtf8(std::u16string_view text);

// One byte per character: ASCII characters stay, every other character (and
// every malformed byte) becomes "?".
std::string Utf8ToAscii(std::string_view text);

// Decodes the character that starts at `position` and moves `position` past
// it; a malformed byte yields U+FFFD and advances by one. `position` must be
// below text.size().
char32_t DecodeUtf8(std::string_view text, std::size_t& position);

}  // namespace core
