/*
 * Checks how a polyline gets its points, from layout text or from SetPoints, and how it maps them
 * to world space. Text points arrive through a binder while the node is still detached and are
 * parsed when the node joins the world, where a bad entry is logged and dropped without losing its
 * neighbours.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/Binder.h"
#include "engine/Log.h"
#include "engine/World.h"
#include "engine/ui/Polyline.h"

namespace engine {
namespace {

// Stands in for a layout: it answers the name "points" with a fixed list of strings and leaves
// other names untouched.
class PointsBinder : public Binder {
  public:
    explicit PointsBinder(std::vector<std::string> points) : points_(std::move(points)) {}

  protected:
    void BindValue(std::string_view name, ValueRef ref) override {
        if (name == "points") *std::get<std::vector<std::string>*>(ref) = points_;
    }

  private:
    std::vector<std::string> points_;
};

TEST(PolylineTest, ParsesPointsFromTheLayoutAndSkipsBadOnes) {
    struct Case {
        const char* text;
        bool ok;
        Vec2 point;
    };
    // The good cases show that spaces around the numbers are allowed. The bad ones cover a wrong
    // separator, a missing or non-numeric coordinate, a third value, and "inf", which common
    // number parsers accept.
    const Case cases[] = {{"1,2", true, {1, 2}}, {" -3.5 , 4 ", true, {-3.5f, 4}},
                          {"1;2", false, {}},    {"1,", false, {}},
                          {"x,2", false, {}},    {"1,2,3", false, {}},
                          {"inf,1", false, {}}};
    for (const Case& c : cases) {
        Vec2 point;
        EXPECT_EQ(ParsePoint(c.text, point), c.ok) << c.text;
        if (c.ok) {
            EXPECT_EQ(point, c.point) << c.text;
        }
    }

    World world;
    auto node = world.CreateDetachedNode("Line");
    auto* line = node->AddComponent<Polyline>();
    PointsBinder points({"0,0", "oops", "10,20"});
    line->Bind(points);
    // The capture starts after Bind and before Attach, so the message has to come from attaching.
    LogCapture log;
    world.Attach(std::move(node));
    EXPECT_EQ(line->Points(), (std::vector<Vec2>{{0, 0}, {10, 20}}));
    EXPECT_TRUE(log.Contains("\"oops\" is not \"x,y\""));
}

TEST(PolylineTest, PointsFollowTheNodeAndLetHitsThrough) {
    World world;
    Node* node = world.CreateNode("Line");
    node->SetLocalScale({2, 2, 1});
    auto* line = node->AddComponent<Polyline>();
    line->SetPoints({{0, 0}, {10, 5}});
    line->SetColor(Color{0, 1, 0, 1});
    line->SetWidth(-1);
    EXPECT_EQ(line->Width(), 0.0f);
    EXPECT_FALSE(line->RaycastTarget());

    Vec2 origin = node->LocalToWorld({0, 0});
    std::vector<Vec2> world_points = line->WorldPoints();
    ASSERT_EQ(world_points.size(), 2u);
    EXPECT_EQ(world_points[0], origin);
    // The node's scale of 2 doubles the local point (10, 5) to an offset of (20, 10) from the
    // origin.
    EXPECT_EQ(world_points[1], origin + Vec2(20, 10));

    Node* copy = node->Clone();
    auto* cloned = copy->GetComponent<Polyline>();
    EXPECT_EQ(cloned->Points(), line->Points());
    EXPECT_EQ(cloned->Color(), (Color{0, 1, 0, 1}));
}

}  // namespace
}  // namespace engine
