/*
 * Runs a chain of steps each time the component is enabled: OnEnable fades the banner image, the
 * end of the fade calls ShowTip, the end of the rise calls Finish, and Finish hides everything and
 * restores the start look. The bound lists may be empty, so a missing image or banner skips its
 * animation and the chain still reaches the guide check. Tween callbacks hold an engine::Ref and
 * test it, since the component may be gone by then.
 */
#include "shell/EnterGameControl.h"

#include "engine/Binder.h"
#include "engine/Node.h"
#include "engine/Prefs.h"
#include "engine/Random.h"
#include "engine/Tween.h"
#include "engine/World.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

namespace shell {

void EnterGameControl::Bind(engine::Binder& b) {
    b.List("etgImgs", images_);
    b.Value("etgColors", colors_);
    b.List("etgRtfs", rects_);
    b.List("txts", texts_);
    b.Ref("guideOverlay", guide_overlay_);
}

bool EnterGameControl::ShouldOpenGuide(std::string_view active_scene) {
    if (active_scene == "Lobby" || active_scene == "MiniPoker" || active_scene == "Xeng") {
        return false;
    }
    // With nothing stored the value reads as 0, so a new player gets the guide; a stored 1
    // suppresses it.
    return engine::Prefs::Default().GetInt("needGuide", 0) == 0;
}

engine::Color EnterGameControl::ColorAt(std::size_t index) const {
    // A missing entry and a text that does not parse both give white.
    if (index >= colors_.size()) return engine::Color::White();
    return engine::ParseColor(colors_[index]).value_or(engine::Color::White());
}

void EnterGameControl::OnEnable() {
    engine::Image* banner_image = images_.empty() ? nullptr : images_[0].Get();
    engine::Node* banner = rects_.empty() ? nullptr : rects_[0].Get();
    // Shown again before the last run ended: start over.
    if (banner_image) GetWorld().Tweens().Kill(banner_image);
    if (banner) GetWorld().Tweens().Kill(banner);

    // Picked before the fade, because ShowTip uses it as an index into tips and -1 would not be
    // valid there.
    last_tip_ = engine::Random::Range(0, static_cast<int>(tips.size()));
    if (!banner_image) {
        ShowTip();
        return;
    }
    engine::Ref<EnterGameControl> self(this);
    engine::Tweens::Color(banner_image, ColorAt(2), kFadeSeconds).OnComplete([self] {
        if (self) self->ShowTip();
    });
}

void EnterGameControl::ShowTip() {
    if (!texts_.empty()) {
        if (engine::Text* text = texts_[0].Get()) {
            text->SetText(std::string(kTipPrefix) + std::string(tips[last_tip_]));
            text->GetNode().SetActive(true);
        }
    }
    engine::Node* banner = rects_.empty() ? nullptr : rects_[0].Get();
    if (!banner) {
        Finish();
        return;
    }
    banner->SetActive(true);
    engine::Tweens::Scale(banner, 1.5f, kRiseSeconds);
    engine::Ref<EnterGameControl> self(this);
    // Scale and move last equally long, but just this one calls Finish, so the ending runs once
    // per rise.
    engine::Tweens::AnchoredPosition(banner, kRisenPosition, kRiseSeconds).OnComplete([self] {
        if (self) self->Finish();
    });
}

void EnterGameControl::Finish() {
    GetNode().SetActive(false);
    if (engine::Node* banner = rects_.empty() ? nullptr : rects_[0].Get()) {
        GetWorld().Tweens().Kill(banner);  // the scale ends in the same frame
        banner->SetAnchoredPosition(kStartPosition);
        banner->SetLocalScale(engine::Vec3::One());
        banner->SetActive(false);
    }
    // Entry 1 is the colour the next fade starts from; entry 2 is where it ends.
    if (!images_.empty() && images_[0]) images_[0]->SetColor(ColorAt(1));
    if (!texts_.empty() && texts_[0]) texts_[0]->GetNode().SetActive(false);

    if (ShouldOpenGuide(GetWorld().ActiveSceneName())) {
        if (engine::Node* guide = guide_overlay_.Get()) guide->SetActive(true);
    }
}

}  // namespace shell
