#pragma once

// CallRecord: the list of calls a component was asked to make ("Play:Open",
// "Emit:5"), newest last, so that tests and the debug overlay can see what
// the screens asked of an animation or effect that draws nothing headless.
//
// It is bounded: a component that is called every frame for a whole session
// must not grow without end. When the list is full the older half is
// dropped at once, so dropping costs little per call.

#include <algorithm>
#include <cstddef>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace engine {

class CallRecord {
  public:
    // The newest calls kept; older ones are dropped.
    static constexpr std::size_t kMaxCalls = 1024;

    void Add(std::string call) {
        if (calls_.size() >= kMaxCalls) {
            calls_.erase(calls_.begin(), calls_.begin() + kMaxCalls / 2);
        }
        calls_.push_back(std::move(call));
    }

    const std::vector<std::string>& All() const { return calls_; }

    bool Contains(std::string_view call) const {
        return std::find(calls_.begin(), calls_.end(), call) != calls_.end();
    }

    void Clear() { calls_.clear(); }

  private:
    std::vector<std::string> calls_;
};

}  // namespace engine
