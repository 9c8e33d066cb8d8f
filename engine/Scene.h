#pragma once

#include <memory>
#include <string>
#include <vector>

namespace engine {

class Node;

// A scene: a named set of root nodes. The world has one active scene and one
// persistent scene whose roots survive every scene load.
class Scene {
public:
    explicit Scene(std::string name) : name_(std::move(name)) {}
    ~Scene();
    Scene(const Scene&) = delete;
    Scene& operator=(const Scene&) = delete;

    const std::string& Name() const { return name_; }
    const std::vector<std::unique_ptr<Node>>& Roots() const { return roots_; }
    Node* FindRoot(std::string_view name) const;

private:
    friend class Node;
    friend class World;
    std::string name_;
    std::vector<std::unique_ptr<Node>> roots_;
};

}  // namespace engine
