#pragma once

// A clone check for any component type: every field its Bind declares is set
// to a value other than its default (references and lists pointed both into
// the cloned subtree and outside it, layout listeners too), the node is
// cloned, and each declared field of the copy is compared with what a clone
// must hold. Everything happens on inactive nodes, so nothing wakes and the
// fields stay exactly as set.
//
//   EXPECT_EQ(CloneFaultsOf(RegisterShellComponents), Strings{});

#include <initializer_list>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <type_traits>
#include <variant>
#include <vector>

#include "engine/Binder.h"
#include "engine/ComponentRegistry.h"
#include "engine/World.h"
#include "engine/ui/RegisterEffects.h"
#include "engine/ui/RegisterWidgets.h"

namespace engine::testing {

class CloneSweep {
public:
    CloneSweep(World& world, const ComponentRegistry& registry) : world_(world), registry_(registry) {
        holder_ = world_.CreateNode("Sweep");
        holder_->SetActive(false);
        outside_ = holder_->CreateChild("Outside");
        AddCandidates(outside_);
    }

    // What the clone of a `type_name` component got wrong, one line per field.
    std::vector<std::string> Differences(std::string_view type_name) {
        Node* root = holder_->CreateChild(std::string(type_name));
        Node* inside = root->CreateChild("Inside");
        AddCandidates(inside);
        std::unique_ptr<Component> made = registry_.Create(type_name);
        if (!made) return {"no such type: " + std::string(type_name)};
        Component* subject = root->AddComponent(std::move(made));

        Filler filler(*this, inside);
        subject->Bind(filler);

        Node* copy = root->Clone();
        Component* cloned = nullptr;
        for (const auto& component : copy->Components()) {
            if (component->TypeName() == type_name) cloned = component.get();
        }
        if (!cloned) return {"the copy has no " + std::string(type_name)};
        return Compare(*subject, *cloned, root, copy);
    }

private:
    // One component of every registered type, each on a node of its own.
    void AddCandidates(Node* parent) {
        for (const std::string& name : registry_.TypeNames()) {
            parent->CreateChild(name)->AddComponent(registry_.Create(name));
        }
    }

    // The first object under `parent` (the parent itself, then its children's
    // components) that the slot accepts.
    static Object* Fit(const RefSlot& slot, Node* parent) {
        if (slot.type_name == "Node") return parent;
        for (const auto& child : parent->Children()) {
            for (const auto& component : child->Components()) {
                if (slot.assign(component.get())) return component.get();
            }
        }
        return nullptr;
    }

    class Filler : public Binder {
    public:
        Filler(CloneSweep& sweep, Node* inside) : sweep_(sweep), inside_(inside) {}

    protected:
        void BindValue(std::string_view, ValueRef value) override {
            std::visit([](auto* field) { Change(*field); }, value);
        }
        void BindRef(std::string_view, RefSlot slot) override {
            // Alternate: one reference into the copied subtree, the next outside it.
            slot.assign(Fit(slot, ++refs_ % 2 ? inside_ : sweep_.outside_));
        }
        void BindRefList(std::string_view, RefListSlot slot) override {
            slot.resize(3);
            slot.at(0).assign(Fit(slot.at(0), inside_));
            slot.at(1).assign(Fit(slot.at(1), sweep_.outside_));
            // Slot 2 stays empty.
        }
        void BindListeners(std::string_view, std::vector<PersistentCall>& calls) override {
            Component* in = inside_->Children().front()->Components().front().get();
            Component* out = sweep_.outside_->Children().front()->Components().front().get();
            calls.push_back({in, "Inner", "1", true});
            calls.push_back({out, "Outer", "", false});
        }

    private:
        template <typename T>
        static void Change(T& field) {
            if constexpr (std::is_same_v<T, bool>) {
                field = !field;
            } else if constexpr (std::is_arithmetic_v<T>) {
                field = static_cast<T>(field + 3);
            } else if constexpr (std::is_same_v<T, std::string>) {
                field += "changed";
            } else if constexpr (std::is_same_v<T, std::vector<std::string>>) {
                field.push_back("1,2");
            } else if constexpr (std::is_same_v<T, Color>) {
                field = Color{0.1f, 0.2f, 0.3f, 0.4f};
            } else if constexpr (std::is_same_v<T, Vec2>) {
                field = Vec2{field.x + 1, field.y + 2};
            } else {
                field = Vec3{field.x + 1, field.y + 2, field.z + 3};
            }
        }

        CloneSweep& sweep_;
        Node* inside_;
        int refs_ = 0;
    };

    // The path of a node below `root` ("" for root itself), or nothing.
    static std::optional<std::string> Below(const Node* node, const Node* root) {
        std::string path;
        for (; node; node = node->Parent()) {
            if (node == root) return path;
            path = path.empty() ? node->Name() : node->Name() + "/" + path;
        }
        return std::nullopt;
    }

