#pragma once

// Polyline: a coloured line through a list of points, drawn by the renderer.
//
// The points are in the node's own space (origin at its pivot, y up), so a
// line moves, turns and scales with its node. `width` is the line's thickness
// in the same units; a looped line also joins the last point to the first.
// It is a Graphic (colour, canvas-group alpha, material) that, unlike an
// image, lets pointer hits through unless raycastTarget is set.
//
// A layout may give the points as "x,y" strings:
//   "points": ["-120,0", "0,40", "120,0"], "color": [1, 0.8, 0, 1], "width": 4

#include <string>
#include <vector>

#include "engine/Math.h"
#include "engine/ui/Graphic.h"

namespace engine {

class Polyline : public Graphic {
    ENGINE_COMPONENT(Polyline)
  public:
    Polyline() { raycast_target_ = false; }

    const std::vector<Vec2>& Points() const { return points_; }
    void SetPoints(std::vector<Vec2> points);
    // The points in world (canvas) space, through the node's transform.
    std::vector<Vec2> WorldPoints() const;

    float Width() const { return width_; }
    void SetWidth(float width);
    bool Loop() const { return loop_; }
    void SetLoop(bool loop) { loop_ = loop; }

    void Bind(Binder& b) override;

  protected:
    void Awake() override;
    // A clone has the same points, however they were set.
    void OnCloned(const Component& original) override;

  private:
    std::vector<std::string> point_specs_;  // from a layout, read at Awake
    std::vector<Vec2> points_;
    float width_ = 2;
    bool loop_ = false;
};

// "x,y" (spaces allowed around the numbers); false when it is not two finite numbers.
bool ParsePoint(const std::string& text, Vec2& point);

}  // namespace engine
