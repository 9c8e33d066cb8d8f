#pragma once

// The table's states, as the server describes them in the first section of
// every table snapshot, plus the client's own two.
//
// The section: int8 n; n states, each int8 id, ASCII name, int8 kind, int8 m
// and m buttons (int8 group, ASCII command, UTF-16 label, int8 flagA, int8
// flagB); then one int8, the server's state id. A button flag is set only
// by the byte 1.
//
//   TableStates states;
//   states.Read(packet);                       // throws PacketError when cut short
//   if (const TableState* s = states.ById(id)) ...
//
// The client's states "waitStart" (id 0, one START button) and "viewTable"
// (id 1) are added after the server's at every section and take those ids
// and names over: the server is not expected to use them, and the client's
// meaning of them holds when it does.

#include <cstdint>
#include <map>
#include <string>
#include <utility>
#include <vector>

namespace core {
class IncomingPacket;
}

namespace tables {

struct StateButton {
    std::int32_t group = 0;
    std::string command;
    std::string label;
    bool flagA = false;
    bool flagB = false;
    bool fromServer = true;
};

struct TableState {
    std::int32_t id = 0;
    std::string name;
    // 1: a single card action carries one int8; any other kind a byte list.
    std::int32_t kind = 0;
    std::vector<StateButton> buttons;
    // The buttons by group, groups in the order they first occur.
    std::vector<std::pair<std::int32_t, std::vector<StateButton>>> groups;
};

class TableStates {
  public:
    static constexpr std::int32_t kWaitStartId = 0;
    static constexpr std::int32_t kViewTableId = 1;

    // Replaces every state by the section at the reader. Reads the whole
    // section before anything changes, so a section cut short (PacketError)
    // leaves the states as they were.
    void Read(core::IncomingPacket& packet);

    // Null for an id or name that names no state.
    const TableState* ById(std::int32_t id) const;
    const TableState* ByName(const std::string& name) const;
    std::size_t Size() const { return by_id_.size(); }
    std::int32_t ServerStateId() const { return server_state_id_; }

    // Reads the same layout and keeps nothing (the Man board).
    static void Skip(core::IncomingPacket& packet);

  private:
    std::map<std::int32_t, TableState> by_id_;
    std::map<std::string, std::int32_t> id_by_name_;
    std::int32_t server_state_id_ = 0;
};

}  // namespace tables
