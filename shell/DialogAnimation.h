#pragma once

// DialogAnimation: the look of an animated dialog. The confirm dialog is
// opened and closed by playing the states "DialogAnim" and
// "DialogAnimRollBack" on its Animator; this component, beside that
// Animator, turns them into the shell's pop-in and pop-out of the dialog's
// box ("box"), which is hidden when the pop-out ends.

#include "engine/Component.h"
#include "engine/Event.h"
#include "engine/Object.h"

namespace shell {

class DialogAnimation : public engine::Component {
    ENGINE_COMPONENT(DialogAnimation)
  public:
    static constexpr const char* kOpenState = "DialogAnim";
    static constexpr const char* kCloseState = "DialogAnimRollBack";

    DialogAnimation() = default;

    engine::Node* Box() const { return box_.Get(); }
    void Bind(engine::Binder& b) override;

  protected:
    void Awake() override;
    void OnDestroy() override;

  private:
    void OnState(const std::string& state);

    engine::Ref<engine::Node> box_;
    engine::EventToken token_ = 0;
};

}  // namespace shell
