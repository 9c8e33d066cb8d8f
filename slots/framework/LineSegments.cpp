/*
 * Makes win-line segments by cloning a template and stretching the clone between two nodes. Both
 * DrawLine overloads end in MakeSegment; the short one passes Panel as parent and no colour. The
 * returned node stays under its parent, and no list of segments is kept here.
 */
#include "slots/framework/LineSegments.h"

#include "engine/Binder.h"
#include "engine/ComponentRegistry.h"
#include "engine/Node.h"
#include "engine/ui/Image.h"
#include "lobby/LoopText.h"

namespace slots {

void DrawLine::Draw(engine::Vec3 from, engine::Vec3 to) {
    lobby::TurnAndStretch(GetNode(), from, to, kUnitLength);
}

void DrawLineEffect::Bind(engine::Binder& b) {
    b.Ref("Line", Line);
    b.Ref("Panel", Panel);
}

engine::Node* DrawLineEffect::DrawLine(const engine::Node* from, const engine::Node* to,
                                       engine::Node* parent, engine::Color colour) {
    return MakeSegment(from, to, parent, &colour);
}

engine::Node* DrawLineEffect::DrawLine(const engine::Node* from, const engine::Node* to) {
    return MakeSegment(from, to, Panel.Get(), nullptr);
}

engine::Node* DrawLineEffect::MakeSegment(const engine::Node* from, const engine::Node* to,
                                          engine::Node* parent, const engine::Color* colour) {
    // The slots:: prefix is needed: inside this class, plain DrawLine names the member functions,
    // not the type.
    const slots::DrawLine* line = Line.Get();
    if (!line || !from || !to || !parent) return nullptr;
    engine::Node* copy = line->GetNode().Clone(parent);
    copy->SetName(from->Name() + to->Name());
    // A null colour leaves the picture as the template has it.
    if (colour) {
        if (engine::Image* image = copy->GetComponent<engine::Image>()) image->SetColor(*colour);
    }
    if (slots::DrawLine* segment = copy->GetComponent<slots::DrawLine>()) {
        // Placed while still hidden and already under its parent, so the segment is first shown in
        // its final position.
        segment->Draw(from->WorldPosition(), to->WorldPosition());
    }
    copy->SetActive(true);
    return copy;
}

void RegisterLineSegmentComponents(engine::ComponentRegistry& registry) {
    registry.Register<DrawLine>();
    registry.Register<DrawLineEffect>();
}

}  // namespace slots
