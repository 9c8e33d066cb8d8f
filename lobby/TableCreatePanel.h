#pragma once

// TableCreatePanel: the table list's panel for opening a new table. The
// player picks a bet level on slider 0 (its positions are the bet indices the
// server listed), and for some games whether four or two play (Tien Len) or
// the table's maximum bet (slider 1, Xi To and Poker); the create button hands
// the choice to the table list, which sends it (TableList::CreateFromPanel).
//
// Opening suggests the highest level below a share of the player's chip
// balance (lobby/TableListRules.h, CreatePanelLookOf) and slides the frame in
// from above; closing slides it out and hides the panel. The panel counts as
// open while its node is shown: invitations that arrive then are dropped.
//
// Layout: the component sits on the panel's node. Numbered lists:
//   "slider"    0 bet level, 1 maximum bet (six positions)
//   "tog"       0 four players
//   "sliderRtf" 0 bubble of slider 0, 1 the sliding frame, 2 bubble of slider 1
//   "sliderTxt" 0 label of slider 0, 1 label of slider 1 (children of the bubbles)
// and "fourPlayersRow", "maxBetRow": the rows a game may hide.
// Slider listeners call sliderChanged with "chonmuccuoc" (slider 0) or
// "cuoctoida" (slider 1).

#include <string>
#include <vector>

#include "engine/Component.h"
#include "engine/NamedSlots.h"
#include "engine/Object.h"

namespace engine {
class Binder;
class Node;
class Slider;
class Text;
class Toggle;
}  // namespace engine

namespace lobby {

// clang-format off
#define VELKORA_CREATE_SLIDER_SLOTS(X, E) X(E, BetLevel, 0) X(E, MaxBet, 1)
ENGINE_NAMED_SLOTS(CreateSlider, kCreateSliderSlots, VELKORA_CREATE_SLIDER_SLOTS)
#define VELKORA_CREATE_TOGGLE_SLOTS(X, E) X(E, FourPlayers, 0)
ENGINE_NAMED_SLOTS(CreateToggle, kCreateToggleSlots, VELKORA_CREATE_TOGGLE_SLOTS)
#define VELKORA_CREATE_RECT_SLOTS(X, E) X(E, BetBubble, 0) X(E, Frame, 1) X(E, MaxBetBubble, 2)
ENGINE_NAMED_SLOTS(CreateRect, kCreateRectSlots, VELKORA_CREATE_RECT_SLOTS)
#define VELKORA_CREATE_TEXT_SLOTS(X, E) X(E, BetLabel, 0) X(E, MaxBetLabel, 1)
ENGINE_NAMED_SLOTS(CreateText, kCreateTextSlots, VELKORA_CREATE_TEXT_SLOTS)
// clang-format on

class TableCreatePanel final : public engine::Behaviour {
    ENGINE_COMPONENT(TableCreatePanel)
  public:
    static constexpr float kSlideSeconds = 0.5f;
    static constexpr float kFrameOutY = 1000.0f;

    void showCreateTablePanels(bool show);
    void changeSliderValue(bool up);
    void changeSliderValue2(bool up);
    void sliderChanged(const std::string& which);
    void createTalbe();

    bool IsOpen() const;

    void Bind(engine::Binder& b) override;
    void CheckBindings(std::vector<engine::BindingProblem>& problems) const override;

  private:
    engine::Slider* Slot(CreateSlider slot) const;
    void ShowBetLevel(int bet_index);
    void FaceBubble(CreateRect bubble, CreateText label, float position, float threshold);

    std::vector<engine::Ref<engine::Slider>> slider;
    std::vector<engine::Ref<engine::Toggle>> tog;
    std::vector<engine::Ref<engine::Node>> sliderRtf;
    std::vector<engine::Ref<engine::Text>> sliderTxt;
    engine::Ref<engine::Node> fourPlayersRow;
    engine::Ref<engine::Node> maxBetRow;
};

}  // namespace lobby
