// Feeds arbitrary text (a mail or a message from another player) to the link
// finder of the link label and to the rule that says how a found link
// opens: the text always shows exactly as it was, its links are exactly the
// addresses found in it, and nothing but a web address is ever opened.

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "engine/ui/Text.h"
#include "lobby/LinkUGUIText.h"
#include "shell/SafeLinks.h"
#include "tests/fuzz/FuzzSupport.h"

namespace {

// What may open: a link that starts with a web scheme, in any case.
bool IsWebScheme(std::string_view url) {
    std::string head(url.substr(0, 8));
    for (char& c : head) c = (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c;
    return head.starts_with("https://") || head.starts_with("http://");
}

bool Safe(const shell::TextLinkPlan& plan) {
    if (plan.how == shell::TextLinkOpening::Refuse) return plan.url.empty();
    return IsWebScheme(plan.url) &&
           (plan.how == shell::TextLinkOpening::ConfirmFirst || !plan.url.starts_with("http:"));
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    const lobby::LinkedText linked = lobby::MarkLinks(text);
    const engine::RichText shown = engine::ParseRichText(linked.markup, engine::Color{1, 1, 1, 1});
    fuzz::Check(shown.plain == text);
    fuzz::Check(shown.links.size() == linked.links.size());
    for (std::size_t i = 0; i < shown.links.size(); ++i) {
        fuzz::Check(shown.links[i].id == engine::EscapeRichText(linked.links[i]));
        fuzz::Check(text.substr(shown.links[i].start, shown.links[i].length) == linked.links[i]);
    }
    for (const std::string& address : linked.links) fuzz::Check(Safe(shell::PlanTextLink(address)));
    fuzz::Check(Safe(shell::PlanTextLink(text)));
    return 0;
}
