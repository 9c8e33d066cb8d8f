#pragma once

// The Lucky Wheel window: a wheel of twelve segments that turns to the
// segment the server picks for each spin, then shows the prize (a number
// that flies into the balance, or the jackpot banner). Spins are bought in
// packages the server lists; the jackpot follows the wheel's pot push; a
// history lists the past spins. Each opening asks for the spins and the
// packages again; closing drops the window's balance and pot listeners.
//
// A spin locks the spin button (and the close button) from the request;
// a refusal (no spins left) frees them at once, a prize at the end of its
// display. Segment k is drawn where the wheel comes to rest for it.

#include <cstdint>
#include <string>
#include <vector>

#include "core/IncomingPacket.h"
#include "engine/Component.h"
#include "engine/Event.h"
#include "engine/Object.h"
#include "engine/Routine.h"
#include "minigames/LuckyWheelRules.h"
#include "minigames/MiniGameHistory.h"

namespace engine {
class Button;
class Image;
class RowList;
class Text;
}  // namespace engine

namespace core {
struct RequestFailure;
}

namespace minigames {

class LuckyWheelControl : public engine::Component {
    ENGINE_COMPONENT(LuckyWheelControl)
  public:
    static inline engine::Ref<LuckyWheelControl> instance;
    static constexpr int kPackageSlots = 3;
    LuckyWheelControl() = default;

    void Bind(engine::Binder& b) override;
    void CheckBindings(std::vector<engine::BindingProblem>& problems) const override;

    void Spin();
    void BuySpin(int quantity);
    // A package button: buys the quantity the server listed in that slot.
    void BuyPackage(int slot);
    void OpenHistory();
    void CloseHis();
    void OpenGuidePanel(bool open);
    void OpenRechargePanel();
    void Close();

    int SpinsLeft() const { return spins_left_; }
    bool Spinning() const { return spinning_; }

  protected:
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;

  private:
    void ShowSpins();
    void Unlock();
    void OnRemainSpinReply(core::IncomingPacket& reply);
    void OnPackagesReply(core::IncomingPacket& reply);
    void OnSpinReply(core::IncomingPacket& reply);
    void OnSpinRefused(const core::RequestFailure& failure);
    void OnWheelStopped(WheelSpin spin);
    void OnBuyReply(int quantity);
    void OnHistoryReply(core::IncomingPacket& reply);
    void OnPotChanged();
    void OnBalanceChanged(const std::string& kind);
    engine::Routine ShowJackpotBanner(std::int32_t value, std::string title);
    engine::Routine ShowPrize(std::int32_t value);

    engine::Ref<engine::Text> nameText_, balanceText_, spinsText_, jackpotText_, prizeTemplate_,
        spinNumberText_, bannerAmount_, bannerTitle_;
    std::vector<engine::Ref<engine::Text>> packageQuantities_, packagePrices_;
    engine::Ref<engine::Image> avatar_, spinIndicator_;
    std::vector<std::string> indicatorSprites_;
    engine::Ref<engine::Node> wheel_, banner_, historyPanel_, guidePanel_;
    engine::Ref<engine::Button> spinButton_, closeButton_;
    engine::Ref<engine::RowList> historyRows_;

    int spins_left_ = 0;
    bool spinning_ = false;
    std::vector<int> package_quantities_;
    engine::EventToken balance_token_ = 0, pot_token_ = 0;
    engine::RoutineHandle display_;
};

}  // namespace minigames
