#pragma once

// The small casino games' template: a game names its commands and writes
// its payloads; the template sends every request in one pattern (the
// command's id, the payload hook's fields, core::Request with the reply
// hook and a failure hook) and hands each reply to the game's hook. A play's
// reply becomes a result table raised on receiveResultEvent; a collect
// ("show-up") reply's total is raised on showUpResultEvent.
//
//   class BlackRed : public MiniGame {
//       std::string_view GameCode() const override { return "redblack"; }
//       std::string_view PlayGameCommand() const override { return "REDBLACK.START"; }
//       void FillBetData(core::OutgoingPacket& packet) override { ... }
//       void OnResult(core::IncomingPacket& reply) override { ... receiveResultEvent.Invoke(table);
//       }
//   };
//
// A game without a join command sends nothing when it becomes active. Every
// request ends in its reply hook or, when it is refused, lost or unanswered,
// in OnRequestFailed, so a game that locks itself for a request always
// unlocks.

#include <cstdint>
#include <map>
#include <string>
#include <string_view>
#include <variant>

#include "core/IncomingPacket.h"
#include "core/OutgoingPacket.h"
#include "core/ServerConnection.h"
#include "engine/Component.h"
#include "engine/Event.h"

namespace slots {

using ResultValue = std::variant<std::int64_t, std::string, bool>;
using ResultTable = std::map<std::string, ResultValue, std::less<>>;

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

    engine::Event<const ResultTable&> receiveResultEvent;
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

// A value of a result table, or `fallback` when the key is missing or holds another kind.
template <typename T>
T ResultOf(const ResultTable& table, std::string_view key, T fallback) {
    const auto found = table.find(key);
    if (found == table.end()) return fallback;
    if (const T* value = std::get_if<T>(&found->second)) return *value;
    return fallback;
}

}  // namespace slots
