#pragma once

// Reading JSON that comes from files or the network (layouts, settings,
// stored preferences, purchase receipts, bundles): the nesting of arrays and
// objects is limited before the parser sees the text, so a hostile or broken
// document cannot exhaust the stack of any code that later walks the value
// (printing it, building a node tree from it). Messages about a bad value
// describe it briefly and never print the whole of it.

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

#include <nlohmann/json.hpp>

namespace engine {

// Deeper than any layout (64 nodes of node + children) or settings file needs.
inline constexpr int kMaxJsonNesting = 256;

// The byte offset of the first "[" or "{" that opens a level past
// `max_depth`, or nothing when the text stays within it. Brackets inside
// strings do not count. The text need not be valid JSON.
std::optional<std::size_t> FindNestingPastLimit(std::string_view text,
                                                int max_depth = kMaxJsonNesting);

enum class JsonComments { Refused, Ignored };

// The value `text` holds. When it is not valid JSON or nests deeper than
// kMaxJsonNesting the result is discarded (is_discarded()) and `problem`, if
// given, completes a sentence about the text: "is not valid JSON: ..." or
// "nests arrays and objects deeper than 256 levels ...".
nlohmann::json ParseBoundedJson(std::string_view text, std::string* problem = nullptr,
                                JsonComments comments = JsonComments::Refused);

// A short rendering of a value for a message: numbers, booleans and null as
// written, texts quoted and cut at about 40 characters, arrays and objects of
// up to 8 plain items as written (cut at 48 characters), other arrays and
// objects by their size only ("an array of 3 items"). Never walks deeper
// than one level.
std::string ShortJson(const nlohmann::json& value);

}  // namespace engine
