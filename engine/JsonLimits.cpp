/*
 * Measures the nesting of raw JSON text first and hands it to the parser only when it stays within
 * the limit, so ParseBoundedJson does not build a value too deep for recursive code. Both kinds of
 * failure come back the same way, as a discarded value plus a message, instead of a JSON
 * exception. ShortJson serves callers that then have to report a value they cannot use.
 */
#include "engine/JsonLimits.h"

namespace engine {

// One pass with a counter and no recursion, so deep text costs no stack here. With max_depth 2,
// the text [[[ returns 2, the offset of the third bracket.
std::optional<std::size_t> FindNestingPastLimit(std::string_view text, int max_depth) {
    int depth = 0;
    bool in_string = false;
    bool escaped = false;
    for (std::size_t i = 0; i < text.size(); ++i) {
        const char c = text[i];
        if (in_string) {
            // The character after a backslash is passed over, so an escaped quote does not end the
            // string and a bracket behind it stays uncounted.
            if (escaped) {
                escaped = false;
            } else if (c == '\\') {
                escaped = true;
            } else if (c == '"') {
                in_string = false;
            }
            continue;
        }
        switch (c) {
            case '"':
                in_string = true;
                break;
            case '[':
            case '{':
                if (++depth > max_depth) return i;
                break;
            case ']':
            case '}':
                // Stray closers in malformed text stop at zero; a negative depth would let later
                // openers go past the limit unnoticed.
                if (depth > 0) --depth;
                break;
            default:
                break;
        }
    }
    return std::nullopt;
}

nlohmann::json ParseBoundedJson(std::string_view text, std::string* problem,
                                JsonComments comments) {
    if (const std::optional<std::size_t> at = FindNestingPastLimit(text)) {
        if (problem) {
            *problem = "nests arrays and objects deeper than " + std::to_string(kMaxJsonNesting) +
                       " levels (at byte " + std::to_string(*at) + "); flatten it";
        }
        return nlohmann::json(nlohmann::json::value_t::discarded);
    }
    try {
        return nlohmann::json::parse(text, nullptr, /*allow_exceptions=*/true,
                                     comments == JsonComments::Ignored);
    } catch (const nlohmann::json::exception& e) {
        // parse_error, and out_of_range for a number too large for any type.
        if (problem) {
            std::string message = e.what();
            // Drop the library's "[json.exception.parse_error.101] " prefix.
            if (const std::size_t bracket = message.find("] ");
                message.starts_with("[json.") && bracket != std::string::npos) {
                message = message.substr(bracket + 2);
            }
            *problem = "is not valid JSON: " + message;
        }
        return nlohmann::json(nlohmann::json::value_t::discarded);
    }
}

std::string ShortJson(const nlohmann::json& value) {
    constexpr std::size_t kShownCharacters = 40;
    const auto counted = [](std::size_t n, const char* one, const char* many) {
        return std::to_string(n) + " " + (n == 1 ? one : many);
    };
    if (value.is_array() || value.is_object()) {
        // A few plain items are shown as written; anything else by its size.
        bool flat = value.size() <= 8;
        for (const auto& item : value) flat = flat && !item.is_structured();
        if (!flat) {
            return value.is_array() ? "an array of " + counted(value.size(), "item", "items")
                                    : "an object of " + counted(value.size(), "key", "keys");
        }
        // The replace handler swaps invalid UTF-8 for a replacement character; the default handler
        // would throw while a message is being written.
        std::string text = value.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
        if (text.size() > 48) text = text.substr(0, 45) + "...";
        return text;
    }
    if (value.is_string()) {
        const std::string& text = value.get_ref<const std::string&>();
        if (text.size() <= kShownCharacters) {
            return nlohmann::json(text).dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
        }
        // text[cut] is the first byte dropped. With a three-byte character at bytes 39 to 41, byte
        // 40 is a continuation byte, so cut moves back to 39 and the whole character goes.
        std::size_t cut = kShownCharacters;
        // Never cut inside a UTF-8 sequence.
        while (cut > 0 && (static_cast<unsigned char>(text[cut]) & 0xC0) == 0x80) --cut;
        return nlohmann::json(text.substr(0, cut))
                   .dump(-1, ' ', false, nlohmann::json::error_handler_t::replace) +
               "... (" + std::to_string(text.size()) + " bytes)";
    }
    return value.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
}

}  // namespace engine
