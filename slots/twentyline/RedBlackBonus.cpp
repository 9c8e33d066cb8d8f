/*
 * Carries the egg-picking bonus from the slot's call to open it until the slot is told it has
 * closed. The gate passes the slot to the screen, and the screen passes it on to the game, which
 * borrows it as host_. A click or an automatic pick becomes a request; the reply is read by the
 * game and raised as an event, and the screen, subscribed while open, reveals it in a coroutine.
 * The flags is_play_, showing_result_, ended_ and auto_mode_, with countdown_, decide who may pick
 * and when. Endings go through Close, which shuts the screen before the game.
 */
#include "slots/twentyline/RedBlackBonus.h"

#include "core/AppUtils.h"
#include "core/PacketError.h"
#include "engine/Binder.h"
#include "engine/Log.h"
#include "engine/Node.h"
#include "engine/Random.h"
#include "engine/Tween.h"
#include "engine/World.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "shell/LoadingControl.h"
#include "shell/ShellSlots.h"
#include "shell/SoundManager.h"
#include "slots/framework/CountUp.h"
#include "slots/framework/SlotViews.h"

namespace slots {
namespace {

constexpr float kTurnSeconds = 0.5f;
// Counted from the start of the reveal, so the prize stands for 1.5 - 0.5 = 1.0 s after the turn.
// With kNextPickSeconds on top, the eggs unlock 2.5 s after an answer.
constexpr float kShowPrizeSeconds = 1.5f;
constexpr float kNextPickSeconds = 1.0f;
constexpr float kMissTotalSeconds = 0.5f;
constexpr const char* kTotalPrefix = "TỔNG SỐ TIỀN BẠN NHẬN: ";
// Choice checks an egg number against this count alone, and Reveal then indexes the lists with it,
// so the bound lists must have this size.
constexpr int kEggCount = 4;

}  // namespace

// ---- the game --------------------------------------------------------------------------------

void BlackRed::Begin(BonusHost& host) {
    // Borrowed, not owned: the host has to outlive the bonus, since later requests read it and
    // OnQuitGame calls it.
    host_ = &host;
    first_play_ = true;
    shell::SetShellSlotShown(shell::ShellObject::MiniGameLauncher, false);
}

// The order of the writes is the wire format. ShowUp sends the multiplier ahead of the bet, the
// reverse of here, so the two cannot share this code as it stands.
void BlackRed::FillBetData(core::OutgoingPacket& packet) {
    packet.WriteInt32(static_cast<std::int32_t>(host_ ? host_->BonusBet() : 0));
    packet.WriteUnicodeString(GameCode());
    packet.WriteInt32(host_ ? host_->BonusMultiplier() : 0);
    packet.WriteByte(host_ && host_->BonusTrial() ? 1 : 0);
    packet.WriteByte(first_play_ ? 1 : 0);
    // Cleared once written, so the first pick of a bonus sends 1 and the later ones 0, until Begin
    // sets it again.
    first_play_ = false;
}

namespace {

// A prize or total is money won: below zero it would take from the bonus.
std::int64_t ReadAmount(core::IncomingPacket& reply, const char* what) {
    // Read as Int32 but kept in 64 bits, so that a sum of many prizes can pass the Int32 range.
    const std::int64_t amount = reply.ReadInt32();
    if (amount < 0) {
        throw core::PacketError(std::string(what) + " is " + std::to_string(amount) +
                                "; an amount won is never below 0");
    }
    return amount;
}

}  // namespace

// Fields are read in wire order. A negative prize throws before the word and the trial byte are
// touched.
RedBlackPick ReadPickReply(core::IncomingPacket& reply) {
    RedBlackPick pick;
    pick.goldBonus = ReadAmount(reply, "The prize of the pick");
    pick.xBonus = reply.ReadUnicodeString();
    pick.isTrial = reply.ReadByte() == 1;
    return pick;
}

std::int64_t ReadShowUpReply(core::IncomingPacket& reply) {
    return ReadAmount(reply, "The total of the bonus");
}

template <typename Read>
auto BlackRed::ReadOrClose(core::IncomingPacket& reply, const char* command, Read read) {
    try {
        return read(reply);
    } catch (const core::PacketError& error) {
        engine::Log::Warning(std::string(command) + " cannot be used: " + error.what() +
                             "; the bonus closes.");
        // Raised before the rethrow, because nothing after the throw runs and the screen has to
        // hear of the failure.
        failedEvent.Invoke();
        throw;  // the link drops the frame
    }
}

void BlackRed::OnResult(core::IncomingPacket& reply) {
    // The reply is read in full before the event is raised, so a frame that throws reaches no
    // listener as a pick.
    receiveResultEvent.Invoke(ReadOrClose(reply, "REDBLACK.START", ReadPickReply));
}

void BlackRed::ShowUp() {
    core::OutgoingPacket packet("REDBLACK.SHOWUP");
    packet.WriteCommand();
    packet.WriteInt32(host_ ? host_->BonusMultiplier() : 0);
    packet.WriteInt32(static_cast<std::int32_t>(host_ ? host_->BonusBet() : 0));
    packet.WriteByte(host_ && host_->BonusTrial() ? 1 : 0);
    core::Request(
        *this, packet,
        [](BlackRed& game, core::IncomingPacket& reply) {
            const std::int64_t total =
                game.ReadOrClose(reply, "REDBLACK.SHOWUP", ReadShowUpReply);
            game.showUpResultEvent.Invoke(total);
            engine::Log::Debug("red/black show-up total " + std::to_string(total));
        },
        [](BlackRed& game, const core::RequestFailure& failure) { game.OnRequestFailed(failure); });
}

// The reason for the failure is not looked at: whatever went wrong, the screen gets the same event
// and closes.
void BlackRed::OnRequestFailed(const core::RequestFailure&) {
    engine::Log::Info("The red/black bonus got no answer; it closes and the slot goes on.");
    failedEvent.Invoke();
}

void BlackRed::OnQuitGame() {
    shell::SetShellSlotShown(shell::ShellObject::MiniGameLauncher, true);
    // host_ is emptied before the host is called. If BonusClosed leads back here, the second pass
    // finds null and the host is not told twice.
    BonusHost* host = std::exchange(host_, nullptr);
    if (host) host->BonusClosed();
}

// ---- the screen ------------------------------------------------------------------------------

void BlackRedMiniGame::Bind(engine::Binder& b) {
    b.Ref("game", game);
    b.List("eggs", eggs);
    b.List("eggButtons", eggButtons);
    b.List("eggLabels", eggLabels);
    b.Ref("countdownBox", countdownBox);
    b.Ref("countdownText", countdownText);
    b.Ref("totalPanel", totalPanel);
    b.Ref("totalText", totalText);
    b.Ref("moneyText", moneyText);
    b.Ref("showUpButton", showUpButton);
    b.Operation("Choice", &BlackRedMiniGame::Choice);
    b.Operation("Button_ShowUp", &BlackRedMiniGame::Button_ShowUp);
}

void BlackRedMiniGame::CheckBindings(std::vector<engine::BindingProblem>& problems) const {
    if (!game) problems.push_back({"game", "needs the BlackRed game"});
    // One wrong size among the three lists is enough, and it is reported once, under "eggs".
    if (eggs.size() != kEggCount || eggButtons.size() != kEggCount ||
        eggLabels.size() != kEggCount) {
        problems.push_back({"eggs", "needs four eggs with their buttons and labels"});
    }
}

void BlackRedMiniGame::Awake() {
    kit::ShowNode(countdownBox, false);
    kit::ShowNode(totalPanel, false);
    // The scene loads with the screen shown; it hides until the gate opens it.
    if (!opening_) GetNode().SetActive(false);
}

// Judged through the hierarchy, so a screen under a hidden parent counts as closed too.
bool BlackRedMiniGame::IsOpen() const {
    return GetNode().ActiveInHierarchy();
}

void BlackRedMiniGame::Open(BonusHost& host) {
    BlackRed* logic = game.Get();
    if (!logic) return;
    // Set before the node is activated: should activation be what first runs Awake, Awake would
    // otherwise hide the screen again.
    opening_ = true;
    GetNode().SetActive(true);
    logic->Begin(host);
    for (const auto& label : eggLabels) kit::WriteText(label, "");
    SetEggsInteractable(true);
    kit::WriteText(countdownText, "");
    kit::WriteText(totalText, "");
    kit::WriteText(moneyText, "0");
    kit::ShowNode(totalPanel, false);
    // Close leaves ended_ true, and Choice refuses while it is, so a new bonus has to start with
    // the flags down.
    showing_result_ = is_play_ = auto_mode_ = ended_ = false;
    countdown_ = kCountdownSeconds;
    total_won_ = shown_total_ = 0;
    if (engine::Button* button = showUpButton.Get()) button->SetInteractable(true);
    // The handlers hold a Ref and look the screen up at each call, so an event that outlives the
    // screen does nothing.
    engine::Ref<BlackRedMiniGame> self(this);
    result_token_ = logic->receiveResultEvent.Add([self](const RedBlackPick& pick) {
        if (BlackRedMiniGame* screen = self.Get()) screen->OnPick(pick);
    });
    show_up_token_ = logic->showUpResultEvent.Add([self](std::int64_t total) {
        if (BlackRedMiniGame* screen = self.Get()) screen->OnShowUpTotal(total);
    });
    failed_token_ = logic->failedEvent.Add([self] {
        if (BlackRedMiniGame* screen = self.Get()) screen->OnFailed();
    });
    // Two tick routines at once would take two seconds off the countdown for each real one.
    StopRoutine(tick_);
    tick_ = StartRoutine(Tick());
}

void BlackRedMiniGame::OnDisable() {
    StopAllRoutines();
    kit::ShowNode(countdownBox, false);
    kit::ShowNode(totalPanel, false);
    // Without this, a late reply would reach a closed screen, and the next Open would add a second
    // set of handlers that count each prize twice.
    if (BlackRed* logic = game.Get()) {
        logic->receiveResultEvent.Remove(result_token_);
        logic->showUpResultEvent.Remove(show_up_token_);
        logic->failedEvent.Remove(failed_token_);
    }
    result_token_ = show_up_token_ = failed_token_ = 0;
}

// Waits before it counts: from 15, the first text, after one second, says 14. At 15 s the count
// reaches 0, automatic picking starts and the box is hidden in the same pass.
engine::Routine BlackRedMiniGame::Tick() {
    while (true) {
        co_await engine::WaitSeconds(1.0f);
        if (countdown_ > 0 && !showing_result_) {
            kit::ShowNode(countdownBox, true);
            --countdown_;
            if (countdown_ == 0) auto_mode_ = true;
            kit::WriteText(countdownText,
                           "Hệ thống sẽ tự động mở sau " + std::to_string(countdown_) + " giây");
        }
        // Also catches the zero that OnPick and Button_ShowUp write, so the box is gone within
        // about a second of either.
        if (countdown_ == 0) kit::ShowNode(countdownBox, false);
    }
}

void BlackRedMiniGame::Update() {
    // A player's own pick zeroes countdown_ too but leaves auto_mode_ false, so after it the
    // screen waits for the player however long that takes.
    if (auto_mode_ && countdown_ == 0 && !showing_result_ && !is_play_ && !ended_) AutoPick();
}

// Draws again until the egg differs from the last: after egg 2, draws of 2 and then 0 pick egg 0.
// last_pick_ starts at 0, so the very first pick made here cannot be egg 0.
void BlackRedMiniGame::AutoPick() {
    int egg = last_pick_;
    while (egg == last_pick_) egg = engine::Random::Range(0, kEggCount);
    Choice(egg);
}

void BlackRedMiniGame::SetEggsInteractable(bool on) {
    for (const auto& button : eggButtons) {
        if (engine::Button* target = button.Get()) target->SetInteractable(on);
    }
}

void BlackRedMiniGame::Choice(int egg) {
    // Show-up is an offer for before the first pick; Open enables the button again for the next
    // bonus.
    if (engine::Button* button = showUpButton.Get()) button->SetInteractable(false);
    if (is_play_ || ended_ || egg < 0 || egg >= kEggCount) return;
    is_play_ = true;
    if (shell::SoundManager* sound = shell::SoundManager::instance.Get())
        sound->PlayUISound("button_click");
    SetEggsInteractable(false);
    // The reply does not say which egg it answers, so the number is kept here for OnPick to
    // reveal.
    last_pick_ = egg;
    if (BlackRed* logic = game.Get()) logic->Play();
}

void BlackRedMiniGame::OnPick(const RedBlackPick& result) {
    const std::int64_t prize = result.goldBonus;
    // The word alone decides a miss. A prize of 0 with another word lets the picking go on.
    const bool miss = result.xBonus == BlackRed::kMissWord;
    total_won_ += prize;
    showing_result_ = true;
    countdown_ = 0;
    StartRoutine(Reveal(last_pick_, prize, miss));
}

engine::Routine BlackRedMiniGame::Reveal(int egg, std::int64_t prize, bool miss) {
    engine::Node* shell = eggs[static_cast<std::size_t>(egg)].Get();
    if (shell) engine::Tweens::LocalRotate(shell, {0, 90, 0}, kTurnSeconds);
    co_await engine::WaitSeconds(kTurnSeconds);
    if (shell) {
        // The turn is killed before the angles are set, so it cannot write over them and leave the
        // egg edge-on.
        GetWorld().Tweens().Kill(shell);
        shell->SetLocalEulerAngles({0, 0, 0});
    }
    kit::WriteText(eggLabels[static_cast<std::size_t>(egg)],
                   miss ? "MISS" : core::AppUtils::GroupDigits(std::to_string(prize)));
    co_await engine::WaitSeconds(kShowPrizeSeconds - kTurnSeconds);
    kit::WriteText(eggLabels[static_cast<std::size_t>(egg)], "");
    if (miss) {
        // is_play_ and showing_result_ stay true on this path as well, so neither a click nor
        // Update starts another pick while the total stands.
        ended_ = true;
        co_await engine::WaitSeconds(kMissTotalSeconds);
        ShowTotalPanel(total_won_);
        co_await EndAfter(kEndSeconds);
        co_return;
    }
    // Counts from the number already shown: with 500 on screen and a prize of 300 it runs from 500
    // to 800.
    kit::StartCountUp(*this, moneyText.Get(), shown_total_, total_won_, {0.5f, 1.0f, 0.0f});
    shown_total_ = total_won_;
    co_await engine::WaitSeconds(kNextPickSeconds);
    for (const auto& label : eggLabels) kit::WriteText(label, "");
    SetEggsInteractable(true);
    // Dropped last, once the labels are empty and the eggs enabled, because Update may pick again
    // as soon as both flags are down.
    showing_result_ = false;
    is_play_ = false;
}

void BlackRedMiniGame::Button_ShowUp() {
    if (ended_ || is_play_) return;
    if (engine::Button* button = showUpButton.Get()) button->SetInteractable(false);
    SetEggsInteractable(false);
    ended_ = true;  // no pick of any kind after a show-up
    countdown_ = 0;
    auto_mode_ = false;
    if (BlackRed* logic = game.Get()) logic->ShowUp();
}

void BlackRedMiniGame::OnShowUpTotal(std::int64_t total) {
    // The server's total replaces the running sum; it is not added to it.
    total_won_ = total;
    ShowTotalPanel(total);
    StartRoutine(EndAfter(kEndSeconds));
}

void BlackRedMiniGame::ShowTotalPanel(std::int64_t total) {
    kit::ShowNode(countdownBox, false);
    kit::ShowNode(totalPanel, true);
    kit::WriteText(totalText, kTotalPrefix + core::AppUtils::GroupDigits(std::to_string(total)));
}

engine::Routine BlackRedMiniGame::EndAfter(float seconds) {
    co_await engine::WaitSeconds(seconds);
    Close();
}

void BlackRedMiniGame::OnFailed() {
    Close();
}

void BlackRedMiniGame::Close() {
    is_play_ = false;
    ended_ = true;
    BlackRed* logic = game.Get();
    // Deactivated ahead of CloseGame, so the handlers are gone and the screen reads as closed by
    // the time the game lets its host go.
    GetNode().SetActive(false);
    if (logic) logic->CloseGame();
}

// ---- the gate --------------------------------------------------------------------------------

void BirdGateRedBlack::Bind(engine::Binder& b) {
    b.Ref("blackRed", blackRed);
}

void BirdGateRedBlack::CheckBindings(std::vector<engine::BindingProblem>& problems) const {
    if (!blackRed) problems.push_back({"blackRed", "needs the red/black screen"});
}

// False tells the slot that nothing opened, and the slot then ends the bonus itself. A screen
// already open is refused, since a second Open would replace the first host.
bool BirdGateRedBlack::OpenBonus(BonusHost& host) {
    BlackRedMiniGame* screen = blackRed.Get();
    if (!screen || screen->IsOpen()) return false;
    screen->Open(host);
    return true;
}

}  // namespace slots
