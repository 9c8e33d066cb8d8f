/*
 * Runs the mini poker window and its reels, two components that talk through the reels' startSpin
 * and openShowValue events. A spin goes from the reels' Spin to the window's SendSpin; the reply
 * comes back through StopReels to StopSpin, and after a short delay HandBack passes the result to
 * ShowValue. The reels' isPlaying stays set over this whole path and blocks a second spin, so each
 * way out of a spin has to clear it. The window's no_result_pending_ covers the time from a
 * readable reply to the end of its presentation, and Close respects both.
 */
#include "minigames/MiniPokerControl.h"

#include <algorithm>

#include "core/AppUtils.h"
#include "core/PacketError.h"
#include "core/ServerConnection.h"
#include "core/SessionData.h"
#include "engine/Binder.h"
#include "engine/Log.h"
#include "engine/Node.h"
#include "engine/Random.h"
#include "engine/Tween.h"
#include "engine/World.h"
#include "engine/ui/Animator.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RowList.h"
#include "engine/ui/Text.h"
#include "engine/ui/Toggle.h"
#include "minigames/LuckyWheelRules.h"
#include "minigames/MiniGameHistory.h"
#include "minigames/NodeShown.h"
#include "shell/SoundManager.h"

namespace minigames {
namespace {

constexpr const char* kMiniPokerCode = "minipoker";
// Counted from the arrival of the reply, not from the tap, so a slow answer lengthens the run.
constexpr float kReelsRunSeconds = 1.5f;
constexpr float kHandBackSeconds = 0.5f;

void PlaySound(std::string_view clip) {
    if (shell::SoundManager* sound = shell::SoundManager::instance.Get()) sound->PlayUISound(clip);
}

int ReelRandom(int low, int high) { return engine::Random::Range(low, high); }

}  // namespace

// ---- the reels ------------------------------------------------------------------------

void SpinMiniPocker::Bind(engine::Binder& b) {
    b.List("Colum1", columns_[0]);
    b.List("Colum2", columns_[1]);
    b.List("Colum3", columns_[2]);
    b.List("Colum4", columns_[3]);
    b.List("Colum5", columns_[4]);
    b.Ref("spinButton", spinButton_);
    b.Ref("spinAnimator", spinAnimator_);
    b.Value("speed", speed_);
    b.Value("top", top_);
    b.Operation("Spin", &SpinMiniPocker::Spin);
}

void SpinMiniPocker::CheckBindings(std::vector<engine::BindingProblem>& problems) const {
    // Strip wraps its index by kStrips, so a shorter column has gaps: Strip returns null there and
    // that strip is neither moved nor given a face.
    for (const auto& column : columns_) {
        if (column.size() != kStrips) problems.push_back({"Colum1", "needs five strips in each of five columns"});
    }
}

engine::Image* SpinMiniPocker::Strip(int column, int strip) const {
    const auto& list = columns_[static_cast<std::size_t>(column)];
    // The second addition and modulo bring negative indices into range, since % keeps the sign in
    // C++. With five strips, index 0 - 2 gives -2, then 3.
    const std::size_t index = static_cast<std::size_t>((strip % kStrips + kStrips) % kStrips);
    return index < list.size() ? list[index].Get() : nullptr;
}

void SpinMiniPocker::SetSpinButton(bool enabled) {
    if (engine::Button* button = spinButton_.Get()) button->SetInteractable(enabled);
}

void SpinMiniPocker::Spin() {
    // isPlaying outlasts the motion of the reels: it is cleared after the result has been
    // presented, not in StopSpin. Until then further calls end here, even though the button is
    // already enabled again.
    if (isPlaying) return;
    isPlaying = true;
    SetSpinButton(false);
    if (engine::Animator* animator = spinAnimator_.Get()) animator->SetBool("spin", true);
    spin = true;
    startSpin.Invoke();
    // A negative index means that no spin has started yet, and Update does nothing until this line
    // sets it. Later spins begin on the strip that carries the last result: after a stop at index
    // 3 the card lies on strip 4, so the next run starts at 4.
    stripIndex = stripIndex < 0 ? 0 : (stripIndex + 1) % kStrips;
}

// Only orders the stop. Update sees spin cleared, lets the current strips finish their fall and
// then brings down the next ones with these cards. The result travels separately through HandBack,
// and a hand-back still waiting is replaced so that only the newest is delivered.
void SpinMiniPocker::StopSpin(const PokerHand& cards, MiniPokerSpin result) {
    resultCards = cards;
    spin = false;
    SetSpinButton(true);
    StopRoutine(hand_back_);
    hand_back_ = StartRoutine(HandBack(std::move(result)));
}

engine::Routine SpinMiniPocker::HandBack(MiniPokerSpin result) {
    co_await engine::WaitSeconds(kHandBackSeconds);
    openShowValue.Invoke(result);
}

// Ends the run without a result: cancelling the hand-back keeps openShowValue from firing.
// isPlaying is left as it is, for Release to clear at once or for CloseAfterExit to clear after
// its delay.
void SpinMiniPocker::StopSpinEnoughMoney() {
    spin = false;
    StopRoutine(hand_back_);
    hand_back_ = {};
}

// Frees the reels for another spin when no result will come. resultCards is not touched, so they
// land on the cards of the previous result, or on the resting hand if there has been none.
void SpinMiniPocker::Release() {
    StopSpinEnoughMoney();
    isPlaying = false;
    SetSpinButton(true);
}

void SpinMiniPocker::SetAnimation(bool spinning, bool respin) {
    if (engine::Animator* animator = spinAnimator_.Get()) {
        animator->SetBool("spin", spinning);
        animator->SetBool("respin", respin);
    }
}

// Strips take turns falling from top_ to 0, the same strip index in all columns at once. While
// spin is set the turn passes on after each landing; once it is cleared, the current strips finish
// and the next ones bring the result.
void SpinMiniPocker::Update() {
    if (stripIndex < 0) return;
    const float step = speed_ * GetWorld().GetTime().DeltaTime();
    auto slide = [&](engine::Image* strip) {
        if (!strip) return;
        engine::Node& node = strip->GetNode();
        engine::Vec2 at = node.AnchoredPosition();
        // Clamped at 0, so a long frame cannot carry a strip past its resting place and the
        // landing test can compare with 0.
        at.y = std::max(0.0f, at.y - step);
        node.SetAnchoredPosition(at);
        node.SetAsLastSibling();
    };
    auto raise = [&](engine::Image* strip) {
        if (!strip) return;
        engine::Vec2 at = strip->GetNode().AnchoredPosition();
        at.y = top_;
        strip->GetNode().SetAnchoredPosition(at);
    };
    // The first column's strip decides for all five when a turn is over; the others move by the
    // same step. A missing lead counts as landed after a stop, but it never advances a running
    // spin.
    engine::Image* lead = Strip(0, stripIndex);
    const bool landed = !lead || lead->GetNode().AnchoredPosition().y <= 0.0f;
    if (spin) {
        for (int column = 0; column < kMiniPokerColumns; ++column) {
            engine::Image* strip = Strip(column, stripIndex);
            if (!strip) continue;
            // A new random face is drawn every frame, so a running strip flickers through cards
            // while it falls.
            strip->SetSprite(MiniPokerFaceSprite(RunningReelFace(ReelRandom)));
            slide(strip);
        }
        if (lead && lead->GetNode().AnchoredPosition().y <= 0.0f) {
            // The strip two turns back goes up again, while the one just before the landed strip
            // stays at the bottom. When strip 3 lands, strip 1 is raised, strips 2 and 3 remain
            // down, and strip 4, raised when strip 1 landed, falls next.
            for (int column = 0; column < kMiniPokerColumns; ++column) raise(Strip(column, stripIndex - 2));
            stripIndex = (stripIndex + 1) % kStrips;
        }
        return;
    }
    if (!landed) {
        for (int column = 0; column < kMiniPokerColumns; ++column) slide(Strip(column, stripIndex));
        return;
    }
    // Landed after a stop: the next strip of each column brings the result card down and stays.
    const PokerHand& cards = resultCards ? *resultCards : kMiniPokerRestingHand;
    // stripIndex no longer changes here, so each later frame repeats this with the same strips and
    // cards until the next Spin. The clamp in slide keeps the result cards at 0 once they arrive.
    for (int column = 0; column < kMiniPokerColumns; ++column) {
        raise(Strip(column, stripIndex - 2));
        if (engine::Image* next = Strip(column, stripIndex + 1)) {
            next->SetSprite(MiniPokerFaceSprite(cards[static_cast<std::size_t>(column)]));
            slide(next);
        }
    }
}

// ---- the window -----------------------------------------------------------------------

void MiniPockerrControl::Bind(engine::Binder& b) {
    b.List("levelLabels", levelLabels_);
    b.Ref("jackpotText", jackpotText_);
    b.Ref("bigWinAmount", bigWinAmount_);
    b.Ref("jackpotAmount", jackpotAmount_);
    b.Ref("messageText", messageText_);
    b.Ref("messageWin", messageWin_);
    b.List("levelButtons", levelButtons_);
    b.Ref("autoButton", autoButton_);
    b.Ref("bigWinBanner", bigWinBanner_);
    b.Ref("jackpotBanner", jackpotBanner_);
    b.Ref("messageBanner", messageBanner_);
    b.Ref("historyPanel", historyPanel_);
    b.Ref("historyRows", historyRows_);
    b.Ref("helpPanel", helpPanel_);
    b.List("handImages", handImages_);
    b.Ref("quickStop", quickStop_);
    b.Ref("spinMiniPocker", reels_);
    b.Value("autoOff", autoOff_);
    b.Value("autoOn", autoOn_);
    b.Value("levelSelected", levelSelected_);
    b.Value("levelUnselected", levelUnselected_);
    b.Value("autoOnTint", autoOnTint_);
    b.Operation("Spin", &MiniPockerrControl::Spin);
    b.Operation("changeBet", &MiniPockerrControl::changeBet);
    b.Operation("ChangeAutoSpin", &MiniPockerrControl::ChangeAutoSpin);
    b.Operation("ShowHis", &MiniPockerrControl::ShowHis);
    b.Operation("ShowHelp", &MiniPockerrControl::ShowHelp);
    b.Operation("Close", &MiniPockerrControl::Close);
}

void MiniPockerrControl::CheckBindings(std::vector<engine::BindingProblem>& problems) const {
    if (levelButtons_.size() != kMiniPokerLevels || levelLabels_.size() != kMiniPokerLevels) {
        problems.push_back({"levelButtons", "needs three level buttons and their labels"});
    }
    if (handImages_.size() != kMiniPokerColumns) problems.push_back({"handImages", "needs one card per column"});
    if (!reels_) problems.push_back({"spinMiniPocker", "needs the reels"});
}

void MiniPockerrControl::Awake() { ClaimSingleton(instance); }

void MiniPockerrControl::OnEnable() {
    // The handlers hold a Ref instead of a bare this, so a call that arrives after the window is
    // gone finds nothing and returns.
    engine::Ref<MiniPockerrControl> self(this);
    if (SpinMiniPocker* reels = reels_.Get()) {
        start_token_ = reels->startSpin.Add([self] {
            if (MiniPockerrControl* window = self.Get()) window->StarSpin();
        });
        value_token_ = reels->openShowValue.Add([self](const MiniPokerSpin& spin) {
            if (MiniPockerrControl* window = self.Get()) {
                // A presentation still running is stopped first, so two results never drive the
                // banners and the closing state side by side.
                window->StopRoutine(window->value_);
                window->value_ = window->StartRoutine(window->ShowValue(spin));
            }
        });
    }
    // These three subscriptions are made at every showing and removed by token in OnDisable;
    // without the removal a reopened window would handle each event twice.
    pot_token_ = core::SessionData::AddMiniPokerPotChangedHandler([self] {
        if (MiniPockerrControl* window = self.Get()) window->MiniPockerPotChanged();
    });
    if (!shown_before_) FirstShowing();
}

void MiniPockerrControl::FirstShowing() {
    shown_before_ = true;
    no_result_pending_ = true;
    engine::Ref<MiniPockerrControl> self(this);
    // Added once and removed only in OnDestroy, unlike the handlers of OnEnable, so a game exit
    // announced while the window is hidden is still recorded.
    exit_token_ = core::SessionData::AddGameExitHandler([self](const std::string& text, std::int64_t) {
        if (MiniPockerrControl* window = self.Get()) window->EnoughMoney(text);
    });
    // With -1 as the current level, changeBet(0) is not rejected as a repeat, and its first tint
    // call skips the slot that does not exist.
    level_ = -1;
    changeBet(0);
    const PokerHand hand = OpeningHand(engine::Random::Range(0, 3));
    for (std::size_t i = 0; i < handImages_.size() && i < hand.size(); ++i) {
        if (engine::Image* image = handImages_[i].Get()) image->SetSprite(MiniPokerFaceSprite(hand[i]));
    }
    core::Request(*this, MiniPokerInfoRequest(), &MiniPockerrControl::OnInfoReply);
    if (engine::Text* text = messageText_.Get()) text->SetText("Ấn quay để bắt đầu game");
    if (engine::Text* text = messageWin_.Get()) text->SetText("");
    Pop(messageBanner_.Get());
}

void MiniPockerrControl::OnDisable() {
    if (SpinMiniPocker* reels = reels_.Get()) {
        reels->startSpin.Remove(start_token_);
        reels->openShowValue.Remove(value_token_);
    }
    core::SessionData::RemoveMiniPokerPotChangedHandler(pot_token_);
    start_token_ = value_token_ = pot_token_ = 0;
}

void MiniPockerrControl::OnDestroy() { core::SessionData::RemoveGameExitHandler(exit_token_); }

void MiniPockerrControl::Pop(engine::Node* banner) {
    if (!banner) return;
    // A scale tween left from an earlier pop would compete with the new one over the banner's
    // size.
    GetWorld().Tweens().Kill(banner);
    banner->SetLocalScale({5, 5, 1});
    banner->SetActive(true);
    engine::Tweens::Scale(banner, 1.0f, 0.5f).SetEase(engine::Ease::OutElastic);
}

void MiniPockerrControl::OnInfoReply(core::IncomingPacket& reply) {
    const std::vector<std::int32_t> levels = ReadMiniPokerInfo(reply);
    if (levels.size() > static_cast<std::size_t>(kMiniPokerLevels)) {
        engine::Log::Warning("MINIPOKER.GET_INFO: " + std::to_string(levels.size()) +
                             " bet levels; the window shows the first three");
    }
    // Levels beyond the bets array are ignored. If fewer arrive, the remaining bets and labels
    // keep their former values.
    for (std::size_t i = 0; i < levels.size() && i < bets_.size(); ++i) {
        bets_[i] = levels[i];
        if (engine::Text* label = i < levelLabels_.size() ? levelLabels_[i].Get() : nullptr) {
            label->SetText(MiniPokerBetLabel(levels[i]));
        }
    }
}

void MiniPockerrControl::changeBet(int level) {
    // Choosing the current level again or one out of range changes nothing. A change made during a
    // spin counts from the next one, because SendSpin reads the bet when it sends.
    if (level == level_ || level < 0 || level >= kMiniPokerLevels) return;
    auto tint = [this](int slot, engine::Color colour) {
        if (slot < 0 || static_cast<std::size_t>(slot) >= levelButtons_.size()) return;
        engine::Button* button = levelButtons_[static_cast<std::size_t>(slot)].Get();
        if (auto* look = button ? button->GetNode().GetComponent<engine::Image>() : nullptr) look->SetColor(colour);
    };
    tint(level_, levelUnselected_);
    tint(level, levelSelected_);
    level_ = level;
}

// ---- a spin ---------------------------------------------------------------------------

void MiniPockerrControl::Spin() {
    if (SpinMiniPocker* reels = reels_.Get()) reels->Spin();
}

void MiniPockerrControl::StarSpin() {
    SetShown(jackpotBanner_, false);
    SendSpin();
}

engine::Routine MiniPockerrControl::HideMessageNextFrame() {
    co_await engine::NextFrame();
    SetShown(messageBanner_, false);
}

void MiniPockerrControl::SendSpin() {
    if (messageBanner_ && messageBanner_->ActiveSelf()) StartRoutine(HideMessageNextFrame());
    win_ = 0;
    // Before any level has been chosen the first bet stands in, so the index is never negative.
    const std::int32_t bet = level_ >= 0 ? bets_[static_cast<std::size_t>(level_)] : bets_[0];
    core::Request(*this, MiniPokerSpinRequest(bet), &MiniPockerrControl::OnSpinReply,
                  &MiniPockerrControl::OnSpinRefused);
}

void MiniPockerrControl::OnSpinRefused(const core::RequestFailure&) {
    // No answer will come: the reels land with no new result and the window is free.
    if (SpinMiniPocker* reels = reels_.Get()) reels->Release();
    SetAnimation(false, false);
    // Auto-spin is continued only at the end of ShowValue, which a refused spin does not reach, so
    // the mode is switched off rather than left on with nothing driving it.
    SetAuto(false);
    no_result_pending_ = true;
}

void MiniPockerrControl::OnSpinReply(core::IncomingPacket& reply) {
    MiniPokerSpin spin;
    // A reply that cannot be read is treated like a refusal. If the error left this method,
    // isPlaying would stay set and block both Spin and the ordinary Close.
    try {
        spin = ReadMiniPokerSpin(reply);
    } catch (const core::PacketError& error) {
        engine::Log::Warning(std::string("MINIPOKER.START: ") + error.what() + "; the spin is not shown");
        OnSpinRefused({});
        return;
    }
    no_result_pending_ = false;
    StopRoutine(stop_);
    stop_ = StartRoutine(StopReels(std::move(spin)));
}

engine::Routine MiniPockerrControl::StopReels(MiniPokerSpin spin) {
    const bool quick = quickStop_ && quickStop_->IsOn();
    // With the quick stop on, the reels are told to stop as soon as the reply is read; the half
    // second in HandBack still follows.
    if (!quick) co_await engine::WaitSeconds(kReelsRunSeconds);
    if (SpinMiniPocker* reels = reels_.Get()) reels->StopSpin(spin.cards, spin);
}

engine::Routine MiniPockerrControl::HideLater(engine::Ref<engine::Node> banner, float seconds) {
    co_await engine::WaitSeconds(seconds);
    if (engine::Node* node = banner.Get()) node->SetActive(false);
}

// Presents one result in stages and then frees the window or starts the next automatic spin.
// Jackpot and big win can both apply and are shown in turn, while the plain message appears only
// without either. With auto-spin off, a loss takes 0.5 seconds, a plain win 2.5, a big win 3.5,
// and a jackpot that is also a big win 6.5.
engine::Routine MiniPockerrControl::ShowValue(MiniPokerSpin spin) {
    win_ = spin.win;
    if (spin.jackpot) {
        // ChangeAutoSpin is a toggle, so it is called only while the mode is on; it then switches
        // it off and starts no spin.
        if (auto_spin_) ChangeAutoSpin();
        // No HideLater is started for this banner: it stays up until the next spin starts or an
        // ordinary Close hides it.
        Pop(jackpotBanner_.Get());
        if (engine::Text* amount = jackpotAmount_.Get()) {
            amount->SetText("0");
            CountUpMoney(amount, 0, spin.win, 3.0f, 1.5f, 0.5f);
        }
        co_await engine::WaitSeconds(3.0f);
    }
    if (spin.big_win) {
        PlaySound("big_win_" + std::to_string(engine::Random::Range(1, 4)));
        Pop(bigWinBanner_.Get());
        if (engine::Text* amount = bigWinAmount_.Get()) {
            amount->SetText("0");
            CountUpMoney(amount, 0, spin.win, 3.0f, 1.5f, 0.5f);
        }
        StartRoutine(HideLater(bigWinBanner_, 3.0f));
        co_await engine::WaitSeconds(3.0f);
    }
    if (!spin.jackpot && !spin.big_win && spin.win >= 1) {
        if (engine::Text* text = messageText_.Get()) text->SetUntrustedText(spin.hand);
        if (engine::Text* text = messageWin_.Get()) text->SetText(core::AppUtils::GroupDigits(std::to_string(spin.win)));
        Pop(messageBanner_.Get());
        StartRoutine(HideLater(messageBanner_, 2.0f));
        co_await engine::WaitSeconds(2.0f);
    }
    SpinMiniPocker* reels = reels_.Get();
    // Read after the waits, so switching auto-spin during the presentation still counts.
    if (auto_spin_) {
        no_result_pending_ = true;
        if (reels) {
            // Must come before Spin, which returns at once while isPlaying is set and would end
            // the automatic run.
            reels->isPlaying = false;
            reels->Spin();
        }
        co_return;
    }
    SetAnimation(false, true);
    co_await engine::WaitSeconds(0.5f);
    SetAnimation(false, false);
    // Looked up again because the reels may have gone during the wait.
    if ((reels = reels_.Get())) reels->isPlaying = false;
    no_result_pending_ = true;
}

void MiniPockerrControl::SetAnimation(bool spinning, bool respin) {
    if (SpinMiniPocker* reels = reels_.Get()) reels->SetAnimation(spinning, respin);
}

// ---- auto-spin, closing, game exit ------------------------------------------------------

void MiniPockerrControl::SetAuto(bool on) {
    auto_spin_ = on;
    engine::Button* button = autoButton_.Get();
    auto* look = button ? button->GetNode().GetComponent<engine::Image>() : nullptr;
    if (!look) return;
    const std::string& sprite = on ? autoOn_ : autoOff_;
    if (!sprite.empty()) look->SetSprite(sprite);
    look->SetColor(on ? autoOnTint_ : engine::Color::White());
}

void MiniPockerrControl::ChangeAutoSpin() {
    PlaySound("mnp_spin_auto");
    SetAuto(!auto_spin_);
    // During a running spin this call has no effect, and ShowValue starts the next spin when it
    // finds the mode on.
    if (auto_spin_) Spin();
}

// Only takes note of an exit whose text contains this game's code; nothing is closed until Close
// is called.
void MiniPockerrControl::EnoughMoney(const std::string& text) {
    if (text.find(kMiniPokerCode) != std::string::npos) gameExitReceived_ = true;
}

void MiniPockerrControl::Close() {
    SpinMiniPocker* reels = reels_.Get();
    // A noted game exit takes precedence over the checks below, so the window can close in the
    // middle of a spin or with auto-spin on.
    if (gameExitReceived_) {
        // Used once: a later close takes the ordinary road again.
        gameExitReceived_ = false;
        StopRoutine(closing_);
        closing_ = StartRoutine(CloseAfterExit());
        return;
    }
    // An ordinary close is ignored while the reels play, while auto-spin is on, or from a readable
    // reply until ShowValue has finished.
    if ((reels && reels->isPlaying) || auto_spin_ || !no_result_pending_) return;
    SetShown(jackpotBanner_, false);
    GetNode().SetActive(false);
}

// Resets what a spin may have left behind before hiding: the reels, their animation, auto-spin and
// both flags that block an ordinary close. Otherwise the window would come back in a state that
// refuses to spin or close.
engine::Routine MiniPockerrControl::CloseAfterExit() {
    if (SpinMiniPocker* reels = reels_.Get()) reels->StopSpinEnoughMoney();
    SetAnimation(false, true);
    SetAnimation(false, false);
    if (auto_spin_) SetAuto(false);
    co_await engine::WaitSeconds(0.2f);
    if (SpinMiniPocker* reels = reels_.Get()) reels->isPlaying = false;
    no_result_pending_ = true;
    GetNode().SetActive(false);
}

// ---- jackpot, history, help -------------------------------------------------------------

void MiniPockerrControl::MiniPockerPotChanged() {
    engine::Text* text = jackpotText_.Get();
    // The pot is looked up by the selected bet, so without a level there is nothing to look for.
    if (!text || level_ < 0) return;
    if (const std::optional<PotChange> change = NewPotOf(core::SessionData::MiniPokerPotChangedPacket,
                                                         kMiniPokerCode, *text,
                                                         bets_[static_cast<std::size_t>(level_)])) {
        // Counting starts from the number now on screen, so the text moves on from there instead
        // of restarting at zero.
        CountUpMoney(text, change->shown, change->pot, 1.0f, 1.0f, 0);
    }
}

void MiniPockerrControl::ShowHis(bool open) {
    SetShown(historyPanel_, open);
    if (!open) return;
    // Cleared before the request goes out, because FillHistoryRows appends and a second opening
    // would list the old records again.
    if (engine::RowList* rows = historyRows_.Get()) rows->Clear();
    core::Request(*this, MiniGameHistoryRequest(kMiniPokerCode), &MiniPockerrControl::OnHistoryReply);
}

void MiniPockerrControl::OnHistoryReply(core::IncomingPacket& reply) {
    FillHistoryRows(historyRows_.Get(), shell::HistoryReply::ReadRows(reply), HistoryColumns::WithBetFormatted);
}

void MiniPockerrControl::ShowHelp(bool open) { SetShown(helpPanel_, open); }

}  // namespace minigames
