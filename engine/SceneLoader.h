#pragma once

// Scenes and prefabs from the assets folder.
//
//   SceneLoader loader;              // assets from AssetsDirectory()
//   loader.Install(world);           // world.LoadScene("Lobby") reads scenes/Lobby.json
//   Node* row = loader.Instantiate("MailRow", list);   // prefabs/MailRow.json
//
// Scene files are <assets>/scenes/<Name>.json and prefab files
// <assets>/prefabs/<Name>.json (see Layout.h for the format). The component
// types they name must be registered in ComponentRegistry first.

#include <filesystem>
#include <memory>
#include <string>
#include <string_view>

namespace engine {

class Node;
class World;

class SceneLoader {
  public:
    // An empty folder means AssetsDirectory(), looked up at each load.
    explicit SceneLoader(std::filesystem::path assets_directory = {});

    std::filesystem::path AssetsFolder() const;
    std::filesystem::path ScenePath(std::string_view scene_name) const;
    std::filesystem::path PrefabPath(std::string_view prefab_name) const;

    // Makes this loader the world's scene builder. The world keeps its own
    // copy, so the loader object need not outlive the call.
    void Install(World& world) const;

    // A new instance of the prefab, named "<name>(Clone)", as the last child of
    // `parent` (null: a root of the active scene), activated: its Awake runs
    // after the whole copy is built and bound. Null, with the errors logged,
    // when the prefab cannot be built.
    Node* Instantiate(std::string_view prefab_name, Node* parent) const;
    Node* Instantiate(World& world, std::string_view prefab_name, Node* parent) const;

  private:
    std::filesystem::path assets_directory_;
};

// Scenes that are not files of the assets folder: a downloaded game bundle
// lends its scene's layout text for as long as it is loaded. The loader looks
// a scene name up here before it reads the file; the lender keeps the text
// alive (the shared pointer) and the scene goes when the last holder drops it.
// The layout is built and checked like any scene file. Main thread only.
class LentScenes {
  public:
    LentScenes() = delete;
    static void Lend(std::string scene_name, std::weak_ptr<const std::string> layout_text);
    // The text lent under the name while its lender holds it.
    static std::shared_ptr<const std::string> Find(std::string_view scene_name);
};

// Instantiate with the assets folder of AssetsDirectory().
Node* Instantiate(std::string_view prefab_name, Node* parent);

}  // namespace engine
