/*
 * Turns layout JSON into a tree of detached nodes with their components, in two phases. The first
 * walks the document, creates nodes, pulls in prefab files and sets plain properties at once, but
 * only notes down references and listeners; the second resolves those by path, when the whole tree
 * exists, and then asks each component what it still lacks. Problems are collected in a shared
 * error list and the walk goes on where it can, so one load reports many of them. LayoutLoader
 * hands out the tree only when that list is empty. The notes point into parsed documents, scopes
 * and components, so these must stay alive and in place until binding is done.
 */
#include "engine/Layout.h"

#include <algorithm>
#include <cctype>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <fstream>
#include <functional>
#include <limits>
#include <map>
#include <sstream>
#include <system_error>
#include <utility>

#include <nlohmann/json.hpp>

#include "engine/Binder.h"
#include "engine/ComponentRegistry.h"
#include "engine/JsonLimits.h"
#include "engine/Log.h"
#include "engine/World.h"

namespace engine {

using Json = nlohmann::json;

// Empty parts are left out together with their separator: a problem with the whole file reads
// "a.json: message", one with a property reads "a.json: Panel/Icon: Image.color: message".
std::string LayoutError::ToString() const {
    std::string out = file;
    if (!node_path.empty()) out += ": " + node_path;
    if (!field.empty()) out += ": " + field;
    out += ": " + message;
    return out;
}

bool IsValidLayoutName(std::string_view name) {
    // The name becomes a file name under the prefab directory. With no slash allowed and no
    // leading dot, it cannot be ".." or a path into another directory; "Card.v2" passes, "../Card"
    // does not.
    if (name.empty() || name.size() > 128 || name.front() == '.') return false;
    return std::all_of(name.begin(), name.end(), [](char c) {
        // isalnum is undefined for negative values, which a plain char can hold for bytes above
        // 127, hence the cast.
        return std::isalnum(static_cast<unsigned char>(c)) || c == '_' || c == '-' || c == '.';
    });
}

namespace {

// Limits that keep a broken or hostile file from exhausting the stack or memory.
constexpr int kMaxNodeDepth = 64;
// Counts prefabs that are open inside one another, not placements side by side. It works along
// with the node depth limit, which also runs on across prefab borders.
constexpr std::size_t kMaxPrefabNesting = 16;
// Slot numbers can be written as sparse keys, so a few bytes such as {"4000000000": "a"} could
// otherwise ask for a huge list.
constexpr std::size_t kMaxListSlots = 4096;
// Compared with the size on disk before a file is read, for scenes and prefabs alike.
constexpr std::uintmax_t kMaxFileBytes = 16u * 1024 * 1024;

std::string Quoted(std::string_view text) {
    return "\"" + std::string(text) + "\"";
}

// A short rendering of a JSON value for error messages.
std::string Shown(const Json& value) { return ShortJson(value); }

// Callers that have already dealt with an empty list pass "" for `none`; the others pass the word
// their message should show.
std::string JoinOrNone(const std::vector<std::string>& names, std::string_view none) {
    if (names.empty()) return std::string(none);
    std::string out;
    for (const auto& name : names) {
        if (!out.empty()) out += ", ";
        out += name;
    }
    return out;
}

// "(its children: A, B)" or "(it has no children)".
std::string ChildNames(const Node& node) {
    std::vector<std::string> names;
    for (const auto& child : node.Children()) names.push_back(child->Name());
    return names.empty() ? "(it has no children)" : "(its children: " + JoinOrNone(names, "") + ")";
}

// "(it has: Image, Button)" or "(it has no components)".
std::string ComponentNames(const Node& node) {
    std::vector<std::string> names;
    for (const auto& component : node.Components()) names.emplace_back(component->TypeName());
    return names.empty() ? "(it has no components)" : "(it has: " + JoinOrNone(names, "") + ")";
}

// For a name the component does declare, but which was written in the wrong section. The answer
// says where it belongs, which helps more than "no such property".
const char* KindHint(Declarations::Kind kind) {
    switch (kind) {
        case Declarations::Kind::Value:
            return "is a property; put it under \"props\"";
        case Declarations::Kind::Ref:
            return "is a reference; put it under \"refs\"";
        case Declarations::Kind::List:
            return "is a reference list; put it under \"refs\"";
        case Declarations::Kind::Listeners:
            return "is a listener list; put it under \"listeners\"";
        case Declarations::Kind::Operation:
            return "is an operation; call it from a listener {\"target\", \"op\"}";
    }
    // Reached only by a value outside the enum; the switch has no default, so a compiler can warn
    // when a new kind is not handled.
    return "";
}

// ---- values --------------------------------------------------------------------

bool ReadFloat(const Json& value, float& out) {
    if (!value.is_number()) return false;
    // Read as a double first so the range can be checked before narrowing: 1e300 is a valid double
    // but is refused here, where a bare cast to float would be undefined. `out` is untouched on
    // failure.
    double number = value.get<double>();
    if (!std::isfinite(number) || std::abs(number) > std::numeric_limits<float>::max())
        return false;
    out = static_cast<float>(number);
    return true;
}

bool ReadFloats(const Json& value, std::size_t min_count, std::size_t max_count,
                std::vector<float>& out) {
    // The length limits are inclusive, so 2 and 3 accept both [x, y] and [x, y, z].
    if (!value.is_array() || value.size() < min_count || value.size() > max_count) return false;
    out.clear();
    for (const auto& element : value) {
        float number = 0;
        // A bad element leaves `out` partly filled. The callers here pass a local vector and copy
        // from it only on success, so their own targets stay unchanged.
        if (!ReadFloat(element, number)) return false;
        out.push_back(number);
    }
    return true;
}

bool ReadVec2(const Json& value, Vec2& out) {
    std::vector<float> n;
    if (!ReadFloats(value, 2, 2, n)) return false;
    out = {n[0], n[1]};
    return true;
}

bool ReadVec3(const Json& value, Vec3& out) {
    std::vector<float> n;
    if (!ReadFloats(value, 2, 3, n)) return false;
    // A missing z becomes 0, which suits a rotation; ApplyRect puts 1 in its place for a scale.
    out = {n[0], n[1], n.size() > 2 ? n[2] : 0.0f};
    return true;
}

int HexDigit(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    // A negative result marks a character that is no hex digit; ReadColor tests for it before it
    // combines two digits.
    return -1;
}

// "#RRGGBB", "#RRGGBBAA" or [r, g, b] / [r, g, b, a] with channels from 0 to 1.
bool ReadColor(const Json& value, Color& out, std::string& error) {
    if (value.is_string()) {
        const std::string& text = value.get_ref<const std::string&>();
        // These two lengths leave an even number of digits after the '#', so the loop below can
        // read text[i + 1] without running off the end.
        if ((text.size() != 7 && text.size() != 9) || text[0] != '#') {
            error = "expects a colour \"#RRGGBB\" or \"#RRGGBBAA\", got " + Shown(value);
            return false;
        }
        // Alpha starts at 255, so the six-digit form is opaque; the eight-digit form overwrites
        // it.
        std::uint8_t bytes[4] = {0, 0, 0, 255};
        // i steps over digit pairs while b counts channels. "#FF8000" gives 255 at i = 1, 8 * 16 +
        // 0 = 128 at i = 3 and 0 at i = 5, and the fourth byte keeps its 255.
        for (std::size_t i = 1, b = 0; i < text.size(); i += 2, ++b) {
            int high = HexDigit(text[i]);
            int low = HexDigit(text[i + 1]);
            if (high < 0 || low < 0) {
                error = "has a colour with a character that is not hexadecimal: " + Shown(value);
                return false;
            }
            bytes[b] = static_cast<std::uint8_t>(high * 16 + low);
        }
        out = Color::FromRgba8(bytes[0], bytes[1], bytes[2], bytes[3]);
        return true;
    }
    std::vector<float> n;
    if (!ReadFloats(value, 3, 4, n)) {
        error = "expects a colour \"#RRGGBB\", \"#RRGGBBAA\" or [r, g, b, a], got " + Shown(value);
        return false;
    }
    for (float channel : n) {
        // Values are refused, not clamped, so byte-style colours such as [255, 128, 0] are
        // reported instead of quietly turning white-hot; the message points to the form that takes
        // bytes.
        if (channel < 0 || channel > 1) {
            error = "has a colour channel outside 0..1 in " + Shown(value) +
                    "; write bytes as \"#RRGGBB\"";
            return false;
        }
    }
    out = {n[0], n[1], n[2], n.size() > 3 ? n[3] : 1.0f};
    return true;
}

// Accepts a JSON integer that fits the target type and leaves `out` alone otherwise. A number
// written with a fraction, even 4.0, is stored as floating point by the library and is refused.
template <typename Integer>
bool ReadInteger(const Json& value, Integer& out) {
    // The parser stores non-negative integers as unsigned, so they are checked in 64 unsigned bits
    // against the upper limit alone. For a 32-bit int, 3000000000 stops here instead of wrapping
    // to a negative number.
    if (value.is_number_unsigned()) {
        auto number = value.get<std::uint64_t>();
        if (number > static_cast<std::uint64_t>(std::numeric_limits<Integer>::max())) return false;
        out = static_cast<Integer>(number);
        return true;
    }
    if (!value.is_number_integer()) return false;
    auto number = value.get<std::int64_t>();
    // What gets here from parsed text is negative. The comparison runs in 64 bits, before the
    // cast, so it sees the number as written.
    if (number < std::numeric_limits<Integer>::min() ||
        number > std::numeric_limits<Integer>::max()) {
        return false;
    }
    out = static_cast<Integer>(number);
    return true;
}

// Sets a declared value from JSON; on a mismatch says what was expected.
bool SetValue(const Json& value, const ValueRef& target, std::string& error) {
    // The variant holds a typed pointer to the component's own field, so visiting it picks the
    // reader for that type and a success writes straight into the component. In the failing
    // branches the field keeps the value it had.
    return std::visit(
        [&](auto* field) -> bool {
            using T = std::remove_pointer_t<decltype(field)>;
            if constexpr (std::is_same_v<T, bool>) {
                if (value.is_boolean()) {
                    *field = value.get<bool>();
                    return true;
                }
                error = "expects true or false, got " + Shown(value);
            } else if constexpr (std::is_same_v<T, int>) {
                if (ReadInteger(value, *field)) return true;
                error = "expects a whole number (32-bit), got " + Shown(value);
            } else if constexpr (std::is_same_v<T, std::int64_t>) {
                if (ReadInteger(value, *field)) return true;
                error = "expects a whole number (64-bit), got " + Shown(value);
            } else if constexpr (std::is_same_v<T, float>) {
                if (ReadFloat(value, *field)) return true;
                error = "expects a number, got " + Shown(value);
            } else if constexpr (std::is_same_v<T, double>) {
                if (value.is_number() && std::isfinite(value.get<double>())) {
                    *field = value.get<double>();
                    return true;
                }
                error = "expects a number, got " + Shown(value);
            } else if constexpr (std::is_same_v<T, std::string>) {
                if (value.is_string()) {
                    *field = value.get<std::string>();
                    return true;
                }
                error = "expects a text, got " + Shown(value);
            } else if constexpr (std::is_same_v<T, Vec2>) {
                if (ReadVec2(value, *field)) return true;
                error = "expects [x, y], got " + Shown(value);
            } else if constexpr (std::is_same_v<T, Vec3>) {
                if (ReadVec3(value, *field)) return true;
                error = "expects [x, y, z], got " + Shown(value);
            } else if constexpr (std::is_same_v<T, Color>) {
                return ReadColor(value, *field, error);
            } else {
                // A type newly added to ValueRef without a branch above stops the build here,
                // instead of being read as a list of texts.
                static_assert(std::is_same_v<T, std::vector<std::string>>);
                // all_of is true for an empty array, so [] is valid and empties the list.
                if (value.is_array() && std::all_of(value.begin(), value.end(),
                                                    [](const Json& e) { return e.is_string(); })) {
                    *field = value.get<std::vector<std::string>>();
                    return true;
                }
                error = "expects a list of texts, got " + Shown(value);
            }
            return false;
        },
        target);
}

// ---- building --------------------------------------------------------------------

// The roots of one file: relative paths written in that file start at them.
struct Scope {
    // The label that errors of this scope carry: a file path, the label given for text, or
    // "prefab" and the quoted name for a direct request.
    std::string file;
    // The name is kept apart from the node because a placement may rename a prefab's root
    // afterwards. If Card.json has the root "Card" and is placed as "Left", paths written in
    // Card.json still begin with "Card".
    std::vector<std::pair<std::string, Node*>> roots;  // the name in the file, the node
};

// A component whose references and listeners are bound once the whole tree exists.
struct PendingComponent {
    // Not owned: the node owns the component. It stays valid until binding because a node, once
    // built, is kept in the tree even when errors were found in it.
    Component* component = nullptr;
    std::string node_path;
    const Scope* scope = nullptr;
    // Points into the parsed document, as does the next field, and is null when the component has
    // no such section. The document must therefore outlive the builder's work.
    const Json* refs = nullptr;
    const Json* listeners = nullptr;
    // What Bind declared when the component was created. It is kept because its slots are where
    // the resolved targets get written.
    std::unique_ptr<Declarations> declarations;
};

// Where a path with a leading '/' may look once the top file has no match. Scenes are built with
// PersistentRoots, prefabs requested directly with AllRoots.
enum class WorldLookup { PersistentRoots, AllRoots };

// The state of one load: create it, call BuildScene or BuildPrefab once, then read the error list.
// The prefab cache lives and dies with it, so a changed prefab file is picked up by the next load.
class Builder {
  public:
    // The directory and the error list are held by reference, so both must outlive the builder.
    Builder(World& world, const std::filesystem::path& prefab_directory, WorldLookup lookup,
            std::vector<LayoutError>& errors)
        : world_(world), prefab_directory_(prefab_directory), lookup_(lookup), errors_(errors) {}

