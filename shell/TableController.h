#pragma once

// The seam between the shell (and the lobby's balance push) and the table
// screens.
//
// Every card-table and Xoc Dia controller implements TableController and
// registers itself, under the game code it plays, while its scene is loaded:
//
//   class XocDiaControler : public engine::Behaviour, public shell::TableController {
//     protected:
//       void Awake() override { RegisterTable("xocdia"); }
//       ...
//   };
//
// The registration ends by itself when the controller is destroyed (or when
// it calls UnregisterTable). The shell and the lobby never name the table
// classes; they ask TableControllers for the live controllers of a game code:
//
//   - LoadingControl::notEnoughChip marks the live tables of the current game
//     code to leave after the match (RegisterToQuit), for the codes that have
//     that rule;
//   - the lobby's balance push calls balanceChanged on them;
//   - the chat box's table messages call showChatPanels on them.
//
// Several controllers may serve one game code (the Tien Len table has the
// table template and the Tien Len controller, "1"); each is called, in the
// order they registered.

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/Event.h"
#include "engine/Hook.h"

namespace shell {

class TableController {
  public:
    TableController() = default;
    TableController(const TableController&) = delete;
    TableController& operator=(const TableController&) = delete;
    virtual ~TableController();

    // The player's registration to leave the table when the current match ends.
    bool regQuit = false;

    // Asked by the shell when the player cannot afford the next match: sets
    // regQuit. A controller with a flag of its own (the Tien Len
    // controller's regToQuit) sets that too.
    virtual void RegisterToQuit() { regQuit = true; }

    // A balance push for the server slot `slot` while this table is open.
    // Never throws out: a failure inside is the controller's to handle.
    virtual void balanceChanged(std::int32_t slot, std::int64_t gold, std::int64_t man) = 0;

    // A table chat line from `sender`: a quick message (no picture) or an
    // emoticon (`picture` names its sprite, `emoticon` its code). Returns
    // nothing and never fails; does nothing when the sender has no seat.
    virtual void showChatPanels(const std::string& sender, const std::string& text,
                                const std::string& emoticon,
                                const std::optional<std::string>& picture) = 0;

    // The game code this controller registered under ("" when not registered).
    const std::string& TableGameCode() const { return game_code_; }

  protected:
    // Makes this controller reachable under `game_code` (once; a second call
    // moves it to the new code).
    void RegisterTable(std::string game_code);
    void UnregisterTable();

  private:
    std::string game_code_;
    // Ends with the controller: the registry never holds one that has gone.
    engine::Registration registration_;
};

// The live table controllers. Main thread only, like every screen.
class TableControllers {
  public:
    TableControllers() = delete;

    // The controllers registered under `game_code`, in registration order.
    static std::vector<TableController*> ForGame(std::string_view game_code);
    // Every registered controller.
    static std::size_t Count();
    // Raised when the first controller registers (true: a table is open) and
    // when the last one goes (false). The shell's floating windows that must
    // not cover a table listen here.
    static engine::Event<bool>& TableOpenChanged();

    // The balance push of the lobby: balanceChanged on every live controller
    // of `game_code`. Returns how many were called.
    static int BalanceChanged(std::string_view game_code, std::int32_t slot, std::int64_t gold,
                              std::int64_t man);
    // A table chat line: showChatPanels on every live controller of
    // `game_code`. Returns how many were called.
    static int ShowChatPanels(std::string_view game_code, const std::string& sender,
                              const std::string& text, const std::string& emoticon,
                              const std::optional<std::string>& picture);

  private:
    friend class TableController;
    // Each live controller's registration adds it to the list handed round.
    static engine::Hook<std::vector<TableController*>&>& Live();
    static std::vector<TableController*> All();
};

}  // namespace shell
