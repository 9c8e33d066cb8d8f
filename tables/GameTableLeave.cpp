#include "tables/GameTable.h"

#include <algorithm>
#include <cstdlib>
#include <exception>

#include "core/PlaceRequests.h"
#include "core/AppUtils.h"
#include "core/OutgoingPacket.h"
#include "core/PlayerProfile.h"
#include "core/ServerConnection.h"
#include "core/SessionData.h"
#include "engine/Binder.h"
#include "engine/Input.h"
#include "engine/Log.h"
#include "engine/Node.h"
#include "engine/Tween.h"
#include "engine/World.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "shell/LoadingControl.h"
#include "shell/SoundManager.h"
#include "tables/TableSeat.h"
#include "tables/TableNodes.h"

namespace tables {

// ---- leaving ----------------------------------------------------------------

void GameTable::showNoti() {
    const bool at_once = (policy_->leavesWhenAlone && seats.players.size() < 2) ||
                         !seats.isPlaying || !TakesPartInMatch();
    if (at_once) {
        if (shell::LoadingControl* shell = shell::LoadingControl::instance.Get()) shell->delCoins();
        backToTableList();
        return;
    }
    RequestLeaveRegistration(!regQuit);
}

void GameTable::RequestLeaveRegistration(bool registered) { SetLeaveRegistration(registered); }

void GameTable::SetLeaveRegistration(bool registered) {
    regQuit = registered;
    if (engine::Text* text = leaveNoticeText.Get()) {
        text->SetText(regQuit ? kRegisteredText : kUnregisteredText);
    }
    if (engine::Node* image = backButtonImage.Get()) image->SetLocalScale({regQuit ? -1.0f : 1.0f, 1, 1});
    Show(leaveNotice, true);
    // A later press restarts the notice's time instead of adding a second one.
    CancelInvoke("hideLeaveNotice");
    engine::Ref<engine::Node> notice = leaveNotice;
    Invoke("hideLeaveNotice", kLeaveNoticeSeconds, [notice] { Show(notice, false); });
    OnLeaveRegistrationChanged();
}

void GameTable::backToTableList() {
    // Once on the way out, a second press sends nothing more.
    if (isLeaving || leave_requested_) return;
    if (!isKicked) {
        const bool allowed_by_registration = policy_->registrationLetsLeave && regQuit;
        const bool enough_players = !policy_->leavesWhenAlone || seats.players.size() >= 2;
        if (seats.isPlaying && enough_players && !allowed_by_registration && TakesPartInMatch()) return;
    }
    leave_requested_ = true;
    GetWorld().Tweens().PauseAll();
    ringRunning = false;
    if (shell::LoadingControl* shell = shell::LoadingControl::instance.Get()) shell->delCoins();
    // A table that stays on a refused leave follows its table until the server lets the player go.
    if (isKicked || !policy_->staysWhenLeaveRefused) destroyHandlers();
    if (isKicked) {
        onParentPlaceEntered();
        return;
    }
    requestEnterParentPlace();
}

void GameTable::leaveTableFor(std::string scene) {
    if (isLeaving || leave_requested_) return;
    leave_to_ = std::move(scene);
    backToTableList();
    // Not allowed now (a match the player takes part in): the next leave is the usual one.
    if (!leave_requested_) leave_to_.clear();
}

void GameTable::requestEnterParentPlace() {
    const std::int32_t mode = LeavingClientMode();
    if (mode == 0) {
        core::SessionData::ClientMode = 0;
        core::SessionData::RequestedClientMode = 0;
    }
    leave_answered_ = false;
    core::OutgoingPacket packet = core::EnterParentPlaceRequest(mode);
    core::Request(
        *this, packet,
        [](GameTable& table, core::IncomingPacket&) {
            table.leave_answered_ = true;
            if (table.policy_->staysWhenLeaveRefused) table.destroyHandlers();
            table.onParentPlaceEntered();
        },
        [](GameTable& table, const core::RequestFailure&) {
            // The server's text is shown by the connection; a table that stays
            // goes on as it was, still following its table.
            if (!table.policy_->staysWhenLeaveRefused) return;
            table.leave_answered_ = true;
            table.leave_requested_ = false;
            table.GetWorld().Tweens().ResumeAll();
        });
    // A refused answer of another table, or a lost one, still takes the
    // player back to the table list: the server's text is shown meanwhile.
    StartRoutine(leaveAfterReplyOrTimeOut());
}

engine::Routine GameTable::leaveAfterReplyOrTimeOut() {
    co_await engine::WaitSeconds(kLeaveReplySeconds);
    if (leave_answered_ || leave_scene_started_) co_return;
    engine::Log::Warning(std::string(policy_->controller) +
                         ": ENTER_PARENT_PLACE was not answered; going back to the table list");
    onParentPlaceEntered();
}

void GameTable::onParentPlaceEntered() {
    if (leave_scene_started_) return;
    leave_scene_started_ = true;
    StartRoutine(loadTableListScene());
}

engine::Routine GameTable::loadTableListScene() {
    isLeaving = true;
    core::SessionData::PreviousScene =
        std::string(isKicked && !policy_->kickedLeaveScene.empty() ? policy_->kickedLeaveScene
                                                                   : policy_->leaveScene);
    GetWorld().LoadScene(leave_to_.empty() ? std::string(policy_->leaveTo) : leave_to_);
    co_await engine::WaitSeconds(0.05f);
    // A table that lived on through the scene change goes once it is done.
    if (policy_->livesThroughSceneChange) engine::Destroy(&RootNode());
}

engine::Node& GameTable::RootNode() {
    engine::Node* root = &GetNode();
    while (root->Parent()) root = root->Parent();
    return *root;
}

void GameTable::recvKickPlayer(core::IncomingPacket& packet) {
    const KickNotice kick = ReadKick(packet);
    if (kick.status == 2) {
        seats.isPlaying = false;
        isKicked = true;
        core::SessionData::PendingTableListMessage = kick.content;
        backToTableList();
    } else if (kick.status == -1) {
        core::AppUtils::ShowMessage(kick.content, false);
    }
}

}  // namespace tables
