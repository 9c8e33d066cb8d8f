/*
 * Runs the high-low window as a set of server replies and timed routines around a few shared
 * flags. Spin sends a pick, OnPickReply reads it and DrawCard animates it, then either starts the
 * next countdown or schedules the reset after a loss. RunCountdown calls Spin or EndGame itself
 * when the time is up. Replies and pushes that end a session meet in SessionEnded, which shows the
 * banner and calls ResetSession. running_ blocks closing and bet changes, while pick_in_flight_,
 * drawing_ and end_in_flight_ keep a second request from starting too early.
 */
#include "minigames/CaoThapControl.h"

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
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RowList.h"
#include "engine/ui/Text.h"
#include "minigames/LuckyWheelRules.h"
#include "minigames/MiniGameHistory.h"
#include "minigames/NodeShown.h"
#include "shell/LoadingControl.h"

namespace minigames {
namespace {

constexpr const char* kCaoThapCode = "caothap";
constexpr const char* kEndCommand = "CAOTHAP.END_GAME";
// The bet named in GetInfo's request, sent before the window has the server's levels.
constexpr int kOpeningBet = 1000;
// 100 flips of 0.01 s make the draw last one second.
constexpr int kDrawFlips = 100;
constexpr float kDrawStep = 0.01f;
constexpr float kBannerSeconds = 3.0f;
constexpr float kNoticeSeconds = 2.0f;
constexpr float kLossResetSeconds = 2.0f;

// A reference that is not bound or no longer resolves is skipped, so callers need no check of
// their own.
void SetTextOf(const engine::Ref<engine::Text>& text, std::string value) {
    if (engine::Text* target = text.Get()) target->SetText(std::move(value));
}

// A prize or a pot; nothing is "0" (the plain format writes two digits).
std::string Money(std::int64_t value) { return value == 0 ? "0" : core::AppUtils::FormatNumber(value); }

}  // namespace

void CaoThapControl::Bind(engine::Binder& b) {
    b.Ref("sessionText", sessionText_);
    b.Ref("countdownText", countdownText_);
    b.Ref("jackpotText", jackpotText_);
    b.List("guideLevels", guideLevels_);
    b.List("levelLabels", levelLabels_);
    b.Ref("prizeText", prizeText_);
    b.Ref("bannerAmount", bannerAmount_);
    b.Ref("prizeAText", prizeAText_);
    b.Ref("prizeBText", prizeBText_);
    b.Ref("noticeText", noticeText_);
    b.Ref("historyLine", historyLine_);
    b.Ref("bannerTitle", bannerTitle_);
    b.Ref("cardImage", cardImage_);
    b.List("collectedSlots", collectedSlots_);
    b.Ref("historyPanel", historyPanel_);
    b.Ref("historyRows", historyRows_);
    b.Ref("guidePanel", guidePanel_);
    b.Ref("blocker", blocker_);
    b.Ref("bannerBox", bannerBox_);
    b.Ref("takeButton", takeButton_);
    b.List("pickButtons", pickButtons_);
    b.Ref("startButton", startButton_);
    b.List("levelButtons", levelButtons_);
    b.Value("disabledTint", disabledTint_);
    b.Value("enabledTint", enabledTint_);
    b.Value("startLook", startLook_);
    b.Value("levelOff", levelOff_);
    b.Value("levelOn", levelOn_);
    b.Value("emptySlot", emptySlot_);
    b.Operation("Spin", &CaoThapControl::Spin);
    b.Operation("EndGame", &CaoThapControl::EndGame);
    b.Operation("ChangeBet", &CaoThapControl::ChangeBet);
    b.Operation("GetInfo", &CaoThapControl::GetInfo);
    b.Operation("OpenGuide", &CaoThapControl::OpenGuide);
    b.Operation("OpenHistory", &CaoThapControl::OpenHistory);
    b.Operation("Close", &CaoThapControl::Close);
    b.Operation("Test", &CaoThapControl::Test);
}

// The counts matter because the code pairs these lists by index: level i uses button i, label i,
// guide line i and levels_[i].
void CaoThapControl::CheckBindings(std::vector<engine::BindingProblem>& problems) const {
    if (levelButtons_.size() != kCaoThapLevels || levelLabels_.size() != kCaoThapLevels ||
        guideLevels_.size() != kCaoThapLevels) {
        problems.push_back({"levelButtons", "needs three level buttons, their labels and guide lines"});
    }
    if (pickButtons_.size() != 2) problems.push_back({"pickButtons", "needs the two picks"});
    if (collectedSlots_.size() != kCaoThapCollectedSlots) {
        problems.push_back({"collectedSlots", "needs the three collected-card slots"});
    }
}

void CaoThapControl::Awake() { ClaimSingleton(instance); }

// The display is reset before GetInfo is sent, so the window starts out idle; if the server still
// has a session open, OnInfoReply restores it afterwards. The in-flight flags are cleared here
// because ResetSession leaves them alone.
void CaoThapControl::OnEnable() {
    GetNode().SetSiblingIndex(shell::LoadingControl::WINDOW_SIBLING_INDEX);
    ResetSession();
    pick_in_flight_ = end_in_flight_ = false;
    GetInfo();
    // The handler holds a Ref and resolves it at each call, so it does not rely on a raw pointer
    // to the window staying valid.
    pot_token_ = core::SessionData::AddCaoThapPotChangedHandler([self = engine::Ref<CaoThapControl>(this)] {
        if (CaoThapControl* window = self.Get()) window->OnPotChanged();
    });
    if (core::ServerConnection* connection = core::AppUtils::Connection.get()) {
        connection->Subscribe(core::CommandOnly(kEndCommand), *this, &CaoThapControl::OnEndPush);
    }
}

// Undoes both registrations of OnEnable, so that enabling the window again does not add a second
// pot handler.
void CaoThapControl::OnDisable() {
    core::SessionData::RemoveCaoThapPotChangedHandler(pot_token_);
    pot_token_ = 0;
    if (core::ServerConnection* connection = core::AppUtils::Connection.get()) {
        connection->Unsubscribe(core::CommandOnly(kEndCommand));
    }
}

void CaoThapControl::GetInfo() {
    core::Request(*this, CaoThapInfoRequest(kOpeningBet), &CaoThapControl::OnInfoReply);
}

// ---- the session display ------------------------------------------------------------

void CaoThapControl::SetActions(bool picks, bool take) {
    for (const auto& ref : pickButtons_) {
        engine::Button* button = ref.Get();
        if (!button) continue;
        button->SetInteractable(picks);
        if (auto* look = button->GetNode().GetComponent<engine::Image>()) {
            look->SetColor(picks ? enabledTint_ : disabledTint_);
        }
    }
    if (engine::Button* button = takeButton_.Get()) {
        button->SetInteractable(take);
        if (auto* look = button->GetNode().GetComponent<engine::Image>()) {
            look->SetColor(take ? enabledTint_ : disabledTint_);
        }
    }
}

void CaoThapControl::SetStart(bool enabled) {
    engine::Button* start = startButton_.Get();
    if (!start) return;
    start->SetInteractable(enabled);
    if (auto* look = start->GetNode().GetComponent<engine::Image>()) {
        look->SetColor(enabled ? enabledTint_ : disabledTint_);
    }
}

// Returns the window to its idle look: picks and take locked, start open, blocker hidden. The
// chosen level, bet_, the in-flight flags and last_ended_session_ are kept, so a caller that needs
// those changed does it itself.
void CaoThapControl::ResetSession() {
    running_ = false;
    for (const auto* text : {&prizeText_, &prizeAText_, &prizeBText_}) SetTextOf(*text, "0");
    SetTextOf(historyLine_, "");
    StopRoutine(countdown_);
    countdown_ = {};
    SetTextOf(countdownText_, "0:00");
    // Zeroing the counters gives the next session its one automatic pick back and locks the take
    // button again until two replies have been drawn.
    auto_picks_ = pick_replies_ = 0;
    SetActions(false, false);
    SetStart(true);
    if (engine::Button* start = startButton_.Get()) {
        // The sprite is replaced only when a name is set; an empty name keeps the present picture.
        // The slots below and SelectLevelLook follow the same rule.
        if (auto* look = start->GetNode().GetComponent<engine::Image>(); look && !startLook_.empty()) {
            look->SetSprite(startLook_);
        }
    }
    SetShown(blocker_, false);
    for (const auto& slot : collectedSlots_) {
        if (engine::Image* image = slot.Get(); image && !emptySlot_.empty()) image->SetSprite(emptySlot_);
    }
}

void CaoThapControl::ShowCard(engine::Image* image, std::int32_t card) {
    if (image) image->SetSprite(CaoThapFaceSprite(card));
}

void CaoThapControl::ShowLevels(const std::vector<std::int32_t>& levels) {
    if (levels.size() > static_cast<std::size_t>(kCaoThapLevels)) {
        engine::Log::Warning("CAOTHAP.GET_INFO: " + std::to_string(levels.size()) +
                             " bet levels; the window shows the first three");
    }
    // A list shorter than three overwrites only the first levels; the others keep their earlier
    // bet and label.
    for (std::size_t i = 0; i < levels.size() && i < levels_.size(); ++i) {
        levels_[i] = levels[i];
        if (i < levelLabels_.size()) SetTextOf(levelLabels_[i], CaoThapLevelLabel(levels[i]));
    }
}

void CaoThapControl::SelectLevelLook(int level, bool selected) {
    if (level < 0 || static_cast<std::size_t>(level) >= levelButtons_.size()) return;
    engine::Button* button = levelButtons_[static_cast<std::size_t>(level)].Get();
    auto* look = button ? button->GetNode().GetComponent<engine::Image>() : nullptr;
    const std::string& sprite = selected ? levelOn_ : levelOff_;
    if (look && !sprite.empty()) look->SetSprite(sprite);
}

// Puts the window in the state the server reports. ShowLevels must come first, since both branches
// below read levels_: the idle one takes its first entry as the bet, the running one looks the
// session's bet up in it.
void CaoThapControl::OnInfoReply(core::IncomingPacket& reply) {
    const CaoThapInfo info = ReadCaoThapInfo(reply, true);
    ShowLevels(info.levels);
    SetTextOf(jackpotText_, Money(info.jackpot));
    if (!info.running) {
        bet_ = levels_[0];
        level_ = 0;
        for (int i = 0; i < kCaoThapLevels; ++i) SelectLevelLook(i, i == 0);
        ResetSession();
        return;
    }
    SetStart(false);
    SetActions(true, true);
    running_ = true;
    ShowCard(cardImage_.Get(), info.card);
    SetTextOf(prizeText_, Money(info.prize));
    SetTextOf(prizeAText_, Money(info.prize_a));
    SetTextOf(prizeBText_, Money(info.prize_b));
    bet_ = info.bet;
    // The position in levels_ is the level: with levels 1000, 10000 and 50000, a bet of 10000
    // selects level 1. A bet that matches none still becomes bet_, but the selected level stays as
    // it was.
    const auto found = std::find(levels_.begin(), levels_.end(), info.bet);
    if (found != levels_.end()) {
        level_ = static_cast<int>(found - levels_.begin());
        for (int i = 0; i < kCaoThapLevels; ++i) SelectLevelLook(i, i == level_);
    }
    if (info.seconds >= 1) StartCountdown(info.seconds);
}

// The new level is shown and stored at once, without waiting for the reply; the request then
// fetches the figures for that bet. Choosing the current level again sends nothing.
void CaoThapControl::ChangeBet(int level) {
    if (running_) {
        ShowNotice("Không thể đổi mức cược khi phiên chưa kết thúc");
        return;
    }
    if (level == level_ || level < 0 || level >= kCaoThapLevels) return;
    SelectLevelLook(level_, false);
    SelectLevelLook(level, true);
    level_ = level;
    bet_ = levels_[static_cast<std::size_t>(level)];
    core::Request(*this, CaoThapInfoRequest(bet_), &CaoThapControl::OnLevelInfoReply);
}

// Refreshes only the levels and the jackpot. The selection and the session display are left as
// ChangeBet set them.
void CaoThapControl::OnLevelInfoReply(core::IncomingPacket& reply) {
    const CaoThapInfo info = ReadCaoThapInfo(reply, false);
    ShowLevels(info.levels);
    SetTextOf(jackpotText_, Money(info.jackpot));
}

// ---- picks ----------------------------------------------------------------------------

void CaoThapControl::Spin(int choice) {
    // One paid pick at a time: locked from the request to its draw or refusal.
    if (pick_in_flight_ || drawing_) return;
    pick_in_flight_ = true;
    // The take button keeps whatever state it had, so a player who could take the prize still can
    // while the pick is on its way.
    SetActions(false, takeButton_ && takeButton_->Interactable());
    SetStart(false);
    core::Request(*this, CaoThapPickRequest(bet_, choice), &CaoThapControl::OnPickReply,
                  &CaoThapControl::OnPickRefused);
}

void CaoThapControl::OnPickRefused(const core::RequestFailure&) {
    // The window stands as it stood before the pick.
    pick_in_flight_ = false;
    // In a session the picks open again; outside one, the refused request was the start, so only
    // the start button is freed.
    if (running_) {
        SetActions(true, pick_replies_ >= 2);
    } else {
        SetStart(true);
    }
}

void CaoThapControl::OnPickReply(core::IncomingPacket& reply) {
    pick_in_flight_ = false;
    CaoThapPick pick;
    try {
        // The whole reply is read before anything on screen changes. If it is malformed, the pick
        // is treated like a refused one, which frees the buttons instead of leaving them locked.
        pick = ReadCaoThapPick(reply);
    } catch (const core::PacketError& error) {
        engine::Log::Warning(std::string("CAOTHAP.START: ") + error.what() + "; the pick is not shown");
        OnPickRefused({});
        return;
    }
    // From here until the draw is over, the locked buttons and the blocker hold the player back;
    // DrawCard or a reset lifts them.
    SetActions(false, false);
    SetShown(blocker_, true);
    SetStart(false);
    StopRoutine(draw_);
    draw_ = StartRoutine(DrawCard(std::move(pick)));
}

// The pick is taken by value because the routine is suspended across many frames and must own its
// data after OnPickReply has returned.
engine::Routine CaoThapControl::DrawCard(CaoThapPick pick) {
    // Takes over the lock from pick_in_flight_, which the reply has already cleared; Spin refuses
    // while either is set.
    drawing_ = true;
    // The draw flips through the server's cards from the last to the first,
    // round and round: a card each hundredth of a second for one second.
    if (!pick.draw.empty()) {
        std::size_t position = pick.draw.size() - 1;
        int flips = 0;
        for (float elapsed = 0; flips < kDrawFlips;) {
            ShowCard(cardImage_.Get(), pick.draw[position]);
            co_await engine::NextFrame();
            elapsed += GetWorld().GetTime().DeltaTime();
            // Flips follow elapsed time, not frames. After a frame of 0.035 s three flips are due,
            // so with five cards the position goes from 4 to 1 and the cards between are not
            // shown. At 0 it wraps to the last card.
            for (; flips < kDrawFlips && static_cast<float>(flips + 1) * kDrawStep <= elapsed; ++flips) {
                position = position == 0 ? pick.draw.size() - 1 : position - 1;
            }
        }
    }
    engine::Text* line = historyLine_.Get();
    // The new line is built from the text on screen, so the history line itself is the only store
    // of the cards played in this session.
    const std::string history =
        AppendCardToLine(line ? line->GetText() : std::string(), CaoThapCardName(pick.card));
    for (std::size_t i = 0; i < pick.collected.size() && i < collectedSlots_.size(); ++i) {
        ShowCard(collectedSlots_[i].Get(), pick.collected[i]);
    }
    if (engine::Text* prize = prizeText_.Get()) {
        prize->SetText("0");
        // A prize of zero stays at the "0" just written; anything from 1 up counts up from it.
        if (pick.prize >= 1) {
            CountUpMoney(prize, 0, pick.prize, 3.0f, 1.5f, 0);
        }
    }
    SetTextOf(prizeAText_, Money(pick.prize_a));
    SetTextOf(prizeBText_, Money(pick.prize_b));
    SetTextOf(historyLine_, history);
    ShowCard(cardImage_.Get(), pick.card);
    ++pick_replies_;
    drawing_ = false;
    // The buttons stay locked and the blocker stays up after a loss, until ResetAfterLoss or
    // SessionEnded resets the window.
    if (pick.lost) {
        // A lost pick ends the session: no automatic pick in the 2 s before the reset.
        StopRoutine(countdown_);
        countdown_ = {};
        ShowNotice("Bạn đã thua. Chúc bạn may mắn lần sau.");
        StopRoutine(loss_);
        loss_ = StartRoutine(ResetAfterLoss());
        co_return;
    }
    // For a session started in this window the first reply is the opening deal, so the prize can
    // be taken from the second reply on, that is, after one guess.
    const bool take = pick_replies_ >= 2;
    // Without time left for a pick no countdown starts and the picks stay locked; the take button
    // alone may be open.
    if (pick.seconds > 0) {
        StartCountdown(pick.seconds);
        running_ = true;
        SetActions(true, take);
    } else {
        SetActions(false, take);
    }
    SetShown(blocker_, false);
}

engine::Routine CaoThapControl::ResetAfterLoss() {
    co_await engine::WaitSeconds(kLossResetSeconds);
    ResetSession();
}

// Stopping the old countdown first leaves one deadline at a time; otherwise an earlier one could
// still expire and pick for the player.
void CaoThapControl::StartCountdown(std::int32_t seconds) {
    StopRoutine(countdown_);
    countdown_ = StartRoutine(RunCountdown(seconds));
}

engine::Routine CaoThapControl::RunCountdown(std::int32_t seconds) {
    // Each value shows for one second: 3 seconds display 3, 2 and 1, and the deadline falls when
    // the last second has passed.
    while (seconds > 0) {
        SetTextOf(countdownText_, CountdownText(seconds));
        --seconds;
        co_await engine::WaitSeconds(1.0f);
    }
    // The slot is emptied before acting, so that a reset or a new countdown set off below does not
    // try to stop this routine, which is already finishing.
    countdown_ = {};
    // auto_picks_ goes back to zero only in ResetSession, not after a pick by the player. A
    // session therefore gets one automatic pick in all, and any later expiry ends it.
    if (auto_picks_ < 1) {
        // A pick already on its way is this deadline's pick; its reply restarts the countdown.
        if (pick_in_flight_ || drawing_) co_return;
        ++auto_picks_;
        Spin(engine::Random::Range(0, 2));
    } else {
        EndGame();
    }
}

// ---- the end of a session -------------------------------------------------------------

void CaoThapControl::EndGame() {
    // Both the take button and an expired countdown lead here; the flag lets only one end request
    // be open at a time.
    if (end_in_flight_) return;
    end_in_flight_ = true;
    if (engine::Button* take = takeButton_.Get()) take->SetInteractable(false);
    core::Request(*this, CaoThapEndRequest(), &CaoThapControl::OnEndReply, &CaoThapControl::OnEndRefused);
}

void CaoThapControl::OnEndRefused(const core::RequestFailure&) {
    end_in_flight_ = false;
    // The picks open again only if no pick is waiting for its reply or being drawn; otherwise the
    // refusal would undo that pick's lock.
    if (running_) SetActions(!pick_in_flight_ && !drawing_, pick_replies_ >= 2);
}

void CaoThapControl::OnEndReply(core::IncomingPacket& reply) {
    // Cleared before the reply is read, so EndGame is not left blocked should the reading throw.
    end_in_flight_ = false;
    SessionEnded(ReadCaoThapEnd(reply));
}

void CaoThapControl::OnEndPush(core::IncomingPacket& push) {
    // The push has one leading byte that the reply lacks; past it, both are read by the same
    // function.
    push.ReadByte();
    SessionEnded(ReadCaoThapEnd(push));
}

// The reply to take-prize and the server's push carry the same end: the
// second of the two for one session changes nothing.
void CaoThapControl::SessionEnded(const CaoThapEnd& end) {
    // The number outlives ResetSession, so a late second message is still recognised after the
    // window is idle again. It starts at -1, before any session has ended.
    if (end.session == last_ended_session_) return;
    last_ended_session_ = end.session;
    SetTextOf(sessionText_, "#" + std::to_string(end.session));
    // The big win comes first: if both flags are set, its title is shown. With neither flag and a
    // prize of zero there is no banner at all.
    const std::string title = end.big_win ? "THẮNG LỚN" : end.jackpot ? "NỔ HŨ" : "";
    SetTextOf(bannerTitle_, title);
    if (!title.empty() || end.prize >= 1) {
        StopRoutine(banner_);
        banner_ = StartRoutine(ShowPrizeBanner(end.prize));
    }
    // A reset still pending from a loss is cancelled, since the reset below replaces it and a
    // later one could wipe a session started in the meantime.
    StopRoutine(loss_);
    loss_ = {};
    ResetSession();
}

engine::Routine CaoThapControl::ShowPrizeBanner(std::int32_t prize) {
    engine::Node* box = bannerBox_.Get();
    engine::Node* panel = box ? box->Parent() : nullptr;
    if (engine::Text* amount = bannerAmount_.Get()) {
        amount->SetText("0");
        CountUpMoney(amount, 0, prize, 3.0f, 1.5f, 0);
    }
    if (box) {
        // The box starts at five times its size and springs back to normal in half a second.
        // Killing its running tweens first keeps an earlier banner's animation from working
        // against this one.
        box->SetLocalScale({5, 5, 1});
        GetWorld().Tweens().Kill(box);
        engine::Tweens::Scale(box, 1.0f, 0.5f).SetEase(engine::Ease::OutElastic);
    }
    // The box's parent is what is shown and hidden; the box itself only carries the scaling.
    if (panel) panel->SetActive(true);
    co_await engine::WaitSeconds(kBannerSeconds);
    if (panel) panel->SetActive(false);
    running_ = false;
    SetTextOf(prizeText_, "0");
    SetTextOf(bannerTitle_, "");
}

// ---- notices, panels, jackpot ----------------------------------------------------------

void CaoThapControl::ShowNotice(std::string text) {
    // The notice has its own slot: a new one replaces the old, the countdown runs on.
    StopRoutine(notice_);
    notice_ = StartRoutine(NoticeFor(std::move(text)));
}

engine::Routine CaoThapControl::NoticeFor(std::string text) {
    engine::Text* notice = noticeText_.Get();
    engine::Node* panel = notice ? notice->GetNode().Parent() : nullptr;
    if (notice) notice->SetText(std::move(text));
    if (panel) panel->SetActive(true);
    co_await engine::WaitSeconds(kNoticeSeconds);
    // The reference is resolved again after the wait, because the text may have gone during those
    // two seconds.
    if (engine::Text* still = noticeText_.Get()) {
        if (engine::Node* shown = still->GetNode().Parent()) shown->SetActive(false);
    }
}

void CaoThapControl::OpenGuide(bool open) {
    SetShown(guidePanel_, open);
    if (!open) return;
    // The guide lines are filled at each opening from levels_, so they match the levels last
    // received.
    for (std::size_t i = 0; i < guideLevels_.size() && i < levels_.size(); ++i) {
        SetTextOf(guideLevels_[i], CaoThapLevelLabel(levels_[i]));
    }
}

void CaoThapControl::OpenHistory(bool open) {
    SetShown(historyPanel_, open);
    if (!open) return;
    // Old rows are removed before the request, so the panel stays empty, rather than out of date,
    // until the reply arrives.
    if (engine::RowList* rows = historyRows_.Get()) rows->Clear();
    core::Request(*this, MiniGameHistoryRequest(kCaoThapCode), &CaoThapControl::OnHistoryReply);
}

void CaoThapControl::OnHistoryReply(core::IncomingPacket& reply) {
    FillHistoryRows(historyRows_.Get(), shell::HistoryReply::ReadRows(reply), HistoryColumns::WithoutBet);
}

void CaoThapControl::Close() {
    if (running_) {
        ShowNotice("Không thể đóng khi chưa kết thúc phiên");
        return;
    }
    // A stopped routine never reaches its own closing steps, so Close carries them out below: it
    // releases the drawing lock and hides the banner and notice panels.
    for (engine::RoutineHandle* routine : {&banner_, &countdown_, &notice_, &draw_, &loss_}) {
        StopRoutine(*routine);
        *routine = {};
    }
    drawing_ = false;
    if (engine::Node* box = bannerBox_.Get(); box && box->Parent()) box->Parent()->SetActive(false);
    if (engine::Text* notice = noticeText_.Get(); notice && notice->GetNode().Parent()) {
        notice->GetNode().Parent()->SetActive(false);
    }
    // All levels are shown unselected; after the next opening, the info reply marks the right one.
    for (int i = 0; i < kCaoThapLevels; ++i) SelectLevelLook(i, false);
    level_ = 0;
    GetNode().SetActive(false);
}

void CaoThapControl::OnPotChanged() {
    engine::Text* text = jackpotText_.Get();
    if (!text) return;
    // The selected bet goes into the lookup along with the push. When no change comes back, the
    // shown pot stays; otherwise it counts from the shown value to the new one.
    if (const std::optional<PotChange> change =
            NewPotOf(core::SessionData::CaoThapPotChangedPacket, kCaoThapCode, *text, bet_)) {
        CountUpMoney(text, change->shown, change->pot, 1.0f, 1.0f, 0);
    }
}

}  // namespace minigames
