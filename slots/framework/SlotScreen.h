#pragma once

// What every slot screen does the same way, whatever its layout: the click
// and effect sounds, a bound button made (non-)interactable, the reels
// stepped and shown each frame, the flying win amount, a popup's entry with
// its count-up, the top-up panel's slide of the screen's pieces, and the line
// chooser's preset names.

#include <array>
#include <cstdint>
#include <optional>
#include <string_view>
#include <vector>

#include "engine/Math.h"
#include "engine/Object.h"
#include "engine/Routine.h"
#include "slots/framework/Betting.h"
#include "slots/framework/CountUp.h"

namespace engine {
class Button;
class Component;
class Node;
class Text;
}  // namespace engine

namespace slots::kit {

class ReelSet;
class ReelView;

void UiSound(std::string_view clip);
void EffectSound(std::string_view clip);
void SetInteractable(const engine::Ref<engine::Button>& button, bool on);

// One frame of the reels: steps them and shows every reel on its view; true
// on the frame the stop sequence ends.
bool StepReels(ReelSet& reels, const std::vector<engine::Ref<ReelView>>& views, float seconds);
void ShowReels(const ReelSet& reels, const std::vector<engine::Ref<ReelView>>& views);

// The won amount flies in: a shown copy of `pattern` (under the same parent)
// grows to twice its size over a second while it counts up to `won` in half
// a second, over the shown `frame`. Returns the copy (null without a pattern).
engine::Node* FlyWinAmount(engine::Component& owner, engine::Text* pattern,
                           const engine::Ref<engine::Node>& frame, std::int64_t won);

// A popup enters (scale 5 to 1 in half a second, out-elastic) with its amount
// at "0", then counts up to `won` as `count` says; `shown` gets the amount.
engine::Routine PopIn(engine::Component& owner, engine::Ref<engine::Node> popup,
                      engine::Ref<engine::Text> amount, engine::Ref<engine::Text> shown,
                      std::int64_t won, CountUpStyle count);

// The top-up panel over a slot: opening it hides the floating launcher and
// pushes the screen's four pieces (top, bottom, board, the free-spin label)
// aside from their rest; closing brings them and the launcher back.
class TopUpRoom {
  public:
    void Remember(const std::vector<engine::Ref<engine::Node>>& pieces);
    void Open(const std::vector<engine::Ref<engine::Node>>& pieces) const;
    void Close(const std::vector<engine::Ref<engine::Node>>& pieces) const;

  private:
    std::vector<engine::Vec2> rest_;
};

// "selectAllLine", "deSelectAllLine", "selectEvenLine", "selectOddLine".
std::optional<LineChoice::Preset> LinePreset(std::string_view action);

}  // namespace slots::kit
