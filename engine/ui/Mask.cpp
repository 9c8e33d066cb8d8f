/*
 * Both functions climb from a node's parent towards the root, so a mask never clips its own node.
 * ClipFor folds the enabled masks it meets into one rectangle, while PassesClip asks each masked
 * node about the point and stops at the first refusal.
 */
#include "engine/ui/Mask.h"

#include <algorithm>

#include "engine/Binder.h"
#include "engine/Node.h"
#include "engine/ui/UiTypes.h"

namespace engine {

Rect Mask::ClipRect() const {
    return WorldRect(GetNode());
}

std::optional<Rect> Mask::ClipFor(const Node& node) {
    std::optional<Rect> clip;
    for (const Node* n = node.Parent(); n; n = n->Parent()) {
        for (Mask* mask : n->GetComponents<Mask>()) {
            if (!mask->Enabled()) continue;
            const Rect r = mask->ClipRect();
            if (!clip) {
                clip = r;
                continue;
            }
            const Vec2 lo{std::max(clip->min.x, r.min.x), std::max(clip->min.y, r.min.y)};
            const Vec2 hi{std::min(clip->Max().x, r.Max().x), std::min(clip->Max().y, r.Max().y)};
            // Masks spanning x 0 to 10 and 20 to 30 give lo.x 20 and hi.x 10; the width of -10
            // becomes 0.
            clip = Rect{lo, {std::max(0.0f, hi.x - lo.x), std::max(0.0f, hi.y - lo.y)}};
        }
    }
    return clip;
}

bool Mask::PassesClip(const Node& node, Vec2 canvas_point) {
    for (const Node* n = node.Parent(); n; n = n->Parent()) {
        for (Mask* mask : n->GetComponents<Mask>()) {
            if (mask->Enabled() && !n->ContainsWorldPoint(canvas_point)) return false;
        }
    }
    return true;
}

void Mask::Bind(Binder& b) {
    b.Value("showMaskGraphic", show_mask_graphic_);
}

}  // namespace engine
