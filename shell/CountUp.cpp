#include "shell/CountUp.h"

#include <map>

#include "engine/Component.h"
#include "engine/ui/Text.h"

namespace shell {

namespace {

struct Entry {
    std::uint64_t token = 0;
    engine::Ref<engine::Component> owner;
    engine::RoutineHandle routine;
    std::int64_t shown = 0;
    bool attached = false;

    bool Running() const {
        engine::Component* component = owner.Get();
        return attached && component && component->IsRunning(routine);
    }
};

std::uint64_t Key(const engine::Text* text) {
    const engine::ObjectId id = text->Id();
    return (static_cast<std::uint64_t>(id.generation) << 32) | id.index;
}

// Everything here runs on the main thread, like every routine.
std::map<std::uint64_t, Entry>& Entries() {
    static std::map<std::uint64_t, Entry> entries;
    return entries;
}

std::uint64_t g_last_token = 0;

Entry* FindToken(std::uint64_t token) {
    for (auto& [key, entry] : Entries()) {
        if (entry.token == token) return &entry;
    }
    return nullptr;
}

}  // namespace

TextCountUps::Start TextCountUps::Begin(const engine::Text* text, std::int64_t from) {
    auto& entries = Entries();
    // Entries whose routine ended without saying so (its owner went away).
    std::erase_if(entries,
                  [](const auto& item) { return item.second.attached && !item.second.Running(); });
    Start start{++g_last_token, from};
    if (!text) return start;
    const std::uint64_t key = Key(text);
    if (auto it = entries.find(key); it != entries.end()) {
        Entry& running = it->second;
        if (running.Running()) {
            start.from = running.shown;
            running.owner->StopRoutine(running.routine);
        }
        entries.erase(it);
    }
    Entry entry;
    entry.token = start.token;
    entry.shown = start.from;
    entries.emplace(key, entry);
    return start;
}

void TextCountUps::Attach(std::uint64_t token, engine::Component* owner,
                          engine::RoutineHandle routine) {
    Entry* entry = FindToken(token);
    if (!entry) return;  // it ended before its first wait
    entry->owner = owner;
    entry->routine = routine;
    entry->attached = true;
}

void TextCountUps::Shown(std::uint64_t token, std::int64_t shown) {
    if (Entry* entry = FindToken(token)) entry->shown = shown;
}

void TextCountUps::End(std::uint64_t token) {
    std::erase_if(Entries(), [token](const auto& item) { return item.second.token == token; });
}

bool TextCountUps::IsCounting(const engine::Text* text) {
    if (!text) return false;
    auto it = Entries().find(Key(text));
    return it != Entries().end() && (it->second.Running() || !it->second.attached);
}

}  // namespace shell
