/*
 * Converts and checks the cashier's texts, using ICU for upper case and std::from_chars for
 * amounts.
 */
#include "cashier/CashierText.h"

#include <unicode/locid.h>
#include <unicode/unistr.h>

#include <charconv>

#include "shell/SafeLinks.h"

namespace cashier {

std::string UpperCase(std::string_view utf8) {
    icu::UnicodeString text = icu::UnicodeString::fromUTF8(
        icu::StringPiece(utf8.data(), static_cast<std::int32_t>(utf8.size())));
    // The locale is named, so the result does not depend on the machine's settings.
    text.toUpper(icu::Locale("vi"));
    std::string out;
    text.toUTF8String(out);
    return out;
}

std::optional<std::int64_t> ParseAmount(std::string_view text) {
    const auto blank = [](char c) { return c == ' ' || c == '\t'; };
    while (!text.empty() && blank(text.front())) text.remove_prefix(1);
    while (!text.empty() && blank(text.back())) text.remove_suffix(1);
    if (!text.empty() && text.front() == '+') {
        text.remove_prefix(1);
        // std::from_chars takes no plus but does take a minus, so without this check "+-5" would
        // be read as -5.
        if (!text.empty() && text.front() == '-') return std::nullopt;
    }
    if (text.empty()) return std::nullopt;
    std::int64_t value = 0;
    const char* end = text.data() + text.size();
    const auto [stop, error] = std::from_chars(text.data(), end, value);
    // Parsing "12a" stops at the "a" without an error; comparing stop with end is what refuses it.
    if (error != std::errc() || stop != end) return std::nullopt;
    return value;
}

std::string DenominationLabel(std::int64_t value_vnd) {
    return std::to_string(value_vnd / 1000) + "K";
}

bool IsSendableAscii(std::string_view text) {
    return !text.empty() && text.size() <= 255 && shell::IsPrintableAscii(text);
}

}  // namespace cashier
