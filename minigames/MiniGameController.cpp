/*
 * Runs a draggable launcher button on three flags: dragging, panel open and resting side. A tap
 * reaches show, which opens the panel or hands over to close; drag events move the button until
 * EndDrag snaps it to an edge. The side stored by EndDrag decides how the next show and close
 * mirror the panel. The folding and the edge arithmetic come from FoldGamesPanel and SnapLauncher,
 * declared in MiniGameControl.h.
 */
#include "minigames/MiniGameController.h"

#include "engine/Binder.h"
#include "engine/Log.h"
#include "engine/Node.h"
#include "engine/Tween.h"
#include "engine/World.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "minigames/MiniGameControl.h"

namespace minigames {
namespace {

constexpr const char* kControllerPanelTweenId = "gamesPanel";

}  // namespace

void MiniGameController::Bind(engine::Binder& b) {
    b.Ref("blackPanel", blackPanel_);
    b.Ref("gamesPanel", gamesPanel_);
    b.List("minList", minList_);
    b.Ref("graphics", graphics_);
    b.Value("spriteList", spriteList_);
    b.Value("colorList", colorList_);
    b.Operation("show", &MiniGameController::show);
    b.Operation("close", &MiniGameController::close);
}

void MiniGameController::Awake() { instance = this; }

void MiniGameController::show() {
    if (dragging_) return;
    if (panelOpen_) {
        if (engine::Image* icon = graphics_.Get(); icon && !spriteList_.empty())
            icon->SetSprite(spriteList_.front());
        close();
        return;
    }
    engine::Node* panel = gamesPanel_.Get();
    if (!panel) return;
    if (engine::Node* dim = blackPanel_.Get()) dim->SetActive(true);
    panel->SetActive(true);
    const engine::Vec3 at = GetNode().WorldPosition();
    panel->SetWorldPosition({at.x, at.y, panel->WorldPosition().z});
    const float mirror = onLeftSide_ ? -1.0f : 1.0f;
    // The sign is written on the right side too, or elements would keep the -1 of an earlier
    // opening on the left. On the left, -1 on the panel times -1 here gives +1.
    for (const engine::Ref<engine::Node>& ref : minList_) {
        if (engine::Node* element = ref.Get()) element->SetLocalScale({mirror, 1, 1});
    }
    // An opening tween still running under this id would go on writing the scale, so it ends
    // before the start scale is set.
    GetWorld().Tweens().Kill(this, kControllerPanelTweenId);
    panel->SetLocalScale({0.01f * mirror, 0.1f, 1});
    engine::Tweens::Scale(panel, {mirror, 1, 1}, 0.5f)
        .SetEase(engine::Ease::OutBack)
        .SetId(this, kControllerPanelTweenId);
    panelOpen_ = true;
}

void MiniGameController::close() {
    FoldGamesPanel(*this, gamesPanel_.Get(), onLeftSide_);
    if (engine::Node* dim = blackPanel_.Get()) dim->SetActive(false);
    panelOpen_ = false;
}

void MiniGameController::Tint(std::size_t slot) {
    engine::Image* image = graphics_.Get();
    // A slot past the end of the list leaves the current colour alone.
    if (!image || slot >= colorList_.size()) return;
    if (const auto colour = engine::ParseColor(colorList_[slot])) {
        image->SetColor(*colour);
    } else {
        engine::Log::Error("MiniGameController: the tint \"" + colorList_[slot] +
                           "\" is no colour");
    }
}

void MiniGameController::OnBeginDrag(const engine::PointerEvent&) {
    dragging_ = true;
    Tint(1);
}

void MiniGameController::OnDrag(const engine::PointerEvent& event) {
    if (!dragging_) return;
    // EndDrag clears dragging_, so the remaining moves and the final OnEndDrag of this gesture do
    // nothing.
    if (panelOpen_) {
        EndDrag();
        return;
    }
    GetNode().SetWorldPosition({event.canvas_position.x, event.canvas_position.y, 0});
}

void MiniGameController::OnEndDrag(const engine::PointerEvent&) {
    if (dragging_) EndDrag();
}

void MiniGameController::EndDrag() {
    Tint(0);
    const engine::Vec3 at = GetNode().WorldPosition();
    const LauncherRest rest = SnapLauncher({at.x, at.y},
                                           {engine::kReferenceWidth, engine::kReferenceHeight},
                                           GetNode().Size().x);
    GetNode().SetWorldPosition({rest.position.x, rest.position.y, 0});
    onLeftSide_ = rest.on_left;
    dragging_ = false;
}

}  // namespace minigames