    // A scene document: {"roots": [...]} or one node.
    void BuildScene(const Json& document, const std::string& file,
                    std::vector<std::unique_ptr<Node>>& roots) {
        Scope& scope = NewScope(file);
        // Set before any node is built and left alone by nested prefabs, so "/..." means this
        // scene's roots even in a path written inside a placed prefab.
        top_scope_ = &scope;
        const Json* root_list = nullptr;
        // An object without "roots" is treated as a single node, and so is a document that is no
        // object at all; BuildNode then reports the latter.
        if (document.is_object() && document.contains("roots")) {
            for (const auto& [key, value] : document.items()) {
                // A stray key is reported but does not stop the build, so errors in the nodes are
                // found in the same run.
                if (key != "roots") {
                    Error(scope, "", key, "is not a key of a scene; a scene holds only \"roots\"");
                }
            }
            root_list = &document["roots"];
            if (!root_list->is_array()) {
                Error(scope, "", "roots", "expects a list of nodes, got " + Shown(*root_list));
                return;
            }
        }
        auto add_root = [&](const Json& node_json) {
            // Roots have an empty parent path and depth 0, so their own path is just their name.
            std::unique_ptr<Node> root = BuildNode(node_json, scope, "", 0);
            if (!root) return;
            // Runs before the new root is listed, or it would match itself. A duplicate is still
            // added below: the error already fails the load, and its components are already noted
            // for binding.
            for (const auto& [existing, node] : scope.roots) {
                if (existing == root->Name()) {
                    Error(scope, root->Name(), "",
                          "the scene has two roots named " + Quoted(existing) +
                              "; give each a unique name so paths are unambiguous");
                    break;
                }
            }
            // The raw pointer is taken before the unique_ptr moves on; moving the owner does not
            // move the node.
            scope.roots.emplace_back(root->Name(), root.get());
            roots.push_back(std::move(root));
        };
        if (root_list) {
            for (const auto& node_json : *root_list) add_root(node_json);
        } else {
            add_root(document);
        }
        // Waits until the last root is built, so a reference in the first root can name a node in
        // a later one.
        ResolveAll();
    }

