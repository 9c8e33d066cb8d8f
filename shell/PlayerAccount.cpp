/*
 * Builds and reads the packets for VIP points and password changes, and decides whether a new
 * password may be sent. The functions keep no state: a caller runs Check, shows MessageOf for a
 * problem, sends Request when there is none, and calls Accepted after the server's reply.
 */
#include "shell/PlayerAccount.h"

#include <cctype>
#include <string>

#include "shell/RememberedLogin.h"
#include "shell/SafeLinks.h"
#include "shell/SignInPanels.h"

namespace shell {

namespace {

// Characters, not bytes: the minimum counts what the player typed.
std::size_t CharacterCount(std::string_view text) {
    std::size_t count = 0;
    // In UTF-8 a continuation byte has the form 10xxxxxx, so counting the other bytes counts code
    // points. "Mật" is 5 bytes, three of them for the middle letter, and counts as 3.
    for (unsigned char c : text) count += (c & 0xC0) != 0x80 ? 1 : 0;
    return count;
}

}  // namespace

core::OutgoingPacket VipPoints::Request(std::string_view user_name) {
    std::string lower(user_name);
    // std::tolower is undefined for negative values, so a char is made unsigned before the call.
    for (char& c : lower) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    core::OutgoingPacket packet("CASH_OUT.GET_PLAYER_VIP_POINT");
    packet.WriteCommand();
    packet.WriteUnicodeString(lower);
    return packet;
}

VipPoints VipPoints::Read(core::IncomingPacket& reply) {
    // The string's value is dropped, but it has to be read to bring the reader to the two integers
    // behind it.
    reply.ReadUnicodeString();
    VipPoints vip;
    vip.points = reply.ReadInt32();
    vip.next_level = reply.ReadInt32();
    return vip;
}

// The first failing test wins, so "abc" against "abcd" is a Mismatch although both are too short.
// The old password is tested for being empty and nothing else, leaving the server to judge it.
PasswordProblem PasswordChange::Check(std::string_view old_password, std::string_view new_password,
                                      std::string_view repeat) {
    if (old_password.empty()) return PasswordProblem::OldEmpty;
    if (new_password.empty()) return PasswordProblem::NewEmpty;
    if (repeat.empty()) return PasswordProblem::RepeatEmpty;
    if (new_password != repeat) return PasswordProblem::Mismatch;
    if (CharacterCount(new_password) < kMinimumLength) return PasswordProblem::TooShort;
    if (!IsPrintableAscii(new_password)) return PasswordProblem::NotAscii;
    // Past the ASCII test one byte is one character, so this byte limit is also the character
    // limit that the message names.
    if (new_password.size() > core::OutgoingPacket::kMaxStringBytes) {
        return PasswordProblem::TooLong;
    }
    return PasswordProblem::None;
}

const char* PasswordChange::MessageOf(PasswordProblem problem) {
    switch (problem) {
        case PasswordProblem::None:
            return "";
        case PasswordProblem::OldEmpty:
            return kOldEmptyText;
        case PasswordProblem::NewEmpty:
        case PasswordProblem::RepeatEmpty:
            return kNewEmptyText;
        case PasswordProblem::Mismatch:
            return kMismatchText;
        case PasswordProblem::TooShort:
            return SignInPanels::kPasswordShortText;
        case PasswordProblem::NotAscii:
            return kNonAsciiPasswordText.data();
        case PasswordProblem::TooLong:
            return kTooLongText;
    }
    return "";
}

core::OutgoingPacket PasswordChange::Request(std::string_view old_password,
                                             std::string_view new_password) {
    core::OutgoingPacket packet("CHANGE_PASSWORD");
    packet.WriteCommand();
    packet.WriteUnicodeString(old_password);
    packet.WriteUnicodeString(new_password);
    return packet;
}

void PasswordChange::Accepted(std::string_view new_password) {
    RememberedLoginStore::ReplacePassword(new_password);
}

}  // namespace shell
