#pragma once

// The twenty-line slot: five reels of three rows, twenty paylines, a pot per
// bet level, auto-spin, trial play, free spins and a pick bonus. One class
// plays every theme; what differs between the themes (scene, commands, game
// code, music, reel rows, whether the player is shown, the bonus's resume)
// is a row of the theme table, TwentyLineTheme. `BirdControl` (Egypt, scene
// "Bird") and `ChestControl` (Goblins, scene "Chest") are the two themes as
// the layouts name them.
//
// The scene comes from the game's downloaded bundle (lobby/LobbyBundles): the
// layout places this controller on its root and binds every text, panel and
// button by name. The server decides every outcome; the screen asks for the
// bet levels, the pots and the free spins of a bet, sends a spin and animates
// the answer:
//
//   opening   GET_INFO (bet levels), MINIGAME.GET_POT_ALL, HONOUR; the pot push
//             and GAME.EXIT are followed while the screen lives
//   spin      NewSpin: the reels scroll at once, START goes out 0.5 s later,
//             the answer's symbols go into the result cells, the reels settle
//             reel by reel (kit::ReelSet) and the result is presented
//             (kit::PlanPresentation): popups, the flying win, the winning
//             lines together and one at a time, the bonus gate, auto-spin
//   failure   a refused, lost or unanswered spin settles the reels on the
//             symbols they showed, turns auto-spin off and gives the controls
//             back; a broken answer does the same and closes the link
//
// Spins need the bet levels: until GET_INFO has answered, the spin and the
// bet buttons do nothing. The bonus is a BonusGate on the layout's gate node;
// this screen is its BonusHost. The cashier's top-up panel calls back through
// cashier::CashierHost when it closes.

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "cashier/CashierKit.h"
#include "core/IncomingPacket.h"
#include "core/ServerConnection.h"
#include "engine/Component.h"
#include "engine/Event.h"
#include "engine/Math.h"
#include "engine/Object.h"
#include "engine/Routine.h"
#include "slots/framework/BonusHost.h"
#include "slots/framework/TwentyLinePackets.h"
#include "slots/framework/Betting.h"
#include "slots/framework/Pots.h"
#include "slots/framework/Presentation.h"
#include "slots/framework/Reels.h"
#include "slots/framework/SlotScreen.h"
#include "slots/framework/SlotViews.h"

namespace engine {
class Button;
class Image;
class Node;
class RowList;
class Text;
}  // namespace engine

namespace slots {

struct TwentyLineTheme {
    std::string_view name;      // "Egypt"
    std::string_view scene;     // "Bird"
    std::string_view gameCode;  // "thor_lightning": the game's name on the wire
    TwentyLineCommands commands;
    std::string_view music;         // the background clip
    bool showsPlayer = false;       // the player's name and avatar
    bool hidesInReview = false;     // the review object shows only outside store review
    bool logsReplies = false;       // "prize count = ...", "totalFreeSpin = ..."
    bool cashierCallsBack = false;  // the top-up panel's close brings the screen back
    float resumeAfterBonus = 0;     // seconds from the bonus's end to the resumed auto-spin
    kit::ReelTiming reels;
};

const TwentyLineTheme& EgyptTheme();
const TwentyLineTheme& GoblinsTheme();

class TwentyLineSlot : public engine::Behaviour, public BonusHost, public cashier::CashierHost {
  public:
    enum class SpinState {
        Idle,        // ready: the controls are the player's
        Scheduled,   // the reels scroll; the request goes out shortly
        Waiting,     // the request is out
        Stopping,    // the reels settle
        Presenting,  // the result is shown; the controls come back on the plan's time
        Bonus,       // the bonus game runs over the slot
    };

    explicit TwentyLineSlot(const TwentyLineTheme& theme);
    ~TwentyLineSlot() override;

    static inline engine::Ref<TwentyLineSlot> instance;

    // ---- operations the layout's buttons call ----
    void DoAction(const std::string& action);
    void NewSpin();
    void ChangeBet(int level);
    void ChangeBetTrial();
    void OpenLineSelect(bool open);
    void OnLineButton(int index);
    void DrawLine(int number);
    void Back();
    void OpenChat();
    void OpenGlory(bool open);
    void GetDataGlory(int tab);
    void LoadSmt(const std::string& key);

    // ---- BonusHost ----
    std::int64_t BonusBet() const override { return current_bet_; }
    int BonusMultiplier() const override { return outcome_.bonusMultiplier; }
    bool BonusTrial() const override { return outcome_.trial; }
    void BonusClosed() override;
    // ---- cashier::CashierHost ----
    void OnCashierClosed(cashier::CashierPanel panel) override;

    // ---- what the screen holds (tests and the bench read it) ----
    const TwentyLineTheme& Theme() const { return theme_; }
    SpinState State() const { return state_; }
    bool AutoSpin() const { return auto_spin_; }
    bool RealPlay() const { return real_play_; }
    std::int64_t CurrentBet() const { return current_bet_; }
    std::int64_t TotalBet() const { return total_bet_; }
    const kit::LineChoice& Lines() const { return lines_; }
    const kit::FreeSpins& FreeSpinState() const { return free_spins_; }
    const kit::BetLevels& Levels() const { return levels_; }
    const kit::SpinOutcome& LastOutcome() const { return outcome_; }
    const kit::ReelSet& Reels() const { return reels_; }
    std::optional<std::int64_t> PotOf(std::int64_t bet) const { return pots_.Find(bet); }
    std::size_t DrawnSegments() const;
    const std::vector<std::string>& HonourMessages() const { return honour_messages_; }

