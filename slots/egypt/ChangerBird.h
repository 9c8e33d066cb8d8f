#pragma once

// The Egypt casino-game client's board: fifteen cells (five reels of three
// rows, cell 0 the top of the first reel, reel by reel) that show random
// symbols while idle, a curtain that covers them while the result is asked
// for, the server's fifteen symbols, and the winning paylines drawn through
// their five cells in colours that never repeat from one line to the next.
//
//   Play                 StartRollEvent; the curtain closes (1 s), the last
//                        lines go, SendRequestEvent: the play screen asks
//   OnSendServerRespond  0.1 s later the symbols show and the curtain opens
//                        (0.25 s); the lines are made, and 0.3 s later shown:
//                        one at a time for a hand-started play, all at once in
//                        auto-play; EndRollEvent (3 s later when a bonus follows)
//   OpenOnLastSymbols    a play without a result: the curtain opens on what
//                        the board showed before
//
// The segments are drawn by the slot framework's DrawLineEffect.

#include <cstdint>
#include <vector>

#include "engine/Component.h"
#include "engine/Event.h"
#include "engine/Math.h"
#include "engine/Object.h"
#include "engine/Routine.h"
#include "slots/framework/LineColors.h"
#include "slots/framework/Presentation.h"

namespace engine {
class Image;
class Node;
}  // namespace engine

namespace slots {

class BirdGamePlay;
class DrawLineEffect;
class SelectBet;


using kit::kLineColorCount;
using kit::LineColor;
using kit::NextLineColor;
// The idle board: a picture index (0 to 6) per cell, each other than the
// previous cell's (the cell before the first counts as 0).
std::vector<int> RandomSymbols();

class ChangerBird final : public engine::Behaviour {
    ENGINE_COMPONENT(ChangerBird)
  public:
    static constexpr float kCurtainSeconds = 1.0f;
    static constexpr int kRandomPictures = 7;

    ChangerBird() = default;
    void Bind(engine::Binder& b) override;
    void CheckBindings(std::vector<engine::BindingProblem>& problems) const override;

    void Play();
    void OnSendServerRespond(const kit::SpinOutcome& outcome);
    void OpenOnLastSymbols();
    void FillRandomSymbols();

    bool IsPlaying() const { return playing_; }
    int SymbolCount() const { return static_cast<int>(spriteReference.size()); }
    // The line objects of the last result, in reply order (tests read them).
    const std::vector<engine::Ref<engine::Node>>& LineObjects() const { return lineObjects_; }
    int LastColorIndex() const { return lastColorIndex_; }

    engine::Event<> StartRollEvent, SendRequestEvent, EndRollEvent;

  protected:
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void Start() override;

  private:
    engine::Routine ShowResult(kit::SpinOutcome outcome);
    engine::Routine ShowFinish(std::vector<int> symbols);
    engine::Routine ShowFinish1();
    void ClearWinLines();
    void TintAll(engine::Color colour);
    void MoveCurtain(float y, float seconds);
    void ShowLineObjects(bool shown);
    engine::Node* PointOf(int payline_cell) const;  // the point of payline cell 1..15

    std::vector<std::string> spriteReference;  // symbol s shows picture s-1
    engine::Ref<BirdGamePlay> gameplay;
    std::vector<engine::Ref<engine::Image>> listBird;  // the 15 cells
    std::vector<engine::Ref<engine::Node>> possition;  // the 15 points lines pass through
    engine::Ref<SelectBet> selectBet;
    engine::Ref<DrawLineEffect> draw;
    engine::Ref<engine::Node> Parent;    // holds the line objects of the last result
    engine::Ref<engine::Node> Children;  // template of a line object
    engine::Ref<engine::Node> rem;       // the curtain
    float curtainOpenY = 755;
    float curtainClosedY = 0;
    float curtainTime = kCurtainSeconds;
    engine::Color dimTint{1, 1, 1, 100.0f / 255.0f};

    bool playing_ = false;
    int lastColorIndex_ = 0;  // kept from play to play
    std::vector<engine::Ref<engine::Node>> lineObjects_;
    std::vector<kit::WinLine> lineWins_;  // the line of each line object
    engine::RoutineHandle lineRoutine_, result_;
    engine::EventToken betClosed_ = 0;
};

}  // namespace slots
