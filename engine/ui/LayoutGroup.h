#pragma once

// Automatic layout: layout groups place their active children; a layout
// element gives a child its own sizes; a content-size fitter sizes a node to
// its content.
//
// Sizes of a child (per axis):
//   min        the LayoutElement's min when set (>= 0), else 0
//   preferred  the LayoutElement's preferred when set, else the preferred size
//              of the child's own layout group, else its Text's preferred size,
//              else its current size; never below min
//   flexible   the LayoutElement's flexible when set, else 0
// A group that does not control its children's size along an axis uses their
// current size there (min = preferred = current, flexible = 0). Force-expand
// makes every child's flexible at least 1.
//
// Horizontal and vertical groups line children up along their axis with
// spacing inside the padding. Extra space along the axis goes to the flexible
// children in proportion to their flexible values (grown when the size is
// controlled, centred in a widened slot by the child alignment when not);
// with no flexible child the whole row sits where the child alignment puts
// it. Across the axis each child gets its preferred size (the full width when
// flexible) when controlled, and is placed by the child alignment.
//
// A grid gives every child the cell size, fills rows (start axis horizontal)
// or columns starting from the start corner, and places the block by the
// child alignment. Column count: the constraint count for "fixedColumnCount";
// ceil(children / count) for "fixedRowCount"; as many as fit the width for
// "flexible".
//
// Placed children get their anchors at the parent's upper-left corner and an
// anchored position that puts their rectangle where the layout says; pivots
// and scales are kept. Children with ignoreLayout, inactive children and
// destroyed ones are skipped.
//
// Groups lay out in LateUpdate every frame: the outermost layout node of a
// tree rebuilds the whole tree, one axis at a time, widths before heights:
// fitters innermost first, then groups outermost first. Rebuild() does the
// same at once, as does RebuildLayout().

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/Component.h"
#include "engine/Math.h"
#include "engine/ui/UiTypes.h"

namespace engine {

class Binder;
class Node;

class LayoutElement : public Component {
    ENGINE_COMPONENT(LayoutElement)
  public:
    LayoutElement() = default;

    // -1 means "not set".
    float MinWidth() const { return min_width_; }
    void SetMinWidth(float v) { min_width_ = v; }
    float MinHeight() const { return min_height_; }
    void SetMinHeight(float v) { min_height_ = v; }
    float PreferredWidth() const { return preferred_width_; }
    void SetPreferredWidth(float v) { preferred_width_ = v; }
    float PreferredHeight() const { return preferred_height_; }
    void SetPreferredHeight(float v) { preferred_height_ = v; }
    float FlexibleWidth() const { return flexible_width_; }
    void SetFlexibleWidth(float v) { flexible_width_ = v; }
    float FlexibleHeight() const { return flexible_height_; }
    void SetFlexibleHeight(float v) { flexible_height_ = v; }
    bool IgnoreLayout() const { return ignore_layout_; }
    void SetIgnoreLayout(bool ignore) { ignore_layout_ = ignore; }

    // "minWidth", "minHeight", "preferredWidth", "preferredHeight", "flexibleWidth",
    // "flexibleHeight", "ignoreLayout".
    void Bind(Binder& b) override;

  private:
    float min_width_ = -1;
    float min_height_ = -1;
    float preferred_width_ = -1;
    float preferred_height_ = -1;
    float flexible_width_ = -1;
    float flexible_height_ = -1;
    bool ignore_layout_ = false;
};

struct Padding {
    float left = 0, right = 0, top = 0, bottom = 0;
    bool operator==(const Padding&) const = default;
};

class LayoutGroup : public Behaviour {
  public:
    // Named in layout errors about a reference to any kind of layout group.
    static constexpr std::string_view kTypeName = "LayoutGroup";

    const Padding& GetPadding() const { return padding_; }
    void SetPadding(Padding padding) { padding_ = padding; }
    TextAnchor ChildAlignment() const;
    void SetChildAlignment(TextAnchor anchor) { child_alignment_ = std::string(ToString(anchor)); }

    // Lays out this node's subtree now (see the header comment).
    void Rebuild();
    // This group's own preferred / min size along an axis, from its children.
    virtual float PreferredSize(Axis axis) const = 0;
    virtual float MinSize(Axis axis) const = 0;
    // Places the children of this node (not deeper): widths and x first, then
    // heights and y, since a child's height may follow its width (wrapped text).
    void PlaceChildren() {
        PlaceChildrenAlong(Axis::Horizontal);
        PlaceChildrenAlong(Axis::Vertical);
    }
    virtual void PlaceChildrenAlong(Axis axis) = 0;

    // The children this group lays out, in sibling order.
    std::vector<Node*> LayoutChildren() const;

  protected:
    LayoutGroup() = default;
    // Declares "paddingLeft", "paddingRight", "paddingTop", "paddingBottom", "childAlignment".
    void BindLayoutGroup(Binder& b);
    void LateUpdate() override;
    void Awake() override;

    Padding padding_;
    std::string child_alignment_ = "upperLeft";
};

class HorizontalOrVerticalLayoutGroup : public LayoutGroup {
  public:
    float Spacing() const { return spacing_; }
    void SetSpacing(float spacing) { spacing_ = spacing; }
    bool ChildControlWidth() const { return child_control_width_; }
    void SetChildControlWidth(bool on) { child_control_width_ = on; }
    bool ChildControlHeight() const { return child_control_height_; }
    void SetChildControlHeight(bool on) { child_control_height_ = on; }
    bool ChildForceExpandWidth() const { return child_force_expand_width_; }
    void SetChildForceExpandWidth(bool on) { child_force_expand_width_ = on; }
    bool ChildForceExpandHeight() const { return child_force_expand_height_; }
    void SetChildForceExpandHeight(bool on) { child_force_expand_height_ = on; }
    bool ReverseArrangement() const { return reverse_arrangement_; }
    void SetReverseArrangement(bool on) { reverse_arrangement_ = on; }

