#include "engine/platform/FacebookService.h"

#include "engine/Inbox.h"
#include "engine/Log.h"

namespace engine {

LocalFacebookService::LocalFacebookService() = default;

void LocalFacebookService::Later(std::function<void()> action) {
    Inbox::Main().Post([alive = std::weak_ptr<int>(alive_), action = std::move(action)] {
        if (alive.lock()) action();
    });
}

void LocalFacebookService::Initialize(InitializedHandler on_initialized, HideHandler) {
    Log::Info("Facebook: not available in this client; Facebook login and sharing are off.");
    if (on_initialized) Later([on_initialized] { on_initialized(false); });
}

void LocalFacebookService::LogInWithReadPermissions(std::vector<std::string>, LoginHandler done) {
    if (!done) return;
    Later([done] {
        FacebookLoginResult result;
        result.error = kNotAvailable;
        done(result);
    });
}

void LocalFacebookService::ShareLink(const FacebookShareContent&, ShareHandler done) {
    if (!done) return;
    Later([done] {
        FacebookShareResult result;
        result.error = kNotAvailable;
        done(result);
    });
}

void FakeFacebookService::Initialize(InitializedHandler on_initialized, HideHandler on_hide) {
    initialized_ = initialize_succeeds;
    on_hide_ = std::move(on_hide);
    if (on_initialized) on_initialized(initialized_);
}

void FakeFacebookService::LogInWithReadPermissions(std::vector<std::string> permissions,
                                                   LoginHandler done) {
    login_permissions.push_back(std::move(permissions));
    FacebookLoginResult result;
    switch (login_answer_) {
        case LoginAnswer::Token:
            current_token_ = login_token_;
            result.token = login_token_;
            break;
        case LoginAnswer::Cancel:
            result.cancelled = true;
            break;
        case LoginAnswer::Fail:
            result.error = login_error_;
            break;
    }
    if (done) done(result);
}

void FakeFacebookService::LogOut() {
    ++logout_calls;
    current_token_.reset();
}

void FakeFacebookService::ShareLink(const FacebookShareContent& content, ShareHandler done) {
    shares.push_back(content);
    if (done) done(share_result);
}

void FakeFacebookService::GiveAccessToken(std::string token, std::string user_id) {
    login_answer_ = LoginAnswer::Token;
    login_token_ = {std::move(token), std::move(user_id)};
}

void FakeFacebookService::CancelLogins() {
    login_answer_ = LoginAnswer::Cancel;
}

void FakeFacebookService::FailLogins(std::string error) {
    login_answer_ = LoginAnswer::Fail;
    login_error_ = std::move(error);
}

void FakeFacebookService::SetLoggedIn(std::string token, std::string user_id) {
    current_token_ = FacebookAccessToken{std::move(token), std::move(user_id)};
}

void FakeFacebookService::HideGame(bool game_shown) {
    if (on_hide_) on_hide_(game_shown);
}

}  // namespace engine
