#pragma once

// MoneyManager: the balance counter. It keeps an animated copy of the
// player's Gold balance (ShownCoin) that runs towards the real balance
// (TargetCoin) when a balance push changes it, so screens that draw FakeCoin
// every frame show the number running up or down instead of jumping. It also
// counts any text from one amount to another (the slot screens' pot counters).
//
// Amounts are 64-bit throughout. One instance serves the whole client; it
// sits on the shell and registers for the session's balance changes each
// time it becomes active (at most once at a time).

#include <cstdint>
#include <string>

#include "engine/Component.h"
#include "engine/Event.h"
#include "engine/Object.h"
#include "engine/Routine.h"

namespace engine {
class Text;
}

namespace shell {

class MoneyManager : public engine::Component {
    ENGINE_COMPONENT(MoneyManager)
  public:
    static constexpr float kBalanceCountSeconds = 2.0f;

    MoneyManager() = default;

    static inline engine::Ref<MoneyManager> instance;

    std::int64_t TargetCoin = 0;
    std::int64_t ShownCoin = 0;

    // ShownCoin with "," between groups of three digits ("{0:0,0}").
    std::string FakeCoin() const;

    // Shows the session's balance at once (the lobby calls it when the
    // profile has stored the balance); a running count-up stops.
    void OnLoginUpdateCurrCoin();
    // Counts `target` from `from` to `to` over `seconds`, one step per frame;
    // a count-up already running on `target` stops and this one starts from
    // the value it showed.
    void OnPotChange(engine::Text* target, std::int64_t from, std::int64_t to, float seconds);
    // The handler of SessionData::BalanceChanged: a change of "chip" counts
    // ShownCoin to the new balance over 2 s.
    void OnBalanceChanged(const std::string& kind);

    bool IsCounting() const;

  protected:
    void Awake() override;
    void OnEnable() override;
    void OnDestroy() override;

  private:
    bool IsInstance() const { return instance.Get() == this; }
    engine::Routine CountUpCoin(float seconds);
    engine::Routine CountUpText(engine::Ref<engine::Text> target, std::uint64_t token,
                                std::int64_t from, std::int64_t to, float seconds);

    engine::RoutineHandle count_up_;
    engine::EventToken balance_token_ = 0;
};

}  // namespace shell
