#pragma once

// The shell's side of core::ShellHooks: the client core's calls to the
// dialogs, the overlays and the reply watchdog's counter, forwarded to the
// live LoadingControl. The live shell owns one, installs it when it wakes and
// takes it out when it ends; while no shell lives the core's default hooks stand in.

#include "core/ShellHooks.h"

namespace shell {

class LoadingControlHooks final : public core::ShellHooks {
  public:
    // Makes these the core's hooks (once; a second call does nothing).
    void Install();
    // Puts back the hooks that were current before Install.
    void Uninstall();
    bool IsInstalled() const { return installed_; }

    bool ShellExists() const override;
    float ReplyWatchdogSeconds() const override;
    void SetReplyWatchdogSeconds(float seconds) override;
    void HideProcessing() override;
    void ShowErrorLandscape(const std::string& text) override;
    void ShowErrorPortrait(const std::string& text) override;
    void ShowDisconnectPanel() override;
    void HideLoadingOverlay() override;
    void NotEnoughChip(const std::string& text) override;
    void OpenConfirmDialog(const std::string& text, Action on_ok) override;
    void CloseConfirmDialog() override;
    void ShowSimpleConfirm(const std::string& text, Action on_ok) override;
    bool TableListExists() const override;
    std::string LoadingPicture() const override;
    std::string FallbackPicture() const override;
    std::string BuiltInAvatar(int index) const override;

  private:
    core::ShellHooks* previous_ = nullptr;
    bool installed_ = false;
};

}  // namespace shell
