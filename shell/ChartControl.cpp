/*
 * Runs the leaderboard panel: it slides its parts in, asks the server for the top players of one
 * game and chart kind, and fills the rows when the reply arrives. Enabling the panel picks the
 * first kind, which leads through ChangeChartType to LoadData and later to OnTopPlayers.
 * current_game_ and chart_type_ hold the selection between calls, so changing one keeps the other.
 * Close slides the parts out and hides the panel when the last movement ends.
 */
#include "shell/ChartControl.h"

#include "core/AppUtils.h"
#include "core/CountedRows.h"
#include "core/OutgoingPacket.h"
#include "core/ServerConnection.h"
#include "engine/Log.h"
#include "engine/Node.h"
#include "engine/Tween.h"
#include "engine/World.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "shell/LoadingControl.h"

namespace shell {
namespace {

// The fallback handed to ValueAt; at namespace scope it outlives the calls that use it.
const std::string kNoName;

}  // namespace

// The callback decodes one row, and the order of its statements is the order on the wire: id,
// nick, avatar, score. An empty optional means there are no rows to show.
std::optional<std::vector<TopPlayer>> ReadTopPlayers(core::IncomingPacket& reply) {
    return core::ReadByteCountedRows<TopPlayer>(reply, "UTIL.TOP_GAME_PLAYER",
                                                [](core::IncomingPacket& frame) {
                                                    TopPlayer player;
                                                    player.user_id = frame.ReadInt64();
                                                    player.nick = frame.ReadUnicodeString();
                                                    player.avatar = frame.ReadUnicodeString();
                                                    player.score = frame.ReadInt64();
                                                    return player;
                                                });
}

void OpenLeaderboard() {
    if (ChartControl::OpenChart.Call(true) > 0) return;
    // No screen to slide away (a table): the panel opens over it as it is.
    SetShellSlotShown(ShellObject::LeaderboardPanel, true);
}

// CheckBindings reports problems under these same names, so rename them in both places.
void ChartControl::Bind(engine::Binder& b) {
    b.List("rtfs", rtfs_);
    b.List("gojs", gojs_);
    b.Ref("rows", rows_);
    b.List("txts", txts_);
    b.List("btns", btns_);
    b.Value("fonts", fonts_);
    b.Value("sprts", sprts_);
    b.Operation("LoadData", &ChartControl::LoadData);
    b.Operation("ChangeChartType", &ChartControl::ChangeChartType);
    b.Operation("Close", &ChartControl::Close);
}

// Collects every problem it finds instead of stopping at the first.
void ChartControl::CheckBindings(std::vector<engine::BindingProblem>& problems) const {
    engine::CheckNamedSlots("rtfs", rtfs_, kChartPartSlots, problems);
    engine::CheckNamedSlots("gojs", gojs_, kChartObjectSlots, problems);
    if (!rows_) problems.push_back({"rows", "the board's row list is not bound"});
    engine::CheckNamedValues("fonts", fonts_, kChartFontSlots, problems);
    engine::CheckNamedValues("sprts", sprts_, kChartSpriteSlots, problems);
    // txts_ runs parallel to TabGameCodes: LoadData takes label i as the tab of code i.
    for (std::size_t i = 0; i < TabGameCodes().size(); ++i) {
        if (i >= txts_.size() || !txts_[i]) {
            problems.push_back(
                {"txts[" + std::to_string(i) + "]",
                 "the label of the tab " + std::string(TabGameCodes()[i]) + " is not bound"});
        }
    }
    // The position in btns_ is the chart kind, and ChangeChartType relies on that.
    for (int kind = 0; kind < kKindCount; ++kind) {
        const auto i = static_cast<std::size_t>(kind);
        if (i >= btns_.size() || !btns_[i]) {
            problems.push_back(
                {"btns[" + std::to_string(kind) + "]",
                 "the button of chart kind " + std::to_string(kind) + " is not bound"});
        }
    }
}

void ChartControl::Slide(ChartPart part, float x, float y) {
    if (engine::Node* node = Part(part)) {
        // A movement still running for this part is ended first, so that two do not pull the same
        // node to different places. The id carries the part's number, which leaves the other
        // parts' movements alone.
        GetWorld().Tweens().Kill(this,
                                 std::string("slide") + std::to_string(static_cast<int>(part)));
        engine::Tweens::AnchoredPosition(node, {x, y}, kSlideSeconds)
            .SetId(this, std::string("slide") + std::to_string(static_cast<int>(part)));
    }
}

void ChartControl::OnEnable() {
    SetShellSlotShown(ShellObject::MiniGameLauncher, false);
    Slide(ChartPart::Kinds, 0, 0);
    Slide(ChartPart::Header, 0, 0);
    // ChangeChartType returns early for the kind already set, so without this reset reopening on
    // the first kind would load nothing. It relies on kFirstKind not being 0.
    chart_type_ = 0;
    // Set before ChangeChartType, which loads whatever game stands here.
    current_game_ = kFirstGame;
    ChangeChartType(kFirstKind);
}

// An unknown kind or the current one does nothing, so no request is repeated.
void ChartControl::ChangeChartType(int kind) {
    if (kind < 0 || kind >= kKindCount || kind == chart_type_) return;
    for (int each = 0; each < kKindCount; ++each) {
        const auto i = static_cast<std::size_t>(each);
        engine::Button* button = i < btns_.size() ? btns_[i].Get() : nullptr;
        if (!button) continue;
        // The chosen kind's button is disabled and the others are enabled again.
        button->SetInteractable(each != kind);
        if (auto* image = button->GetComponent<engine::Image>()) {
            image->SetSprite(engine::ValueAt(
                sprts_, each == kind ? ChartSprite::SelectedKind : ChartSprite::OtherKind, kNoName));
        }
    }
    // Stored before LoadData, which writes it into the request.
    chart_type_ = kind;
    LoadData(current_game_);
}

// Marks the tab, remembers the game and sends the request; the rows follow later in OnTopPlayers.
void ChartControl::LoadData(const std::string& code) {
    for (std::size_t i = 0; i < TabGameCodes().size() && i < txts_.size(); ++i) {
        engine::Text* label = txts_[i].Get();
        if (!label) continue;
        label->SetFont(engine::ValueAt(
            fonts_, TabGameCodes()[i] == code ? ChartFont::SelectedTab : ChartFont::OtherTab, kNoName));
        label->SetFontSize(kTabFontSize);
    }
    current_game_ = code;
    Slide(ChartPart::Games, 12, 19);

    // OnTopPlayers only adds rows, so the previous list has to go here.
    if (engine::RowList* rows = rows_.Get()) rows->Clear();

    core::OutgoingPacket packet("UTIL.TOP_GAME_PLAYER");
    // The command goes in before the fields; then come the game code and the kind as one byte.
    packet.WriteCommand();
    packet.WriteUnicodeString(code);
    packet.WriteByte(chart_type_);
    core::Request(*this, packet, &ChartControl::OnTopPlayers);
}

void TopPlayerRow::Bind(engine::Binder& b) {
    b.Ref("rank", rank);
    b.Ref("nick", nick);
    b.Ref("score", score);
    b.Ref("avatar", avatar);
}

void TopPlayerRow::CheckBindings(std::vector<engine::BindingProblem>& problems) const {
    // One entry stands for all four parts, filed under "rank" whichever is unbound. OnTopPlayers
    // uses the labels without testing them, so a row needs them all.
    if (!rank || !nick || !score || !avatar) {
        problems.push_back({"rank", "a row names its rank, nick, score and avatar"});
    }
}

void ChartControl::OnTopPlayers(core::IncomingPacket& reply) {
    std::optional<std::vector<TopPlayer>> players = ReadTopPlayers(reply);
    engine::RowList* rows = rows_.Get();
    // With no decoded players or no row list nothing is added, but the board still slides in
    // below.
    if (players && rows) {
        int rank = 0;
        for (const TopPlayer& player : *players) {
            TopPlayerRow* row = rows->AddRow<TopPlayerRow>();
            if (!row) break;
            // Ranks are counted from 1 in the order of the reply; nothing is sorted here.
            row->rank->SetText(std::to_string(++rank));
            // The nick is text from outside, so it takes a different setter from the rank and
            // score, which are formatted here.
            row->nick->SetUntrustedText(player.nick);
            row->score->SetText(core::AppUtils::FormatNumber(player.score, false));
            engine::Tweens::ShakeScale(&row->GetNode(), 0.2f, 1.0f, 10, 90, engine::ShakeFade::Out);
            // The picture is loaded in a routine of its own, so the loop goes on to the next row.
            StartRoutine(core::AppUtils::LoadImage(
                row->avatar, core::AppUtils::AvatarUrl(player.avatar, static_cast<std::int32_t>(player.user_id)),
                false, false));
        }
    }
    Slide(ChartPart::Board, 190, 19);
}

void ChartControl::Close() {
    Slide(ChartPart::Header, 0, 160);
    Slide(ChartPart::Games, -500, 19);
    Slide(ChartPart::Board, 1500, 19);
    engine::Node* last = Part(ChartPart::Kinds);
    // Undoes what opening did: hides the panel, signals OpenChart with false and brings the
    // launcher back. It holds a Ref and tests it because the chart may be gone by the time the
    // movement ends.
    auto hide = [self = engine::Ref<ChartControl>(this)] {
        ChartControl* chart = self.Get();
        if (!chart) return;
        chart->GetNode().SetActive(false);
        OpenChart.Call(false);
        SetShellSlotShown(ShellObject::MiniGameLauncher, true);
    };
    // With no node there is no movement whose end could call hide, so it runs at once.
    if (!last) {
        hide();
        return;
    }
    // Must match the id Slide builds for ChartPart::Kinds, whose number therefore has to be 3.
    // Slide itself is not used because it takes no completion callback.
    GetWorld().Tweens().Kill(this, "slide3");
    engine::Tweens::AnchoredPosition(last, {0, 160}, kSlideSeconds)
        .SetId(this, "slide3")
        .OnComplete(hide);
}

}  // namespace shell
