/*
 * Scrolls a content node inside a viewport by changing the content's anchored position. Bounds
 * measures both rectangles in the viewport's local space, the position and clamping code works out
 * a delta there, and MoveContent converts it for the content's parent. A drag runs through
 * OnBeginDrag, OnDrag and OnEndDrag, and dragging_ keeps LateUpdate from clamping in between.
 * NotifyIfChanged compares against last_reported_ and raises the event only when the normalized
 * position has moved.
 */
#include "engine/ui/ScrollRect.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <utility>

#include "engine/Binder.h"
#include "engine/Node.h"
#include "engine/ui/CanvasGroup.h"

namespace engine {
namespace {

constexpr std::array<std::pair<std::string_view, MovementType>, 3> kMovementTypes{{
    {"unrestricted", MovementType::Unrestricted},
    {"elastic", MovementType::Elastic},
    {"clamped", MovementType::Clamped},
}};

// Hidden lengths up to this count as nothing to scroll, which also keeps NormalizedPosition from
// dividing by almost zero.
constexpr float kEpsilon = 1e-3f;

// Returns a reference, so the loops over both axes can assign through it.
float& AlongAxis(Vec2& v, int axis) {
    return axis == 0 ? v.x : v.y;
}
float AlongAxis(const Vec2& v, int axis) {
    return axis == 0 ? v.x : v.y;
}

// `node`'s rectangle in the local space of `space`, as an axis-aligned box.
Rect RectIn(const Node& node, const Node& space) {
    const Rect local = node.LocalRect();
    // Applied right to left: from the node's space to the world, then into the target space.
    const Affine to_space = space.WorldTransform().Inverse() * node.WorldTransform();
    const Vec2 max = local.Max();
    // All four corners are needed because rotation moves the extremes: a 2 by 2 square turned by
    // 45 degrees has a box about 2.83 wide.
    const Vec2 corners[4] = {to_space.Apply(local.min), to_space.Apply({max.x, local.min.y}),
                             to_space.Apply(max), to_space.Apply({local.min.x, max.y})};
    Vec2 lo = corners[0], hi = corners[0];
    for (const Vec2& c : corners) {
        lo = {std::min(lo.x, c.x), std::min(lo.y, c.y)};
        hi = {std::max(hi.x, c.x), std::max(hi.y, c.y)};
    }
    return {lo, hi - lo};
}

}  // namespace

std::optional<MovementType> ParseMovementType(std::string_view name) {
    for (const auto& [key, value] : kMovementTypes) {
        if (key == name) return value;
    }
    return std::nullopt;
}

std::string_view ToString(MovementType type) {
    for (const auto& [key, value] : kMovementTypes) {
        if (value == type) return key;
    }
    return "elastic";
}

Node* ScrollRect::Viewport() const {
    if (Node* viewport = viewport_.Get()) return viewport;
    return &GetNode();
}

MovementType ScrollRect::GetMovementType() const {
    // The name is kept as text and parsed on each call; an unknown one counts as elastic.
    return ParseMovementType(movement_type_).value_or(MovementType::Elastic);
}

bool ScrollRect::Bounds(Rect& view, Rect& content) const {
    Node* content_node = content_.Get();
    if (!content_node) return false;
    Node* viewport = Viewport();
    view = viewport->LocalRect();
    content = RectIn(*content_node, *viewport);
    return true;
}

Vec2 ScrollRect::NormalizedPosition() const {
    Rect view, content;
    if (!Bounds(view, content)) return {0, 0};
    Vec2 out;
    for (int axis = 0; axis < 2; ++axis) {
        const float hidden = AlongAxis(content.size, axis) - AlongAxis(view.size, axis);
        const float offset = AlongAxis(view.min, axis) - AlongAxis(content.min, axis);
        if (hidden <= kEpsilon) {
            // With nothing hidden there is no fraction to compute, so the result only tells
            // whether the content starts before the view.
            AlongAxis(out, axis) = offset > kEpsilon ? 1.0f : 0.0f;
        } else {
            // A content of 300 in a view of 100 hides 200; starting 50 before the view gives 0.25.
            // The result leaves the range 0 to 1 while the content is pulled past an edge.
            AlongAxis(out, axis) = offset / hidden;
        }
    }
    return out;
}

void ScrollRect::SetNormalizedPosition(Vec2 position) {
    Rect view, content;
    if (!Bounds(view, content)) return;
    Vec2 delta;
    for (int axis = 0; axis < 2; ++axis) {
        float value = AlongAxis(position, axis);
        // NaN leaves this axis where it is.
        if (std::isnan(value)) continue;
        value = std::clamp(value, 0.0f, 1.0f);
        const float hidden = AlongAxis(content.size, axis) - AlongAxis(view.size, axis);
        if (hidden <= kEpsilon) continue;
        // The reverse of NormalizedPosition: with 200 hidden and the view starting at 0, a value
        // of 0.25 puts the content's start at -50.
        const float target_min = AlongAxis(view.min, axis) - value * hidden;
        AlongAxis(delta, axis) = target_min - AlongAxis(content.min, axis);
    }
    MoveContent(delta);
    NotifyIfChanged();
}

void ScrollRect::SetHorizontalNormalizedPosition(float x) {
    // The other axis is passed its current value, which SetNormalizedPosition clamps to 0 to 1 as
    // well.
    SetNormalizedPosition({x, NormalizedPosition().y});
}

void ScrollRect::SetVerticalNormalizedPosition(float y) {
    SetNormalizedPosition({NormalizedPosition().x, y});
}

void ScrollRect::MoveContent(Vec2 local_delta) {
    Node* content = content_.Get();
    if (!content || (local_delta.x == 0 && local_delta.y == 0)) return;
    // The delta is in the viewport's space; the anchored position is in the content's parent's.
    Vec2 world = Viewport()->WorldTransform().ApplyVector(local_delta);
    // A content without a parent is placed in world space, so the world delta fits as it is.
    Vec2 parent_delta = content->Parent()
                            ? content->Parent()->WorldTransform().Inverse().ApplyVector(world)
                            : world;
    content->SetAnchoredPosition(content->AnchoredPosition() + parent_delta);
}

void ScrollRect::ClampContent() {
    Rect view, content;
    if (!Bounds(view, content)) return;
    Node* content_node = content_.Get();
    Vec2 delta;
    for (int axis = 0; axis < 2; ++axis) {
        if (!(axis == 0 ? horizontal_ : vertical_)) continue;
        const float view_min = AlongAxis(view.min, axis), view_size = AlongAxis(view.size, axis);
        const float content_min = AlongAxis(content.min, axis),
                    content_size = AlongAxis(content.size, axis);
        // Stays the target when the content covers the view on both sides, which makes the delta
        // 0.
        float target = content_min;
        if (content_size < view_size) {
            // A short content rests where its pivot puts it (a top pivot: at the top).
            target = view_min + (view_size - content_size) * AlongAxis(content_node->Pivot(), axis);
        } else if (content_min > view_min) {
            // A gap at the start: with the view at 0 to 100 and the content at 20 to 320, the
            // content moves back to 0.
            target = view_min;
        } else if (content_min + content_size < view_min + view_size) {
            // A gap at the end: a content at -250 to 50 in a view of 0 to 100 gets the target 100
            // - 300 = -200, so its end lands on 100.
            target = view_min + view_size - content_size;
        }
        AlongAxis(delta, axis) = target - content_min;
    }
    MoveContent(delta);
}

void ScrollRect::NotifyIfChanged() {
    if (!content_.Get()) return;
    const Vec2 now = NormalizedPosition();
    // The tolerance keeps rounding noise from raising an event every frame.
    if (last_reported_ && std::fabs(last_reported_->x - now.x) < 1e-5f &&
        std::fabs(last_reported_->y - now.y) < 1e-5f) {
        return;
    }
    const bool first = !last_reported_;
    last_reported_ = now;
    // The first call only stores the reference position; there is no earlier one to have changed
    // from.
    if (!first) on_value_changed_.Invoke(now);
}

bool ScrollRect::IsActiveForInput() const {
    return IsActiveAndEnabled() && content_.Get() && CanvasGroup::AllowsInteraction(GetNode());
}

void ScrollRect::OnInitializePotentialDrag(const PointerEvent&) {}

void ScrollRect::OnBeginDrag(const PointerEvent& event) {
    if (!IsActiveForInput()) return;
    NotifyIfChanged();  // the position before the drag is the reference
    dragging_ = true;
    // From the press, so the content moves by the pointer's whole travel.
    drag_start_pointer_ = Viewport()->WorldToLocal(event.press_canvas_position);
    drag_start_content_ = content_->AnchoredPosition();
}

void ScrollRect::OnDrag(const PointerEvent& event) {
    // Input can be withdrawn in the middle of a drag; the moves are then ignored, but OnEndDrag
    // still closes the drag.
    if (!dragging_ || !IsActiveForInput()) return;
    Vec2 delta = Viewport()->WorldToLocal(event.canvas_position) - drag_start_pointer_;
    if (!horizontal_) delta.x = 0;
    if (!vertical_) delta.y = 0;
    // Start from where the drag began so rounding never accumulates.
    content_->SetAnchoredPosition(drag_start_content_);
    MoveContent(delta);
    // Only the clamped type holds the edges during the drag. Elastic content may be pulled past
    // them and is put back when the drag ends.
    if (GetMovementType() == MovementType::Clamped) ClampContent();
    NotifyIfChanged();
}

void ScrollRect::OnEndDrag(const PointerEvent&) {
    if (!dragging_) return;
    dragging_ = false;
    if (GetMovementType() != MovementType::Unrestricted) ClampContent();
    NotifyIfChanged();
    // Raised last, so listeners find the content already clamped and the change reported.
    on_end_drag_.Invoke();
}

void ScrollRect::OnDisable() {
    // Ends the drag without raising the end event; an OnEndDrag that comes later returns at its
    // first test.
    dragging_ = false;
}

void ScrollRect::LateUpdate() {
    // Repeated each frame because the content or viewport may have changed size since the last
    // one. It is skipped during a drag, where it would undo the elastic overshoot.
    if (!dragging_ && GetMovementType() != MovementType::Unrestricted) ClampContent();
    // Also picks up moves made directly on the content node, outside this component.
    NotifyIfChanged();
}

void ScrollRect::Bind(Binder& b) {
    b.Ref("content", content_);
    b.Ref("viewport", viewport_);
    b.Value("horizontal", horizontal_);
    b.Value("vertical", vertical_);
    b.Value("movementType", movement_type_);
    b.Listeners("onValueChanged", on_value_changed_.Persistent());
    b.Listeners("onEndDrag", on_end_drag_.Persistent());
}

}  // namespace engine
