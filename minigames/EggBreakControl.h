#pragma once

// The Egg Break window: five eggs in a row; the player picks a bet level
// and taps an egg, the server decides its prize and sends a list of
// possible prizes. The chosen egg breaks and shows the player's prize, the
// other four show prizes drawn from the list as decoration (EggBreakRules),
// and 3.5 s later the eggs are whole again, shuffled in look. The jackpot
// follows the game's pot push; a history lists the player's breaks.
//
// A tap locks the board from the request on, so a second tap sends nothing
// until the answer; a refusal frees it at once. Every rise of the balance
// is shown: the own win's by the chosen egg's count-up, any other at once.

#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "core/IncomingPacket.h"
#include "engine/Component.h"
#include "engine/Event.h"
#include "engine/Math.h"
#include "engine/Object.h"
#include "engine/Routine.h"
#include "minigames/EggBreakRules.h"

namespace engine {
class Animator;
class Button;
class Image;
class RowList;
class Text;
}  // namespace engine

namespace core {
struct RequestFailure;
}

namespace minigames {

// One egg: its look, and the parts the break shows.
class EggView : public engine::Component {
    ENGINE_COMPONENT(EggView)
  public:
    EggView() = default;
    void Bind(engine::Binder& b) override;
    engine::Ref<engine::Image> look;                        // the whole egg
    engine::Ref<engine::Node> cracked, opening, plate, jackpotEffect;
    engine::Ref<engine::Image> plateImage;
    engine::Ref<engine::Text> prizeText;
    // The egg's state: its look's motion, or still once opened.
    engine::Ref<engine::Animator> animator;
};

class EggBreakControl : public engine::Component {
    ENGINE_COMPONENT(EggBreakControl)
  public:
    static inline engine::Ref<EggBreakControl> instance;
    static constexpr int kLevelSlots = 7;
    EggBreakControl() = default;

    void Bind(engine::Binder& b) override;
    void CheckBindings(std::vector<engine::BindingProblem>& problems) const override;

    void Spin(int egg);
    void ChangeBet(int level);
    void ShowHis();
    void CloseHis();
    void ShowHelp(bool open);
    void Close();

    bool Ready() const { return ready_ && !in_flight_; }
    int SelectedLevel() const { return level_; }

  protected:
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;

  private:
    void ShuffleEggs();
    void HideParts(EggView& egg);
    void OnInfoReply(core::IncomingPacket& reply);
    void OnBreakReply(int egg, core::IncomingPacket& reply);
    void OnBreakRefused(const core::RequestFailure& failure);
    void OnHistoryReply(core::IncomingPacket& reply);
    void OnPotChanged();
    void OnBalanceChanged(const std::string& kind);
    engine::Routine RevealEgg(int egg, EggPrize prize, bool chosen);
    engine::Routine ResetLater();

    std::vector<engine::Ref<engine::Text>> levelLabels_;
    std::vector<engine::Ref<engine::Button>> levelButtons_;
    std::vector<engine::Ref<EggView>> eggs_;
    engine::Ref<engine::Text> jackpotText_, balanceText_;
    engine::Ref<engine::Node> historyPanel_, helpPanel_;
    engine::Ref<engine::RowList> historyRows_;
    std::vector<std::string> eggLooks_, plateSprites_;
    engine::Color levelSelected_ = engine::Color::White();
    engine::Color levelUnselected_ = engine::Color::FromRgba8(128, 128, 128);
    engine::Color otherPrizeColour_ = engine::Color::White();
    engine::Color ownPrizeColour_ = engine::Color::FromRgba8(255, 214, 80);
    float eggSpacing_ = 284;
    engine::Vec2 firstEgg_{-568, -43};

    bool ready_ = true;
    bool in_flight_ = false;
    bool own_win_pending_ = false;
    std::array<std::int32_t, kLevelSlots> bets_{};
    int level_ = -1;
    std::int32_t bet_ = 0;
    engine::EventToken balance_token_ = 0, pot_token_ = 0;
    engine::RoutineHandle reset_;
};

}  // namespace minigames