    // A prefab instance built on its own (not placed by another layout).
    std::unique_ptr<Node> BuildPrefab(std::string_view name) {
        // Carries the errors that arise before the prefab's own file is open, such as a bad name
        // or a missing file. Once the file is read, a scope named after it takes over.
        Scope& request = NewScope("prefab " + Quoted(name));
        std::unique_ptr<Node> root = BuildPrefabInstance(name, request, "", "", 0, /*top=*/true);
        // Without a root there is nothing to bind, and the reason is already in the error list.
        if (root) ResolveAll();
        return root;
    }

  private:
    Scope& NewScope(std::string file) {
        // Each scope has its own allocation, so references handed out earlier survive when the
        // vector grows; nodes under construction and the notes for binding rely on that.
        scopes_.push_back(std::make_unique<Scope>());
        scopes_.back()->file = std::move(file);
        return *scopes_.back();
    }

    // Records a problem and returns; it neither throws nor stops the build. The caller decides
    // whether to skip a key, drop a node or go on, and whatever it decides, a single entry fails
    // the load.
    void Error(const Scope& scope, const std::string& node_path, std::string field,
               std::string message) {
        LayoutError error{scope.file, node_path, std::move(field), std::move(message)};
        // A prefab placed many times would repeat its own errors once per placement.
        for (const auto& existing : errors_) {
            // All four parts must match. Paths inside a prefab restart at its own root, so one bad
            // colour in a prefab placed 30 times yields 30 equal errors and one entry.
            if (existing.file == error.file && existing.node_path == error.node_path &&
                existing.field == error.field && existing.message == error.message) {
                return;
            }
        }
        errors_.push_back(std::move(error));
    }

    const Json* ReadDocument(const std::filesystem::path& file, const Scope& asking,
                             const std::string& asking_path) {
        std::error_code error;
        // The error_code overload does not throw; a failed lookup counts as a missing file and is
        // charged to the node that asked for the prefab.
        if (!std::filesystem::is_regular_file(file, error)) {
            Error(asking, asking_path, "prefab",
                  "there is no prefab file " + file.string() + "; create it or fix the name");
            return nullptr;
        }
        auto size = std::filesystem::file_size(file, error);
        // `error` comes first in meaning: file_size returns the largest possible number when it
        // fails, and the message has to tell that from a file that is really too large.
        if (error || size > kMaxFileBytes) {
            Error(
                asking, asking_path, "prefab",
                "cannot read " + file.string() + (error ? ": " + error.message() : ": too large"));
            return nullptr;
        }
        std::ifstream in(file, std::ios::binary);
        std::ostringstream text;
        text << in.rdbuf();
        if (!in && !in.eof()) {
            Error(asking, asking_path, "prefab", "cannot read " + file.string());
            return nullptr;
        }
        std::string problem;
        Json document = ParseBoundedJson(text.str(), &problem);
        if (document.is_discarded()) {
            // Broken JSON is the fault of the prefab file and not of the node placing it, so the
            // error gets that file's name and no node path.
            Scope& file_scope = NewScope(file.string());
            Error(file_scope, "", "", problem);
            return nullptr;
        }
        // The separate allocation keeps the returned address fixed while further prefabs are read;
        // notes for binding point deep into this value.
        documents_.push_back(std::make_unique<Json>(std::move(document)));
        return documents_.back().get();
    }

    std::unique_ptr<Node> BuildPrefabInstance(std::string_view name, const Scope& placing,
                                              const std::string& placed_at,
                                              const std::string& field, int depth, bool top) {
        // An owned copy, since the name is needed as a map key and stack entry and to form the
        // file name.
        const std::string name_text(name);
        if (!IsValidLayoutName(name)) {
            Error(placing, placed_at, field,
                  Quoted(name) + " is not a prefab name; use letters, digits, '_', '-' and '.'");
            return nullptr;
        }
        // The stack holds the prefabs being built right now, so the same prefab twice side by side
        // is fine. If A places B and B places A, the stack is A, B when A comes up again, and the
        // message shows "A > B > A".
        if (std::find(prefab_stack_.begin(), prefab_stack_.end(), name_text) !=
            prefab_stack_.end()) {
            std::string chain;
            for (const auto& entry : prefab_stack_) chain += entry + " > ";
            Error(placing, placed_at, field,
                  "prefab " + Quoted(name) + " places itself (" + chain + name_text +
                      "); break the cycle");
            return nullptr;
        }
        // With 16 prefabs open the stack is full and a seventeenth is refused, before its file is
        // touched.
        if (prefab_stack_.size() >= kMaxPrefabNesting) {
            Error(placing, placed_at, field,
                  "prefabs are nested more than " + std::to_string(kMaxPrefabNesting) +
                      " deep; flatten them");
            return nullptr;
        }
        const std::filesystem::path file = prefab_directory_ / (name_text + ".json");
        // A prefab placed many times is read once per load.
        auto cached = prefab_documents_.find(name_text);
        // Only documents that were read successfully are in the cache. A missing prefab is looked
        // up again at each placement, so each placing node gets its own error.
        const Json* document = cached != prefab_documents_.end()
                                   ? cached->second
                                   : ReadDocument(file, placing, placed_at);
        if (!document) return nullptr;
        prefab_documents_[name_text] = document;

        // A new scope for every instance, although the document is shared: relative paths in the
        // file must lead to the nodes of this copy and not to those of another.
        Scope& scope = NewScope(file.string());
        // A prefab asked for directly is its own top file; one placed by another layout leaves
        // "/..." pointing at the outer file.
        if (top) top_scope_ = &scope;
        // Scene documents are turned away here because a placement needs exactly one root to put
        // in the tree.
        if (!document->is_object() || document->contains("roots")) {
            Error(scope, "", "", "a prefab file holds one node object {\"name\": ...}");
            return nullptr;
        }
        // BuildNode comes back here for prefabs inside this one, so the name has to be on the
        // stack during the call and off it afterwards.
        prefab_stack_.push_back(name_text);
        // The path starts afresh, so errors name nodes as the prefab file does, but the depth
        // continues from the placing node so that the limit holds for the combined tree.
        std::unique_ptr<Node> root = BuildNode(*document, scope, "", depth + 1);
        prefab_stack_.pop_back();
        // Must happen before the caller renames the node, as the scope has to keep the name used
        // in the file.
        if (root) scope.roots.emplace_back(root->Name(), root.get());
        return root;
    }

