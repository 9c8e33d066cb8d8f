#pragma once

// The account requests that the profile panel and the player info panel
// share: the VIP points and the password change. Each screen shows the
// results its own way; the request, the reply and the rules live here once.
//
//   core::Request(*this, VipPoints::Request(core::SessionData::UserName), &Panel::OnVip);
//   VipPoints points = VipPoints::Read(reply);
//
//   PasswordProblem problem = PasswordChange::Check(old_password, first, second);
//   if (problem == PasswordProblem::None) core::Request(*this, PasswordChange::Request(...), ...);
//
// The new password must be one the player can sign in with: the login sends
// it as an ASCII field of at most 255 bytes, and registration asks for at
// least 6 characters. The two new passwords are compared exactly as they
// will be sent. Nothing here logs a password.

#include <cstdint>
#include <string_view>

#include "core/IncomingPacket.h"
#include "core/OutgoingPacket.h"

namespace shell {

struct VipPoints {
    std::int32_t points = 0;
    std::int32_t next_level = 0;

    // CASH_OUT.GET_PLAYER_VIP_POINT: the account name in lower case.
    static core::OutgoingPacket Request(std::string_view user_name);
    // Unicode (not used), Int32 points, Int32 points of the next level.
    // Throws PacketError for a short reply.
    static VipPoints Read(core::IncomingPacket& reply);
};

// What is wrong with a password change, checked in this order.
enum class PasswordProblem {
    None,
    OldEmpty,
    NewEmpty,
    RepeatEmpty,
    Mismatch,
    TooShort,
    NotAscii,
    TooLong,
};

struct PasswordChange {
    static constexpr const char* kOldEmptyText = "Mật khẩu cũ không được để trống";
    static constexpr const char* kNewEmptyText = "Mật khẩu mới không được để trống";
    static constexpr const char* kMismatchText = "Hai mật khẩu không khớp";
    static constexpr const char* kTooLongText = "Mật khẩu dài tối đa 255 ký tự";
    static constexpr const char* kChangedText = "Đổi mật khẩu thành công";
    static constexpr int kMinimumLength = 6;

    static PasswordProblem Check(std::string_view old_password, std::string_view new_password,
                                 std::string_view repeat);
    // The message the player sees for a problem (the two empty new-password
    // problems share one).
    static const char* MessageOf(PasswordProblem problem);
    // CHANGE_PASSWORD: Unicode old password, Unicode new password.
    static core::OutgoingPacket Request(std::string_view old_password,
                                        std::string_view new_password);
    // After the server accepted the change: a remembered password becomes
    // the new one (RememberedLoginStore::ReplacePassword).
    static void Accepted(std::string_view new_password);
};

}  // namespace shell
