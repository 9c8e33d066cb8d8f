#pragma once

// Mask: clips its node's descendants to its node's rectangle, for drawing and
// for pointer hits.

#include <optional>

#include "engine/Component.h"
#include "engine/Math.h"

namespace engine {

class Binder;
class Node;

class Mask : public Component {
    ENGINE_COMPONENT(Mask)
  public:
    Mask() = default;

    // The clip rectangle in canvas space: the node's rectangle (its bounds when rotated).
    Rect ClipRect() const;
    // Whether the mask's own graphic is drawn (off: it only clips).
    bool ShowMaskGraphic() const { return show_mask_graphic_; }
    void SetShowMaskGraphic(bool show) { show_mask_graphic_ = show; }

    // The intersection of the enabled masks above `node` (not its own), in canvas
    // space; null when nothing clips it. An empty intersection has size 0.
    static std::optional<Rect> ClipFor(const Node& node);
    // True when a canvas point is inside every enabled mask above `node`.
    static bool PassesClip(const Node& node, Vec2 canvas_point);

    // "showMaskGraphic".
    void Bind(Binder& b) override;

  private:
    bool show_mask_graphic_ = true;
};

}  // namespace engine
