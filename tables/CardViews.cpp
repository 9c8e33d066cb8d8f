/*
 * Clones card and other view nodes and animates them with tweens whose completion callbacks finish
 * the job. Those callbacks hold an engine::Ref rather than a raw pointer, because the node may be
 * destroyed while its tween runs. FlyBack is FlyCopy without an arrival callback.
 */
#include "tables/CardViews.h"

#include <utility>

#include "engine/Node.h"
#include "engine/Tween.h"
#include "engine/World.h"
#include "engine/ui/Image.h"
#include "tables/Cards.h"

namespace tables {

void ShowCardFace(engine::Node* card, std::int32_t id) {
    if (!card) return;
    if (auto* image = card->GetComponent<engine::Image>()) image->SetSprite(FaceName(CardFaceIndex(id)));
}

engine::Node* CardFromTemplate(const engine::Node& templ, engine::Node* parent, std::int32_t id) {
    engine::Node* card = templ.Clone(parent);
    ShowCardFace(card, id);
    card->SetActive(true);
    return card;
}

void FlipCard(engine::Node* card, std::int32_t id, float seconds, float back_seconds, std::function<void()> turned) {
    if (!card) return;
    engine::Ref<engine::Node> ref(card);
    engine::Tweens::LocalRotate(card, {0, 90, 0}, seconds)
        .OnComplete([ref, id, back_seconds, turned = std::move(turned)] {
            // The face changes here, at 90 degrees, when the card stands edge-on and the swap
            // cannot be seen. If the card has gone, `turned` does not run either, so nothing
            // essential may depend on it.
            engine::Node* flipped = ref.Get();
            if (!flipped) return;
            ShowCardFace(flipped, id);
            auto rest = engine::Tweens::LocalRotate(flipped, {0, 0, 0}, back_seconds);
            if (turned) rest.OnComplete(turned);
        });
}

engine::Node* FlyBack(const engine::Node& back, const engine::Node& target, float seconds) {
    return FlyCopy(back, target, seconds);
}

engine::Node* FlyCopy(const engine::Node& view, const engine::Node& target, float seconds,
                      std::function<void()> arrived) {
    // The copy joins the view's own parent, and the view itself stays where it is.
    engine::Node* copy = view.Clone(view.Parent());
    copy->SetActive(true);
    engine::Tweens::Pivot(copy, target.Pivot(), seconds);
    engine::Tweens::Position(copy, target.WorldPosition(), seconds)
        .OnComplete([ref = engine::Ref<engine::Node>(copy), arrived = std::move(arrived)] {
            engine::Destroy(ref.Get());
            if (arrived) arrived();
        });
    return copy;
}

}  // namespace tables
