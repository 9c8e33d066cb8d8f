/*
 * Turns a received frame into a rule lookup, an optional reply and a run of actions, sent out
 * through the Link. Opened and Received both end in Run, which starts a Sequence; rule replies and
 * Push actions share SendBuilt. A Sequence returns at a wait and is called back by the link, so
 * several can be under way on one connection, sharing answering_ and the link.
 */
#include "tools/peer/Conversation.h"

#include <exception>

#include "engine/Log.h"

namespace peer {

// Runs one action sequence; a wait holds back only the rest of its own
// sequence.
struct Conversation::Sequence : std::enable_shared_from_this<Sequence> {
    Sequence(Conversation& owner_in, const std::vector<Action>& actions_in)
        : owner(owner_in), actions(actions_in) {}

    void Step() {
        // Ended is asked again before each action, so a drop cuts off the rest. next moves on
        // before the action runs, which lets Step resume after a wait: with Push, Wait, Push the
        // first call returns with next at 2 and the second sends the last Push.
        while (next < actions.size() && !owner.link_.Ended()) {
            const Action& action = actions[next++];
            switch (action.kind) {
                case Action::Kind::Wait:
                    // The link outlives the wait, and the conversation with it.
                    owner.link_.After(action.seconds,
                                      [self = shared_from_this()] { self->Step(); });
                    return;
                case Action::Kind::Push:
                    owner.SendBuilt(action.command, std::nullopt, action.fields, action.repeat);
                    break;
                case Action::Kind::Raw:
                    owner.link_.SendFrame(action.raw);
                    break;
                case Action::Kind::Drop:
                    owner.link_.Drop();
                    break;
                case Action::Kind::Close:
                    owner.link_.Close(action.close_code, action.reason);
                    break;
                case Action::Kind::StopAnswering:
                    // Silences only the rules in Received; sequences already running keep sending.
                    owner.answering_ = false;
                    break;
            }
        }
    }

    Conversation& owner;
    std::vector<Action> actions;
    std::size_t next = 0;
};

void Conversation::Opened() {
    Run(responder_.OnConnect());
}

void Conversation::Received(const Bytes& frame) {
    if (!answering_ || link_.Ended()) return;
    if (frame.size() < 2) {
        engine::Log::Warning("peer: a frame of " + std::to_string(frame.size()) +
                             " byte(s) has no command id; not answered");
        return;
    }
    const Rule* rule = responder_.FindRule(frame);
    if (!rule) return;
    // The reply is handed to the link before the rule's actions, so a Drop or Close among them
    // comes after it.
    if (rule->reply) SendBuilt(rule->command, rule->reply->status, rule->reply->fields);
    Run(rule->then);
}

void Conversation::Run(const std::vector<Action>& actions) {
    if (actions.empty()) return;
    std::make_shared<Sequence>(*this, actions)->Step();
}

void Conversation::SendBuilt(const std::string& command, std::optional<int> status,
                             const std::vector<Field>& fields, std::size_t times) {
    try {
        link_.SendFrame(responder_.BuildFrame(command, status, fields), times);
    } catch (const std::exception& failure) {
        // Logged and swallowed here, so a sequence goes on with its next action.
        engine::Log::Error("peer: cannot build the " + command + " frame: " + failure.what() +
                           "; fix the scenario");
    }
}

}  // namespace peer
