// The small services: push, Facebook, web view, screen awake and the switch
// that chooses between the local services and the test doubles.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/Inbox.h"
#include "engine/Log.h"
#include "engine/Prefs.h"
#include "engine/platform/Platform.h"

namespace engine {
namespace {

TEST(PushService, TheLocalServiceHasNoSubscriptionAndKeepsTheIdToItself) {
    LocalPushService push;
    LogCapture log;
    push.Initialize("0b3f0c8e-1d2a-4f5b-9c6d-7e8f9a0b1c2d", {}, PushInFocusDisplay::Notification);
    EXPECT_FALSE(push.SubscriptionUserId().has_value());
    EXPECT_EQ(push.UserIdOrNull(), "null");
    std::string error;
    EXPECT_TRUE(push.SetExternalUserId("secret-device-id", &error));
    EXPECT_FALSE(log.Contains("secret-device-id"));
}

TEST(PushService, TheRecordingServiceCanSubscribeFailAndOpen) {
    RecordingPushService push;
    std::vector<std::string> opened;
    push.Initialize(
        "app-id", [&](const PushNotification& n) { opened.push_back(n.title); },
        PushInFocusDisplay::Notification);
    EXPECT_EQ(push.app_id, "app-id");
    EXPECT_EQ(push.UserIdOrNull(), "null");
    push.subscription_user_id = "sub-1";
    EXPECT_EQ(push.UserIdOrNull(), "sub-1");
    std::string error;
    EXPECT_TRUE(push.SetExternalUserId("dev", &error));
    push.external_id_error = "service down";
    EXPECT_FALSE(push.SetExternalUserId("dev", &error));
    EXPECT_EQ(error, "service down");
    EXPECT_EQ(push.external_user_ids, (std::vector<std::string>{"dev"}));
    push.OpenNotification({"Tin mới", "", ""});
    EXPECT_EQ(opened, (std::vector<std::string>{"Tin mới"}));
}

TEST(FacebookService, TheLocalServiceIsNotAvailable) {
    Inbox::Main().Drain();
    LocalFacebookService facebook;
    std::vector<std::string> events;
    {
        LogCapture log;
        facebook.Initialize([&](bool ok) { events.push_back(ok ? "init ok" : "init failed"); }, {});
    }
    facebook.LogInWithReadPermissions({"public_profile", "email"},
                                      [&](const FacebookLoginResult& r) {
                                          events.push_back("login " + r.error);
                                          EXPECT_FALSE(r.cancelled);
                                          EXPECT_FALSE(r.token.has_value());
                                      });
    facebook.ShareLink({"https://example.com", "t", "d", "p"},
                       [&](const FacebookShareResult& r) { events.push_back("share " + r.error); });
    EXPECT_TRUE(events.empty());  // answered on the next frame
    Inbox::Main().Drain();
    const std::string na = LocalFacebookService::kNotAvailable;
    EXPECT_EQ(events, (std::vector<std::string>{"init failed", "login " + na, "share " + na}));
    EXPECT_FALSE(facebook.IsAvailable());
    EXPECT_FALSE(facebook.IsInitialized());
    EXPECT_FALSE(facebook.IsLoggedIn());
}

TEST(FacebookService, TheFakeLogsInWithTheGivenToken) {
    FakeFacebookService facebook;
    std::vector<FacebookLoginResult> results;
    auto login = [&] {
        facebook.LogInWithReadPermissions(
            {"public_profile", "email"},
            [&](const FacebookLoginResult& r) { results.push_back(r); });
    };
    login();
    EXPECT_TRUE(results.back().cancelled);
    EXPECT_FALSE(facebook.IsLoggedIn());

    facebook.GiveAccessToken("EAAB-token", "10001");
    login();
    ASSERT_TRUE(results.back().token.has_value());
    EXPECT_EQ(results.back().token->token, "EAAB-token");
    EXPECT_TRUE(facebook.IsLoggedIn());
    EXPECT_EQ(facebook.CurrentAccessToken()->user_id, "10001");
    facebook.LogOut();
    EXPECT_FALSE(facebook.IsLoggedIn());

    facebook.FailLogins("network");
    login();
    EXPECT_EQ(results.back().error, "network");
    EXPECT_EQ(facebook.login_permissions.size(), 3u);
    EXPECT_EQ(facebook.login_permissions[0], (std::vector<std::string>{"public_profile", "email"}));

    facebook.share_result.post_id = "post-1";
    std::string post;
    facebook.ShareLink({"https://l", "title", "desc", "https://p"},
                       [&](const FacebookShareResult& r) { post = r.post_id; });
    EXPECT_EQ(post, "post-1");
    EXPECT_EQ(facebook.shares.at(0).title, "title");

    std::vector<bool> shown;
    facebook.Initialize([](bool) {}, [&](bool s) { shown.push_back(s); });
    EXPECT_TRUE(facebook.IsInitialized());
    facebook.HideGame(false);
    EXPECT_EQ(shown, (std::vector<bool>{false}));
}

TEST(WebView, TheBrowserViewOpensPagesAndReportsTheLoad) {
    Inbox::Main().Drain();
    RecordingUrlOpener opener;
    BrowserWebViewService service(opener);
    auto view = service.Create();
    std::vector<std::string> loads;
    view->PageLoaded.Add(
        [&](bool ok, std::string error) { loads.push_back(ok ? "ok" : "failed: " + error); });

    view->Load("https://example.com/captcha?s=1");
    view->Show(false, 0.4f);
    EXPECT_TRUE(view->IsShown());
    EXPECT_TRUE(loads.empty());
    Inbox::Main().Drain();
    EXPECT_EQ(loads, (std::vector<std::string>{"ok"}));
    EXPECT_EQ(opener.browser_links, (std::vector<std::string>{"https://example.com/captcha?s=1"}));

    LogCapture log;
    for (const char* page : {"sms:8079?body=x", "javascript:alert(1)", "file:///etc/passwd"}) {
        view->Load(page);
    }
    opener.browser_available = false;
    view->Load("https://example.com/b");
    Inbox::Main().Drain();
    ASSERT_EQ(loads.size(), 5u);
    for (std::size_t i = 1; i < loads.size(); ++i) EXPECT_EQ(loads[i].rfind("failed", 0), 0u);
    EXPECT_EQ(opener.browser_links.size(), 1u);
    EXPECT_TRUE(opener.sms_messages.empty());

    view.reset();
    Inbox::Main().Drain();  // nothing reaches a destroyed view
}

TEST(WebView, ACloseRequestAsksTheOwnerFirst) {
    RecordingWebViewService service;
    auto view = service.Create();
    int closed = 0;
    view->Closed.Add([&] { ++closed; });
    view->Show(false, 0.4f);
    bool allow = false;
    view->should_close = [&](WebView&) { return allow; };
    EXPECT_FALSE(view->RequestClose());
    EXPECT_TRUE(view->IsShown());
    allow = true;
    EXPECT_TRUE(view->RequestClose());
    EXPECT_FALSE(view->IsShown());
    EXPECT_EQ(closed, 1);
}

TEST(WebView, TheRecordingServiceRecordsUrlsAndReachesItsViews) {
    RecordingWebViewService service;
    EXPECT_EQ(service.Newest(), nullptr);
    auto first = service.Create();
    first->Load("https://a");
    auto second = service.Create();
    second->Load("https://b");
    std::string message;
    second->MessageReceived.Add([&](std::string m) { message = m; });
    ASSERT_EQ(service.Newest(), second.get());
    service.Newest()->SimulateMessage("hello");
    EXPECT_EQ(message, "hello");
    bool loaded = false;
    second->PageLoaded.Add([&](bool ok, std::string) { loaded = ok; });
    service.Newest()->SimulatePageLoaded(true);
    EXPECT_TRUE(loaded);
    second.reset();
    EXPECT_EQ(service.Newest(), first.get());
    EXPECT_EQ(service.LiveViews(), 1);
    EXPECT_EQ(service.CreatedViews(), 2);
    EXPECT_EQ(service.LoadedUrls(), (std::vector<std::string>{"https://a", "https://b"}));
}

TEST(ScreenAwake, ReportsChangesOnly) {
    ScreenAwake screen;
    std::vector<bool> changes;
    screen.Changed.Add([&](bool on) { changes.push_back(on); });
    screen.SetKeepAwake(true);
    screen.SetKeepAwake(true);
    screen.SetKeepAwake(false);
    EXPECT_EQ(changes, (std::vector<bool>{true, false}));
    EXPECT_FALSE(screen.KeepAwake());
}

TEST(Platform, LocalServicesByDefaultAndDoublesWhileATestPlatformLives) {
    EXPECT_NE(dynamic_cast<SystemUrlOpener*>(&Platform::Urls()), nullptr);
    EXPECT_NE(dynamic_cast<LocalPushService*>(&Platform::Push()), nullptr);
    EXPECT_FALSE(Platform::Facebook().IsAvailable());
    EXPECT_EQ(Platform::Info().platform_name, "android");
    EXPECT_EQ(Platform::Push().UserIdOrNull(), "null");
    const auto real_root = DataFolder::Default().Root();
    {
        TestPlatform test;
        EXPECT_EQ(&Platform::Urls(), &test.urls);
        EXPECT_EQ(&Platform::Push(), &test.push);
        EXPECT_EQ(&Platform::Purchases(), &test.purchases);
        EXPECT_EQ(&Platform::Facebook(), &test.facebook);
        EXPECT_EQ(&Platform::WebViews(), &test.web_views);
        EXPECT_EQ(&Platform::Screen(), &test.screen_awake);
        EXPECT_EQ(&Platform::Info(), &test.info);
        EXPECT_EQ(&Platform::Secrets(), &test.secrets);
        EXPECT_EQ(Platform::Device().Value(), TestPlatform::kDeviceId);

        // Everything a test stores lands in its scratch folder.
        EXPECT_EQ(DataFolder::Default().Root(), test.data_folder.Path());
        Prefs::Default().SetInt("mute", 1);
        ASSERT_TRUE(Platform::Secrets().Set("pass", "p"));
        EXPECT_TRUE(std::filesystem::exists(test.data_folder.Path() / Prefs::kFileName));
        EXPECT_TRUE(std::filesystem::exists(test.data_folder.Path() / SecureStore::kStoreFile));

        Platform::Urls().Open("https://example.com");
        EXPECT_EQ(test.urls.browser_links.size(), 1u);
    }
    EXPECT_EQ(DataFolder::Default().Root(), real_root);
    EXPECT_NE(dynamic_cast<SystemUrlOpener*>(&Platform::Urls()), nullptr);
}

}  // namespace
}  // namespace engine