    std::unique_ptr<Node> BuildNode(const Json& json, const Scope& scope,
                                    const std::string& parent_path, int depth) {
        // Depth 64 still passes and 65 is refused. The test precedes any work, so it also bounds
        // this function's own recursion.
        if (depth > kMaxNodeDepth) {
            Error(scope, parent_path, "children",
                  "nodes are nested more than " + std::to_string(kMaxNodeDepth) +
                      " deep; flatten the tree");
            return nullptr;
        }
        if (!json.is_object()) {
            Error(scope, parent_path, "children",
                  "expects a node object {\"name\": ...}, got " + Shown(json));
            return nullptr;
        }
        // operator[] on a const object requires that the key exists, so contains is asked first.
        const Json* name_json = json.contains("name") ? &json["name"] : nullptr;
        const Json* prefab_json = json.contains("prefab") ? &json["prefab"] : nullptr;
        std::string name;
        // A slash separates the steps of a path, so a node with one in its name could not be
        // reached by any path.
        if (name_json) {
            if (!name_json->is_string() || name_json->get_ref<const std::string&>().empty() ||
                name_json->get_ref<const std::string&>().find('/') != std::string::npos) {
                Error(scope, parent_path, "name",
                      "expects a non-empty name without '/', got " + Shown(*name_json));
                return nullptr;
            }
            name = name_json->get<std::string>();
        } else if (!prefab_json) {
            Error(scope, parent_path, "", "a node needs a \"name\" (or a \"prefab\" to place)");
            return nullptr;
        }

        std::unique_ptr<Node> node;
        std::string path;
        if (prefab_json) {
            // An unnamed placement has no path of its own yet; errors name its parent.
            std::string placed_at = name.empty()          ? parent_path
                                    : parent_path.empty() ? name
                                                          : parent_path + "/" + name;
            if (!prefab_json->is_string()) {
                Error(scope, placed_at, "prefab",
                      "expects a prefab name, got " + Shown(*prefab_json));
                return nullptr;
            }
            // The prefab's whole tree is built first; the keys written beside "prefab" are then
            // applied on top of it by the loop below, so a placement can move, tag or extend its
            // copy.
            node = BuildPrefabInstance(prefab_json->get_ref<const std::string&>(), scope, placed_at,
                                       "prefab", depth, /*top=*/false);
            if (!node) return nullptr;
            // A name at the placement replaces the one in the prefab file. Without it the node
            // keeps the file's name, and either way the path below uses the final one.
            if (name_json) node->SetName(name);
            name = node->Name();
        } else {
            node = world_.CreateDetachedNode(name);
        }
        path = parent_path.empty() ? name : parent_path + "/" + name;

        // The library sorts object keys by default, so they arrive alphabetically and not as
        // written: "children" comes before "components", and "children" before "into". A bad key
        // or value is reported and the others still apply.
        for (const auto& [key, value] : json.items()) {
            if (key == "name" || key == "prefab") continue;
            if (key == "tag") {
                if (value.is_string()) {
                    node->SetTag(value.get<std::string>());
                } else {
                    Error(scope, path, key, "expects a text, got " + Shown(value));
                }
            } else if (key == "active") {
                if (value.is_boolean()) {
                    node->SetActive(value.get<bool>());
                } else {
                    Error(scope, path, key, "expects true or false, got " + Shown(value));
                }
            } else if (key == "rect") {
                ApplyRect(*node, value, scope, path);
            } else if (key == "components") {
                // A wrong type skips this key alone; `continue` goes on with the node's next key.
                if (!value.is_array()) {
                    Error(scope, path, key, "expects a list of components, got " + Shown(value));
                    continue;
                }
                for (std::size_t i = 0; i < value.size(); ++i) {
                    AddComponent(*node, value[i], i, scope, path);
                }
            } else if (key == "children") {
                // On a placed prefab these join the children its file already gave the root.
                AddChildren(*node, value, scope, path, key, depth + 1);
            } else if (key == "into" && prefab_json) {
                // Nodes placed inside the prefab's own tree, under the node
                // each key names (a path inside the prefab, without its root).
                if (!value.is_object()) {
                    Error(scope, path, key,
                          "expects an object of paths inside the prefab to lists of nodes, got " +
                              Shown(value));
                    continue;
                }
                for (const auto& [inner, nodes] : value.items()) {
                    // An empty key would mean the prefab's root, whose additions belong under
                    // "children", so it is treated as not found.
                    Node* target = inner.empty() ? nullptr : node->Find(inner);
                    if (!target) {
                        Error(scope, path, "into." + inner,
                              "the prefab has no node " + Quoted(inner) + " " +
                                  ChildNames(*node));
                        continue;
                    }
                    // Counts the steps down to the target so that the depth limit covers nodes
                    // added there. For "Panel/Slots" at a placement of depth 5, one slash gives 2
                    // steps and the new nodes get depth 5 + 2 + 1 = 8.
                    const int steps =
                        static_cast<int>(std::count(inner.begin(), inner.end(), '/')) + 1;
                    // The scope passed on is that of the placing file, so relative paths written
                    // in these nodes start at its roots and not at the prefab's.
                    AddChildren(*target, nodes, scope, path + "/" + inner, "into." + inner,
                                depth + steps + 1);
                }
            } else {
                Error(scope, path, key,
                      std::string("is not a node key; use name, tag, active, rect, components, "
                                  "children or prefab") +
                          (key == "into" ? " (\"into\" fills a placed prefab)" : ""));
            }
        }
        // Returned even when keys were wrong. The notes for binding already point at components in
        // this subtree, so dropping it now would leave them dangling.
        return node;
    }

    // Shared by "children" and "into"; `field` tells which of them an error should name, and
    // `path` is the parent's path.
    void AddChildren(Node& parent, const Json& list, const Scope& scope, const std::string& path,
                     const std::string& field, int depth) {
        if (!list.is_array()) {
            Error(scope, path, field, "expects a list of nodes, got " + Shown(list));
            return;
        }
        for (const auto& child_json : list) {
            std::unique_ptr<Node> child = BuildNode(child_json, scope, path, depth);
            // The reason is already recorded, so the remaining siblings are still built and
            // checked.
            if (!child) continue;
            // Compares with what the parent holds at this moment, which for a placed prefab
            // includes nodes from its file. A duplicate is attached all the same, because its
            // components may already await binding.
            if (parent.FindChild(child->Name())) {
                Error(scope, path, field,
                      "has two children named " + Quoted(child->Name()) +
                          "; give each a unique name so paths are unambiguous");
            }
            world_.Attach(std::move(child), &parent);
        }
    }

