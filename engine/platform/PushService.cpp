#include "engine/platform/PushService.h"

#include "engine/Log.h"

namespace engine {

void LocalPushService::Initialize(std::string_view, OpenedHandler, PushInFocusDisplay) {
    Log::Info(
        "Push notifications: this computer has no push service; running without a "
        "subscription.");
}

bool LocalPushService::SetExternalUserId(std::string_view, std::string*) {
    // Nothing to link to. The id is deliberately not logged.
    return true;
}

void RecordingPushService::Initialize(std::string_view id, OpenedHandler on_opened,
                                      PushInFocusDisplay display) {
    ++initialize_calls;
    app_id = std::string(id);
    in_focus = display;
    on_opened_ = std::move(on_opened);
}

bool RecordingPushService::SetExternalUserId(std::string_view id, std::string* error) {
    if (!external_id_error.empty()) {
        if (error) *error = external_id_error;
        return false;
    }
    external_user_ids.emplace_back(id);
    return true;
}

void RecordingPushService::OpenNotification(const PushNotification& notification) {
    if (on_opened_) on_opened_(notification);
}

}  // namespace engine
