#pragma once

// Maps the component type names that layouts use ("Image", "LobbyControl")
// to their C++ classes. Each library registers its own types once at start-up
// (RegisterEngineComponents, and one function per game folder).

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/Component.h"

namespace engine {

class ComponentRegistry {
public:
    using Factory = std::function<std::unique_ptr<Component>()>;

    static ComponentRegistry& Global();

    template <typename T>
    void Register() {
        Register(std::string(T::kTypeName), [] { return std::make_unique<T>(); });
    }
    void Register(std::string type_name, Factory factory) {
        factories_[std::move(type_name)] = std::move(factory);
    }
    // Null when the type is unknown.
    std::unique_ptr<Component> Create(std::string_view type_name) const {
        auto it = factories_.find(type_name);
        return it == factories_.end() ? nullptr : it->second();
    }
    bool Has(std::string_view type_name) const { return factories_.find(type_name) != factories_.end(); }
    std::vector<std::string> TypeNames() const {
        std::vector<std::string> names;
        for (const auto& [name, factory] : factories_) names.push_back(name);
        return names;
    }

private:
    std::map<std::string, Factory, std::less<>> factories_;
};

inline ComponentRegistry& ComponentRegistry::Global() {
    static ComponentRegistry registry;
    return registry;
}

}  // namespace engine
