#pragma once

// ChatManager: keeps at most one of the three chat views open: the shell's
// chat box, the chat beside the Tai Xiu window and the chat beside the Bau
// Cua window. The shell calls OpenChat("chatBox") when it opens its box; the
// floating windows' chat buttons call it with "taixiu" or their own kind. A
// view the layout leaves out is skipped.

#include <string>

#include "engine/Component.h"
#include "engine/Node.h"
#include "engine/Object.h"

namespace engine {
class Binder;
class Node;
}  // namespace engine

namespace shell {

class ChatManager final : public engine::Component {
    ENGINE_COMPONENT(ChatManager)
  public:
    static inline engine::Ref<ChatManager> instance;

    // "chatBox": the two floating chats close (the shell opens its box).
    // "taixiu": the box and the Bau Cua chat close, the Tai Xiu chat toggles.
    // Any other kind: the box closes; the Bau Cua chat opens (the Tai Xiu one
    // closing) unless it is open, then both close.
    void OpenChat(const std::string& kind);
    // The three views, for a switcher made in code (the layout binds them).
    void SetViews(engine::Node* box, engine::Node* tai_xiu, engine::Node* bau_cua) {
        chatBox = box;
        chatTX = tai_xiu;
        chatFeast = bau_cua;
    }

    void Bind(engine::Binder& b) override;

  protected:
    void Awake() override;

  private:
    engine::Ref<engine::Node> chatBox;
    engine::Ref<engine::Node> chatTX;
    engine::Ref<engine::Node> chatFeast;
};

}  // namespace shell
