#pragma once

// The Bau Cua window: three dice of six faces (gourd, shrimp, crab, fish,
// rooster, deer) shaken by the server for every player at once, in a
// floating window over any screen.
//
// The player stacks chips on faces locally and sends the new stakes in one
// confirmation; the server runs the round (PREPARE, START, COMPLETED,
// SHOW_RESULT, DIVIDE_CHIP, GAMEOVER) and the window counts down, shakes the
// covered dice, reveals the faces, keeps a strip of the last 21 results and
// floats the prizes over the paid faces. Closing only shrinks the window:
// it keeps following the round, so reopening shows the live round at once.
//
// Money is Int64, and the stakes of one confirmation together stay within
// what its 32-bit total can carry. The confirmation is locked from the
// request until its reply or its refusal (and freed at PREPARE and START),
// so a double tap sends one request and a refusal never locks the window.

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "core/IncomingPacket.h"
#include "engine/Component.h"
#include "engine/Event.h"
#include "engine/Math.h"
#include "engine/Object.h"
#include "engine/Routine.h"
#include "minigames/BauCuaRules.h"

namespace engine {
class Button;
class Image;
class InputField;
class RowList;
class ScrollRect;
class Text;
}  // namespace engine

namespace core {
struct RequestFailure;
}

namespace minigames {

// A row of the result strip: its three die icons.
class BauCuaStripRow : public engine::Component {
    ENGINE_COMPONENT(BauCuaStripRow)
  public:
    BauCuaStripRow() = default;
    void Bind(engine::Binder& b) override;
    std::vector<engine::Ref<engine::Image>> icons;
};

// A row of the own history: its five texts.
class BauCuaHistoryRowView : public engine::Component {
    ENGINE_COMPONENT(BauCuaHistoryRowView)
  public:
    BauCuaHistoryRowView() = default;
    void Bind(engine::Binder& b) override;
    std::vector<engine::Ref<engine::Text>> cells;
};

class FeastControl : public engine::Behaviour {
    ENGINE_COMPONENT(FeastControl)
  public:
    static inline engine::Ref<FeastControl> instance;
    static constexpr std::size_t kMostStripRows = 21;
    FeastControl() = default;

    void Bind(engine::Binder& b) override;
    void CheckBindings(std::vector<engine::BindingProblem>& problems) const override;

    void BetPerElement(std::string code);
    void SetBet(int amount);
    void OpenAnotherBet();
    void SetAnotherBet(int clear);
    void DoAction(std::string action);
    void OpenHistory(bool open);
    void OpenPer100Times();
    void OpenGuide(bool open);
    void Close();
    void ControllScrollRect();

    // What the tests read.
    const FaceStakes& OwnBets() const { return own_; }
    const FaceStakes& ConfirmedBets() const { return confirmed_; }
    std::int64_t ChipValue() const { return chip_; }
    bool BettingOpen() const { return betting_open_; }

  protected:
    void Awake() override;
    void OnEnable() override;
    void OnDestroy() override;

  private:
    void EnterGame();
    void RegisterHandlers();
    void SetButtons(bool faces, bool actions);
    void ShowStake(int face, std::int64_t stake);
    void ShowStakes(const FaceStakes& stakes);
    void ShowPots(const FaceStakes& pots);
    void NewRound();
    void SendBets();
    void AddStripRow(const std::array<std::optional<int>, 3>& faces);
    void ShowNotice(const std::string& text, float seconds);
    void StartCountdown(int seconds);
    engine::Routine Countdown(int seconds);
    engine::Routine HideNoticeLater(float seconds);
    engine::Routine ShowConfirmedLater();

    void OnEnterReply(core::IncomingPacket& reply);
    void OnPrepare(core::IncomingPacket& push);
    void OnUpdatePot(core::IncomingPacket& push);
    void OnStart(core::IncomingPacket& push);
    void OnCompleted(core::IncomingPacket& push);
    void OnShowResult(core::IncomingPacket& push);
    void OnDivideChip(core::IncomingPacket& push);
    void OnGameOver(core::IncomingPacket& push);
    void OnBetReply(core::IncomingPacket& reply);
    void OnBetRefused(const core::RequestFailure& failure);
    void OnHistoryReply(core::IncomingPacket& reply);
    void OnReportReply(core::IncomingPacket& reply);

    // By wire order (face 1 at index 0).
    std::vector<engine::Ref<engine::Text>> potTexts_, ownTexts_;
    // Chips in the order 1,000; 5,000; 10,000; 50,000; 100,000; 1,000,000;
    // the other amount; 10,000,000.
    std::vector<engine::Ref<engine::Button>> faceButtons_, actionButtons_, chipButtons_;
    std::vector<engine::Ref<engine::Text>> statTexts_;
    std::vector<engine::Ref<engine::Image>> dice_;
    std::vector<std::string> faceIcons_, dieFaces_;
    engine::Color selectedColor_ = engine::Color::White();
    engine::Color unselectedColor_ = engine::Color::FromRgba8(128, 128, 128);
    engine::Ref<engine::Text> countdownText_, txtSession_, noticeText_, prizeTemplate_;
    engine::Ref<engine::Node> anotherBetPanel_, statsPanel_, resultsView_, guidePanel_,
        historyPanel_, prizeContainer_, shaker_, shakerCompanion_, cover_, noticePanel_;
    engine::Ref<engine::InputField> anotherInput_;
    engine::Ref<engine::ScrollRect> resultsScroll_;
    engine::Ref<engine::RowList> historyRows_, stripRows_;
    engine::Vec2 coverOpen_{106, -133};

    bool opened_ = false;
    std::int64_t balance_ = 0;
    FaceStakes own_{}, confirmed_{}, last_{};
    std::int64_t chip_ = 0;
    bool betConfirmed = false, hintShown = false, betting_open_ = false, rebetAllowed = false,
         betInFlight = false;
    engine::RoutineHandle countdown_, notice_, redisplay_;
    engine::EventToken balance_token_ = 0;
};

}  // namespace minigames
