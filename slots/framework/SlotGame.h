#pragma once

// The game logic of a full-screen slot, on the casino games' request
// pattern (MiniGame): the slot names its commands, writes its payloads and
// reads its replies in hooks; every request is sent the one way MiniGame
// sends them (the command's id, the payload hook, core::Request with the
// reply hook and the failure hook).
//
// What a full-screen slot adds: its start step first initialises (InitGame:
// the game-info record, the session handlers) and then joins (the join
// command); the screen reads what InitGame made in its own start, so the
// game logic's component comes first on the scene's root. The join command
// is sent a second time by ShowTutorial, whose reply the slot reads for
// another purpose (its prize table). A spin's reply is raised on
// receiveSpinEvent as the kit's checked outcome.
//
//   class FishGameController : public SlotGame {
//       std::string_view JoinGameCommand() const override { return "69C.GET_INFO"; }
//       void JoinGameHandler(core::IncomingPacket& reply) override { ... bet levels ... }
//       void OnResult(core::IncomingPacket& reply) override { ... receiveSpinEvent.Invoke(outcome); }
//   };

#include <string_view>

#include "core/IncomingPacket.h"
#include "core/OutgoingPacket.h"
#include "engine/Event.h"
#include "slots/framework/MiniGame.h"
#include "slots/framework/Presentation.h"

namespace slots {

class SlotGame : public MiniGame {
  public:
    virtual std::string_view GetInfoDetailCommand() const { return {}; }

    // The join command again; its reply goes to OnShowTutorial.
    void ShowTutorial();
    void GetInfoDetail();

    // A spin's outcome, read and checked by the slot.
    engine::Event<const kit::SpinOutcome&> receiveSpinEvent;

  protected:
    // Joining waits for the start step, after InitGame.
    void OnEnable() override {}
    void Start() override;

    virtual void OnShowTutorial(core::IncomingPacket&) {}
    virtual void FillGetInfoDetail(core::OutgoingPacket&) {}
    virtual void OnGetInfoDetail(core::IncomingPacket&) {}
};

}  // namespace slots
