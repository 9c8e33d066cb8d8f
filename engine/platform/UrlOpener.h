#pragma once

// Opening links from the client: event pages, update links, the fan page,
// links in mail, and "sms:" links of the top-up and verification flows.
//
// Only http and https links open, in the system browser. A desktop sends no
// SMS, so an "sms:" link is parsed into its number and text and handed to the
// SMS handler that the shell sets, which shows them to the player. Any other
// scheme (file:, javascript:, intent:...) is refused with a log line. Links
// often come from the server, so they are checked here before anything runs,
// and they are never logged in full (they may carry session tokens).

#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

// What an "sms:" link asks the phone to send.
struct SmsMessage {
    std::string number;  // the recipient(s) as written, e.g. "8079" or "+84 912"
    std::string body;    // the message text; empty when the link has none

    bool operator==(const SmsMessage&) const = default;
};

// Parses "sms:<number>[?body=<text>]" (scheme in any case). The number and
// the text are percent-decoded where they carry well-formed %XX escapes; the
// text runs to the end of the link, because callers build these links without
// escaping and a "&" in the text must not cut it. Nothing when the link is not
// an sms: link or its number is not a phone number.
std::optional<SmsMessage> ParseSmsLink(std::string_view link);

// True for an absolute http or https link with a host and no control
// characters (surrounding blanks are ignored).
bool IsWebLink(std::string_view link);

enum class OpenResult {
    Opened,      // handed to the browser
    ShownAsSms,  // an sms: link, handed to the SMS handler
    Refused,     // not a link we open; logged
    Failed,      // allowed, but the browser or the SMS handler was not there; logged
};

class UrlOpener {
  public:
    using SmsHandler = std::function<void(const SmsMessage&)>;

    virtual ~UrlOpener() = default;

    // Opens `link` as the header comment describes.
    OpenResult Open(std::string_view link);

    // Who shows an sms: link to the player (the shell). Without one, sms:
    // links fail with a log line.
    void SetSmsHandler(SmsHandler handler) { sms_handler_ = std::move(handler); }

  protected:
    // Shows a checked http(s) link; true when it was handed on.
    virtual bool OpenInBrowser(const std::string& link) = 0;
    // Shows a parsed sms: link; the default passes it to the SMS handler.
    virtual bool ShowSms(const SmsMessage& message);
    bool HasSmsHandler() const { return static_cast<bool>(sms_handler_); }

  private:
    SmsHandler sms_handler_;
};

// The real opener: runs xdg-open (or another program) with the link as its one
// argument, without a shell.
class SystemUrlOpener : public UrlOpener {
  public:
    // Starts a program with the given argv; true when it started.
    using Launcher = std::function<bool(const std::vector<std::string>& argv, std::string* error)>;

    explicit SystemUrlOpener(std::string program = "xdg-open", Launcher launcher = {});

  protected:
    bool OpenInBrowser(const std::string& link) override;

  private:
    std::string program_;
    Launcher launcher_;
};

// Test double: records what would have opened and runs nothing.
class RecordingUrlOpener : public UrlOpener {
  public:
    std::vector<std::string> browser_links;  // http(s) links, in order
    std::vector<SmsMessage> sms_messages;    // sms: links, in order
    bool browser_available = true;           // false: OpenInBrowser fails

  protected:
    bool OpenInBrowser(const std::string& link) override;
    bool ShowSms(const SmsMessage& message) override;
};

}  // namespace engine
