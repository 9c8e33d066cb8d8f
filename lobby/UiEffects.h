#pragma once

// Small effects that scenes attach to their objects: a typewriter for a
// text (TypeOutScript), the five-step first-play guide of a slot game
// (GuidSlotControl) and a highlight that hides itself three seconds after it
// is shown (HighlightSmt).

#include <string>
#include <vector>

#include "engine/Component.h"
#include "engine/Object.h"
#include "shell/SmallComponents.h"

namespace engine {
class Node;
class Text;
}  // namespace engine

namespace lobby {

// Types `FinalText` into the text on its node, one character every
// `TypeRate` seconds (or the whole text in `TotalTypeTime` seconds when that
// is not -1), with a random printable character (33 to 126) after the typed
// part that changes every `RandomCharacterChangeRate` seconds. Blanks come
// with the character before them, without a pause of their own. Stops with
// the whole text shown; setting On resumes, a reset request starts over.
// Characters are whole UTF-8 characters, never parts of one.
class TypeOutScript final : public engine::Behaviour, public shell::TypeOutControls {
    ENGINE_COMPONENT(TypeOutScript)
  public:
    // The last typewriter created.
    static inline engine::Ref<TypeOutScript> instance;

    TypeOutScript() = default;

    // Shows the whole text at once and stops.
    void Skip();

    bool On() const override { return On_; }
    void SetOn(bool on) override { On_ = on; }
    void RequestReset() override { reset = true; }
    float TotalTypeTime() const override { return TotalTypeTime_; }
    void SetTotalTypeTime(float seconds) override { TotalTypeTime_ = seconds; }
    float TypeRate() const { return TypeRate_; }
    int Typed() const { return i; }

    // "On", "FinalText", "TotalTypeTime", "TypeRate", "RandomCharacterChangeRate".
    void Bind(engine::Binder& b) override;
    void Update() override;

  protected:
    void Awake() override;

  private:
    void Show(const std::string& text);

    bool On_ = true;
    bool reset = false;
    std::string FinalText;
    float TotalTypeTime_ = -1;
    float TypeRate_ = 0.1f;
    float RandomCharacterChangeRate = 0.1f;
    std::string RandomCharactor;
    int i = 0;
    double LastTypeTime = 0;
    double LastRandomChangeTime = 0;
    std::string shown_;
};

// The first-play guide of a slot game: five step objects ("gojs"), each
// shown by the button of the step before it. Every enabling starts at step 0;
// the last button hides the guide and stores "needGuide" = 2, so the guide is
// not offered again.
class GuidSlotControl final : public engine::Behaviour {
    ENGINE_COMPONENT(GuidSlotControl)
  public:
    static constexpr const char* kNeedGuideKey = "needGuide";
    GuidSlotControl() = default;

    void OpenChangeBet();
    void ChangeBet();
    void OpenLineSellect();
    void SellectAllLines();
    void Spin();

    void Bind(engine::Binder& b) override;

  protected:
    void OnEnable() override;

  private:
    void Step(int hide, int show);
    std::vector<engine::Ref<engine::Node>> gojs;
};

// Hides the first of its objects ("gojs") three seconds after it is enabled;
// enabling it again starts the three seconds again.
class HighlightSmt final : public engine::Behaviour {
    ENGINE_COMPONENT(HighlightSmt)
  public:
    static constexpr float kShownSeconds = 3.0f;
    HighlightSmt() = default;
    void Bind(engine::Binder& b) override;

  protected:
    void OnEnable() override;

  private:
    std::vector<engine::Ref<engine::Node>> gojs;
};

}  // namespace lobby
