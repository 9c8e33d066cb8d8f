/*
 * Switches between three chat views: each OpenChat call hides the views that must give way, and
 * the two floating chats toggle according to whether they are on screen when the call comes.
 */
#include "shell/ChatManager.h"

#include "engine/Binder.h"
#include "engine/Node.h"

namespace shell {

namespace {

void Show(engine::Node* view, bool shown) {
    if (view) view->SetActive(shown);
}

bool Shown(const engine::Node* view) {
    return view && view->ActiveInHierarchy();
}

}  // namespace

void ChatManager::Bind(engine::Binder& b) {
    b.Ref("chatBox", chatBox);
    b.Ref("chatTX", chatTX);
    b.Ref("chatFeast", chatFeast);
    b.Operation("OpenChat", &ChatManager::OpenChat);
}

void ChatManager::Awake() {
    if (!ClaimSingleton(instance)) return;
}

void ChatManager::OpenChat(const std::string& kind) {
    if (kind == "chatBox") {
        Show(chatFeast.Get(), false);
        Show(chatTX.Get(), false);
    } else if (kind == "taixiu") {
        Show(chatBox.Get(), false);
        Show(chatFeast.Get(), false);
        Show(chatTX.Get(), !Shown(chatTX.Get()));
    } else {
        Show(chatBox.Get(), false);
        // Read before chatFeast is set, so a second call with the same kind closes it; a view
        // under an inactive parent counts as closed.
        const bool open = !Shown(chatFeast.Get());
        Show(chatTX.Get(), false);
        Show(chatFeast.Get(), open);
    }
}

}  // namespace shell
