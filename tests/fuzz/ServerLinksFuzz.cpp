// Feeds arbitrary text to the checks on links the server hands over (update,
// captcha, verification and lost-password pages, the country look-up), to
// the URL parser of the network clients, and to the SMS link builder.

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "engine/net/Url.h"
#include "shell/SafeLinks.h"
#include "tests/fuzz/FuzzSupport.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    const bool secure = shell::IsAllowedServerLink(text, shell::ServerLinkKind::SecurePage);
    const bool plain = shell::IsAllowedServerLink(text, shell::ServerLinkKind::PlainPage);
    fuzz::Check(!secure || plain);  // every https page is also a plain page
    shell::LoggableAddress(text);

    const std::string encoded = shell::PercentEncode(text);
    for (const char c : encoded) {
        fuzz::Check((c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') ||
                    c == '-' || c == '.' || c == '_' || c == '~' || c == '%');
    }
    // The first line is the number, the rest the body.
    const std::size_t newline = text.find('\n');
    const std::string_view number = text.substr(0, newline);
    const std::string_view body = newline == std::string_view::npos ? "" : text.substr(newline + 1);
    if (const std::optional<std::string> sms = shell::BuildSmsLink(number, body)) {
        fuzz::Check(sms->starts_with("sms:"));
        fuzz::Check(sms->find('&') == std::string::npos);
    }
    shell::IsPlainAccountName(text);
    shell::IsPrintableAscii(text);

    if (const std::optional<engine::Url> url = engine::ParseUrl(text)) {
        fuzz::Check(!url->host.empty());
        fuzz::Check(url->port != 0);
        fuzz::Check(!url->target.empty() && url->target.front() == '/');
    }
    return 0;
}
