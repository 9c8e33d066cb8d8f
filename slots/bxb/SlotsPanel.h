#pragma once

// The BxB reel area: three columns on the reel strip scroller, nine result
// cells (strip items that sit in the visible places at rest; cell c is row
// c mod 3 of column c div 3 + 1), the symbol pictures and the win-line drawer.
//
//   Spin        the drawn lines go, the result cells show random symbols and
//               the columns roll
//   request     column 1's request loop raises spinnerBeginEvent (the play
//               panel asks the game to send PIGS.START)
//   result      OnReceiveResult: the result cells show the server's symbols
//               at once (still rolling); the next frame freezes every column,
//               which then stop one after another at whole loops
//   stopped     0.1 s after column 3 stops, each winning line is drawn through
//               the centres of its three cells in the colour of its symbol,
//               then finishEffectEvent
//   settle      SettleOnShown (a refused or lost spin) stops the columns and
//               puts back the symbols shown before the spin
//
// LineEffectDrawer draws one polyline per winning line (a copy of its template,
// beneath the lines drawn before it) and erases them at the next spin.

#include <array>
#include <string>
#include <vector>

#include "engine/Component.h"
#include "engine/Event.h"
#include "engine/Math.h"
#include "engine/Object.h"
#include "engine/Routine.h"
#include "slots/bxb/BxbLines.h"
#include "slots/framework/ReelStrip.h"
#include "slots/framework/Presentation.h"

namespace engine {
class Node;
}

namespace slots::bxb {

struct BxbSpinResult;

// One column: a strip whose items' pictures the reel area sets by index.
class SlotColumn final : public ItemMoveContainer {
    ENGINE_COMPONENT(SlotColumn)
  public:
    SlotColumn() = default;
    void UpdateImageSprite(int index, const std::string& picture);
    std::size_t ItemCount() const { return columnImgs.size(); }
    void Bind(engine::Binder& b) override;
    void CheckBindings(std::vector<engine::BindingProblem>& problems) const override;

    std::vector<engine::Ref<BXBCharContainer>> columnImgs;
};

class LineEffectDrawer final : public engine::Component {
    ENGINE_COMPONENT(LineEffectDrawer)
  public:
    LineEffectDrawer() = default;
    // Draws a line of symbol `symbol` (colour symbol - 1) through `points`,
    // given in the drawer's own space.
    void DrawLine(int symbol, const std::vector<engine::Vec2>& points);
    void EarseAllLineEffect();
    std::size_t DrawnCount() const { return drawnLines_.size(); }
    void Bind(engine::Binder& b) override;
    void CheckBindings(std::vector<engine::BindingProblem>& problems) const override;

  private:
    engine::Ref<engine::Node> uiLineRendererPrefab;  // a hidden node with a Polyline
    std::vector<std::string> lineColors;             // "#RRGGBB", symbol 1 first
    std::vector<engine::Ref<engine::Node>> drawnLines_;
};

class SlotsPanel final : public engine::Behaviour {
    ENGINE_COMPONENT(SlotsPanel)
  public:
    static constexpr float kLinesAfterStopSeconds = 0.1f;

    SlotsPanel() = default;

    void Spin(bool fast);
    void OnReceiveResult(const BxbSpinResult& result);
    void ForceStop();
    void SettleOnShown();

    // The centres of payline `index`'s three cells in the drawer's space.
    std::vector<engine::Vec2> LinePoints(int index) const;
    // The picture a result cell shows.
    std::string CellPicture(int cell) const;
    bool Rolling() const;
    LineEffectDrawer* Drawer() const { return effectDrawer.Get(); }
    SlotColumn* Column(int index) const;

    engine::Event<> finishEffectEvent;
    engine::Event<> spinnerBeginEvent;

    void Bind(engine::Binder& b) override;
    void CheckBindings(std::vector<engine::BindingProblem>& problems) const override;

  protected:
    void OnEnable() override;
    void OnDisable() override;
    void Update() override;

  private:
    void FillRandomSymbols();
    void OnLastColumnStopped();
    engine::Routine DrawWinLines();
    const std::string& Picture(int symbol) const;

    engine::Ref<SlotColumn> column1, column2, column3;
    std::vector<engine::Ref<BXBCharContainer>> fixedSlots;
    engine::Ref<LineEffectDrawer> effectDrawer;
    std::vector<std::string> spritesReference;

    std::vector<kit::WinLine> winLines_;
    std::array<std::string, kCells> shownBefore_;
    bool resultArrived_ = false;
    bool spinning_ = false;
    engine::EventToken requestToken_ = 0, stopToken_ = 0;
    engine::RoutineHandle drawing_;
};

}  // namespace slots::bxb
