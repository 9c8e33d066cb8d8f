// Feeds arbitrary text to the rich-text parser of the Text widget (server
// texts such as the jackpot banner and mail carry mark-up), and checks that
// escaped text always shows exactly as it was.

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "engine/ui/Text.h"
#include "tests/fuzz/FuzzSupport.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    const engine::Color base{1, 1, 1, 1};
    const engine::RichText parsed = engine::ParseRichText(text, base);
    std::string joined;
    for (const engine::TextRun& run : parsed.runs) joined += run.text;
    fuzz::Check(joined == parsed.plain);
    for (const engine::TextLink& link : parsed.links) {
        fuzz::Check(link.start <= parsed.plain.size());
        fuzz::Check(link.length <= parsed.plain.size() - link.start);
    }
    fuzz::Check(engine::ParseRichText(engine::EscapeRichText(text), base).plain == text);
    engine::ParseColor(text);
    return 0;
}
