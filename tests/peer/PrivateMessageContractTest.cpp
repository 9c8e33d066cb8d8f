// The peer's scenarios speak the private-message commands as the client's
// codec (core/PrivateMessages.h) reads them: every PM reply and push a
// scenario sends is read whole by the codec's reader of its kind, PM.SUBS
// and PM.CREATE are answered with the status byte alone, and a scenario that
// serves the mailbox's or the chat box's lists also answers PM.SUBS, so the
// wait it starts ends.

#include <gtest/gtest.h>

#include <filesystem>
#include <set>
#include <string>
#include <vector>

#include "core/IncomingPacket.h"
#include "core/PrivateMessages.h"
#include "tools/peer/Responder.h"
#include "tools/peer/Scenario.h"

namespace peer {
namespace {

// The PM.LIST kind a rule answers: its first match field; -1 without one.
int ListKindOf(const Rule& rule) {
    if (rule.match.empty() || rule.match.front().kind != Field::Kind::Byte) return -1;
    return static_cast<int>(rule.match.front().number);
}

// Reads a PM.LIST reply of that kind with the codec; the reader must use
// every byte. Kind 1 is the probe whose reply nobody reads.
void ExpectListReadsWhole(int kind, core::IncomingPacket reply) {
    ASSERT_EQ(reply.ReadByte(), 0) << "status";
    switch (kind) {
        case 4: ASSERT_TRUE(core::ReadSystemMailPage(reply).has_value()); break;
        case 3: ASSERT_TRUE(core::ReadConversation(reply).has_value()); break;
        case 0:
        case 2:
        case 5: ASSERT_TRUE(core::ReadMailRows(reply).has_value()); break;
        default: return;
    }
    EXPECT_EQ(reply.Remaining(), 0u) << "bytes the codec does not read";
}

TEST(PrivateMessageContractTest, EveryScenarioSpeaksTheCodecsLayouts) {
    int checked = 0;
    for (const auto& entry : std::filesystem::directory_iterator(ScenarioDir())) {
        if (entry.path().extension() != ".json") continue;
        SCOPED_TRACE(entry.path().filename().string());
        const Scenario scenario = Scenario::FromFile(entry.path());
        Responder responder(scenario, "127.0.0.1");
        bool serves_lists = false;
        bool answers_subscribe = false;
        for (const Rule& rule : scenario.rules) {
            if (rule.command.rfind("PM.", 0) != 0) continue;
            SCOPED_TRACE(rule.command);
            for (const Action& action : rule.then) {
                if (action.kind != Action::Kind::Push || action.command != "PM.CREATE") continue;
                core::IncomingPacket push(responder.BuildFrame(action.command, std::nullopt, action.fields));
                EXPECT_TRUE(core::ReadLiveMail(push).has_value());
                EXPECT_EQ(push.Remaining(), 0u);
                ++checked;
            }
            if (!rule.reply || rule.reply->status != 0) continue;
            const std::vector<std::uint8_t> reply =
                responder.BuildFrame(rule.command, rule.reply->status, rule.reply->fields);
            if (rule.command == "PM.LIST") {
                const int kind = ListKindOf(rule);
                serves_lists = serves_lists || kind == 2 || kind == 4;
                ExpectListReadsWhole(kind, core::IncomingPacket(reply));
            } else {
                if (rule.command == "PM.SUBS") answers_subscribe = true;
                EXPECT_EQ(reply, core::StatusOnlyReply(rule.command.c_str()));
            }
            ++checked;
        }
        if (serves_lists) {
            EXPECT_TRUE(answers_subscribe) << "the mailbox waits for the answer of PM.SUBS";
        }
    }
    EXPECT_GT(checked, 0);
}

}  // namespace
}  // namespace peer