    void ApplyRect(Node& node, const Json& rect, const Scope& scope, const std::string& path) {
        if (!rect.is_object()) {
            Error(scope, path, "rect", "expects an object, got " + Shown(rect));
            return;
        }
        for (const auto& [key, value] : rect.items()) {
            // Errors name the nested key, for example "rect.pivot".
            const std::string field = "rect." + key;
            Vec2 v2;
            if (key == "anchorMin" || key == "anchorMax" || key == "pivot" || key == "pos" ||
                key == "size") {
                if (!ReadVec2(value, v2)) {
                    Error(scope, path, field, "expects [x, y], got " + Shown(value));
                    // Leaves this key at the node's current value and goes on with the rest.
                    continue;
                }
                if (key == "anchorMin") node.SetAnchorMin(v2);
                if (key == "anchorMax") node.SetAnchorMax(v2);
                if (key == "pivot") node.SetPivot(v2);
                if (key == "pos") node.SetAnchoredPosition(v2);
                if (key == "size") node.SetSizeDelta(v2);
            } else if (key == "scale") {
                float uniform = 0;
                Vec3 scale;
                // The single number is tried first: 2 scales by (2, 2, 2). ReadFloat refuses
                // arrays, so the list form falls to the next branch.
                if (ReadFloat(value, uniform)) {
                    node.SetLocalScale({uniform, uniform, uniform});
                } else if (ReadVec3(value, scale)) {
                    // ReadVec3 fills a missing z with 0, which would flatten the node along z; [2,
                    // 3] therefore becomes (2, 3, 1).
                    if (value.size() == 2) scale.z = 1;
                    node.SetLocalScale(scale);
                } else {
                    Error(scope, path, field, "expects a number or [x, y, z], got " + Shown(value));
                }
            } else if (key == "rotation") {
                float z = 0;
                Vec3 euler;
                // A plain number turns the node about z, so 90 means (0, 0, 90).
                if (ReadFloat(value, z)) {
                    node.SetLocalEulerAngles({0, 0, z});
                } else if (ReadVec3(value, euler)) {
                    node.SetLocalEulerAngles(euler);
                } else {
                    Error(scope, path, field,
                          "expects degrees about z or [x, y, z], got " + Shown(value));
                }
            } else {
                Error(scope, path, field,
                      "is not a rect key; use anchorMin, anchorMax, pivot, pos, size, scale or "
                      "rotation");
            }
        }
    }

    void AddComponent(Node& node, const Json& json, std::size_t index, const Scope& scope,
                      const std::string& path) {
        // The position in the list identifies the entry while its type is missing or unknown;
        // later errors use the type name where they can.
        const std::string where = "components[" + std::to_string(index) + "]";
        if (!json.is_object() || !json.contains("type") || !json["type"].is_string()) {
            Error(scope, path, where,
                  "expects a component object {\"type\": \"Image\", ...}, got " + Shown(json));
            return;
        }
        const std::string& type = json["type"].get_ref<const std::string&>();
        std::unique_ptr<Component> created = ComponentRegistry::Global().Create(type);
        // The registry has no factory result for this name. Listing the known types makes a
        // misspelling easy to spot.
        if (!created) {
            Error(scope, path, where,
                  "unknown component type " + Quoted(type) +
                      "; register it with ComponentRegistry (known types: " +
                      JoinOrNone(ComponentRegistry::Global().TypeNames(), "none") + ")");
            return;
        }
        // The node takes ownership here, and the raw pointer serves for the rest of the load. The
        // component is in its node before Bind or any property is applied.
        Component* component = node.AddComponent(std::move(created));
        // Noted for CheckAll whether or not it has references: a component whose "refs" are absent
        // altogether is one that may have something to report.
        built_.push_back({component, path, &scope});
        auto declarations = std::make_unique<Declarations>();
        // Bind lists the component's fields and lists by name. The entries give direct access to
        // the component, so setting a property through them needs no further step.
        component->Bind(*declarations);

        PendingComponent pending;
        for (const auto& [key, value] : json.items()) {
            if (key == "type") continue;
            // Changes the flag only; a disabled component still has its properties set and its
            // references bound.
            if (key == "enabled") {
                if (value.is_boolean()) {
                    component->SetEnabled(value.get<bool>());
                } else {
                    Error(scope, path, type + ".enabled",
                          "expects true or false, got " + Shown(value));
                }
            } else if (key == "props") {
                if (!value.is_object()) {
                    Error(scope, path, type + ".props", "expects an object, got " + Shown(value));
                    continue;
                }
                for (const auto& [name, property] : value.items()) {
                    // Properties need nothing but their JSON value, so they are set now, before
                    // any reference is bound.
                    SetProperty(*declarations, type, name, property, scope, path);
                }
            } else if (key == "refs" || key == "listeners") {
                // Only the shape is checked here. The contents wait, since the nodes they name may
                // not have been built yet.
                if (!value.is_object()) {
                    Error(scope, path, type + "." + key, "expects an object, got " + Shown(value));
                    continue;
                }
                (key == "refs" ? pending.refs : pending.listeners) = &value;
            } else {
                Error(scope, path, where + "." + key,
                      "is not a component key; use type, enabled, props, refs or listeners");
            }
        }
        // The declarations move along because binding writes through them. A component with
        // neither section needs no second visit here, and its declarations are released on return.
        if (pending.refs || pending.listeners) {
            pending.component = component;
            pending.node_path = path;
            pending.scope = &scope;
            pending.declarations = std::move(declarations);
            pending_.push_back(std::move(pending));
        }
    }

    void SetProperty(const Declarations& declarations, const std::string& type,
                     const std::string& name, const Json& value, const Scope& scope,
                     const std::string& path) {
        const std::string field = type + "." + name;
        const Declarations::Entry* entry = declarations.Find(name);
        // Tells an unknown name from a known one in the wrong place: this branch lists the valid
        // properties, the next one says which section to use.
        if (!entry) {
            Error(scope, path, field,
                  type + " has no property " + Quoted(name) +
                      " (its properties: " + declarations.Names(Declarations::Kind::Value) + ")");
            return;
        }
        if (entry->kind != Declarations::Kind::Value) {
            Error(scope, path, field, KindHint(entry->kind));
            return;
        }
        std::string error;
        // SetValue words its message to follow the field name, as in "Image.color: expects a
        // number, got true".
        if (!SetValue(value, entry->value, error)) Error(scope, path, field, error);
    }

    // ---- binding ------------------------------------------------------------------

    void ResolveAll() {
        // Checking has to come second; before binding, each reference would still look unset and
        // be reported as missing.
        BindAll();
        CheckAll();
    }

    // Each component says what it still misses once everything is bound.
    void CheckAll() {
        std::vector<BindingProblem> problems;
        for (const BuiltComponent& built : built_) {
            // One vector serves for all components, so it is emptied to keep the last one's
            // problems from being charged to this one.
            problems.clear();
            built.component->CheckBindings(problems);
            const std::string type(built.component->TypeName());
            for (const BindingProblem& problem : problems) {
                Error(*built.scope, built.node_path,
                      problem.field.empty() ? type : type + "." + problem.field, problem.message);
            }
        }
    }

