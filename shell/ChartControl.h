#pragma once

// ChartControl: the leaderboard of the slot and mini games (the shell's
// loadingGojList 24). Ten game tabs, three chart kinds and a ranked list of
// players with their scores, asked with UTIL.TOP_GAME_PLAYER.
//
// The screen under it makes room first: OpenLeaderboard asks the screen that
// has registered with OpenChart (the lobby slides its four parts away, then
// shows this panel), or shows the panel at once where no screen has. Every
// time the panel is shown it starts on chart kind 2 of Mini Poker. Close
// slides the panel's parts away, hides it and asks the screen to come back
// (OpenChart with false).
//
// Layout fields: "rtfs" (named slots: the four sliding parts), "gojs" (the
// row template: texts "Rank", "Nick", "Score", image "Avatar"), "txts" (the
// ten tab labels, in the order of TabGameCodes()), "btns" (the three kind
// buttons, by kind), and the values "fonts" (selected tab, other tabs) and
// "sprts" (selected kind button, other kind buttons).
// Operations: "LoadData" (a game code), "ChangeChartType" (0 to 2), "Close".
// Main thread only.

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "core/IncomingPacket.h"
#include "core/GameCatalogue.h"
#include "engine/Component.h"
#include "engine/Hook.h"
#include "engine/NamedSlots.h"
#include "engine/ui/RowList.h"
#include "engine/Object.h"

namespace engine {
class Button;
class Image;
class Node;
class Text;
}  // namespace engine

namespace shell {

// clang-format off
#define VELKORA_CHART_PART_SLOTS(X, E) X(E, Header, 0) X(E, Games, 1) X(E, Board, 2) X(E, Kinds, 3)
ENGINE_NAMED_SLOTS(ChartPart, kChartPartSlots, VELKORA_CHART_PART_SLOTS)
#define VELKORA_CHART_OBJECT_SLOTS(X, E) X(E, RowTemplate, 0)
ENGINE_NAMED_SLOTS(ChartObject, kChartObjectSlots, VELKORA_CHART_OBJECT_SLOTS)
#define VELKORA_CHART_FONT_SLOTS(X, E) X(E, SelectedTab, 0) X(E, OtherTab, 1)
ENGINE_NAMED_SLOTS(ChartFont, kChartFontSlots, VELKORA_CHART_FONT_SLOTS)
#define VELKORA_CHART_SPRITE_SLOTS(X, E) X(E, SelectedKind, 0) X(E, OtherKind, 1)
ENGINE_NAMED_SLOTS(ChartSprite, kChartSpriteSlots, VELKORA_CHART_SPRITE_SLOTS)
// clang-format on

// One row of the leaderboard.
struct TopPlayer {
    std::int64_t user_id = 0;
    std::string nick;
    std::string avatar;
    std::int64_t score = 0;
};
// Reads a UTIL.TOP_GAME_PLAYER reply; nothing (with a log line) when its
// count is negative or a row runs past the end.
std::optional<std::vector<TopPlayer>> ReadTopPlayers(core::IncomingPacket& reply);

// Shows the leaderboard from any screen (see the header comment).
void OpenLeaderboard();

// One row of the board: the parts of the row template, bound by its layout.
class TopPlayerRow final : public engine::Component {
    ENGINE_COMPONENT(TopPlayerRow)
  public:
    TopPlayerRow() = default;
    void Bind(engine::Binder& b) override;
    void CheckBindings(std::vector<engine::BindingProblem>& problems) const override;

    engine::Ref<engine::Text> rank;
    engine::Ref<engine::Text> nick;
    engine::Ref<engine::Text> score;
    engine::Ref<engine::Image> avatar;
};

class ChartControl : public engine::Behaviour {
    ENGINE_COMPONENT(ChartControl)
  public:
    // The tabs' game codes, in tab order: the game catalogue's leaderboard tabs.
    static const std::array<std::string_view, core::kLeaderboardTabCount>& TabGameCodes() {
        return core::LeaderboardGameCodes();
    }
    static constexpr const char* kFirstGame = "minipoker";
    static constexpr int kFirstKind = 2;
    static constexpr int kKindCount = 3;
    static constexpr float kSlideSeconds = 0.35f;
    static constexpr int kTabFontSize = 30;

    // The screen under the leaderboard makes room for it (true) or comes
    // back (false); the lobby registers while it lives.
    static inline engine::Hook<bool> OpenChart;

    ChartControl() = default;

    void LoadData(const std::string& code);
    void ChangeChartType(int kind);
    void Close();

    int ChartType() const { return chart_type_; }
    const std::string& CurrentGame() const { return current_game_; }

    void Bind(engine::Binder& b) override;
    void CheckBindings(std::vector<engine::BindingProblem>& problems) const override;

  protected:
    void OnEnable() override;

  private:
    engine::Node* Part(ChartPart part) const { return engine::SlotOf(rtfs_, part); }
    void Slide(ChartPart part, float x, float y);
    void OnTopPlayers(core::IncomingPacket& reply);

    std::vector<engine::Ref<engine::Node>> rtfs_;
    std::vector<engine::Ref<engine::Node>> gojs_;
    engine::Ref<engine::RowList> rows_;  // the board's rows, copies of gojs_'s row template
    std::vector<engine::Ref<engine::Text>> txts_;
    std::vector<engine::Ref<engine::Button>> btns_;
    std::vector<std::string> fonts_ = {"", ""};
    std::vector<std::string> sprts_ = {"", ""};

    int chart_type_ = 0;
    std::string current_game_;
};

}  // namespace shell
