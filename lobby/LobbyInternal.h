#pragma once

// Small helpers shared by the lobby's source files.

#include <cstdint>
#include <string>
#include <vector>

#include "core/OutgoingPacket.h"
#include "engine/Node.h"
#include "shell/LoadingControl.h"

namespace lobby::internal {

inline shell::LoadingControl* Shell() {
    return shell::LoadingControl::instance.Get();
}

using shell::SetShellSlotShown;
using shell::ShellSlot;

inline void ShowProcessing(bool show) {
    if (shell::LoadingControl* shell = Shell()) shell->showProcessing(show);
}

using core::CommandOnly;

// ASCII lower case; account names are checked to be ASCII before they get here.
inline std::string LowerAscii(std::string text) {
    for (char& c : text) {
        if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
    }
    return text;
}

}  // namespace lobby::internal
