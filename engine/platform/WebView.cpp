/*
 * Implements the web views: one kind sends its page to the system browser, the other records what
 * it was asked to load. BrowserWebView reports the outcome of Load through the main inbox, so a
 * caller can attach to PageLoaded after calling Load. The recording views and their service share
 * one State object, which keeps the records valid whichever of them is destroyed first.
 */
#include "engine/platform/WebView.h"

#include <algorithm>

#include "engine/Inbox.h"
#include "engine/Log.h"
#include "engine/platform/UrlOpener.h"

namespace engine {

void WebView::Show(bool, float) {
    shown_ = true;
}

void WebView::Hide(bool, float) {
    shown_ = false;
}

bool WebView::RequestClose() {
    // A refusal leaves the view shown and raises nothing. On success shown_ is cleared before
    // Closed is raised, so handlers already see the view as hidden.
    if (should_close && !should_close(*this)) return false;
    shown_ = false;
    Closed.Invoke();
    return true;
}

namespace {

class BrowserWebView : public WebView {
  public:
    explicit BrowserWebView(UrlOpener& opener) : opener_(&opener) {}

    void Load(const std::string& url) override {
        url_ = url;
        bool success = false;
        std::string error;
        if (!IsWebLink(url)) {
            // A web view shows pages only; an sms: or file: address is not one.
            Log::Warning(
                "A web view was asked to load an address that is not an http or "
                "https page; nothing was opened.");
            error = "only http and https pages can be shown";
        } else if (opener_->Open(url) == OpenResult::Opened) {
            success = true;
        } else {
            error = "the system browser could not be started";
        }
        // Reported on the next frame, as a page finishes loading after the
        // call that started it.
        Inbox::Main().Post([alive = std::weak_ptr<int>(alive_), this, success, error] {
            if (alive.lock()) PageLoaded.Invoke(success, error);
        });
    }

  private:
    UrlOpener* opener_;
    std::shared_ptr<int> alive_ = std::make_shared<int>(0);
};

}  // namespace

std::unique_ptr<WebView> BrowserWebViewService::Create() {
    return std::make_unique<BrowserWebView>(*opener_);
}

struct RecordingWebViewService::State {
    std::vector<std::string> loaded_urls;
    // Non-owning, in order of creation. Each view adds itself when constructed and removes itself
    // when destroyed, so no pointer here outlives its view.
    std::vector<RecordingWebView*> live;
    int created = 0;
};

RecordingWebViewService::RecordingWebViewService() : state_(std::make_shared<State>()) {}

std::unique_ptr<WebView> RecordingWebViewService::Create() {
    return std::make_unique<RecordingWebView>(state_);
}

const std::vector<std::string>& RecordingWebViewService::LoadedUrls() const {
    return state_->loaded_urls;
}

RecordingWebView* RecordingWebViewService::Newest() const {
    return state_->live.empty() ? nullptr : state_->live.back();
}

int RecordingWebViewService::LiveViews() const {
    return static_cast<int>(state_->live.size());
}

int RecordingWebViewService::CreatedViews() const {
    return state_->created;
}

RecordingWebView::RecordingWebView(std::shared_ptr<RecordingWebViewService::State> state)
    : state_(std::move(state)) {
    state_->live.push_back(this);
    ++state_->created;
}

RecordingWebView::~RecordingWebView() {
    // Erasing keeps the order of the rest, so Newest falls back to the view created before this
    // one. The created count does not go down.
    std::erase(state_->live, this);
}

// Raises no PageLoaded; a test does that itself with SimulatePageLoaded.
void RecordingWebView::Load(const std::string& url) {
    url_ = url;
    state_->loaded_urls.push_back(url);
}

}  // namespace engine
