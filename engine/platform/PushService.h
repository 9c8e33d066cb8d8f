#pragma once

// The push-notification service. The desktop client has no push provider, so
// the local service has no subscription: its user id is absent and the shell
// sends "null" at login. The device id given to SetExternalUserId is never
// logged or kept.

#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

struct PushNotification {
    std::string title;
    std::string body;
    std::string additional_data;  // the JSON text the sender attached, if any
};

// How a notification that arrives while the client is in front is shown.
enum class PushInFocusDisplay { None, InAppAlert, Notification };

class PushService {
  public:
    using OpenedHandler = std::function<void(const PushNotification&)>;

    virtual ~PushService() = default;

    virtual void Initialize(std::string_view app_id, OpenedHandler on_opened,
                            PushInFocusDisplay in_focus) = 0;
    // The subscription's user id; nothing while there is no subscription.
    virtual std::optional<std::string> SubscriptionUserId() const = 0;
    // Links this device to the subscription under `id`. False with `error`
    // set when the service refused.
    virtual bool SetExternalUserId(std::string_view id, std::string* error) = 0;

    // The user id the server expects at login: the subscription's, or "null".
    std::string UserIdOrNull() const { return SubscriptionUserId().value_or("null"); }
};

// The desktop's service: nothing to subscribe to.
class LocalPushService : public PushService {
  public:
    void Initialize(std::string_view app_id, OpenedHandler on_opened,
                    PushInFocusDisplay in_focus) override;
    std::optional<std::string> SubscriptionUserId() const override { return std::nullopt; }
    bool SetExternalUserId(std::string_view id, std::string* error) override;
};

// Test double: records the calls; a test may give it a subscription, make the
// external id fail, or open a notification.
class RecordingPushService : public PushService {
  public:
    void Initialize(std::string_view app_id, OpenedHandler on_opened,
                    PushInFocusDisplay in_focus) override;
    std::optional<std::string> SubscriptionUserId() const override { return subscription_user_id; }
    bool SetExternalUserId(std::string_view id, std::string* error) override;

    // Calls the handler given to Initialize, as a tap on a notification would.
    void OpenNotification(const PushNotification& notification);

    int initialize_calls = 0;
    std::string app_id;
    PushInFocusDisplay in_focus = PushInFocusDisplay::None;
    std::vector<std::string> external_user_ids;  // in memory only
    std::optional<std::string> subscription_user_id;
    std::string external_id_error;  // non-empty: SetExternalUserId fails with it

  private:
    OpenedHandler on_opened_;
};

}  // namespace engine
