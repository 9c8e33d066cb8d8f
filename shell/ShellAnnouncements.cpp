/*
 * Runs the jackpot banner and the events panel, which share only the LoadingControl on the same
 * node, the source of their texts and buttons. A JackpotWon signal fills the banner and slides it
 * in, and the end of the text's glide slides it out again. Opening the events panel requests
 * EVENT.LIST; the reply builds the rows and selects the first, and each selection sets the page
 * link and requests EVENT.DETAIL. Slides are started under an id per moving part, so a new one can
 * end the one before it.
 */
#include "shell/ShellAnnouncements.h"

#include <algorithm>
#include <string>

#include "core/AppUtils.h"
#include "core/CountedRows.h"
#include "core/OutgoingPacket.h"
#include "core/ServerConnection.h"
#include "core/SessionData.h"
#include "engine/Binder.h"
#include "engine/Log.h"
#include "engine/Node.h"
#include "engine/Tween.h"
#include "engine/World.h"
#include "engine/platform/Platform.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "shell/GameOpeners.h"
#include "shell/LoadingControl.h"
#include "shell/SafeLinks.h"
#include "shell/ShellSlots.h"
#include "shell/SoundManager.h"

namespace shell {
namespace {

constexpr engine::Vec2 kBannerShown{0, 0};
// Each hidden place differs from its shown one along one axis: the banner by 300 in y, the detail
// pane by 1291 in x and the list pane by 540 the other way, so the two panes part to opposite
// sides.
constexpr engine::Vec2 kBannerHidden{0, 300};
constexpr engine::Vec2 kDetailShown{209, -40};
constexpr engine::Vec2 kListShown{40, -40};
constexpr engine::Vec2 kDetailHidden{1500, -40};
constexpr engine::Vec2 kListHidden{-500, -40};
constexpr int kTitleChars = 20;
constexpr int kSummaryChars = 45;
// A winner's name longer than this is cut, so that the banner keeps its two
// lines in the slots' low strip.
constexpr int kBannerNameChars = 20;

// A text cut to `n` characters for a row or the banner; a cut that ends between
// words keeps the "..." on the last word, so that it never stands apart (nor
// wraps onto a line of its own).
std::string ShortenTo(const std::string& text, int n) {
    std::string cut = core::AppUtils::Ellipsize(text, n);
    if (cut == text) return cut;
    // Relies on a changed text ending in "...". For "Big win ..." of 11 characters, end starts at
    // 8, steps back over the space to 7, and the result is "Big win...".
    std::size_t end = cut.size() - 3;
    while (end > 0 && cut[end - 1] == ' ') --end;
    return cut.substr(0, end) + "...";
}

std::string Yellow(const std::string& text) {
    // Escaping comes before the tag is put round the text, so that markup typed into a name is
    // shown as text and only this colour tag takes effect.
    return "<color=yellow>" + engine::EscapeUntrustedText(text) + "</color>";
}

}  // namespace

// The four reads must keep the order of the wire, since each starts where the last one stopped. A
// reply that cannot be read gives no value, which is not the same as an empty list: OnEventList
// leaves the rows alone for the first and clears them for the second.
std::optional<std::vector<EventEntry>> ReadEventList(core::IncomingPacket& reply) {
    return core::ReadByteCountedRows<EventEntry>(reply, "EVENT.LIST", [](core::IncomingPacket& frame) {
        EventEntry entry;
        entry.id = frame.ReadInt32();
        entry.title = frame.ReadUnicodeString();
        entry.summary = frame.ReadUnicodeString();
        entry.link = frame.ReadUnicodeString();
        return entry;
    });
}

std::string JackpotBannerText(const std::string& player, const std::string& game,
                              const std::string& bet, const std::string& prize) {
    return "Chúc mừng người chơi " + Yellow(player) + " nổ hũ game " + Yellow(game) +
           " \nmức cược " + Yellow(bet) + " nhận được " + Yellow(prize) + " Gold";
}

void EventRow::Bind(engine::Binder& b) {
    b.Ref("title", title);
    b.Ref("summary", summary);
}

void EventRow::CheckBindings(std::vector<engine::BindingProblem>& problems) const {
    // OnEventList writes to both texts without testing them, so a row's layout must bind both.
    if (!title || !summary) problems.push_back({"title", "an event row names its title and summary"});
}

void ShellAnnouncements::CheckBindings(std::vector<engine::BindingProblem>& problems) const {
    if (!eventRows) problems.push_back({"eventRows", "the events list's row list is not bound"});
}

void ShellAnnouncements::Bind(engine::Binder& b) {
    b.Ref("bannerPanel", bannerPanel);
    b.Ref("bannerTextBlock", bannerTextBlock);
    b.Ref("listPane", listPane);
    b.Ref("detailPane", detailPane);
    b.Ref("eventRows", eventRows);
    b.Value("fonts", fonts);
    b.Value("titleSize", titleSize);
    b.Value("summarySize", summarySize);
    b.Value("highlightSummarySize", highlightSummarySize);
    b.Value("highlightColour", highlightColour);
    b.Operation("OpenNoti", &ShellAnnouncements::OpenNoti);
    b.Operation("OpenUrlNotiData", &ShellAnnouncements::OpenUrlNotiData);
    b.Operation("openMiniEvents", &ShellAnnouncements::openMiniEvents);
    b.Operation("OpenLuckyEvent", &ShellAnnouncements::OpenLuckyEvent);
}

void ShellAnnouncements::Awake() {
    JackpotWon.Register(*this, &ShellAnnouncements::showNotifyAll);
    // Taken once, before any glide has moved the block. Read later, it could be the glide's end
    // point, and the next banner would have no way left to travel.
    if (engine::Node* block = bannerTextBlock.Get()) text_block_start_ = block->AnchoredPosition();
}

LoadingControl* ShellAnnouncements::Shell() const {
    return GetComponent<LoadingControl>();
}

// ---- the jackpot banner ---------------------------------------------------------------

void ShellAnnouncements::showNotifyAll(const std::string& player, const std::string& game,
                                       const std::string& bet, const std::string& prize) {
    // Comes before the overlay check, so a win is heard even when its banner is held back.
    if (SoundManager* sound = SoundManager::instance.Get()) sound->PlayUISound("congratulations");
    LoadingControl* shell = Shell();
    if (!shell) return;
    if (engine::Node* overlay = shell->Slot(ShellObject::FullScreenOverlay); overlay && overlay->ActiveSelf()) {
        return;
    }
    if (engine::Text* text = shell->Slot(ShellText::JackpotBannerText)) {
        // Markup is stripped before the cut, so tags do not use up the 20 characters and the cut
        // cannot fall inside one. JackpotBannerText escapes what remains.
        const std::string name = ShortenTo(engine::StripMarkup(player), kBannerNameChars);
        text->SetText(JackpotBannerText(name, game, bet, prize));
    }
    openNotifyAll(true);
    // A second win may come while the first is still gliding. Ending the old glide keeps its
    // completion from closing the banner under the new text.
    GetWorld().Tweens().Kill(this, "notifyAllText");
    engine::Node* block = bannerTextBlock.Get();
    if (!block) return;
    // Every banner glides in from the layout's place, the latest win included.
    block->SetAnchoredPosition(text_block_start_);
    engine::Ref<ShellAnnouncements> self(this);
    // The glide is also the banner's timer: the banner starts to close when the text arrives,
    // kBannerSeconds after the latest win.
    engine::Tweens::AnchoredPosition(block, {0, 0}, kBannerSeconds)
        .SetEase(engine::Ease::OutCubic)
        .SetId(this, "notifyAllText")
        .OnComplete([self] {
            if (ShellAnnouncements* announcements = self.Get()) announcements->openNotifyAll(false);
        });
}

// The first match decides, and a scene named nowhere here gets the general table place, so a new
// table scene needs an entry only if that place does not suit it.
BannerPlace ShellAnnouncements::BannerPlaceFor(std::string_view scene) {
    if (scene == "Lobby") return kLobbyBannerPlace;
    if (scene == "TableList") return kTableListBannerPlace;
    const auto among = [scene](const auto& scenes) {
        return std::find(scenes.begin(), scenes.end(), scene) != scenes.end();
    };
    if (among(kSlotScenes)) return kSlotBannerPlace;
    if (among(kBoardTableScenes)) return kBoardTableBannerPlace;
    if (scene == "Phom") return kPhomBannerPlace;
    return kTableBannerPlace;
}

void ShellAnnouncements::PlaceBanner(engine::Node& panel) {
    banner_scene_ = GetWorld().ActiveSceneName();
    const BannerPlace place = BannerPlaceFor(banner_scene_);
    // The scene's position goes to the parent strip because the panel's own position belongs to
    // the slide in openNotifyAll; setting it on the panel would clash with that slide.
    if (engine::Node* strip = panel.Parent()) strip->SetAnchoredPosition(place.position);
    panel.SetSizeDelta(place.size);
}

void ShellAnnouncements::Update() {
    engine::Node* panel = bannerPanel.Get();
    // Handles a scene change while the banner is up. PlaceBanner records the new scene name, so
    // the banner is placed once per change and not on every frame.
    if (panel && panel->ActiveSelf() && GetWorld().ActiveSceneName() != banner_scene_) PlaceBanner(*panel);
}

void ShellAnnouncements::openNotifyAll(bool open) {
    // Opening and closing share one id, so each ends the other. Otherwise a closing slide still
    // under way could finish after a new win and hide the banner just opened.
    GetWorld().Tweens().Kill(this, "notifyAllRtf");
    engine::Node* panel = bannerPanel.Get();
    if (!panel) return;
    if (open) {
        PlaceBanner(*panel);
        panel->SetActive(true);
        // Starts from wherever the panel is, so a banner caught halfway out turns back without a
        // jump.
        engine::Tweens::AnchoredPosition(panel, kBannerShown, kSlideSeconds)
            .SetEase(engine::Ease::OutCubic)
            .SetId(this, "notifyAllRtf");
        return;
    }
    engine::Ref<engine::Node> hide(panel);
    engine::Tweens::AnchoredPosition(panel, kBannerHidden, kSlideSeconds)
        .SetEase(engine::Ease::InCubic)
        .SetId(this, "notifyAllRtf")
        .OnComplete([hide] {
            if (hide) hide->SetActive(false);
        });
}

// ---- the events panel -----------------------------------------------------------------

void ShellAnnouncements::SetFloatingButtons(bool shown) {
    LoadingControl* shell = Shell();
    if (!shell) return;
    if (engine::Node* launcher = shell->Slot(ShellObject::MiniGameLauncher)) launcher->SetActive(shown);
    // With no lucky event open the button is left as it is, so closing the events panel does not
    // bring it up.
    if (core::SessionData::LuckyEventOpen) {
        if (engine::Node* lucky = shell->Slot(ShellObject::LuckyEventButton)) lucky->SetActive(shown);
    }
}

void ShellAnnouncements::OpenNoti(bool open) {
    LoadingControl* shell = Shell();
    if (!shell) return;
    engine::Node* panel = shell->Slot(ShellObject::EventsPanel);
    if (!open) {
        SetFloatingButtons(true);
        if (engine::Node* detail = detailPane.Get()) {
            engine::Tweens::AnchoredPosition(detail, kDetailHidden, kPaneSeconds).SetId(this, "eventsDetail");
        }
        engine::Ref<engine::Node> hide(panel);
        // The panel may be hidden only once its panes have left. Both slides last kPaneSeconds, so
        // the end of the list's slide serves for both; without a list pane there is no slide to
        // wait for, and the panel hides at once.
        if (engine::Node* list = listPane.Get()) {
            engine::Tweens::AnchoredPosition(list, kListHidden, kPaneSeconds)
                .SetId(this, "eventsList")
                .OnComplete([hide] {
                    if (hide) hide->SetActive(false);
                });
        } else if (panel) {
            panel->SetActive(false);
        }
        return;
    }
    // Empties the list before the request, so rows of the last opening are not shown while the
    // reply is on its way.
    if (engine::RowList* rows = eventRows.Get()) rows->Clear();
    SetFloatingButtons(false);
    core::OutgoingPacket packet("EVENT.LIST");
    packet.WriteCommand();
    core::Request(*this, packet, &ShellAnnouncements::OnEventList);
    if (panel) panel->SetActive(true);
    // A closing slide still under way would hide the panel when it ends, so a quick reopen has to
    // stop both panes first.
    GetWorld().Tweens().Kill(this, "eventsDetail");
    GetWorld().Tweens().Kill(this, "eventsList");
    if (engine::Node* detail = detailPane.Get()) {
        engine::Tweens::AnchoredPosition(detail, kDetailShown, kPaneSeconds).SetId(this, "eventsDetail");
    }
    if (engine::Node* list = listPane.Get()) {
        engine::Tweens::AnchoredPosition(list, kListShown, kPaneSeconds).SetId(this, "eventsList");
    }
}

void ShellAnnouncements::OnEventList(core::IncomingPacket& reply) {
    const std::optional<std::vector<EventEntry>> entries = ReadEventList(reply);
    if (!entries) return;  // logged; the panel keeps what it shows
    eventEntries.clear();
    engine::RowList* rows = eventRows.Get();
    if (!rows) return;
    // A new list replaces the rows of the last one.
    rows->Clear();
    bool first = true;
    for (const EventEntry& entry : *entries) {
        // The stored pair is the summary, then the link. An id already present is left untouched
        // and gets no second row: ids 5, 7, 5 give two rows and one warning.
        if (!eventEntries.try_emplace(entry.id, entry.summary, entry.link).second) {
            engine::Log::Warning("EVENT.LIST gives event " + std::to_string(entry.id) +
                                 " more than once; its first row is kept");
            continue;
        }
        EventRow* row = rows->AddRow<EventRow>();
        if (!row) break;
        row->GetNode().SetName("Event" + std::to_string(entry.id));
        engine::Text* title = row->title.Get();
        engine::Text* summary = row->summary.Get();
        title->SetUntrustedText(ShortenTo(entry.title, kTitleChars));
        summary->SetUntrustedText(ShortenTo(entry.summary, kSummaryChars));
        // Must be read before SelectRow paints the first row, or the highlight colour would be
        // kept as the normal one and later restored to rows that lose the selection.
        if (first) normal_colour_ = title->Color();
        engine::Ref<ShellAnnouncements> self(this);
        engine::Ref<engine::Text> title_ref(title);
        engine::Ref<engine::Text> summary_ref(summary);
        // The click comes long after this list is gone, so the listener keeps copies of the id and
        // the Refs and no reference to entry.
        const std::int32_t id = entry.id;
        if (auto* button = row->GetNode().GetComponent<engine::Button>()) {
            button->OnClick().AddListener([self, id, title_ref, summary_ref] {
                if (ShellAnnouncements* announcements = self.Get()) {
                    announcements->SelectRow(id, title_ref, summary_ref);
                }
            });
        }
        // Selects the first row as a tap would, so the detail pane fills without the player
        // choosing.
        if (first) SelectRow(id, title_ref, summary_ref);
        first = false;
    }
}

void ShellAnnouncements::SelectRow(std::int32_t id, engine::Ref<engine::Text> title,
                                   engine::Ref<engine::Text> summary) {
    // Font 0 is for a plain title, 1 for both texts of the selected row and 2 for a plain summary.
    // A shorter list gives an empty name instead of a read past its end.
    auto font = [this](std::size_t index) { return index < fonts.size() ? fonts[index] : std::string(); };
    // The old row is reset before the new one is painted. When the selected row is tapped again
    // both are the same, and the other order would leave it plain. The Refs are tested because
    // nothing is selected at first and a new list removes the old rows.
    if (highlighted_title_ && highlighted_summary_) {
        highlighted_title_->SetFont(font(0));
        highlighted_title_->SetFontSize(titleSize);
        highlighted_title_->SetColor(normal_colour_);
        highlighted_summary_->SetFont(font(2));
        highlighted_summary_->SetFontSize(summarySize);
    }
    if (title) {
        title->SetFont(font(1));
        title->SetFontSize(titleSize);
        title->SetColor(highlightColour);
    }
    if (summary) {
        summary->SetFont(font(1));
        summary->SetFontSize(highlightSummarySize);
    }
    highlighted_title_ = title;
    highlighted_summary_ = summary;
    ShowDetail(id);
}

void ShellAnnouncements::ShowDetail(std::int32_t id) {
    const auto found = eventEntries.find(id);
    if (found == eventEntries.end()) return;
    const std::string& link = found->second.second;
    // Event pages come from the server: only https pages are offered.
    const bool offered = !link.empty() && IsAllowedServerLink(link, ServerLinkKind::SecurePage);
    if (!link.empty() && !offered) {
        engine::Log::Warning("An event page that is not https is not offered: " + LoggableAddress(link));
    }
    // Cleared for a refused or absent link, so OpenUrlNotiData cannot open the page of the event
    // selected before. The button is shown or hidden by the same result.
    eventLink = offered ? link : std::string();
    if (LoadingControl* shell = Shell()) {
        if (engine::Button* button = shell->Slot(ShellButton::EventLink)) {
            button->GetNode().SetActive(offered);
        }
    }
    core::OutgoingPacket packet("EVENT.DETAIL");
    packet.WriteCommand();
    packet.WriteInt32(id);
    core::Request(*this, packet, [](ShellAnnouncements& self, core::IncomingPacket& reply) {
        // The number and two texts ahead of the content are not used, but they must be read to
        // reach it.
        reply.ReadInt32();
        reply.ReadUnicodeString();
        reply.ReadUnicodeString();
        const std::string content = reply.ReadUnicodeString();
        if (LoadingControl* shell = self.Shell()) {
            if (engine::Text* detail = shell->Slot(ShellText::EventDetail)) detail->SetUntrustedText(content);
        }
    });
}

void ShellAnnouncements::OpenUrlNotiData() {
    // Checked again at the moment of opening, so the https rule does not depend on how eventLink
    // was set. Before any selection the link is empty and nothing opens.
    if (eventLink.empty() || !IsAllowedServerLink(eventLink, ServerLinkKind::SecurePage)) return;
    engine::Platform::Urls().Open(eventLink);
}

void ShellAnnouncements::openMiniEvents() {
    if (LoadingControl* shell = Shell()) {
        // Only turns the lucky event button on; the events panel and its rows are not touched.
        if (engine::Node* lucky = shell->Slot(ShellObject::LuckyEventButton)) lucky->SetActive(true);
    }
}

void ShellAnnouncements::OpenLuckyEvent() {
    // Without a signed-in player the tap does nothing, and no message is shown.
    if (!core::SessionData::LoggedIn) return;
    GameOpeners::OpenLuckyWheel();
}

}  // namespace shell
