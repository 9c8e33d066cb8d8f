/*
 * Turns the states section of a snapshot into two maps, one from id to state and one from name to
 * id. Read parses into a local list, appends the client's two states and only then replaces the
 * maps; as later entries win, the client's states come last. ByName goes through the id map, so
 * the two maps must agree. The pointers that the lookups return point into that map and do not
 * outlive the next Read.
 */
#include "tables/TableStates.h"

#include "core/IncomingPacket.h"
#include "engine/Log.h"

namespace tables {

namespace {

std::vector<TableState> ReadServerStates(core::IncomingPacket& packet, std::int32_t& server_id) {
    std::vector<TableState> states;
    const std::int32_t count = packet.ReadByte();
    for (std::int32_t i = 0; i < count; ++i) {
        TableState state;
        state.id = packet.ReadByte();
        state.name = packet.ReadString();
        state.kind = packet.ReadByte();
        const std::int32_t buttons = packet.ReadByte();
        for (std::int32_t b = 0; b < buttons; ++b) {
            StateButton button;
            button.group = packet.ReadByte();
            button.command = packet.ReadString();
            button.label = packet.ReadUnicodeString();
            button.flagA = packet.ReadByte() == 1;
            button.flagB = packet.ReadByte() == 1;
            state.buttons.push_back(std::move(button));
        }
        states.push_back(std::move(state));
    }
    server_id = packet.ReadByte();
    return states;
}

TableState ClientState(std::int32_t id, std::string name, std::vector<StateButton> buttons) {
    TableState state;
    state.id = id;
    state.name = std::move(name);
    state.kind = 1;
    state.buttons = std::move(buttons);
    return state;
}

// Collects the buttons by group in order of first appearance: buttons of groups 2, 0, 2 give group
// 2 with two buttons, then group 0 with one.
void GroupButtons(TableState& state) {
    state.groups.clear();
    for (const StateButton& button : state.buttons) {
        auto group = state.groups.begin();
        while (group != state.groups.end() && group->first != button.group) ++group;
        if (group == state.groups.end()) {
            state.groups.emplace_back(button.group, std::vector<StateButton>{});
            // emplace_back may move the vector's storage, which invalidates the old iterator, so
            // it is fetched again.
            group = std::prev(state.groups.end());
        }
        group->second.push_back(button);
    }
}

}  // namespace

void TableStates::Read(core::IncomingPacket& packet) {
    // Read first; a short section throws here and nothing has changed.
    std::int32_t server_id = 0;
    std::vector<TableState> states = ReadServerStates(packet, server_id);

    StateButton start;
    start.group = 0;
    start.command = "START";
    start.label = "Bắt đầu";
    start.fromServer = false;
    states.push_back(ClientState(kWaitStartId, "waitStart", {start}));
    states.push_back(ClientState(kViewTableId, "viewTable", {}));

    by_id_.clear();
    id_by_name_.clear();
    // Kept as sent, without a check that a state has this id, so ById may return null for it.
    server_state_id_ = server_id;
    for (TableState& state : states) {
        if (by_id_.contains(state.id) || id_by_name_.contains(state.name)) {
            engine::Log::Warning("Table states: state " + std::to_string(state.id) + " \"" +
                                 state.name + "\" is listed twice; the later one is kept");
            // The new state can clash with two old ones. If the server sent 5 "waitStart" and 0
            // "a", the client's 0 "waitStart" removes state 5 by its name and the name "a" by its
            // id; otherwise "a" would still lead to state 0.
            if (auto old = id_by_name_.find(state.name); old != id_by_name_.end()) {
                by_id_.erase(old->second);
            }
            if (auto old = by_id_.find(state.id); old != by_id_.end()) {
                id_by_name_.erase(old->second.name);
            }
        }
        GroupButtons(state);
        // Has to come before the move below, after which state.name can no longer be relied on.
        id_by_name_[state.name] = state.id;
        const std::int32_t id = state.id;
        by_id_[id] = std::move(state);
    }
}

const TableState* TableStates::ById(std::int32_t id) const {
    auto found = by_id_.find(id);
    return found == by_id_.end() ? nullptr : &found->second;
}

const TableState* TableStates::ByName(const std::string& name) const {
    auto found = id_by_name_.find(name);
    return found == id_by_name_.end() ? nullptr : ById(found->second);
}

void TableStates::Skip(core::IncomingPacket& packet) {
    std::int32_t server_id = 0;
    // Parsing and discarding leaves the reader just past the section, ready for the next one.
    ReadServerStates(packet, server_id);
}

}  // namespace tables
