/*
 * Runs the Egg Break window from its opening through each break. Enabling it shuffles the eggs,
 * subscribes to balance and pot changes and asks for the bet levels; a tap sends the bet, the
 * reply is spread over the five eggs by DrawDecoys and ArrangeEggPrizes, one routine per egg
 * uncovers a prize, and another routine restores the board. Two flags gate input through Ready():
 * in_flight_ covers the wait for the server, ready_ the reveal after it.
 */
#include "minigames/EggBreakControl.h"

#include <algorithm>
#include <numeric>

#include "core/AppUtils.h"
#include "core/PacketError.h"
#include "core/ServerConnection.h"
#include "core/SessionData.h"
#include "engine/Binder.h"
#include "engine/Log.h"
#include "engine/Node.h"
#include "engine/Random.h"
#include "engine/World.h"
#include "engine/ui/Animator.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RowList.h"
#include "engine/ui/Text.h"
#include "minigames/EggMotion.h"
#include "minigames/MiniGameHistory.h"
#include "minigames/LuckyWheelRules.h"
#include "minigames/MiniGameFrames.h"
#include "minigames/NodeShown.h"
#include "shell/LoadingControl.h"

namespace minigames {
namespace {

constexpr const char* kEggCode = "daptrung";
constexpr float kEggRevealDelay = 1.0f;
// Counted from the reply, as kEggRevealDelay is, so the prizes stay uncovered for about 2.5 s
// before the eggs are whole again.
constexpr float kResetSeconds = 3.5f;

// The random source handed to DrawDecoys, which relies on `high` being excluded.
int DrawRandom(int low, int high) { return engine::Random::Range(low, high); }

}  // namespace

void EggView::Bind(engine::Binder& b) {
    b.Ref("look", look);
    b.Ref("cracked", cracked);
    b.Ref("opening", opening);
    b.Ref("plate", plate);
    b.Ref("jackpotEffect", jackpotEffect);
    b.Ref("plateImage", plateImage);
    b.Ref("prizeText", prizeText);
    b.Ref("animator", animator);
}

void EggBreakControl::Bind(engine::Binder& b) {
    b.List("levelLabels", levelLabels_);
    b.List("levelButtons", levelButtons_);
    b.List("eggs", eggs_);
    b.Ref("jackpotText", jackpotText_);
    b.Ref("balanceText", balanceText_);
    b.Ref("historyPanel", historyPanel_);
    b.Ref("helpPanel", helpPanel_);
    b.Ref("historyRows", historyRows_);
    b.Value("eggLooks", eggLooks_);
    b.Value("plateSprites", plateSprites_);
    b.Value("levelSelected", levelSelected_);
    b.Value("levelUnselected", levelUnselected_);
    b.Value("otherPrizeColour", otherPrizeColour_);
    b.Value("ownPrizeColour", ownPrizeColour_);
    b.Value("eggSpacing", eggSpacing_);
    b.Value("firstEgg", firstEgg_);
    b.Operation("Spin", &EggBreakControl::Spin);
    b.Operation("ChangeBet", &EggBreakControl::ChangeBet);
    b.Operation("ShowHis", &EggBreakControl::ShowHis);
    b.Operation("CloseHis", &EggBreakControl::CloseHis);
    b.Operation("ShowHelp", &EggBreakControl::ShowHelp);
    b.Operation("Close", &EggBreakControl::Close);
}

// Reports the list sizes that later code relies on when it indexes without a check: OnBreakReply
// and RevealEgg use eggs_ and plateSprites_ that way, OnInfoReply and ChangeBet the level lists. A
// single entry may still be null and is tested where it is used.
void EggBreakControl::CheckBindings(std::vector<engine::BindingProblem>& problems) const {
    if (eggs_.size() != static_cast<std::size_t>(kEggCount)) {
        problems.push_back({"eggs", "needs the five eggs"});
    }
    if (eggLooks_.size() != static_cast<std::size_t>(kEggCount)) {
        problems.push_back({"eggLooks", "needs the five egg looks"});
    }
    // The order matters: RevealEgg takes sprite 0 for a jackpot and 1 for any other prize.
    if (plateSprites_.size() != 2) problems.push_back({"plateSprites", "needs the jackpot and the other plate"});
    if (levelLabels_.size() != kLevelSlots || levelButtons_.size() != kLevelSlots) {
        problems.push_back({"levelButtons", "needs seven level buttons and their labels"});
    }
}

void EggBreakControl::Awake() { ClaimSingleton(instance); }

void EggBreakControl::OnEnable() {
    // Close() waits for Ready(), but the node can be disabled by other means during a request or a
    // reveal, so each opening sets the flags afresh.
    ready_ = true;
    in_flight_ = false;
    own_win_pending_ = false;
    ShuffleEggs();
    // With the level of the last opening still in place, ChangeBet(1) in OnInfoReply could return
    // early as "already selected" and leave the button without its highlight.
    level_ = -1;
    if (engine::Text* text = balanceText_.Get()) {
        text->SetText(core::AppUtils::FormatNumber(core::SessionData::Chip));
    }
    // The handler holds a Ref instead of `this`, so a change that arrives after the window is gone
    // finds null and does nothing.
    balance_token_ = core::SessionData::AddBalanceChangedHandler(
        [self = engine::Ref<EggBreakControl>(this)](const std::string& kind) {
            if (EggBreakControl* window = self.Get()) window->OnBalanceChanged(kind);
        });
    core::Request(*this, MiniGameRequest("EGGY.GET_INFO"), &EggBreakControl::OnInfoReply);
    pot_token_ = core::SessionData::AddEggBreakPotChangedHandler(
        [self = engine::Ref<EggBreakControl>(this)] {
            if (EggBreakControl* window = self.Get()) window->OnPotChanged();
        });
}

// OnEnable adds both handlers at each opening; without the removal here a reopened window would
// handle every change twice.
void EggBreakControl::OnDisable() {
    core::SessionData::RemoveBalanceChangedHandler(balance_token_);
    core::SessionData::RemoveEggBreakPotChangedHandler(pot_token_);
    balance_token_ = pot_token_ = 0;
}

void EggBreakControl::Close() {
    // Refused while the board is locked, so a request or a reveal runs to its end before this
    // closes the window.
    if (!Ready()) return;
    for (const auto& egg : eggs_) {
        if (egg) HideParts(*egg);
    }
    // Every button is repainted here because OnEnable resets level_ without touching colours, and
    // ChangeBet repaints only the level it leaves.
    for (const auto& button : levelButtons_) {
        if (engine::Image* look = button ? button->GetNode().GetComponent<engine::Image>() : nullptr) {
            look->SetColor(levelUnselected_);
        }
    }
    GetNode().SetActive(false);
}

// Not tied to Ready(): help can be opened and closed during a break too.
void EggBreakControl::ShowHelp(bool open) { SetShown(helpPanel_, open); }

// ---- the eggs --------------------------------------------------------------------------

void EggBreakControl::HideParts(EggView& egg) {
    // Returns an egg to its whole state, with the parts of the break hidden and the look visible
    // again.
    for (const auto* part : {&egg.cracked, &egg.opening, &egg.plate, &egg.jackpotEffect}) SetShown(*part, false);
    if (egg.look) egg.look->GetNode().SetActive(true);
}

void EggBreakControl::ShuffleEggs() {
    std::array<int, kEggCount> looks{};
    std::iota(looks.begin(), looks.end(), 0);
    // A Fisher-Yates shuffle: slot i trades with a slot from 0 to i, itself included, which makes
    // every order of the five looks equally likely.
    for (int i = kEggCount - 1; i > 0; --i) std::swap(looks[i], looks[engine::Random::Range(0, i + 1)]);
    for (int i = 0; i < kEggCount && static_cast<std::size_t>(i) < eggs_.size(); ++i) {
        EggView* egg = eggs_[static_cast<std::size_t>(i)].Get();
        if (!egg) continue;
        HideParts(*egg);
        if (egg->look && static_cast<std::size_t>(looks[i]) < eggLooks_.size()) {
            egg->look->SetSprite(eggLooks_[static_cast<std::size_t>(looks[i])]);
        }
        // The motion belongs to the look and not to the place, so sprite and state both come from
        // looks[i].
        if (egg->animator) egg->animator->Play(EggLookState(looks[i]));
        // Places follow the index and only the looks are shuffled. With the default spacing egg 0
        // stands at x = -568 and egg 2 at -568 + 2 * 284 = 0.
        egg->GetNode().SetAnchoredPosition({firstEgg_.x + eggSpacing_ * static_cast<float>(i), firstEgg_.y});
    }
}

void EggBreakControl::OnInfoReply(core::IncomingPacket& reply) {
    const int count = reply.ReadByte();
    // Levels are gathered here and shown only once the whole reply is read, so a read that throws
    // leaves labels and bets as they were.
    std::vector<std::pair<std::string, std::int32_t>> levels;
    for (int i = 0; i < count; ++i) {
        // Read in a statement of its own: the order in which a call's arguments are evaluated is
        // unspecified, so two reads inside emplace_back could take the fields in the wrong order.
        std::string label = reply.ReadUnicodeString();
        levels.emplace_back(std::move(label), reply.ReadInt32());
    }
    const std::int32_t jackpot = reply.ReadInt32();
    const int unused = reply.ReadByte();
    for (int i = 0; i < unused; ++i) reply.ReadUnicodeString();
    if (levels.size() > static_cast<std::size_t>(kLevelSlots)) {
        engine::Log::Warning("EGGY.GET_INFO: " + std::to_string(levels.size()) +
                             " levels; the window shows the first seven");
    }
    // Slots beyond the levels sent keep their earlier label and bet.
    for (std::size_t i = 0; i < levels.size() && i < static_cast<std::size_t>(kLevelSlots); ++i) {
        if (engine::Text* label = levelLabels_[i].Get()) label->SetUntrustedText(levels[i].first);
        bets_[i] = levels[i].second;
    }
    if (engine::Text* text = jackpotText_.Get()) text->SetText(core::AppUtils::FormatNumber(jackpot));
    // The second level is the starting one. This must follow the loop above, because ChangeBet
    // copies the amount out of bets_.
    if (levels.size() > 1) ChangeBet(1);
}

void EggBreakControl::ChangeBet(int level) {
    // The lock also keeps the bet fixed from the tap until the eggs are reset.
    if (!Ready() || level == level_ || level < 0 || level >= kLevelSlots) return;
    // Accepts -1, the "no level yet" value, and gives null for it, so the first selection has no
    // old button to repaint.
    auto look_of = [this](int slot) -> engine::Image* {
        engine::Button* button = slot >= 0 ? levelButtons_[static_cast<std::size_t>(slot)].Get() : nullptr;
        return button ? button->GetNode().GetComponent<engine::Image>() : nullptr;
    };
    if (engine::Image* look = look_of(level_)) look->SetColor(levelUnselected_);
    level_ = level;
    bet_ = bets_[static_cast<std::size_t>(level)];
    if (engine::Image* look = look_of(level)) look->SetColor(levelSelected_);
}

void EggBreakControl::Spin(int egg) {
    // OnBreakReply indexes eggs_ with this number unchecked, so the range is enforced here.
    if (!Ready() || egg < 0 || egg >= kEggCount) return;
    // The board is locked from the request on: one tap, one paid break.
    in_flight_ = true;
    core::OutgoingPacket start = MiniGameRequest("EGGY.START");
    start.WriteInt32(bet_);
    // The packet holds the bet but not the egg, so the callback carries the tapped index to the
    // reply.
    core::Request(
        *this, start,
        [egg](EggBreakControl& window, core::IncomingPacket& reply) { window.OnBreakReply(egg, reply); },
        &EggBreakControl::OnBreakRefused);
}

// ready_ was not cleared by the tap, so dropping this flag alone makes the board usable again.
void EggBreakControl::OnBreakRefused(const core::RequestFailure&) { in_flight_ = false; }

void EggBreakControl::OnBreakReply(int chosen, core::IncomingPacket& reply) {
    EggPrize own;
    own.value = reply.ReadInt32();
    own.jackpot = reply.ReadByte() == 1;
    const int count = reply.ReadByte();
    std::vector<EggPrize> entries;
    for (int i = 0; i < count; ++i) {
        EggPrize entry;
        entry.value = reply.ReadInt32();
        entry.jackpot = reply.ReadByte() == 1;
        entries.push_back(entry);
    }
    reply.ReadInt64();
    reply.ReadByte();
    // Both flags change in one step, so the lock passes from the request to the reveal without a
    // gap; ResetLater lifts it.
    in_flight_ = false;
    ready_ = false;
    // Set before the routines start, so that a balance rise arriving during the reveal delay is
    // held back by OnBalanceChanged.
    own_win_pending_ = own.value > 0;
    const std::array<int, kEggCount> decoys = DrawDecoys(count, DrawRandom);
    const std::array<EggPrize, kEggCount> prizes =
        ArrangeEggPrizes(entries, decoys, engine::Random::Range(0, kEggCount), own, chosen);
    // The tapped egg cracks at once; the opening effect then starts on all five in RevealEgg.
    if (EggView* egg = eggs_[static_cast<std::size_t>(chosen)].Get()) {
        HideParts(*egg);
        SetShown(egg->cracked, true);
    }
    // Each routine takes its prize by value, since `prizes` is gone by the time the routines
    // resume.
    for (int k = 0; k < kEggCount; ++k) StartRoutine(RevealEgg(k, prizes[k], k == chosen));
    // An earlier reset still waiting would shuffle the eggs in the middle of this reveal.
    StopRoutine(reset_);
    reset_ = StartRoutine(ResetLater());
}

engine::Routine EggBreakControl::RevealEgg(int index, EggPrize prize, bool chosen) {
    // A Ref is kept across the wait, not a pointer: the egg may be destroyed meanwhile, and Get()
    // then gives null.
    engine::Ref<EggView> egg = eggs_[static_cast<std::size_t>(index)];
    if (egg) SetShown(egg->opening, true);
    co_await engine::WaitSeconds(kEggRevealDelay);
    EggView* view = egg.Get();
    if (!view) co_return;
    if (view->plateImage) view->plateImage->SetSprite(plateSprites_[prize.jackpot ? 0 : 1]);
    // A decoy with a jackpot gets the jackpot plate but not the effect, which is kept for the
    // player's own win.
    if (chosen && prize.jackpot) SetShown(view->jackpotEffect, true);
    if (view->look) view->look->GetNode().SetActive(false);
    if (view->animator) view->animator->Play(kEggIdleState);
    SetShown(view->cracked, false);
    SetShown(view->plate, true);
    if (engine::Text* text = view->prizeText.Get()) {
        text->SetColor(chosen ? ownPrizeColour_ : otherPrizeColour_);
        text->SetText("0");
        CountUpMoney(text, 0, prize.value, 3.0f, 1.0f, 0);
    }
    if (chosen && own_win_pending_) {
        // The own win lands in the balance by its count-up.
        own_win_pending_ = false;
        if (engine::Text* balance = balanceText_.Get()) {
            // The count starts from the number on screen, so it does not jump; text that does not
            // parse leaves PreviousChip as the start. It ends at the current Chip, which takes in
            // any rise held back during the wait.
            std::int64_t shown = core::SessionData::PreviousChip;
            try {
                shown = core::AppUtils::ParseGrouped(balance->GetText());
            } catch (const std::exception&) {
            }
            CountUpMoney(balance, shown, core::SessionData::Chip, 2.0f, 1.0f, 2.0f);
        }
    }
}

engine::Routine EggBreakControl::ResetLater() {
    co_await engine::WaitSeconds(kResetSeconds);
    // The shuffle comes before the flag, so no tap is accepted while the opened eggs still stand.
    ShuffleEggs();
    ready_ = true;
}

// ---- balance, jackpot, history ----------------------------------------------------------

void EggBreakControl::OnBalanceChanged(const std::string& kind) {
    engine::Text* text = balanceText_.Get();
    if (kind != "chip" || !text) return;
    // Every change shows; only the own win waits for its egg's count-up.
    const bool rise = core::SessionData::Chip > core::SessionData::PreviousChip;
    // With a win pending, 1000 to 1500 is left to RevealEgg's count-up, while a fall from 1000 to
    // 900 shows at once.
    if (rise && own_win_pending_) return;
    text->SetText(core::AppUtils::FormatNumber(core::SessionData::Chip));
}

void EggBreakControl::OnPotChanged() {
    engine::Text* text = jackpotText_.Get();
    if (!text) return;
    if (const std::optional<PotChange> change =
            NewPotOf(core::SessionData::EggBreakPotChangedPacket, kEggCode, *text)) {
        // Only a growing pot is animated: 500 to 800 counts up, 800 to 500 is written directly.
        if (change->shown < change->pot) {
            CountUpMoney(text, change->shown, change->pot, 3.0f, 1.0f, 0);
        } else {
            text->SetText(core::AppUtils::FormatNumber(change->pot));
        }
    }
}

void EggBreakControl::ShowHis() {
    if (!Ready()) return;
    engine::Node* panel = historyPanel_.Get();
    if (!panel) return;
    // The same button closes an open history, and no request is sent then.
    if (panel->ActiveSelf()) {
        panel->SetActive(false);
        return;
    }
    panel->SetActive(true);
    // Cleared before the request, so rows of an earlier opening do not show while the reply is
    // awaited.
    if (engine::RowList* rows = historyRows_.Get()) rows->Clear();
    core::Request(*this, MiniGameHistoryRequest(kEggCode), &EggBreakControl::OnHistoryReply);
}

void EggBreakControl::CloseHis() { SetShown(historyPanel_, false); }

void EggBreakControl::OnHistoryReply(core::IncomingPacket& reply) {
    // A reply that arrives after the panel was closed fills hidden rows; the next opening clears
    // them.
    FillHistoryRows(historyRows_.Get(), shell::HistoryReply::ReadRows(reply), HistoryColumns::WithBet);
}

}  // namespace minigames
