/*
 * Multiplies the graphic's own alpha by its groups' to decide visibility, and binds the fields
 * that derived graphics share.
 */
#include "engine/ui/Graphic.h"

#include "engine/Node.h"
#include "engine/ui/CanvasGroup.h"

namespace engine {

float Graphic::EffectiveAlpha() const {
    return color_.a * CanvasGroup::EffectiveAlpha(GetNode());
}

bool Graphic::IsVisible() const {
    return IsActiveAndEnabled() && EffectiveAlpha() > 0;
}

void Graphic::BindGraphic(Binder& b) {
    b.Value("color", color_);
    b.Value("raycastTarget", raycast_target_);
    b.Value("material", material_);
}

}  // namespace engine
