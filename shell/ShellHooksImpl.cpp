/*
 * Gives the client core a way to reach the shell without depending on it, by answering
 * core::ShellHooks calls from whichever LoadingControl is alive at that moment. The shell is
 * looked up anew on every call that needs it and no pointer to it is kept, so the calls follow a
 * shell that ends or is replaced. With no shell, most calls fall through to the base class's
 * default, the ones that only close something do nothing, and the two picture names come back
 * empty. Install and Uninstall bracket the shell's life and share the saved previous hooks.
 */
#include "shell/ShellHooksImpl.h"

#include "engine/World.h"
#include "shell/LoadingControl.h"
#include "shell/SmallComponents.h"

namespace shell {

namespace {

LoadingControl* LoadingShell() {
    return LoadingControl::instance.Get();
}

}  // namespace

// Keeps the hooks that core::ShellHooks::Install hands back, so Uninstall can restore them.
// Without the guard a second call could save this object as its own predecessor, and Uninstall
// would then restore it instead of the earlier hooks.
void LoadingControlHooks::Install() {
    if (installed_) return;
    previous_ = core::ShellHooks::Install(this);
    installed_ = true;
}

void LoadingControlHooks::Uninstall() {
    if (!installed_) return;
    // Only put the old hooks back when ours are still the current ones; a
    // test may have installed its own on top.
    if (&core::ShellHooks::Current() == this) core::ShellHooks::Install(previous_);
    // Cleared even when another set of hooks was current and nothing was put back, so a later
    // Install starts afresh.
    previous_ = nullptr;
    installed_ = false;
}

bool LoadingControlHooks::ShellExists() const {
    return LoadingShell() != nullptr;
}

// The counter has two homes: the shell's currMessTime, or the base class's value while no shell
// lives. The setter below chooses in the same way, so both must change together. A value set
// without a shell is not copied into one that appears later.
float LoadingControlHooks::ReplyWatchdogSeconds() const {
    if (LoadingControl* shell = LoadingShell()) return shell->currMessTime;
    return ShellHooks::ReplyWatchdogSeconds();
}

void LoadingControlHooks::SetReplyWatchdogSeconds(float seconds) {
    if (LoadingControl* shell = LoadingShell()) {
        shell->currMessTime = seconds;
    } else {
        ShellHooks::SetReplyWatchdogSeconds(seconds);
    }
}

// Has no fallback to the base class: without a shell this does nothing.
void LoadingControlHooks::HideProcessing() {
    if (LoadingControl* shell = LoadingShell()) shell->showProcessing(false);
}

void LoadingControlHooks::ShowErrorLandscape(const std::string& text) {
    if (LoadingControl* shell = LoadingShell()) {
        shell->showError(text);
    } else {
        ShellHooks::ShowErrorLandscape(text);
    }
}

void LoadingControlHooks::ShowErrorPortrait(const std::string& text) {
    if (LoadingControl* shell = LoadingShell()) {
        shell->showError2(text);
    } else {
        ShellHooks::ShowErrorPortrait(text);
    }
}

void LoadingControlHooks::ShowDisconnectPanel() {
    if (LoadingControl* shell = LoadingShell()) {
        shell->showDisconnectPanel(true);
    } else {
        ShellHooks::ShowDisconnectPanel();
    }
}

// Goes to the loading panel's own static call and so does not look for a live LoadingControl
// first.
void LoadingControlHooks::HideLoadingOverlay() {
    LoadingUIPanel::Hide();
}

void LoadingControlHooks::NotEnoughChip(const std::string& text) {
    if (LoadingControl* shell = LoadingShell()) {
        shell->notEnoughChip(text);
    } else {
        ShellHooks::NotEnoughChip(text);
    }
}

// on_ok is moved in exactly one of the two branches, so whichever dialog opens receives the whole
// callback.
void LoadingControlHooks::OpenConfirmDialog(const std::string& text, Action on_ok) {
    if (LoadingControl* shell = LoadingShell()) {
        shell->OpenConfirmDialog(text, std::move(on_ok));
    } else {
        ShellHooks::OpenConfirmDialog(text, std::move(on_ok));
    }
}

void LoadingControlHooks::CloseConfirmDialog() {
    if (LoadingControl* shell = LoadingShell()) shell->closeConfirmDialog();
}

void LoadingControlHooks::ShowSimpleConfirm(const std::string& text, Action on_ok) {
    if (LoadingControl* shell = LoadingShell()) {
        shell->ShowSimpleConfirm(text, std::move(on_ok));
    } else {
        ShellHooks::ShowSimpleConfirm(text, std::move(on_ok));
    }
}

// Asks the engine for the active scene rather than the shell, and answers false while no world
// exists. The scene name must match exactly.
bool LoadingControlHooks::TableListExists() const {
    engine::World* world = engine::World::CurrentOrNull();
    return world && world->ActiveSceneName() == "TableList";
}

std::string LoadingControlHooks::LoadingPicture() const {
    LoadingControl* shell = LoadingShell();
    return shell ? shell->loadingPicture : std::string();
}

std::string LoadingControlHooks::FallbackPicture() const {
    LoadingControl* shell = LoadingShell();
    return shell ? shell->fallbackPicture : std::string();
}

// An index outside the shell's list gets the core's default picture. With 10 pictures, 0 to 9 come
// from the shell, while 10 and -1 go to the base class, as does every index while no shell lives.
std::string LoadingControlHooks::BuiltInAvatar(int index) const {
    LoadingControl* shell = LoadingShell();
    if (!shell || index < 0 || static_cast<std::size_t>(index) >= shell->avatarPictures.size()) {
        return ShellHooks::BuiltInAvatar(index);
    }
    return shell->avatarPictures[static_cast<std::size_t>(index)];
}

}  // namespace shell
