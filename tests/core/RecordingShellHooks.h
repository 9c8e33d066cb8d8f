#pragma once

// A shell seam for tests: records every call and is installed while it
// lives. Tests set the answers (shell_exists, table_list_exists, pictures)
// and read `calls`: "HideProcessing", "ShowErrorLandscape:<text>",
// "ShowDisconnectPanel", ...

#include <cstdint>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "core/ShellHooks.h"

namespace core::test {

class RecordingShellHooks : public ShellHooks {
  public:
    RecordingShellHooks() : previous_(ShellHooks::Install(this)) {}
    ~RecordingShellHooks() override { ShellHooks::Install(previous_); }
    RecordingShellHooks(const RecordingShellHooks&) = delete;
    RecordingShellHooks& operator=(const RecordingShellHooks&) = delete;

    bool ShellExists() const override { return shell_exists; }
    void HideProcessing() override { calls.push_back("HideProcessing"); }
    void ShowErrorLandscape(const std::string& text) override {
        calls.push_back("ShowErrorLandscape:" + text);
    }
    void ShowErrorPortrait(const std::string& text) override {
        calls.push_back("ShowErrorPortrait:" + text);
    }
    void ShowDisconnectPanel() override { calls.push_back("ShowDisconnectPanel"); }
    void HideLoadingOverlay() override { calls.push_back("HideLoadingOverlay"); }
    void NotEnoughChip(const std::string& text) override {
        calls.push_back("NotEnoughChip:" + text);
    }
    void OpenConfirmDialog(const std::string& text, Action on_ok) override {
        calls.push_back("OpenConfirmDialog:" + text);
        confirm_ok = std::move(on_ok);
    }
    void CloseConfirmDialog() override { calls.push_back("CloseConfirmDialog"); }
    void ShowSimpleConfirm(const std::string& text, Action on_ok) override {
        calls.push_back("ShowSimpleConfirm:" + text);
        simple_confirm_ok = std::move(on_ok);
    }
    bool TableListExists() const override { return table_list_exists; }
    std::string LoadingPicture() const override { return "loading"; }
    std::string FallbackPicture() const override { return "fallback"; }
    std::string BuiltInAvatar(int index) const override { return "avatar" + std::to_string(index); }
    std::optional<std::string> MakePicture(const std::vector<std::uint8_t>&) override {
        if (made_picture.empty()) return std::nullopt;
        return made_picture;
    }

    // How many calls start with `prefix` ("ShowDisconnectPanel", "ShowError").
    int Count(const std::string& prefix) const {
        int count = 0;
        for (const auto& call : calls) count += call.rfind(prefix, 0) == 0 ? 1 : 0;
        return count;
    }

    bool shell_exists = true;
    bool table_list_exists = false;
    // MakePicture answers this sprite, or fails when it is empty.
    std::string made_picture = "downloaded";
    std::vector<std::string> calls;
    // The OK action of the last confirm dialog and simple confirm box opened.
    Action confirm_ok;
    Action simple_confirm_ok;

  private:
    ShellHooks* previous_;
};

}  // namespace core::test
