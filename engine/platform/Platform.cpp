#include "engine/platform/Platform.h"

#include <mutex>

namespace engine {
namespace {

// The services of this machine, made on first use and kept for the process.
struct LocalServices {
    SystemUrlOpener urls;
    LocalPushService push;
    LocalPurchaseStore purchases;
    LocalFacebookService facebook;
    BrowserWebViewService web_views{urls};
    ScreenAwake screen_awake;
    PlatformInfo info;
    SecureStore secrets{DataFolder::Default()};
    DeviceId device_id{DataFolder::Default()};
};

LocalServices& Local() {
    static LocalServices* services = new LocalServices;  // never destroyed: used until exit
    return *services;
}

std::mutex& ServicesMutex() {
    static std::mutex mutex;
    return mutex;
}

Platform::Services& Installed() {
    static Platform::Services services;
    return services;
}

// The installed service of one kind, or the local one.
template <typename Service, typename LocalService>
Service& Pick(Service* Platform::Services::*installed, LocalService LocalServices::*local) {
    std::lock_guard lock(ServicesMutex());
    if (Service* chosen = Installed().*installed) return *chosen;
    return Local().*local;
}

}  // namespace

Platform::Services Platform::Install(const Services& services) {
    std::lock_guard lock(ServicesMutex());
    Services previous = Installed();
    Installed() = services;
    return previous;
}

UrlOpener& Platform::Urls() {
    return Pick(&Services::urls, &LocalServices::urls);
}
PushService& Platform::Push() {
    return Pick(&Services::push, &LocalServices::push);
}
PurchaseStore& Platform::Purchases() {
    return Pick(&Services::purchases, &LocalServices::purchases);
}
FacebookService& Platform::Facebook() {
    return Pick(&Services::facebook, &LocalServices::facebook);
}
WebViewService& Platform::WebViews() {
    return Pick(&Services::web_views, &LocalServices::web_views);
}
ScreenAwake& Platform::Screen() {
    return Pick(&Services::screen_awake, &LocalServices::screen_awake);
}
PlatformInfo& Platform::Info() {
    return Pick(&Services::info, &LocalServices::info);
}
SecureStore& Platform::Secrets() {
    return Pick(&Services::secrets, &LocalServices::secrets);
}
DeviceId& Platform::Device() {
    return Pick(&Services::device_id, &LocalServices::device_id);
}

TestPlatform::TestPlatform() {
    previous_ = Platform::Install({&urls, &push, &purchases, &facebook, &web_views, &screen_awake,
                                   &info, &secrets, &device_id});
}

TestPlatform::~TestPlatform() {
    Platform::Install(previous_);
}

}  // namespace engine
