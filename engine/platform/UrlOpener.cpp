/*
 * Decides what happens to a link and carries it out. UrlOpener::Open first tries the link as a web
 * link, then as an sms: link, and refuses the rest with a log line that holds no more than the
 * scheme. What passes goes to two virtual steps, OpenInBrowser and ShowSms, so the same checks
 * stand before the real opener and the recording one. An SMS handler has to be set before an sms:
 * link arrives, or the base ShowSms reports failure.
 */
#include "engine/platform/UrlOpener.h"

#include <algorithm>
#include <cctype>

#include "engine/Log.h"
#include "engine/platform/Process.h"

namespace engine {
namespace {

constexpr std::size_t kMaxLinkLength = 8192;
constexpr std::size_t kMaxSmsNumberLength = 64;
// Counted in bytes after percent-decoding, so a letter that takes several bytes in UTF-8 uses up
// several of these.
constexpr std::size_t kMaxSmsBodyLength = 2000;

bool IsBlank(char c) {
    return c == ' ' || c == '\t' || c == '\r' || c == '\n';
}

// The result is a view into the caller's text, so it must not outlive that text.
std::string_view Trim(std::string_view text) {
    while (!text.empty() && IsBlank(text.front())) text.remove_prefix(1);
    while (!text.empty() && IsBlank(text.back())) text.remove_suffix(1);
    return text;
}

// The cast comes first because char may be signed: a UTF-8 byte such as 0xC3 would otherwise be
// negative, fall below 0x20 and count as a control character.
bool IsControl(char c) {
    auto u = static_cast<unsigned char>(c);
    return u < 0x20 || u == 0x7f;
}

// Only `text` is lowered, so `prefix` has to be given in lower case to match at all.
bool StartsWithNoCase(std::string_view text, std::string_view prefix) {
    if (text.size() < prefix.size()) return false;
    for (std::size_t i = 0; i < prefix.size(); ++i) {
        if (std::tolower(static_cast<unsigned char>(text[i])) != prefix[i]) return false;
    }
    return true;
}

int HexValue(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

// Decodes well-formed %XX escapes; a "%" not followed by two hex digits
// stays as it is ("10%" is a plain text).
std::string PercentDecode(std::string_view text) {
    std::string out;
    out.reserve(text.size());
    for (std::size_t i = 0; i < text.size(); ++i) {
        // Both digits must lie inside the text: "%4" at the end is copied as it stands.
        if (text[i] == '%' && i + 2 < text.size()) {
            int high = HexValue(text[i + 1]);
            int low = HexValue(text[i + 2]);
            if (high >= 0 && low >= 0) {
                out.push_back(static_cast<char>(high * 16 + low));
                // Skips the two digits, so decoded output is not decoded again: "%2541" becomes
                // "%41", not "A".
                i += 2;
                continue;
            }
        }
        out.push_back(text[i]);
    }
    return out;
}

// The scheme of a link for a log line, reduced to characters a scheme may
// hold, so that a hostile link cannot forge log lines.
std::string SchemeForLog(std::string_view link) {
    std::string scheme;
    for (char c : link) {
        if (c == ':') return scheme.empty() ? "(none)" : scheme;
        // Tested after the colon, so a scheme of exactly 20 characters is still reported; a longer
        // one is logged as "(none)".
        if (scheme.size() >= 20) break;
        if (!std::isalnum(static_cast<unsigned char>(c)) && c != '+' && c != '-' && c != '.') {
            break;
        }
        scheme.push_back(c);
    }
    return "(none)";
}

// Punctuation and commas are allowed, so several recipients can stand in one number, but at least
// one digit is required: "+84 912" passes, "+-" does not.
bool IsPhoneNumber(std::string_view number) {
    if (number.empty() || number.size() > kMaxSmsNumberLength) return false;
    bool has_digit = false;
    for (char c : number) {
        if (c >= '0' && c <= '9') {
            has_digit = true;
        } else if (std::string_view("+*#-.() ,").find(c) == std::string_view::npos) {
            return false;
        }
    }
    return has_digit;
}

}  // namespace

bool IsWebLink(std::string_view link) {
    link = Trim(link);
    if (link.empty() || link.size() > kMaxLinkLength) return false;
    std::size_t rest;
    if (StartsWithNoCase(link, "https://")) {
        rest = 8;
    } else if (StartsWithNoCase(link, "http://")) {
        rest = 7;
    } else {
        return false;
    }
    if (rest >= link.size() || std::string_view("/?#").find(link[rest]) != std::string_view::npos) {
        return false;  // no host
    }
    // Checked after trimming, so a line break after the link is harmless while one inside it fails
    // the link.
    return std::none_of(link.begin(), link.end(), IsControl);
}

std::optional<SmsMessage> ParseSmsLink(std::string_view link) {
    link = Trim(link);
    if (!StartsWithNoCase(link, "sms:") || link.size() > kMaxLinkLength) return std::nullopt;
    std::string_view rest = link.substr(4);
    // Some writers use "sms://number".
    if (rest.starts_with("//")) rest.remove_prefix(2);

    std::string_view number_part = rest;
    std::string_view query;
    if (auto question = rest.find('?'); question != std::string_view::npos) {
        number_part = rest.substr(0, question);
        query = rest.substr(question + 1);
    }

    SmsMessage message;
    // Decoded before it is checked, so "%2B84" is judged as "+84" and an escape cannot bring in a
    // character that IsPhoneNumber would refuse.
    message.number = std::string(Trim(PercentDecode(number_part)));
    if (!IsPhoneNumber(message.number)) return std::nullopt;

    // The text is the value of "body=" at the start of the query or after a
    // "&", up to the end of the link.
    std::size_t at = std::string_view::npos;
    if (query.starts_with("body=")) {
        at = 0;
    } else if (auto amp = query.find("&body="); amp != std::string_view::npos) {
        // Steps over the "&" so that `at` points at "body=" in both cases. In "x=1&body=a&b" the
        // match is at 3, `at` is 4, and the text starts at 4 + 5 = 9, giving "a&b".
        at = amp + 1;
    }
    if (at != std::string_view::npos) {
        std::string body = PercentDecode(query.substr(at + 5));
        // Line breaks are part of a message; other control characters are not
        // text the player could type and are dropped.
        std::erase_if(body, [](char c) { return IsControl(c) && c != '\n'; });
        // A text that is too long fails the whole link instead of being cut, so the player is not
        // shown half a message.
        if (body.size() > kMaxSmsBodyLength) return std::nullopt;
        message.body = std::move(body);
    }
    return message;
}

OpenResult UrlOpener::Open(std::string_view link) {
    if (IsWebLink(link)) {
        // IsWebLink ignores surrounding blanks but does not remove them, so the link is trimmed
        // again before it is handed on.
        if (OpenInBrowser(std::string(Trim(link)))) return OpenResult::Opened;
        return OpenResult::Failed;
    }
    if (StartsWithNoCase(Trim(link), "sms:")) {
        auto message = ParseSmsLink(link);
        if (!message) {
            Log::Warning("Refused an sms: link whose number is not a phone number.");
            return OpenResult::Refused;
        }
        return ShowSms(*message) ? OpenResult::ShownAsSms : OpenResult::Failed;
    }
    Log::Warning("Refused to open a link with the scheme '" + SchemeForLog(Trim(link)) +
                 "': only http and https links open in the browser.");
    return OpenResult::Refused;
}

// The handler is called directly and has returned by the time this reports true.
bool UrlOpener::ShowSms(const SmsMessage& message) {
    if (!sms_handler_) {
        Log::Warning("An sms: link could not be shown: no SMS handler is set.");
        return false;
    }
    sms_handler_(message);
    return true;
}

SystemUrlOpener::SystemUrlOpener(std::string program, Launcher launcher)
    : program_(std::move(program)), launcher_(std::move(launcher)) {
    // An empty launcher means the real one, StartProcess; a caller can pass its own to see the
    // argv without starting a program.
    if (!launcher_) {
        launcher_ = [](const std::vector<std::string>& argv, std::string* error) {
            return StartProcess(argv, error);
        };
    }
}

bool SystemUrlOpener::OpenInBrowser(const std::string& link) {
    std::string error;
    if (!launcher_({program_, link}, &error)) {
        Log::Error("Cannot open a link in the browser: " + error +
                   ". Install xdg-utils and a web browser.");
        return false;
    }
    return true;
}

bool RecordingUrlOpener::OpenInBrowser(const std::string& link) {
    // A refused call is not recorded: browser_links holds just the links reported as opened.
    if (!browser_available) return false;
    browser_links.push_back(link);
    return true;
}

// Succeeds even without a handler, unlike the base method, so Open returns ShownAsSms; a handler
// that is set still receives the message.
bool RecordingUrlOpener::ShowSms(const SmsMessage& message) {
    sms_messages.push_back(message);
    if (HasSmsHandler()) UrlOpener::ShowSms(message);
    return true;
}

}  // namespace engine
