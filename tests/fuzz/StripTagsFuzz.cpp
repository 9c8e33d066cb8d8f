// Feeds arbitrary text to the tag stripping of server messages shown as
// plain text, and to the shortening of names for small labels.

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "core/AppUtils.h"
#include "tests/fuzz/FuzzSupport.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    const std::string stripped = core::AppUtils::StripTags(text);
    fuzz::Check(stripped.size() <= text.size());
    fuzz::Check(core::AppUtils::StripTags(stripped).size() <= stripped.size());
    // Stripping never adds characters: what is left is a subsequence.
    std::size_t at = 0;
    for (const char c : stripped) {
        at = text.find(c, at);
        fuzz::Check(at != std::string_view::npos);
        ++at;
    }
    const int length = size > 0 ? data[0] % 32 : 0;
    core::AppUtils::Ellipsize(text, length);
    return 0;
}
