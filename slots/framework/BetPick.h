#pragma once

// The bet-level pot pickers: a small panel that shows the Egypt game's pot
// ("hũ") of each of the four bet levels 100, 500, 1,000 and 10,000 and counts
// each one up from the value it showed to the new one on every pot push.
// It listens to the pushes only while it is shown and asks for nothing: the
// values come with the first push after it is shown; a push while it is
// hidden is missed, and the next one counts on from what it showed last.
//
//   BirdBetPick   the picker with the player's balance (txtMoney, every frame)
//   ChestBetPick  the same picker without a balance
//
// Both take the pots of "thor_lightning". The level buttons of the panel
// are the holding scene's: the picker only shows the pots.

#include <array>
#include <cstdint>
#include <string_view>
#include <vector>

#include "engine/Component.h"
#include "engine/Event.h"
#include "engine/Object.h"

namespace engine {
class Text;
}  // namespace engine

namespace slots {

class BetPick : public engine::Behaviour {
  public:
    static constexpr std::string_view kGameCode = "thor_lightning";
    static constexpr std::array<std::int64_t, 4> kLevels = {100, 500, 1000, 10000};
    static constexpr float kCountSeconds = 1.0f;  // the value runs for half of it

    void Bind(engine::Binder& b) override;
    void CheckBindings(std::vector<engine::BindingProblem>& problems) const override;

    // Reads the picker's copy of the last pot push.
    void OnPotChanged();
    // The pot last shown for level `index` (0 to 3).
    std::int64_t ShownPot(std::size_t index) const { return pots_.at(index); }
    bool Listening() const { return token_ != 0; }

  protected:
    explicit BetPick(bool shows_balance) : shows_balance_(shows_balance) {}
    void OnEnable() override;
    void OnDisable() override;
    void Update() override;

  private:
    engine::Text* LevelText(std::size_t index) const;

    engine::Ref<engine::Text> txtGiaTriHu100, txtGiaTriHu500, txtGiaTriHu1000, txtGiaTriHu10000,
        txtMoney;
    const bool shows_balance_;
    std::array<std::int64_t, 4> pots_{};
    engine::EventToken token_ = 0;
};

class BirdBetPick final : public BetPick {
    ENGINE_COMPONENT(BirdBetPick)
  public:
    BirdBetPick() : BetPick(true) {}
};

class ChestBetPick final : public BetPick {
    ENGINE_COMPONENT(ChestBetPick)
  public:
    ChestBetPick() : BetPick(false) {}
};

}  // namespace slots
