#include "shell/RememberedLogin.h"

#include <optional>

#include "engine/Log.h"
#include "engine/Prefs.h"
#include "engine/platform/Platform.h"
#include "engine/platform/SecureStore.h"

namespace shell {
namespace {

// The value "pass" should hold for a password: its sealed form, or "" when
// no key is available (a password is never kept in clear instead).
std::string SealedOrNothing(std::string_view password) {
    if (password.empty()) return {};
    std::optional<std::string> sealed = engine::Platform::Secrets().Seal(password);
    if (!sealed) {
        engine::Log::Warning(
            "The password cannot be remembered: the secure store has no key; it must be typed "
            "at the next login");
        return {};
    }
    return *sealed;
}

}  // namespace

RememberedLogin RememberedLoginStore::Read() {
    engine::Prefs& prefs = engine::Prefs::Default();
    RememberedLogin login;
    login.user = prefs.GetString(kUserKey, "");
    login.remember_pass = prefs.GetString(kRememberKey, "");
    const std::string stored = prefs.GetString(kPasswordKey, "");
    if (stored.empty()) return login;
    if (engine::SecureStore::LooksSealed(stored)) {
        login.password = engine::Platform::Secrets().OpenOrClearText(stored);
        return login;
    }
    // A clear-text password from an earlier version: use it once more, but
    // never leave it at rest in clear.
    login.password = stored;
    prefs.SetString(kPasswordKey, SealedOrNothing(stored));
    engine::Log::Info("A remembered password kept in clear text was sealed");
    return login;
}

void RememberedLoginStore::Save(std::string_view user, std::string_view password, bool remember) {
    engine::Prefs& prefs = engine::Prefs::Default();
    prefs.SetString(kUserKey, user);
    if (remember) {
        prefs.SetString(kRememberKey, "true");
        prefs.SetString(kPasswordKey, SealedOrNothing(password));
    } else {
        prefs.SetString(kRememberKey, "false");
        prefs.SetString(kPasswordKey, "");
    }
}

void RememberedLoginStore::ReplacePassword(std::string_view password) {
    engine::Prefs& prefs = engine::Prefs::Default();
    if (prefs.GetString(kRememberKey, "") != "true") return;
    prefs.SetString(kPasswordKey, SealedOrNothing(password));
}

}  // namespace shell
