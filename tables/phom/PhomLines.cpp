/*
 * Finds the cards of a line and moves cards between lines. A line is reached through its template:
 * the template's parent is the container and its siblings are the cards. Child order therefore
 * carries meaning, and FlyToPlace sets it on arrival in the way NewestDiscard reads it.
 */
#include "tables/phom/PhomLines.h"

#include "engine/Node.h"
#include "engine/Tween.h"
#include "engine/World.h"
#include "engine/ui/Image.h"
#include "tables/CardViews.h"
#include "tables/Cards.h"
#include "tables/phom/PhomRules.h"

namespace tables::phom {

void NameHandCard(engine::Node* card, std::int32_t id) {
    // An id that is no card leaves the node's name as it was.
    if (card && IsCardId(id)) card->SetName(FaceName(id));
}

std::vector<engine::Node*> CardsOf(const engine::Image& templ) {
    std::vector<engine::Node*> cards;
    const engine::Node& own = templ.GetNode();
    const engine::Node* line = own.Parent();
    if (!line) return cards;
    for (const auto& child : line->Children()) {
        // A line with its template, three copies and one of those being destroyed yields two
        // cards.
        if (child.get() == &own || child->IsDestroyPending()) continue;
        cards.push_back(child.get());
    }
    return cards;
}

std::int32_t CardsInLine(const engine::Image& templ) {
    return static_cast<std::int32_t>(CardsOf(templ).size());
}

engine::Node* NewestDiscard(const engine::Image& templ, std::int32_t seat) {
    const std::vector<engine::Node*> cards = CardsOf(templ);
    if (cards.empty()) return nullptr;
    return DiscardsGoInFront(seat) ? cards.front() : cards.back();
}

void MoveInto(engine::Node* card, engine::Node* line) {
    if (card && line) card->SetParent(line, engine::KeepWorldPosition::Yes);
}

void FlyToPlace(engine::Node* card, engine::Vec2 target, float seconds, bool in_front,
                std::function<void()> arrived) {
    if (!card) return;
    engine::Tweens::AnchoredPosition(card, target, seconds)
        .OnComplete([ref = engine::Ref<engine::Node>(card), in_front, arrived = std::move(arrived)] {
            if (ref) {
                if (in_front) {
                    ref->SetAsFirstSibling();
                } else {
                    ref->SetAsLastSibling();
                }
            }
            // Runs even if the card is gone by then, so a caller's cleanup, such as lowering the
            // blocker, doesn't depend on the card.
            if (arrived) arrived();
        });
}

}  // namespace tables::phom
