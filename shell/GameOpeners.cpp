/*
 * Opens shell objects by slot: the top-up panel directly, and a floating window through its
 * catalogue row. The named openers pass a game code to OpenWindow, which finds the row, resolves
 * its slot name and picks one of the opening styles. Animated openings finish in tween callbacks,
 * after the opener has returned, so those callbacks hold an engine::Ref and test it before
 * touching the node or image.
 */
#include "shell/GameOpeners.h"

#include <functional>
#include <optional>
#include <string>

#include "core/SessionData.h"
#include "engine/Log.h"
#include "engine/NamedSlots.h"
#include "engine/Node.h"
#include "engine/Tween.h"
#include "engine/World.h"
#include "engine/ui/Image.h"
#include "shell/LoadingControl.h"
#include "shell/SignInPanels.h"

namespace shell {
namespace {

constexpr float kShrinkSeconds = 0.05f;
constexpr float kShrinkScale = 0.1f;
constexpr float kGrowSeconds = 0.3f;
constexpr float kFadeSeconds = 0.25f;

// Shows a window and puts it in front of its siblings.
void ShowInFront(ShellObject slot) {
    // The slot can be empty, in which case the request is dropped without a log line.
    engine::Node* window = ShellSlot(slot);
    if (!window) return;
    window->SetSiblingIndex(LoadingControl::MAX_SIBLING_INDEX);
    window->SetActive(true);
}

// The shrink-and-grow opening of the Tai Xiu and Bau Cua windows.
void PopWindow(ShellObject slot, float end_scale, std::function<void()> when_shown) {
    // Shrinks to 0.1 in 0.05 seconds, activates the window, then grows it to `end_scale` in 0.3. A
    // hidden window is thus first seen small, and one already open visibly shrinks and pops again.
    engine::Node* window = ShellSlot(slot);
    if (!window) return;
    window->SetSiblingIndex(LoadingControl::MAX_SIBLING_INDEX);
    // Stops an opening still under way, so that two scale tweens do not pull the same node to
    // different sizes.
    window->GetWorld().Tweens().Kill(window);
    engine::Ref<engine::Node> ref(window);
    engine::Tweens::Scale(window, kShrinkScale, kShrinkSeconds)
        .OnComplete([ref, end_scale, when_shown = std::move(when_shown)] {
            engine::Node* node = ref.Get();
            if (!node) return;
            node->SetActive(true);
            // Runs once the window is active, so the callback can rely on a window that has been
            // shown.
            if (when_shown) when_shown();
            engine::Tweens::Scale(node, end_scale, kGrowSeconds);
        });
}

}  // namespace

void GameOpeners::OpenRecharge(bool open) {
    // Checked for both values of `open`, so a signed-out close request also brings up the login
    // panel and leaves the launcher alone.
    if (!core::SessionData::LoggedIn) {
        if (SignInPanels* panels = SignInPanels::instance.Get())
            panels->showLogPanel(std::string("log"));
        return;
    }
    SetShellSlotShown(ShellObject::MiniGameLauncher, !open);
    // While the event is closed the button is left untouched, so closing the top-up screen does
    // not reveal it.
    if (core::SessionData::LuckyEventOpen) SetShellSlotShown(ShellObject::LuckyEventButton, !open);
    if (open) SetShellSlotShown(ShellObject::TopUpPanel, true);
}

void GameOpeners::showRecharge(bool) {
    engine::Node* fade = ShellSlot(ShellObject::TopUpFade);
    engine::Image* image = fade ? fade->GetComponent<engine::Image>() : nullptr;
    // Without a fade image the panel still opens, just without the animation.
    if (!image) {
        SetShellSlotShown(ShellObject::TopUpPanel, true);
        return;
    }
    // A second call restarts from transparent rather than joining the
    // running fade.
    fade->GetWorld().Tweens().Kill(image);
    image->SetColor(engine::Color{0, 0, 0, 0});
    fade->SetActive(true);
    engine::Ref<engine::Image> ref(image);
    engine::Tweens::Alpha(image, 1.0f, kFadeSeconds).OnComplete([ref] {
        // The panel appears at full black, 0.25 seconds in, so its arrival is covered; the fade
        // back takes another 0.25. It comes before the image test, so losing the image does not
        // lose the panel.
        SetShellSlotShown(ShellObject::TopUpPanel, true);
        if (engine::Image* faded = ref.Get()) engine::Tweens::Alpha(faded, 0.0f, kFadeSeconds);
    });
}

// True means the row's slot name was recognised and an opening was requested. It does not prove
// that a window appeared, since the helpers return quietly on an empty slot and a pop is still
// running.
bool GameOpeners::OpenWindow(const core::GameRow& game) {
    const std::optional<ShellObject> slot = engine::SlotNamed(kShellObjectSlots, game.window.slot);
    if (!slot) {
        engine::Log::Warning("GameOpeners: the game \"" + std::string(game.code) +
                             "\" has no window among the shell's objects; nothing opens");
        return false;
    }
    switch (game.window.opening) {
        case core::WindowOpening::InFront: ShowInFront(*slot); break;
        case core::WindowOpening::Show: SetShellSlotShown(*slot, true); break;
        case core::WindowOpening::Pop: PopWindow(*slot, game.window.scale, {}); break;
        case core::WindowOpening::PopScrolled:
            // Passed as a callback so the list scrolls after activation rather than during the
            // shrink.
            PopWindow(*slot, game.window.scale, [] { FeastScrollToTop.Call(); });
            break;
    }
    return true;
}

bool GameOpeners::OpenWindow(std::string_view game_code) {
    const core::GameRow* game = core::FindGame(game_code);
    if (!game) {
        engine::Log::Warning("GameOpeners: no game has the code \"" + std::string(game_code) + "\"");
        return false;
    }
    return OpenWindow(*game);
}

// The named openers drop OpenWindow's result, so a code missing from the catalogue shows up just
// as its warning in the log.
void GameOpeners::OpenTaiXiu() {
    OpenWindow("taixiu");
}
void GameOpeners::OpenFeast() {
    OpenWindow("baucua");
}
void GameOpeners::OpenMiniPocker() {
    OpenWindow("minipoker");
}
void GameOpeners::OpenUpDown() {
    OpenWindow("caothap");
}
void GameOpeners::OpenZombieSlot() {
    OpenWindow("timkhobau");
}
void GameOpeners::OpenMiniGame3X3() {
    OpenWindow("hurong");
}
void GameOpeners::OpenSlotOneLine() {
    OpenWindow("bee");
}
void GameOpeners::OpenEggBreak() {
    OpenWindow("daptrung");
}
void GameOpeners::OpenLuckyWheel() {
    OpenWindow("vongquay");
}

}  // namespace shell
