#pragma once

// Layouts: scene and prefab files that describe a node tree as data.
//
// A layout file is JSON (docs/layout-format.md has the full format):
//
//   {"roots": [
//     {"name": "Canvas", "rect": {"anchorMin": [0, 0], "anchorMax": [1, 1], "size": [0, 0]},
//      "components": [{"type": "SampleControl",
//                      "props": {"greeting": "Xin chào"},
//                      "refs": {"title": "Canvas/Title", "rows": ["Canvas/A", null]}}],
//      "children": [
//        {"name": "Title", "components": [{"type": "Text", "props": {"text": "Hi"}}]},
//        {"name": "Add", "components": [{"type": "Button", "listeners": {"onClick": [
//            {"target": "Canvas", "component": "SampleControl", "op": "AddRow"}]}}]},
//        {"name": "Template", "prefab": "SampleRow", "active": false}]}]}
//
// A prefab file is one node object. Component types come from the
// ComponentRegistry; every property, reference and listener name must be one
// the component declares in its Bind. Paths in "refs" and "listeners" name
// nodes of the file they are written in, starting with one of its roots
// ("Canvas/Title"); a path that starts with "/" names a node of the whole tree
// being loaded, then of the world (the persistent roots for a scene, every
// root for a prefab instance).
//
// Loading validates everything before anything is shown: an unknown type,
// property or operation, a value of the wrong type, a missing path or a node
// without the referenced component each give one error naming the file, the
// node path and the field, and the load fails as a whole. The tree is built
// detached; references are bound after the whole tree exists, and Awake runs
// only when the caller attaches the tree to the world.

#include <filesystem>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/Node.h"

namespace engine {

class World;

// One problem found in a layout: where it is and what is wrong.
struct LayoutError {
    std::string file;       // the file the problem is written in
    std::string node_path;  // "Canvas/Panel/Button" inside that file; empty for the whole file
    std::string field;      // "Button.onClick[0].op"; empty for the node itself
    std::string message;    // what is wrong and what to do
    // "assets/scenes/Lobby.json: Canvas/Panel/Button: Button.onClick[0].op: ..."
    std::string ToString() const;
};

// True for names of scene and prefab files: letters, digits, '_', '-' and
// '.', not starting with '.'. Keeps a name from reaching outside its folder.
bool IsValidLayoutName(std::string_view name);

class LayoutLoader {
  public:
    // Prefabs that layouts place are read from <prefab_directory>/<Name>.json.
    LayoutLoader(World& world, std::filesystem::path prefab_directory);

    // Builds the roots of a scene file, detached; the world attaches them.
    // On any problem every error is logged, `roots` is left empty and the
    // result is false.
    bool BuildScene(const std::filesystem::path& file, std::vector<std::unique_ptr<Node>>& roots);
    // The same from text; `file_label` names the text in errors.
    bool BuildSceneFromText(std::string_view text, std::string_view file_label,
                            std::vector<std::unique_ptr<Node>>& roots);

    // Builds one instance of the prefab <prefab_directory>/<name>.json,
    // detached; null (with the errors logged) when it cannot be built.
    std::unique_ptr<Node> BuildPrefab(std::string_view name);

    // The problems found by the last build.
    const std::vector<LayoutError>& Errors() const { return errors_; }

  private:
    World& world_;
    std::filesystem::path prefab_directory_;
    std::vector<LayoutError> errors_;
};

}  // namespace engine
