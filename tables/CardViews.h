#pragma once

// The card views every card table draws with, written once: a card copied
// from a template, the flip of a card, and a face-down back flying from the
// deck to a seat. CardTable deals backs to a seat with them
// (DealBacksToSeat); HandRow lays the own hand out with them.
//
//   engine::Node* card = CardFromTemplate(templ->GetNode(), line, id);   // face up, shown
//   FlipCard(card, id, 0.125f, 0.125f);                                  // turns it over to `id`
//   FlyBack(deck->GetNode(), *seat->hand, 0.25f);                        // one back to the stack

#include <cstdint>
#include <functional>

namespace engine {
class Node;
}

namespace tables {

// A shown copy of `templ` under `parent` showing the face of card `id` (the
// back for an id that is no card).
engine::Node* CardFromTemplate(const engine::Node& templ, engine::Node* parent, std::int32_t id);
// Shows the face of card `id` on `card` (the back for an id that is no card).
void ShowCardFace(engine::Node* card, std::int32_t id);

// Turns `card` over about its vertical axis: a quarter turn in `seconds`,
// the face of `id`, the rest of the turn in `back_seconds`; then `turned`
// (if given). A card gone meanwhile ends the flip quietly.
void FlipCard(engine::Node* card, std::int32_t id, float seconds, float back_seconds,
              std::function<void()> turned = {});

// A copy of `back` (a face-down card) flies from its place to `target`'s,
// taking its pivot, in `seconds`, and goes on arrival. Returns the copy.
engine::Node* FlyBack(const engine::Node& back, const engine::Node& target, float seconds);

// The same flight for any view (a bet chip to the pot, the pot to a seat):
// the copy goes on arrival, then `arrived` runs (if given).
engine::Node* FlyCopy(const engine::Node& view, const engine::Node& target, float seconds,
                      std::function<void()> arrived = {});

}  // namespace tables
