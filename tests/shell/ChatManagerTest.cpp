#include "shell/ChatManager.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/Node.h"
#include "engine/TestWorld.h"

namespace shell {
namespace {

// At most one chat view stays open, whichever asks.
TEST(ChatManager, KeepsAtMostOneChatViewOpen) {
    engine::TestWorld t;
    engine::Node* box = t->CreateNode("ChatBox");
    engine::Node* tai_xiu = t->CreateNode("ChatTX");
    engine::Node* bau_cua = t->CreateNode("ChatFeast");
    auto* manager = t->CreateNode("Chats")->AddComponent<ChatManager>();
    manager->SetViews(box, tai_xiu, bau_cua);
    t.Step();

    struct Case {
        const char* kind;
        bool box, tai_xiu, bau_cua;  // shown after the call
    } cases[] = {
        {"chatBox", true, false, false},   // the shell opens its box itself
        {"taixiu", false, true, false},
        {"taixiu", false, false, false},   // a second press closes it
        {"baucua", false, false, true},
        {"taixiu", false, true, false},
        {"baucua", false, false, true},
        {"baucua", false, false, false},   // open: both close
        {"chatBox", true, false, false},
    };
    box->SetActive(true);
    tai_xiu->SetActive(true);
    bau_cua->SetActive(true);
    for (const auto& c : cases) {
        SCOPED_TRACE(c.kind);
        if (std::string(c.kind) == "chatBox") box->SetActive(true);
        manager->OpenChat(c.kind);
        EXPECT_EQ(box->ActiveSelf(), c.box);
        EXPECT_EQ(tai_xiu->ActiveSelf(), c.tai_xiu);
        EXPECT_EQ(bau_cua->ActiveSelf(), c.bau_cua);
    }
}

}  // namespace
}  // namespace shell
