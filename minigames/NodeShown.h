#pragma once

// Shows or hides a bound node of a mini game's window; a node that is unbound
// or gone is left alone.

#include "engine/Node.h"
#include "engine/Object.h"

namespace minigames {

inline void SetShown(const engine::Ref<engine::Node>& node, bool shown) {
    if (engine::Node* target = node.Get()) target->SetActive(shown);
}

}  // namespace minigames
