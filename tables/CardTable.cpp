#include "tables/CardTable.h"

#include "engine/Binder.h"
#include "engine/Node.h"

namespace tables {

void CardTable::OnStateEntered(const TableState& state) {
    for (const auto& button : stateButtons) {
        if (engine::Node* node = button.Get()) node->SetActive(false);
    }
    if (auto shown = Policy().stateButtons.find(state.name); shown != Policy().stateButtons.end()) {
        for (int index : shown->second) {
            if (index < 0 || static_cast<std::size_t>(index) >= stateButtons.size()) continue;
            if (engine::Node* node = stateButtons[static_cast<std::size_t>(index)].Get()) node->SetActive(true);
        }
    }
    if (auto sound = Policy().stateSounds.find(state.name); sound != Policy().stateSounds.end()) {
        PlayUISound(sound->second);
    }
    OnCardStateEntered(state);
}

void CardTable::Bind(engine::Binder& b) {
    GameTable::Bind(b);
    b.List("stateButtons", stateButtons);
}

}  // namespace tables