    // What a reference to `original` must be in the clone.
    static Object* Expected(Object* original, Node* root, Node* copy) {
        if (!original) return nullptr;
        auto* as_node = dynamic_cast<Node*>(original);
        auto* as_component = dynamic_cast<Component*>(original);
        Node* owner = as_node ? as_node : &as_component->GetNode();
        std::optional<std::string> path = Below(owner, root);
        if (!path) return original;
        Node* counterpart = path->empty() ? copy : copy->Find(*path);
        if (!counterpart) return nullptr;
        if (as_node) return counterpart;
        for (const auto& component : counterpart->Components()) {
            if (component->TypeName() == as_component->TypeName()) return component.get();
        }
        return nullptr;
    }

    static std::string Describe(Object* object) {
        if (!object) return "nothing";
        if (auto* node = dynamic_cast<Node*>(object)) return node->Path();
        auto* component = static_cast<Component*>(object);
        return std::string(component->TypeName()) + " on " + component->GetNode().Path();
    }

    static std::vector<std::string> Compare(Component& original, Component& cloned, Node* root,
                                            Node* copy) {
        Declarations from;
        original.Bind(from);
        Declarations to;
        cloned.Bind(to);
        std::vector<std::string> differences;
        auto check_ref = [&](const std::string& name, Object* was, Object* now) {
            Object* expected = Expected(was, root, copy);
            if (now != expected) {
                differences.push_back(name + ": " + Describe(now) + ", expected " +
                                      Describe(expected));
            }
        };
        for (const auto& [name, entry] : from.Entries()) {
            const Declarations::Entry* got = to.Find(name);
            if (!got) {
                differences.push_back(name + ": not declared by the copy");
                continue;
            }
            switch (entry.kind) {
                case Declarations::Kind::Value:
                    if (!std::visit(
                            [&](auto* field) {
                                using Field = std::remove_pointer_t<decltype(field)>;
                                return *field == *std::get<Field*>(got->value);
                            },
                            entry.value)) {
                        differences.push_back(name + ": value not copied");
                    }
                    break;
                case Declarations::Kind::Ref:
                    check_ref(name, entry.ref.get(), got->ref.get());
                    break;
                case Declarations::Kind::List:
                    if (got->list.size() != entry.list.size()) {
                        differences.push_back(name + ": list size");
                        break;
                    }
                    for (std::size_t i = 0; i < entry.list.size(); ++i) {
                        check_ref(name + "[" + std::to_string(i) + "]", entry.list.at(i).get(),
                                  got->list.at(i).get());
                    }
                    break;
                case Declarations::Kind::Listeners:
                    if (got->calls->size() != entry.calls->size()) {
                        differences.push_back(name + ": listener count");
                        break;
                    }
                    for (std::size_t i = 0; i < entry.calls->size(); ++i) {
                        const PersistentCall& a = (*entry.calls)[i];
                        const PersistentCall& b = (*got->calls)[i];
                        if (a.operation != b.operation || a.argument != b.argument ||
                            a.has_argument != b.has_argument) {
                            differences.push_back(name + ": listener " + std::to_string(i));
                        }
                        check_ref(name + " target", a.target.Get(), b.target.Get());
                    }
                    break;
                case Declarations::Kind::Operation:
                    break;
            }
        }
        return differences;
    }

    World& world_;
    const ComponentRegistry& registry_;
    Node* holder_ = nullptr;
    Node* outside_ = nullptr;
};

// Every type of `checked`, each as the subject of a sweep whose references
// find their targets among the types of `candidates`: "Type: what is wrong".
inline std::vector<std::string> CloneFaults(const ComponentRegistry& checked,
                                            const ComponentRegistry& candidates) {
    World world;
    CloneSweep sweep(world, candidates);
    std::vector<std::string> faults;
    for (const std::string& type : checked.TypeNames()) {
        for (const std::string& difference : sweep.Differences(type)) {
            faults.push_back(type + ": " + difference);
        }
    }
    return faults;
}

using Registration = void (*)(ComponentRegistry&);

// Every type that `checked` registers; references find their targets among
// the engine's types, those of `checked` and those of `others` (the folders
// the checked one builds on).
inline std::vector<std::string> CloneFaultsOf(Registration checked,
                                              std::initializer_list<Registration> others = {}) {
    ComponentRegistry checked_types;
    checked(checked_types);
    ComponentRegistry candidates;
    RegisterEngineComponents(candidates);
    RegisterEffectComponents(candidates);
    for (Registration other : others) other(candidates);
    checked(candidates);
    return CloneFaults(checked_types, candidates);
}

}  // namespace engine::testing
