#pragma once

// The one-line slot's game: a small casino game ("bee", the GUMMY commands)
// in a floating window of the shell. Each opening of the window asks for the
// bet levels and follows the pot push and the game-exit push while the window
// is open; a spin's reply, read and checked (SpinResult), is raised on
// receiveResultEvent for the play panel; the
// glory board and the history fill their panels. The pots are kept per bet
// level, so choosing a level shows its own pot at once.
//
// The window's layout places the game on the window's root, the play panel,
// the reels and the three list panels below it; its codec is OneLineRules.

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string_view>
#include <vector>

#include "engine/Component.h"
#include "engine/Event.h"
#include "engine/Object.h"
#include "slots/framework/MiniGame.h"
#include "slots/framework/Pots.h"
#include "slots/oneline/OneLineRules.h"

namespace engine {
class ComponentRegistry;
class Node;
class Text;
}  // namespace engine

namespace slots::oneline {

class SlotOneLineGameplayPanel;
class SlotOneLineGloryPanel;
class SlotOneLineHistoryPanel;
class SlotOneLineGuidePanel;

struct OneLineBet {
    std::int32_t Amount = 100;
};

struct OneLineGameInfo {
    std::vector<std::int64_t> BetLevels{0, 0, 0};  // until the join reply
    bool LevelsArrived = false;
    OneLineBet CurrentBet;
};

class MiniGameOneLineSlot final : public MiniGame {
    ENGINE_COMPONENT(MiniGameOneLineSlot)
  public:
    MiniGameOneLineSlot() = default;
    void Bind(engine::Binder& b) override;
    void CheckBindings(std::vector<engine::BindingProblem>& problems) const override;

    std::string_view GameCode() const override { return kGameCode; }
    std::string_view JoinGameCommand() const override { return "GUMMY.GET_INFO"; }
    std::string_view PlayGameCommand() const override { return "GUMMY.START"; }
    std::string_view ShowGloryBoardCommand() const override { return "GUMMY.GLORY_BOARD"; }
    // Named for completeness: the history goes out as MATCH.HISTORY.
    std::string_view ShowHistoryCommand() const override { return "GUMMY.GET_HISTORY"; }

    void ShowHistory() override;
    // The paytable panel.
    void ShowTutorial();

    // The play panel's view of the game.
    bool LevelsArrived() const { return info_ && info_->LevelsArrived; }
    // Level `index`, 0 for a level the server did not send.
    std::int64_t Level(std::size_t index) const;
    std::int32_t Bet() const { return info_ ? info_->CurrentBet.Amount : 0; }
    // Makes level `index` the bet and shows its pot; nothing for a level not sent.
    void SelectLevel(int index);
    std::int64_t lastPotValue() const { return lastPotValue_; }

    // A spin's checked reply; raised only while a panel listens.
    engine::Event<const SpinResult&> receiveResultEvent;

    engine::Ref<engine::Text> txtGiaTriHu;
    engine::Ref<SlotOneLineGameplayPanel> gameplayPanel;
    engine::Ref<SlotOneLineGloryPanel> gloryPanel;
    engine::Ref<SlotOneLineHistoryPanel> historyPanel;
    engine::Ref<SlotOneLineGuidePanel> guidePanel;

  protected:
    void OnEnable() override;
    void OnDisable() override;

    void InitGame() override;
    void OnQuitGame() override;
    void FillBetData(core::OutgoingPacket& packet) override;
    void FillHistoryRequestData(core::OutgoingPacket& packet) override;
    void JoinGameHandler(core::IncomingPacket& reply) override;
    void OnResult(core::IncomingPacket& reply) override;
    void OnShowGloryBoard(core::IncomingPacket& reply) override;
    void OnShowHistory(core::IncomingPacket& reply) override;
    void OnPlayFailed(const core::RequestFailure& failure) override;

  private:
    void OnPotChanged();
    void OnGameExit(const std::string& code);
    void ShowPot(std::int64_t pot);

    std::optional<OneLineGameInfo> info_;
    kit::PotByLevel pots_;
    std::int64_t lastPotValue_ = 0;
    engine::EventToken pot_token_ = 0;
    engine::EventToken exit_token_ = 0;
};

void RegisterOneLineComponents(engine::ComponentRegistry& registry);

}  // namespace slots::oneline
