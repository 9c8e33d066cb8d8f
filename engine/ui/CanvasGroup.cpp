/*
 * Answers what a node's enclosing groups add up to by walking from the node to the root. The three
 * static queries share that walk and differ in what their visitor combines and when it ends the
 * walk.
 */
#include "engine/ui/CanvasGroup.h"

#include "engine/Binder.h"
#include "engine/Node.h"

namespace engine {
namespace {

// Calls visit(group) for every enabled group from `node` upwards, stopping
// after one that ignores its parents or when visit returns false.
template <typename Visit>
void ForEachGroup(const Node& node, Visit&& visit) {
    for (const Node* n = &node; n; n = n->Parent()) {
        bool stop = false;
        for (CanvasGroup* group : n->GetComponents<CanvasGroup>()) {
            if (!group->Enabled()) continue;
            if (!visit(*group)) return;
            // Noted rather than acted on at once, so the other groups on this same node still
            // count before the walk ends.
            stop = stop || group->IgnoreParentGroups();
        }
        if (stop) return;
    }
}

}  // namespace

float CanvasGroup::EffectiveAlpha(const Node& node) {
    // With no enabled group the result stays 1. A 0.5 group inside another 0.5 group gives 0.25.
    float alpha = 1.0f;
    ForEachGroup(node, [&](const CanvasGroup& group) {
        alpha *= group.Alpha();
        return true;
    });
    return alpha;
}

bool CanvasGroup::AllowsInteraction(const Node& node) {
    bool allowed = true;
    ForEachGroup(node, [&](const CanvasGroup& group) {
        // Plain assignment is enough for an AND, because the first false ends the walk.
        allowed = group.Interactable();
        return allowed;
    });
    return allowed;
}

bool CanvasGroup::AllowsRaycasts(const Node& node) {
    bool allowed = true;
    ForEachGroup(node, [&](const CanvasGroup& group) {
        allowed = group.BlocksRaycasts();
        return allowed;
    });
    return allowed;
}

void CanvasGroup::Bind(Binder& b) {
    b.Value("alpha", alpha_);
    b.Value("interactable", interactable_);
    b.Value("blocksRaycasts", blocks_raycasts_);
    b.Value("ignoreParentGroups", ignore_parent_groups_);
}

}  // namespace engine
