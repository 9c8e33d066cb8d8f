/*
 * Drives the wheel window from opening to prize. Enabling it hooks the session's balance and pot
 * events and sends two requests, whose replies fill the spin count, the jackpot and the package
 * slots. A spin runs as a chain: Spin locks the window, OnSpinReply turns the wheel,
 * OnWheelStopped starts a display routine, and that routine ends in Unlock. spinning_, the two
 * buttons and display_ belong to that chain and go back together in Unlock. spins_left_ is a local
 * count that spins and purchases adjust until the next server figure replaces it.
 */
#include "minigames/LuckyWheelControl.h"

#include <algorithm>
#include <cmath>

#include "core/AppUtils.h"
#include "core/ServerConnection.h"
#include "core/SessionData.h"
#include "engine/Binder.h"
#include "engine/Log.h"
#include "engine/Node.h"
#include "engine/Random.h"
#include "engine/Tween.h"
#include "engine/World.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RowList.h"
#include "engine/ui/Text.h"
#include "shell/GameOpeners.h"
#include "shell/LoadingControl.h"

namespace minigames {
namespace {

// One code serves both uses: it picks the wheel's entry out of a pot push and names the game in
// the history request.
constexpr const char* kWheelCode = "vongquay";
constexpr float kTurnSeconds = 3.0f;

std::string SpinsLine(int spins) { return "LƯỢT QUAY: " + std::to_string(spins); }

}  // namespace

void LuckyWheelControl::Bind(engine::Binder& b) {
    b.Ref("nameText", nameText_);
    b.Ref("balanceText", balanceText_);
    b.Ref("spinsText", spinsText_);
    b.Ref("jackpotText", jackpotText_);
    b.Ref("prizeTemplate", prizeTemplate_);
    b.Ref("spinNumberText", spinNumberText_);
    b.Ref("bannerAmount", bannerAmount_);
    b.Ref("bannerTitle", bannerTitle_);
    b.List("packageQuantities", packageQuantities_);
    b.List("packagePrices", packagePrices_);
    b.Ref("avatar", avatar_);
    b.Ref("spinIndicator", spinIndicator_);
    b.Value("indicatorSprites", indicatorSprites_);
    b.Ref("wheel", wheel_);
    b.Ref("banner", banner_);
    b.Ref("historyPanel", historyPanel_);
    b.Ref("guidePanel", guidePanel_);
    b.Ref("spinButton", spinButton_);
    b.Ref("closeButton", closeButton_);
    b.Ref("historyRows", historyRows_);
    b.Operation("Spin", &LuckyWheelControl::Spin);
    b.Operation("BuySpin", &LuckyWheelControl::BuySpin);
    b.Operation("BuyPackage", &LuckyWheelControl::BuyPackage);
    b.Operation("OpenHistory", &LuckyWheelControl::OpenHistory);
    b.Operation("CloseHis", &LuckyWheelControl::CloseHis);
    b.Operation("OpenGuidePanel", &LuckyWheelControl::OpenGuidePanel);
    b.Operation("OpenRechargePanel", &LuckyWheelControl::OpenRechargePanel);
    b.Operation("Close", &LuckyWheelControl::Close);
}

void LuckyWheelControl::CheckBindings(std::vector<engine::BindingProblem>& problems) const {
    // OnSpinReply and OnWheelStopped index entries 1 and 0 with no check of their own, so the
    // count has to be settled here.
    if (indicatorSprites_.size() != 2) {
        problems.push_back({"indicatorSprites", "needs the look at rest and while turning"});
    }
    // OnPackagesReply indexes both lists up to kPackageSlots - 1, so a shorter list would be read
    // past its end.
    if (packageQuantities_.size() != kPackageSlots || packagePrices_.size() != kPackageSlots) {
        problems.push_back({"packageQuantities", "needs three package slots and their prices"});
    }
}

void LuckyWheelControl::Awake() { ClaimSingleton(instance); }

void LuckyWheelControl::OnEnable() {
    // Both handlers hold a Ref and look it up on each call, because the session keeps them apart
    // from the window's lifetime. The tokens are what OnDisable needs to take them off again.
    balance_token_ = core::SessionData::AddBalanceChangedHandler(
        [self = engine::Ref<LuckyWheelControl>(this)](const std::string& kind) {
            if (LuckyWheelControl* window = self.Get()) window->OnBalanceChanged(kind);
        });
    pot_token_ = core::SessionData::AddLuckyWheelPotChangedHandler(
        [self = engine::Ref<LuckyWheelControl>(this)] {
            if (LuckyWheelControl* window = self.Get()) window->OnPotChanged();
        });
    // The user name stands in when no display name is set.
    const std::string& name = core::SessionData::DisplayName.empty() ? core::SessionData::UserName
                                                                    : core::SessionData::DisplayName;
    if (engine::Text* text = nameText_.Get()) text->SetUntrustedText(core::AppUtils::Ellipsize(name, 20));
    if (engine::Text* text = balanceText_.Get()) {
        text->SetText(core::AppUtils::FormatNumber(core::SessionData::Chip));
    }
    if (engine::Image* picture = avatar_.Get(); picture && core::SessionData::AvatarSprite) {
        picture->SetSprite(*core::SessionData::AvatarSprite);
    }
    // A window closed in the middle of a spin comes back ready.
    Unlock();
    // The replies come later, so until then the labels show what they last showed and
    // package_quantities_ keeps its earlier content.
    core::Request(*this, RemainSpinRequest(), &LuckyWheelControl::OnRemainSpinReply);
    core::Request(*this, WheelPackagesRequest(), &LuckyWheelControl::OnPackagesReply);
}

// Mirrors OnEnable, so each opening adds one pair of handlers and each closing removes it. The
// display routine is not stopped here; the Unlock in the next OnEnable does that.
void LuckyWheelControl::OnDisable() {
    core::SessionData::RemoveBalanceChangedHandler(balance_token_);
    core::SessionData::RemoveLuckyWheelPotChangedHandler(pot_token_);
    balance_token_ = pot_token_ = 0;
}

void LuckyWheelControl::Close() {
    GetNode().SetActive(false);
}

void LuckyWheelControl::ShowSpins() {
    if (engine::Text* text = spinsText_.Get()) text->SetText(SpinsLine(spins_left_));
}

// The single way back to the ready state, used by a refusal, by the end of a display and by
// reopening. It sets every part outright, so it can run when nothing is locked. Both display
// routines call it as their last step, when display_ is their own handle, so no work may be put
// after that call in them.
void LuckyWheelControl::Unlock() {
    spinning_ = false;
    StopRoutine(display_);
    display_ = {};
    if (engine::Button* button = spinButton_.Get()) button->SetInteractable(true);
    if (engine::Button* button = closeButton_.Get()) button->SetInteractable(true);
    if (engine::Node* banner = banner_.Get()) banner->SetActive(false);
}

void LuckyWheelControl::OnRemainSpinReply(core::IncomingPacket& reply) {
    const auto [spins, jackpot] = ReadRemainSpin(reply);
    // The server's figure replaces the local count, including any spins taken off or added since
    // the last reply.
    spins_left_ = spins;
    ShowSpins();
    if (engine::Text* text = jackpotText_.Get()) text->SetText(core::AppUtils::FormatNumber(jackpot));
}

void LuckyWheelControl::OnPackagesReply(core::IncomingPacket& reply) {
    const std::vector<WheelPackage> packages = ReadWheelPackages(reply);
    if (packages.size() > static_cast<std::size_t>(kPackageSlots)) {
        engine::Log::Warning("ROULETTE.GET_DATA: " + std::to_string(packages.size()) +
                             " packages; the window shows the first three");
    }
    // An empty list changes nothing: the earlier quantities and labels stay in use.
    if (packages.empty()) return;
    package_quantities_.clear();
    // Slots past the end of a short list keep their labels but cannot be bought. With two
    // packages, package_quantities_ has size 2 and BuyPackage(2) returns without asking.
    for (std::size_t i = 0; i < packages.size() && i < static_cast<std::size_t>(kPackageSlots); ++i) {
        package_quantities_.push_back(packages[i].quantity);
        if (engine::Text* text = packageQuantities_[i].Get()) {
            text->SetText(std::to_string(packages[i].quantity) + " LẦN ");
        }
        if (engine::Text* text = packagePrices_[i].Get()) {
            text->SetText(core::AppUtils::FormatNumber(packages[i].price));
        }
    }
}

// ---- a spin --------------------------------------------------------------------------

void LuckyWheelControl::Spin() {
    if (spinning_) return;
    // Locked from the request on: a second tap sends no second paid spin.
    spinning_ = true;
    if (engine::Button* button = spinButton_.Get()) button->SetInteractable(false);
    if (engine::Button* button = closeButton_.Get()) button->SetInteractable(false);
    // The lock is held while the request is out. OnSpinRefused lifts it at once; a reply passes it
    // on to the wheel's turn and the display.
    core::Request(*this, SpinWheelRequest(), &LuckyWheelControl::OnSpinReply,
                  &LuckyWheelControl::OnSpinRefused);
}

void LuckyWheelControl::OnSpinRefused(const core::RequestFailure&) { Unlock(); }

void LuckyWheelControl::OnSpinReply(core::IncomingPacket& reply) {
    const WheelSpin spin = ReadWheelSpin(reply);
    // The spin is taken off here and not in Spin, so a refused one costs nothing in the count. The
    // max keeps the label at 0 when the local count was already 0.
    spins_left_ = std::max(0, spins_left_ - 1);
    ShowSpins();
    if (engine::Text* text = spinNumberText_.Get()) text->SetText("#" + std::to_string(spin.number));
    engine::Node* wheel = wheel_.Get();
    // With no wheel bound the result is shown straight away, so the display still runs and unlocks
    // the window.
    if (!wheel) {
        OnWheelStopped(spin);
        return;
    }
    // The upper bounds are exclusive: inset is 3 to 26 and turns is 4 to 6, the ranges
    // WheelStopAngle is described for.
    const int inset = engine::Random::Range(3, 27);
    const int turns = engine::Random::Range(4, 7);
    // The z of the rotation as a quaternion: sin(angle / 2).
    const float angle = wheel->LocalEulerAngles().z;
    // Dividing by 360 and not 180 halves the angle on the way to radians: 90 degrees gives
    // sin(45°), about 0.707. The result lies between -1 and 1, so it shifts the target by one
    // degree at most.
    const float quaternion_z = std::sin(angle * 3.14159265f / 360.0f);
    const float target = WheelStopAngle(spin.segment, inset, turns, quaternion_z);
    if (engine::Image* indicator = spinIndicator_.Get()) indicator->SetSprite(indicatorSprites_[1]);
    // A turn from before the window was closed may still be pending, since Unlock stops only the
    // display routine. It must go first or two rotations would drive the same node.
    GetWorld().Tweens().Kill(wheel);
    // The target lies several turns below zero, so Beyond360 is needed to keep the whole turns;
    // the shortest way would drop them. The callback copies spin because the local is gone when
    // the turn ends.
    engine::Tweens::LocalRotate(wheel, {0, 0, target}, kTurnSeconds, engine::RotateMode::Beyond360)
        .SetEase(engine::Ease::OutCubic)
        .OnComplete([self = engine::Ref<LuckyWheelControl>(this), spin] {
            if (LuckyWheelControl* window = self.Get()) window->OnWheelStopped(spin);
        });
}

void LuckyWheelControl::OnWheelStopped(WheelSpin spin) {
    if (engine::Image* indicator = spinIndicator_.Get()) indicator->SetSprite(indicatorSprites_[0]);
    // Any earlier display is stopped before display_ is overwritten, as its handle would be lost
    // and its late Unlock would cut into this one.
    StopRoutine(display_);
    display_ = spin.jackpot ? StartRoutine(ShowJackpotBanner(spin.prize, "NỔ HŨ"))
                            : StartRoutine(ShowPrize(spin.prize));
}

// Title is taken by value on purpose: the caller passes a temporary, and a reference to it would
// dangle once the routine resumes after its wait.
engine::Routine LuckyWheelControl::ShowJackpotBanner(std::int32_t value, std::string title) {
    engine::Node* banner = banner_.Get();
    if (engine::Text* text = bannerTitle_.Get()) text->SetText(title);
    if (engine::Text* amount = bannerAmount_.Get()) {
        amount->SetText("0");
        CountUpMoney(amount, 0, value, 3.0f, 1.5f, 0);
    }
    if (banner) {
        // The scale is set before the banner is shown, so it never appears at its resting size
        // before shrinking from 5 to 1.
        banner->SetLocalScale({5, 5, 1});
        banner->SetActive(true);
        engine::Tweens::Scale(banner, 1.0f, 0.5f).SetEase(engine::Ease::OutElastic);
    }
    co_await engine::WaitSeconds(3.0f);
    if (engine::Text* text = bannerTitle_.Get()) text->SetText("");
    // Unlock also hides the banner, so the routine does not do it itself.
    Unlock();
}

// Shows the prize on a throwaway copy of the template: it counts up while growing, then shrinks as
// it flies to the balance label. This is display only; the balance text changes through
// OnBalanceChanged. The whole run takes about 1.55 seconds before the buttons come back.
engine::Routine LuckyWheelControl::ShowPrize(std::int32_t value) {
    engine::Text* prize_template = prizeTemplate_.Get();
    // Without a template there is nothing to show, but the lock must still be lifted.
    if (!prize_template) {
        Unlock();
        co_return;
    }
    engine::Node* copy = prize_template->GetNode().Clone();
    copy->SetSiblingIndex(prize_template->GetNode().SiblingIndex() + 1);
    copy->SetActive(true);
    // The copy may be destroyed during any of the waits below, so it is looked up again after each
    // one instead of keeping the pointer.
    engine::Ref<engine::Node> flying(copy);
    engine::Tweens::Scale(copy, 2.0f, 1.0f);
    // Progress grows by 2 a second and the shown share is capped at 1, so the number is complete
    // halfway. A prize of 1000 reads 500 after 0.25 s and 1000 after 0.5 s, then holds until the
    // one-second growth ends.
    for (float progress = 0; progress < 2.0f;) {
        progress += GetWorld().GetTime().DeltaTime() * 2.0f;
        const std::int64_t shown = static_cast<std::int64_t>(value * std::min(progress, 1.0f));
        if (engine::Node* node = flying.Get()) {
            node->GetComponent<engine::Text>()->SetText(
                shown > 0 ? core::AppUtils::FormatNumber(shown) : std::string("0"));
        }
        co_await engine::NextFrame();
    }
    co_await engine::WaitSeconds(0.05f);
    // With no balance label there is no place to fly to; the copy stays put and is removed after
    // the same wait.
    if (engine::Node* node = flying.Get(); node && balanceText_) {
        const engine::Vec3 to = balanceText_->GetNode().WorldPosition();
        engine::Tweens::Scale(node, 1.0f, 0.5f);
        engine::Tweens::Position(node, to, 0.5f);
    }
    // Matches the length of the two tweens above, so the copy is destroyed as it arrives.
    co_await engine::WaitSeconds(0.5f);
    if (engine::Node* node = flying.Get()) GetWorld().Destroy(node);
    Unlock();
}

// ---- spins, jackpot and balance -------------------------------------------------------

void LuckyWheelControl::BuyPackage(int slot) {
    // The list is empty until the first package reply, so presses before it do nothing.
    if (slot < 0 || static_cast<std::size_t>(slot) >= package_quantities_.size()) return;
    BuySpin(package_quantities_[static_cast<std::size_t>(slot)]);
}

void LuckyWheelControl::BuySpin(int quantity) {
    if (quantity <= 0) return;
    // Nothing is sent until the player confirms. The request is built inside the callback, which
    // first closes the dialog and then gives up if the window is gone.
    core::AppUtils::ShowConfirm(
        "Bạn muốn mua thêm <color=red>" + std::to_string(quantity) + "</color> lượt quay?",
        [self = engine::Ref<LuckyWheelControl>(this), quantity] {
            if (shell::LoadingControl* shell = shell::LoadingControl::instance.Get()) shell->CloseConfirm();
            LuckyWheelControl* window = self.Get();
            if (!window) return;
            // The reply's content is not read, so the quantity travels in the lambda to be added
            // in OnBuyReply.
            core::Request(*window, BuySpinsRequest(quantity),
                          [quantity](LuckyWheelControl& owner, core::IncomingPacket&) {
                              owner.OnBuyReply(quantity);
                          });
        });
}

void LuckyWheelControl::OnBuyReply(int quantity) {
    spins_left_ += quantity;
    ShowSpins();
    core::AppUtils::ShowMessage("Giao dịch thành công, bạn có thêm " + std::to_string(quantity) +
                                    " lượt quay may mắn",
                                false);
}

void LuckyWheelControl::OnPotChanged() {
    engine::Text* text = jackpotText_.Get();
    if (!text) return;
    // The label itself is passed in, and the count runs from change->shown to change->pot. With no
    // result the label is left alone.
    if (const std::optional<PotChange> change =
            NewPotOf(core::SessionData::LuckyWheelPotChangedPacket, kWheelCode, *text)) {
        CountUpMoney(text, change->shown, change->pot, 1.0f, 1.0f, 0);
    }
}

void LuckyWheelControl::OnBalanceChanged(const std::string& kind) {
    engine::Text* text = balanceText_.Get();
    if (kind != "chip" || !text) return;
    // A gain counts up from the previous amount, while a loss is shown at once: 1000 to 1500 runs,
    // 1500 to 1000 jumps.
    if (core::SessionData::Chip >= core::SessionData::PreviousChip) {
        CountUpMoney(text, core::SessionData::PreviousChip, core::SessionData::Chip, 3.0f, 1.1f, 5.0f);
    } else {
        text->SetText(core::AppUtils::FormatNumber(core::SessionData::Chip));
    }
}

// ---- panels ---------------------------------------------------------------------------

void LuckyWheelControl::OpenHistory() {
    // Rows are cleared before the panel opens, so the last visit's rows are not on view while the
    // reply is on its way.
    if (engine::RowList* rows = historyRows_.Get()) rows->Clear();
    if (engine::Node* panel = historyPanel_.Get()) panel->SetActive(true);
    core::Request(*this, MiniGameHistoryRequest(kWheelCode), &LuckyWheelControl::OnHistoryReply);
}

void LuckyWheelControl::OnHistoryReply(core::IncomingPacket& reply) {
    // The rows are filled whether or not the panel is still open when the reply comes.
    FillHistoryRows(historyRows_.Get(), shell::HistoryReply::ReadRows(reply), HistoryColumns::WithoutBet);
}

void LuckyWheelControl::CloseHis() {
    if (engine::Node* panel = historyPanel_.Get()) panel->SetActive(false);
}

void LuckyWheelControl::OpenGuidePanel(bool open) {
    if (engine::Node* panel = guidePanel_.Get()) panel->SetActive(open);
}

void LuckyWheelControl::OpenRechargePanel() { shell::GameOpeners::showRecharge(true); }

}  // namespace minigames
