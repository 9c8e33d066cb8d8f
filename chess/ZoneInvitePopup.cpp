/*
 * Runs the popup as a chain of timed steps: the bound operation starts a tween and a named timer,
 * the timer sends the player request, and the reply handler clones a row node for each named
 * player. A row's click listener sends its own request and starts its own removal timer. The steps
 * share rows_, which is emptied on opening and again on a reply, so a repeated reply replaces the
 * rows instead of adding to them.
 */
#include "chess/ZoneInvitePopup.h"

#include <cstdint>

#include "chess/PlayerInfoPopup.h"
#include "core/AppUtils.h"
#include "core/OutgoingPacket.h"
#include "core/PacketError.h"
#include "core/ServerConnection.h"
#include "engine/Binder.h"
#include "engine/Log.h"
#include "engine/Node.h"
#include "engine/Tween.h"
#include "engine/World.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

namespace chess {

std::vector<ZonePlayer> ReadZonePlayers(core::IncomingPacket& reply) {
    std::vector<ZonePlayer> players;
    try {
        const std::int32_t count = reply.ReadInt16();
        if (count < 0) {
            engine::Log::Warning("LIST_ZONE_PLAYER: a negative count " + std::to_string(count));
            return players;
        }
        for (std::int32_t i = 0; i < count; ++i) {
            ZonePlayer player;
            // Reads whose result is dropped still move the reader on. The fields come in a fixed
            // order, so leaving one out would shift each value after it.
            reply.ReadInt64();
            player.name = reply.ReadString();
            reply.ReadByte();
            player.money = reply.ReadInt64();
            reply.ReadInt64();
            reply.ReadInt64();
            reply.ReadInt16();
            player.avatar = reply.ReadString();
            player.avatarNumber = reply.ReadInt16();
            // Added only when the whole record has been read: if a read throws in the third
            // record, the first two are returned and the partial third is dropped.
            players.push_back(std::move(player));
        }
    } catch (const core::PacketError& error) {
        engine::Log::Warning(std::string("LIST_ZONE_PLAYER: the list ends early (") + error.what() + ")");
    }
    return players;
}

void ZoneInvitePopup::ClearRows() {
    for (auto& row : rows_) engine::Destroy(row.Get());
    rows_.clear();
}

void ZoneInvitePopup::chessOpenInvitePopup(bool open) {
    engine::Node* node = panel.Get();
    if (!node) return;
    // Stops what an earlier call left running. Without this, opening within 0.3 s of closing would
    // let the old "hidden" timer switch the panel off again, and closing early would still send
    // the list request.
    GetWorld().Tweens().Kill(node);
    CancelInvoke("arrived");
    CancelInvoke("hidden");
    if (!open) {
        engine::Tweens::AnchoredPosition(node, {0, 960}, kSlideSeconds);
        Invoke("hidden", kSlideSeconds, [shown = engine::Ref<engine::Node>(node)] {
            if (engine::Node* n = shown.Get()) n->SetActive(false);
        });
        return;
    }
    ClearRows();
    node->SetActive(true);
    node->SetAsLastSibling();
    engine::Tweens::AnchoredPosition(node, {0, 0}, kSlideSeconds);
    Invoke("arrived", kSlideSeconds, [this] {
        core::OutgoingPacket packet("LIST_ZONE_PLAYER");
        packet.WriteCommand();
        core::Request(*this, packet, &ZoneInvitePopup::chessRecvZonePlayers);
    });
}

void ZoneInvitePopup::chessRecvZonePlayers(core::IncomingPacket& reply) {
    ClearRows();
    engine::Node* source = rowTemplate.Get();
    if (!source) return;
    for (const ZonePlayer& player : ReadZonePlayers(reply)) {
        // INVITE identifies a player by name, so one without a name gets no row. It uses up no
        // number either, as rows are numbered by rows_.size().
        if (player.name.empty()) continue;
        engine::Node* row = source->Clone(source->Parent());
        // Rows go by their place: an account name is no node name (it may hold a "/").
        row->SetName("Player" + std::to_string(rows_.size()));
        if (engine::Node* name = row->Find("Name")) {
            if (auto* text = name->GetComponent<engine::Text>()) text->SetUntrustedText(player.name);
        }
        if (engine::Node* money = row->Find("Money")) {
            if (auto* text = money->GetComponent<engine::Text>()) text->SetText(PopupMoney(player.money));
        }
        row->SetActive(true);
        if (engine::Node* avatar = row->Find("Avatar")) {
            if (auto* image = avatar->GetComponent<engine::Image>()) {
                StartRoutine(core::AppUtils::LoadImage(engine::Ref<engine::Image>(image),
                                                       core::AppUtils::AvatarKey(player.avatar, player.avatarNumber),
                                                       false, false));
            }
        }
        if (engine::Node* invite = row->Find("Invite")) {
            if (auto* button = invite->GetComponent<engine::Button>()) {
                // The name is copied into the listener because the list behind `player` is gone
                // once this method returns. The removal timer's name carries the row node's
                // address, so inviting two rows within 0.2 s gives each its own timer.
                button->OnClick().AddListener(
                    [popup = engine::Ref<ZoneInvitePopup>(this), name = player.name, shown = engine::Ref<engine::Node>(row)] {
                        ZoneInvitePopup* p = popup.Get();
                        if (!p) return;
                        p->chessInvitePlayer(name);
                        // The invited row goes a moment later; the others stay.
                        p->Invoke("remove" + std::to_string(reinterpret_cast<std::uintptr_t>(shown.Get())),
                                  kRowRemoveSeconds, [shown] { engine::Destroy(shown.Get()); });
                    });
            }
        }
        rows_.emplace_back(row);
    }
}

void ZoneInvitePopup::chessInvitePlayer(const std::string& name) {
    core::OutgoingPacket packet("INVITE");
    packet.WriteCommand();
    packet.WriteString(name);
    // The reply is ignored: the row goes when its timer ends, whatever the server answers.
    core::Request(*this, packet, [](ZoneInvitePopup&, core::IncomingPacket&) {});
}

void ZoneInvitePopup::Bind(engine::Binder& b) {
    b.Ref("panel", panel);
    b.Ref("rowTemplate", rowTemplate);
    b.Operation("chessOpenInvitePopup", &ZoneInvitePopup::chessOpenInvitePopup);
}

}  // namespace chess
