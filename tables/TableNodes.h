#pragma once

// Small helpers of the table screens, written once: showing a node that may
// be gone, setting a text that may be unbound, the node of a widget, a
// card's face, destroying a list of nodes,
// and the middle of the reference canvas (where the shell's coin layer has
// its origin).

#include <cstdint>
#include <string>
#include <vector>

#include "engine/Math.h"
#include "engine/Node.h"
#include "engine/Object.h"
#include "engine/World.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "tables/Cards.h"

namespace tables {

// The middle of the 1706 x 960 reference canvas.
inline constexpr engine::Vec2 kCanvasCentre{853, 480};

inline void Show(engine::Node* node, bool shown) {
    if (node) node->SetActive(shown);
}
inline void Show(const engine::Ref<engine::Node>& node, bool shown) {
    Show(node.Get(), shown);
}

// Sets the text of a label that may be unbound or gone (the client's own
// text; server text goes through SetUntrustedText).
inline void SetText(const engine::Ref<engine::Text>& text, const std::string& value) {
    if (engine::Text* label = text.Get()) label->SetText(value);
}

// The node of a widget that may be unbound or gone; null then.
template <typename Widget>
engine::Node* NodeOf(const engine::Ref<Widget>& widget) {
    return widget ? &widget->GetNode() : nullptr;
}

// The card's picture shows face `face` (a FaceName index).
inline void SetFace(engine::Node* card, std::int32_t face) {
    if (!card) return;
    if (auto* image = card->GetComponent<engine::Image>()) image->SetSprite(FaceName(face));
}

// Destroys every node of the list (a node already gone is skipped) and empties it.
inline void DestroyAll(std::vector<engine::Ref<engine::Node>>& nodes) {
    for (const auto& node : nodes) engine::Destroy(node.Get());
    nodes.clear();
}

}  // namespace tables
