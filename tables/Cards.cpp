/*
 * Converts between card ids (from 0), face names and card numbers (both from 1), and filters or
 * writes lists of ids. Id 0 gives the face "1", which reads back as number 1, so a caller
 * subtracts one to get the id again.
 */
#include "tables/Cards.h"

#include <charconv>

#include "core/OutgoingPacket.h"
#include "engine/Log.h"

namespace tables {

std::string FaceName(std::int32_t face_index) {
    if (face_index == kBackFaceIndex) return std::string(kCardBackSprite);
    if (!IsCardId(face_index)) return {};
    return std::to_string(face_index + 1);
}

std::optional<std::int32_t> CardNumberOfFace(std::string_view face_name) {
    if (face_name.empty() || face_name.size() > 2 || face_name.front() == '0') return std::nullopt;
    std::int32_t number = 0;
    const auto [end, error] =
        std::from_chars(face_name.data(), face_name.data() + face_name.size(), number);
    // from_chars stops at the first non-digit without an error, so "5x" is refused only by the end
    // check.
    if (error != std::errc() || end != face_name.data() + face_name.size()) return std::nullopt;
    if (!IsCardId(number - 1)) return std::nullopt;
    return number;
}

std::vector<std::int32_t> ValidCardIds(const std::vector<std::int32_t>& ids, std::string_view what) {
    std::vector<std::int32_t> valid;
    valid.reserve(ids.size());
    for (std::int32_t id : ids) {
        if (IsCardId(id)) {
            valid.push_back(id);
        } else {
            engine::Log::Warning(std::string(what) + ": card id " + std::to_string(id) +
                                 " is not a card (0 to 51); it is dropped");
        }
    }
    return valid;
}

void WriteCardSelection(core::OutgoingPacket& packet, const std::vector<std::int32_t>& ids,
                        bool single_byte) {
    // An empty selection has no first card, so it goes out as an empty byte list even in
    // single-card mode.
    if (single_byte && !ids.empty()) {
        packet.WriteByte(ids.front());
    } else {
        packet.WriteByteList(ids);
    }
}

}  // namespace tables
