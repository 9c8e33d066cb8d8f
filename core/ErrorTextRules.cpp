/*
 * Turns a refusal text of the server into what the player sees, in two steps that share no state.
 * TranslatedErrorText swaps two machine words for sentences; ApplyErrorTextRules then runs a chain
 * of substring tests and acts through AppUtils, the shell hooks or the sender it was given.
 * Translation has to come first: "NotEnoughAmount" becomes a sentence holding "không đủ", which
 * makes the last rule leave the loading overlay alone.
 */
#include "core/ErrorTextRules.h"

#include <string_view>

#include "core/AppUtils.h"
#include "core/OutgoingPacket.h"
#include "core/SessionData.h"
#include "core/ShellHooks.h"
#include "engine/Log.h"
#include "engine/platform/Platform.h"

namespace core {
namespace {

constexpr const char* kVerificationText =
    "- Xác thực số điện thoại để bảo mật tài khoản và kích hoạt VIP\n"
    "- Tặng ngay 2000 Chip sau khi xác thực thành công\n"
    "- Nhận miễn phí VQMM hàng ngày\n"
    "(*)Phí: 1000 vnđ";

bool Contains(std::string_view text, std::string_view part) {
    return text.find(part) != std::string_view::npos;
}

// The reply to GET_CURRENT_PATH: Byte n, then n places of (String kind,
// String id, Unicode name), each shown as a message.
void ShowCurrentPath(IncomingPacket& reply) {
    const std::int32_t count = reply.ReadByte();
    // A negative count would skip the loop anyway; returning here leaves a log line that says why
    // nothing was shown.
    if (count < 0) {
        engine::Log::Warning("GET_CURRENT_PATH reply with a negative entry count (" +
                             std::to_string(count) + ") is ignored");
        return;
    }
    for (std::int32_t i = 0; i < count; ++i) {
        // Separate statements keep the reads in wire order; calls inside one + expression could
        // run in any order.
        const std::string kind = reply.ReadString();
        const std::string id = reply.ReadString();
        const std::string name = reply.ReadUnicode(false);
        AppUtils::ShowMessage("[NotInRoom] type = " + kind + "|id= " + id + "|name = " + name,
                              false);
    }
}

void OpenVerificationDialog(ShellHooks& shell) {
    AppUtils::Log("RCV [CASH_OUT.EXCHANGE_ITEM]");
    // The callback captures nothing: it fetches the shell and the user id when it runs, so it
    // keeps no reference to this call's `shell`.
    shell.OpenConfirmDialog(kVerificationText, [] {
        ShellHooks::Current().CloseConfirmDialog();
        engine::Platform::Urls().Open("sms:" + AppUtils::VerificationShortCode +
                                      "?body=" + AppUtils::VerificationKeyword + " XT " +
                                      std::to_string(SessionData::UserId));
    });
}

}  // namespace

std::string TranslatedErrorText(std::string text, std::string_view command) {
    // An empty command, the default, gives the Gold sentence.
    if (text == "NotEnoughAmount") return command == "TRANSFER" ? "Bạn không đủ Man." : "Bạn không đủ Gold.";
    if (text == "NoSpinAvailable") return "Số lượt quay của bạn đã hết.";
    return text;
}

void ApplyErrorTextRules(const std::string& text, const ErrorFollowUp& send_request) {
    ShellHooks& shell = ShellHooks::Current();
    if (text == "NotInRoom") {
        OutgoingPacket packet("GET_CURRENT_PATH");
        packet.WriteCommand();
        // With an empty sender the request is dropped and nothing is shown.
        if (send_request) send_request(packet.ToBytes(), &ShowCurrentPath);
    } else if (Contains(text, "cần xác thực tài khoản")) {
        OpenVerificationDialog(shell);
    } else if (Contains(text, "chưa đăng nhập vào game") || Contains(text, "đủ chip để vào bàn")) {
        // The server refused the invitation: say why, never that it succeeded.
        AppUtils::ShowMessage(AppUtils::StripTags(text), false);
    } else if (Contains(text, "đã bị đóng bởi chủ bàn")) {
        if (shell.TableListExists()) {
            AppUtils::ShowMessage("Bàn chơi đã bị đóng bởi chủ bàn", false);
        }
    } else if (Contains(text, "không được vào chơi do không đủ Gold")) {
        // This text also holds "không đủ", so the final branch would take it if this test were
        // missing.
        shell.NotEnoughChip(AppUtils::StripTags(text));
    } else if (Contains(text, "không ở bàn chơi") && !Contains(text, "không đủ")) {
        // The player has already left the table; nothing to say.
    } else {
        if (!Contains(text, "không đủ")) shell.HideLoadingOverlay();
        AppUtils::ShowMessage(AppUtils::StripTags(text), false);
    }
}

}  // namespace core
