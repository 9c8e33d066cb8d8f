/*
 * Signs one configured account in through the login panel, at most once per run. Update polls each
 * frame until the panel can be used, then starts the SignIn routine, which opens the panel, waits
 * for it, fills it and submits. Both share state_, which moves from Waiting to SigningIn to
 * LoginSent, or to Stopped from either of the first two; LoginSent and Stopped are final.
 */
#include "app/DemoSignIn.h"

#include <utility>

#include "core/AppUtils.h"
#include "core/ServerConnection.h"
#include "core/SessionData.h"
#include "engine/Log.h"
#include "engine/Node.h"
#include "engine/World.h"
#include "engine/ui/InputField.h"
#include "lobby/LobbyControl.h"
#include "lobby/LobbyHooks.h"
#include "shell/LoadingControl.h"
#include "shell/SignInPanels.h"

namespace velkora {

using shell::ShellInput;
using shell::ShellObject;

DemoSignIn* DemoSignIn::Install(engine::World& world, std::string account, std::string password) {
    if (account.empty()) return nullptr;
    engine::Node* node = world.CreateNode("DemoSignIn");
    // Scene changes would otherwise take the node with them, and the login panel may become usable
    // only after several.
    world.DontDestroyOnLoad(node);
    auto* demo = node->AddComponent<DemoSignIn>();
    demo->account_ = std::move(account);
    demo->password_ = std::move(password);
    engine::Log::Info("Demo sign-in: the account \"" + demo->account_ +
                      "\" is signed in once the login panel can be used");
    return demo;
}

void DemoSignIn::Awake() {
    lobby::LobbyHooks::BlockingNoticeShown.Register(
        *this, [](DemoSignIn& demo) { demo.Stop("the update check shows a blocking dialog"); });
}

void DemoSignIn::Update() {
    if (state_ == State::LoginSent || state_ == State::Stopped) return;
    // Tested before the start below and also while SignIn is waiting, so a disconnect wins over a
    // panel that became usable in the same frame.
    if (engine::Node* lost = shell::ShellSlot(ShellObject::DisconnectPanel);
        lost && lost->ActiveInHierarchy()) {
        Stop("the disconnect panel is shown");
        return;
    }
    if (state_ == State::Waiting && LoginPanelUsable()) {
        // Set before the routine starts: SignIn gives up when it finds any other state, and a
        // later Update must not start a second one.
        state_ = State::SigningIn;
        StartRoutine(SignIn());
    }
}

bool DemoSignIn::LoginPanelUsable() const {
    const shell::LoadingControl* shell = shell::LoadingControl::instance.Get();
    core::ServerConnection* connection = core::AppUtils::Connection.get();
    const lobby::LobbyControl* lobby = lobby::LobbyControl::instance.Get();
    // The order matters: each pointer is tested before the calls made through it.
    return shell && shell::SignInPanels::instance && lobby && connection &&
           connection->GetSocket().IsConnected() && !core::SessionData::LoggedIn &&
           lobby->StartUpChecksDone() && shell->Slot(ShellInput::LoginName) &&
           shell->Slot(ShellInput::LoginPassword);
}

bool DemoSignIn::LoginPanelUp() const {
    const engine::Node* panel = shell::ShellSlot(ShellObject::LoginPanel);
    // Shown is enough: its fields take the text while it is still growing in,
    // and waiting for the opening animation to end would only delay start-up.
    return panel && panel->ActiveInHierarchy();
}

engine::Routine DemoSignIn::SignIn() {
    if (lobby::LobbyControl* lobby = lobby::LobbyControl::instance.Get()) {
        lobby->showLogPanel("log");
    }
    // The state is part of the condition so that a Stop during the wait wakes the routine; the
    // check after it then leaves without typing anything.
    co_await engine::WaitUntil([this] { return state_ != State::SigningIn || LoginPanelUp(); });
    if (state_ != State::SigningIn) co_return;
    // Looked up only now, because frames may have passed during the wait and pointers taken before
    // it could be stale.
    shell::LoadingControl* shell = shell::LoadingControl::instance.Get();
    shell::SignInPanels* panels = shell::SignInPanels::instance.Get();
    engine::InputField* name = shell ? shell->Slot(ShellInput::LoginName) : nullptr;
    engine::InputField* password = shell ? shell->Slot(ShellInput::LoginPassword) : nullptr;
    if (!panels || !name || !password) {
        Stop("the login panel went away");
        co_return;
    }
    name->SetText(account_);
    password->SetText(password_);
    // Set before DoLogin, so that a Stop arriving from within that call or later changes nothing.
    state_ = State::LoginSent;
    panels->DoLogin();
}

void DemoSignIn::Stop(const std::string& reason) {
    // The first final state stands: a blocking dialog after the login was sent is neither logged
    // nor acted on, and a second reason to stop is dropped.
    if (state_ == State::LoginSent || state_ == State::Stopped) return;
    state_ = State::Stopped;
    engine::Log::Info("Demo sign-in: stopped for good (" + reason + ")");
}

}  // namespace velkora
