// Feeds arbitrary text to the reading of a country look-up's answer: what is
// taken is a short code of letters, digits and '-', sent with every login.

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "lobby/ServerDiscovery.h"
#include "tests/fuzz/FuzzSupport.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    if (const std::optional<std::string> code = lobby::CountryCodeFromText(text)) {
        fuzz::Check(!code->empty() && code->size() <= 8);
        for (const char c : *code) {
            fuzz::Check((c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') ||
                        c == '-');
        }
        fuzz::Check(text.find(*code) != std::string_view::npos);
        fuzz::Check(lobby::CountryCodeFromText(*code) == code);
    }
    return 0;
}
