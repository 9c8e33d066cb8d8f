/*
 * Measures UI nodes from their components and writes sizes and positions back to them, one axis at
 * a time. Measuring runs up the tree: a group asks its children for their sizes, and a child that
 * has a group of its own asks its children in turn. Placing runs down: a group sets its children's
 * rectangles, and the groups on those children then divide the room they were given. Measured
 * values are not kept between calls, so the nodes' current sizes are the state the passes share,
 * and the order of passes in RebuildLayout decides what each step reads. LateUpdate starts this
 * from the outermost layout node, so nested groups do not repeat the work.
 */
#include "engine/ui/LayoutGroup.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <utility>

#include "engine/Binder.h"
#include "engine/Log.h"
#include "engine/Node.h"
#include "engine/ui/Text.h"

namespace engine {
namespace {

float Along(Vec2 v, Axis axis) {
    return axis == Axis::Horizontal ? v.x : v.y;
}
void SetAlong(Vec2& v, Axis axis, float value) {
    (axis == Axis::Horizontal ? v.x : v.y) = value;
}

// The first enabled element on the node decides alone. Its unset values are not looked up in a
// second element; the callers go on to the group or text instead.
LayoutElement* ElementOf(const Node& node) {
    for (LayoutElement* element : node.GetComponents<LayoutElement>()) {
        if (element->Enabled()) return element;
    }
    return nullptr;
}

// Measuring and placing both pick the group through here, so the group that reports a node's size
// is also the one that arranges its children.
LayoutGroup* GroupOf(const Node& node) {
    for (LayoutGroup* group : node.GetComponents<LayoutGroup>()) {
        if (group->Enabled()) return group;
    }
    return nullptr;
}

// Puts `child` at `position` (measured from the parent's left or top edge
// inward) with `size` along one axis, anchored at the parent's upper-left corner.
void SetChildAlongAxis(Node& child, Axis axis, float position, float size) {
    // Only this axis's components are replaced in the anchors, size and position. The two axes are
    // placed in separate passes, and the second must keep what the first one wrote.
    Vec2 anchor_min = child.AnchorMin(), anchor_max = child.AnchorMax();
    // Horizontal positions grow from the left edge (anchor 0), while the top edge is anchor 1
    // because y points up. Both anchors go to the same point, so the size delta set below is the
    // full size and does not stretch with the parent.
    const float corner = axis == Axis::Horizontal ? 0.0f : 1.0f;
    SetAlong(anchor_min, axis, corner);
    SetAlong(anchor_max, axis, corner);
    child.SetAnchors(anchor_min, anchor_max);
    Vec2 size_delta = child.SizeDelta();
    SetAlong(size_delta, axis, size);
    child.SetSizeDelta(size_delta);
    Vec2 anchored = child.AnchoredPosition();
    // The anchored position locates the pivot, not the edge, so the part of the size before the
    // pivot is added. With position 10, size 40 and pivot 0.5, x becomes 10 + 20 = 30 and y
    // becomes -10 - 20 = -30. Vertically the distance from the top edge to the pivot is 1 - pivot,
    // since the pivot is measured from the bottom.
    const float pivot = Along(child.Pivot(), axis);
    if (axis == Axis::Horizontal) {
        anchored.x = position + size * pivot;
    } else {
        anchored.y = -position - size * (1 - pivot);
    }
    child.SetAnchoredPosition(anchored);
}

// Padding before (left / top) and after (right / bottom) along an axis.
float PaddingBefore(const Padding& p, Axis axis) {
    return axis == Axis::Horizontal ? p.left : p.top;
}
float PaddingAfter(const Padding& p, Axis axis) {
    return axis == Axis::Horizontal ? p.right : p.bottom;
}
float PaddingSum(const Padding& p, Axis axis) {
    return PaddingBefore(p, axis) + PaddingAfter(p, axis);
}

// The alignment along an axis: 0 at the left / top, 1 at the right / bottom.
float AlignmentFraction(TextAnchor anchor, Axis axis) {
    return Along(AnchorFractionFromTop(anchor), axis);
}

bool IsLayoutComponentActive(const Component* c) {
    return c && c->IsActiveAndEnabled();
}

// True when no ancestor of `node` runs a layout that would include it.
bool IsLayoutRoot(const Node& node) {
    // The walk starts at the parent, so the node's own components do not count. It goes through
    // plain nodes as well, because the outermost node's rebuild descends through every active
    // child whether or not that child has a group. Disabled ancestors are passed over, since they
    // would not start a rebuild.
    for (const Node* n = node.Parent(); n; n = n->Parent()) {
        for (LayoutGroup* group : n->GetComponents<LayoutGroup>()) {
            if (IsLayoutComponentActive(group)) return false;
        }
        for (ContentSizeFitter* fitter : n->GetComponents<ContentSizeFitter>()) {
            if (IsLayoutComponentActive(fitter)) return false;
        }
    }
    return true;
}

// Children go first because a fitter on this node may measure a child by its current size, which
// the child's own fitter has to settle beforehand.
void ApplyFittersInnermostFirst(Node& node, Axis axis) {
    for (const auto& child : node.Children()) {
        if (child->ActiveSelf() && !child->IsDestroyPending())
            ApplyFittersInnermostFirst(*child, axis);
    }
    for (ContentSizeFitter* fitter : node.GetComponents<ContentSizeFitter>()) {
        if (fitter->Enabled()) fitter->ApplyAlong(axis);
    }
}

// This node's group goes first because it may resize the children, and a child's group needs its
// final size before it can divide it.
void PlaceGroupsOutermostFirst(Node& node, Axis axis) {
    if (LayoutGroup* group = GroupOf(node)) group->PlaceChildrenAlong(axis);
    // Walks all active children, not just LayoutChildren(). A child with ignoreLayout is not moved
    // by this group, but groups inside it are still laid out.
    for (const auto& child : node.Children()) {
        if (child->ActiveSelf() && !child->IsDestroyPending())
            PlaceGroupsOutermostFirst(*child, axis);
    }
}

// Read in both directions, by ParseGridConstraint and ToString, so a new constraint needs an entry
// here to be usable from bound data and to survive SetConstraint, which stores the name.
constexpr std::array<std::pair<std::string_view, GridConstraint>, 3> kConstraints{{
    {"flexible", GridConstraint::Flexible},
    {"fixedColumnCount", GridConstraint::FixedColumnCount},
    {"fixedRowCount", GridConstraint::FixedRowCount},
}};

constexpr std::array<std::pair<std::string_view, FitMode>, 3> kFitModes{{
    {"unconstrained", FitMode::Unconstrained},
    {"minSize", FitMode::MinSize},
    {"preferredSize", FitMode::PreferredSize},
}};

void WarnUnknown(const Component& c, std::string_view what, const std::string& value,
                 std::string_view choices) {
    Log::Warning(std::string(c.TypeName()) + " on \"" + c.GetNode().Path() + "\": unknown " +
                 std::string(what) + " \"" + value + "\"; use " + std::string(choices));
}

}  // namespace

// ---- sizes ------------------------------------------------------------------------

float LayoutMinSize(const Node& node, Axis axis) {
    // Any value from 0 up counts as set, so an explicit 0 lets a node shrink below the minimum its
    // group would report. A negative value falls through to the group, and a node with neither has
    // minimum 0.
    if (LayoutElement* element = ElementOf(node)) {
        const float v = axis == Axis::Horizontal ? element->MinWidth() : element->MinHeight();
        if (v >= 0) return v;
    }
    if (LayoutGroup* group = GroupOf(node)) return group->MinSize(axis);
    return 0;
}

// Sources are tried in order: element, group, first enabled text, current size. Each result is
// raised to the minimum, so an element with minWidth 80 and preferredWidth 50 gives 80.
float LayoutPreferredSize(const Node& node, Axis axis) {
    const float min = LayoutMinSize(node, axis);
    if (LayoutElement* element = ElementOf(node)) {
        const float v =
            axis == Axis::Horizontal ? element->PreferredWidth() : element->PreferredHeight();
        if (v >= 0) return std::max(min, v);
    }
    if (LayoutGroup* group = GroupOf(node)) return std::max(min, group->PreferredSize(axis));
    for (Text* text : node.GetComponents<Text>()) {
        if (!text->Enabled()) continue;
        return std::max(
            min, axis == Axis::Horizontal ? text->PreferredWidth() : text->PreferredHeight());
    }
    // With nothing to measure, the current size stands in, so a plain image keeps its size in a
    // controlling group that has room for it, but may be squeezed down to its minimum.
    return std::max(min, Along(node.Size(), axis));
}

// The group is not asked here: a nested group with flexible children is not flexible itself unless
// it has an element saying so or its parent force-expands.
float LayoutFlexibleSize(const Node& node, Axis axis) {
    if (LayoutElement* element = ElementOf(node)) {
        const float v =
            axis == Axis::Horizontal ? element->FlexibleWidth() : element->FlexibleHeight();
        if (v >= 0) return v;
    }
    return 0;
}

void RebuildLayout(Node& root) {
    // Both passes finish the widths before any height is measured, since a text's preferred height
    // or a grid's row count can depend on the width. Within an axis, a group that controls its
    // children's size overwrites what a fitter set on them; one that does not uses the fitted size
    // as it is.
    for (Axis axis : {Axis::Horizontal, Axis::Vertical}) {
        ApplyFittersInnermostFirst(root, axis);
        PlaceGroupsOutermostFirst(root, axis);
    }
}

// ---- LayoutElement ------------------------------------------------------------------

void LayoutElement::Bind(Binder& b) {
    b.Value("minWidth", min_width_);
    b.Value("minHeight", min_height_);
    b.Value("preferredWidth", preferred_width_);
    b.Value("preferredHeight", preferred_height_);
    b.Value("flexibleWidth", flexible_width_);
    b.Value("flexibleHeight", flexible_height_);
    b.Value("ignoreLayout", ignore_layout_);
}

// ---- LayoutGroup --------------------------------------------------------------------

TextAnchor LayoutGroup::ChildAlignment() const {
    // The name is parsed on each call, and an unknown one falls back to the upper left, so a bad
    // value from bound data does not stop the layout.
    return ParseTextAnchor(child_alignment_).value_or(TextAnchor::UpperLeft);
}

// Measuring and placing both use this list, so a skipped child takes neither room nor spacing. The
// pointers are borrowed from the node's children and hold only while those children exist.
std::vector<Node*> LayoutGroup::LayoutChildren() const {
    std::vector<Node*> out;
    for (const auto& child : GetNode().Children()) {
        if (!child->ActiveSelf() || child->IsDestroyPending()) continue;
        if (LayoutElement* element = ElementOf(*child); element && element->IgnoreLayout())
            continue;
        out.push_back(child.get());
    }
    return out;
}

void LayoutGroup::Rebuild() {
    RebuildLayout(GetNode());
}

void LayoutGroup::LateUpdate() {
    if (IsLayoutRoot(GetNode())) Rebuild();
}

// Only warns: the unknown name stays stored, and ChildAlignment() supplies the fallback each time
// it is read.
void LayoutGroup::Awake() {
    if (!ParseTextAnchor(child_alignment_)) {
        WarnUnknown(*this, "child alignment", child_alignment_,
                    "upperLeft, middleCenter and the like");
    }
}

void LayoutGroup::BindLayoutGroup(Binder& b) {
    b.Value("paddingLeft", padding_.left);
    b.Value("paddingRight", padding_.right);
    b.Value("paddingTop", padding_.top);
    b.Value("paddingBottom", padding_.bottom);
    b.Value("childAlignment", child_alignment_);
}

// ---- HorizontalOrVerticalLayoutGroup --------------------------------------------------

bool HorizontalOrVerticalLayoutGroup::Controls(Axis axis) const {
    return axis == Axis::Horizontal ? child_control_width_ : child_control_height_;
}

bool HorizontalOrVerticalLayoutGroup::ForceExpands(Axis axis) const {
    return axis == Axis::Horizontal ? child_force_expand_width_ : child_force_expand_height_;
}

// Keeps min <= preferred, which the shrink step in PlaceChildrenAlong relies on. Force-expand also
// applies on an axis that is not controlled; there it widens the child's slot while the child
// keeps its size.
HorizontalOrVerticalLayoutGroup::ChildSizes HorizontalOrVerticalLayoutGroup::SizesOf(
    const Node& child, Axis axis) const {
    ChildSizes sizes;
    if (Controls(axis)) {
        sizes.min = LayoutMinSize(child, axis);
        sizes.preferred = std::max(sizes.min, LayoutPreferredSize(child, axis));
        sizes.flexible = LayoutFlexibleSize(child, axis);
    } else {
        sizes.min = sizes.preferred = Along(child.Size(), axis);
    }
    if (ForceExpands(axis)) sizes.flexible = std::max(sizes.flexible, 1.0f);
    return sizes;
}

// Sums along the main axis and takes the largest child across it. Children of 50, 80 and 30 with
// spacing 10 and padding 5 on each side give 160 + 20 + 10 = 190 along the row, or 80 + 10 = 90 if
// those are their sizes across it. An empty group measures just its padding.
float HorizontalOrVerticalLayoutGroup::Total(Axis axis, bool preferred) const {
    const std::vector<Node*> children = LayoutChildren();
    float total = 0;
    for (Node* child : children) {
        const ChildSizes s = SizesOf(*child, axis);
        const float v = preferred ? s.preferred : s.min;
        total = axis == main_axis_ ? total + v : std::max(total, v);
    }
    if (axis == main_axis_ && children.size() > 1) {
        total += spacing_ * static_cast<float>(children.size() - 1);
    }
    return total + PaddingSum(padding_, axis);
}

float HorizontalOrVerticalLayoutGroup::PreferredSize(Axis axis) const {
    return Total(axis, true);
}
float HorizontalOrVerticalLayoutGroup::MinSize(Axis axis) const {
    return Total(axis, false);
}

void HorizontalOrVerticalLayoutGroup::PlaceChildrenAlong(Axis axis) {
    std::vector<Node*> children = LayoutChildren();
    if (reverse_arrangement_) std::reverse(children.begin(), children.end());
    // Past this point there is at least one child, so children.size() - 1 below cannot wrap
    // around.
    if (children.empty()) return;
    const Vec2 size = GetNode().Size();
    const TextAnchor alignment = ChildAlignment();
    const float inner = Along(size, axis) - PaddingSum(padding_, axis);

    if (axis != main_axis_) {
        // Across the row: each child on its own, placed by the alignment.
        for (Node* child : children) {
            float child_size = Along(child->Size(), axis);
            if (Controls(axis)) {
                const ChildSizes s = SizesOf(*child, axis);
                // A flexible child fills the inner room; others take their preferred size, cut to
                // the room. The minimum wins over both, so a child may be larger than the inner
                // room.
                child_size = s.flexible > 0 ? std::max(inner, s.min)
                                            : std::max(s.min, std::min(inner, s.preferred));
            }
            // The free room is split by the alignment: with padding 5, inner room 100, a child of
            // 40 and a centred alignment, the offset is 5 + 60 * 0.5 = 35. A child larger than the
            // room gives a negative share and sticks out on the sides by the same proportion.
            const float offset = PaddingBefore(padding_, axis) +
                                 (inner - child_size) * AlignmentFraction(alignment, axis);
            SetChildAlongAxis(*child, axis, offset, child_size);
        }
        return;
    }

    // Along the row: sizes between min and preferred when short of room,
    // extra room shared by flexibility when there is more.
    std::vector<ChildSizes> sizes;
    float total_min = 0, total_preferred = 0, total_flexible = 0;
    for (Node* child : children) {
        sizes.push_back(SizesOf(*child, axis));
        total_min += sizes.back().min;
        total_preferred += sizes.back().preferred;
        total_flexible += sizes.back().flexible;
    }
    const float spacing_total = spacing_ * static_cast<float>(children.size() - 1);
    total_min += spacing_total;
    total_preferred += spacing_total;
    float shrink = 1;  // 0: all at min, 1: all at preferred
    // Two children with min 50 and preferred 100, spacing 10 and inner room 160 have totals of 110
    // and 210, so shrink is (160 - 110) / 100 = 0.5 and each slot is 75; 75 + 10 + 75 fills the
    // room. The second test avoids dividing by zero when no child can shrink.
    if (inner < total_preferred && total_preferred > total_min) {
        shrink = std::clamp((inner - total_min) / (total_preferred - total_min), 0.0f, 1.0f);
    }
    const float extra = inner - total_preferred;
    // With inner room 300, a preferred total of 210 and flexible values 1 and 2, the extra 90 is
    // shared as 30 and 60. The test on total_flexible also guards the division in the loop.
    const bool share = extra > 0 && total_flexible > 0;
    const float alignment_fraction = AlignmentFraction(alignment, axis);
    float position = PaddingBefore(padding_, axis);
    // The row as a whole moves only when it does not fill the room: leftover space that nobody
    // takes up, or, on the next line, an overflow below the minimum total, where the negative
    // difference shifts a centred row out equally on both sides.
    if (!share && inner > total_preferred) position += extra * alignment_fraction;
    if (inner < total_min) position += (inner - total_min) * alignment_fraction;
    const bool controls = Controls(axis);
    for (std::size_t i = 0; i < children.size(); ++i) {
        const ChildSizes& s = sizes[i];
        float slot = s.min + (s.preferred - s.min) * shrink;
        if (share) slot += extra * s.flexible / total_flexible;
        // A child whose size is not controlled keeps it and is aligned within its slot, which may
        // be wider because of force-expand. The next position advances by the slot, not by the
        // child's size.
        const float child_size = controls ? slot : Along(children[i]->Size(), axis);
        const float offset = (slot - child_size) * alignment_fraction;
        SetChildAlongAxis(*children[i], axis, position + offset, child_size);
        position += slot + spacing_;
    }
}

void HorizontalOrVerticalLayoutGroup::Bind(Binder& b) {
    BindLayoutGroup(b);
    b.Value("spacing", spacing_);
    b.Value("childControlWidth", child_control_width_);
    b.Value("childControlHeight", child_control_height_);
    b.Value("childForceExpandWidth", child_force_expand_width_);
    b.Value("childForceExpandHeight", child_force_expand_height_);
    b.Value("reverseArrangement", reverse_arrangement_);
}

// ---- GridLayoutGroup ----------------------------------------------------------------

std::optional<GridConstraint> ParseGridConstraint(std::string_view name) {
    for (const auto& [key, value] : kConstraints) {
        if (key == name) return value;
    }
    return std::nullopt;
}

std::string_view ToString(GridConstraint constraint) {
    for (const auto& [key, value] : kConstraints) {
        if (value == constraint) return key;
    }
    return "flexible";
}

// Like the alignment, the grid's settings are stored as names and parsed on each read, with a
// fallback for names that do not parse.
Corner GridLayoutGroup::StartCorner() const {
    return ParseCorner(start_corner_).value_or(Corner::UpperLeft);
}
Axis GridLayoutGroup::StartAxis() const {
    return ParseAxis(start_axis_).value_or(Axis::Horizontal);
}
GridConstraint GridLayoutGroup::Constraint() const {
    return ParseGridConstraint(constraint_).value_or(GridConstraint::Flexible);
}

// Gives 0 by 0 for no children and at least 1 by 1 otherwise. Callers that divide by the counts
// must rule out the empty case first, as PlaceChildrenAlong does.
void GridLayoutGroup::CellCounts(std::size_t children, int& columns, int& rows) const {
    const int n = static_cast<int>(children);
    columns = rows = 0;
    if (n == 0) return;
    // A count of zero or less is read as 1, since ceil_div divides by it.
    const int count = std::max(1, constraint_count_);
    auto ceil_div = [](int a, int b) { return (a + b - 1) / b; };
    int cells_x = 1, cells_y = 1;
    switch (Constraint()) {
        case GridConstraint::FixedColumnCount:
            cells_x = count;
            cells_y = ceil_div(n, cells_x);
            break;
        case GridConstraint::FixedRowCount:
            cells_y = count;
            cells_x = ceil_div(n, cells_y);
            break;
        case GridConstraint::Flexible: {
            const Vec2 size = GetNode().Size();
            // n cells need n * cell + (n - 1) * spacing, so adding one spacing to the room makes
            // it a plain division: room 320, cell 100 and spacing 10 give 330 / 110 = 3. The small
            // addition keeps rounding errors from losing a cell that fits exactly. At least one
            // cell is reported even when none fits, and a step of zero or less is not divided by.
            auto fit = [](float room, float cell, float spacing) {
                const float step = cell + spacing;
                if (step <= 0) return 1;
                return std::max(1, static_cast<int>(std::floor((room + spacing + 0.001f) / step)));
            };
            if (StartAxis() == Axis::Horizontal) {
                cells_x = fit(size.x - padding_.left - padding_.right, cell_size_.x, spacing_.x);
                cells_y = ceil_div(n, cells_x);
            } else {
                cells_y = fit(size.y - padding_.top - padding_.bottom, cell_size_.y, spacing_.y);
                cells_x = ceil_div(n, cells_y);
            }
            break;
        }
    }
    // Cuts the counts to the lines the fill order really uses. Five children with fixedRowCount 4
    // give 2 columns by 4 rows, but filling row by row takes only ceil(5 / 2) = 3 rows, so 3 is
    // reported. The measured size and the alignment of the block follow these cut counts.
    if (StartAxis() == Axis::Horizontal) {
        columns = std::clamp(cells_x, 1, n);
        rows = std::clamp(cells_y, 1, ceil_div(n, columns));
    } else {
        rows = std::clamp(cells_y, 1, n);
        columns = std::clamp(cells_x, 1, ceil_div(n, rows));
    }
}

int GridLayoutGroup::ColumnCount() const {
    int columns = 0, rows = 0;
    CellCounts(LayoutChildren().size(), columns, rows);
    return columns;
}

int GridLayoutGroup::RowCount() const {
    int columns = 0, rows = 0;
    CellCounts(LayoutChildren().size(), columns, rows);
    return rows;
}

// With the flexible constraint, CellCounts reads the node's current size, so the result depends on
// that size as well as on the children. Three columns of 100 with spacing 10 measure 320 plus
// padding.
float GridLayoutGroup::PreferredSize(Axis axis) const {
    int columns = 0, rows = 0;
    CellCounts(LayoutChildren().size(), columns, rows);
    const int cells = axis == Axis::Horizontal ? columns : rows;
    const float cell = Along(cell_size_, axis);
    const float spacing = Along(spacing_, axis);
    const float content =
        cells > 0 ? static_cast<float>(cells) * cell + static_cast<float>(cells - 1) * spacing : 0;
    return content + PaddingSum(padding_, axis);
}

// Cells have a fixed size, so a grid cannot shrink: its minimum equals its preferred size.
float GridLayoutGroup::MinSize(Axis axis) const {
    return PreferredSize(axis);
}

void GridLayoutGroup::PlaceChildrenAlong(Axis axis) {
    const std::vector<Node*> children = LayoutChildren();
    if (children.empty()) return;
    int columns = 0, rows = 0;
    CellCounts(children.size(), columns, rows);
    const bool horizontal = axis == Axis::Horizontal;
    const int cells = horizontal ? columns : rows;
    const float cell = Along(cell_size_, axis);
    const float spacing = Along(spacing_, axis);
    const float required =
        static_cast<float>(cells) * cell + static_cast<float>(cells - 1) * spacing;
    const float inner = Along(GetNode().Size(), axis) - PaddingSum(padding_, axis);
    // The block is aligned as one piece, so a last row that is only partly filled keeps to the
    // columns of the rows above it.
    const float start = PaddingBefore(padding_, axis) +
                        (inner - required) * AlignmentFraction(ChildAlignment(), axis);
    const Corner corner = StartCorner();
    const bool flip = horizontal ? (corner == Corner::UpperRight || corner == Corner::LowerRight)
                                 : (corner == Corner::LowerLeft || corner == Corner::LowerRight);
    const bool horizontal_first = StartAxis() == Axis::Horizontal;
    for (std::size_t i = 0; i < children.size(); ++i) {
        const int index = static_cast<int>(i);
        // Filling row by row, the column is the remainder and the row the quotient of the column
        // count; filling column by column, the roles swap and the row count divides. With 3
        // columns, child 4 goes to column 1, row 1.
        int cell_index = horizontal ? (horizontal_first ? index % columns : index / rows)
                                    : (horizontal_first ? index / columns : index % rows);
        // Starting from the right or bottom mirrors the index within the block: of 3 columns,
        // index 0 becomes 2. The alignment of the block itself is not affected.
        if (flip) cell_index = cells - 1 - cell_index;
        SetChildAlongAxis(*children[i], axis,
                          start + (cell + spacing) * static_cast<float>(cell_index), cell);
    }
}

void GridLayoutGroup::Bind(Binder& b) {
    BindLayoutGroup(b);
    b.Value("cellSize", cell_size_);
    b.Value("spacing", spacing_);
    b.Value("startCorner", start_corner_);
    b.Value("startAxis", start_axis_);
    b.Value("constraint", constraint_);
    b.Value("constraintCount", constraint_count_);
}

// ---- ContentSizeFitter ----------------------------------------------------------------

std::optional<FitMode> ParseFitMode(std::string_view name) {
    for (const auto& [key, value] : kFitModes) {
        if (key == name) return value;
    }
    return std::nullopt;
}

std::string_view ToString(FitMode mode) {
    for (const auto& [key, value] : kFitModes) {
        if (value == mode) return key;
    }
    return "unconstrained";
}

FitMode ContentSizeFitter::HorizontalFit() const {
    return ParseFitMode(horizontal_fit_).value_or(FitMode::Unconstrained);
}

FitMode ContentSizeFitter::VerticalFit() const {
    return ParseFitMode(vertical_fit_).value_or(FitMode::Unconstrained);
}

// Changes one axis and leaves the other as it is. For PreferredSize on a node without element,
// group or text, the measured size is its current size, so the fitter then has no effect.
void ContentSizeFitter::ApplyAlong(Axis axis) {
    Node& node = GetNode();
    const FitMode mode = axis == Axis::Horizontal ? HorizontalFit() : VerticalFit();
    if (mode == FitMode::Unconstrained) return;
    const float target =
        mode == FitMode::MinSize ? LayoutMinSize(node, axis) : LayoutPreferredSize(node, axis);
    Vec2 size = node.Size();
    SetAlong(size, axis, target);
    node.SetSize(size);
}

// Starts a rebuild only for a node whose fitter stands alone at the top of a layout tree;
// otherwise the same subtree would be laid out twice in a frame.
void ContentSizeFitter::LateUpdate() {
    // A node with its own group is laid out by that group, fitter included.
    if (GroupOf(GetNode()) || !IsLayoutRoot(GetNode())) return;
    RebuildLayout(GetNode());
}

// Checks both axes, so two bad names give two warnings; each unknown mode then acts as
// unconstrained.
void ContentSizeFitter::Awake() {
    for (const std::string* mode : {&horizontal_fit_, &vertical_fit_}) {
        if (!ParseFitMode(*mode))
            WarnUnknown(*this, "fit mode", *mode, "unconstrained, minSize or preferredSize");
    }
}

void ContentSizeFitter::Bind(Binder& b) {
    b.Value("horizontalFit", horizontal_fit_);
    b.Value("verticalFit", vertical_fit_);
}

}  // namespace engine
