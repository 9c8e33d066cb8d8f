/*
 * Translates image types and fill methods between layout names and enums, and finds sprite sizes
 * through one installed lookup. An Image stores both settings as text, the form Bind exposes, and
 * parses them whenever they are read. Awake reports unknown names, and the getters fall back to a
 * default for them.
 */
#include "engine/ui/Image.h"

#include <algorithm>
#include <array>
#include <utility>

#include "engine/Binder.h"
#include "engine/Log.h"
#include "engine/Node.h"

namespace engine {
namespace {

// Serves both parsing and ToString, so the two directions cannot disagree. Names must match
// exactly, including case.
constexpr std::array<std::pair<std::string_view, ImageType>, 4> kTypes{{
    {"simple", ImageType::Simple},
    {"sliced", ImageType::Sliced},
    {"tiled", ImageType::Tiled},
    {"filled", ImageType::Filled},
}};

constexpr std::array<std::pair<std::string_view, FillMethod>, 5> kMethods{{
    {"horizontal", FillMethod::Horizontal},
    {"vertical", FillMethod::Vertical},
    {"radial90", FillMethod::Radial90},
    {"radial180", FillMethod::Radial180},
    {"radial360", FillMethod::Radial360},
}};

Image::SpriteSizeLookup& SpriteSizes() {
    // One lookup shared by all images, built on first use, so it can be installed even during
    // another file's static initialisation.
    static Image::SpriteSizeLookup lookup;
    return lookup;
}

}  // namespace

void Image::SetSpriteSizeLookup(SpriteSizeLookup lookup) {
    SpriteSizes() = std::move(lookup);
}

std::optional<Vec2> Image::SpriteSize(std::string_view sprite) {
    // Calling an empty std::function throws, so the lookup is tested before use.
    if (!SpriteSizes() || sprite.empty()) return std::nullopt;
    return SpriteSizes()(sprite);
}

bool Image::SetNativeSize() {
    std::optional<Vec2> size = SpriteSize(ActiveSprite());
    if (!size) return false;
    GetNode().SetSize(*size);
    return true;
}

std::optional<ImageType> ParseImageType(std::string_view name) {
    for (const auto& [key, value] : kTypes) {
        if (key == name) return value;
    }
    return std::nullopt;
}

std::optional<FillMethod> ParseFillMethod(std::string_view name) {
    for (const auto& [key, value] : kMethods) {
        if (key == name) return value;
    }
    return std::nullopt;
}

std::string_view ToString(ImageType type) {
    for (const auto& [key, value] : kTypes) {
        if (value == type) return key;
    }
    // Reached only by a value outside the table; the name matches the fallback in Type().
    return "simple";
}

std::string_view ToString(FillMethod method) {
    for (const auto& [key, value] : kMethods) {
        if (value == method) return key;
    }
    return "radial360";
}

ImageType Image::Type() const {
    // An unknown name reads as Simple, while type_ keeps the text it was given.
    return ParseImageType(type_).value_or(ImageType::Simple);
}

FillMethod Image::GetFillMethod() const {
    return ParseFillMethod(fill_method_).value_or(FillMethod::Radial360);
}

// NaN is the one value not equal to itself, and std::clamp would pass it through. 1.5 and infinity
// both become 1.
void Image::SetFillAmount(float amount) {
    // NaN would poison every later computation with it; treat it as empty.
    fill_amount_ = amount == amount ? std::clamp(amount, 0.0f, 1.0f) : 0.0f;
}

void Image::Bind(Binder& b) {
    b.Value("sprite", sprite_);
    b.Value("overrideSprite", override_sprite_);
    BindGraphic(b);
    b.Value("type", type_);
    b.Value("fillMethod", fill_method_);
    b.Value("fillAmount", fill_amount_);
    b.Value("fillOrigin", fill_origin_);
    b.Value("fillClockwise", fill_clockwise_);
    b.Value("preserveAspect", preserve_aspect_);
}

void Image::Awake() {
    if (!ParseImageType(type_)) {
        Log::Warning("Image on \"" + GetNode().Path() + "\": unknown type \"" + type_ +
                     "\"; use simple, sliced, tiled or filled");
    }
    if (!ParseFillMethod(fill_method_)) {
        Log::Warning("Image on \"" + GetNode().Path() + "\": unknown fill method \"" +
                     fill_method_ +
                     "\"; use horizontal, vertical, radial90, radial180 or radial360");
    }
    // Bind writes the amount directly, so it goes through the setter here to be clamped.
    SetFillAmount(fill_amount_);
}

}  // namespace engine
