#pragma once

// The answers of the update and maintenance check. The client has no version
// logic of its own: the server says from what the client reports whether
// there is something to show (flag "1") and in which form (kind "0" is the
// milder one).

#include <string_view>

namespace lobby {

enum class MaintainAnswer { None, Notice, Blocking };
enum class UpdateAnswer { None, Optional, Required };

// Flag "1" with kind "0" is a notice, flag "1" with any other kind blocks;
// any other flag means nothing to show.
MaintainAnswer ReadMaintainAnswer(std::string_view flag, std::string_view kind);
// The same rule for APP.NEW_VERSION: optional or required update.
UpdateAnswer ReadUpdateAnswer(std::string_view flag, std::string_view kind);

}  // namespace lobby
