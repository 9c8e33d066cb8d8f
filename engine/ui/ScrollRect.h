#pragma once

// ScrollRect: a viewport over a larger content node that the pointer drags.
//
// The normalised position is the content's place within its scrollable range:
// x 0 shows the left end and 1 the right end, y 0 the bottom and 1 the top. A
// content no larger than the viewport along an axis has nothing to scroll
// (its position along that axis reads 0 or 1 by which edge it sits past, and
// setting it changes nothing). Setting the position clamps it to [0, 1].
//
// Dragging moves the content with the pointer along the enabled axes. Movement
// types: "clamped" keeps the content within range while dragging, "elastic"
// (default) lets it go past during the drag and puts it back in range when the
// drag ends, "unrestricted" never limits it. There is no inertia: the content
// stops where the drag ends, which keeps the behaviour frame-independent.
//
// OnValueChanged runs whenever the position changes: at once for a change made
// through this component, in LateUpdate for content moved by other code.
// OnEndDrag runs when a drag on the view ends.

#include <optional>
#include <string>
#include <string_view>

#include "engine/Component.h"
#include "engine/Input.h"
#include "engine/Math.h"
#include "engine/Node.h"
#include "engine/Object.h"
#include "engine/ui/WidgetEvent.h"

namespace engine {

class Node;

enum class MovementType { Unrestricted, Elastic, Clamped };
std::optional<MovementType> ParseMovementType(std::string_view name);
std::string_view ToString(MovementType type);

class ScrollRect : public Behaviour,
                   public InitializePotentialDragHandler,
                   public BeginDragHandler,
                   public DragHandler,
                   public EndDragHandler {
    ENGINE_COMPONENT(ScrollRect)
  public:
    ScrollRect() = default;

    Node* Content() const { return content_.Get(); }
    void SetContent(Node* content) { content_ = content; }
    // The visible window; its own node when none is set.
    Node* Viewport() const;
    void SetViewport(Node* viewport) { viewport_ = viewport; }
    bool Horizontal() const { return horizontal_; }
    void SetHorizontal(bool on) { horizontal_ = on; }
    bool Vertical() const { return vertical_; }
    void SetVertical(bool on) { vertical_ = on; }
    MovementType GetMovementType() const;
    void SetMovementType(MovementType type) { movement_type_ = std::string(ToString(type)); }

    Vec2 NormalizedPosition() const;
    void SetNormalizedPosition(Vec2 position);
    float HorizontalNormalizedPosition() const { return NormalizedPosition().x; }
    void SetHorizontalNormalizedPosition(float x);
    float VerticalNormalizedPosition() const { return NormalizedPosition().y; }
    void SetVerticalNormalizedPosition(float y);
    bool IsDragging() const { return dragging_; }
    // Kept for callers that stop a fling; without inertia there is nothing to stop.
    void StopMovement() {}

    WidgetEvent<Vec2>& OnValueChanged() { return on_value_changed_; }
    WidgetEvent<>& OnEndDrag() { return on_end_drag_; }

    void OnInitializePotentialDrag(const PointerEvent& event) override;
    void OnBeginDrag(const PointerEvent& event) override;
    void OnDrag(const PointerEvent& event) override;
    void OnEndDrag(const PointerEvent& event) override;

    // "content", "viewport", "horizontal", "vertical", "movementType", "onValueChanged",
    // "onEndDrag".
    void Bind(Binder& b) override;

  protected:
    void LateUpdate() override;
    void OnDisable() override;

  private:
    // Content and viewport bounds in the viewport's local space.
    bool Bounds(Rect& view, Rect& content) const;
    void MoveContent(Vec2 local_delta);
    // Moves the content back into range along the enabled axes.
    void ClampContent();
    void NotifyIfChanged();
    bool IsActiveForInput() const;

    Ref<Node> content_;
    Ref<Node> viewport_;
    bool horizontal_ = true;
    bool vertical_ = true;
    std::string movement_type_ = "elastic";
    WidgetEvent<Vec2> on_value_changed_;
    WidgetEvent<> on_end_drag_;

    bool dragging_ = false;
    Vec2 drag_start_pointer_;  // viewport-local
    Vec2 drag_start_content_;  // content anchored position
    std::optional<Vec2> last_reported_;
};

}  // namespace engine
