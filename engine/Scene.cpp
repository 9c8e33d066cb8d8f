/*
 * Finds root nodes by name and destroys the roots where Node is complete.
 */
#include "engine/Scene.h"

#include "engine/Node.h"

namespace engine {

Scene::~Scene() = default;

Node* Scene::FindRoot(std::string_view name) const {
    for (const auto& root : roots_) {
        if (root->Name() == name) return root.get();
    }
    return nullptr;
}

}  // namespace engine
