/*
 * Holds one process-wide pointer to the current shell hooks and supplies the default bodies, which
 * write their text to the log or return an empty result; Current() reads the pointer on each call,
 * so an Install counts from the next lookup.
 */
#include "core/ShellHooks.h"

#include <utility>

#include "engine/Log.h"

namespace core {
namespace {

// Returned by reference so that Install can swap the pointer in place.
ShellHooks*& Installed() {
    static ShellHooks* hooks = nullptr;
    return hooks;
}

// One shared object, so a watchdog value set through it is still there at the next call.
ShellHooks& Fallback() {
    static ShellHooks hooks;
    return hooks;
}

}  // namespace

ShellHooks& ShellHooks::Current() {
    ShellHooks* hooks = Installed();
    return hooks ? *hooks : Fallback();
}

ShellHooks* ShellHooks::Install(ShellHooks* hooks) {
    // After Install(&a), Install(&b) returns &a; a null result means the default was current, and
    // passing that null back restores it.
    return std::exchange(Installed(), hooks);
}

// Without a shell nobody can see a dialog, so its text goes to the log.
void ShellHooks::ShowErrorLandscape(const std::string& text) {
    engine::Log::Info("Message for the player (no shell to show it): " + text);
}

void ShellHooks::ShowErrorPortrait(const std::string& text) {
    engine::Log::Info("Message for the player (no shell to show it): " + text);
}

void ShellHooks::ShowDisconnectPanel() {
    engine::Log::Warning(
        "The connection is lost; the player must sign in again (no shell to say so)");
}

void ShellHooks::NotEnoughChip(const std::string& text) {
    engine::Log::Info("Not enough money to play (no shell to handle it): " + text);
}

// The action is dropped, so without a shell on_ok never runs.
void ShellHooks::OpenConfirmDialog(const std::string& text, Action) {
    engine::Log::Info("Confirm dialog (no shell to show it): " + text);
}

void ShellHooks::ShowSimpleConfirm(const std::string& text, Action) {
    engine::Log::Info("Confirm box (no shell to show it): " + text);
}

std::string ShellHooks::BuiltInAvatar(int) const {
    return {};
}

std::optional<std::string> ShellHooks::MakePicture(const std::vector<std::uint8_t>&) {
    return std::nullopt;
}

}  // namespace core
