#pragma once

// Straight line segments of the small slots' win lines. A DrawLine is one
// segment picture, 100 units long at x scale 1 and starting at its pivot;
// Draw turns and stretches it from one point to another. A DrawLineEffect
// makes such segments between two rectangles of the layout, each a copy of
// its `Line` template, named after the two rectangles.
//
//   effect->DrawLine(cellA, cellB, layer, engine::Color::FromRgba8(255, 200, 0));

#include <vector>

#include "engine/Component.h"
#include "engine/Math.h"
#include "engine/Object.h"

namespace engine {
class ComponentRegistry;
class Node;
}  // namespace engine

namespace slots {

class DrawLine : public engine::Component {
    ENGINE_COMPONENT(DrawLine)
  public:
    static constexpr float kUnitLength = 100.0f;
    DrawLine() = default;

    // At `from` (world), turned towards `to`, stretched to reach it.
    void Draw(engine::Vec3 from, engine::Vec3 to);
};

class DrawLineEffect : public engine::Component {
    ENGINE_COMPONENT(DrawLineEffect)
  public:
    DrawLineEffect() = default;
    void Bind(engine::Binder& b) override;

    // A shown segment from `from`'s position to `to`'s under `parent`, its
    // picture in `colour`; null without a template or a rectangle.
    engine::Node* DrawLine(const engine::Node* from, const engine::Node* to, engine::Node* parent,
                           engine::Color colour);
    // The same under `Panel`, in the template's own colour.
    engine::Node* DrawLine(const engine::Node* from, const engine::Node* to);

    engine::Ref<slots::DrawLine> Line;  // the hidden segment template
    engine::Ref<engine::Node> Panel;    // where segments go by default

  private:
    engine::Node* MakeSegment(const engine::Node* from, const engine::Node* to,
                              engine::Node* parent, const engine::Color* colour);
};

void RegisterLineSegmentComponents(engine::ComponentRegistry& registry);

}  // namespace slots
