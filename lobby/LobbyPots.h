#pragma once

// LobbyPots: the lobby's pot counters and its side area. A guest sees the
// demonstration counters growing; a signed-in player the server's pots, kept
// up to date by MINIGAME.POT_CHANGED, whose one handler also hands every pot
// listener of the client a reader of its own. Besides: the x-pot marks, the
// jackpot board's tab rotation, and the side area's two views (board and
// events). The guest count-ups stop at login, so they never overwrite the
// server's pots.

#include <array>
#include <cstdint>
#include <optional>
#include <vector>

#include "core/IncomingPacket.h"
#include "engine/Object.h"
#include "engine/Routine.h"
#include "lobby/LobbyPart.h"

namespace engine {
class Text;
}

namespace lobby {

class LobbyPots final : public LobbyPart {
    ENGINE_COMPONENT(LobbyPots)
  public:
    LobbyPots() = default;

    void getLobbyPots();
    void getXpot();
    void ChangeTopSlide(int tab);
    void OpenTopSlide();
    void OpenEventSlide();
    engine::Routine countUpText(engine::Ref<engine::Text> text, std::int32_t from, std::int32_t to,
                                bool quickStart);
    engine::Routine countUpPotText(engine::Ref<engine::Text> text, std::int32_t from,
                                   std::int32_t to, int slot, bool quickStart);
    // Counts `text` up from `from` to `to` (countUpPotText with a slot,
    // countUpText without). One count-up per text: a running one is stopped
    // and the new one starts from the value the text shows.
    engine::RoutineHandle StartCountUp(engine::Ref<engine::Text> text, std::int32_t from,
                                       std::int32_t to, std::optional<int> slot, bool quickStart);
    // The guest's counters: the demonstration values, growing every second.
    void StartGuestCounters();
    // Ends them (and their count-ups still waiting) before the server's pots.
    void EndGuestCounters();

    // The pot push, for the whole client.
    static void onPotChanged(core::IncomingPacket& packet);

    // The face has stopped every routine of its parts.
    void RoutinesStopped() override { lobbyRoutines = {}; }

  private:
    // The running timed sequences: 0 the guest counters' growth, 1 the
    // guest board's, 3 the side area's tab rotation.
    std::array<engine::RoutineHandle, 4> lobbyRoutines{};
    void onLobbyPotsReply(core::IncomingPacket& packet);
    void onXpotReply(core::IncomingPacket& packet);
    void ApplyPotPush(core::IncomingPacket& packet);
    void ShowTopTab(int tab);
    engine::Routine TabRotation();
    engine::Routine GuestCounterGrowth();
    // The random wait before a count-up: 0.5 to 1 s with quickStart, else 0 to 3 s.
    static float CountUpWait(bool quickStart);
    engine::Routine CountUpSteps(engine::Ref<engine::Text> text, std::int32_t from, std::int32_t to,
                                 float wait);
    // A count-up; with a slot the final value is also the slot's.
    engine::Routine CountUp(engine::Ref<engine::Text> text, std::int32_t from, std::int32_t to,
                            std::optional<int> slot, float wait);

    struct RunningCountUp {
        engine::Ref<engine::Text> text;
        engine::RoutineHandle routine;
    };
    std::vector<engine::RoutineHandle> guest_count_ups_;
    std::vector<RunningCountUp> count_ups_;
};

}  // namespace lobby