    void BindAll() {
        // The order of entries does not matter to path lookup, as nodes are no longer added at
        // this point.
        for (const auto& pending : pending_) {
            const std::string type(pending.component->TypeName());
            if (pending.refs) {
                for (const auto& [name, value] : pending.refs->items()) {
                    BindReference(pending, type, name, value);
                }
            }
            if (pending.listeners) {
                for (const auto& [name, value] : pending.listeners->items()) {
                    BindListeners(pending, type, name, value);
                }
            }
        }
    }

    void BindReference(const PendingComponent& pending, const std::string& type,
                       const std::string& name, const Json& value) {
        const std::string field = type + "." + name;
        const Declarations::Entry* entry = pending.declarations->Find(name);
        // Lists single references and lists separately, since the two take different JSON: a path
        // or a set of paths.
        if (!entry) {
            Error(*pending.scope, pending.node_path, field,
                  type + " has no reference " + Quoted(name) +
                      " (its references: " + pending.declarations->Names(Declarations::Kind::Ref) +
                      "; lists: " + pending.declarations->Names(Declarations::Kind::List) + ")");
            return;
        }
        // The component's declaration decides how the value is read, not the shape of the JSON; a
        // list given for a single reference is an error.
        if (entry->kind == Declarations::Kind::Ref) {
            AssignPath(pending, field, value, entry->ref);
        } else if (entry->kind == Declarations::Kind::List) {
            BindList(pending, field, value, entry->list);
        } else {
            Error(*pending.scope, pending.node_path, field, KindHint(entry->kind));
        }
    }

    // A numbered list: ["a", null, "b"] or, for sparse slots, {"2": "a", "7": "b"}.
    void BindList(const PendingComponent& pending, const std::string& field, const Json& value,
                  const RefListSlot& list) {
        // Slots are gathered first and assigned later, so the list is given its final size once
        // before anything is written into it.
        std::vector<std::pair<std::size_t, const Json*>> slots;
        std::size_t size = 0;
        if (value.is_array()) {
            size = value.size();
            for (std::size_t i = 0; i < value.size(); ++i) slots.emplace_back(i, &value[i]);
        } else if (value.is_object()) {
            for (const auto& [key, element] : value.items()) {
                std::size_t slot = 0;
                // from_chars takes no sign or leading blank for this type and reports overflow.
                // The test of `end` refuses trailing characters, so "2x" fails though it starts
                // with a number.
                auto [end, error] = std::from_chars(key.data(), key.data() + key.size(), slot);
                if (error != std::errc() || end != key.data() + key.size()) {
                    Error(*pending.scope, pending.node_path, field + "." + key,
                          "slot keys are numbers from 0, got " + Quoted(key));
                    continue;
                }
                // Checked before slot + 1 is used for the size, so a huge key can neither overflow
                // it nor enlarge the list.
                if (slot >= kMaxListSlots) {
                    Error(*pending.scope, pending.node_path, field + "." + key,
                          "slot numbers stop at " + std::to_string(kMaxListSlots - 1));
                    continue;
                }
                // The highest slot sets the length: {"2": "a", "7": "b"} gives 8, whatever order
                // the keys come in. Slots without a key keep what resizing put there.
                size = std::max(size, slot + 1);
                slots.emplace_back(slot, &element);
            }
        } else {
            Error(*pending.scope, pending.node_path, field,
                  "expects a list of paths [\"a\", null, ...] or slots {\"2\": \"a\"}, got " +
                      Shown(value));
            return;
        }
        // Object keys were limited above and cannot exceed this, so in effect it guards the array
        // form.
        if (size > kMaxListSlots) {
            Error(*pending.scope, pending.node_path, field,
                  "has more than " + std::to_string(kMaxListSlots) + " slots");
            return;
        }
        list.resize(size);
        for (const auto& [slot, element] : slots) {
            // The slot number becomes part of the field, as in "Deck.cards[7]", so an error names
            // the entry that failed. The other slots are still assigned.
            AssignPath(pending, field + "[" + std::to_string(slot) + "]", *element, list.at(slot));
        }
    }

    void AssignPath(const PendingComponent& pending, const std::string& field, const Json& value,
                    const RefSlot& slot) {
        // Null is a deliberate "no object" and clears the slot. An empty text is not the same and
        // is reported by ResolvePath.
        if (value.is_null()) {
            slot.assign(nullptr);
            return;
        }
        if (!value.is_string()) {
            Error(*pending.scope, pending.node_path, field,
                  "expects a node path or null, got " + Shown(value));
            return;
        }
        std::string error;
        Node* target = ResolvePath(value.get_ref<const std::string&>(), *pending.scope, error);
        if (!target) {
            Error(*pending.scope, pending.node_path, field, error);
            return;
        }
        // A slot for a node takes the target itself; the other types need one of its components.
        if (slot.type_name == "Node") {
            slot.assign(target);
            return;
        }
        // assign reports whether the slot accepts the object, so this tries components in their
        // order on the node and the first match wins.
        for (const auto& component : target->Components()) {
            if (slot.assign(component.get())) return;
        }
        Error(*pending.scope, pending.node_path, field,
              Quoted(value.get_ref<const std::string&>()) + " has no " +
                  std::string(slot.type_name) + " component " + ComponentNames(*target));
    }

    void BindListeners(const PendingComponent& pending, const std::string& type,
                       const std::string& name, const Json& value) {
        const std::string field = type + "." + name;
        const Declarations::Entry* entry = pending.declarations->Find(name);
        // One test for two mistakes: without an entry the name is unknown, with one it belongs to
        // another section and KindHint says which.
        if (!entry || entry->kind != Declarations::Kind::Listeners) {
            Error(*pending.scope, pending.node_path, field,
                  entry ? KindHint(entry->kind)
                        : type + " has no listener list " + Quoted(name) + " (its listeners: " +
                              pending.declarations->Names(Declarations::Kind::Listeners) + ")");
            return;
        }
        if (!value.is_array()) {
            Error(*pending.scope, pending.node_path, field,
                  "expects a list of calls [{\"target\": ..., \"op\": ...}], got " + Shown(value));
            return;
        }
        // Collected aside and moved over at the end, so the list in the component is replaced as a
        // whole instead of added to. A bad call is left out but its error fails the load.
        std::vector<PersistentCall> calls;
        for (std::size_t i = 0; i < value.size(); ++i) {
            PersistentCall call;
            if (ReadCall(pending, field + "[" + std::to_string(i) + "]", value[i], call)) {
                calls.push_back(std::move(call));
            }
        }
        *entry->calls = std::move(calls);
    }