    void Bind(engine::Binder& b) override;
    void CheckBindings(std::vector<engine::BindingProblem>& problems) const override;

  protected:
    void Awake() override;
    void Start() override;
    void Update() override;
    void OnDestroy() override;

  private:
    // opening and information
    void OnGameInfo(core::IncomingPacket& reply);
    void OnInfoDetail(core::IncomingPacket& reply);
    void OnPotAll(core::IncomingPacket& reply);
    void OnPotPush();
    void OnGameExit(const std::string& game_code, std::int64_t value);
    void RequestInfoDetail();
    void ShowBetTexts();
    void ShowPot();

    // the spin
    void SendSpin();
    void OnSpinResult(core::IncomingPacket& reply);
    void OnSpinFailed(const core::RequestFailure& failure);
    void EndFailedSpin();
    void ClearLastResult();
    void LockControls();
    void GiveControlsBack();
    void ChangeAutoSpin();
    void ChangeRealPlay();
    void ChooseLines(kit::LineChoice::Preset preset);
    void ShowLineCount();
    void OpenBetPicker();
    void OpenRecharge();
    void CloseRecharge();
    void CloseScreen();

    // the presentation
    void OnReelsAtRest();
    engine::Routine Present(kit::PresentationPlan plan);
    engine::Routine CycleLines(std::vector<kit::WinLine> lines);
    engine::Routine FlyWin(std::int64_t amount);
    // The grown amount of the last win goes, its value shows again.
    void DropFlyingWin();
    engine::Routine DrawFor(int number, float seconds);
    void OpenBonusGate();
    void EndPresentation();
    void TintCells(const kit::WinLine* lit);

    // the boards
    void OnGloryBoard(core::IncomingPacket& reply, int tab);
    void OnHistoryPage(core::IncomingPacket& reply);
    void OnHonourList(core::IncomingPacket& reply);
    engine::Routine ScrollHonour();
    void ShowHonourMessage();

    const TwentyLineTheme& theme_;

    // ---- layout fields ----
    engine::Ref<engine::Text> playerName, balanceText, potText, betText, lineCountText,
        totalBetText, lastWinText, bigWinAmount, jackpotAmount, freeSpinText, honourText;
    engine::Ref<engine::Node> freeSpinLabel, bigWinPopup, jackpotPopup, winBackdrop, bonusGate,
        betPicker, linePanel, achievementPanel, historyPanel, gloryPanel, reviewObject;
    engine::Ref<engine::Text> flyingWinTemplate;
    engine::Ref<engine::Image> playerAvatar, backgroundImage, spinHighlight, autoSpinImage;
    engine::Ref<engine::Button> autoSpinButton, realPlayButton;
    engine::Ref<engine::RowList> gloryRows, historyRows;
    engine::Ref<kit::PaylineLayer> paylineLayer;
    std::vector<engine::Ref<kit::ReelView>> reelViews;
    std::vector<engine::Ref<engine::Image>> resultCells;  // cell 1 first
    std::vector<engine::Ref<engine::Button>> lockedButtons, betButtons;
    std::vector<engine::Ref<engine::Image>> lineButtons;            // payline 1 first
    std::vector<engine::Ref<engine::Text>> pickerPots, pickerBets;  // levels 1 to 3
    std::vector<engine::Ref<engine::Node>> gloryTabMarks, topUpRoom;
    std::vector<std::string> symbolSprites, backgroundSprites;
    std::string lineOnSprite, lineOffSprite, autoSpinOffSprite, autoSpinOnSprite;
    engine::Color normalTint = engine::Color::White();
    engine::Color dimTint{0.35f, 0.35f, 0.35f, 1};

    // ---- state ----
    kit::ReelSet reels_;
    SpinState state_ = SpinState::Idle;
    bool spin_failed_ = false;
    bool auto_spin_ = false;
    bool real_play_ = true;
    bool resume_auto_after_bonus_ = false;
    bool game_exit_received_ = false;
    kit::BetLevels levels_;
    std::int64_t current_bet_ = 0;
    std::int64_t line_bet_ = 100;  // the bet the total shows while lines are toggled
    std::int64_t total_bet_ = 0;
    kit::LineChoice lines_{kit::kTwentyPaylines.size()};
    kit::FreeSpins free_spins_;
    kit::PotByLevel pots_;
    kit::SpinOutcome outcome_;
    int history_page_ = 0;
    std::vector<std::string> honour_messages_;
    kit::TopUpRoom top_up_;
    engine::Ref<engine::Node> flying_win_;
    engine::RoutineHandle presentation_, cycle_, popup_count_, pot_count_, honour_;
    std::vector<engine::RoutineHandle> line_draws_;
    engine::EventToken pot_token_ = 0;
    engine::EventToken exit_token_ = 0;
};

class BirdControl final : public TwentyLineSlot {
    ENGINE_COMPONENT(BirdControl)
  public:
    BirdControl() : TwentyLineSlot(EgyptTheme()) {}
};

class ChestControl final : public TwentyLineSlot {
    ENGINE_COMPONENT(ChestControl)
  public:
    ChestControl() : TwentyLineSlot(GoblinsTheme()) {}
};

}  // namespace slots
