#pragma once

// The texts the cashier panels make and the texts they read from the
// player: titles in upper case, card denominations, amounts typed into the
// transfer form, and the checks on what goes out in ASCII fields.
//
// Pure functions; any thread.

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace cashier {

// The text in upper case by the Unicode case mapping for Vietnamese, with
// the diacritics kept: "đổi thưởng" gives "ĐỔI THƯỞNG". Text that is not
// valid UTF-8 comes back with U+FFFD in place of the broken bytes.
std::string UpperCase(std::string_view utf8);

// An amount typed by the player: optional blanks around it, an optional
// sign, then decimal digits only; nothing for anything else and for values
// outside the signed 64-bit range.
std::optional<std::int64_t> ParseAmount(std::string_view text);

// A card's value in VND as the denomination list shows it: the whole
// thousands followed by "K" (20000 gives "20K", 10500 gives "10K").
std::string DenominationLabel(std::int64_t value_vnd);

// True for a text the wire's ASCII field carries unchanged (a receiver's
// nick, a gift code): 1 to 255 printable ASCII characters.
bool IsSendableAscii(std::string_view text);

}  // namespace cashier
