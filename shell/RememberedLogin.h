#pragma once

// The account login the client remembers between runs, in the settings
// store: "user" (the account name as typed), "rememberPass" ("true" or
// "false") and "pass" (the password, only while remembering is on).
//
// The password never rests in clear text: "pass" holds the secure store's
// sealed form, which only this installation's key opens. A clear-text value
// left by an earlier version is sealed and written back the first time it is
// read; when it cannot be sealed it is removed instead. Nothing here writes
// a password or the stored values to the log.

#include <string>
#include <string_view>

namespace shell {

struct RememberedLogin {
    std::string user;
    // The stored "rememberPass" text; "" when absent.
    std::string remember_pass;
    // The remembered password in clear, for the login form; "" when none.
    std::string password;
};

class RememberedLoginStore {
  public:
    static constexpr const char* kUserKey = "user";
    static constexpr const char* kRememberKey = "rememberPass";
    static constexpr const char* kPasswordKey = "pass";

    RememberedLoginStore() = delete;

    // Reads the three keys; the password is opened (and an old clear-text
    // value sealed in place).
    static RememberedLogin Read();

    // After an account login: "user" = name as typed; with remember,
    // "rememberPass" = "true" and "pass" = the sealed password (or "" when it
    // cannot be sealed); otherwise "false" and "".
    static void Save(std::string_view user, std::string_view password, bool remember);

    // After a password change the server accepted: while "rememberPass" is
    // "true", "pass" becomes the sealed new password; otherwise nothing
    // changes.
    static void ReplacePassword(std::string_view password);
};

}  // namespace shell
