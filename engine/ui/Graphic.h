#pragma once

// Graphic: the base of everything that draws (Image, Text). A graphic has a
// colour and, when its raycast target is on, catches pointer hits over its
// node's rectangle (see engine/Input.h).

#include <string>
#include <string_view>

#include "engine/Binder.h"
#include "engine/Component.h"
#include "engine/Math.h"

namespace engine {

class Graphic : public Component {
  public:
    // Named in layout errors about a reference to any kind of graphic.
    static constexpr std::string_view kTypeName = "Graphic";

    engine::Color Color() const { return color_; }
    void SetColor(engine::Color color) { color_ = color; }
    float Alpha() const { return color_.a; }
    void SetAlpha(float alpha) { color_.a = alpha; }
    // The alpha the renderer uses: the colour's alpha times every enclosing CanvasGroup's.
    float EffectiveAlpha() const;

    // True when this graphic catches pointer hits.
    bool RaycastTarget() const { return raycast_target_; }
    void SetRaycastTarget(bool on) { raycast_target_ = on; }

    // Named material or shader effect ("" for the default); the renderer interprets it.
    const std::string& Material() const { return material_; }
    void SetMaterial(std::string material) { material_ = std::move(material); }

    // True when the renderer should draw it (enabled and active) and it is not fully transparent.
    bool IsVisible() const;

  protected:
    Graphic() = default;
    // Declares "color", "raycastTarget" and "material".
    void BindGraphic(Binder& b);

    engine::Color color_ = engine::Color::White();
    bool raycast_target_ = true;
    std::string material_;
};

}  // namespace engine
