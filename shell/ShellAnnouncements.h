#pragma once

// ShellAnnouncements: the shell's two announcement surfaces, on every screen.
//
// The jackpot banner: a NOTIFY_ALL push (any player's jackpot win) plays the
// "congratulations" sound and, unless the full-screen overlay is up, drops a
// banner from the top that names the winner, the game, the bet and the
// prize; it stays 8 s after the latest win and slides back up. The server's
// texts are shown as plain text inside the banner's own mark-up.
//
// The events panel: the server's current events (EVENT.LIST) listed on the
// left, the selected one's text (EVENT.DETAIL) on the right, and a button
// that opens the event's page in the browser, offered only for https pages.
// An event id the list gives twice keeps its first row, so every row shows
// and opens its own event.
//
// Layout fields (paths in the shell's layout): "bannerPanel", "bannerTextBlock",
// "listPane", "detailPane", "eventRows" (the list's RowList, each row an
// EventRow copy of the EventRowTemplate slot); the values "fonts" (a row title, the highlighted
// row, a row summary), "titleSize", "summarySize", "highlightSummarySize",
// "highlightColour". The other objects are the shell's named slots
// (JackpotBannerText, FullScreenOverlay, EventsPanel, EventRowTemplate,
// EventDetail, EventLink, MiniGameLauncher, LuckyEventButton).

#include <array>
#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "core/IncomingPacket.h"
#include "engine/Component.h"
#include "engine/Hook.h"
#include "engine/Math.h"
#include "engine/Object.h"
#include "engine/ui/RowList.h"

namespace engine {
class Node;
class Text;
}  // namespace engine

namespace shell {

class LoadingControl;

// One row of an EVENT.LIST reply.
struct EventEntry {
    std::int32_t id = 0;
    std::string title;
    std::string summary;
    std::string link;
};

// The rows of an EVENT.LIST reply (Byte n; n times Int32 id, Unicode title,
// Unicode summary, Unicode link); nothing, with a log line, when the count is
// negative or the rows run past the frame.
std::optional<std::vector<EventEntry>> ReadEventList(core::IncomingPacket& reply);

// The banner's text: the server's four texts escaped inside the client's
// own colour mark-up, bet and prize as sent.
std::string JackpotBannerText(const std::string& player, const std::string& game,
                              const std::string& bet, const std::string& prize);

// One event's row of the events panel: the parts of the row template.
class EventRow final : public engine::Component {
    ENGINE_COMPONENT(EventRow)
  public:
    EventRow() = default;
    void Bind(engine::Binder& b) override;
    void CheckBindings(std::vector<engine::BindingProblem>& problems) const override;

    engine::Ref<engine::Text> title;
    engine::Ref<engine::Text> summary;
};

// Where the jackpot banner's strip stands on one kind of screen: the anchored
// position of its place under the top edge, and its size.
struct BannerPlace {
    engine::Vec2 position;
    engine::Vec2 size{660, 100};
};

class ShellAnnouncements final : public engine::Behaviour {
    ENGINE_COMPONENT(ShellAnnouncements)
  public:
    static constexpr float kBannerSeconds = 8.0f;
    static constexpr float kSlideSeconds = 0.5f;
    static constexpr float kPaneSeconds = 0.3f;
    // The banner's places, chosen so that it covers no control
    // and nothing a player must read: in the lobby over the title between the
    // profile box and the top buttons, in the table list below its top bar,
    // at a card table between the back button and the top seat, narrow enough
    // to leave the table's title whole (at Phom, whose title stands on the left,
    // between the top seat and the settings button). A slot's top bar
    // is full from edge to edge, so on a slot screen a wider, two-line strip
    // hangs just below the bar, above the reels' top row; at a board game's
    // table a lower strip lies between the top buttons and the title, above
    // the board.
    static constexpr BannerPlace kLobbyBannerPlace{{-80, -4}};
    static constexpr BannerPlace kTableListBannerPlace{{0, -118}};
    static constexpr BannerPlace kTableBannerPlace{{-500, -4}, {460, 100}};
    static constexpr BannerPlace kPhomBannerPlace{{397, -4}, {460, 100}};
    static constexpr BannerPlace kSlotBannerPlace{{0, -100}, {900, 50}};
    static constexpr BannerPlace kBoardTableBannerPlace{{92, -2}, {660, 86}};
    // The full-screen slots' scenes.
    static constexpr std::array<std::string_view, 4> kSlotScenes{"Bird", "Chest", "Fish",
                                                                 "SlotMachineScene"};
    // The board games' table scenes.
    static constexpr std::array<std::string_view, 2> kBoardTableScenes{"TableChessTuongScene",
                                                                       "TableChessVuaScene"};
    static BannerPlace BannerPlaceFor(std::string_view scene);

    // A jackpot win anywhere (NOTIFY_ALL), in the banner's order.
    static inline engine::Hook<const std::string& /*player*/, const std::string& /*game*/,
                               const std::string& /*bet*/, const std::string& /*prize*/>
        JackpotWon;

    ShellAnnouncements() = default;

    void showNotifyAll(const std::string& player, const std::string& game, const std::string& bet,
                       const std::string& prize);
    void openNotifyAll(bool open);
    void OpenNoti(bool open);
    void OpenUrlNotiData();
    void openMiniEvents();
    // The lucky-event button's tap: the event's spins are played on the
    // Lucky Wheel, whose window it opens.
    void OpenLuckyEvent();

    const std::string& EventLink() const { return eventLink; }

    void Bind(engine::Binder& b) override;
    void CheckBindings(std::vector<engine::BindingProblem>& problems) const override;

  protected:
    void Awake() override;
    // A banner still showing when another screen opens moves to that
    // screen's place.
    void Update() override;

  private:
    LoadingControl* Shell() const;
    void PlaceBanner(engine::Node& panel);
    void OnEventList(core::IncomingPacket& reply);
    void SelectRow(std::int32_t id, engine::Ref<engine::Text> title, engine::Ref<engine::Text> summary);
    void ShowDetail(std::int32_t id);
    void SetFloatingButtons(bool shown);

    engine::Ref<engine::Node> bannerPanel;
    engine::Ref<engine::Node> bannerTextBlock;
    engine::Ref<engine::Node> listPane;
    engine::Ref<engine::Node> detailPane;
    engine::Ref<engine::RowList> eventRows;
    std::vector<std::string> fonts;
    int titleSize = 35;
    int summarySize = 30;
    int highlightSummarySize = 25;
    engine::Color highlightColour{1, 0.82f, 0.29f, 1};

    std::map<std::int32_t, std::pair<std::string, std::string>> eventEntries;
    engine::Ref<engine::Text> highlighted_title_;
    engine::Ref<engine::Text> highlighted_summary_;
    engine::Color normal_colour_{1, 1, 1, 1};
    std::string eventLink;
    engine::Vec2 text_block_start_{};
    std::string banner_scene_;  // the screen the banner's place was chosen for
};

}  // namespace shell