    // Fills `call` and returns true, or records one error and returns false. It stops at the first
    // problem, because later checks need what earlier ones establish: first the node, then the
    // component, then the operation, then the argument.
    bool ReadCall(const PendingComponent& pending, const std::string& field, const Json& json,
                  PersistentCall& call) {
        const Scope& scope = *pending.scope;
        const std::string& path = pending.node_path;
        if (!json.is_object()) {
            Error(scope, path, field,
                  "expects {\"target\": path, \"op\": name}, got " + Shown(json));
            return false;
        }
        for (const auto& [key, value] : json.items()) {
            // An unknown key rejects the call, so a misspelt "arg" cannot turn into a call without
            // an argument.
            if (key != "target" && key != "component" && key != "op" && key != "arg") {
                Error(scope, path, field + "." + key,
                      "is not a call key; use target, component, op or arg");
                return false;
            }
        }
        if (!json.contains("target") || !json["target"].is_string()) {
            Error(scope, path, field + ".target", "expects the path of the target node");
            return false;
        }
        if (!json.contains("op") || !json["op"].is_string()) {
            Error(scope, path, field + ".op", "expects the name of an operation");
            return false;
        }
        const std::string& target_path = json["target"].get_ref<const std::string&>();
        const std::string& operation = json["op"].get_ref<const std::string&>();
        std::string error;
        // Listener targets follow the same path rules as references, relative to the file in which
        // the call is written.
        Node* target = ResolvePath(target_path, scope, error);
        if (!target) {
            Error(scope, path, field + ".target", error);
            return false;
        }

        Component* chosen = nullptr;
        // The index of the operation's function type, taken from its declaration; ArgumentFits
        // lists what the numbers mean.
        std::size_t signature = 0;
        std::vector<std::string> verbs;
        if (json.contains("component")) {
            const Json& component_json = json["component"];
            if (!component_json.is_string()) {
                Error(scope, path, field + ".component",
                      "expects a component type name, got " + Shown(component_json));
                return false;
            }
            const std::string& wanted = component_json.get_ref<const std::string&>();
            for (const auto& component : target->Components()) {
                // With two components of one type on a node, the first is used.
                if (component->TypeName() == wanted) {
                    chosen = component.get();
                    break;
                }
            }
            if (!chosen) {
                Error(scope, path, field + ".component",
                      Quoted(target_path) + " has no " + wanted + " component " +
                          ComponentNames(*target));
                return false;
            }
            Declarations declarations;
            // Bind is called again on a component that may already be bound, merely to learn its
            // operations. It must therefore be repeatable and do no more than declare.
            chosen->Bind(declarations);
            const Declarations::Entry* entry = declarations.Find(operation);
            if (!entry || entry->kind != Declarations::Kind::Operation) {
                Error(scope, path, field + ".op",
                      wanted + " on " + Quoted(target_path) + " has no operation " +
                          Quoted(operation) + " (its operations: " +
                          declarations.Names(Declarations::Kind::Operation) + ")");
                return false;
            }
            signature = entry->signature;
            verbs = entry->verbs;
        } else {
            // Without "component", the first one on the node that offers the operation is chosen.
            // If two offer it, their order decides, and naming the type is the way to reach the
            // second.
            std::vector<std::string> offered;
            for (const auto& component : target->Components()) {
                Declarations declarations;
                component->Bind(declarations);
                const Declarations::Entry* entry = declarations.Find(operation);
                if (entry && entry->kind == Declarations::Kind::Operation) {
                    chosen = component.get();
                    signature = entry->signature;
                    verbs = entry->verbs;
                    break;
                }
                // Gathers what is available for the error message; Names gives "none" when there
                // is nothing of that kind, and such components are left out.
                std::string names = declarations.Names(Declarations::Kind::Operation);
                if (names != "none")
                    offered.push_back(std::string(component->TypeName()) + ": " + names);
            }
            if (!chosen) {
                Error(scope, path, field + ".op",
                      "no component on " + Quoted(target_path) + " has the operation " +
                          Quoted(operation) + " (operations there: " + JoinOrNone(offered, "none") +
                          ")");
                return false;
            }
        }

        call.target = chosen;
        call.operation = operation;
        // Stored as text whatever its JSON type: true becomes "true" and 2.5 becomes "2.5".
        // Without this key none of the checks below run, so a call may omit an argument its
        // operation takes.
        if (json.contains("arg")) {
            const Json& arg = json["arg"];
            if (arg.is_string()) {
                call.argument = arg.get<std::string>();
            } else if (arg.is_boolean()) {
                call.argument = arg.get<bool>() ? "true" : "false";
            } else if (arg.is_number()) {
                call.argument = arg.dump();
            } else {
                Error(scope, path, field + ".arg",
                      "expects a text, a number or true/false, got " + Shown(arg));
                return false;
            }
            call.has_argument = true;
            if (!ArgumentFits(signature, call.argument, error)) {
                Error(scope, path, field + ".arg", "operation " + Quoted(operation) + " " + error);
                return false;
            }
            // An operation that declares no verbs accepts whatever fits its type. Otherwise the
            // text must equal one of them exactly, including case.
            if (!verbs.empty() && std::find(verbs.begin(), verbs.end(), call.argument) == verbs.end()) {
                Error(scope, path, field + ".arg",
                      "operation " + Quoted(operation) + " knows no verb " + Quoted(call.argument) +
                          " (its verbs: " + JoinOrNone(verbs, "") + ")");
                return false;
            }
        }
        return true;
    }

    // The alternatives of OperationFunction: void(), void(string), void(bool),
    // void(float), void(int).
    static bool ArgumentFits(std::size_t signature, const std::string& argument,
                             std::string& error) {
        // The numbers follow the order of the alternatives, so reordering OperationFunction means
        // changing these cases too.
        switch (signature) {
            case 0:
                error = "takes no argument; remove \"arg\"";
                return false;
            case 2:
                // The digits are accepted as well, because a JSON number 1 arrives here as the
                // text "1".
                if (argument == "true" || argument == "false" || argument == "1" ||
                    argument == "0") {
                    return true;
                }
                error = "takes true or false, got " + Quoted(argument);
                return false;
            case 3:
            case 4: {
                double number = 0;
                const char* end = argument.data() + argument.size();
                auto [stop, failure] = std::from_chars(argument.data(), end, number);
                // The whole text must be a number, so "5px" fails, and from_chars also reads "inf"
                // and "nan", which isfinite turns away. For an int, "5.0" and "1e3" pass as whole
                // numbers while 2.5 does not.
                if (failure == std::errc() && stop == end && std::isfinite(number) &&
                    (signature == 3 || (number == std::floor(number) &&
                                        std::abs(number) <= std::numeric_limits<int>::max()))) {
                    return true;
                }
                error = std::string("takes ") + (signature == 3 ? "a number" : "a whole number") +
                        ", got " + Quoted(argument);
                return false;
            }
            // Leaves the text signature, 1, which takes any argument.
            default:
                return true;
        }
    }

    // ---- paths ---------------------------------------------------------------------

    Node* FindIn(const Scope& scope, std::string_view path, std::string& error) const {
        // "Card/Icon/Glow" splits into the root "Card" and the rest "Icon/Glow". Without a slash,
        // substr with npos gives the whole path as the root name and the rest is empty.
        std::size_t slash = path.find('/');
        std::string_view root_name = path.substr(0, slash);
        std::string_view rest =
            slash == std::string_view::npos ? std::string_view() : path.substr(slash + 1);
        const Node* root = nullptr;
        for (const auto& [name, node] : scope.roots) {
            // Compared with the name recorded in the scope, not with the node's current one, which
            // a placement may have changed.
            if (name == root_name) {
                root = node;
                break;
            }
        }
        if (!root) {
            std::vector<std::string> names;
            for (const auto& [name, node] : scope.roots) names.push_back(name);
            error = "no node " + Quoted(path) + ": its first step must name a root of " +
                    scope.file + " (" + JoinOrNone(names, "none") + ")";
            return nullptr;
        }
        // Walk step by step so the error can say where the path stops matching.
        const Node* current = root;
        std::string reached(root_name);
        while (!rest.empty()) {
            std::size_t next = rest.find('/');
            std::string_view step = rest.substr(0, next);
            rest = next == std::string_view::npos ? std::string_view() : rest.substr(next + 1);
            // Doubled or trailing slashes produce empty steps, which are ignored: "Card//Icon/"
            // finds the same node as "Card/Icon".
            if (step.empty()) continue;
            const Node* child = current->FindChild(step);
            if (!child) {
                error = "no node " + Quoted(path) + ": " + Quoted(reached) + " has no child " +
                        Quoted(step) + " " + ChildNames(*current);
                return nullptr;
            }
            current = child;
            reached += "/" + std::string(step);
        }
        // Only the walk is const. The nodes were stored as non-const pointers in the scope, so
        // removing it again is well defined.
        return const_cast<Node*>(current);
    }

