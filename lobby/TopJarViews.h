#pragma once

// Views of a list of the top jackpots: TopJarUIItem is one line (the game's
// name, the jackpot's icon, the amount already formatted), TopJarUIPanel the
// list (an item template and the container the items go in). They hold
// references only; whoever shows such a list fills them.

#include <string>

#include "engine/Component.h"
#include "engine/Object.h"

namespace engine {
class Image;
class Node;
class Text;
}  // namespace engine

namespace lobby {

class TopJarUIItem final : public engine::Component {
    ENGINE_COMPONENT(TopJarUIItem)
  public:
    TopJarUIItem() = default;

    // Sets the name, shows `icon` as the image's override picture and sets
    // the amount text. The texts are shown as given, never as mark-up.
    void UpdateInfo(const std::string& game_name, const std::string& icon, const std::string& amount);

    // "gameNameTxt", "jarIconImg", "currentJarTxt".
    void Bind(engine::Binder& b) override;

  private:
    engine::Ref<engine::Text> gameNameTxt;
    engine::Ref<engine::Image> jarIconImg;
    engine::Ref<engine::Text> currentJarTxt;
};

class TopJarUIPanel final : public engine::Component {
    ENGINE_COMPONENT(TopJarUIPanel)
  public:
    TopJarUIPanel() = default;

    engine::Node* ItemTemplate() const { return item.Get(); }
    engine::Node* Container() const { return container.Get(); }

    // "item", "container".
    void Bind(engine::Binder& b) override;

  private:
    engine::Ref<engine::Node> item;
    engine::Ref<engine::Node> container;
};

}  // namespace lobby
