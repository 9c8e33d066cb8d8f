/*
 * Lets a displayed coin balance glide to the real one, and counts pot texts up or down in the same
 * way. ShownCoin is what the player sees and TargetCoin is where it is heading. A change in
 * SessionData reaches OnBalanceChanged, which replaces any running count with a new one from the
 * value now shown. Pot texts take a separate path through OnPotChange, where TextCountUps tracks
 * each count by a token. Both routines work in whole frames and finish exactly on their goal.
 */
#include "shell/MoneyManager.h"

#include <cmath>
#include <limits>

#include "core/AppUtils.h"
#include "core/SessionData.h"
#include "engine/Node.h"
#include "engine/World.h"
#include "engine/ui/Text.h"
#include "shell/CountUp.h"

namespace shell {

namespace {

// Steps of a count-up over `seconds` at the current frame's length; 0 when a
// frame has no length (time stands still), so the count-up ends at once
// rather than dividing by zero.
long long StepCount(const engine::World& world, float seconds) {
    const float frame = world.GetTime().DeltaTime();
    // Written as "not greater than", so a NaN is turned away along with zero and negative values.
    if (!(frame > 0) || !(seconds > 0)) return 0;
    // The step count is fixed from a single frame: 1 second at 0.016 seconds a frame gives 62
    // steps. If frames later grow longer, the count takes longer too.
    const double steps = std::floor(static_cast<double>(seconds) / frame);
    // The cap comes before the cast, because converting a double too large for long long is
    // undefined.
    return steps > 1e9 ? 1000000000LL : static_cast<long long>(steps);
}

// start + i / n of the way to end, truncated toward zero, without overflow.
std::int64_t Between(std::int64_t start, std::int64_t end, long long i, long long n) {
    // One step of three from 0 to 1000 gives 333, and from 0 to -1000 gives -333.
    const long double value = static_cast<long double>(start) +
                              (static_cast<long double>(end) - static_cast<long double>(start)) *
                                  static_cast<long double>(i) / static_cast<long double>(n);
    const long double truncated = std::trunc(value);
    constexpr long double lo = static_cast<long double>(std::numeric_limits<std::int64_t>::min());
    constexpr long double hi = static_cast<long double>(std::numeric_limits<std::int64_t>::max());
    if (truncated <= lo) return std::numeric_limits<std::int64_t>::min();
    // Where long double is no wider than double, hi rounds up to 2^63, which int64 cannot hold.
    // Testing with >= returns the limit without ever casting that value.
    if (truncated >= hi) return std::numeric_limits<std::int64_t>::max();
    return static_cast<std::int64_t>(truncated);
}

}  // namespace

std::string MoneyManager::FakeCoin() const {
    // Uses the shown value, not the target, so during a count this returns the number in between.
    return core::AppUtils::FormatNumber(ShownCoin);
}

void MoneyManager::Awake() {
    // An object that does not become the instance stops here and is not kept across scene loads.
    // OnEnable makes the matching test, so it registers no handler either.
    if (!ClaimSingleton(instance)) return;
    GetWorld().DontDestroyOnLoad(&GetNode());
}

void MoneyManager::OnEnable() {
    if (!IsInstance()) return;
    // Registered once however often the manager is shown again.
    core::SessionData::RemoveBalanceChangedHandler(balance_token_);
    // SessionData holds the handler, so it captures a reference that can be checked rather than a
    // bare this.
    engine::Ref<MoneyManager> self(this);
    balance_token_ = core::SessionData::AddBalanceChangedHandler([self](const std::string& kind) {
        if (MoneyManager* manager = self.Get()) manager->OnBalanceChanged(kind);
    });
}

void MoneyManager::OnDestroy() {
    core::SessionData::RemoveBalanceChangedHandler(balance_token_);
    balance_token_ = 0;
}

// Covers the balance count only; counts on pot texts do not show up here.
bool MoneyManager::IsCounting() const {
    return IsRunning(count_up_);
}

void MoneyManager::OnLoginUpdateCurrCoin() {
    // The running count is stopped before the values are set, or its next frame would overwrite
    // ShownCoin with an old in-between number.
    StopRoutine(count_up_);
    count_up_ = {};
    ShownCoin = core::SessionData::Chip;
    TargetCoin = core::SessionData::Chip;
}

void MoneyManager::OnBalanceChanged(const std::string& kind) {
    if (kind != "chip") return;
    if (core::SessionData::Chip == core::SessionData::PreviousChip) return;
    // Set before the routine starts, because CountUpCoin takes its goal from TargetCoin.
    TargetCoin = core::SessionData::Chip;
    StopRoutine(count_up_);
    count_up_ = {};
    if (!IsActiveAndEnabled()) {
        // Nothing can run on a hidden manager; show the balance as it is.
        ShownCoin = TargetCoin;
        return;
    }
    count_up_ = StartRoutine(CountUpCoin(kBalanceCountSeconds));
}

engine::Routine MoneyManager::CountUpCoin(float seconds) {
    const long long steps = StepCount(GetWorld(), seconds);
    // Start and goal are copied once. If a count from 100 to 200 is replaced at 150 by a balance
    // of 300, the new one runs from 150 to 300 without a jump.
    const std::int64_t start = ShownCoin;
    const std::int64_t target = TargetCoin;
    if (steps < 1) {
        ShownCoin = target;
        co_return;
    }
    for (long long i = 1; i <= steps; ++i) {
        co_await engine::NextFrame();
        // The last step assigns the goal itself, so rounding in Between cannot leave the balance
        // one short.
        ShownCoin = i == steps ? target : Between(start, target, i, steps);
    }
}

void MoneyManager::OnPotChange(engine::Text* target, std::int64_t from, std::int64_t to,
                               float seconds) {
    if (!target) return;
    const TextCountUps::Start start = TextCountUps::Begin(target, from);
    if (!IsActiveAndEnabled()) {
        // No routine will run, so the final value is written here and the count that Begin opened
        // is closed straight away.
        target->SetText(core::AppUtils::FormatNumber(to));
        TextCountUps::End(target, start.token);
        return;
    }
    engine::RoutineHandle routine = StartRoutine(
        CountUpText(engine::Ref<engine::Text>(target), start.token, start.from, to, seconds));
    TextCountUps::Attach(target, start.token, this, routine);
}

engine::Routine MoneyManager::CountUpText(engine::Ref<engine::Text> target, std::uint64_t token,
                                          std::int64_t from, std::int64_t to, float seconds) {
    const long long steps = StepCount(GetWorld(), seconds);
    if (steps < 1) {
        // Shorter than a frame: show where it ends.
        if (engine::Text* text = target.Get()) text->SetText(core::AppUtils::FormatNumber(to));
        TextCountUps::End(target.Get(), token);
        co_return;
    }
    for (long long i = 1; i <= steps; ++i) {
        co_await engine::NextFrame();
        // Fetched anew after each wait, since the text may be destroyed between frames. Leaving
        // the loop still reaches the End call below.
        engine::Text* text = target.Get();
        if (!text) break;
        const std::int64_t value = i == steps ? to : Between(from, to, i, steps);
        text->SetText(core::AppUtils::FormatNumber(value));
        TextCountUps::Shown(target.Get(), token, value);
    }
    TextCountUps::End(target.Get(), token);
}

}  // namespace shell
