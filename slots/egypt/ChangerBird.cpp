/*
 * Shows a spin on the board by moving a curtain, swapping the cell pictures and drawing the
 * winning paylines. Play closes the curtain and raises SendRequestEvent once it is shut; the
 * answer comes back through OnSendServerRespond, or OpenOnLastSymbols ends the play without one.
 * ShowResult sets the symbols, builds one hidden line object per win and starts a separate routine
 * that reveals them. The line objects and their wins sit in two parallel lists that last until
 * ClearWinLines, which must stop the reveal routine before it empties them.
 */
#include "slots/egypt/ChangerBird.h"

#include <array>
#include <string>

#include "engine/Binder.h"
#include "engine/Log.h"
#include "engine/Node.h"
#include "engine/Random.h"
#include "engine/Tween.h"
#include "engine/World.h"
#include "engine/ui/Image.h"
#include "slots/egypt/BirdGamePlay.h"
#include "slots/egypt/EgyptPanels.h"
#include "slots/framework/LineSegments.h"
#include "slots/framework/Paylines.h"
#include "slots/framework/SlotScreen.h"
#include "slots/framework/SlotViews.h"

namespace slots {
namespace {

constexpr float kResultDelaySeconds = 0.1f;
// Opening takes this share of curtainTime: with 1 s to close, the curtain opens in 0.25 s.
constexpr float kCurtainOpenShare = 0.25f;
constexpr float kLinesDelaySeconds = 0.3f;
constexpr float kBonusWaitSeconds = 3.0f;
constexpr float kLineSeconds = 0.9f;
constexpr float kBetweenLinesSeconds = 0.1f;
constexpr float kAutoLineSeconds = 0.01f;

// Cell n (1..15) of the payline table is cell n-1 of the board.
std::size_t BoardCell(int payline_cell) {
    // A cell number of 0 would wrap to a huge index, which the range checks in PointOf and
    // ShowFinish turn away.
    return static_cast<std::size_t>(payline_cell - 1);
}

}  // namespace

std::vector<int> RandomSymbols() {
    std::vector<int> pictures;
    int previous = 0;
    for (std::size_t cell = 0; cell < kit::kCellCount; ++cell) {
        int picture = engine::Random::Range(0, ChangerBird::kRandomPictures - 1);
        // Draws at or above the previous picture move up by one, which skips that picture without
        // drawing again. After picture 2, a draw of 1 stays 1 and a draw of 2 becomes 3. As
        // previous starts at 0, the first cell never gets picture 0.
        if (picture >= previous) ++picture;
        pictures.push_back(picture);
        previous = picture;
    }
    return pictures;
}

// ---- the board -----------------------------------------------------------------------------

void ChangerBird::Bind(engine::Binder& b) {
    b.Value("spriteReference", spriteReference);
    b.Ref("gameplay", gameplay);
    b.List("listBird", listBird);
    b.List("possition", possition);
    b.Ref("selectBet", selectBet);
    b.Ref("draw", draw);
    b.Ref("Parent", Parent);
    b.Ref("Children", Children);
    b.Ref("rem", rem);
    b.Value("curtainOpenY", curtainOpenY);
    b.Value("curtainClosedY", curtainClosedY);
    b.Value("curtainTime", curtainTime);
    b.Value("dimTint", dimTint);
}

void ChangerBird::CheckBindings(std::vector<engine::BindingProblem>& problems) const {
    if (listBird.size() != kit::kCellCount)
        problems.push_back({"listBird", "needs the 15 cells, reel by reel"});
    if (possition.size() != kit::kCellCount)
        problems.push_back({"possition", "needs the 15 points of the cells"});
    if (spriteReference.size() < static_cast<std::size_t>(kRandomPictures))
        problems.push_back({"spriteReference", "needs at least 7 symbol pictures, symbol 1 first"});
    if (!draw || !Parent || !Children || !rem)
        problems.push_back({"draw", "needs the segment drawer, the line holder and template, the curtain"});
}

void ChangerBird::Awake() {
    // Only the height is set; the curtain keeps its horizontal place.
    if (engine::Node* curtain = rem.Get()) {
        curtain->SetAnchoredPosition({curtain->AnchoredPosition().x, curtainOpenY});
    }
}

void ChangerBird::OnEnable() {
    if (SelectBet* panel = selectBet.Get()) {
        engine::Ref<ChangerBird> self(this);
        // Closing the bet panel puts new random symbols on the board and removes the lines of the
        // last result.
        betClosed_ = panel->CloseSelectBetEvent.Add([self] {
            if (ChangerBird* board = self.Get()) board->FillRandomSymbols();
        });
    }
}

void ChangerBird::OnDisable() {
    if (SelectBet* panel = selectBet.Get()) panel->CloseSelectBetEvent.Remove(betClosed_);
    betClosed_ = 0;
}

void ChangerBird::Start() {
    FillRandomSymbols();
}

void ChangerBird::FillRandomSymbols() {
    ClearWinLines();
    const std::vector<int> pictures = RandomSymbols();
    for (std::size_t cell = 0; cell < listBird.size() && cell < pictures.size(); ++cell) {
        engine::Image* image = listBird[cell].Get();
        const auto picture = static_cast<std::size_t>(pictures[cell]);
        if (!image || picture >= spriteReference.size()) continue;
        image->SetSprite(spriteReference[picture]);
        // Undoes the dimming that ShowFinish may have left on the cell.
        image->SetColor(engine::Color::White());
    }
}

void ChangerBird::ClearWinLines() {
    // Must come first: a suspended ShowFinish would go on to index the emptied lists, and
    // ShowFinish1 would resume inside a loop over a cleared vector.
    StopRoutine(lineRoutine_);
    for (const auto& line : lineObjects_) {
        if (engine::Node* node = line.Get()) GetWorld().Destroy(node);
    }
    lineObjects_.clear();
    lineWins_.clear();
}

void ChangerBird::TintAll(engine::Color colour) {
    for (const auto& cell : listBird) {
        if (engine::Image* image = cell.Get()) image->SetColor(colour);
    }
}

void ChangerBird::MoveCurtain(float y, float seconds) {
    engine::Node* curtain = rem.Get();
    if (!curtain) return;
    // The running move is ended first, so that closing and opening do not both drive the curtain's
    // height.
    GetWorld().Tweens().Kill(curtain);
    engine::Tweens::AnchoredPositionY(curtain, y, seconds);
}

void ChangerBird::Play() {
    StartRollEvent.Invoke();
    playing_ = true;
    engine::Node* curtain = rem.Get();
    if (!curtain) return;
    GetWorld().Tweens().Kill(curtain);
    engine::Ref<ChangerBird> self(this);
    // The old lines and the dimming go only when the curtain is shut, so the last result stays
    // visible while it closes. The request follows the clean-up, so a quick answer cannot have its
    // new lines cleared by it.
    engine::Tweens::AnchoredPositionY(curtain, curtainClosedY, curtainTime).OnComplete([self] {
        ChangerBird* board = self.Get();
        if (!board) return;
        board->TintAll(engine::Color::White());
        board->ClearWinLines();
        board->SendRequestEvent.Invoke();
    });
}

void ChangerBird::OnSendServerRespond(const kit::SpinOutcome& outcome) {
    StopRoutine(result_);
    // ShowResult takes the outcome by value because the routine outlives this call and must not
    // keep a reference to the caller's object.
    result_ = StartRoutine(ShowResult(outcome));
}

// Stops a result still being shown and ends the play without raising EndRollEvent. The cell
// pictures are not touched.
void ChangerBird::OpenOnLastSymbols() {
    StopRoutine(result_);
    MoveCurtain(curtainOpenY, curtainTime * kCurtainOpenShare);
    playing_ = false;
}

engine::Routine ChangerBird::ShowResult(kit::SpinOutcome outcome) {
    co_await engine::WaitSeconds(kResultDelaySeconds);
    for (std::size_t cell = 0; cell < outcome.symbols.size() && cell < listBird.size(); ++cell) {
        // Symbol 3 shows spriteReference[2]. Symbol 0 would wrap to a huge index and fail the
        // range check below, leaving the cell's picture as it was.
        const auto picture = static_cast<std::size_t>(outcome.symbols[cell] - 1);
        engine::Image* image = listBird[cell].Get();
        if (image && picture < spriteReference.size()) image->SetSprite(spriteReference[picture]);
    }
    MoveCurtain(curtainOpenY, curtainTime * kCurtainOpenShare);
    engine::Node* holder = Parent.Get();
    engine::Node* pattern = Children.Get();
    DrawLineEffect* drawer = draw.Get();
    if (!outcome.lines.empty() && holder && pattern && drawer) {
        for (const kit::WinLine& win : outcome.lines) {
            // The line number is used as an index without a check here, so it must already be a
            // 0-based entry of the payline table.
            const kit::Payline& cells = kit::kTwentyPaylines[static_cast<std::size_t>(win.line)];
            // The index is carried over from play to play, so the first line of this result also
            // follows on from the last colour used.
            lastColorIndex_ = NextLineColor(lastColorIndex_);
            engine::Node* line = pattern->Clone(holder);
            line->SetName(std::to_string(win.line) + " " + std::to_string(win.symbol));
            line->SetActive(true);
            // Each segment joins two neighbouring cells of the payline, so five cells give four
            // segments.
            for (std::size_t k = 1; k < cells.size(); ++k) {
                drawer->DrawLine(PointOf(cells[k - 1]), PointOf(cells[k]), line,
                                 LineColor(lastColorIndex_));
            }
            line->SetActive(false);
            // Both lists grow together: ShowFinish takes the win at i for the line object at i.
            lineObjects_.emplace_back(line);
            lineWins_.push_back(win);
        }
        co_await engine::WaitSeconds(kLinesDelaySeconds);
        const BirdGamePlay* screen = gameplay.Get();
        // The reveal runs on its own and is not awaited, so it may continue after EndRollEvent.
        // The handle is kept for ClearWinLines to stop it.
        lineRoutine_ = screen && screen->IsTurnOnAutoPlay() ? StartRoutine(ShowFinish1())
                                                            : StartRoutine(ShowFinish(outcome.symbols));
    }
    const BirdGamePlay* screen = gameplay.Get();
    // Without a bonus the roll ends about 0.1 s after the answer, or 0.4 s when lines were built;
    // a bonus adds 3 s.
    if (screen && screen->Info().bonusMultiplier > 0) co_await engine::WaitSeconds(kBonusWaitSeconds);
    // Cleared before the event, so a listener that calls IsPlaying already gets false.
    playing_ = false;
    EndRollEvent.Invoke();
}

engine::Node* ChangerBird::PointOf(int payline_cell) const {
    const std::size_t index = BoardCell(payline_cell);
    return index < possition.size() ? possition[index].Get() : nullptr;
}

void ChangerBird::ShowLineObjects(bool shown) {
    for (const auto& line : lineObjects_) {
        if (engine::Node* node = line.Get()) node->SetActive(shown);
    }
}

// Shows the wins one after another, 0.9 s each with a gap of 0.1 s. Three lines take 3 x 0.9 + 2 x
// 0.1 = 2.9 s after the first wait. The last line stays visible and the other cells stay dim until
// the board is next cleared.
engine::Routine ChangerBird::ShowFinish(std::vector<int> symbols) {
    ShowLineObjects(false);
    co_await engine::WaitSeconds(kLinesDelaySeconds);
    for (std::size_t i = 0; i < lineObjects_.size(); ++i) {
        TintAll(dimTint);
        const kit::WinLine win = lineWins_[i];
        if (i >= 1) {
            ShowLineObjects(false);
            co_await engine::WaitSeconds(kBetweenLinesSeconds);
        }
        kit::EffectSound("win_line_" + std::to_string(engine::Random::Range(1, 6)));
        const kit::Payline& cells = kit::kTwentyPaylines[static_cast<std::size_t>(win.line)];
        std::string cells_text;
        for (const int cell : cells) {
            const std::size_t index = BoardCell(cell);
            const int symbol = index < symbols.size() ? symbols[index] : 0;
            cells_text += " " + std::to_string(index) + ":" + std::to_string(symbol);
            // Only cells of the payline that hold the winning symbol are lit again; a cell with
            // another symbol stays dim.
            if (symbol == win.symbol && index < listBird.size()) {
                if (engine::Image* image = listBird[index].Get()) image->SetColor(engine::Color::White());
            }
        }
        engine::Log::Debug("line " + std::to_string(win.line) + " symbol " +
                           std::to_string(win.symbol) + " cells" + cells_text);
        if (engine::Node* node = lineObjects_[i].Get()) node->SetActive(true);
        co_await engine::WaitSeconds(kLineSeconds);
    }
}

// Turns the lines on 0.01 s apart and leaves them on, without dimming cells, so five lines are up
// in about 0.04 s.
engine::Routine ChangerBird::ShowFinish1() {
    for (const auto& line : lineObjects_) {
        if (engine::Node* node = line.Get()) node->SetActive(true);
        co_await engine::WaitSeconds(kAutoLineSeconds);
    }
}

}  // namespace slots
