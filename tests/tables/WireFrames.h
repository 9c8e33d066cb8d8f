#pragma once

// Frames as the game server writes them, for the table tests: a field
// writer, and a builder of the table snapshot (GET_TABLE_DATA_EX reply)
// section by section. A framework message is written by its frame writer
// (tables/TableFrames.h), the one the peer uses too:
//
//   Push(Fields().Written([&](auto& p) { WriteSlotChange(p, entry); }).Push("SLOT_IN_TABLE_CHANGED"));
//
//   Snapshot snap;
//   snap.State(5, "turn", 0).Me(0).Playing().Player(0, "demo", 5000)
//       .Player(1, "lan", 1200, /*owner=*/true).Turn(0, 20, 0).Current(5);
//   snap.board.Byte(1).Byte(0).Byte(1).Byte(1).Byte(-1).Cards({0, 13, 26});
//   server.Reply(snap.Frame());

#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "core/IncomingPacket.h"
#include "core/OutgoingPacket.h"
#include "tables/TableFrames.h"
#include "tests/core/WireFields.h"

namespace tables::test {

// A body written field by field: the tests' one frame writer.
using core::test::Fields;

struct Button {
    std::int32_t group = 0;
    std::string command = "FIRE";
    std::string label = "Đánh";
    std::int32_t flagA = 1;
    std::int32_t flagB = 0;
};

// The four sections of a table snapshot. Sections left alone are empty:
// no states, a watcher at an idle table with nobody seated, no turn,
// state 1, no match points, no board entries.
class Snapshot {
  public:
    Snapshot& State(std::int32_t id, const std::string& name, std::int32_t kind,
                    const std::vector<Button>& buttons = {}) {
        ++state_count_;
        states_.Byte(id).String(name).Byte(kind).Byte(static_cast<std::int32_t>(buttons.size()));
        for (const Button& b : buttons) {
            states_.Byte(b.group).String(b.command).Unicode(b.label).Byte(b.flagA).Byte(b.flagB);
        }
        return *this;
    }
    Snapshot& ServerState(std::int32_t id) {
        server_state_ = id;
        return *this;
    }
    Snapshot& Me(std::int32_t slot) {
        my_slot_ = slot;
        return *this;
    }
    Snapshot& Playing(bool on = true) {
        playing_ = on;
        return *this;
    }
    // The entries carry the third amount (the Man, Chan and betting tables'
    // layout), whichever order the sections are built in.
    Snapshot& ThirdAmounts(bool on = true) {
        third_amounts_ = on;
        return *this;
    }
    // A table-data entry; `third_amount` for the tables whose entries carry it.
    Snapshot& Player(std::int32_t slot, const std::string& nick, std::int64_t chip,
                     bool owner = false, std::int64_t user_id = 0, bool third_amount = false) {
        PlayerEntry entry;
        entry.slot = slot;
        entry.userId = user_id ? user_id : 1000 + slot;
        entry.nick = nick;
        entry.avatarNumber = 3;
        entry.chip = chip;
        entry.man = chip / 10;
        entry.owner = owner;
        players_.emplace_back(entry, third_amount);
        return *this;
    }
    Snapshot& Turn(std::int32_t slot, std::int32_t duration, std::int32_t elapsed) {
        turn_[0] = slot;
        turn_[1] = duration;
        turn_[2] = elapsed;
        return *this;
    }
    Snapshot& Current(std::int32_t state_id) {
        current_ = state_id;
        return *this;
    }
    Snapshot& Points(std::int32_t slot, std::int32_t points) {
        ++point_count_;
        points_.Byte(slot).Int32(points);
        return *this;
    }
    // The board-data section, written by the test in the game's layout.
    Fields board;

    // Sections, each on its own.
    Fields StateSection() const {
        Fields f;
        f.Byte(state_count_).Append(states_).Byte(server_state_);
        return f;
    }
    Fields TableSection() const {
        Fields f;
        f.Byte(my_slot_).Byte(playing_ ? 1 : 0).Byte(static_cast<std::int32_t>(players_.size()));
        for (const auto& [entry, third] : players_) {
            f.Written([&](core::OutgoingPacket& p) { WriteTableEntry(p, entry, third || third_amounts_); });
        }
        f.Byte(turn_[0]).Int16(turn_[1]).Int16(turn_[2]).Byte(current_);
        return f;
    }
    Fields PointSection() const {
        Fields f;
        f.Byte(point_count_).Append(points_);
        return f;
    }
    Fields Body() const {
        Fields f;
        f.Append(StateSection()).Append(TableSection()).Append(PointSection()).Append(board);
        return f;
    }
    // The GET_TABLE_DATA_EX reply.
    std::vector<std::uint8_t> Frame() const { return Body().Reply("GET_TABLE_DATA_EX"); }

  private:
    Fields states_;
    std::int32_t state_count_ = 0;
    std::int32_t server_state_ = 0;
    std::int32_t my_slot_ = -1;
    bool playing_ = false;
    std::vector<std::pair<PlayerEntry, bool>> players_;
    bool third_amounts_ = false;
    std::int32_t turn_[3] = {-1, 0, 0};
    std::int32_t current_ = 1;
    Fields points_;
    std::int32_t point_count_ = 0;
};

}  // namespace tables::test
