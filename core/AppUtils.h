#pragma once

// Utilities every screen shares: the one server connection and its connected
// flag, the message and confirm popups, the formats in which amounts are
// shown, text helpers, the identity strings the client sends about itself,
// the avatar loader, and the names and base addresses of the downloadable
// game bundles.
//
// A static holder: no instance, main thread only. The popups reach the app
// shell through core::ShellHooks.

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/Object.h"
#include "engine/Routine.h"

namespace engine {
class Image;
}

namespace core {

class ServerConnection;

class AppUtils {
  public:
    AppUtils() = delete;

    // ---- Connection ----

    // The one connection to the game server; every request and subscription
    // goes through it. Null until CreateConnection.
    static inline std::shared_ptr<ServerConnection> Connection;
    // True from CreateConnection until the connection is closed, fails,
    // breaks on a bad frame or the reply watchdog gives up. The lobby
    // discovers the server and connects only while it is false.
    static inline bool Connected = false;

    // Makes the connection for a ws:// or wss:// address, stores it in
    // Connection and sets Connected. The socket of a connection made before
    // is closed first, so it can raise no event for its dead object. Throws
    // ConnectionError for an address that is not ws or wss; nothing changes
    // then.
    static void CreateConnection(const std::string& url);

    // ---- Popups ----

    // What a control that leads to a part not built yet says.
    static constexpr const char* kNotReadyText = "Tính năng đang phát triển.";

    // Hides the shell's processing overlay; then, with `disconnect`, opens the
    // disconnect panel (which shows its own text and sends the player back to
    // sign in); otherwise shows `text` in the error popup, the landscape one
    // on a landscape screen, the portrait one otherwise.
    static void ShowMessage(const std::string& text, bool disconnect);
    // Shows, once, the text a table left for the screen it went back to (a kick's).
    static void ShowPendingTableListMessage();
    // Puts `text` into the shell's confirm box, makes `on_ok` the only action
    // of its OK button, and shows the box.
    static void ShowConfirm(const std::string& text, std::function<void()> on_ok);

    // The debug-log hook of the network code and the screens. Lines go to
    // the engine's log at debug level, which is off unless VELKORA_LOG=debug.
    // Never pass secrets.
    static void Log(std::string_view message, std::string_view colour = {});
    // The waiting-indicator switch; it shows nothing.
    static void SetWaiting(bool on);

    // ---- Number and text formats ----

    // "," between groups of three characters counted from the right; a
    // leading "-" stays in front. Fewer than four characters come back as
    // they are. "1234567" gives "1,234,567".
    static std::string GroupDigits(std::string_view digits);

    // Short forms of an amount. Below 1000 the whole amount with grouped
    // digits (negative amounts down to -999 too; a larger loss is the short
    // form of its magnitude with "-" in front); then the amount in thousands (K),
    // millions (M) or billions (B), rounded to a whole number with halves
    // away from zero; 10^12 and more give "". With `spaced` one blank stands
    // before the unit. Worked out on 64-bit integers: when rounding reaches
    // 1000 of a unit the next unit is used, so 999,999 gives "1M".
    static std::string ShortMoney(std::int64_t value, bool spaced = false);
    // The short form of bet levels and prices: as ShortMoney, billions in B.
    static std::string ShortMoneyKM(std::int64_t value, bool spaced = false);
    // As ShortMoneyKM, except that millions and billions keep their decimals
    // (up to seven significant digits): 1,500,000 gives "1.5M"; 10^12 and more give "".
    static std::string ShortMoneyDecimalM(std::int64_t value, bool spaced = false);
    // Below 1000 as ShortMoney; below 10^9 the amount in thousands, rounded,
    // grouped and with at least two digits, then "K" (5000 gives "05K");
    // 10^9 and more give "".
    static std::string ShortMoneyK(std::int64_t value, bool spaced = false);

    // The value with "," grouping and at least two digits (5 gives "05");
    // with `plain_under_10` a value below 10 is written plainly ("5").
    static std::string FormatNumber(std::int64_t value, bool plain_under_10 = false);
    // A text value comes back unchanged.
    static std::string FormatNumber(std::string_view text, bool plain_under_10 = false);

    // Removes every "," and reads the rest as a 64-bit integer (blanks
    // around it and a leading sign allowed). Throws std::invalid_argument for
    // text that is not a number and std::out_of_range for one too large.
    static std::int64_t ParseGrouped(std::string_view text);

    // Removes every rich-text tag: each shortest run from "<" to ">" on one
    // line. Server error texts pass through it before they are shown.
    static std::string StripTags(std::string_view text);

    // The whole text as a decimal number (an optional '-' and digits, nothing
    // else, no blanks); nothing otherwise and for values outside 64 bits.
    static std::optional<std::int64_t> ParseWhole(std::string_view text);

    // The pieces between each `separator`, as views into `text`: "a--b" gives
    // "a", "", "b"; an empty text gives one empty piece.
    static std::vector<std::string_view> Split(std::string_view text, char separator);

    // The first `n` characters followed by "..." when the text is longer
    // than `n` characters; the text otherwise.
    static std::string Ellipsize(std::string_view text, int n);

    // ---- Client identity ----

    // Always "android": the server knows this client as an Android build.
    static std::string PlatformName();
    // Always "Z730V2_ANDROID".
    static std::string ClientCode();
    // The application's version as the platform reports it.
    static std::string AppVersion();

    // ---- Avatars ----

    // "fake" followed by the player id: every player is drawn with the
    // built-in avatar (id modulo 30). The avatar text is not used.
    static std::string AvatarUrl(std::string_view avatar, std::int32_t player_id);
    // The avatar key of a seated player: "fake" followed by the unsigned low
    // 32 bits of the account id in decimal (LoadImage shows that value
    // modulo 30). The avatar text is not used.
    static std::string AvatarKey(std::string_view avatar, std::int64_t user_id);

    // Fills `target` with a picture; the caller starts it on one of its own
    // components: StartRoutine(AppUtils::LoadImage(image, url, false, false)).
    // The shell's loading picture shows at once. A reference containing
    // "fake" shows, 0.1 s later, the built-in avatar numbered by the digits
    // after "fake" (modulo 30), without the round mask; any other text is
    // downloaded and shown 0.2 s after the download ends, or the fallback
    // picture when that fails. With `remember` the picture becomes the
    // player's own avatar (SessionData::AvatarSprite).
    static engine::Routine LoadImage(engine::Ref<engine::Image> target, std::string url,
                                     bool remember, bool clear_mask);

    // The sprite name held in SessionData::AvatarSprite, "" when none.
    static std::string AvatarSpriteName();

    // ---- Downloadable bundles ----

    // The bundle file of a bundle's name in the game catalogue ("fish" gives
    // "data-release-android-fish.dlc"); "" for a name without a bundle.
    static std::string GameCodeText(std::string_view game_code);

    // Deployment settings, written by the application at start-up from its
    // settings file. HTTPS base addresses ending in "/": the version file's
    // (the lobby appends "version.txt" or "version_ios.txt") and the two the
    // bundles come from.
    static inline std::string VersionBaseUrl;
    static inline std::string BundleBaseUrl;
    static inline std::string BundleCdnUrl;
    // The SMS short code and keyword of phone verification.
    static inline std::string VerificationShortCode;
    static inline std::string VerificationKeyword;
};

// The screen's size in pixels.
class ScreenInfo {
  public:
    ScreenInfo() = delete;
    static int Width();
    static int Height();
};

}  // namespace core
