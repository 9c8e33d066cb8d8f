/*
 * Moves a row of text items across a mask and reuses them, so a few nodes make an endless ticker.
 * Start orders the items from left to right, and Update relies on that order: it tests only the
 * front item and sends it behind the back one. Lines handed over after login appear as items are
 * recycled, not at once. TurnAndStretch is separate geometry, used by SparkLine.
 */
#include "lobby/LoopText.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "core/SessionData.h"
#include "engine/Binder.h"
#include "engine/Node.h"
#include "engine/Random.h"
#include "engine/World.h"
#include "engine/ui/Text.h"

namespace lobby {

void LoopText::Bind(engine::Binder& b) {
    b.Ref("maskPanel", maskPanel);
    b.Value("direction", direction);
    b.Value("speed", speed);
    b.Value("offset", offset);
}

void LoopText::OnLoginSuccess(std::vector<std::string> lines) {
    lines_ = std::move(lines);
}

void LoopText::changeTextContent(engine::Text* text) const {
    // Without lines the item keeps the text it already shows.
    if (!text || lines_.empty()) return;
    // Every line has the same chance, the last one included.
    const int index = engine::Random::Range(0, static_cast<int>(lines_.size()));
    // Headlines come from the server: shown as sent, never as mark-up.
    text->SetUntrustedText(lines_[static_cast<std::size_t>(index)]);
}

void LoopText::Start() {
    std::vector<engine::Node*> children;
    for (const auto& child : GetNode().Children()) children.push_back(child.get());
    std::stable_sort(children.begin(), children.end(), [](engine::Node* a, engine::Node* b) {
        return a->LocalPosition().x < b->LocalPosition().x;
    });
    items_.assign(children.begin(), children.end());
}

void LoopText::Update() {
    // Items whose node is gone are dropped first, so front and back below refer to living nodes.
    std::erase_if(items_, [](const engine::Ref<engine::Node>& item) { return !item; });
    const float dt = GetWorld().GetTime().DeltaTime();
    const engine::Vec3 step{speed.x * direction.x * dt, speed.y * direction.y * dt, 0};
    for (const auto& item : items_) item->SetLocalPosition(item->LocalPosition() + step);
    if (items_.empty()) return;

    engine::Node* first = items_.front().Get();
    engine::Node* mask = maskPanel.Get();
    if (!mask) return;
    const engine::Vec3 world = first->WorldPosition();
    // The front item is reused only when it lies left of the mask's position and outside its area;
    // one still approaching from the right is left alone.
    if (first->LocalPosition().x >= mask->LocalPosition().x ||
        mask->ContainsWorldPoint({world.x, world.y})) {
        return;
    }
    engine::Node* last = items_.back().Get();
    const float last_x = last->LocalPosition().x;
    if (core::SessionData::LoggedIn) {
        changeTextContent(first->GetComponentInChildren<engine::Text>(true));
    }
    const engine::Vec3 position = first->LocalPosition();
    // With the last item at x 500, 200 wide and no offset, the new x is 500 + 200 + 100 = 800.
    first->SetLocalPosition({last_x + offset.x + last->Size().x + 100, position.y, position.z});
    // The moved item becomes the back one, which restores the left-to-right order for the next
    // frame.
    std::rotate(items_.begin(), items_.begin() + 1, items_.end());
}

void TurnAndStretch(engine::Node& node, engine::Vec3 from, engine::Vec3 to, float unit_length) {
    node.SetWorldPosition(from);
    const float dx = to.x - from.x;
    const float dy = to.y - from.y;
    // The unsigned angle between the line and the x axis, 0 to 180 degrees.
    float angle = std::atan2(std::fabs(dy), dx) * 180.0f / std::numbers::pi_v<float>;
    // The sign restores the direction lost by fabs: a line going right and down equally gives 45,
    // then -45.
    if (from.y > to.y) angle = -angle;
    const engine::Vec3 euler = node.LocalEulerAngles();
    node.SetLocalEulerAngles({euler.x, euler.y, angle});
    const float distance = std::sqrt(dx * dx + dy * dy + (to.z - from.z) * (to.z - from.z));
    const engine::Vec3 scale = node.LocalScale();
    node.SetLocalScale({scale.x * distance / unit_length, scale.y, scale.z});
}

void SparkLine::Draw(engine::Vec3 from, engine::Vec3 to) {
    TurnAndStretch(GetNode(), from, to, 1.0f);
}

}  // namespace lobby
