/*
 * Keeps the live table controllers reachable by game code and passes balance and chat calls on to
 * them. The list is not stored: each registration holds a callback that adds its own controller to
 * a vector, and All rebuilds the list by calling the shared hook. ForGame filters that list by
 * code, and both broadcasts go through ForEachOf. The open and closed events come from counting
 * the list right after a registration starts or ends.
 */
#include "shell/TableController.h"

#include <algorithm>
#include <exception>

#include "engine/Log.h"

namespace shell {

namespace {

// A controller whose call throws still counts as called, and its exception is logged so that the
// remaining ones get their turn. Only std::exception is caught.
template <typename Call>
int ForEachOf(std::string_view game_code, const char* what, Call&& call) {
    int called = 0;
    // A snapshot: a call may close its table.
    for (TableController* controller : TableControllers::ForGame(game_code)) {
        // Skip one that went away during an earlier call.
        const std::vector<TableController*> live = TableControllers::ForGame(game_code);
        // The pointer is compared before it is used, so one destroyed by an earlier call is never
        // dereferenced. A controller that registers during the loop is not in the snapshot and is
        // not called.
        if (std::find(live.begin(), live.end(), controller) == live.end()) continue;
        try {
            call(*controller);
        } catch (const std::exception& e) {
            engine::Log::Error(std::string(what) + " of the table \"" + std::string(game_code) +
                               "\" failed: " + e.what());
        }
        ++called;
    }
    return called;
}

}  // namespace

TableController::~TableController() {
    // The derived part is already gone here, so the registration has to end before anyone can call
    // balanceChanged or showChatPanels on it.
    UnregisterTable();
}

void TableController::RegisterTable(std::string game_code) {
    game_code_ = std::move(game_code);
    // A second call only changes the code: the callback reads no code, so it stays valid, and no
    // event is raised.
    if (registration_.Active()) return;
    registration_ = TableControllers::Live().Register(
        [this](std::vector<TableController*>& controllers) { controllers.push_back(this); });
    // The count includes this controller, so 1 means it is the first.
    if (TableControllers::Count() == 1) TableControllers::TableOpenChanged().Invoke(true);
}

void TableController::UnregisterTable() {
    // An explicit call followed by the destructor must not raise the closed event twice.
    if (!registration_.Active()) return;
    registration_.Reset();
    game_code_.clear();
    if (TableControllers::Count() == 0) TableControllers::TableOpenChanged().Invoke(false);
}

engine::Hook<std::vector<TableController*>&>& TableControllers::Live() {
    static engine::Hook<std::vector<TableController*>&> live;
    return live;
}

std::vector<TableController*> TableControllers::All() {
    std::vector<TableController*> controllers;
    Live().Call(controllers);
    return controllers;
}

std::vector<TableController*> TableControllers::ForGame(std::string_view game_code) {
    std::vector<TableController*> found = All();
    std::erase_if(found, [&](const TableController* controller) { return controller->TableGameCode() != game_code; });
    return found;
}

std::size_t TableControllers::Count() {
    return All().size();
}

int TableControllers::BalanceChanged(std::string_view game_code, std::int32_t slot,
                                     std::int64_t gold, std::int64_t man) {
    return ForEachOf(game_code, "balanceChanged", [&](TableController& controller) {
        controller.balanceChanged(slot, gold, man);
    });
}

int TableControllers::ShowChatPanels(std::string_view game_code, const std::string& sender,
                                     const std::string& text, const std::string& emoticon,
                                     const std::optional<std::string>& picture) {
    return ForEachOf(game_code, "showChatPanels", [&](TableController& controller) {
        controller.showChatPanels(sender, text, emoticon, picture);
    });
}

engine::Event<bool>& TableControllers::TableOpenChanged() {
    static engine::Event<bool> changed;
    return changed;
}

}  // namespace shell
