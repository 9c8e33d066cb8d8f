#pragma once

// The second floating launcher: a button over the screens with a games panel
// that opens the mini-game windows, for screens whose layout places it (the
// shell's own launcher is MiniGameControl).
//
// A tap opens the panel at the button, dimming the screen behind it; a tap
// on the open launcher, or `close`, folds the panel away. Dragged, the button
// takes its second tint and follows the finger; dropped, it is held inside
// the top and bottom edges by half its width and snaps to the nearer side
// (SnapLauncher). On the left edge the panel opens mirrored, towards the
// screen, and the elements of `minList` are mirrored back so they read the
// right way round. Dragging the button while its panel is open snaps it at
// once and leaves the panel open; taps during a drag do nothing.

#include <string>
#include <vector>

#include "engine/Component.h"
#include "engine/Input.h"
#include "engine/Object.h"

namespace engine {
class Image;
}  // namespace engine

namespace minigames {

class MiniGameController : public engine::Component,
                           public engine::BeginDragHandler,
                           public engine::DragHandler,
                           public engine::EndDragHandler {
    ENGINE_COMPONENT(MiniGameController)
  public:
    static inline engine::Ref<MiniGameController> instance;
    MiniGameController() = default;

    void Bind(engine::Binder& b) override;

    void show();
    void close();

    void OnBeginDrag(const engine::PointerEvent& event) override;
    void OnDrag(const engine::PointerEvent& event) override;
    void OnEndDrag(const engine::PointerEvent& event) override;

    bool dragging() const { return dragging_; }
    bool panelOpen() const { return panelOpen_; }
    bool onLeftSide() const { return onLeftSide_; }

  protected:
    void Awake() override;

  private:
    void Tint(std::size_t slot);
    void EndDrag();

    engine::Ref<engine::Node> blackPanel_, gamesPanel_;
    std::vector<engine::Ref<engine::Node>> minList_;
    engine::Ref<engine::Image> graphics_;
    std::vector<std::string> spriteList_;
    // "#RRGGBB[AA]" or a colour name: slot 0 at rest, slot 1 while dragged.
    std::vector<std::string> colorList_;
    bool dragging_ = false;
    bool panelOpen_ = false;
    bool onLeftSide_ = false;
};

}  // namespace minigames