    float PreferredSize(Axis axis) const override;
    float MinSize(Axis axis) const override;
    void PlaceChildrenAlong(Axis axis) override;

    // Layout-group values plus "spacing", "childControlWidth", "childControlHeight",
    // "childForceExpandWidth", "childForceExpandHeight", "reverseArrangement".
    void Bind(Binder& b) override;

  protected:
    explicit HorizontalOrVerticalLayoutGroup(Axis main_axis) : main_axis_(main_axis) {}

  private:
    struct ChildSizes {
        float min = 0, preferred = 0, flexible = 0;
    };
    ChildSizes SizesOf(const Node& child, Axis axis) const;
    bool Controls(Axis axis) const;
    bool ForceExpands(Axis axis) const;
    float Total(Axis axis, bool preferred) const;

    Axis main_axis_;
    float spacing_ = 0;
    bool child_control_width_ = false;
    bool child_control_height_ = false;
    bool child_force_expand_width_ = false;
    bool child_force_expand_height_ = false;
    bool reverse_arrangement_ = false;
};

class HorizontalLayoutGroup : public HorizontalOrVerticalLayoutGroup {
    ENGINE_COMPONENT(HorizontalLayoutGroup)
  public:
    HorizontalLayoutGroup() : HorizontalOrVerticalLayoutGroup(Axis::Horizontal) {}
};

class VerticalLayoutGroup : public HorizontalOrVerticalLayoutGroup {
    ENGINE_COMPONENT(VerticalLayoutGroup)
  public:
    VerticalLayoutGroup() : HorizontalOrVerticalLayoutGroup(Axis::Vertical) {}
};

enum class GridConstraint { Flexible, FixedColumnCount, FixedRowCount };
std::optional<GridConstraint> ParseGridConstraint(std::string_view name);
std::string_view ToString(GridConstraint constraint);

class GridLayoutGroup : public LayoutGroup {
    ENGINE_COMPONENT(GridLayoutGroup)
  public:
    GridLayoutGroup() = default;

    Vec2 CellSize() const { return cell_size_; }
    void SetCellSize(Vec2 size) { cell_size_ = size; }
    Vec2 Spacing() const { return spacing_; }
    void SetSpacing(Vec2 spacing) { spacing_ = spacing; }
    Corner StartCorner() const;
    void SetStartCorner(Corner corner) { start_corner_ = std::string(ToString(corner)); }
    Axis StartAxis() const;
    void SetStartAxis(Axis axis) { start_axis_ = std::string(ToString(axis)); }
    GridConstraint Constraint() const;
    void SetConstraint(GridConstraint constraint) {
        constraint_ = std::string(ToString(constraint));
    }
    int ConstraintCount() const { return constraint_count_; }
    void SetConstraintCount(int count) { constraint_count_ = count; }

    // Columns and rows the current children fill.
    int ColumnCount() const;
    int RowCount() const;

    float PreferredSize(Axis axis) const override;
    float MinSize(Axis axis) const override;
    void PlaceChildrenAlong(Axis axis) override;

    // Layout-group values plus "cellSize", "spacing", "startCorner", "startAxis",
    // "constraint", "constraintCount".
    void Bind(Binder& b) override;

  private:
    void CellCounts(std::size_t children, int& columns, int& rows) const;

    Vec2 cell_size_{100, 100};
    Vec2 spacing_;
    std::string start_corner_ = "upperLeft";
    std::string start_axis_ = "horizontal";
    std::string constraint_ = "flexible";
    int constraint_count_ = 2;
};

enum class FitMode { Unconstrained, MinSize, PreferredSize };
std::optional<FitMode> ParseFitMode(std::string_view name);
std::string_view ToString(FitMode mode);

// Sizes its node to the node's own min or preferred size (as a layout child would see it).
class ContentSizeFitter : public Behaviour {
    ENGINE_COMPONENT(ContentSizeFitter)
  public:
    ContentSizeFitter() = default;

    FitMode HorizontalFit() const;
    void SetHorizontalFit(FitMode mode) { horizontal_fit_ = std::string(ToString(mode)); }
    FitMode VerticalFit() const;
    void SetVerticalFit(FitMode mode) { vertical_fit_ = std::string(ToString(mode)); }

    // Resizes the node now (its content is not laid out; see RebuildLayout).
    void Apply() {
        ApplyAlong(Axis::Horizontal);
        ApplyAlong(Axis::Vertical);
    }
    void ApplyAlong(Axis axis);

    // "horizontalFit", "verticalFit".
    void Bind(Binder& b) override;

  protected:
    void LateUpdate() override;
    void Awake() override;

  private:
    std::string horizontal_fit_ = "unconstrained";
    std::string vertical_fit_ = "unconstrained";
};

// Sizes a node as a layout group sees it (see the header comment).
float LayoutMinSize(const Node& node, Axis axis);
float LayoutPreferredSize(const Node& node, Axis axis);
float LayoutFlexibleSize(const Node& node, Axis axis);
// Lays out `root`'s subtree now: fitters innermost first, then groups outermost first.
void RebuildLayout(Node& root);

}  // namespace engine
