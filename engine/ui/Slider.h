#pragma once

// Slider: a value between a minimum and a maximum, optionally in whole steps.
//
// Every setter keeps the value within [min, max] (rounded when whole numbers
// are on); changing min, max or whole numbers re-applies that. SetValue raises
// OnValueChanged when the value changed. A press or a drag on the slider sets
// the value from the pointer's place along its direction. The fill rectangle's
// and the handle's anchors follow the value.

#include <optional>
#include <string>
#include <string_view>

#include "engine/Node.h"
#include "engine/Object.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/WidgetEvent.h"

namespace engine {

class Node;

enum class SliderDirection { LeftToRight, RightToLeft, BottomToTop, TopToBottom };
std::optional<SliderDirection> ParseSliderDirection(std::string_view name);
std::string_view ToString(SliderDirection direction);

class Slider : public Selectable, public DragHandler, public InitializePotentialDragHandler {
    ENGINE_COMPONENT(Slider)
  public:
    Slider() = default;

    float Value() const { return value_; }
    void SetValue(float value) { Set(value, true); }
    void SetValueWithoutNotify(float value) { Set(value, false); }
    // The value as a fraction of the range: 0 at min, 1 at max (0 for an empty range).
    float NormalizedValue() const;
    void SetNormalizedValue(float fraction);

    float MinValue() const { return min_value_; }
    void SetMinValue(float min);
    float MaxValue() const { return max_value_; }
    void SetMaxValue(float max);
    bool WholeNumbers() const { return whole_numbers_; }
    void SetWholeNumbers(bool whole);
    SliderDirection Direction() const;
    void SetDirection(SliderDirection direction) { direction_ = std::string(ToString(direction)); }

    Node* FillRect() const { return fill_rect_.Get(); }
    void SetFillRect(Node* node) {
        fill_rect_ = node;
        UpdateVisuals();
    }
    Node* HandleRect() const { return handle_rect_.Get(); }
    void SetHandleRect(Node* node) {
        handle_rect_ = node;
        UpdateVisuals();
    }

    WidgetEvent<float>& OnValueChanged() { return on_value_changed_; }

    void OnPointerDown(const PointerEvent& event) override;
    void OnInitializePotentialDrag(const PointerEvent& event) override;
    void OnDrag(const PointerEvent& event) override;

    // "value", "minValue", "maxValue", "wholeNumbers", "direction", "fillRect", "handleRect",
    // "interactable", "targetGraphic", state colours, "onValueChanged".
    void Bind(Binder& b) override;

  protected:
    void Awake() override;

  private:
    void Set(float value, bool notify);
    float Clamp(float value) const;
    void SetFromPointer(Vec2 canvas_point);
    void UpdateVisuals();

    float min_value_ = 0.0f;
    float max_value_ = 1.0f;
    bool whole_numbers_ = false;
    float value_ = 0.0f;
    std::string direction_ = "leftToRight";
    Ref<Node> fill_rect_;
    Ref<Node> handle_rect_;
    WidgetEvent<float> on_value_changed_;
};

}  // namespace engine
