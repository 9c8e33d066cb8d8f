/*
 * Moves nodes with the pointer by writing world positions, and sets how far a finger must travel
 * before a drag counts. In WindowDrag a press claims the shared LoadingControl::isDragging
 * together with holding_, Follow turns later pointer positions into a clamped point plus the
 * stored offset, and LetGo gives both flags back; release, disable and destroy all end there. The
 * clamping and threshold rules depend on their arguments alone, while file-local helpers supply
 * the screen size and convert between pixels and canvas units. MinigameDrag and utility::UIDrag
 * use neither the shared flag nor a carrier.
 */
#include "shell/FloatingDrag.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "engine/Binder.h"
#include "engine/Log.h"
#include "engine/Node.h"
#include "engine/World.h"
#include "shell/LoadingControl.h"

namespace shell {
namespace {

engine::Vec2 Screen() { return {engine::kReferenceWidth, engine::kReferenceHeight}; }

// Whether a component below `top` (from `hit` up, `top` itself excluded)
// takes the drags of a press on `hit`: a list, a chart, the Tai Xiu bowl.
bool InnerControlTakesDrag(const engine::Node* hit, const engine::Node* top) {
    // The walk stops before `top` because the window handle there is a DragHandler itself;
    // including it would make every press look taken. Disabled handlers and those refusing pointer
    // events do not count.
    for (const engine::Node* node = hit; node && node != top; node = node->Parent()) {
        for (const auto& component : node->Components()) {
            auto* handler = dynamic_cast<const engine::DragHandler*>(component.get());
            if (handler && component->IsActiveAndEnabled() && handler->AcceptsPointerEvents())
                return true;
        }
    }
    return false;
}

}  // namespace

// On a screen 1000 high with a margin of 100, y = 1000 becomes 900 and y = 0 becomes 100, while y
// = 950 stays, so the margin applies just to points that reached the edge. The side tests are
// strict: x exactly on an edge is kept.
engine::Vec2 KeepCarrierOnScreen(engine::Vec2 pointer, engine::Vec2 screen, engine::Vec2 margin) {
    engine::Vec2 point = pointer;
    if (point.y >= screen.y) point.y = screen.y - margin.y;
    if (point.y <= 0) point.y = margin.y;
    if (point.x > screen.x) point.x = screen.x - margin.x;
    if (point.x < 0) point.x = margin.x;
    return point;
}

// A drop at y = 1000 on a screen 1000 high, with an item 200 high, lands at 998. The point tested
// is the node's position, not its outline, so part of the item may still hang over the edge.
engine::Vec2 KeepItemOnScreen(engine::Vec2 drop, engine::Vec2 screen, engine::Vec2 size) {
    engine::Vec2 point = drop;
    if (point.y >= screen.y) point.y = screen.y - 0.01f * size.y;
    if (point.y < 0) point.y = 0.01f * size.y;
    if (point.x > screen.x) point.x = screen.x - 0.01f * size.x;
    if (point.x < 0) point.x = 0.01f * size.x;
    return point;
}

// The added blank lets one search cover both cases: "Body" and "Body (1)" match, "BodyText" does
// not. The start is not anchored, so "MainBody" matches too.
bool IsBodyElement(std::string_view name) {
    // "Body" followed by a blank, or by the end of the name.
    return (std::string(name) + " ").find("Body ") != std::string::npos;
}

// Multiplies before dividing to keep the integer fraction: 6 * 320 / 210 gives 9, whereas 320 /
// 210 first would give 1 and leave 6. A density below the base lowers the threshold, and a base of
// zero or less returns it unscaled.
int CorrectedDragThreshold(int base_threshold, int dpi, int base_ppi) {
    if (base_ppi <= 0) return base_threshold;
    return base_threshold * dpi / base_ppi;
}

// 160 dpi is the neutral density: a threshold of 10 becomes 20 at 320 dpi, and at 80 dpi the
// scaled 5 loses to the original 10.
int DensityDragThreshold(int threshold, float dpi) {
    const int scaled = static_cast<int>(dpi * static_cast<float>(threshold) / 160.0f);
    return std::max(threshold, scaled);
}

// ---- carriers ----

engine::Vec2 DragCarrier::Margins() const { return GetNode().Size(); }

// ---- window handles ----

void WindowDrag::Bind(engine::Binder& b) {
    b.Ref("fatherDrag", fatherDrag_);
    b.Value("margin", margin_);
}

// A layout node without a DragCarrier component falls through to the class's carrier. The result
// can be null, so callers test it.
DragCarrier* WindowDrag::Carrier() const {
    if (engine::Node* node = fatherDrag_.Get()) {
        if (auto* carrier = node->GetComponent<DragCarrier>()) return carrier;
    }
    return ClassCarrier();
}

void WindowDrag::OnPointerDown(const engine::PointerEvent& event) {
    // All refusals come before the first change, so a rejected press leaves the shared flag, the
    // sibling order and the carrier as they were.
    if (holding_ || LoadingControl::isDragging) return;
    if (InnerControlTakesDrag(event.hit, &GetNode())) return;
    if (!MayGrab(event)) return;
    LoadingControl::isDragging = true;
    holding_ = true;
    pointer_id_ = event.pointer_id;
    const engine::Vec3 at = GetNode().WorldPosition();
    // Window minus finger: a window at (500, 300) pressed at (520, 340) stores (-20, -40), and
    // Follow adds that back to the carried point.
    offset_ = {at.x - event.canvas_position.x, at.y - event.canvas_position.y};
    GetNode().SetSiblingIndex(LoadingControl::MAX_SIBLING_INDEX);
    if (DragCarrier* carrier = Carrier()) {
        carrier->GetNode().SetActive(true);
        carrier->GetNode().SetWorldPosition({event.canvas_position.x, event.canvas_position.y, 0});
        carrier->canDrag = true;
    }
}

void WindowDrag::OnDrag(const engine::PointerEvent& event) {
    if (holding_ && event.pointer_id == pointer_id_) Follow(event.canvas_position);
}

void WindowDrag::OnPointerUp(const engine::PointerEvent& event) {
    // Only the finger that grabbed the window drops it; any other release
    // that reaches this handle leaves the drag alone.
    if (!holding_ || event.pointer_id != pointer_id_) return;
    // Must precede LetGo, which hides the carrier. A plain tap skips it, since clamping a tap near
    // the edge would shift the window.
    if (event.dragging) Follow(event.canvas_position);
    LetGo();
    GetNode().SetSiblingIndex(LoadingControl::MAX_SIBLING_INDEX);
}

void WindowDrag::Follow(engine::Vec2 pointer) {
    DragCarrier* carrier = Carrier();
    // Both the carrier and the window are placed from the clamped point, so the window stops with
    // the carrier; its own edges are not checked and may leave the screen.
    const engine::Vec2 margins = carrier ? carrier->Margins() : engine::Vec2{margin_, margin_};
    const engine::Vec2 point = KeepCarrierOnScreen(pointer, Screen(), margins);
    if (carrier) carrier->GetNode().SetWorldPosition({point.x, point.y, 0});
    const engine::Vec3 at = GetNode().WorldPosition();
    GetNode().SetWorldPosition({point.x + offset_.x, point.y + offset_.y, at.z});
}

void WindowDrag::OnDisable() {
    // The test matters because isDragging is shared: hiding an idle window must not clear the flag
    // while another handle holds it.
    if (holding_) LetGo();
}

void WindowDrag::OnDestroy() {
    if (holding_) LetGo();
}

void WindowDrag::LetGo() {
    holding_ = false;
    LoadingControl::isDragging = false;
    if (DragCarrier* carrier = Carrier()) {
        carrier->canDrag = false;
        carrier->GetNode().SetActive(false);
    }
}

void MainDrag::Bind(engine::Binder& b) {
    // The base call binds `fatherDrag` and `margin`; without it this handle would ignore both
    // layout fields.
    WindowDrag::Bind(b);
    b.Ref("gojTrack", gojTrack_);
}

bool MainDrag::MayGrab(const engine::PointerEvent& event) const {
    const engine::Node* track = gojTrack_.Get();
    if (!track || !track->ActiveInHierarchy()) return true;
    return event.hit && IsBodyElement(event.hit->Name());
}

// ---- grab points ----

void SetPivotInPlace(engine::Node& node, engine::Vec2 pivot) {
    // Measures the bottom-left corner before and after the pivot change and moves the node back by
    // the difference: a corner going from x = 400 to 480 shifts the node by -80.
    const engine::Vec2 corner = node.LocalToWorld(node.LocalRect().min);
    node.SetPivot(pivot);
    const engine::Vec2 moved = node.LocalToWorld(node.LocalRect().min);
    const engine::Vec3 at = node.WorldPosition();
    node.SetWorldPosition({at.x + corner.x - moved.x, at.y + corner.y - moved.y, at.z});
}

void GrabPoint::OnPointerDown(const engine::PointerEvent&) {
    engine::Node* group = GetNode().Parent();
    // Expects the order window, group, grab point; with either ancestor absent the press does
    // nothing.
    engine::Node* window = group ? group->Parent() : nullptr;
    if (!window) return;
    SetPivotInPlace(*window, Point());
    group->SetActive(false);
}

// ---- drag-to-move ----

void MinigameDrag::OnBeginDrag(const engine::PointerEvent&) {}

// Puts the node's position right at the finger with no grab offset, and does not clamp until
// OnEndDrag.
void MinigameDrag::OnDrag(const engine::PointerEvent& event) {
    const engine::Vec3 at = GetNode().WorldPosition();
    GetNode().SetWorldPosition({event.canvas_position.x, event.canvas_position.y, at.z});
}

void MinigameDrag::OnEndDrag(const engine::PointerEvent&) {
    const engine::Vec3 at = GetNode().WorldPosition();
    const engine::Vec2 kept = KeepItemOnScreen({at.x, at.y}, Screen(), GetNode().Size());
    GetNode().SetWorldPosition({kept.x, kept.y, at.z});
}

// ---- drag-to-move of one rectangle ----

namespace utility {

void UIDrag::Bind(engine::Binder& b) {
    b.Ref("controlAreaRect", controlAreaRect_);
}

// The offset is taken at the press, not where the drag threshold was passed,
// so the node stays under the finger where it was grabbed.
void UIDrag::OnBeginDrag(const engine::PointerEvent& event) {
    const engine::Vec3 at = GetNode().WorldPosition();
    // Finger minus node, the opposite sign to WindowDrag's offset, which is why OnDrag subtracts
    // it.
    grabOffset_ = {event.press_canvas_position.x - at.x, event.press_canvas_position.y - at.y};
}

void UIDrag::OnDrag(const engine::PointerEvent& event) {
    const engine::Vec3 at = GetNode().WorldPosition();
    GetNode().SetWorldPosition(
        {event.canvas_position.x - grabOffset_.x, event.canvas_position.y - grabOffset_.y, at.z});
    const engine::Node* area = controlAreaRect_.Get();
    if (area && !area->ContainsWorldPoint(event.canvas_position)) {
        engine::Log::Debug("=========== Keo ra ngoai roi !!!!!!!!!!!");
    }
}

void UIDrag::OnEndDrag(const engine::PointerEvent&) {}

}  // namespace utility

// ---- drag threshold ----
//
// The input system's threshold is in canvas units; the density rules work in
// screen pixels, so the result is divided by the canvas scale. A screen whose
// density the platform does not report keeps the threshold it has.

namespace {

void SetThresholdInPixels(engine::World& world, int pixels) {
    const float scale = world.CanvasScale();
    // 12 pixels at a canvas scale of 2 become 6 canvas units; a scale that is not positive would
    // make the division meaningless, so the pixels go in as they are.
    world.Input().SetDragThreshold(scale > 0 ? static_cast<float>(pixels) / scale
                                             : static_cast<float>(pixels));
}

int ThresholdInPixels(engine::World& world) {
    // Rounds rather than truncates, so a product such as 11.9999 from the float conversion reads
    // as 12, not 11.
    return static_cast<int>(std::lround(world.Input().DragThreshold() * world.CanvasScale()));
}

}  // namespace

void DragCorrector::Bind(engine::Binder& b) {
    b.Value("baseTH", baseTH_);
    b.Value("basePPI", basePPI_);
}

void DragCorrector::Start() {
    const float dpi = GetWorld().Input().ScreenDpi();
    // Returning here also leaves dragTH_ at 0, so dragTH() reports 0 when no density is known.
    if (dpi <= 0) return;
    dragTH_ = CorrectedDragThreshold(baseTH_, static_cast<int>(dpi), basePPI_);
    SetThresholdInPixels(GetWorld(), dragTH_);
}

void DragThresholdUtil::Start() {
    const float dpi = GetWorld().Input().ScreenDpi();
    if (dpi <= 0) return;
    // Starts from the threshold in force, unlike DragCorrector, which starts from its own base.
    // Running it again therefore scales the earlier result: 10 at 320 dpi gives 20, then 40.
    SetThresholdInPixels(GetWorld(), DensityDragThreshold(ThresholdInPixels(GetWorld()), dpi));
}

// ---- press handlers ----

void PressHandler::Bind(engine::Binder& b) { b.Listeners("OnPress", on_press_.Persistent()); }

void PressHandler::OnPointerDown(const engine::PointerEvent&) { on_press_.Invoke(); }

}  // namespace shell
