#include "shell/TableController.h"

#include <algorithm>
#include <exception>

#include "engine/Log.h"

namespace shell {

namespace {

std::vector<TableController*>& Registered() {
    static std::vector<TableController*> controllers;
    return controllers;
}

template <typename Call>
int ForEachOf(std::string_view game_code, const char* what, Call&& call) {
    int called = 0;
    // A snapshot: a call may close its table.
    for (TableController* controller : TableControllers::ForGame(game_code)) {
        // Skip one that went away during an earlier call.
        const auto& live = Registered();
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
    UnregisterTable();
}

void TableController::RegisterTable(std::string game_code) {
    game_code_ = std::move(game_code);
    if (!registered_) {
        TableControllers::Add(this);
        registered_ = true;
    }
}

void TableController::UnregisterTable() {
    if (!registered_) return;
    TableControllers::Remove(this);
    registered_ = false;
    game_code_.clear();
}

std::vector<TableController*> TableControllers::ForGame(std::string_view game_code) {
    std::vector<TableController*> found;
    for (TableController* controller : Registered()) {
        if (controller->TableGameCode() == game_code) found.push_back(controller);
    }
    return found;
}

std::size_t TableControllers::Count() {
    return Registered().size();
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

void TableControllers::Add(TableController* controller) {
    Registered().push_back(controller);
    if (Registered().size() == 1) TableOpenChanged().Invoke(true);
}

void TableControllers::Remove(TableController* controller) {
    const std::size_t before = Registered().size();
    std::erase(Registered(), controller);
    if (before > 0 && Registered().empty()) TableOpenChanged().Invoke(false);
}

}  // namespace shell
