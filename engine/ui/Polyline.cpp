/*
 * Turns the layout's "x,y" strings into points and keeps the width in range. Bind exposes the
 * strings as point_specs_; Awake parses them and passes the result to SetPoints, which empties the
 * strings, leaving points_ as the one source that WorldPoints reads.
 */
#include "engine/ui/Polyline.h"

#include <algorithm>
#include <charconv>
#include <cmath>

#include "engine/Binder.h"
#include "engine/Log.h"
#include "engine/Node.h"

namespace engine {
namespace {

bool ParseNumber(std::string_view text, float& value) {
    while (!text.empty() && text.front() == ' ') text.remove_prefix(1);
    while (!text.empty() && text.back() == ' ') text.remove_suffix(1);
    // The spaces are trimmed above because std::from_chars does not skip them.
    if (text.empty()) return false;
    auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    // The whole text must be used up, so "12px" fails. std::from_chars accepts "inf" and "nan",
    // which the last test refuses.
    return error == std::errc() && end == text.data() + text.size() && std::isfinite(value);
}

// Keeps a broken width from a layout or a caller from reaching the renderer.
constexpr float kMaxWidth = 1000.0f;

}  // namespace

bool ParsePoint(const std::string& text, Vec2& point) {
    std::size_t comma = text.find(',');
    if (comma == std::string::npos) return false;
    Vec2 parsed;
    std::string_view view(text);
    // The split is at the first comma, so "1,2,3" leaves "2,3" for y and fails. The caller's point
    // is written only after both halves parse.
    if (!ParseNumber(view.substr(0, comma), parsed.x) ||
        !ParseNumber(view.substr(comma + 1), parsed.y)) {
        return false;
    }
    point = parsed;
    return true;
}

void Polyline::OnCloned(const Component& original) {
    points_ = static_cast<const Polyline&>(original).points_;
}

void Polyline::Bind(Binder& b) {
    BindGraphic(b);
    b.Value("points", point_specs_);
    b.Value("width", width_);
    b.Value("loop", loop_);
}

void Polyline::Awake() {
    SetWidth(width_);
    // Without strings, the points set earlier by code or by cloning stay.
    if (point_specs_.empty()) return;
    std::vector<Vec2> points;
    for (const std::string& spec : point_specs_) {
        Vec2 point;
        if (!ParsePoint(spec, point)) {
            Log::Warning("Polyline on \"" + GetNode().Path() + "\": point \"" + spec +
                         "\" is not \"x,y\"; it is left out");
            continue;
        }
        points.push_back(point);
    }
    SetPoints(std::move(points));
}

void Polyline::SetPoints(std::vector<Vec2> points) {
    // Points set in code win over any still unread from the layout.
    point_specs_.clear();
    points_ = std::move(points);
}

std::vector<Vec2> Polyline::WorldPoints() const {
    Affine transform = GetNode().WorldTransform();
    std::vector<Vec2> out;
    out.reserve(points_.size());
    for (Vec2 point : points_) out.push_back(transform.Apply(point));
    return out;
}

void Polyline::SetWidth(float width) {
    width_ = std::isfinite(width) ? std::clamp(width, 0.0f, kMaxWidth) : 0.0f;
}

}  // namespace engine
