#pragma once

// The one-line slot's reels: three columns (SpinnerChild, reel strips of the
// slot framework) of random symbol pictures, and one result symbol per column
// (CharacterSwapper), the item that stands on the payline when its column
// rests. The Spinner turns its columns' events into the three of one spin
// (started: column 1 starts; ask for the result: column 1 has run its
// request loops; finished: column 3, the last to stop, has stopped), writes
// the server's three symbols on the result symbols as soon as the reply is
// in (the columns then stop one after another, at whole loops) and lights
// the winning places, dimming the others.
//
//   spinner->spinnerSendRequetEvent.Add([...] { game->Play(); });
//   spinner->ReceiveServerResult(result);   // its item and positionWin

#include <string>
#include <vector>

#include "engine/Component.h"
#include "engine/Event.h"
#include "engine/Object.h"
#include "slots/framework/ReelStrip.h"
#include "slots/oneline/OneLineRules.h"

namespace engine {
class ComponentRegistry;
class Image;
}  // namespace engine

namespace slots::oneline {

class CharacterSwapper final : public BXBCharContainer {
    ENGINE_COMPONENT(CharacterSwapper)
  public:
    CharacterSwapper() = default;

    void Replace(const std::string& picture) override;
    // Full colour; dimmed.
    void Normal();
    void UnNormal();
    bool Dimmed() const;
    const std::string& Shown() const;
};

class SpinnerChild final : public ItemMoveContainer {
    ENGINE_COMPONENT(SpinnerChild)
  public:
    SpinnerChild() = default;
    void Bind(engine::Binder& b) override;
    void CheckBindings(std::vector<engine::BindingProblem>& problems) const override;

    void UpdateImageSprite(std::size_t index, const std::string& picture);

    std::vector<engine::Ref<CharacterSwapper>> columnImgs;
};

class Spinner final : public engine::Behaviour {
    ENGINE_COMPONENT(Spinner)
  public:
    Spinner() = default;
    void Bind(engine::Binder& b) override;
    void CheckBindings(std::vector<engine::BindingProblem>& problems) const override;

    // Full colour on the result symbols, then every column at normal speed.
    void Spin();
    void Spin(bool fast);
    void ForceStop();
    // The reply is in: the columns stop after their loops, the result
    // symbols show the reply's symbols and the winning places are lit.
    void ReceiveServerResult(const SpinResult& result);

    engine::Event<> spinnerStartEvent;
    engine::Event<> spinnerSendRequetEvent;
    engine::Event<> spinnerFinishEvent;

    engine::Ref<SpinnerChild> column1, column2, column3;
    std::vector<std::string> spritesReference;
    std::vector<engine::Ref<CharacterSwapper>> swapSpos;

  protected:
    void Start() override;
    void OnEnable() override;
    void OnDisable() override;

  private:
    std::vector<SpinnerChild*> Columns() const;
    const std::string& Picture(int symbol) const;

    engine::EventToken start_ = 0, request_ = 0, finish_ = 0;
};

void RegisterOneLineReelComponents(engine::ComponentRegistry& registry);

}  // namespace slots::oneline
