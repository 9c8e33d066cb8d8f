#pragma once

// The card lines of the Phom table on screen. Every line of a seat (its
// hand, its bands, its discards) is a container holding one inactive
// template card and the copies placed into it; the cards of a line are the
// container's children other than the template and other than a card
// already on its way out (destroyed this frame).
//
//   engine::Node* card = CardFromTemplate(templ->GetNode(), line, id);  // tables/CardViews.h
//   phom::CardsInLine(*templ);                              // 3
//   phom::NewestDiscard(*templ, seat);                      // the card an eat takes
//
// Faces come from checked ids: an id that is no card shows the back.

#include <cstdint>
#include <functional>
#include <vector>

#include "engine/Math.h"
#include "engine/Object.h"

namespace engine {
class Image;
class Node;
}  // namespace engine

namespace tables::phom {

// Names a card of the own hand by its face ("13" for card id 12), so the
// hand's cards can be told apart by path.
void NameHandCard(engine::Node* card, std::int32_t id);

// The cards of the line whose template is `templ`, in child order.
std::vector<engine::Node*> CardsOf(const engine::Image& templ);
std::int32_t CardsInLine(const engine::Image& templ);
// The newest discard of `seat`'s discard line: the first card for seats 0
// and 1, the last for seats 2 and 3; null for an empty line.
engine::Node* NewestDiscard(const engine::Image& templ, std::int32_t seat);


// Moves `card` into `line` keeping its place on the screen.
void MoveInto(engine::Node* card, engine::Node* line);
// Flies `card` to `target` in its line over `seconds`; on arrival it goes
// to the front or the back of the line, then `arrived` runs (if given).
void FlyToPlace(engine::Node* card, engine::Vec2 target, float seconds, bool in_front,
                std::function<void()> arrived = {});

}  // namespace tables::phom
