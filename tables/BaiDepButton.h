#pragma once

// VuaBaiDepController: the beautiful-hand event button some card tables
// show. The player drags it anywhere (it sticks to the nearer side edge
// when let go) and presses it to claim the event for the current hand or to
// read the event's rules. It keeps no game state: it sends one of two
// requests and shows what the server answers.
//
// Each table stores its own claim command in SessionData::BaiDepCommand
// when it starts ("TLMN.BAIDEP"); the scene passes it to showBaiDep. A
// command the command table does not know is logged and nothing is sent.
//
// Layout fields: "button" (the Button), "animator" (with a boolean
// "canSent"), "rulesText" (the rules panel's text). Operations:
// "showBaiDep" (the command), "showRule", "closeRule", "PlayCanSentAnim",
// "buttonClick".

#include <string>

#include "engine/Component.h"
#include "engine/Input.h"
#include "engine/Math.h"
#include "engine/Object.h"

namespace core {
class IncomingPacket;
}

namespace engine {
class Animator;
class Button;
class Text;
}  // namespace engine

namespace tables {

class VuaBaiDepController : public engine::Behaviour,
                            public engine::BeginDragHandler,
                            public engine::DragHandler,
                            public engine::EndDragHandler {
    ENGINE_COMPONENT(VuaBaiDepController)
  public:
    static inline engine::Ref<VuaBaiDepController> instance;
    static inline engine::Ref<engine::Node> itemBeginDragged;

    VuaBaiDepController() = default;

    engine::Ref<engine::Button> button;
    engine::Ref<engine::Animator> animator;
    engine::Ref<engine::Text> rulesText;
    bool canSent = false;
    bool dragging = false;
    engine::Vec3 dragStart;

    void showBaiDep(const std::string& command);
    void showRule();
    void closeRule() {}
    void PlayCanSentAnim();
    void buttonClick();

    // Where a button of width `width` dropped at `at` comes to rest on a
    // screen of `screen` size: the nearer side edge, inside the top and bottom.
    static engine::Vec2 SnapToEdge(engine::Vec2 at, float width, engine::Vec2 screen);

    // The rules reply: int32 N, then N UTF-16 strings, joined.
    void onRules(core::IncomingPacket& reply);

    void OnBeginDrag(const engine::PointerEvent& event) override;
    void OnDrag(const engine::PointerEvent& event) override;
    void OnEndDrag(const engine::PointerEvent& event) override;

    void Bind(engine::Binder& b) override;

  protected:
    void Awake() override;
};

}  // namespace tables
