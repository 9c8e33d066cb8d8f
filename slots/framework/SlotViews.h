#pragma once

// The views of the slot kit, components a slot's layout places:
//   ReelView      one reel: its ring of cells, bottom first; shows a ReelRing
//   PaylineLayer  the anchors of the cells and of the payline labels, and
//                 the drawn paylines (each segment a copy of a line template);
//                 a grid without labels (`cellCount` anchors, `labels` off)
//                 draws lines through any cells in a colour of its own
//   GloryRowView, HistoryRowView  the rows of the glory board and the history
//                 page (engine::RowList row views)

#include <cstddef>
#include <span>
#include <string>
#include <vector>

#include "core/MiniGameList.h"
#include "engine/Component.h"
#include "engine/Math.h"
#include "engine/Object.h"
#include "slots/framework/Paylines.h"

namespace core {
struct SlotGloryRow;
struct SlotHistoryRow;
}  // namespace core

namespace engine {
class ComponentRegistry;
class Image;
class Node;
class Text;
}  // namespace engine

namespace slots::kit {

class ReelRing;

class ReelView final : public engine::Component {
    ENGINE_COMPONENT(ReelView)
  public:
    ReelView() = default;
    void Bind(engine::Binder& b) override;
    void CheckBindings(std::vector<engine::BindingProblem>& problems) const override;

    // Every cell at the height the ring gives it, its x kept.
    void Show(const ReelRing& ring);
    std::size_t CellCount() const { return cells.size(); }

    std::vector<engine::Ref<engine::Node>> cells;  // bottom first
};

class PaylineLayer final : public engine::Component {
    ENGINE_COMPONENT(PaylineLayer)
  public:
    PaylineLayer() = default;
    void Bind(engine::Binder& b) override;
    void CheckBindings(std::vector<engine::BindingProblem>& problems) const override;

    // Draws payline `number` (1-based) in its label's colour; returns its
    // segments' nodes (none for a number outside the table).
    std::vector<engine::Node*> Draw(std::span<const Payline> lines, int number);
    // Draws straight segments through `cells` (numbers of cellAnchors, from
    // 1) in `colour`; a number outside the anchors draws nothing of its line.
    std::vector<engine::Node*> DrawThrough(std::span<const int> cells, engine::Color colour);
    // Removes what Draw made.
    void Remove(const std::vector<engine::Node*>& segments);
    void Clear();
    std::size_t DrawnCount() const;

    std::vector<engine::Ref<engine::Node>> cellAnchors;  // cell 1 first
    std::vector<engine::Ref<engine::Node>>
        labelAnchors;  // payline 1 first; their Image's colour is the line's
    engine::Ref<engine::Node> segmentTemplate;  // a hidden node with a Polyline
    int cellCount = static_cast<int>(kCellCount);
    bool labels = true;

  private:
    engine::Node* AnchorNode(const Anchor& anchor, int number) const;
    engine::Node* DrawSegment(engine::Node& pattern, engine::Node& from, engine::Node& to,
                              engine::Color colour);
    std::vector<engine::Ref<engine::Node>> drawn_;
};

// The glory board's two tabs: the jackpots, and the big wins that were not
// jackpots (a jackpot that was also a big win shows on the jackpot tab only).
enum class GloryTab { Jackpot, BigWin };
bool OnGloryTab(const core::SlotGloryRow& row, GloryTab tab);

class GloryRowView final : public engine::Component {
    ENGINE_COMPONENT(GloryRowView)
  public:
    GloryRowView() = default;
    void Bind(engine::Binder& b) override;
    // The record's texts as the server wrote them; the account, a player's
    // own choice, as plain text.
    void Show(const core::SlotGloryRow& row);
    engine::Ref<engine::Text> account, time, bet, won;
};

class HistoryRowView final : public engine::Component {
    ENGINE_COMPONENT(HistoryRowView)
  public:
    HistoryRowView() = default;
    void Bind(engine::Binder& b) override;
    void Show(const core::SlotHistoryRow& row);
    engine::Ref<engine::Text> playId, time, bet, change, balance;
};

// A straight segment from `from` to `to` in `colour`: a shown copy of
// `pattern` (a node with a Polyline) under `parent`; null when the pattern
// has no Polyline.
engine::Node* DrawSegment(const engine::Node& pattern, engine::Node& parent, const engine::Node& from,
                          const engine::Node& to, engine::Color colour);

// A bound node shown or hidden, a bound text written; nothing when the layout left it out.
void ShowNode(const engine::Ref<engine::Node>& node, bool shown);
void WriteText(const engine::Ref<engine::Text>& text, const std::string& value);

void RegisterKitComponents(engine::ComponentRegistry& registry);

}  // namespace slots::kit
