/*
 * Runs the Tai Xiu dice window from the server's pushes: a handler reads the push, switches the
 * phase and restarts a countdown, and the texts, dice and doors follow. Opening asks for the
 * round's state and subscribes to the pushes; closing or hiding gives them back to the launcher.
 * The handlers share the player's own bets, the shown balance and the winning door. A result shows
 * at once or stays under a bowl until the player drags it away, a timer lifts it or the round
 * ends. Strip, trend and history views send requests of their own.
 */
#include "minigames/TXControl.h"

#include <algorithm>

#include "core/AppUtils.h"
#include "core/ServerConnection.h"
#include "core/SessionData.h"
#include "engine/Binder.h"
#include "engine/Log.h"
#include "engine/Node.h"
#include "engine/Tween.h"
#include "engine/World.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/InputField.h"
#include "engine/ui/RowList.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Text.h"
#include "minigames/MiniGameControl.h"
#include "minigames/NodeShown.h"
#include "shell/LoadingControl.h"
#include "shell/SoundManager.h"

namespace minigames {
namespace {

constexpr const char* kEntryCaption = "ĐẶT CƯỢC";
constexpr const char* kDoorTweenId = "idTweenSlace";
constexpr const char* kHighlightTweenId = "latestPulse";
constexpr const char* kLightTweenId = "sessionLight";
constexpr const char* kScrollTweenId = "scroll";
// A door's resting scale. A pulse swings between the scale the door has when it starts and 1.2, so
// the prepare phase and the pulse's own end put this value back.
constexpr float kDoorScale = 1.7f;
constexpr float kTaiXiuRevealDelay = 1.333333f;
// Seconds between two looks at the ring's pace; the ring itself turns on every frame.
constexpr float kRingStep = 0.1f;
constexpr float kTaiXiuCloseSeconds = 0.3f;
constexpr int kTitleFontSize = 40;
constexpr int kWaitingFontSize = 27;

// The pushes the window owns while it is open, in the order it subscribes.
constexpr const char* kTaiXiuPushes[] = {"TAIXIU.UPDATE_POT", "TAIXIU.PREPARE",    "TAIXIU.START",
                                   "TAIXIU.SELL_GATE",  "TAIXIU.REFUND",     "TAIXIU.SHOW_RESULT",
                                   "TAIXIU.DIVIDE_CHIP", "TAIXIU.GAMEOVER"};

void SetText(const engine::Ref<engine::Text>& text, const std::string& value) {
    if (engine::Text* label = text.Get()) label->SetText(value);
}
bool IsShown(const engine::Ref<engine::Node>& node) {
    return node && node->ActiveSelf();
}
// Gives null for an index outside the list as well as for an entry that is unbound or gone, so
// callers have one pointer to test.
template <typename T>
T* At(const std::vector<engine::Ref<T>>& list, int index) {
    return index >= 0 && static_cast<std::size_t>(index) < list.size() ? list[index].Get() : nullptr;
}
std::string Grouped(std::int64_t value) {
    return core::AppUtils::GroupDigits(std::to_string(value));
}
void ExpectCount(std::vector<engine::BindingProblem>& problems, const char* field,
                 std::size_t size, std::size_t wanted) {
    if (size != wanted) {
        problems.push_back({field, "needs " + std::to_string(wanted) + " entries, has " +
                                       std::to_string(size)});
    }
}

}  // namespace

// Slow from 21 seconds up, middle from 20 down to 11, fast from 10 down but only while betting.
// Without betting the last ten seconds have no pace of their own and the ring keeps its speed.
// Colour 0 tells Turn to leave the colour as it is.
std::optional<RingPace> RingPaceFor(int seconds_left, bool betting) {
    if (seconds_left >= 21) return RingPace{kRingSpeedSlow, 0};
    if (seconds_left >= 11) return RingPace{kRingSpeedMiddle, 1};
    if (betting) return RingPace{kRingSpeedFast, 2};
    return std::nullopt;
}

void TimerRing::Reset() {
    angle_ = 0;
    speed_ = kRingSpeedSlow;
    // With nothing left of the step, the next Turn looks up the pace at once.
    step_left_ = 0;
}

std::optional<int> TimerRing::Turn(engine::Node& ring, float frame_seconds, int seconds_left,
                                   bool betting) {
    std::optional<int> colour;
    step_left_ -= frame_seconds;
    if (step_left_ <= 0) {
        // Added, not assigned, so a late frame does not shift the rhythm: a step that is 0.03 s
        // overdue leaves 0.07 s to the next. A frame longer than a whole step still takes one step
        // per call.
        step_left_ += kRingStep;
        if (const std::optional<RingPace> pace = RingPaceFor(seconds_left, betting)) {
            speed_ = pace->speed;
            if (pace->colour > 0) colour = pace->colour;
        }
    }
    angle_ -= speed_ * frame_seconds;  // clockwise
    ring.SetLocalEulerAngles({0, 0, angle_});
    return colour;
}

// ---- the bowl ------------------------------------------------------------------------

void BowlDragControl::Bind(engine::Binder& b) {
    b.Ref("tx", tx_);
    b.Ref("controlAreaRect", controlAreaRect_);
    b.Value("postion", postion_);
}

void BowlDragControl::Awake() { instance = this; }
// The bowl returns to its start both on showing and on hiding, so a drag that was broken off does
// not carry over to the next time.
void BowlDragControl::OnEnable() { GetNode().SetAnchoredPosition(postion_); }
void BowlDragControl::OnDisable() { GetNode().SetAnchoredPosition(postion_); }

void BowlDragControl::OnBeginDrag(const engine::PointerEvent& event) {
    // Keeps the distance from the bowl's position to the press point, so the bowl does not jump
    // under the pointer on the first move. Pressed at x 120 with the bowl at 100, the offset is
    // 20, and a pointer at 150 puts the bowl at 130.
    const engine::Vec3 at = GetNode().WorldPosition();
    grabOffset_ = {event.press_canvas_position.x - at.x, event.press_canvas_position.y - at.y};
}

void BowlDragControl::OnDrag(const engine::PointerEvent& event) {
    const engine::Vec3 at = GetNode().WorldPosition();
    GetNode().SetWorldPosition({event.canvas_position.x - grabOffset_.x,
                                event.canvas_position.y - grabOffset_.y, at.z});
    engine::Node* area = controlAreaRect_.Get();
    const engine::Vec2 centre = GetNode().LocalToWorld(GetNode().LocalRect().Center());
    // The bowl's centre decides, not the pointer or the bowl's edge: the result is uncovered once
    // the centre leaves the area. With no area bound the bowl just follows the pointer.
    if (!area || area->ContainsWorldPoint(centre)) return;
    GetNode().SetActive(false);
    if (TXControl* tx = tx_.Get()) tx->OpenBat();
    exceedControlAreaEvent.Invoke(false);
}

// ---- rows ----------------------------------------------------------------------------

void TaiXiuChatLine::Bind(engine::Binder& b) { b.Ref("text", text); }

void TaiXiuHistoryRowView::Bind(engine::Binder& b) { b.List("cells", cells); }

void TaiXiuHistoryRowView::CheckBindings(std::vector<engine::BindingProblem>& problems) const {
    // OnHistoryReply fills seven cells and skips a row view that has fewer.
    ExpectCount(problems, "cells", cells.size(), 7);
}

// ---- the window ----------------------------------------------------------------------

void TXControl::Bind(engine::Binder& b) {
    b.List("betLabels", betLabels_);
    b.List("ownBetTexts", ownBetTexts_);
    b.List("playerTexts", playerTexts_);
    b.List("potTexts", potTexts_);
    b.Ref("countdownText", countdownText_);
    b.Ref("sessionText", sessionText_);
    b.Ref("titleText", titleText_);
    b.Ref("balanceText", balanceText_);
    b.Ref("noticeText", noticeText_);
    b.Ref("noticePanel", noticePanel_);
    b.Ref("resultSumText", resultSumText_);
    b.Ref("trendSessionText", trendSessionText_);
    b.Ref("trendResultText", trendResultText_);
    b.Ref("timeCountdown", timeCountdown_);
    b.Ref("txtSession", txtSession_);
    b.Ref("txtSumSession", txtSumSession_);
    b.Ref("helpPanel", helpPanel_);
    b.Ref("historyPanel", historyPanel_);
    b.Ref("keypad", keypad_);
    b.Ref("chipPanel", chipPanel_);
    b.Ref("diceTray", diceTray_);
    b.Ref("resultBadge", resultBadge_);
    b.Ref("quickChatPanel", quickChatPanel_);
    b.Ref("trendPanel", trendPanel_);
    b.Ref("gojBowl", gojBowl_);
    b.Ref("buttonNan", buttonNan_);
    b.Ref("timeSpinFX", timeSpinFX_);
    b.Ref("panelTime", panelTime_);
    b.Ref("childrenContenHis", childrenContenHis_);
    b.Ref("contentTrack0", contentTrack0_);
    b.Ref("contentTrack1", contentTrack1_);
    b.Ref("contentTrack2", contentTrack2_);
    b.Ref("panelMatInfor", panelMatInfor_);
    b.Ref("latestHighlight", latestHighlight_);
    b.List("doors", doors_);
    b.List("lightTX", lightTX_);
    b.Ref("confirmButton", confirmButton_);
    b.Ref("historyRows", historyRows_);
    b.Ref("chatRows", chatRows_);
    b.Ref("chatScroll", chatScroll_);
    b.Ref("scrollRectTrack", scrollRectTrack_);
    b.Ref("ipf", ipf_);
    b.Ref("stripTemplate", stripTemplate_);
    b.Ref("imageMolding", imageMolding_);
    b.Ref("sumPointTemplate", sumPointTemplate_);
    b.Ref("sumLineTemplate", sumLineTemplate_);
    b.Ref("diePointTemplate", diePointTemplate_);
    b.Ref("dieLineTemplate", dieLineTemplate_);
    b.List("dice", dice_);
    b.List("xucXac", xucXac_);
    b.Value("stripSprites", stripSprites_);
    b.Value("dieFaces", dieFaces_);
    b.Value("sumSprites", sumSprites_);
    b.Value("dieLineSprites", dieLineSprites_);
    b.Value("diePointSprites", diePointSprites_);
    b.Value("spriterHand", spriterHand_);
    b.Value("postionDefaultBowl", postionDefaultBowl_);
    b.Operation("OpenVirtualKeyBoard", &TXControl::OpenVirtualKeyBoard);
    b.Operation("Molding", &TXControl::Molding);
    b.Operation("OpenBat", &TXControl::OpenBat);
    b.Operation("Close", &TXControl::Close);
    b.Operation("OpenHelp", &TXControl::OpenHelp);
    b.Operation("OpenQuickChat", &TXControl::OpenQuickChat);
    b.Operation("SendQuickChat", &TXControl::SendQuickChat);
    b.Operation("SendChat", &TXControl::SendChat);
    b.Operation("OpenChat", &TXControl::OpenChat);
    b.Operation("ClickPostion", &TXControl::ClickPostion);
    b.Operation("MathInfoTX", &TXControl::MathInfoTX);
    b.Operation("Close_MathInfoTX", &TXControl::Close_MathInfoTX);
    b.Operation("OpenTrack", &TXControl::OpenTrack);
    b.Operation("OpenHis", &TXControl::OpenHis);
}

// The sprite lists are indexed directly elsewhere, for example dieFaces_ with the die's value
// minus 1 and spriterHand_ with 0 or 1, so that code counts on these sizes. The lists of texts,
// nodes and dice are reached through At or a loop and bear a short list.
void TXControl::CheckBindings(std::vector<engine::BindingProblem>& problems) const {
    ExpectCount(problems, "betLabels", betLabels_.size(), kDoorCount);
    ExpectCount(problems, "ownBetTexts", ownBetTexts_.size(), kDoorCount);
    ExpectCount(problems, "playerTexts", playerTexts_.size(), kDoorCount);
    ExpectCount(problems, "potTexts", potTexts_.size(), kDoorCount);
    ExpectCount(problems, "doors", doors_.size(), kDoorCount);
    ExpectCount(problems, "lightTX", lightTX_.size(), kDoorCount);
    ExpectCount(problems, "dice", dice_.size(), 3);
    ExpectCount(problems, "xucXac", xucXac_.size(), 3);
    ExpectCount(problems, "stripSprites", stripSprites_.size(), 2);
    ExpectCount(problems, "dieFaces", dieFaces_.size(), 6);
    ExpectCount(problems, "sumSprites", sumSprites_.size(), 2);
    ExpectCount(problems, "dieLineSprites", dieLineSprites_.size(), 3);
    ExpectCount(problems, "diePointSprites", diePointSprites_.size(), 3);
    ExpectCount(problems, "spriterHand", spriterHand_.size(), 2);
}

void TXControl::Awake() { ClaimSingleton(instance); }

void TXControl::OnEnable() {
    // The launcher is told before this window subscribes and, on the way out, after it has
    // unsubscribed. Keep that order, since both deal with the same pushes.
    if (MiniGameControl* launcher = MiniGameControl::instance.Get()) launcher->OnEnableTX();
    GetNode().SetSiblingIndex(shell::LoadingControl::MAX_SIBLING_INDEX);
    subscribed.clear();
    balance_ = core::SessionData::Chip;
    ShowBalance();
    ResetRound();
    SetPhase("");
    core::Request(*this, TaiXiuEnterRequest(), &TXControl::OnEnterReply);
    RegisterHandlers();
    if (engine::Image* icon = imageMolding_.Get()) icon->SetSprite(spriterHand_[isMolding ? 1 : 0]);
    if (engine::Node* highlight = latestHighlight_.Get()) {
        GetWorld().Tweens().Kill(this, kHighlightTweenId);
        // The yoyo swings between the starting scale and 1.4. Setting 0.8 first gives every
        // opening the same swing, even if the last tween was killed halfway.
        highlight->SetLocalScale({0.8f, 0.8f, 1});
        engine::Tweens::Scale(highlight, 1.4f, 0.2f)
            .SetLoops(engine::kEndlessLoops, engine::LoopType::Yoyo)
            .SetId(this, kHighlightTweenId);
    }
}

void TXControl::OnDisable() {
    // Hidden without Close (its parent went): the pushes go back to the launcher.
    if (!subscribed.empty()) {
        // Close empties the list before the node goes inactive, so a normal close does not come
        // through here and the launcher is not told twice.
        UnregisterHandlers();
        if (MiniGameControl* launcher = MiniGameControl::instance.Get()) launcher->OnDisableTX();
    }
    GetWorld().Tweens().Kill(this, kHighlightTweenId);
}

void TXControl::RegisterHandlers() {
    core::ServerConnection* connection = core::AppUtils::Connection.get();
    if (!connection) return;
    using Handler = void (TXControl::*)(core::IncomingPacket&);
    // Entry i handles kTaiXiuPushes[i], so the two lists must keep the same order and length.
    constexpr Handler handlers[] = {&TXControl::OnUpdatePot,  &TXControl::OnPrepare,
                                    &TXControl::OnStart,      &TXControl::OnSellGate,
                                    &TXControl::OnRefund,     &TXControl::OnShowResult,
                                    &TXControl::OnDivideChip, &TXControl::OnGameOver};
    for (std::size_t i = 0; i < std::size(kTaiXiuPushes); ++i) {
        connection->Subscribe(core::CommandOnly(kTaiXiuPushes[i]), *this, handlers[i]);
        subscribed.emplace_back(kTaiXiuPushes[i]);
    }
}

void TXControl::UnregisterHandlers() {
    if (core::ServerConnection* connection = core::AppUtils::Connection.get()) {
        for (const std::string& name : subscribed) connection->Unsubscribe(core::CommandOnly(name));
    }
    subscribed.clear();
}

// Stops the timers that would go on changing the window while it shrinks, and clears their
// handles. The notice's timer is not in the list; ResetRound stops that one when the window opens
// again.
void TXControl::StopRoutines() {
    for (engine::RoutineHandle* handle :
         {&countdown_, &reveal_, &result_countdown_, &chat_scroll_}) {
        StopRoutine(*handle);
        *handle = {};
    }
}

void TXControl::Close() {
    // An open help, history or trend panel has to be closed first; until then a close does
    // nothing.
    if (IsShown(helpPanel_) || IsShown(historyPanel_) || IsShown(trendPanel_)) return;
    StopRoutines();
    // The callback runs 0.3 s later, so it holds a Ref and does nothing if the node is gone by
    // then.
    engine::Ref<engine::Node> self(&GetNode());
    GetWorld().Tweens().Kill(&GetNode());
    engine::Tweens::Scale(&GetNode(), 0.0f, kTaiXiuCloseSeconds).OnComplete([self] {
        if (engine::Node* node = self.Get()) node->SetActive(false);
    });
    // Done now and not when the shrink ends, so that pushes arriving in between no longer reach
    // this window.
    UnregisterHandlers();
    core::Request(*this, TaiXiuExitRequest(), nullptr);
    if (MiniGameControl* launcher = MiniGameControl::instance.Get()) launcher->OnDisableTX();
}

void TXControl::OpenHelp(bool open) { SetShown(helpPanel_, open); }
void TXControl::OpenQuickChat(bool open) { SetShown(quickChatPanel_, open); }

void TXControl::SendQuickChat(std::string text) {
    SetShown(quickChatPanel_, false);
    // Quick chat goes through the input field to share SendChat with typed chat; a half-typed
    // message is replaced.
    if (engine::InputField* input = ipf_.Get()) input->SetText(text);
    SendChat();
}

void TXControl::SendChat() {
    engine::InputField* input = ipf_.Get();
    if (!input || input->GetText().empty() || !chatRows_) return;
    if (TaiXiuChatLine* line = chatRows_->AddRow<TaiXiuChatLine>(); line && line->text) {
        // Name and message are both escaped, so tags typed by a player show as plain text while
        // the colour tag added here still works.
        line->text->SetText("<color=green>" + engine::Text::EscapeRichText(core::SessionData::UserName) +
                            ": </color>" + engine::Text::EscapeRichText(input->GetText()));
    }
    input->SetText("");
    // Restarting the wait for each line makes a quick run of lines scroll once, after the last of
    // them.
    StopRoutine(chat_scroll_);
    chat_scroll_ = StartRoutine(ScrollChatLater());
}

engine::Routine TXControl::ScrollChatLater() {
    co_await engine::WaitSeconds(0.25f);
    // Finishes a scroll that is still running, so that two tweens do not move the same view at
    // once.
    GetWorld().Tweens().Complete(this, kScrollTweenId);
    if (engine::ScrollRect* scroll = chatScroll_.Get()) {
        engine::Tweens::VerticalNormalizedPosition(scroll, 0.0f, 0.25f).SetId(this, kScrollTweenId);
    }
}

// ---- the round -------------------------------------------------------------------------

void TXControl::ResetRound() {
    for (int door = 0; door < kDoorCount; ++door) {
        if (engine::Text* text = At(playerTexts_, door)) text->SetText("0");
        if (engine::Text* text = At(potTexts_, door)) text->SetText("0");
        if (engine::Text* text = At(ownBetTexts_, door)) text->SetText("0");
    }
    own_bets_ = {};
    roundBetTotal = 0;
    // A timer left running from the last round would hide the next notice too early.
    StopRoutine(notice_);
    SetText(noticeText_, "");
    SetShown(noticePanel_, false);
    SetShown(resultBadge_, false);
    SetShown(diceTray_, false);
    for (const auto& die : dice_) {
        if (die) die->GetNode().SetActive(false);
    }
    SetShown(panelTime_, false);
    SetText(timeCountdown_, "");
    resultSeconds = 0;
    if (engine::Node* bowl = gojBowl_.Get()) {
        bowl->SetAnchoredPosition(postionDefaultBowl_);
        bowl->SetActive(false);
    }
    ShowRing(false);
}

// Brings the title, the ring and the result parts in line with a phase name. The stored name also
// gates the keypad, which works in "bet" only. isBetting is cleared first and set again in the bet
// branch alone; the ring needs it for its fast pace.
void TXControl::SetPhase(const std::string& name) {
    phase_ = name;
    if (engine::Text* title = titleText_.Get()) title->SetFontSize(kTitleFontSize);
    SetTimeColour(0);
    isBetting = false;
    if (name == "bet") {
        GetWorld().Tweens().Kill(this, kDoorTweenId);
        SetShown(buttonNan_, true);
        SetShown(panelTime_, false);
        SetText(timeCountdown_, "");
        // Zero ends a result countdown that is still running: its next tick returns instead of
        // showing the panel again.
        resultSeconds = 0;
        SetShown(resultBadge_, false);
        SetText(titleText_, "ĐẶT CỬA");
        isBetting = true;
        // Reset zeroes the angle that the ring keeps and ShowRing zeroes the node's. With only one
        // of them the ring would jump on its first frame.
        ring_.Reset();
        ShowRing(true);
    } else if (name == "prepare") {
        GetWorld().Tweens().Kill(this, kDoorTweenId);
        // A pulse may have been stopped in mid-swing, so each door is set back to its resting
        // scale.
        for (const auto& door : doors_) {
            if (door) door->SetLocalScale({kDoorScale, kDoorScale, 1});
        }
        SetShown(buttonNan_, true);
        SetText(titleText_, "CHUẨN BỊ");
        ShowRing(false);
        ResetRound();
    } else if (name == "sellGate") {
        SetShown(buttonNan_, false);
        SetShown(panelTime_, false);
        SetText(timeCountdown_, "");
        resultSeconds = 0;
        SetShown(resultBadge_, false);
        ShowRing(false);
        if (engine::Text* title = titleText_.Get()) title->GetNode().SetLocalScale({1, 1, 1});
        SetText(titleText_, "CÂN CỬA");
    } else if (name == "showResult") {
        SetShown(buttonNan_, false);
        ShowRing(false);
        SetText(titleText_, "");
    } else {
        // Any phase name not handled above counts as waiting. Its longer title gets the smaller
        // font, and the next SetPhase restores the normal size at its start.
        GetWorld().Tweens().Kill(this, kDoorTweenId);
        SetShown(buttonNan_, true);
        ShowRing(false);
        if (engine::Text* title = titleText_.Get()) title->SetFontSize(kWaitingFontSize);
        SetText(titleText_, "VUI LÒNG CHỜ");
    }
}

// SetPhase passes slot 0 and the ring's pace passes 1 or 2, so the colour table must hold at least
// three entries.
void TXControl::SetTimeColour(int slot) {
    if (engine::Text* title = titleText_.Get()) title->SetColor(kColorTextTime[slot]);
    if (engine::Text* countdown = countdownText_.Get()) countdown->SetColor(kColorTextTime[slot]);
}

void TXControl::ShowRing(bool shown) {
    if (engine::Node* ring = timeSpinFX_.Get()) {
        ring->SetActive(shown);
        if (shown) ring->SetLocalEulerAngles({0, 0, 0});
    }
}

// The ring is shown in the bet phase only, so its visibility is the switch for all of this. Title
// and countdown take colour 1 from 20 seconds left and colour 2 from 10, at the ring's next step.
void TXControl::Update() {
    engine::Node* ring = timeSpinFX_.Get();
    if (!ring || !ring->ActiveSelf()) return;
    const float frame = GetWorld().GetTime().DeltaTime();
    if (const std::optional<int> colour = ring_.Turn(*ring, frame, secondsLeft, isBetting)) {
        SetTimeColour(*colour);
    }
}

// Keeps secondsLeft in step with the text, since the ring takes its pace from it. Started with 3
// it shows 3, 2, 1 and 0 over three seconds and ends at 0 without another wait; a negative start
// shows nothing.
engine::Routine TXControl::PhaseCountdown(int seconds) {
    for (int left = seconds; left >= 0; --left) {
        SetText(countdownText_, "00:" + core::AppUtils::FormatNumber(left));
        secondsLeft = left;
        if (left == 0) break;
        co_await engine::WaitSeconds(1.0f);
    }
}

void TXControl::OnEnterReply(core::IncomingPacket& reply) {
    const TaiXiuState state = ReadTaiXiuEnter(reply);
    for (int door = 0; door < kDoorCount; ++door) {
        if (engine::Text* text = At(playerTexts_, door)) {
            text->SetText("(" + Grouped(state.players[door]) + ")");
        }
        if (engine::Text* text = At(potTexts_, door)) text->SetText(Grouped(state.pots[door]));
        if (engine::Text* text = At(ownBetTexts_, door)) text->SetText(Grouped(state.own_bets[door]));
    }
    // What the player already has on each door this round is where the
    // window's own counting starts.
    own_bets_ = state.own_bets;
    roundBetTotal = state.own_bets[kTai] + state.own_bets[kXiu];
    RebuildStrip(state.marks);
    SetText(sessionText_, "#" + std::to_string(state.session));
    StopRoutine(countdown_);
    countdown_ = StartRoutine(PhaseCountdown(state.seconds));
    // When the reply names "prepare", this also runs ResetRound, which sets the figures written
    // above back to zero.
    SetPhase(state.phase);
}

void TXControl::ShowPots(const TaiXiuPots& pots, bool bracketed) {
    for (int door = 0; door < kDoorCount; ++door) {
        const std::string players = Grouped(pots.players[door]);
        if (engine::Text* text = At(playerTexts_, door)) {
            text->SetText(bracketed ? "(" + players + ")" : players);
        }
        if (engine::Text* text = At(potTexts_, door)) text->SetText(Grouped(pots.pots[door]));
    }
}

void TXControl::OnUpdatePot(core::IncomingPacket& push) { ShowPots(ReadTaiXiuPots(push), false); }

void TXControl::OnPrepare(core::IncomingPacket& push) {
    const int seconds = ReadTaiXiuSeconds(push);
    SetPhase("prepare");
    StopRoutine(countdown_);
    countdown_ = StartRoutine(PhaseCountdown(seconds));
}

void TXControl::OnStart(core::IncomingPacket& push) {
    const auto [seconds, session] = ReadTaiXiuStart(push);
    // The round's base figure: OnRefund adds to it, and OnGameOver compares it with the session's
    // chips to find out whether there is a gain to count up.
    balance_ = core::SessionData::Chip;
    StopRoutine(countdown_);
    countdown_ = StartRoutine(PhaseCountdown(seconds));
    SetText(sessionText_, "#" + Grouped(session));
    SetPhase("bet");
}

void TXControl::OnSellGate(core::IncomingPacket& push) {
    const int seconds = ReadTaiXiuSeconds(push);
    // Must come before SetPhase. OpenVirtualKeyBoard ignores every key outside the "bet" phase, so
    // after the switch this call would leave the keypad open.
    OpenVirtualKeyBoard(key::kClose);
    StopRoutine(countdown_);
    countdown_ = StartRoutine(PhaseCountdown(seconds));
    SetPhase("sellGate");
    if (shell::SoundManager* sound = shell::SoundManager::instance.Get()) {
        sound->PlayEffectSound("CountDown");
    }
}

void TXControl::OnRefund(core::IncomingPacket& push) {
    const TaiXiuRefund refund = ReadTaiXiuRefund(push);
    // The player's part is worked out from the bet this window has counted for the door, so
    // own_bets_ must be right: it starts from the enter reply and grows with each accepted bet.
    // The pot text below takes the push's amount as it is.
    const std::int64_t back = RefundOf(own_bets_[refund.door], refund.amount);
    ShowNotice("Trả lại " + core::AppUtils::FormatNumber(back) + " Gold\ncửa " +
                   std::string(DoorWord(refund.door)),
               4.0f);
    if (engine::Text* pot = At(potTexts_, refund.door)) {
        pot->SetText(core::AppUtils::FormatNumber(refund.amount));
    }
    // Changes only the figure shown by this window; SessionData::Chip is not written here.
    balance_ += back;
    ShowBalance();
}

void TXControl::OnShowResult(core::IncomingPacket& push) {
    const TaiXiuResult result = ReadTaiXiuResult(push);
    SetText(titleText_, "");
    SetText(countdownText_, "");
    resultSeconds = result.seconds;
    // Kept beside the running count so that ResultCountdown can tell when the last third begins.
    result_total_ = result.seconds;
    StopRoutine(result_countdown_);
    result_countdown_ = StartRoutine(ResultCountdown());
    // Stopped with no successor, because its next tick would write the phase's seconds back into
    // the text cleared above.
    StopRoutine(countdown_);
    countdown_ = {};
    SetShown(diceTray_, true);
    StopRoutine(reveal_);
    reveal_ = StartRoutine(RevealResult(result));
    // Unlike the bet, sellGate and prepare phases, this one does not zero resultSeconds, so the
    // countdown started above goes on.
    SetPhase("showResult");
}

// The result is taken by value because the routine outlives the handler's local variable; a
// reference would dangle after the first wait.
engine::Routine TXControl::RevealResult(TaiXiuResult result) {
    co_await engine::WaitSeconds(kTaiXiuRevealDelay);
    int sum = 0;
    for (std::size_t i = 0; i < result.dice.size(); ++i) {
        sum += result.dice[i];
        if (engine::Image* die = At(dice_, static_cast<int>(i))) {
            // Die values run from 1 and sprites from 0, so a six takes dieFaces_[5].
            die->SetSprite(dieFaces_[static_cast<std::size_t>(result.dice[i] - 1)]);
            die->GetNode().SetActive(true);
        }
    }
    winDoor = result.door;
    SetText(resultSumText_, std::to_string(sum) + "\nđiểm");
    // isMolding is read after the delay, so a switch made during it still counts. With the bowl in
    // play the badge and the door's pulse wait for OpenBat or OnGameOver.
    if (!isMolding) {
        SetShown(gojBowl_, false);
        PulseDoor(winDoor);
        SetShown(resultBadge_, true);
    } else {
        SetShown(gojBowl_, true);
    }
}

// Counts on the member resultSeconds and not on a local, so that a phase change can end it.
// Started with 3, the panel appears after one second with 2, then shows 1 and 0; the tick after
// that gets -1 and returns before touching the panel.
engine::Routine TXControl::ResultCountdown() {
    while (true) {
        SetText(timeCountdown_, std::to_string(resultSeconds));
        co_await engine::WaitSeconds(1.0f);
        --resultSeconds;
        if (resultSeconds < 0) co_return;
        SetShown(panelTime_, true);
        SetText(timeCountdown_, std::to_string(resultSeconds));
        // Lifts the bowl for a player who has not done so: of 15 seconds, at 5 left; of 16 also at
        // 5, as the division drops the remainder. RevealResult shows the bowl only after setting
        // winDoor, so a shown bowl also means that OpenBat has this round's door.
        if (isMolding && IsShown(gojBowl_) && resultSeconds <= result_total_ / 3) OpenBat();
    }
}

void TXControl::OnDivideChip(core::IncomingPacket& push) {
    ShowNotice(RoundResultText(ReadTaiXiuRoundResult(push)), 3.0f);
}

void TXControl::OnGameOver(core::IncomingPacket& push) {
    const std::vector<int> marks = ReadTaiXiuGameOver(push);
    // The bowl was not lifted during the round, so it goes now. If OpenBat has run, bowlClosed is
    // false and the door already pulses; another PulseDoor would put a second tween on it.
    if (isMolding && bowlClosed) {
        SetShown(gojBowl_, false);
        PulseDoor(winDoor);
    }
    // Set back in either case, so that the next round starts with a closed bowl.
    bowlClosed = true;
    SetShown(resultBadge_, true);
    roundBetTotal = 0;
    RebuildStrip(marks);
    // Only a gain is counted up, starting from the figure kept since betting began plus any
    // refund.
    if (balance_ < core::SessionData::Chip) {
        if (shell::LoadingControl* shell = shell::LoadingControl::instance.Get();
            shell && balanceText_) {
            shell->TweenNum(balanceText_.Get(), balance_, core::SessionData::Chip, 3.0f, 1.5f, 0);
        }
        // Moved up after the tween has been given the old figure as its start.
        balance_ = core::SessionData::Chip;
    }
}

// The pulse takes 1500 swings of 0.125 s, or 187.5 s, unless a phase change kills it first; if it
// runs out, OnComplete restores the resting scale. All doors share one tween id, so a single Kill
// stops any of them. A door outside the list does nothing.
void TXControl::PulseDoor(int door) {
    engine::Node* node = At(doors_, door);
    if (!node) return;
    engine::Ref<engine::Node> ref(node);
    engine::Tweens::Scale(node, 1.2f, 0.125f)
        .SetLoops(1500, engine::LoopType::Yoyo)
        .SetId(this, kDoorTweenId)
        .OnComplete([ref] {
            if (engine::Node* target = ref.Get()) target->SetLocalScale({kDoorScale, kDoorScale, 1});
        });
}

void TXControl::OpenBat() {
    // Tells OnGameOver that the result is already uncovered. The bowl's drag and the result
    // countdown both end up here.
    bowlClosed = false;
    SetShown(gojBowl_, false);
    SetShown(resultBadge_, true);
    PulseDoor(winDoor);
}

void TXControl::Molding() {
    isMolding = !isMolding;
    if (engine::Image* icon = imageMolding_.Get()) icon->SetSprite(spriterHand_[isMolding ? 1 : 0]);
}

void TXControl::ShowNotice(const std::string& text, float seconds) {
    // One notice at a time: the newer one's timer is the only one.
    StopRoutine(notice_);
    engine::Text* notice = noticeText_.Get();
    if (!notice) return;
    notice->SetText(text);
    SetShown(noticePanel_, true);
    notice_ = StartRoutine(HideNoticeLater(seconds));
}

engine::Routine TXControl::HideNoticeLater(float seconds) {
    co_await engine::WaitSeconds(seconds);
    SetShown(noticePanel_, false);
}

void TXControl::ShowBalance() { SetText(balanceText_, core::AppUtils::FormatNumber(balance_)); }

void TXControl::ShowOwnBet(int door) {
    if (engine::Text* text = At(ownBetTexts_, door)) {
        text->SetText(core::AppUtils::FormatNumber(own_bets_[door]));
    }
}

// Replaces the strip's entries with copies of the template named "0 Clone", "1 Clone" and so on.
// The names carry meaning: the word marks what the next rebuild deletes and what
// OnStripReportReply counts, and the number tells a click which entry it hit.
void TXControl::RebuildStrip(const std::vector<int>& marks) {
    engine::Node* strip = childrenContenHis_.Get();
    engine::Image* entry_template = stripTemplate_.Get();
    if (!strip || !entry_template) return;
    // Runs backwards because a child destroyed at once shifts those after it to lower indexes.
    for (std::size_t i = strip->ChildCount(); i-- > 0;) {
        engine::Node* child = strip->Child(i);
        if (child->Name().find("Clone") != std::string::npos) GetWorld().DestroyImmediate(child);
    }
    for (std::size_t i = 0; i < marks.size(); ++i) {
        engine::Node* copy = entry_template->GetNode().Clone(strip);
        const std::string name = std::to_string(i) + " Clone";
        copy->SetName(name);
        if (auto* image = copy->GetComponent<engine::Image>()) {
            image->SetSprite(stripSprites_[marks[i] == 0 ? 0 : 1]);
        }
        if (auto* button = copy->GetComponent<engine::Button>()) {
            // The listener keeps its own copy of the name and a Ref to the window, so it does not
            // depend on this loop's variables or on the window still being there.
            button->OnClick().AddListener([self = engine::Ref<TXControl>(this), name] {
                if (TXControl* window = self.Get()) window->ClickPostion(name);
            });
        }
        copy->SetActive(true);
    }
    // Each rebuild adds new entries, so the highlight is made the last sibling again.
    if (engine::Node* highlight = latestHighlight_.Get()) highlight->SetAsLastSibling();
}

// ---- the bet keypad and the bet ----------------------------------------------------------

void TXControl::OpenVirtualKeyBoard(int pressed) {
    if (phase_ != "bet") return;
    // Tested before PressKey, so a second confirm leaves entry_ untouched while a bet awaits its
    // answer. The other keys go on working.
    if (pressed == key::kConfirm && bet_in_flight_) return;
    switch (PressKey(entry_, pressed)) {
        case KeypadEffect::Ignored: return;
        case KeypadEffect::Changed: ShowEntry(); return;
        case KeypadEffect::ShowDigits:
        case KeypadEffect::ShowChips: {
            const bool digits = pressed != key::kChips;
            SetShown(keypad_, digits);
            SetShown(chipPanel_, !digits);
            // Every door goes back to the caption first; ShowEntry then writes the amount on the
            // chosen door alone.
            for (const auto& label : betLabels_) {
                if (label) label->SetText(kEntryCaption);
            }
            ShowEntry();
            return;
        }
        case KeypadEffect::Close:
        case KeypadEffect::Confirm:
            for (const auto& label : betLabels_) {
                if (label) label->SetText(kEntryCaption);
            }
            SetShown(keypad_, false);
            SetShown(chipPanel_, false);
            // Closing and confirming tidy up alike; the confirm key alone also sends the bet.
            if (pressed == key::kConfirm) SendBet();
            return;
    }
}

void TXControl::ShowEntry() {
    if (engine::Text* label = At(betLabels_, entry_.door)) label->SetText(ShownAmount(entry_.amount));
}

void TXControl::SendBet() {
    // Copied because the player can go on typing while the request is out, and the reply must book
    // the bet that was sent, not the current entry.
    const std::int64_t amount = entry_.amount;
    const int door = entry_.door;
    // Both the reply and the refusal have to clear this flag and free the button, or no further
    // bet could be confirmed.
    bet_in_flight_ = true;
    if (engine::Button* confirm = confirmButton_.Get()) confirm->SetInteractable(false);
    core::Request(
        *this, TaiXiuBetRequest(amount, door),
        [amount, door](TXControl& window, core::IncomingPacket&) {
            window.bet_in_flight_ = false;
            if (engine::Button* confirm = window.confirmButton_.Get()) confirm->SetInteractable(true);
            // The bet is counted once the server has accepted it; a refusal leaves the totals as
            // they were.
            window.roundBetTotal += amount;
            window.own_bets_[door] += amount;
            window.ShowOwnBet(door);
        },
        &TXControl::OnBetRefused);
}

void TXControl::OnBetRefused(const core::RequestFailure&) {
    bet_in_flight_ = false;
    if (engine::Button* confirm = confirmButton_.Get()) confirm->SetInteractable(true);
}

// ---- the side views ------------------------------------------------------------------------

void TXControl::ClickPostion(std::string entry_name) {
    core::Request(*this, TaiXiuReportRequest(),
                  [entry_name](TXControl& window, core::IncomingPacket& reply) {
                      window.OnStripReportReply(entry_name, reply);
                  });
}

void TXControl::OnStripReportReply(const std::string& entry_name, core::IncomingPacket& reply) {
    const std::vector<ReportEntry> report = ReadTaiXiuReport(reply);
    std::vector<std::int32_t> sessions;
    for (const ReportEntry& entry : report) sessions.push_back(entry.session);
    // Counts the entries on the strip now, which need not equal the report's length;
    // SessionOfStripEntry is given both to line them up.
    std::size_t entries = 0;
    if (engine::Node* strip = childrenContenHis_.Get()) {
        for (const auto& child : strip->Children()) {
            if (child->Name().find("Clone") != std::string::npos) ++entries;
        }
    }
    // A name with no index in it, or an index with no session to match, opens nothing.
    const std::optional<int> index = StripEntryIndex(entry_name);
    if (!index) return;
    if (const std::optional<std::int32_t> session = SessionOfStripEntry(sessions, entries, *index)) {
        MathInfoTX(*session);
    }
}

void TXControl::MathInfoTX(int session) {
    core::Request(*this, TaiXiuMatchInfoRequest(session),
                  [session](TXControl& window, core::IncomingPacket& reply) {
                      window.OnMatchInfoReply(session, reply);
                  });
}

void TXControl::OnMatchInfoReply(std::int32_t session, core::IncomingPacket& reply) {
    const TaiXiuSessionDetails details = ReadTaiXiuSessionDetails(reply);
    // The light of a session viewed earlier may still be pulsing. It is stopped and both lights
    // are set back to 2 before the new winner's starts, as the pulse swings from the current
    // scale.
    GetWorld().Tweens().Kill(this, kLightTweenId);
    for (const auto& light : lightTX_) {
        if (light) light->SetLocalScale({2, 2, 1});
    }
    if (engine::Node* light = At(lightTX_, details.door)) {
        engine::Ref<engine::Node> ref(light);
        engine::Tweens::Scale(light, 1.2f, 0.125f)
            .SetLoops(1000, engine::LoopType::Yoyo)
            .SetId(this, kLightTweenId)
            .OnComplete([ref] {
                if (engine::Node* target = ref.Get()) target->SetLocalScale({2, 2, 1});
            });
    }
    const int sum = details.dice[0] + details.dice[1] + details.dice[2];
    SetText(txtSumSession_, std::to_string(sum));
    SetText(txtSession_, "#" + std::to_string(session));
    for (int i = 0; i < 3; ++i) {
        if (engine::Image* die = At(xucXac_, i)) {
            die->SetSprite(dieFaces_[static_cast<std::size_t>(details.dice[i] - 1)]);
        }
    }
    SetShown(panelMatInfor_, true);
}

void TXControl::Close_MathInfoTX() { SetShown(panelMatInfor_, false); }

void TXControl::OpenTrack(bool open) {
    // Cleared on opening and on closing alike, so the panel opens without old points and fills
    // when the report arrives.
    ClearTrend();
    SetShown(trendPanel_, open);
    if (open) core::Request(*this, TaiXiuReportRequest(), &TXControl::OnReportReply);
}

// Sweeps the parents of the two point templates, so the lines go too only if their templates sit
// under the same parents. DrawTrend does not name its copies, so this relies on Node::Clone
// putting "Clone" in the name.
void TXControl::ClearTrend() {
    for (engine::Image* chart_template : {diePointTemplate_.Get(), sumPointTemplate_.Get()}) {
        engine::Node* parent = chart_template ? chart_template->GetNode().Parent() : nullptr;
        if (!parent) continue;
        for (std::size_t i = parent->ChildCount(); i-- > 0;) {
            engine::Node* child = parent->Child(i);
            if (child->Name().find("Clone") != std::string::npos) GetWorld().DestroyImmediate(child);
        }
    }
}

void TXControl::OnReportReply(core::IncomingPacket& reply) {
    std::vector<ReportEntry> report = ReadTaiXiuReport(reply);
    // The panel may have been closed while the report was on its way. The test for an empty report
    // must come before the back() calls below.
    if (report.empty() || !IsShown(trendPanel_)) return;
    SetText(trendSessionText_, LatestSessionLine(report.back()));
    SetText(trendResultText_, LatestResultLine(report.back()));
    // The report's last entry is the latest one. The two lines above read it from the back; the
    // charts want it first.
    std::reverse(report.begin(), report.end());
    // Opening the panel twice in a row brings two replies, and without this the second chart would
    // be drawn over the first.
    ClearTrend();
    DrawTrend(report);
}

// Draws the sums as one chart and the three dice as another, with index 0 for the latest session.
// Each point from the second on is joined to the one before it. All four templates are needed, or
// nothing is drawn.
void TXControl::DrawTrend(const std::vector<ReportEntry>& latest_first) {
    engine::Image* sum_point = sumPointTemplate_.Get();
    engine::Image* sum_line = sumLineTemplate_.Get();
    engine::Image* die_point = diePointTemplate_.Get();
    engine::Image* die_line = dieLineTemplate_.Get();
    if (!sum_point || !sum_line || !die_point || !die_line) return;

    auto place = [](engine::Image& chart_template, const std::string& sprite, engine::Vec2 at) {
        engine::Node* copy = chart_template.GetNode().Clone();
        copy->SetAnchoredPosition(at);
        if (auto* image = copy->GetComponent<engine::Image>()) image->SetSprite(sprite);
        copy->SetActive(true);
        return copy;
    };
    auto join = [](engine::Image& chart_template, const std::string& sprite, const ChartLine& line,
                   float thickness) {
        engine::Node* copy = chart_template.GetNode().Clone();
        // As first sibling a line stays behind the points in child order. This also keeps a point
        // as the last child, which the width below is measured from.
        copy->SetAsFirstSibling();
        copy->SetAnchoredPosition(line.position);
        copy->SetLocalScale({line.length_scale, thickness, 1});
        copy->SetLocalEulerAngles({0, 0, line.degrees});
        if (auto* image = copy->GetComponent<engine::Image>()) image->SetSprite(sprite);
        copy->SetActive(true);
    };

    engine::Vec2 previous;
    for (std::size_t i = 0; i < latest_first.size(); ++i) {
        const int sum = latest_first[i].sum;
        const engine::Vec2 at = SumPointAt(static_cast<int>(i), sum);
        place(*sum_point, sumSprites_[DoorOfSum(sum) == kTai ? 0 : 1], at);
        if (i > 0) join(*sum_line, sum_line->Sprite(), SumLineBetween(previous, at), 1.0f);
        previous = at;
    }
    // At the start of each run `previous` still holds the last point of the run before; it is not
    // used there, because the first point draws no line.
    for (int die = 0; die < 3; ++die) {
        for (std::size_t i = 0; i < latest_first.size(); ++i) {
            const engine::Vec2 at = DiePointAt(static_cast<int>(i), latest_first[i].dice[die]);
            place(*die_point, diePointSprites_[static_cast<std::size_t>(die)], at);
            if (i > 0) {
                join(*die_line, dieLineSprites_[static_cast<std::size_t>(die)],
                     DieLineBetween(previous, at), 0.5f);
            }
            previous = at;
        }
    }

    // The charts' contents share one width, the larger x of their last children plus 50: last
    // points at 900 and 870 make all three 950 wide. Heights stay as they are.
    float width = 0;
    for (engine::Node* content : {contentTrack1_.Get(), contentTrack2_.Get()}) {
        if (content && content->ChildCount() > 0) {
            width = std::max(width, content->Child(content->ChildCount() - 1)->LocalPosition().x);
        }
    }
    width += 50;
    for (engine::Node* content : {contentTrack0_.Get(), contentTrack1_.Get(), contentTrack2_.Get()}) {
        if (content) content->SetSizeDelta({width, content->SizeDelta().y});
    }
    if (engine::ScrollRect* scroll = scrollRectTrack_.Get()) scroll->SetHorizontalNormalizedPosition(0);
}

void TXControl::OpenHis(bool open) {
    SetShown(historyPanel_, open);
    if (!open) return;
    // Cleared before the request, so that old rows do not show while the answer is awaited.
    if (engine::RowList* rows = historyRows_.Get()) rows->Clear();
    core::Request(*this, TaiXiuHistoryRequest(), &TXControl::OnHistoryReply);
}

void TXControl::OnHistoryReply(core::IncomingPacket& reply) {
    const std::vector<TaiXiuHistoryRow> rows = ReadTaiXiuHistory(reply);
    engine::RowList* list = historyRows_.Get();
    if (!list) return;
    // Wire order to cell: 1 → 0, 2 → 1, 3 → 4, 4 → 2, 5 "=" 6 → 3, 7 → 6, 8 → 5.
    for (const TaiXiuHistoryRow& row : rows) {
        TaiXiuHistoryRowView* view = list->AddRow<TaiXiuHistoryRowView>();
        // A view that is too short keeps its place in the list but stays unfilled, so the loop
        // below does not index past its cells.
        if (!view || view->cells.size() < 7) continue;
        const std::string cells[7] = {row[0], row[1], row[3], row[4] + "=" + row[5],
                                      row[2], row[7], row[6]};
        for (std::size_t i = 0; i < 7; ++i) {
            if (engine::Text* cell = view->cells[i].Get()) cell->SetUntrustedText(cells[i]);
        }
    }
}

}  // namespace minigames
