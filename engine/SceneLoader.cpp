/*
 * Turns scene and prefab names into node trees, using LayoutLoader for the building. Install hands
 * the world a callback that prefers layout text lent under the scene's name and otherwise reads
 * the scene file. Instantiate builds a prefab and attaches it to a world.
 */
#include "engine/SceneLoader.h"

#include <map>
#include <memory>
#include <vector>

#include "engine/AssetPaths.h"
#include "engine/Layout.h"
#include "engine/Log.h"
#include "engine/World.h"

namespace engine {
namespace {

// Holds weak pointers, so an entry here does not keep a lender's text alive. The transparent
// std::less<> lets Find search by string_view without building a string.
std::map<std::string, std::weak_ptr<const std::string>, std::less<>>& Lent() {
    static std::map<std::string, std::weak_ptr<const std::string>, std::less<>> lent;
    return lent;
}

}  // namespace

void LentScenes::Lend(std::string scene_name, std::weak_ptr<const std::string> layout_text) {
    // Expired entries are swept on each Lend, so dead names do not pile up. Lending a name again
    // replaces its earlier text.
    std::erase_if(Lent(), [](const auto& entry) { return entry.second.expired(); });
    Lent()[std::move(scene_name)] = std::move(layout_text);
}

std::shared_ptr<const std::string> LentScenes::Find(std::string_view scene_name) {
    const auto found = Lent().find(scene_name);
    return found == Lent().end() ? nullptr : found->second.lock();
}

SceneLoader::SceneLoader(std::filesystem::path assets_directory)
    : assets_directory_(std::move(assets_directory)) {}

std::filesystem::path SceneLoader::AssetsFolder() const {
    return assets_directory_.empty() ? AssetsDirectory() : assets_directory_;
}

std::filesystem::path SceneLoader::ScenePath(std::string_view scene_name) const {
    return AssetsFolder() / "scenes" / (std::string(scene_name) + ".json");
}

std::filesystem::path SceneLoader::PrefabPath(std::string_view prefab_name) const {
    return AssetsFolder() / "prefabs" / (std::string(prefab_name) + ".json");
}

void SceneLoader::Install(World& world) const {
    world.SetSceneBuilder([loader = *this](World& target, const std::string& name,
                                           std::vector<std::unique_ptr<Node>>& roots) {
        // The name becomes part of a file path, so it is checked before any path is made from it.
        if (!IsValidLayoutName(name)) {
            Log::Error("\"" + name +
                       "\" is not a scene name; scene names use letters, digits, '_', '-' and '.'");
            return false;
        }
        LayoutLoader layouts(target, loader.AssetsFolder() / "prefabs");
        // Holding the shared pointer here keeps the text alive for the whole build, even if the
        // lender drops it meanwhile.
        if (std::shared_ptr<const std::string> lent = LentScenes::Find(name)) {
            return layouts.BuildSceneFromText(*lent, "bundle " + name, roots);
        }
        return layouts.BuildScene(loader.ScenePath(name), roots);
    });
}

Node* SceneLoader::Instantiate(std::string_view prefab_name, Node* parent) const {
    // Without a parent the current world is used, which may not exist yet.
    World* world = parent ? &parent->GetWorld() : World::CurrentOrNull();
    if (!world) {
        Log::Error("Cannot instantiate prefab \"" + std::string(prefab_name) +
                   "\": there is no world; create an engine::World first");
        return nullptr;
    }
    return Instantiate(*world, prefab_name, parent);
}

Node* SceneLoader::Instantiate(World& world, std::string_view prefab_name, Node* parent) const {
    if (parent && &parent->GetWorld() != &world) {
        Log::Error("Cannot instantiate prefab \"" + std::string(prefab_name) + "\" under \"" +
                   parent->Path() + "\": the parent belongs to another world");
        return nullptr;
    }
    LayoutLoader layouts(world, AssetsFolder() / "prefabs");
    std::unique_ptr<Node> instance = layouts.BuildPrefab(prefab_name);
    if (!instance) return nullptr;
    // Renamed while still detached, so the node already carries its final name when Attach puts it
    // into the world.
    instance->SetName(instance->Name() + "(Clone)");
    return world.Attach(std::move(instance), parent);
}

Node* Instantiate(std::string_view prefab_name, Node* parent) {
    return SceneLoader().Instantiate(prefab_name, parent);
}

}  // namespace engine
