#pragma once

// LoopText: the lobby's endless headline ticker. Its items (the container's
// direct children, each with a text) move every frame; an item that has run
// past the visible window is moved behind the last item and, for a signed-in
// player, given a new headline. SparkLine: a straight line between two
// points, made of one object that is turned and stretched.

#include <string>
#include <vector>

#include "engine/Component.h"
#include "engine/Math.h"
#include "engine/Object.h"

namespace engine {
class ComponentRegistry;
class Node;
class Text;
}  // namespace engine

namespace lobby {

class LoopText : public engine::Behaviour {
    ENGINE_COMPONENT(LoopText)
  public:
    LoopText() = default;

    // Replaces the headlines (called after login with the ticker's lines).
    void OnLoginSuccess(std::vector<std::string> lines);
    // Sets `text` to a headline chosen at random, each line with the same
    // chance (a single headline is always that one).
    void changeTextContent(engine::Text* text) const;

    const std::vector<std::string>& Lines() const { return lines_; }

    // "maskPanel", "direction", "speed", "offset".
    void Bind(engine::Binder& b) override;
    void Update() override;

  protected:
    void Start() override;

  private:
    engine::Ref<engine::Node> maskPanel;
    engine::Vec2 direction{0, -1};
    engine::Vec2 speed{0, 100};
    engine::Vec2 offset{0, 0};
    std::vector<std::string> lines_;
    std::vector<engine::Ref<engine::Node>> items_;
};

// Puts `node` at `from`, turns it about the view axis by the angle between
// `to` - `from` and the right direction (negative when `to` lies lower),
// keeping its other two angles, and multiplies its x scale by the distance
// between the points over `unit_length` (the length the node has at x scale 1).
void TurnAndStretch(engine::Node& node, engine::Vec3 from, engine::Vec3 to, float unit_length);

class SparkLine : public engine::Component {
    ENGINE_COMPONENT(SparkLine)
  public:
    SparkLine() = default;

    // Puts the object at `from`, turns it about the view axis towards `to`
    // (keeping its other two angles) and multiplies its x scale by the
    // distance between the points.
    void Draw(engine::Vec3 from, engine::Vec3 to);
};

}  // namespace lobby
