#pragma once

// The small casino games' template: a game names its commands and writes
// its payloads; the template sends every request in one pattern (the
// command's id, the payload hook's fields, core::Request with the reply
// hook and a failure hook) and hands each reply to the game's hook. A play's
// reply is read and checked by the game's own codec into the game's own
// result struct, which the game hands to its screens (an event of its own,
// or a call on its panel); a collect ("show-up") reply's total is raised on
// showUpResultEvent.
//
//   class BlackRed : public MiniGame {
//       std::string_view GameCode() const override { return "redblack"; }
//       std::string_view PlayGameCommand() const override { return "REDBLACK.START"; }
//       void FillBetData(core::OutgoingPacket& packet) override { ... }
//       void OnResult(core::IncomingPacket& reply) override {
//           receiveResultEvent.Invoke(ReadPickReply(reply));  // a RedBlackPick
//       }
//       engine::Event<const RedBlackPick&> receiveResultEvent;
//   };
//
// A game without a join command sends nothing when it becomes active. Every
// request ends in its reply hook or, when it is refused, lost or unanswered,
// in OnRequestFailed, so a game that locks itself for a request always
// unlocks.

#include <cstdint>
#include <string_view>

#include "core/IncomingPacket.h"
#include "core/OutgoingPacket.h"
#include "core/ServerConnection.h"
#include "engine/Component.h"
#include "engine/Event.h"

namespace slots {

class MiniGame : public engine::Behaviour {
  public:
    virtual std::string_view GameCode() const = 0;
    virtual std::string_view JoinGameCommand() const { return {}; }
    virtual std::string_view PlayGameCommand() const { return {}; }
    virtual std::string_view ShowHistoryCommand() const { return {}; }
    virtual std::string_view ShowGloryBoardCommand() const { return {}; }
    virtual std::string_view FinishGameTurnCommand() const { return {}; }

    void OnJoinGame(std::string_view command);
    void Play();
    virtual void ShowHistory();
    void ShowGloryBoard();
    void FinishGameTurn();
    void CloseGame() { OnQuitGame(); }

    engine::Event<std::int64_t> showUpResultEvent;

  protected:
    void OnEnable() override;
    void Start() override { InitGame(); }

    virtual void InitGame() {}
    virtual void OnQuitGame() {}
    virtual void FillBetData(core::OutgoingPacket&) {}
    virtual void FillHistoryRequestData(core::OutgoingPacket&) {}
    virtual void FillFinishTurnData(core::OutgoingPacket&) {}
    virtual void JoinGameHandler(core::IncomingPacket&) {}
    virtual void OnResult(core::IncomingPacket&) {}
    virtual void OnShowHistory(core::IncomingPacket&) {}
    virtual void OnShowGloryBoard(core::IncomingPacket&) {}
    virtual void OnGameTurnFinish(core::IncomingPacket&) {}
    virtual void OnRequestFailed(const core::RequestFailure&) {}
    // A play refused, lost or unanswered (a game that locks for a play
    // unlocks here); by default as any other request.
    virtual void OnPlayFailed(const core::RequestFailure& failure) { OnRequestFailed(failure); }

    // The history request sent under another command than ShowHistoryCommand.
    void SendHistory(std::string_view command);

    // The template's request pattern for any other command of the game.
    template <typename Reply>
    bool Send(std::string_view command, void (MiniGame::*fill)(core::OutgoingPacket&),
              Reply reply) {
        return Send(command, fill, reply, [](MiniGame& game, const core::RequestFailure& failure) {
            game.OnRequestFailed(failure);
        });
    }
    template <typename Reply, typename Failure>
    bool Send(std::string_view command, void (MiniGame::*fill)(core::OutgoingPacket&), Reply reply,
              Failure failed) {
        if (command.empty()) return false;
        core::OutgoingPacket packet(command);
        packet.WriteCommand();
        if (fill) (this->*fill)(packet);
        return core::Request(*this, packet, reply, failed);
    }
};

}  // namespace slots
