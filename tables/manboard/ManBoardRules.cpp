/*
 * Works out, without touching any view, which ids are fired, where a dragged card drops and how a
 * revealed hand spreads.
 */
#include "tables/manboard/ManBoardRules.h"

namespace tables::manboard {

std::vector<std::int32_t> ManBoardRules::RaisedIds(const std::vector<bool>& raised,
                                                   const std::vector<std::int32_t>& ids) {
    std::vector<std::int32_t> fired;
    for (std::size_t i = 0; i < raised.size() && i < ids.size(); ++i) {
        if (raised[i]) fired.push_back(ids[i]);
    }
    return fired;
}

int ManBoardRules::PlaceholderPlace(const std::vector<float>& child_x, int placeholder, float card_x) {
    for (std::size_t i = 0; i < child_x.size(); ++i) {
        if (child_x[i] <= card_x) continue;
        const int place = static_cast<int>(i);
        // Taking the placeholder out shifts later children down one: with x 100, 200, 300, 400,
        // placeholder 1 and card 350, child 3 gives place 2.
        return placeholder < place ? place - 1 : place;
    }
    return child_x.empty() ? 0 : static_cast<int>(child_x.size()) - 1;
}

ManBoardRules::Fan ManBoardRules::RevealPoint(SeatSide side, std::size_t count, std::size_t index) {
    const bool vertical = side == SeatSide::Left || side == SeatSide::Right;
    const engine::Vec2 d = vertical ? engine::Vec2{0, 60} : engine::Vec2{-60, 0};
    // Halving is in integers: five cards give k = -2, so a top seat's cards end at x 120, 60, 0,
    // -60, -120.
    const float k = -static_cast<float>(static_cast<int>(count) / 2);
    return {d * k, d * (static_cast<float>(index) + k)};
}

}  // namespace tables::manboard
