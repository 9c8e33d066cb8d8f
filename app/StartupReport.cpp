/*
 * Logs start-up milestones by polling: a table pairs each name with a predicate over the client's
 * global state, and Check moves an index through it. The index only grows, so a milestone is
 * logged once even if its condition later turns false, such as a lost connection.
 */
#include "app/StartupReport.h"

#include <cstdio>

#include "core/AppUtils.h"
#include "core/ServerConnection.h"
#include "core/SessionData.h"
#include "engine/Log.h"
#include "engine/ui/Text.h"
#include "lobby/LobbyControl.h"

namespace velkora {
namespace {

bool LobbyLoaded() { return lobby::LobbyControl::instance.Get() != nullptr; }

bool Connected() {
    core::ServerConnection* connection = core::AppUtils::Connection.get();
    return connection && connection->GetSocket().IsConnected();
}

bool SignedIn() { return core::SessionData::LoggedIn; }

// The top bar shows the balance the server gave at sign-in.
bool BalanceShown() {
    if (!core::SessionData::LoggedIn || core::SessionData::Chip == 0) return false;
    lobby::LobbyControl* lobby = lobby::LobbyControl::instance.Get();
    const engine::Text* balance = lobby ? lobby->Slot(lobby::LobbyText::Balance) : nullptr;
    // Compares the label with the formatted balance, so the milestone waits until the text has
    // been updated, not just until the data has arrived.
    return balance && balance->GetText() == core::AppUtils::FormatNumber(core::SessionData::Chip);
}

struct Milestone {
    const char* name;
    bool (*reached)();
};

// In the order a start-up passes them.
constexpr Milestone kMilestones[] = {
    {"lobby loaded", LobbyLoaded},
    {"connected", Connected},
    {"signed in", SignedIn},
    {"balance shown", BalanceShown},
};

}  // namespace

StartupReport::StartupReport(Clock::time_point main_entered) : main_entered_(main_entered) {
    Reached("main", 0);
}

void StartupReport::Check(int frame) {
    // Stops at the first milestone not yet reached; a later one already true waits for it. Several
    // reached within one frame are all logged with that frame's number.
    while (next_ < std::size(kMilestones) && kMilestones[next_].reached()) {
        Reached(kMilestones[next_].name, frame);
        ++next_;
    }
}

bool StartupReport::Done() const { return next_ == std::size(kMilestones); }

void StartupReport::Reached(const char* name, int frame) {
    const double ms =
        std::chrono::duration<double, std::milli>(Clock::now() - main_entered_).count();
    char line[128];
    std::snprintf(line, sizeof line, "Start-up: %s at frame %d, %.1f ms", name, frame, ms);
    engine::Log::Info(line);
}

}  // namespace velkora
