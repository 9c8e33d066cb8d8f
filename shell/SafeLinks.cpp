/*
 * Decides which addresses may be opened and builds link and log text, with no state kept and no
 * link opened here. IsAllowedServerLink is the one gate for web addresses; PlanTextLink asks it
 * twice, once per page kind, and turns the answers into how a tapped link opens. The loops work on
 * bytes, not characters, so one accented letter is checked or encoded as several bytes.
 */
#include "shell/SafeLinks.h"

#include "engine/net/Url.h"

namespace shell {
namespace {

bool HasControlCharacter(std::string_view text) {
    // Unsigned matters: as a signed char the UTF-8 byte 0xC3 would be -61, below 0x20, and
    // accented text would count as control characters.
    for (unsigned char c : text) {
        if (c < 0x20 || c == 0x7F) return true;
    }
    return false;
}

bool IsUnreserved(unsigned char c) {
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '-' ||
           c == '.' || c == '_' || c == '~';
}

}  // namespace

bool IsAllowedServerLink(std::string_view link, ServerLinkKind kind) {
    if (link.empty() || HasControlCharacter(link)) return false;
    const std::optional<engine::Url> url = engine::ParseUrl(link);
    if (!url || url->host.empty()) return false;
    if (url->scheme == "https") return true;
    return kind == ServerLinkKind::PlainPage && url->scheme == "http";
}

std::string LoggableAddress(std::string_view url) {
    const std::size_t cut = url.find_first_of("?#");
    return cut == std::string_view::npos ? std::string(url)
                                         : std::string(url.substr(0, cut)) + "?...";
}

std::string PercentEncode(std::string_view text) {
    static constexpr char kHex[] = "0123456789ABCDEF";
    std::string out;
    out.reserve(text.size() * 3);
    for (unsigned char c : text) {
        if (IsUnreserved(c)) {
            out.push_back(static_cast<char>(c));
        } else {
            // Two hex digits per byte, high half first: 0xC3 gives 12 and 3, so "%C3".
            out.push_back('%');
            out.push_back(kHex[c >> 4]);
            out.push_back(kHex[c & 0x0F]);
        }
    }
    return out;
}

std::optional<std::string> BuildSmsLink(std::string_view number, std::string_view body) {
    std::string_view digits = number;
    if (!digits.empty() && digits.front() == '+') digits.remove_prefix(1);
    // The limit counts digits without the "+", so "+" and 20 digits pass and a lone "+" is
    // refused.
    if (digits.empty() || digits.size() > 20) return std::nullopt;
    for (char c : digits) {
        if (c < '0' || c > '9') return std::nullopt;
    }
    return "sms:" + PercentEncode(number) + "?body=" + PercentEncode(body);
}

TextLinkPlan PlanTextLink(std::string_view address) {
    std::string url(address);
    if (url.size() >= 4 && (url[0] == 'w' || url[0] == 'W') && (url[1] == 'w' || url[1] == 'W') &&
        (url[2] == 'w' || url[2] == 'W') && url[3] == '.') {
        url = "https://" + url;
    }
    // The strict kind goes first: https passes both checks, so the other order would ask for
    // confirmation on https links too.
    if (IsAllowedServerLink(url, ServerLinkKind::SecurePage)) {
        return {TextLinkOpening::Open, std::move(url)};
    }
    if (IsAllowedServerLink(url, ServerLinkKind::PlainPage)) {
        return {TextLinkOpening::ConfirmFirst, std::move(url)};
    }
    return {};
}

bool IsPlainAccountName(std::string_view name) {
    if (name.empty()) return false;
    for (unsigned char c : name) {
        const bool letter = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z');
        const bool digit = c >= '0' && c <= '9';
        if (!letter && !digit) return false;
    }
    return true;
}

bool IsPrintableAscii(std::string_view text) {
    for (unsigned char c : text) {
        if (c < 0x20 || c > 0x7E) return false;
    }
    return true;
}

}  // namespace shell
