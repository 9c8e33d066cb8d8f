/*
 * Draws the reels and passes their events on as one spin. Spinner subscribes to column 1 for the
 * start and the request and to column 3 for the finish, then forwards these as its own three
 * events. When the reply arrives, ReceiveServerResult lets the columns stop, puts the three
 * symbols on the result cells and dims all but the winning ones. Symbol numbers become picture
 * names through Picture(), which needs a non-empty spritesReference.
 */
#include "slots/oneline/OneLineReels.h"

#include <array>

#include "engine/Binder.h"
#include "engine/ComponentRegistry.h"
#include "engine/Log.h"
#include "engine/Node.h"
#include "engine/Random.h"
#include "engine/ui/Image.h"
#include "slots/oneline/OneLineRules.h"

namespace slots::oneline {
namespace {

constexpr engine::Color kFull = engine::Color::FromRgba8(255, 255, 255, 255);
// The same white as kFull with alpha 100 of 255, so dimming changes only the opacity.
constexpr engine::Color kDimmed = engine::Color::FromRgba8(255, 255, 255, 100);

// The first screen's result symbols: three ranges that never give three equal symbols.
constexpr std::array<std::array<int, 2>, kReels> kFirstSymbols{{{0, 1}, {3, 4}, {5, 6}}};

}  // namespace

// ---- CharacterSwapper ----------------------------------------------------------------

void CharacterSwapper::Replace(const std::string& picture) {
    if (engine::Image* image = OwnImage()) image->SetSprite(picture);
}

void CharacterSwapper::Normal() {
    if (engine::Image* image = OwnImage()) image->SetColor(kFull);
}

void CharacterSwapper::UnNormal() {
    if (engine::Image* image = OwnImage()) image->SetColor(kDimmed);
}

bool CharacterSwapper::Dimmed() const {
    const engine::Image* image = OwnImage();
    // Compares with the exact dimmed colour; any other tint, or a missing image, counts as not
    // dimmed.
    return image && image->Color() == kDimmed;
}

const std::string& CharacterSwapper::Shown() const {
    // The method returns a reference, so the empty fallback has to outlive the call.
    static const std::string none;
    const engine::Image* image = OwnImage();
    return image ? image->Sprite() : none;
}

// ---- SpinnerChild ---------------------------------------------------------------------

void SpinnerChild::Bind(engine::Binder& b) {
    ItemMoveContainer::Bind(b);
    b.List("columnImgs", columnImgs);
}

void SpinnerChild::CheckBindings(std::vector<engine::BindingProblem>& problems) const {
    ItemMoveContainer::CheckBindings(problems);
    if (columnImgs.size() < 2) problems.push_back({"columnImgs", "a column needs two items at least"});
    for (std::size_t i = 0; i < columnImgs.size(); ++i) {
        if (!columnImgs[i])
            problems.push_back({"columnImgs[" + std::to_string(i) + "]", "is not bound"});
    }
}

void SpinnerChild::UpdateImageSprite(std::size_t index, const std::string& picture) {
    // An index past the end is ignored. Spinner::Start relies on this when a column has fewer
    // items than the first.
    if (index >= columnImgs.size()) return;
    if (CharacterSwapper* item = columnImgs[index].Get()) item->Replace(picture);
}

// ---- Spinner --------------------------------------------------------------------------

void Spinner::Bind(engine::Binder& b) {
    b.Ref("column1", column1);
    b.Ref("column2", column2);
    b.Ref("column3", column3);
    b.Value("spritesReference", spritesReference);
    b.List("swapSpos", swapSpos);
}

void Spinner::CheckBindings(std::vector<engine::BindingProblem>& problems) const {
    // One problem covers all three columns, so it is listed under column1 whichever of them is
    // unbound.
    if (!column1 || !column2 || !column3)
        problems.push_back({"column1", "the reels need their three columns"});
    if (spritesReference.empty())
        problems.push_back({"spritesReference", "the reels need their symbol pictures"});
    if (swapSpos.size() != kReels)
        problems.push_back({"swapSpos", "needs one result symbol per column"});
    for (std::size_t i = 0; i < swapSpos.size(); ++i) {
        if (!swapSpos[i]) problems.push_back({"swapSpos[" + std::to_string(i) + "]", "is not bound"});
    }
    // The first column asks the server, the last one ends the spin: the
    // columns must stop in their order.
    if (column1 && column2 && column3 &&
        !(column1->loops.loopTimesGoal < column2->loops.loopTimesGoal &&
          column2->loops.loopTimesGoal < column3->loops.loopTimesGoal)) {
        // Equal goals fail as well: 2, 4, 6 passes, but 3, 3, 5 is reported. The check is skipped
        // while a column is unbound, which is reported above.
        problems.push_back({"column3", "the columns' loop goals must grow from column 1 to 3"});
    }
}

// Unbound columns are left out, so the list can be shorter than three and a position in it need
// not match the column's number.
std::vector<SpinnerChild*> Spinner::Columns() const {
    std::vector<SpinnerChild*> columns;
    for (const auto* column : {&column1, &column2, &column3}) {
        if (SpinnerChild* live = column->Get()) columns.push_back(live);
    }
    return columns;
}

const std::string& Spinner::Picture(int symbol) const {
    // PictureOf falls back to index 0, which exists only when there is at least one picture. Both
    // callers return early on an empty list.
    return spritesReference[PictureOf(symbol, spritesReference.size())];
}

void Spinner::Start() {
    if (spritesReference.empty()) return;
    const std::vector<SpinnerChild*> columns = Columns();
    // The first live column sets the number of items to fill for all of them.
    const std::size_t items = columns.empty() ? 0 : columns.front()->columnImgs.size();
    for (std::size_t a = 0; a < items; ++a) {
        for (SpinnerChild* column : columns) {
            column->UpdateImageSprite(a, Picture(engine::Random::Range(0, 7)));
        }
    }
    for (std::size_t i = 0; i < swapSpos.size() && i < kReels; ++i) {
        // The upper bound is raised by one so that the second number of each pair can be drawn.
        // Column 1 shows symbol 0 or 1, column 2 shows 3 or 4 and column 3 shows 5 or 6, so the
        // opening screen never looks like a win.
        const int symbol = engine::Random::Range(kFirstSymbols[i][0], kFirstSymbols[i][1] + 1);
        if (CharacterSwapper* result = swapSpos[i].Get()) result->Replace(Picture(symbol));
    }
}

// Only the outer columns are watched: column 1 starts first and asks for the result, column 3
// stops last. The lambdas resolve a Ref, so a call that finds no Spinner does nothing.
void Spinner::OnEnable() {
    engine::Ref<Spinner> self(this);
    if (SpinnerChild* first = column1.Get()) {
        start_ = first->StartRollEvent.Add([self] {
            if (Spinner* spinner = self.Get()) spinner->spinnerStartEvent.Invoke();
        });
        request_ = first->SendRequestEvent.Add([self] {
            if (Spinner* spinner = self.Get()) spinner->spinnerSendRequetEvent.Invoke();
        });
    }
    if (SpinnerChild* last = column3.Get()) {
        finish_ = last->EndRollEvent.Add([self] {
            if (Spinner* spinner = self.Get()) spinner->spinnerFinishEvent.Invoke();
        });
    }
}

// Removes exactly what OnEnable added, using the saved tokens; a skipped removal would raise each
// spin event twice after the next enable.
void Spinner::OnDisable() {
    if (SpinnerChild* first = column1.Get()) {
        first->StartRollEvent.Remove(start_);
        first->SendRequestEvent.Remove(request_);
    }
    if (SpinnerChild* last = column3.Get()) last->EndRollEvent.Remove(finish_);
    start_ = request_ = finish_ = 0;
}

// The last result may have left cells dimmed, so they return to full colour before the columns
// move. The overload with a speed flag leaves the colours alone.
void Spinner::Spin() {
    for (const auto& result : swapSpos) {
        if (CharacterSwapper* live = result.Get()) live->Normal();
    }
    Spin(false);
}

void Spinner::Spin(bool fast) {
    for (SpinnerChild* column : Columns()) column->Spin(fast);
}

void Spinner::ForceStop() {
    for (SpinnerChild* column : Columns()) column->ForceStop();
}

void Spinner::ReceiveServerResult(const SpinResult& result) {
    // Done before the picture check, so the columns are released to stop even when there is
    // nothing to draw.
    for (SpinnerChild* column : Columns()) column->SetWillStopNextLoop(true);
    if (spritesReference.empty()) return;
    // The reader has checked both texts; a result made elsewhere that holds
    // something else shows the first picture and lights nothing.
    const std::array<int, kReels> symbols =
        ParseItems(result.item).value_or(std::array<int, kReels>{});
    for (std::size_t i = 0; i < kReels && i < swapSpos.size(); ++i) {
        // For the item "a-c-g" the cells get pictures 0, 2 and 6.
        if (CharacterSwapper* cell = swapSpos[i].Get()) cell->Replace(Picture(symbols[i]));
    }
    const std::array<int, kReels> places =
        ParseWinPositions(result.positionWin)
            .value_or(std::array<int, kReels>{-1, -1, -1});
    // Every cell is dimmed first and the winners are lit afterwards, so no cell keeps its state
    // from an earlier spin. For "0-1" cells 0 and 1 light up and cell 2 stays dim; for an empty
    // text all three stay dim.
    for (const auto& cell : swapSpos) {
        if (CharacterSwapper* live = cell.Get()) live->UnNormal();
    }
    for (const int place : places) {
        // Skips the -1 fillers and any place without a cell, before the value is used as an index.
        if (place < 0 || static_cast<std::size_t>(place) >= swapSpos.size()) continue;
        if (CharacterSwapper* live = swapSpos[static_cast<std::size_t>(place)].Get()) live->Normal();
    }
}

void RegisterOneLineReelComponents(engine::ComponentRegistry& registry) {
    registry.Register<CharacterSwapper>();
    registry.Register<SpinnerChild>();
    registry.Register<Spinner>();
}

}  // namespace slots::oneline
