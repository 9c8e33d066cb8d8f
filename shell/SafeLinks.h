#pragma once

// Checks on the texts that leave the client as links or wire strings.
//
// Addresses the server hands over (the update link, the phone-verification,
// captcha and lost-password pages, the country look-up) are opened only when
// they use a web scheme the page kind allows; an "sms:" link is built with
// its text percent-encoded so that nothing in it can add parameters; and the
// account name and password are refused before they reach the wire when they
// hold characters that the wire's ASCII fields cannot carry.

#include <optional>
#include <string>
#include <string_view>

namespace shell {

enum class ServerLinkKind {
    // A page shown in the in-app web view or downloaded by the client (the
    // captcha, phone-verification and lost-password pages, the country
    // look-up): https only, since these pages take part in signing in.
    SecurePage,
    // A plain page opened in the system browser (the update link): http or
    // https.
    PlainPage,
};

// True when `link` is an absolute web link (a host, no control characters)
// whose scheme the kind allows. Every other scheme (javascript:, file:,
// intent:, sms: ...) is refused.
bool IsAllowedServerLink(std::string_view link, ServerLinkKind kind);

// The address without its query and fragment, with "?..." in their place,
// for the log: server pages may carry session tokens there.
std::string LoggableAddress(std::string_view url);

// Percent-encodes every byte except ASCII letters, digits and "-._~".
std::string PercentEncode(std::string_view text);

// "sms:" + number + "?body=" + body, both percent-encoded (a leading "+"
// becomes "%2B"). Nothing when the number is not a short code or phone
// number (digits, with one leading "+").
std::optional<std::string> BuildSmsLink(std::string_view number, std::string_view body);

// True for a non-empty account name of ASCII letters and digits only, the
// form an account name may take inside an SMS text.
bool IsPlainAccountName(std::string_view name);

// How a link found in a text (a mail, a message) is opened: such texts come
// from other players or the server, so only https opens at a tap; http opens
// after the player has seen the address and agreed; "www." without a scheme
// is taken as https. Everything else is refused.
enum class TextLinkOpening { Open, ConfirmFirst, Refuse };
struct TextLinkPlan {
    TextLinkOpening how = TextLinkOpening::Refuse;
    std::string url;  // what opens; empty when refused
    bool operator==(const TextLinkPlan&) const = default;
};
TextLinkPlan PlanTextLink(std::string_view address);

// The question asked before an http link of a text opens; the address
// follows it on a line of its own.
inline constexpr std::string_view kPlainLinkQuestion =
    "Liên kết này không được mã hoá (http). Bạn có muốn mở địa chỉ sau?";

// True when every character is printable ASCII (space to "~"), the only
// characters the wire's ASCII fields carry unchanged.
bool IsPrintableAscii(std::string_view text);

// Shown when an account name or password at sign-in or registration holds
// other characters.
inline constexpr std::string_view kNonAsciiNameText =
    "Tên tài khoản chỉ được dùng chữ cái, chữ số và ký hiệu không dấu";
inline constexpr std::string_view kNonAsciiPasswordText =
    "Mật khẩu chỉ được dùng chữ cái, chữ số và ký hiệu không dấu";

}  // namespace shell
