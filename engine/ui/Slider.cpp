/*
 * Holds a number within a range and translates between it, its fraction of that range and a place
 * on screen. Changes made through the setters or the pointer end up in Set, which clamps, stores,
 * moves the fill and handle anchors and then raises the event. Loading is the exception: Bind
 * writes the fields raw, and Awake brings them into line once.
 */
#include "engine/ui/Slider.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <utility>

#include "engine/Binder.h"
#include "engine/Log.h"
#include "engine/Node.h"

namespace engine {
namespace {

constexpr std::array<std::pair<std::string_view, SliderDirection>, 4> kDirections{{
    {"leftToRight", SliderDirection::LeftToRight},
    {"rightToLeft", SliderDirection::RightToLeft},
    {"bottomToTop", SliderDirection::BottomToTop},
    {"topToBottom", SliderDirection::TopToBottom},
}};

}  // namespace

std::optional<SliderDirection> ParseSliderDirection(std::string_view name) {
    for (const auto& [key, value] : kDirections) {
        if (key == name) return value;
    }
    return std::nullopt;
}

std::string_view ToString(SliderDirection direction) {
    for (const auto& [key, value] : kDirections) {
        if (value == direction) return key;
    }
    return "leftToRight";
}

SliderDirection Slider::Direction() const {
    // The direction is kept as the text from the layout and parsed on each call; an unknown name
    // counts as leftToRight.
    return ParseSliderDirection(direction_).value_or(SliderDirection::LeftToRight);
}

float Slider::Clamp(float value) const {
    // NaN would pass through std::clamp unchanged, and since it never equals itself, Set would see
    // a change on every call.
    if (std::isnan(value)) value = min_value_;
    // std::clamp requires lo <= hi, so the bounds are ordered first; a minimum above the maximum
    // is thus allowed.
    const float lo = std::min(min_value_, max_value_);
    const float hi = std::max(min_value_, max_value_);
    value = std::clamp(value, lo, hi);
    if (whole_numbers_) value = std::round(value);
    return value;
}

void Slider::Set(float value, bool notify) {
    value = Clamp(value);
    // Compares after clamping: with a range of 0 to 1 and a value of 1, setting 5 changes nothing
    // and raises no event.
    if (value == value_) return;
    value_ = value;
    UpdateVisuals();
    // Runs last, so a listener that reads the slider finds the new value and anchors in place.
    if (notify) on_value_changed_.Invoke(value_);
}

float Slider::NormalizedValue() const {
    if (max_value_ == min_value_) return 0.0f;
    // Also holds for a reversed range: with min 10, max 0 and value 7 it gives (7 - 10) / (0 - 10)
    // = 0.3.
    return std::clamp((value_ - min_value_) / (max_value_ - min_value_), 0.0f, 1.0f);
}

void Slider::SetNormalizedValue(float fraction) {
    SetValue(min_value_ + (max_value_ - min_value_) * fraction);
}

void Slider::SetMinValue(float min) {
    min_value_ = min;
    SetValue(value_);
    // Needed even when the value stays put, because Set returns early then. A value of 5 in 0 to
    // 10 sits at 0.5; raising the maximum to 20 moves it to 0.25.
    UpdateVisuals();
}

void Slider::SetMaxValue(float max) {
    max_value_ = max;
    SetValue(value_);
    UpdateVisuals();
}

void Slider::SetWholeNumbers(bool whole) {
    whole_numbers_ = whole;
    SetValue(value_);
}

void Slider::UpdateVisuals() {
    const float t = NormalizedValue();
    const SliderDirection direction = Direction();
    const bool vertical =
        direction == SliderDirection::BottomToTop || direction == SliderDirection::TopToBottom;
    const bool reversed =
        direction == SliderDirection::RightToLeft || direction == SliderDirection::TopToBottom;
    if (Node* fill = fill_rect_.Get()) {
        Vec2 min{0, 0}, max{1, 1};
        // The references pick the axis, so one branch serves both orientations. At t = 0.3 the
        // fill spans 0 to 0.3, or 0.7 to 1 when reversed; across the other axis it covers the full
        // extent.
        float& lo = vertical ? min.y : min.x;
        float& hi = vertical ? max.y : max.x;
        if (reversed) {
            lo = 1 - t;
        } else {
            hi = t;
        }
        fill->SetAnchors(min, max);
    }
    if (Node* handle = handle_rect_.Get()) {
        Vec2 min = handle->AnchorMin(), max = handle->AnchorMax();
        const float at = reversed ? 1 - t : t;
        if (vertical) {
            min = {0, at};
            max = {1, at};
        } else {
            min = {at, 0};
            max = {at, 1};
        }
        handle->SetAnchors(min, max);
    }
}

void Slider::SetFromPointer(Vec2 canvas_point) {
    // The handle moves within its parent (the handle's slide area); without a
    // handle the slider's own rectangle is the track.
    const Node* track = &GetNode();
    if (Node* handle = handle_rect_.Get(); handle && handle->Parent()) track = handle->Parent();
    const Rect rect = track->LocalRect();
    const Vec2 local = track->WorldToLocal(canvas_point);
    const SliderDirection direction = Direction();
    const bool vertical =
        direction == SliderDirection::BottomToTop || direction == SliderDirection::TopToBottom;
    const float size = vertical ? rect.size.y : rect.size.x;
    // A track without extent has no fraction to compute, so the value is left alone.
    if (size <= 0) return;
    float t = vertical ? (local.y - rect.min.y) / size : (local.x - rect.min.x) / size;
    t = std::clamp(t, 0.0f, 1.0f);
    // Mirrors the fraction as UpdateVisuals does, so the handle lands under the pointer. On a
    // track from -50 with width 100, local x 25 gives 0.75, or 0.25 for rightToLeft.
    if (direction == SliderDirection::RightToLeft || direction == SliderDirection::TopToBottom)
        t = 1 - t;
    SetNormalizedValue(t);
}

void Slider::OnPointerDown(const PointerEvent& event) {
    // The base records the press and takes the selection before the value changes.
    Selectable::OnPointerDown(event);
    if (!IsInteractable()) return;
    SetFromPointer(event.canvas_position);
}

void Slider::OnInitializePotentialDrag(const PointerEvent&) {}

void Slider::OnDrag(const PointerEvent& event) {
    if (!IsInteractable()) return;
    // Uses the pointer's absolute place, not its movement, so no error builds up over a long drag.
    SetFromPointer(event.canvas_position);
}

void Slider::Awake() {
    if (!ParseSliderDirection(direction_)) {
        Log::Warning("Slider on \"" + GetNode().Path() + "\": unknown direction \"" + direction_ +
                     "\"; use leftToRight, rightToLeft, bottomToTop or topToBottom");
    }
    // A layout sets the fields in any order; the value obeys the range once they are all in.
    value_ = Clamp(value_);
    // The value was assigned directly rather than through Set, so loading raises no
    // OnValueChanged.
    UpdateVisuals();
}

void Slider::Bind(Binder& b) {
    b.Value("minValue", min_value_);
    b.Value("maxValue", max_value_);
    b.Value("wholeNumbers", whole_numbers_);
    b.Value("value", value_);
    b.Value("direction", direction_);
    b.Ref("fillRect", fill_rect_);
    b.Ref("handleRect", handle_rect_);
    BindSelectable(b);
    b.Listeners("onValueChanged", on_value_changed_.Persistent());
}

}  // namespace engine
