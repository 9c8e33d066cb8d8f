#pragma once

// CanvasGroup: fades, disables or lets pointers pass through a whole subtree.
// Enabled groups combine through the ancestors (up to and including one that
// ignores parent groups): alphas multiply, interactable and blocks-raycasts AND.

#include "engine/Component.h"

namespace engine {

class Binder;
class Node;

class CanvasGroup : public Component {
    ENGINE_COMPONENT(CanvasGroup)
  public:
    CanvasGroup() = default;

    float Alpha() const { return alpha_; }
    void SetAlpha(float alpha) { alpha_ = alpha; }
    bool Interactable() const { return interactable_; }
    void SetInteractable(bool on) { interactable_ = on; }
    // Off: the subtree's graphics catch no pointer hits, so the pointer reaches what lies below.
    bool BlocksRaycasts() const { return blocks_raycasts_; }
    void SetBlocksRaycasts(bool on) { blocks_raycasts_ = on; }
    bool IgnoreParentGroups() const { return ignore_parent_groups_; }
    void SetIgnoreParentGroups(bool on) { ignore_parent_groups_ = on; }

    // The combined values for `node` (its own groups and its ancestors').
    static float EffectiveAlpha(const Node& node);
    static bool AllowsInteraction(const Node& node);
    static bool AllowsRaycasts(const Node& node);

    // "alpha", "interactable", "blocksRaycasts", "ignoreParentGroups".
    void Bind(Binder& b) override;

  private:
    float alpha_ = 1.0f;
    bool interactable_ = true;
    bool blocks_raycasts_ = true;
    bool ignore_parent_groups_ = false;
};

}  // namespace engine
