/*
 * Maps the server's two strings to an answer by exact comparison; with flag "1", an empty or
 * unknown kind gets the stricter form.
 */
#include "lobby/UpdateCheck.h"

namespace lobby {

MaintainAnswer ReadMaintainAnswer(std::string_view flag, std::string_view kind) {
    if (flag != "1") return MaintainAnswer::None;
    return kind == "0" ? MaintainAnswer::Notice : MaintainAnswer::Blocking;
}

UpdateAnswer ReadUpdateAnswer(std::string_view flag, std::string_view kind) {
    if (flag != "1") return UpdateAnswer::None;
    return kind == "0" ? UpdateAnswer::Optional : UpdateAnswer::Required;
}

}  // namespace lobby
