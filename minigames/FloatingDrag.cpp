/*
 * Lets a floating element be dragged over the screen, one drag at a time through the shared flag
 * isDragging. The press notes what was hit, the start of the drag decides whether it counts and
 * stores the offset, and holding_ marks the one that must release the flag.
 */
#include "minigames/FloatingDrag.h"

#include <string>

#include "engine/Binder.h"
#include "engine/Node.h"
#include "shell/LoadingControl.h"

namespace minigames {

// With a height of 1000 and a margin of 50, a y of 1010 becomes 950, while 980 stays.
engine::Vec2 KeepCarrierOnScreen(engine::Vec2 pointer, engine::Vec2 screen, float margin) {
    engine::Vec2 point = pointer;
    if (point.y >= screen.y) point.y = screen.y - margin;
    if (point.y <= 0) point.y = margin;
    if (point.x > screen.x) point.x = screen.x - margin;
    if (point.x < 0) point.x = margin;
    return point;
}

// "Body" and "Main Body" match, "BodyText" does not.
bool IsBodyElement(std::string_view name) {
    // "Body" followed by a blank, or by the end of the name.
    return (std::string(name) + " ").find("Body ") != std::string::npos;
}

void MainDrag::Bind(engine::Binder& b) {
    b.Ref("gojTrack", gojTrack_);
    b.Value("margin", margin_);
}

void MainDrag::OnPointerDown(const engine::PointerEvent& event) {
    // No hit gives an empty name, which is not a body element.
    pressed_name_ = event.hit ? event.hit->Name() : std::string();
}

void MainDrag::OnBeginDrag(const engine::PointerEvent& event) {
    if (shell::LoadingControl::isDragging) return;
    if (engine::Node* track = gojTrack_.Get(); track && track->ActiveInHierarchy()) {
        // The element pressed: a control inside the window took the press
        // itself, or the window did and noted what lay under it.
        const std::string pressed = !event.pressed               ? std::string()
                                    : event.pressed == &GetNode() ? pressed_name_
                                                                  : event.pressed->Name();
        if (!IsBodyElement(pressed)) return;
    }
    shell::LoadingControl::isDragging = true;
    holding_ = true;
    const engine::Vec3 at = GetNode().WorldPosition();
    // Keeping this distance stops the element from jumping to the pointer.
    offset_ = {at.x - event.press_canvas_position.x, at.y - event.press_canvas_position.y};
}

void MainDrag::OnDrag(const engine::PointerEvent& event) {
    if (!holding_) return;
    const engine::Vec2 point = KeepCarrierOnScreen(
        event.canvas_position, {engine::kReferenceWidth, engine::kReferenceHeight}, margin_);
    const engine::Vec3 at = GetNode().WorldPosition();
    GetNode().SetWorldPosition({point.x + offset_.x, point.y + offset_.y, at.z});
}

void MainDrag::OnEndDrag(const engine::PointerEvent&) {
    if (!holding_) return;
    LetGo();
    GetNode().SetSiblingIndex(shell::LoadingControl::MAX_SIBLING_INDEX);
}

// A drag cut off by hiding would otherwise leave the flag set and block later drags.
void MainDrag::OnDisable() {
    if (holding_) LetGo();
}

void MainDrag::OnDestroy() {
    if (holding_) LetGo();
}

void MainDrag::LetGo() {
    holding_ = false;
    shell::LoadingControl::isDragging = false;
}

}  // namespace minigames
