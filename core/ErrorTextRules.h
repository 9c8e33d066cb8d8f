#pragma once

// What the player sees when the server refuses a request: the rules that
// turn the error text of a reply (status byte not 0) into a dialog, a
// message, a follow-up request or nothing at all.
//
// The socket client reads the text, stops the waiting indicator of the
// awaited request, and then hands the text here, on the main thread:
//
//   ApplyErrorTextRules(TranslatedErrorText(text), send_request);
//
// The first rule that matches the text wins, in this order:
//   "NotInRoom"                          ask GET_CURRENT_PATH and show each place
//   contains "cần xác thực tài khoản"     the confirm dialog whose OK opens the
//                                         SMS composer for phone verification
//   contains "chưa đăng nhập vào game"    the server's reason, as a message
//     or "đủ chip để vào bàn"
//   contains "đã bị đóng bởi chủ bàn"     a message, only while the table list
//                                         is shown
//   contains "không được vào chơi do      the shell's not-enough-money dialog
//     không đủ Gold"
//   contains "không ở bàn chơi" and not   nothing (the player has left already)
//     "không đủ"
//   any other text                       a message (tags stripped); the loading
//                                         overlay goes unless the text says
//                                         "không đủ"

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "core/IncomingPacket.h"

namespace core {

// The server's two machine texts in the words the player reads
// ("NotEnoughAmount", "NoSpinAvailable"); any other text as it stands.
// `command` names the refused request: a money transfer moves Man, so its
// "NotEnoughAmount" names Man, every other one Gold.
std::string TranslatedErrorText(std::string text, std::string_view command = {});

// Sends a follow-up request that expects its reply and shows the waiting
// indicator; `on_reply` reads the reply after its status byte.
using ErrorFollowUp = std::function<void(std::vector<std::uint8_t> bytes,
                                         std::function<void(IncomingPacket&)> on_reply)>;

// Applies the first matching rule above to an error text already
// translated. Main thread only.
void ApplyErrorTextRules(const std::string& text, const ErrorFollowUp& send_request);

}  // namespace core