    Node* FindInWorld(std::string_view path) const {
        // This mode leaves the search to the world; the other one splits the path itself so that
        // it can start from the persistent scene alone.
        if (lookup_ == WorldLookup::AllRoots) return world_.FindNode(path);
        std::size_t slash = path.find('/');
        std::string_view root_name = path.substr(0, slash);
        std::string_view rest =
            slash == std::string_view::npos ? std::string_view() : path.substr(slash + 1);
        Node* root = world_.PersistentScene().FindRoot(root_name);
        return root ? root->Find(rest) : nullptr;
    }

    // Chooses the starting point by the first character: without a slash the roots of the file in
    // which the path is written, with one the top file and then the world. On null, `error` holds
    // a message for the caller to report against its own field.
    Node* ResolvePath(std::string_view path, const Scope& scope, std::string& error) const {
        if (path.empty()) {
            error = "has an empty path; write null for no object";
            return nullptr;
        }
        // A relative path has no fallback, so a prefab cannot reach outside itself by accident;
        // leaving it takes the leading slash.
        if (path.front() != '/') return FindIn(scope, path, error);
        while (!path.empty() && path.front() == '/') path.remove_prefix(1);
        if (top_scope_) {
            std::string inner_error;
            // The top file wins over a world root of the same name. Its error is dropped, because
            // the path may still be found in the world.
            if (Node* found = FindIn(*top_scope_, path, inner_error)) return found;
        }
        if (Node* found = FindInWorld(path)) return found;
        error = "no node " + Quoted(path) + " in " +
                (top_scope_ ? top_scope_->file : "the layout") + " nor among the world's " +
                (lookup_ == WorldLookup::AllRoots ? "roots" : "persistent roots");
        return nullptr;
    }

    World& world_;
    const std::filesystem::path& prefab_directory_;
    WorldLookup lookup_;
    std::vector<LayoutError>& errors_;
    // Owns the prefab documents that were read. A scene's document belongs to the caller instead
    // and must outlive this object.
    std::vector<std::unique_ptr<Json>> documents_;
    // Maps a prefab name to its entry in documents_, without owning it.
    std::map<std::string, const Json*, std::less<>> prefab_documents_;
    std::vector<std::unique_ptr<Scope>> scopes_;
    std::vector<PendingComponent> pending_;
    // Kept for the final check, with the place to blame: the node's path and the file it was
    // written in.
    struct BuiltComponent {
        Component* component;
        std::string node_path;
        const Scope* scope;
    };
    std::vector<BuiltComponent> built_;
    // The prefabs open at this moment, outermost first; it serves both the cycle test and the
    // nesting limit.
    std::vector<std::string> prefab_stack_;
    // The file that "/..." paths try first. It stays null until a document is accepted for
    // building, hence the tests in ResolvePath.
    const Scope* top_scope_ = nullptr;

  public:
    // An empty result means success. On failure `out` holds a discarded value, which must not be
    // built from.
    static std::string Parse(std::string_view text, Json& out) {
        std::string problem;
        out = ParseBoundedJson(text, &problem);
        return out.is_discarded() ? problem : std::string();
    }
};

void LogErrors(const std::vector<LayoutError>& errors) {
    for (const auto& error : errors) Log::Error("Layout error: " + error.ToString());
}

}  // namespace

LayoutLoader::LayoutLoader(World& world, std::filesystem::path prefab_directory)
    : world_(world), prefab_directory_(std::move(prefab_directory)) {}

bool LayoutLoader::BuildScene(const std::filesystem::path& file,
                              std::vector<std::unique_ptr<Node>>& roots) {
    errors_.clear();
    std::error_code error;
    if (!std::filesystem::is_regular_file(file, error)) {
        errors_.push_back({file.string(), "", "",
                           "there is no scene file here; create it or fix the scene name"});
        LogErrors(errors_);
        return false;
    }
    // A failed size query returns the largest value and sets `error`, so either half of the test
    // catches it.
    if (std::filesystem::file_size(file, error) > kMaxFileBytes || error) {
        errors_.push_back({file.string(), "", "", "the scene file cannot be read or is too large"});
        LogErrors(errors_);
        return false;
    }
    std::ifstream in(file, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    // The path serves as the label, so errors from here on look the same for a file and for text
    // passed in directly.
    return BuildSceneFromText(text.str(), file.string(), roots);
}

bool LayoutLoader::BuildSceneFromText(std::string_view text, std::string_view file_label,
                                      std::vector<std::unique_ptr<Node>>& roots) {
    errors_.clear();
    // Emptied up front and filled only at the very end, so after a failed build the caller holds
    // no roots, neither old ones nor part of the new.
    roots.clear();
    // Declared outside the builder's block because the builder keeps pointers into it until
    // binding is finished.
    Json document;
    if (std::string message = Builder::Parse(text, document); !message.empty()) {
        errors_.push_back({std::string(file_label), "", "", message});
        LogErrors(errors_);
        return false;
    }
    // Outlives the builder as well, whose notes refer to components inside these nodes.
    std::vector<std::unique_ptr<Node>> built;
    {
        Builder builder(world_, prefab_directory_, WorldLookup::PersistentRoots, errors_);
        // Components are created and bound by code beyond the builder's control. An exception from
        // there becomes one more layout error, next to those already found, instead of ending the
        // caller.
        try {
            builder.BuildScene(document, std::string(file_label), built);
        } catch (const std::exception& e) {
            errors_.push_back(
                {std::string(file_label), "", "", std::string("failed: ") + e.what()});
        }
    }
    // One error rejects the entire scene; the nodes in `built` are destroyed on return.
    if (!errors_.empty()) {
        LogErrors(errors_);
        return false;
    }
    roots = std::move(built);
    return true;
}

std::unique_ptr<Node> LayoutLoader::BuildPrefab(std::string_view name) {
    errors_.clear();
    std::unique_ptr<Node> root;
    {
        // Unlike a scene, a prefab built on its own may refer with "/..." to whatever
        // World::FindNode finds among the world's roots.
        Builder builder(world_, prefab_directory_, WorldLookup::AllRoots, errors_);
        try {
            root = builder.BuildPrefab(name);
        } catch (const std::exception& e) {
            errors_.push_back(
                {"prefab " + Quoted(name), "", "", std::string("failed: ") + e.what()});
        }
    }
    // A root may well exist at this point, since building goes on after errors; returning null
    // discards it. A caller therefore gets a fully bound tree or nothing.
    if (!errors_.empty()) {
        LogErrors(errors_);
        return nullptr;
    }
    return root;
}

}  // namespace engine
