/*
 * Implements the kit's views: reels placed from ring heights, paylines drawn as line segments
 * between anchors, and the glory and history rows. Bind fills the fields from the layout,
 * CheckBindings reports what is missing, and the drawing methods rely on that check for the line
 * template. PaylineLayer lists every segment it makes in drawn_, which Remove, Clear and
 * DrawnCount work from. Cells and paylines are numbered from 1, while the anchor lists are indexed
 * from 0.
 */
#include "slots/framework/SlotViews.h"

#include <algorithm>
#include <string>

#include "core/MiniGameList.h"
#include "engine/Binder.h"
#include "engine/ComponentRegistry.h"
#include "engine/Node.h"
#include "engine/World.h"
#include "engine/ui/Image.h"
#include "engine/ui/Polyline.h"
#include "engine/ui/Text.h"
#include "slots/framework/Reels.h"

namespace slots::kit {
namespace {

// A wrong length is reported once, without going on to the single entries. Entries are named by
// their index from 0, so an unbound cellAnchors[3] is the anchor of cell 4.
void ExpectEntries(const std::vector<engine::Ref<engine::Node>>& list, std::size_t count,
                   const char* field, std::vector<engine::BindingProblem>& problems) {
    if (list.size() != count) {
        problems.push_back({field, "needs " + std::to_string(count) + " nodes, the layout gives " +
                                       std::to_string(list.size())});
        return;
    }
    for (std::size_t i = 0; i < list.size(); ++i) {
        if (!list[i])
            problems.push_back(
                {std::string(field) + "[" + std::to_string(i) + "]", "is not bound"});
    }
}

}  // namespace

void ReelView::Bind(engine::Binder& b) {
    b.List("cells", cells);
}

void ReelView::CheckBindings(std::vector<engine::BindingProblem>& problems) const {
    if (cells.empty()) problems.push_back({"cells", "a reel needs its cells"});
}

// Stops at the shorter of the cells and the heights. Only y comes from the ring; x is read back
// from the cell, so the layout alone decides where the reel stands.
void ReelView::Show(const ReelRing& ring) {
    const std::vector<float>& heights = ring.Heights();
    for (std::size_t k = 0; k < cells.size() && k < heights.size(); ++k) {
        if (engine::Node* cell = cells[k].Get()) {
            cell->SetAnchoredPosition({cell->AnchoredPosition().x, heights[k]});
        }
    }
}

void PaylineLayer::Bind(engine::Binder& b) {
    b.List("cellAnchors", cellAnchors);
    b.List("labelAnchors", labelAnchors);
    b.Ref("segmentTemplate", segmentTemplate);
    b.Value("cellCount", cellCount);
    b.Value("labels", labels);
}

void PaylineLayer::CheckBindings(std::vector<engine::BindingProblem>& problems) const {
    // The floor of 1 keeps a zero or negative cellCount from turning into a huge unsigned count;
    // such a layout is asked for one anchor.
    ExpectEntries(cellAnchors, static_cast<std::size_t>(std::max(cellCount, 1)), "cellAnchors",
                  problems);
    // Only an empty list is reported here. A single label left unbound shows up in Draw, as a
    // white line without the segments that end at that label.
    if (labels && labelAnchors.empty())
        problems.push_back({"labelAnchors", "the paylines need their labels"});
    if (!segmentTemplate) {
        problems.push_back({"segmentTemplate", "needs a node with a Polyline"});
    } else if (!segmentTemplate->GetComponent<engine::Polyline>()) {
        problems.push_back({"segmentTemplate", "the node has no Polyline"});
    }
}

// A label anchor is picked by the payline's number, a cell anchor by its own cell number. A number
// of 0 becomes -1 and then the largest size_t, so the one upper-bound test rejects numbers that
// are too low as well as too high.
engine::Node* PaylineLayer::AnchorNode(const Anchor& anchor, int number) const {
    if (anchor.label) {
        const auto index = static_cast<std::size_t>(number - 1);
        return index < labelAnchors.size() ? labelAnchors[index].Get() : nullptr;
    }
    const auto index = static_cast<std::size_t>(anchor.cell - 1);
    return index < cellAnchors.size() ? cellAnchors[index].Get() : nullptr;
}

// The nodes returned stay registered in drawn_; pass them to Remove to take down this line alone,
// or call Clear for all lines.
std::vector<engine::Node*> PaylineLayer::Draw(std::span<const Payline> lines, int number) {
    std::vector<engine::Node*> made;
    const auto segments = PaylineSegments(lines, number);
    engine::Node* pattern = segmentTemplate.Get();
    if (!segments || !pattern) return made;
    engine::Color colour = engine::Color::White();
    // The cell of 0 is a filler, as AnchorNode ignores it for a label. White remains when there is
    // no label or the label has no Image.
    if (engine::Node* label = AnchorNode(Anchor{true, 0}, number)) {
        if (auto* image = label->GetComponent<engine::Image>()) colour = image->Color();
    }
    for (const Segment& segment : *segments) {
        engine::Node* from = AnchorNode(segment.from, number);
        engine::Node* to = AnchorNode(segment.to, number);
        // One missing anchor drops only its own segment; the rest of the payline is still drawn.
        // DrawThrough is stricter.
        if (!from || !to) continue;
        made.push_back(DrawSegment(*pattern, *from, *to, colour));
    }
    return made;
}

std::vector<engine::Node*> PaylineLayer::DrawThrough(std::span<const int> cells,
                                                     engine::Color colour) {
    std::vector<engine::Node*> made;
    engine::Node* pattern = segmentTemplate.Get();
    if (!pattern) return made;
    const auto anchor = [this](int cell) -> engine::Node* {
        const auto index = static_cast<std::size_t>(cell - 1);
        return cell >= 1 && index < cellAnchors.size() ? cellAnchors[index].Get() : nullptr;
    };
    // All cells are checked before anything is drawn, so no partial line is left behind: with 15
    // anchors, cells 1, 7, 20 draw nothing, not even 1 to 7. Writing k + 1 < size() also keeps an
    // empty list from wrapping around, and a single cell gives no segment.
    for (std::size_t k = 0; k + 1 < cells.size(); ++k) {
        if (!anchor(cells[k]) || !anchor(cells[k + 1])) return made;
    }
    for (std::size_t k = 0; k + 1 < cells.size(); ++k) {
        made.push_back(DrawSegment(*pattern, *anchor(cells[k]), *anchor(cells[k + 1]), colour));
    }
    return made;
}

// Both Draw and DrawThrough end here, so each segment gets into drawn_. The template is cloned and
// stays hidden itself.
engine::Node* PaylineLayer::DrawSegment(engine::Node& pattern, engine::Node& from, engine::Node& to,
                                        engine::Color colour) {
    engine::Node* copy = pattern.Clone();
    copy->SetActive(true);
    copy->SetAsFirstSibling();  // behind the anchors' marks
    // Not tested for null, because CheckBindings demands a Polyline on the template and the copy
    // carries it too.
    auto* line = copy->GetComponent<engine::Polyline>();
    line->SetColor(colour);
    // Each anchor's origin goes through world space into the copy's own space, so the anchors may
    // sit under other parents, or be moved and scaled differently from the line.
    line->SetPoints({copy->WorldToLocal(from.LocalToWorld({0, 0})),
                     copy->WorldToLocal(to.LocalToWorld({0, 0}))});
    drawn_.emplace_back(copy);
    return copy;
}

// Only nodes found in drawn_ are destroyed. The given pointers are compared and not followed until
// they match, so a segment already removed, or listed twice, does no harm.
void PaylineLayer::Remove(const std::vector<engine::Node*>& segments) {
    for (engine::Node* segment : segments) {
        for (auto& kept : drawn_) {
            if (kept.Get() == segment) {
                GetWorld().Destroy(segment);
                kept = nullptr;
            }
        }
    }
    // Erased after the loops, since erasing inside them would invalidate the iteration over
    // drawn_. This also drops entries whose node has gone by some other way.
    std::erase_if(drawn_, [](const engine::Ref<engine::Node>& node) { return !node; });
}

void PaylineLayer::Clear() {
    for (auto& node : drawn_) {
        if (engine::Node* segment = node.Get()) GetWorld().Destroy(segment);
    }
    drawn_.clear();
}

// A node can be marked for destruction while its reference still answers, so pending ones are left
// out of the count.
std::size_t PaylineLayer::DrawnCount() const {
    std::size_t count = 0;
    for (const auto& node : drawn_) {
        if (node && !node->IsDestroyPending()) ++count;
    }
    return count;
}

void GloryRowView::Bind(engine::Binder& b) {
    b.Ref("account", account);
    b.Ref("time", time);
    b.Ref("bet", bet);
    b.Ref("won", won);
}

// The conditional binds last, so the second branch reads as BigWin and not Jackpot. A row with
// neither flag belongs to no tab.
bool OnGloryTab(const core::SlotGloryRow& row, GloryTab tab) {
    return tab == GloryTab::Jackpot ? row.Jackpot : row.BigWin && !row.Jackpot;
}

// The account goes through SetUntrustedText because a player chose it; keep it off the setters
// used for the server's own texts.
void GloryRowView::Show(const core::SlotGloryRow& row) {
    if (account) account->SetUntrustedText(row.Account);
    if (time) time->SetPlainText(row.Time);
    if (bet) bet->SetPlainText(row.Bet);
    if (won) won->SetPlainText(row.Won);
}

void HistoryRowView::Show(const core::SlotHistoryRow& row) {
    if (playId) playId->SetPlainText(row.SessionId);
    if (time) time->SetPlainText(row.Time);
    if (bet) bet->SetPlainText(row.Bet);
    if (change) change->SetPlainText(row.Change);
    if (balance) balance->SetPlainText(row.Balance);
}

void HistoryRowView::Bind(engine::Binder& b) {
    b.Ref("playId", playId);
    b.Ref("time", time);
    b.Ref("bet", bet);
    b.Ref("change", change);
    b.Ref("balance", balance);
}

// This and WriteText let a layout omit optional parts: PopIn and FlyWinAmount pass their
// references on without testing them.
void ShowNode(const engine::Ref<engine::Node>& node, bool shown) {
    if (engine::Node* target = node.Get()) target->SetActive(shown);
}

void WriteText(const engine::Ref<engine::Text>& text, const std::string& value) {
    if (engine::Text* label = text.Get()) label->SetText(value);
}

// A new view of the kit needs its own line here.
void RegisterKitComponents(engine::ComponentRegistry& registry) {
    registry.Register<ReelView>();
    registry.Register<PaylineLayer>();
    registry.Register<GloryRowView>();
    registry.Register<HistoryRowView>();
}

}  // namespace slots::kit
