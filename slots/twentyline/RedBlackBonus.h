#pragma once

// The red/black egg pick, the Egypt slot's bonus. Four eggs; each pick asks
// the server, which answers a prize (added to the bonus total, picking goes
// on) or "BLACK" (a miss: the bonus ends). Show-up, before the first pick,
// settles the whole bonus at once. Left alone for 15 s, the screen picks by
// itself from then on, never the egg it picked last. At the end the total
// stands 5 s, then the screen closes and its host (the slot that opened it)
// gets its controls back.
//
//   BlackRed          the game: REDBLACK.START (Int32 bet, Unicode "redblack",
//                     Int32 multiplier, Byte trial, Byte first pick) answered by
//                     Int32 prize, Unicode word, Byte trial; REDBLACK.SHOWUP
//                     (Int32 multiplier, Int32 bet, Byte trial) answered by Int32 total
//   BlackRedMiniGame  the screen: eggs, countdown, reveal, totals
//   BirdGateRedBlack  the gate the slot shows; it opens the screen for the slot
//
// A pick or show-up that is refused, lost, unanswered or answered with a frame
// the screen cannot show (cut short, an amount below 0) closes the bonus and
// hands the slot back, so the player is never left on a screen without a way out.

#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "core/IncomingPacket.h"
#include "engine/Component.h"
#include "engine/Event.h"
#include "engine/Object.h"
#include "engine/Routine.h"
#include "slots/framework/BonusHost.h"
#include "slots/framework/MiniGame.h"

namespace engine {
class Button;
class Node;
class Text;
}  // namespace engine

namespace slots {

// The answer to one pick.
struct RedBlackPick {
    std::int64_t goldBonus = 0;  // the prize of this pick
    std::string xBonus;          // the outcome word; BlackRed::kMissWord is the miss
    bool isTrial = false;        // the reply's trial byte is 1
};

// The REDBLACK.START reply, behind the id. Throws core::PacketError for a
// frame cut short or a prize below 0.
RedBlackPick ReadPickReply(core::IncomingPacket& reply);
// The REDBLACK.SHOWUP reply: the bonus total. Throws core::PacketError for a
// frame cut short or a total below 0.
std::int64_t ReadShowUpReply(core::IncomingPacket& reply);

class BlackRed final : public MiniGame {
    ENGINE_COMPONENT(BlackRed)
  public:
    static constexpr const char* kMissWord = "BLACK";

    BlackRed() = default;
    std::string_view GameCode() const override { return "redblack"; }
    std::string_view PlayGameCommand() const override { return "REDBLACK.START"; }

    void Begin(BonusHost& host);
    void ShowUp();
    BonusHost* Host() const { return host_; }
    bool FirstPlay() const { return first_play_; }

    // A pick's answer.
    engine::Event<const RedBlackPick&> receiveResultEvent;
    // The bonus could not go on: a request got no answer.
    engine::Event<> failedEvent;

  protected:
    void FillBetData(core::OutgoingPacket& packet) override;
    void OnResult(core::IncomingPacket& reply) override;
    void OnRequestFailed(const core::RequestFailure& failure) override;
    void OnQuitGame() override;

  private:
    // Reads a reply with `read`; a frame it refuses closes the bonus.
    template <typename Read>
    auto ReadOrClose(core::IncomingPacket& reply, const char* command, Read read);

    BonusHost* host_ = nullptr;
    bool first_play_ = true;
};

class BlackRedMiniGame final : public engine::Behaviour {
    ENGINE_COMPONENT(BlackRedMiniGame)
  public:
    static constexpr int kCountdownSeconds = 15;
    static constexpr float kEndSeconds = 5.0f;

    BlackRedMiniGame() = default;

    void Open(BonusHost& host);
    void Choice(int egg);
    void Button_ShowUp();
    bool IsOpen() const;

    void Bind(engine::Binder& b) override;
    void CheckBindings(std::vector<engine::BindingProblem>& problems) const override;

    // What the screen holds (tests read it).
    int LastPick() const { return last_pick_; }
    bool AutoMode() const { return auto_mode_; }
    std::int64_t TotalWon() const { return total_won_; }

  protected:
    void Awake() override;
    void Update() override;
    void OnDisable() override;

  private:
    void OnPick(const RedBlackPick& result);
    void OnShowUpTotal(std::int64_t total);
    void OnFailed();
    engine::Routine Tick();
    engine::Routine Reveal(int egg, std::int64_t prize, bool miss);
    engine::Routine EndAfter(float seconds);
    void ShowTotalPanel(std::int64_t total);
    void SetEggsInteractable(bool on);
    void AutoPick();
    void Close();

    engine::Ref<BlackRed> game;
    std::vector<engine::Ref<engine::Node>> eggs;
    std::vector<engine::Ref<engine::Button>> eggButtons;
    std::vector<engine::Ref<engine::Text>> eggLabels;
    engine::Ref<engine::Node> countdownBox, totalPanel;
    engine::Ref<engine::Text> countdownText, totalText, moneyText;
    engine::Ref<engine::Button> showUpButton;

    bool opening_ = false;
    int last_pick_ = 0;  // kept from one bonus to the next
    bool showing_result_ = false;
    bool is_play_ = false;
    bool auto_mode_ = false;
    bool ended_ = false;
    int countdown_ = kCountdownSeconds;
    std::int64_t total_won_ = 0;
    std::int64_t shown_total_ = 0;
    engine::RoutineHandle tick_;
    engine::EventToken result_token_ = 0, show_up_token_ = 0, failed_token_ = 0;
};

class BirdGateRedBlack final : public BonusGate {
    ENGINE_COMPONENT(BirdGateRedBlack)
  public:
    BirdGateRedBlack() = default;
    bool OpenBonus(BonusHost& host) override;
    void Bind(engine::Binder& b) override;
    void CheckBindings(std::vector<engine::BindingProblem>& problems) const override;

    engine::Ref<BlackRedMiniGame> blackRed;
};

}  // namespace slots
