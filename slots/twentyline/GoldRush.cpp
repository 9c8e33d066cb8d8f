/*
 * Plays a card bonus against the server on behalf of a BonusHost, from the gate's opening call to
 * Close, which hands control back. Picks by hand (PickCard) and by timer (AutoOpen) meet in Pick;
 * its reply passes through OnPickResult to Reveal, which either frees the cards again or starts
 * EndCountdown. can_pick_ is down from a request until its reveal is done, and ended_ goes up with
 * the last card or a show-up, so only one pick or show-up is under way at a time. A request that
 * fails goes straight to Close.
 */
#include "slots/twentyline/GoldRush.h"

#include "core/AppUtils.h"
#include "core/OutgoingPacket.h"
#include "core/ServerConnection.h"
#include "engine/Binder.h"
#include "engine/Log.h"
#include "engine/Node.h"
#include "engine/Random.h"
#include "engine/Tween.h"
#include "engine/World.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "shell/LoadingControl.h"
#include "shell/ShellSlots.h"
#include "shell/SoundManager.h"
#include "slots/framework/TwentyLinePackets.h"
#include "slots/framework/Betting.h"
#include "slots/framework/CountUp.h"
#include "slots/framework/SlotViews.h"

namespace slots {
namespace {

// Silent wait before the visible countdown; 3 s here plus 15 s of countdown make the 18 s before
// the first automatic pick.
constexpr float kFirstWaitSeconds = 3.0f;
// Time between automatic passes. It has to cover the reply and the reveal, since a pass that finds
// can_pick_ still down opens nothing.
constexpr float kAutoPickSeconds = 6.0f;
constexpr float kRevealSeconds = 0.6f;
// Value of the end countdown at which the banner goes. Counting from 7, the steps 7, 6 and 5 pass
// first, so it disappears after 3 s.
constexpr int kEndZoomHidesAt = 4;

}  // namespace

void GoldRushCard::Bind(engine::Binder& b) {
    b.Ref("face", face);
    b.Ref("button", button);
    b.Ref("amount", amount);
    b.Ref("multiplier", multiplier);
    b.Ref("endLabel", endLabel);
}

void GoldRush::Bind(engine::Binder& b) {
    b.List("cards", cards);
    b.Ref("countdownBox", countdownBox);
    b.Ref("countdownText", countdownText);
    b.Ref("endPanel", endPanel);
    b.Ref("endCountdownText", endCountdownText);
    b.Ref("endBanner", endBanner);
    b.Ref("blocker", blocker);
    b.Ref("totalText", totalText);
    b.Ref("showUpButton", showUpButton);
    b.Value("faceDownSprite", faceDownSprite);
    b.Value("faceUpSprite", faceUpSprite);
    b.Operation("PickCard", &GoldRush::PickCard);
    b.Operation("Button_ShowUp", &GoldRush::Button_ShowUp);
}

// Asks for at least kCardCount cards. Extra ones are accepted, and AutoOpen draws from the whole
// list.
void GoldRush::CheckBindings(std::vector<engine::BindingProblem>& problems) const {
    if (cards.size() < static_cast<std::size_t>(kCardCount)) {
        problems.push_back({"cards", "needs " + std::to_string(kCardCount) + " cards"});
    }
}

void GoldRush::Awake() {
    // OpenGoldRush raises opening_ before it activates the node, so an Awake that runs because of
    // that activation does not hide the screen again.
    if (!opening_) GetNode().SetActive(false);  // shown only by the gate
}

bool GoldRush::IsOpen() const {
    return GetNode().ActiveInHierarchy();
}

int GoldRush::OpenCards() const {
    int open = 0;
    for (const auto& card : cards) open += card && card->open ? 1 : 0;
    return open;
}

// Resets everything a previous round left behind and starts the countdown. The host is kept as a
// plain pointer, so it must stay alive until Close has called BonusClosed.
void GoldRush::OpenGoldRush(BonusHost& host) {
    host_ = &host;
    opening_ = true;
    GetNode().SetActive(true);
    shell::SetShellSlotShown(shell::ShellObject::MiniGameLauncher, false);
    GetNode().SetLocalScale(engine::Vec3{0, 0, 0});
    engine::Tweens::Scale(&GetNode(), 1.0f, 0.2f);
    can_pick_ = true;
    pick_pending_ = ended_ = false;
    total_won_ = shown_total_ = 0;
    kit::WriteText(totalText, "0");
    kit::ShowNode(blocker, false);
    kit::ShowNode(endPanel, false);
    kit::ShowNode(endBanner, false);
    kit::ShowNode(countdownBox, false);
    if (engine::Button* button = showUpButton.Get()) button->SetInteractable(true);
    for (const auto& card : cards) {
        GoldRushCard* view = card.Get();
        if (!view) continue;
        view->open = false;
        if (view->face) {
            view->face->SetSprite(faceDownSprite);
        }
        kit::ShowNode(view->endLabel, false);
        if (view->amount) view->amount->GetNode().SetActive(false);
        if (view->multiplier) view->multiplier->GetNode().SetActive(false);
        // A round closed in the middle of a reveal can leave a card turned, so the angle is reset
        // too.
        view->GetNode().SetLocalEulerAngles({0, 0, 0});
    }
    // Has to follow the loop, because it skips cards whose open flag is still set.
    SetCardsInteractable(true);
    // The answer is only logged; the round does not wait for it.
    core::Request(*this, CommandOnlyRequest("XBOX.GET_INFO"), [](GoldRush&, core::IncomingPacket&) {
        engine::Log::Debug("Gold Rush: XBOX.GET_INFO answered");
    });
    countdown_ = StartRoutine(OpenCountdown());
}

void GoldRush::SetCardsInteractable(bool on) {
    for (const auto& card : cards) {
        GoldRushCard* view = card.Get();
        // Opened cards stay disabled even when the grid is switched on, so a card cannot be picked
        // twice.
        if (view && view->button) view->button->SetInteractable(on && !view->open);
    }
}

engine::Routine GoldRush::OpenCountdown() {
    co_await engine::WaitSeconds(kFirstWaitSeconds);
    kit::ShowNode(countdownBox, true);
    for (int left = kOpenCountdownSeconds; left >= 1; --left) {
        kit::WriteText(countdownText, "Hệ thống tự động mở sau: " + std::to_string(left));
        co_await engine::WaitSeconds(1.0f);
    }
    // Runs under its own handle, so that PickCard can stop the automatic picks after this
    // countdown has ended.
    auto_open_ = StartRoutine(AutoOpen());
}

engine::Routine GoldRush::AutoOpen() {
    if (engine::Button* button = showUpButton.Get()) button->SetInteractable(false);
    kit::WriteText(countdownText, "Đang tự động mở....");
    // Counts passes, not opened cards: a pass that finds a pick still under way uses up its turn
    // and waits another 6 s. ended_ stops the loop after the last card or a show-up.
    for (int pick = 0; pick < kCardCount && !ended_; ++pick) {
        if (can_pick_ && !pick_pending_) {
            // Collects the indices still face down, so the draw cannot hit an open card. With
            // cards 0 and 2 open out of four, the list is {1, 3} and a draw of 1 picks card 3.
            std::vector<int> face_down;
            for (std::size_t i = 0; i < cards.size(); ++i) {
                if (cards[i] && !cards[i]->open) face_down.push_back(static_cast<int>(i));
            }
            if (face_down.empty()) break;
            Pick(face_down[static_cast<std::size_t>(
                     engine::Random::Range(0, static_cast<int>(face_down.size())))],
                 Mode::Automatic);
        }
        co_await engine::WaitSeconds(kAutoPickSeconds);
    }
}

void GoldRush::PickCard(int index) {
    if (engine::Button* button = showUpButton.Get()) button->SetInteractable(false);
    if (!can_pick_ || pick_pending_ || ended_) return;
    if (index < 0 || static_cast<std::size_t>(index) >= cards.size() ||
        !cards[static_cast<std::size_t>(index)] || cards[static_cast<std::size_t>(index)]->open) {
        return;
    }
    // From the first pick by hand on, the bonus waits for the player.
    StopRoutine(countdown_);
    StopRoutine(auto_open_);
    kit::ShowNode(countdownBox, false);
    Pick(index, Mode::Manual);
}

// Locks the grid and sends the request. Callers pass an index already checked against cards, since
// Reveal uses it without another check. can_pick_ goes down in both modes and comes back only at
// the end of Reveal; pick_pending_ marks just a manual request and falls when its reply arrives.
void GoldRush::Pick(int index, Mode mode) {
    if (!host_) return;
    if (mode == Mode::Manual) pick_pending_ = true;
    can_pick_ = false;
    SetCardsInteractable(false);
    if (shell::SoundManager* sound = shell::SoundManager::instance.Get())
        sound->PlayUISound("button_click");
    const std::int64_t bet = host_->BonusBet();
    const int multiplier = host_->BonusMultiplier();
    core::OutgoingPacket packet("XBOX.START");
    // The fields must be written in the order the server reads them: bet, name, multiplier, trial.
    packet.WriteCommand();
    packet.WriteInt32(static_cast<std::int32_t>(bet));
    packet.WriteUnicodeString("xbox");
    packet.WriteInt32(multiplier);
    packet.WriteByte(host_->BonusTrial() ? 1 : 0);
    // The answer is judged against the bet and multiplier of its own request.
    const std::int64_t limit = kit::TotalBet(bet, multiplier);
    core::Request(
        *this, packet,
        [index, limit](GoldRush& rush, core::IncomingPacket& reply) {
            rush.OnPickResult(reply, index, limit);
        },
        &GoldRush::OnFailed);
}

// Adds the prize and decides whether the round goes on. With a limit of 2000, a prize of 2000 ends
// it and 2001 allows another pick; the last prize still counts towards the total.
void GoldRush::OnPickResult(core::IncomingPacket& reply, int index, std::int64_t limit) {
    const std::int64_t prize = reply.ReadInt32();
    pick_pending_ = false;
    total_won_ += prize;
    const bool last = prize <= limit;
    // Raised before the reveal starts, so AutoOpen and show-up are shut out while the card is
    // still turning.
    if (last) ended_ = true;
    StartRoutine(Reveal(index, prize, last));
}

// Turns the card edge-on in 0.3 s, swaps its picture while it cannot be seen, then sets it flat.
// The last card shows endLabel in place of its amount.
engine::Routine GoldRush::Reveal(int index, std::int64_t prize, bool last) {
    GoldRushCard* card = cards[static_cast<std::size_t>(index)].Get();
    if (card) {
        card->open = true;
        engine::Tweens::LocalRotate(&card->GetNode(), {0, 90, 0}, kRevealSeconds / 2);
    }
    co_await engine::WaitSeconds(kRevealSeconds / 2);
    // Resolved again after the wait, as the card may be gone by now; host_ is tested below because
    // Close may have cleared it in the meantime.
    if (GoldRushCard* view = cards[static_cast<std::size_t>(index)].Get()) {
        // The tween is removed before the angle is set, or a last step of it could turn the card
        // away again.
        GetWorld().Tweens().Kill(&view->GetNode());
        view->GetNode().SetLocalEulerAngles({0, 0, 0});
        if (view->face) view->face->SetSprite(faceUpSprite);
        if (view->amount) {
            view->amount->GetNode().SetActive(!last);
            view->amount->SetText(core::AppUtils::GroupDigits(std::to_string(prize)));
        }
        if (view->multiplier && host_) {
            view->multiplier->GetNode().SetActive(true);
            view->multiplier->SetText("x" + std::to_string(host_->BonusMultiplier()));
        }
        kit::ShowNode(view->endLabel, last);
    }
    kit::StartCountUp(*this, totalText.Get(), shown_total_, total_won_, {0.5f, 1.0f, 0.0f});
    // Moved on at once, without waiting for the count-up to finish, so the next one starts from
    // the right figure. Prizes of 3000 and 500 count 0 to 3000, then 3000 to 3500.
    shown_total_ = total_won_;
    if (last) {
        kit::ShowNode(endBanner, true);
        end_ = StartRoutine(EndCountdown());
        // Leaves can_pick_ down and the grid locked, as no pick may follow the last card.
        co_return;
    }
    can_pick_ = true;
    SetCardsInteractable(true);
}

// Settles the round without opening cards. ended_ goes up with the request, not with its answer,
// so no pick can start in between; if the opening countdown runs out meanwhile, AutoOpen leaves
// its loop at once.
void GoldRush::Button_ShowUp() {
    if (ended_ || pick_pending_ || !can_pick_ || !host_) return;
    if (engine::Button* button = showUpButton.Get()) button->SetInteractable(false);
    kit::ShowNode(blocker, true);
    ended_ = true;
    can_pick_ = false;
    core::OutgoingPacket packet("XBOX.SHOWUP");
    packet.WriteCommand();
    // Multiplier first, then bet: the reverse of the order in Pick.
    packet.WriteInt32(host_->BonusMultiplier());
    packet.WriteInt32(static_cast<std::int32_t>(host_->BonusBet()));
    packet.WriteByte(host_->BonusTrial() ? 1 : 0);
    core::Request(*this, packet, &GoldRush::OnShowUpResult, &GoldRush::OnFailed);
}

void GoldRush::OnShowUpResult(core::IncomingPacket& reply) {
    // Replaces the total, because this reply carries the whole sum and not one more prize.
    total_won_ = reply.ReadInt32();
    kit::WriteText(totalText, core::AppUtils::GroupDigits(std::to_string(total_won_)));
    end_ = StartRoutine(EndCountdown());
}

// Shared end of a last card and a show-up. It stops both opening routines first, so no automatic
// pick or countdown text appears under the end panel, then counts 7 to 1 at one step a second and
// closes.
engine::Routine GoldRush::EndCountdown() {
    StopRoutine(countdown_);
    StopRoutine(auto_open_);
    kit::ShowNode(countdownBox, false);
    SetCardsInteractable(false);
    kit::ShowNode(endPanel, true);
    for (int left = kEndCountdownSeconds; left >= 1; --left) {
        if (left == kEndZoomHidesAt) kit::ShowNode(endBanner, false);
        kit::WriteText(endCountdownText, "Kết thúc sau...." + std::to_string(left) + " s");
        co_await engine::WaitSeconds(1.0f);
    }
    Close();
}

// Serves both pick and show-up. The round closes at once, without the end countdown, and the host
// still gets its BonusClosed call.
void GoldRush::OnFailed(const core::RequestFailure&) {
    engine::Log::Info("Gold Rush got no answer; it closes and the slot goes on.");
    Close();
}

void GoldRush::Close() {
    StopRoutine(countdown_);
    StopRoutine(auto_open_);
    ended_ = true;
    GetNode().SetActive(false);
    shell::SetShellSlotShown(shell::ShellObject::MiniGameLauncher, true);
    // host_ is emptied before the call, so a repeated Close does not notify twice and a host that
    // opens a new round from BonusClosed keeps its new pointer. The call comes last, when the node
    // is already inactive.
    BonusHost* host = std::exchange(host_, nullptr);
    if (host) host->BonusClosed();
}

void GateGoldRush::Bind(engine::Binder& b) {
    b.Ref("script", script);
}

void GateGoldRush::CheckBindings(std::vector<engine::BindingProblem>& problems) const {
    if (!script) problems.push_back({"script", "needs the Gold Rush screen"});
}

// Returns false when there is no screen or a round is already showing. The running round then
// keeps its host, and the refused one gets no BonusClosed call, so it must carry on by itself.
bool GateGoldRush::OpenBonus(BonusHost& host) {
    GoldRush* rush = script.Get();
    if (!rush || rush->IsOpen()) return false;
    rush->OpenGoldRush(host);
    return true;
}

}  // namespace slots
