#pragma once

// The Facebook login and share service. The desktop client has no Facebook
// SDK: LocalFacebookService reports itself as not available (initialisation
// fails, a login or share ends with an error). FakeFacebookService lets tests
// log in with a given access token and choose a share's result.
//
// Callbacks run on the main thread. Access tokens are secrets: never logged.

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace engine {

struct FacebookAccessToken {
    std::string token;
    std::string user_id;
};

struct FacebookLoginResult {
    bool cancelled = false;
    std::string error;                         // non-empty when the login failed
    std::optional<FacebookAccessToken> token;  // set when the player is logged in
};

struct FacebookShareContent {
    std::string content_url;
    std::string title;
    std::string description;
    std::string photo_url;
};

struct FacebookShareResult {
    bool cancelled = false;
    std::string error;  // non-empty when the share failed
    std::string post_id;
};

class FacebookService {
  public:
    using InitializedHandler = std::function<void(bool initialized)>;
    // The service covered (false) or uncovered (true) the game.
    using HideHandler = std::function<void(bool game_shown)>;
    using LoginHandler = std::function<void(const FacebookLoginResult&)>;
    using ShareHandler = std::function<void(const FacebookShareResult&)>;

    virtual ~FacebookService() = default;

    virtual bool IsAvailable() const = 0;
    virtual bool IsInitialized() const = 0;
    virtual void Initialize(InitializedHandler on_initialized, HideHandler on_hide) = 0;
    virtual void ActivateApp() = 0;

    virtual bool IsLoggedIn() const = 0;
    virtual std::optional<FacebookAccessToken> CurrentAccessToken() const = 0;
    virtual void LogInWithReadPermissions(std::vector<std::string> permissions,
                                          LoginHandler done) = 0;
    virtual void LogOut() = 0;
    virtual void ShareLink(const FacebookShareContent& content, ShareHandler done) = 0;
};

class LocalFacebookService : public FacebookService {
  public:
    static constexpr const char* kNotAvailable = "Facebook is not available in this client";

    LocalFacebookService();

    bool IsAvailable() const override { return false; }
    bool IsInitialized() const override { return false; }
    void Initialize(InitializedHandler on_initialized, HideHandler on_hide) override;
    void ActivateApp() override {}
    bool IsLoggedIn() const override { return false; }
    std::optional<FacebookAccessToken> CurrentAccessToken() const override { return std::nullopt; }
    void LogInWithReadPermissions(std::vector<std::string> permissions, LoginHandler done) override;
    void LogOut() override {}
    void ShareLink(const FacebookShareContent& content, ShareHandler done) override;

  private:
    // Answers on the next frame, as the real service would.
    void Later(std::function<void()> action);

    std::shared_ptr<int> alive_ = std::make_shared<int>(0);
};

// Test double: answers at once, as configured; records what it was asked.
class FakeFacebookService : public FacebookService {
  public:
    bool IsAvailable() const override { return true; }
    bool IsInitialized() const override { return initialized_; }
    void Initialize(InitializedHandler on_initialized, HideHandler on_hide) override;
    void ActivateApp() override { ++activate_calls; }
    bool IsLoggedIn() const override { return current_token_.has_value(); }
    std::optional<FacebookAccessToken> CurrentAccessToken() const override {
        return current_token_;
    }
    void LogInWithReadPermissions(std::vector<std::string> permissions, LoginHandler done) override;
    void LogOut() override;
    void ShareLink(const FacebookShareContent& content, ShareHandler done) override;

    // The next logins succeed with this token.
    void GiveAccessToken(std::string token, std::string user_id);
    // The next logins are cancelled by the player.
    void CancelLogins();
    // The next logins fail with this error.
    void FailLogins(std::string error);
    // Makes the player logged in already (as after an earlier run).
    void SetLoggedIn(std::string token, std::string user_id);
    // Shows or hides the game as the service's own screens would.
    void HideGame(bool game_shown);

    bool initialize_succeeds = true;
    FacebookShareResult share_result;  // what every share answers
    int activate_calls = 0;
    int logout_calls = 0;
    std::vector<std::vector<std::string>> login_permissions;
    std::vector<FacebookShareContent> shares;

  private:
    enum class LoginAnswer { Token, Cancel, Fail } login_answer_ = LoginAnswer::Cancel;
    FacebookAccessToken login_token_;
    std::string login_error_;
    std::optional<FacebookAccessToken> current_token_;
    bool initialized_ = false;
    HideHandler on_hide_;
};

}  // namespace engine
