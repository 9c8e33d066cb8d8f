/*
 * Gives each object a table slot when it is built and takes the slot back when it is destroyed,
 * reusing freed indices last-in, first-out. Resolving an id compares its generation with the
 * slot's, so an old id stays dead after its slot is reused. Nothing here locks the table, so calls
 * must not overlap across threads.
 */
#include "engine/Object.h"

namespace engine {
namespace {

// Slot 0 is reserved so that a default ObjectId never resolves.
struct Slot {
    Object* object = nullptr;
    std::uint32_t generation = 1;
};

struct SlotTable {
    std::vector<Slot> slots{1};
    std::vector<std::uint32_t> free_list;
    std::size_t live = 0;
};

SlotTable& Table() {
    static SlotTable table;
    return table;
}

}  // namespace

Object::Object() {
    SlotTable& table = Table();
    std::uint32_t index;
    if (!table.free_list.empty()) {
        index = table.free_list.back();
        table.free_list.pop_back();
    } else {
        index = static_cast<std::uint32_t>(table.slots.size());
        table.slots.emplace_back();
    }
    table.slots[index].object = this;
    id_ = {index, table.slots[index].generation};
    ++table.live;
}

Object::~Object() {
    SlotTable& table = Table();
    Slot& slot = table.slots[id_.index];
    slot.object = nullptr;
    // An id {5, 1} stops matching once slot 5 moves to generation 2, though the next object may
    // take that slot as {5, 2}.
    ++slot.generation;
    table.free_list.push_back(id_.index);
    --table.live;
}

bool Object::IsAlive(ObjectId id) { return Resolve(id) != nullptr; }

Object* Object::Resolve(ObjectId id) {
    const SlotTable& table = Table();
    if (id.index == 0 || id.index >= table.slots.size()) return nullptr;
    const Slot& slot = table.slots[id.index];
    return slot.generation == id.generation ? slot.object : nullptr;
}

std::size_t Object::LiveCount() { return Table().live; }

}  // namespace engine
