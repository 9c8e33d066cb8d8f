#pragma once

// Named slots of a layout list. A controller whose layout fills a numbered
// list (`std::vector<Ref<T>>` bound with Binder::List) names every slot it
// uses in one table, each with the slot's number as its value:
//
//   #define SHELL_TEXT_SLOTS(X, E) X(E, ErrorMessage, 0) X(E, LoginNameMissing, 1)
//   ENGINE_NAMED_SLOTS(ShellText, kShellTextSlots, SHELL_TEXT_SLOTS)
//
// (a long table puts one row on each line, the lines joined by backslashes)
//
// declares `enum class ShellText { ErrorMessage = 0, LoginNameMissing = 1 }`
// and the table `kShellTextSlots` of (slot, "name") rows. The enum gives
// typed accessors (`SlotOf(ldTextList, ShellText::ErrorMessage)` is an
// engine::Text*, and a text slot cannot be asked of another list); the table
// lets the controller's CheckBindings report every named slot the layout
// leaves empty, so a missing panel fails the load instead of being skipped
// in silence at run time.

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

#include "engine/Component.h"
#include "engine/Object.h"

namespace engine {

template <typename Slot>
struct NamedSlot {
    Slot slot;
    std::string_view name;
};

// One row of a slot table as an enumerator, and as a table entry.
#define ENGINE_SLOT_ENUMERATOR(Enum, name, number) name = number,
#define ENGINE_SLOT_ROW(Enum, name, number) {Enum::name, #name},
// The enum and the table of one list (see the top of this file).
#define ENGINE_NAMED_SLOTS(Enum, table, ROWS)               \
    enum class Enum { ROWS(ENGINE_SLOT_ENUMERATOR, Enum) }; \
    inline constexpr ::engine::NamedSlot<Enum> table[] = {ROWS(ENGINE_SLOT_ROW, Enum)};

// The slot's number as the list index.
template <typename Slot>
constexpr std::size_t SlotIndex(Slot slot) {
    return static_cast<std::size_t>(slot);
}

// The object at a named slot of `list`, or null when the slot is empty or
// beyond the list.
template <typename T, typename Slot>
T* SlotOf(const std::vector<Ref<T>>& list, Slot slot) {
    const std::size_t index = SlotIndex(slot);
    return index < list.size() ? list[index].Get() : nullptr;
}

// The value at a named slot of a value list (fonts, sprites, colours by
// name), or `fallback` when the list is shorter.
template <typename T, typename Slot>
const T& ValueAt(const std::vector<T>& list, Slot slot, const T& fallback) {
    const std::size_t index = SlotIndex(slot);
    return index < list.size() ? list[index] : fallback;
}

// One problem for every slot of `table` that a value list leaves out (or,
// for texts, leaves empty).
template <typename T, typename Slot, std::size_t N>
void CheckNamedValues(std::string_view list_name, const std::vector<T>& list,
                      const NamedSlot<Slot> (&table)[N], std::vector<BindingProblem>& problems) {
    for (const NamedSlot<Slot>& entry : table) {
        const std::size_t index = SlotIndex(entry.slot);
        bool missing = index >= list.size();
        if constexpr (std::is_same_v<T, std::string>) missing = missing || list[index].empty();
        if (!missing) continue;
        problems.push_back({std::string(list_name) + "[" + std::to_string(index) + "]",
                            "the value " + std::string(entry.name) + " is missing; give it in the layout"});
    }
}

// The slot of `table` with that name; nothing for a name the table lacks.
// For data that names a slot (a catalogue row naming its window).
template <typename Slot, std::size_t N>
constexpr std::optional<Slot> SlotNamed(const NamedSlot<Slot> (&table)[N], std::string_view name) {
    for (const NamedSlot<Slot>& entry : table) {
        if (entry.name == name) return entry.slot;
    }
    return std::nullopt;
}

// One problem for every slot of `table` that `list` leaves empty, named
// "list[number]" with what the slot is for.
template <typename T, typename Slot, std::size_t N>
void CheckNamedSlots(std::string_view list_name, const std::vector<Ref<T>>& list,
                     const NamedSlot<Slot> (&table)[N], std::vector<BindingProblem>& problems) {
    for (const NamedSlot<Slot>& entry : table) {
        if (SlotOf(list, entry.slot)) continue;
        const std::string field =
            std::string(list_name) + "[" + std::to_string(SlotIndex(entry.slot)) + "]";
        problems.push_back({field, "the slot " + std::string(entry.name) +
                                       " is not bound; point it at its node in the layout"});
    }
}

}  // namespace engine
