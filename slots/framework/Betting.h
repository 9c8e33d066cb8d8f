#pragma once

// What the player bets on, as pure state: the bet levels the server offers,
// the paylines chosen, and the free spins the server holds for a bet. The
// spin request is built from them in one place (SpinLines), so its line-count
// byte is always the number of line bytes that follow.
//
// Amounts are 64-bit: a bet per line times twenty lines, or a balance, never
// wraps.

#include <array>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <vector>

namespace slots::kit {

// The bet levels of a game, in server order. The last of four is the trial
// level of the slots that have one. Nothing can be bet before they arrive.
class BetLevels {
  public:
    // The most levels a reply may bring; more is a broken frame.
    static constexpr std::size_t kMaxLevels = 16;

    void Set(std::vector<std::int64_t> levels) { levels_ = std::move(levels); }
    bool Ready() const { return !levels_.empty(); }
    std::size_t Count() const { return levels_.size(); }
    // Level `index` (0-based); nothing for an index the server did not send.
    std::optional<std::int64_t> Level(int index) const;
    const std::vector<std::int64_t>& All() const { return levels_; }

  private:
    std::vector<std::int64_t> levels_;
};

// The paylines bet on, out of `count` (all chosen at first).
class LineChoice {
  public:
    static constexpr std::size_t kMaxLines = 32;
    enum class Preset { All, None, Even, Odd };

    explicit LineChoice(std::size_t count = 20);

    // Flips line `index` (0-based); false for an index outside the lines.
    bool Toggle(int index);
    void Choose(Preset preset);
    bool Chosen(int index) const;
    int Count() const;
    std::size_t LineCount() const { return count_; }
    // The chosen 0-based indexes, ascending.
    std::vector<int> Indexes() const;

  private:
    std::size_t count_;
    std::array<bool, kMaxLines> chosen_{};
};

// The free spins the server holds for the current bet, and the lines they
// are played on.
class FreeSpins {
  public:
    // The count the server gave; at 0 the lines are forgotten.
    void SetLeft(int left);
    void SetLines(std::vector<int> lines) { lines_ = std::move(lines); }
    // A new bet: its free spins are not known yet.
    void Forget();
    int Left() const { return left_; }
    bool Active() const { return left_ >= 1 && !lines_.empty(); }
    const std::vector<int>& Lines() const { return lines_; }

  private:
    int left_ = 0;
    std::vector<int> lines_;
};

// The lines one spin bets on: the free spins' lines while they last, else
// the chosen ones.
std::vector<int> SpinLines(const FreeSpins& free, const LineChoice& choice);

// bet x lines, saturated rather than wrapped.
std::int64_t TotalBet(std::int64_t bet, std::int64_t lines);

}  // namespace slots::kit
