#pragma once

// The one switch for the platform's services. Game code reaches every service
// through Platform (`Platform::Urls().Open(link)`, `Platform::Device().Value()`);
// by default these are the local implementations for this machine. A test
// makes a TestPlatform, which installs recording doubles over a scratch data
// folder and puts everything back when it goes away.
//
// Install and the accessors are meant for the main thread; the services say
// themselves which of their calls other threads may make.

#include <string>

#include "engine/DataFolder.h"
#include "engine/platform/DeviceId.h"
#include "engine/platform/FacebookService.h"
#include "engine/platform/PlatformInfo.h"
#include "engine/platform/PurchaseStore.h"
#include "engine/platform/PushService.h"
#include "engine/platform/ScreenAwake.h"
#include "engine/platform/SecureStore.h"
#include "engine/platform/UrlOpener.h"
#include "engine/platform/WebView.h"

namespace engine {

class Platform {
  public:
    // A set of services. A null entry stands for the local service.
    struct Services {
        UrlOpener* urls = nullptr;
        PushService* push = nullptr;
        PurchaseStore* purchases = nullptr;
        FacebookService* facebook = nullptr;
        WebViewService* web_views = nullptr;
        ScreenAwake* screen_awake = nullptr;
        PlatformInfo* info = nullptr;
        SecureStore* secrets = nullptr;
        DeviceId* device_id = nullptr;
    };

    // Makes `services` current; returns the set that was current, for
    // putting it back. The services must outlive their time as current.
    static Services Install(const Services& services);

    static UrlOpener& Urls();
    static PushService& Push();
    static PurchaseStore& Purchases();
    static FacebookService& Facebook();
    static WebViewService& WebViews();
    static ScreenAwake& Screen();
    static PlatformInfo& Info();
    static SecureStore& Secrets();
    static DeviceId& Device();
};

// Recording doubles for every service, installed while the object lives,
// over a scratch data folder (DataFolder::Default() and so Prefs::Default()
// point at it too). Tests reach the doubles through the members.
class TestPlatform {
  public:
    static constexpr const char* kDeviceId = "0123456789abcdef0123456789abcdef";

    TestPlatform();
    ~TestPlatform();
    TestPlatform(const TestPlatform&) = delete;
    TestPlatform& operator=(const TestPlatform&) = delete;

    ScopedDataFolder data_folder;  // first, so the services below live inside it
    RecordingUrlOpener urls;
    RecordingPushService push;
    RecordingPurchaseStore purchases;
    FakeFacebookService facebook;
    RecordingWebViewService web_views;
    ScreenAwake screen_awake;
    PlatformInfo info;
    SecureStore secrets{DataFolder::Default()};
    DeviceId device_id = DeviceId::Fixed(kDeviceId);

  private:
    Platform::Services previous_;
};

}  // namespace engine
