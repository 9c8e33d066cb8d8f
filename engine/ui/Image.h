#pragma once

// Image: a sprite drawn into its node's rectangle.

#include <functional>
#include <optional>
#include <string>
#include <string_view>

#include "engine/ui/Graphic.h"

namespace engine {

enum class ImageType { Simple, Sliced, Tiled, Filled };
enum class FillMethod { Horizontal, Vertical, Radial90, Radial180, Radial360 };

std::optional<ImageType> ParseImageType(std::string_view name);    // "simple", "sliced", ...
std::optional<FillMethod> ParseFillMethod(std::string_view name);  // "horizontal", "radial360", ...
std::string_view ToString(ImageType type);
std::string_view ToString(FillMethod method);

class Image : public Graphic {
    ENGINE_COMPONENT(Image)
  public:
    Image() = default;
    explicit Image(std::string sprite) : sprite_(std::move(sprite)) {}

    // The sprite's name in the asset catalogue ("" draws a plain colour block).
    const std::string& Sprite() const { return sprite_; }
    void SetSprite(std::string sprite) { sprite_ = std::move(sprite); }
    // A sprite drawn instead of Sprite() while it is not empty.
    const std::string& OverrideSprite() const { return override_sprite_; }
    void SetOverrideSprite(std::string sprite) { override_sprite_ = std::move(sprite); }
    // What is drawn: the override sprite when set, else the sprite.
    const std::string& ActiveSprite() const {
        return override_sprite_.empty() ? sprite_ : override_sprite_;
    }

    ImageType Type() const;
    void SetType(ImageType type) { type_ = std::string(ToString(type)); }
    FillMethod GetFillMethod() const;
    void SetFillMethod(FillMethod method) { fill_method_ = std::string(ToString(method)); }
    // 0 (empty) to 1 (full); clamped. Only a Filled image shows it.
    float FillAmount() const { return fill_amount_; }
    void SetFillAmount(float amount);
    // Which edge or angle the fill starts from (0 = left / bottom / the method's first origin).
    int FillOrigin() const { return fill_origin_; }
    void SetFillOrigin(int origin) { fill_origin_ = origin; }
    bool FillClockwise() const { return fill_clockwise_; }
    void SetFillClockwise(bool clockwise) { fill_clockwise_ = clockwise; }

    bool PreserveAspect() const { return preserve_aspect_; }
    void SetPreserveAspect(bool preserve) { preserve_aspect_ = preserve; }

    // The size of a named sprite in reference pixels, from whoever loads the
    // sprites (the renderer installs one); null when unknown.
    using SpriteSizeLookup = std::function<std::optional<Vec2>(std::string_view sprite)>;
    static void SetSpriteSizeLookup(SpriteSizeLookup lookup);
    static std::optional<Vec2> SpriteSize(std::string_view sprite);
    // Sizes the node to the drawn sprite's own size. False, with the size
    // unchanged, when no lookup knows the sprite (as in headless runs).
    bool SetNativeSize();

    // "sprite", "overrideSprite", "color", "raycastTarget", "material", "type", "fillMethod",
    // "fillAmount", "fillOrigin", "fillClockwise", "preserveAspect".
    void Bind(Binder& b) override;

  protected:
    void Awake() override;

  private:
    std::string sprite_;
    std::string override_sprite_;
    std::string type_ = "simple";
    std::string fill_method_ = "radial360";
    float fill_amount_ = 1.0f;
    int fill_origin_ = 0;
    bool fill_clockwise_ = true;
    bool preserve_aspect_ = false;
};

}  // namespace engine
