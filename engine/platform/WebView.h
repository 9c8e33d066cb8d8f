#pragma once

// The in-app web view for server pages (captcha, phone verification, lost
// password). The desktop has no embedded browser, so BrowserWebView opens the
// page in the system browser through the UrlOpener and reports the events the
// shell expects: PageLoaded once the browser was handed the page (or failed),
// Closed when a close request was allowed. Showing and hiding only track
// state, as the page lives in the browser's window.
//
// Events are raised on the main thread. A handler must not destroy the view
// that raised the event; the shell closes views from a routine instead.

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/Event.h"

namespace engine {

class UrlOpener;

struct WebViewInsets {
    int top = 0;
    int bottom = 0;
    int left = 0;
    int right = 0;
};

class WebView {
  public:
    virtual ~WebView() = default;

    Event<std::string> MessageReceived;   // a message the page sent
    Event<bool, std::string> PageLoaded;  // success, error text
    Event<std::string> ScriptFinished;    // result of a script run in the page
    Event<> Closed;                       // after an allowed close request

    // Asked when the player closes the view; absent means allowed.
    std::function<bool(WebView&)> should_close;
    // The margins around the page for the screen's orientation.
    std::function<WebViewInsets(bool landscape)> insets;

    virtual void Load(const std::string& url) = 0;
    virtual void Show(bool fade, float duration);
    virtual void Hide(bool fade, float duration);

    const std::string& Url() const { return url_; }
    bool IsShown() const { return shown_; }

    // The player pressed the view's close button: asks should_close, and when
    // allowed hides the view and raises Closed. True when it closed.
    bool RequestClose();

  protected:
    std::string url_;
    bool shown_ = false;
};

class WebViewService {
  public:
    virtual ~WebViewService() = default;
    virtual std::unique_ptr<WebView> Create() = 0;
};

// Web views that open their pages in the system browser.
class BrowserWebViewService : public WebViewService {
  public:
    explicit BrowserWebViewService(UrlOpener& opener) : opener_(&opener) {}
    std::unique_ptr<WebView> Create() override;

  private:
    UrlOpener* opener_;
};

class RecordingWebView;

// Test double: records every page loaded by any of its views; tests reach the
// newest live view to raise its events.
class RecordingWebViewService : public WebViewService {
  public:
    RecordingWebViewService();
    std::unique_ptr<WebView> Create() override;

    // Every URL loaded, in order, across all views.
    const std::vector<std::string>& LoadedUrls() const;
    // The most recently created view that still exists, or null.
    RecordingWebView* Newest() const;
    int LiveViews() const;
    int CreatedViews() const;

    struct State;

  private:
    std::shared_ptr<State> state_;
};

class RecordingWebView : public WebView {
  public:
    explicit RecordingWebView(std::shared_ptr<RecordingWebViewService::State> state);
    ~RecordingWebView() override;

    void Load(const std::string& url) override;

    void SimulatePageLoaded(bool success, const std::string& error = "") {
        PageLoaded.Invoke(success, error);
    }
    void SimulateMessage(const std::string& message) { MessageReceived.Invoke(message); }

  private:
    std::shared_ptr<RecordingWebViewService::State> state_;
};

}  // namespace engine
