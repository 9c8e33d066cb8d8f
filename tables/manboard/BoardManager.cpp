#include "tables/manboard/BoardManager.h"

#include <utility>
#include <vector>

#include "core/AppUtils.h"
#include "core/IncomingPacket.h"
#include "core/OutgoingPacket.h"
#include "core/ServerConnection.h"
#include "core/SessionData.h"
#include "engine/Binder.h"
#include "engine/Log.h"
#include "engine/Node.h"
#include "engine/Tween.h"
#include "engine/World.h"
#include "shell/LoadingControl.h"
#include "tables/HandRow.h"
#include "tables/tienlen/TienLenMessages.h"

namespace tables::manboard {

BoardManager::BoardManager() : TLMNControler(ManTablePolicy()) {
    OnPush("SET_CARDS", &BoardManager::recvSetCards);
    OnPush("SELECT_CARDS", &BoardManager::recvSelectCards);
    OnPush("SET_PLAYER_ATTR", &BoardManager::recvManSetPlayerAttr);
    OnPush("START_MATCH", &BoardManager::recvManStartMatch);
}

bool BoardManager::ClaimInstance() {
    return ClaimSingleton(instance);
}

void BoardManager::FireCard() {
    SendFire(false);
}

void BoardManager::PassTurn() {
    core::OutgoingPacket packet("PASS_TURN");
    packet.WriteCommand();
    core::Request(*this, packet, [](BoardManager&, core::IncomingPacket&) {}, core::Waiting::Silent);
}

void BoardManager::sortCard() {
    core::OutgoingPacket packet("SORT_CARD");
    packet.WriteCommand();
    core::Request(*this, packet, [](BoardManager& table, core::IncomingPacket&) { table.sortPending = true; });
}

void BoardManager::openInvitePanel(int open) {
    engine::Node* panel = invitePanel.Get();
    if (open != 0) {
        if (panel) {
            GetWorld().Tweens().Kill(panel);
            panel->SetAnchoredPosition({0, 0});
            panel->SetActive(true);
        }
        // The shell asks the zone for its players and invites a batch of
        // them, with its own wait between batches and one message per batch.
        if (shell::LoadingControl* shell = shell::LoadingControl::instance.Get()) shell->sendInvite();
        return;
    }
    if (!panel) return;
    engine::Ref<engine::Node> ref(panel);
    engine::Tweens::AnchoredPosition(panel, kInvitePanelHidden, kInvitePanelSeconds).OnComplete([ref] {
        if (engine::Node* node = ref.Get()) node->SetActive(false);
    });
}

void BoardManager::requestEnterPlace(const std::string& path) {
    core::SessionData::RequestedClientMode = 1;
    const std::string& password =
        core::SessionData::TablePassword.empty() ? tablePassword : core::SessionData::TablePassword;
    core::OutgoingPacket packet("ENTER_PLACE");
    packet.WriteCommand();
    packet.WriteString(path);
    packet.WriteUnicodeString(password);
    packet.WriteByte(1);
    core::Request(*this, packet, [](BoardManager& table, core::IncomingPacket&) { table.onPlaceEntered(); });
}

void BoardManager::onPlaceEntered() {
    // The new place's pushes are listened to before its snapshot is asked for.
    destroyHandlers();
    subscribedCommands.clear();
    registerHandler();
    getTableDataEx();
}

void BoardManager::recvSetCards(core::IncomingPacket& packet) {
    packet.ReadByte();
    packet.ReadByte();
    packet.ReadByte();
    std::vector<std::int32_t> ids;
    for (std::int32_t id : packet.ReadByteList()) {
        if (id >= 0 && id < 52) {
            ids.push_back(id);
        } else {
            engine::Log::Warning("SET_CARDS: card id " + std::to_string(id) + " is no card; dropped");
        }
    }
    const bool apply = std::exchange(sortPending, false);
    if (!apply) return;
    if (HandRow* row = hand.Get()) row->Clear();
    StartRoutine(dealMyHand(std::move(ids), true));
}

void BoardManager::recvSelectCards(core::IncomingPacket&) {}

void BoardManager::recvManSetPlayerAttr(core::IncomingPacket& packet) {
    core::IncomingPacket copy(packet.CloneRemaining());
    const tienlen::PlayerAttr attr = tienlen::ReadPlayerAttr(copy);
    if (attr.icon == "freeze" || attr.icon == "white_win") {
        if (const auto seat = seatOfSlot(attr.slot)) {
            seatAttrTexts[static_cast<std::size_t>(*seat)] = tienlen::playerAttrText(attr.icon);
        }
        return;
    }
    recvSetPlayerAttr(packet);
}

void BoardManager::recvManStartMatch(core::IncomingPacket& packet) {
    seatAttrTexts = {};
    recvStartMatch(packet);
}

std::string BoardManager::ResultWord(const Result& result, std::int32_t seat) const {
    const std::string& special = seatAttrTexts[static_cast<std::size_t>(seat)];
    if (!special.empty()) return special;
    return result.amount > 0 ? "Thắng" : result.amount < 0 ? "Thua" : "Hòa";
}

std::string BoardManager::ResultAmount(std::int64_t amount) const {
    return amount > 0 ? "+" + std::to_string(amount) : std::to_string(amount);
}

void BoardManager::Bind(engine::Binder& b) {
    TLMNControler::Bind(b);
    b.Operation("FireCard", &BoardManager::FireCard);
    b.Operation("PassTurn", &BoardManager::PassTurn);
    b.Operation("sortCard", &BoardManager::sortCard);
    b.Operation("openInvitePanel", &BoardManager::openInvitePanel);
    b.Operation("requestEnterPlace", &BoardManager::requestEnterPlace);
    b.Ref("invitePanel", invitePanel);
    b.Value("tablePassword", tablePassword);
}

}  // namespace tables::manboard
