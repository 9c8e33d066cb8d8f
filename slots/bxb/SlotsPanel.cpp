/*
 * Runs one spin of the reel area as a small state machine kept in spinning_ and resultArrived_.
 * Spin starts the columns, OnReceiveResult stores the outcome, Update passes it on once, and the
 * end of column 3 starts the routine that draws winLines_. The column events that drive this are
 * subscribed in OnEnable and dropped in OnDisable. Symbols count from 1, while cells, columns and
 * the picture and colour lists count from 0.
 */
#include "slots/bxb/SlotsPanel.h"

#include <string>

#include "engine/Binder.h"
#include "engine/Log.h"
#include "engine/Node.h"
#include "engine/Random.h"
#include "engine/World.h"
#include "engine/ui/Image.h"
#include "engine/ui/Polyline.h"
#include "engine/ui/Text.h"
#include "slots/bxb/BxbPackets.h"

namespace slots::bxb {

namespace {
// Picture returns a reference, so its answer for an unknown symbol must be an object that outlives
// the call.
const std::string kNoPicture;
}

// ---- a column --------------------------------------------------------------------------------

void SlotColumn::Bind(engine::Binder& b) {
    ItemMoveContainer::Bind(b);
    b.List("columnImgs", columnImgs);
}

void SlotColumn::CheckBindings(std::vector<engine::BindingProblem>& problems) const {
    ItemMoveContainer::CheckBindings(problems);
    if (columnImgs.size() < kRows) problems.push_back({"columnImgs", "needs the column's strip items"});
}

void SlotColumn::UpdateImageSprite(int index, const std::string& picture) {
    // FillRandomSymbols counts by column 1's items for all three columns, so a shorter column can
    // be given indexes past its end; they are dropped here.
    if (index < 0 || index >= static_cast<int>(columnImgs.size())) return;
    if (BXBCharContainer* item = columnImgs[static_cast<std::size_t>(index)].Get())
        item->Replace(picture);
}

// ---- the win lines ---------------------------------------------------------------------------

void LineEffectDrawer::Bind(engine::Binder& b) {
    b.Ref("uiLineRendererPrefab", uiLineRendererPrefab);
    b.Value("lineColors", lineColors);
}

void LineEffectDrawer::CheckBindings(std::vector<engine::BindingProblem>& problems) const {
    const engine::Node* line = uiLineRendererPrefab.Get();
    if (!line || !line->GetComponent<engine::Polyline>()) {
        problems.push_back({"uiLineRendererPrefab", "needs a line template with a Polyline"});
    }
    // A list longer than kSymbolCount passes; only a missing colour is a problem.
    if (lineColors.size() < static_cast<std::size_t>(kSymbolCount)) {
        problems.push_back({"lineColors", "needs a colour per symbol"});
    }
    for (const std::string& colour : lineColors) {
        if (!engine::ParseColor(colour)) problems.push_back({"lineColors", colour + " is no colour"});
    }
}

void LineEffectDrawer::DrawLine(int symbol, const std::vector<engine::Vec2>& points) {
    engine::Node* line_template = uiLineRendererPrefab.Get();
    // Symbol 3 takes lineColors[2]. Symbol 0 or below draws nothing, while a symbol past the end
    // of the list still gets its line, in the template's own colour.
    if (!line_template || symbol < 1) return;
    engine::Node* line = line_template->Clone(&GetNode());
    line->SetAsFirstSibling();
    engine::Polyline* polyline = line->GetComponent<engine::Polyline>();
    if (!polyline) return;
    const auto colour_index = static_cast<std::size_t>(symbol - 1);
    if (colour_index < lineColors.size()) {
        if (const auto colour = engine::ParseColor(lineColors[colour_index]))
            polyline->SetColor(*colour);
    }
    // The copy sits at the drawer's origin, so the points are its own.
    line->SetLocalPosition({0, 0, 0});
    polyline->SetPoints(points);
    // Shown last, once the colour, place and points are set.
    line->SetActive(true);
    drawnLines_.emplace_back(line);
}

void LineEffectDrawer::EarseAllLineEffect() {
    for (const auto& line : drawnLines_) engine::Destroy(line.Get());
    drawnLines_.clear();
}

// ---- the reel area ---------------------------------------------------------------------------

void SlotsPanel::Bind(engine::Binder& b) {
    b.Ref("column1", column1);
    b.Ref("column2", column2);
    b.Ref("column3", column3);
    b.List("fixedSlots", fixedSlots);
    b.Ref("effectDrawer", effectDrawer);
    b.Value("spritesReference", spritesReference);
}

void SlotsPanel::CheckBindings(std::vector<engine::BindingProblem>& problems) const {
    if (!column1 || !column2 || !column3) problems.push_back({"column1", "needs the three columns"});
    // The count must match exactly, because the cells share their index with shownBefore_, an
    // array of kCells entries.
    if (fixedSlots.size() != kCells) problems.push_back({"fixedSlots", "needs the nine result cells"});
    if (spritesReference.size() < static_cast<std::size_t>(kSymbolCount)) {
        problems.push_back({"spritesReference", "needs a picture per symbol"});
    }
    if (!effectDrawer) problems.push_back({"effectDrawer", "needs the win-line drawer"});
}

// Gives null for an index outside 0 to 2 and for an unbound column, so callers test the result.
SlotColumn* SlotsPanel::Column(int index) const {
    switch (index) {
        case 0: return column1.Get();
        case 1: return column2.Get();
        case 2: return column3.Get();
        default: return nullptr;
    }
}

// With symbol 1 first, symbol 4 gives spritesReference[3]; 0 or a number past the list gives the
// empty picture. The reference points into the list itself.
const std::string& SlotsPanel::Picture(int symbol) const {
    if (symbol < 1 || symbol > static_cast<int>(spritesReference.size())) return kNoPicture;
    return spritesReference[static_cast<std::size_t>(symbol - 1)];
}

// Reads the picture from the cell's Image rather than from a stored symbol. Empty means there was
// nothing to read, and SettleOnShown leaves such a cell alone.
std::string SlotsPanel::CellPicture(int cell) const {
    if (cell < 0 || cell >= static_cast<int>(fixedSlots.size())) return {};
    const BXBCharContainer* item = fixedSlots[static_cast<std::size_t>(cell)].Get();
    const engine::Image* image = item ? item->GetNode().GetComponent<engine::Image>() : nullptr;
    return image ? image->ActiveSprite() : std::string();
}

// Asks the columns themselves: spinning_ can already be false while a column still plays, and the
// other way round.
bool SlotsPanel::Rolling() const {
    for (int c = 0; c < 3; ++c) {
        if (const SlotColumn* column = Column(c); column && column->IsPlaying()) return true;
    }
    return false;
}

void SlotsPanel::OnEnable() {
    FillRandomSymbols();
    // The handlers find the panel through this Ref at each call and do nothing when it yields
    // null.
    engine::Ref<SlotsPanel> self(this);
    if (SlotColumn* first = column1.Get()) {
        requestToken_ = first->SendRequestEvent.Add([self] {
            // A request raised outside a spin, for example after ForceStop, is not passed on.
            if (SlotsPanel* panel = self.Get(); panel && panel->spinning_)
                panel->spinnerBeginEvent.Invoke();
        });
    }
    if (SlotColumn* last = column3.Get()) {
        stopToken_ = last->EndRollEvent.Add([self] {
            if (SlotsPanel* panel = self.Get()) panel->OnLastColumnStopped();
        });
    }
}

void SlotsPanel::OnDisable() {
    if (SlotColumn* first = column1.Get()) first->SendRequestEvent.Remove(requestToken_);
    if (SlotColumn* last = column3.Get()) last->EndRollEvent.Remove(stopToken_);
    requestToken_ = stopToken_ = 0;
    // With spinning_ cleared, a result that comes in while the panel is disabled is ignored by
    // OnReceiveResult.
    spinning_ = resultArrived_ = false;
}

void SlotsPanel::FillRandomSymbols() {
    const SlotColumn* first = column1.Get();
    if (!first) return;
    for (std::size_t item = 0; item < first->ItemCount(); ++item) {
        for (int c = 0; c < 3; ++c) {
            if (SlotColumn* column = Column(c))
                column->UpdateImageSprite(static_cast<int>(item),
                                          Picture(engine::Random::Range(1, kSymbolCount + 1)));
        }
    }
}

void SlotsPanel::Spin(bool fast) {
    // The routine must stop before the lines are erased: still in its wait, it would otherwise
    // draw over the new spin.
    StopRoutine(drawing_);
    if (LineEffectDrawer* drawer = effectDrawer.Get()) drawer->EarseAllLineEffect();
    for (std::size_t cell = 0; cell < fixedSlots.size(); ++cell) {
        // Saved before the random picture goes in, since this is what SettleOnShown restores.
        shownBefore_[cell] = CellPicture(static_cast<int>(cell));
        if (BXBCharContainer* item = fixedSlots[cell].Get())
            item->Replace(Picture(engine::Random::Range(1, kSymbolCount + 1)));
    }
    winLines_.clear();
    resultArrived_ = false;
    // Set before the columns start, so that a request event raised as early as their Spin call
    // already passes the spinning_ test.
    spinning_ = true;
    for (int c = 0; c < 3; ++c) {
        if (SlotColumn* column = Column(c)) column->Spin(fast);
    }
}

void SlotsPanel::OnReceiveResult(const BxbSpinResult& result) {
    if (!spinning_) return;
    winLines_ = result.lines;
    // Stops at the shorter of the two lists, so a short result leaves the remaining cells with
    // their random pictures.
    for (std::size_t cell = 0; cell < fixedSlots.size() && cell < result.cells.size(); ++cell) {
        if (BXBCharContainer* item = fixedSlots[cell].Get())
            item->Replace(Picture(result.cells[cell]));
    }
    resultArrived_ = true;
}

void SlotsPanel::Update() {
    if (!resultArrived_) return;
    // Cleared first, so each result asks the columns to stop once and not on every frame.
    resultArrived_ = false;
    for (int c = 0; c < 3; ++c) {
        if (SlotColumn* column = Column(c)) column->SetWillStopNextLoop(true);
    }
}

void SlotsPanel::OnLastColumnStopped() {
    // ForceStop and OnDisable clear spinning_, so a column ending after them draws no lines.
    if (!spinning_) return;
    spinning_ = false;
    StopRoutine(drawing_);
    drawing_ = StartRoutine(DrawWinLines());
}

engine::Routine SlotsPanel::DrawWinLines() {
    co_await engine::WaitSeconds(kLinesAfterStopSeconds);
    if (LineEffectDrawer* drawer = effectDrawer.Get()) {
        for (const kit::WinLine& line : winLines_) drawer->DrawLine(line.symbol, LinePoints(line.line));
    }
    // Raised even when no line won or no drawer is bound, so a listener hears of a losing spin
    // too; a routine stopped by Spin or ForceStop does not get here.
    finishEffectEvent.Invoke();
}

std::vector<engine::Vec2> SlotsPanel::LinePoints(int index) const {
    std::vector<engine::Vec2> points;
    const std::optional<BxbPayline> cells = BxbPaylineCells(index);
    const LineEffectDrawer* drawer = effectDrawer.Get();
    // An index that names no payline gives no points.
    if (!cells || !drawer) return points;
    for (const int cell : *cells) {
        const BXBCharContainer* item = fixedSlots[static_cast<std::size_t>(cell)].Get();
        if (!item) continue;
        const engine::Node& node = item->GetNode();
        // The centre goes from the cell's space through world space into the drawer's, because the
        // cell and the drawer are different nodes with their own transforms.
        const engine::Vec2 centre = node.LocalToWorld(node.LocalRect().Center());
        points.push_back(drawer->GetNode().WorldToLocal(centre));
    }
    return points;
}

void SlotsPanel::ForceStop() {
    // Cleared before the columns are stopped, so an EndRollEvent raised by stopping them finds no
    // spin to finish.
    spinning_ = resultArrived_ = false;
    StopRoutine(drawing_);
    for (int c = 0; c < 3; ++c) {
        if (SlotColumn* column = Column(c)) column->ForceStop();
    }
}

void SlotsPanel::SettleOnShown() {
    // The columns must stop before the old pictures return. Before the first Spin shownBefore_ is
    // empty and the cells keep what they show.
    ForceStop();
    for (std::size_t cell = 0; cell < fixedSlots.size(); ++cell) {
        if (BXBCharContainer* item = fixedSlots[cell].Get())
            if (!shownBefore_[cell].empty()) item->Replace(shownBefore_[cell]);
    }
}

}  // namespace slots::bxb
