#pragma once

// The narrow seam between the client core and the app shell.
//
// The socket client and the shared utilities must reach a few things that
// belong to the shell (its dialogs, overlays, the reply watchdog's counter,
// the pictures the avatar loader shows), but the core is built and tested
// without any shell. So the core calls them only through this interface, and
// the shell installs its implementation once it exists:
//
//   class LoadingControlHooks : public core::ShellHooks { ... forwards to
//       LoadingControl::instance ... };
//   static LoadingControlHooks hooks;
//   core::ShellHooks::Install(&hooks);
//
// Until something is installed, the default implementation stands in: it
// reports that no shell exists, keeps the watchdog counter itself, writes the
// texts a dialog would show to the engine's log, and has no pictures.
//
// Everything here is called on the main thread only (the socket client queues
// its calls on the main-thread queue).
//
// What each call stands for in the shell:
//   ShellExists            LoadingControl::instance refers to a live shell
//   ReplyWatchdogSeconds   the watchdog's counter LoadingControl::currMessTime
//   HideProcessing         LoadingControl::showProcessing(false)
//   ShowErrorLandscape     LoadingControl::showError(text)
//   ShowErrorPortrait      LoadingControl::showError2(text)
//   ShowDisconnectPanel    LoadingControl::showDisconnectPanel(true)
//   HideLoadingOverlay     LoadingUIPanel::Hide()
//   NotEnoughChip          LoadingControl::notEnoughChip(text)
//   OpenConfirmDialog      the confirm dialog: replace btnDoConfirm's listeners
//                          by on_ok, write confirmText, show blackPanel, play
//                          "DialogAnim" on confirmDialogAnim
//   CloseConfirmDialog     LoadingControl::closeConfirmDialog()
//   ShowSimpleConfirm      the simple confirm box of AppUtils::ShowConfirm: its
//                          text (ldTextList 11), its OK button (ldBtns 1) with
//                          on_ok as the only listener, the box made visible
//   TableListExists        the table-list screen is loaded
//   LoadingPicture ...     the shell's placeholder, fallback and 30 built-in
//                          avatar pictures, as sprite names
//   MakePicture            turns a downloaded image into a sprite

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace core {

class ShellHooks {
  public:
    using Action = std::function<void()>;

    // Number of built-in avatar pictures; avatar numbers are taken modulo it.
    static constexpr int kBuiltInAvatarCount = 30;

    virtual ~ShellHooks() = default;

    // The installed hooks, or the default ones.
    static ShellHooks& Current();
    // Makes `hooks` current (null: the default again) and returns the hooks
    // that were installed before, for putting them back. The hooks must
    // outlive their time as current.
    static ShellHooks* Install(ShellHooks* hooks);

    virtual bool ShellExists() const { return false; }

    // The reply watchdog fires once its counter passes this many seconds; a
    // reply slot that waits this long ends too (SocketClient).
    static constexpr float kReplyTimeoutSeconds = 300.0f;

    // The reply watchdog's counter in seconds; -1 while it is off.
    virtual float ReplyWatchdogSeconds() const { return watchdog_seconds_; }
    virtual void SetReplyWatchdogSeconds(float seconds) { watchdog_seconds_ = seconds; }

    virtual void HideProcessing() {}
    virtual void ShowErrorLandscape(const std::string& text);
    virtual void ShowErrorPortrait(const std::string& text);
    virtual void ShowDisconnectPanel();
    virtual void HideLoadingOverlay() {}
    virtual void NotEnoughChip(const std::string& text);
    virtual void OpenConfirmDialog(const std::string& text, Action on_ok);
    virtual void CloseConfirmDialog() {}
    virtual void ShowSimpleConfirm(const std::string& text, Action on_ok);
    virtual bool TableListExists() const { return false; }

    virtual std::string LoadingPicture() const { return {}; }
    virtual std::string FallbackPicture() const { return {}; }
    // `index` is in 0 .. kBuiltInAvatarCount - 1.
    virtual std::string BuiltInAvatar(int index) const;
    // A sprite made of the whole downloaded image, or nothing when the bytes
    // are not a picture the renderer can use.
    virtual std::optional<std::string> MakePicture(const std::vector<std::uint8_t>& image);

  private:
    float watchdog_seconds_ = -1.0f;
};

}  // namespace core
