#pragma once

// ChatControl: the world chat panel of the lobby (prefab "WorldChat"), the
// general channel as a scrolling list with an input line. The lobby's chat
// button shows it (the shell's mini-game launcher hides meanwhile). Each
// showing loads the latest 80 lines; while it is shown, world lines pushed
// by the server (BROADCAST of type 0, handed on by the lobby's standing
// handler through LobbyHooks::WorldChatLine) join the bottom. At most 100
// rows: the oldest goes first.
//
// Rows are the client's own mark-up around the sender's name (yellow
// brackets for the administration, lime for the player's own lines, aqua
// for others); names and lines are shown as plain text (shell/ChatRules.h).
//
// Layout: "ipf" (the input), "txt" (the row template), "scr" (the list).
// Buttons call DoAction with "Close" or "Send"; the lobby's chat button Show.

#include <string>
#include <vector>

#include "core/IncomingPacket.h"
#include "engine/Component.h"
#include "engine/Hook.h"
#include "engine/Object.h"
#include "engine/Routine.h"

namespace engine {
class Binder;
class InputField;
class Node;
class ScrollRect;
class Text;
}  // namespace engine

namespace lobby {

class ChatControl final : public engine::Behaviour {
    ENGINE_COMPONENT(ChatControl)
  public:
    static constexpr int kMaxRows = 100;

    // The lobby's chat button: shows the panel for a signed-in player.
    void Show();
    void DoAction(const std::string& action);
    void ScrollChange() {}

    const std::vector<engine::Ref<engine::Node>>& Rows() const { return rows; }

    void Bind(engine::Binder& b) override;

  protected:
    void OnEnable() override;

  private:
    void LoadHistory(bool clear);
    void OnLoadReply(core::IncomingPacket& reply, bool clear);
    void OnWorldLine(const std::string& sender, const std::string& text);
    engine::Node* AddRow(const std::string& sender, const std::string& text);
    void RestartScroll();
    engine::Routine ScrollToBottom();

    engine::Ref<engine::InputField> ipf;
    engine::Ref<engine::Text> txt;
    engine::Ref<engine::ScrollRect> scr;

    std::vector<engine::Ref<engine::Node>> rows;
    int loadedCount = 0;
    engine::RoutineHandle scrollRoutine;
    engine::Registration world_lines_;
};

}  // namespace lobby
