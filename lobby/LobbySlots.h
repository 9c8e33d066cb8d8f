#pragma once

// The lobby's numbered layout slots by name: one table per list of
// LobbyControl, each slot with its number in the lobby's layout. Loading the
// lobby fails naming any named slot its layout leaves empty.

#include "engine/NamedSlots.h"

namespace lobby {

// clang-format off
// lobbyTxtList: texts.
#define VELKORA_LOBBY_TEXT_SLOTS(X, E)                                          \
    X(E, PlayerName, 0)                                                        \
    X(E, Balance, 1)                                                           \
    X(E, MailBadgeCount, 2)                                                    \
    X(E, EventBadgeCount, 20)                                                  \
    X(E, Notice, 21)
ENGINE_NAMED_SLOTS(LobbyText, kLobbyTextSlots, VELKORA_LOBBY_TEXT_SLOTS)

// lobbyGojList: objects.
#define VELKORA_LOBBY_OBJECT_SLOTS(X, E)                                        \
    X(E, Mailbox, 1)                                                           \
    X(E, FreeChipPanel, 2)                                                     \
    X(E, ReviewHiddenA, 4)                                                     \
    X(E, ReviewHiddenB, 5)                                                     \
    X(E, SignedInMark, 6)                                                      \
    X(E, EventsView, 7)                                                        \
    X(E, JackpotBoard, 8)                                                      \
    X(E, StartMark, 13)
ENGINE_NAMED_SLOTS(LobbyObject, kLobbyObjectSlots, VELKORA_LOBBY_OBJECT_SLOTS)

// lobbyImgList: images.
#define VELKORA_LOBBY_IMAGE_SLOTS(X, E)                                         \
    X(E, Avatar, 0)                                                            \
    X(E, EventsTab, 13)                                                        \
    X(E, BoardTab, 14)
ENGINE_NAMED_SLOTS(LobbyImage, kLobbyImageSlots, VELKORA_LOBBY_IMAGE_SLOTS)
// clang-format on

}  // namespace lobby
