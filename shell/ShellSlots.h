/*
 * Ties each slot name to its fixed number in one of six separate lists: objects, texts, input
 * fields, toggles, buttons and colours. Every list is a macro of rows that ENGINE_NAMED_SLOTS
 * receives together with a type name and a table name. The type of a name selects the list, so
 * ErrorMessage, LoginName and RememberPassword can all be number 0 without clashing. One feature
 * may draw on several lists: the events panel is an object, its detail a text and its link a
 * button. The number, not the row's position, must agree with the layout.
 */
#pragma once

// The shell's numbered layout slots by name: one table per list of
// LoadingControl, each slot with its number in the shell's layout. Screens
// reach a slot only through these names (LoadingControl::Slot, ShellSlot);
// the shell's load fails naming any slot its layout leaves empty.
//
// Slots the shell's layout fills but no screen uses yet have no name; give
// one here when a screen starts to use it.

#include "engine/NamedSlots.h"

namespace shell {

// clang-format off
// loadingGojList: panels, windows and buttons.
#define VELKORA_SHELL_OBJECT_SLOTS(X, E)                                        \
    X(E, LoginPanel, 2)                                                        \
    X(E, ModalBackdrop, 3)                                                  \
    X(E, RegisterPanel, 4)                                                     \
    X(E, ErrorDialog, 5)                                                       \
    X(E, TopUpPanel, 7)                                                        \
    X(E, TopUpFade, 8)                                                         \
    X(E, LoadingIndicator, 9)                                                  \
    X(E, DisconnectPanel, 10)                                                  \
    X(E, FeedbackForm, 11)                                                     \
    X(E, CashOutPanel, 12)                                                     \
    X(E, PlayerInfoPanel, 13)                                                  \
    X(E, EventsPanel, 14)                                                      \
    X(E, EventRowTemplate, 15)                                                 \
    X(E, FullScreenOverlay, 16)                                                \
    X(E, SettingsPanel, 17)                                                    \
    X(E, PhoneVerificationPanel, 19)                                           \
    X(E, LuckyWheelWindow, 20)                                                 \
    X(E, MiniGameLauncher, 21)                                                 \
    X(E, CaoThapWindow, 22)                                                    \
    X(E, ErrorDialogPortrait, 23)                                              \
    X(E, LeaderboardPanel, 24)                                                 \
    X(E, EggBreakWindow, 25)                                                   \
    X(E, TaiXiuWindow, 27)                                                     \
    X(E, MoneyTransferPanel, 28)                                               \
    X(E, LuckyEventButton, 29)                                                 \
    X(E, GameClosingCover, 30)                                                 \
    X(E, StartUpObject, 31)                                                    \
    X(E, ScratchCardIndicator, 32)                                             \
    X(E, MiniPokerWindow, 33)                                                  \
    X(E, WebViewFrame, 34)                                                     \
    X(E, LostPasswordFrame, 35)                                                \
    X(E, ZombieWindow, 36)                                                     \
    X(E, BauCuaWindow, 37)                                                     \
    X(E, BxbWindow, 38)                                                        \
    X(E, OneLineWindow, 39)                                                    \
    X(E, CheckVersionAction, 40)                                               \
    X(E, CheckVersionActionPortrait, 41)                                       \
    X(E, CheckVersionDialog, 42)                                               \
    X(E, CheckVersionDialogPortrait, 43)                                       \
    X(E, PlayerInfoScreen, 44)
// The list macro applies X to each row and passes E through as the row's first argument, so one
// list can serve several expansions. Numbers 0, 1, 6, 18 and 26 have no row here, so a slot's
// number cannot be found by counting rows: PhoneVerificationPanel is the sixteenth row but number
// 19. When adding a row, end every row but the last with a backslash and nothing after it. A //
// comment inside the list would swallow the rows that follow, because lines are joined before
// comments are removed.
ENGINE_NAMED_SLOTS(ShellObject, kShellObjectSlots, VELKORA_SHELL_OBJECT_SLOTS)

// ldTextList: texts.
#define VELKORA_SHELL_TEXT_SLOTS(X, E)                                          \
    X(E, ErrorMessage, 0)                                                      \
    X(E, LoginNameMissing, 1)                                                  \
    X(E, LoginPasswordMissing, 2)                                              \
    X(E, RegisterNameMessage, 3)                                               \
    X(E, RegisterPasswordMessage, 4)                                           \
    X(E, RegisterRepeatMessage, 5)                                             \
    X(E, RegisterMismatchMessage, 6)                                           \
    X(E, FeedbackTitle, 8)                                                     \
    X(E, EventDetail, 9)                                                       \
    X(E, SimpleConfirmMessage, 11)                                             \
    X(E, ErrorMessagePortrait, 12)                                             \
    X(E, JackpotBannerText, 13)                                                \
    X(E, LuckySpins, 14)                                                       \
    X(E, CheckVersionMessage, 15)                                              \
    X(E, CheckVersionMessagePortrait, 16)
ENGINE_NAMED_SLOTS(ShellText, kShellTextSlots, VELKORA_SHELL_TEXT_SLOTS)

// ldIpfList: input fields.
#define VELKORA_SHELL_INPUT_SLOTS(X, E)                                         \
    X(E, LoginName, 0)                                                         \
    X(E, LoginPassword, 1)                                                     \
    X(E, RegisterName, 2)                                                      \
    X(E, RegisterPassword, 3)                                                  \
    X(E, RegisterRepeat, 4)                                                    \
    X(E, LostPasswordName, 5)
ENGINE_NAMED_SLOTS(ShellInput, kShellInputSlots, VELKORA_SHELL_INPUT_SLOTS)

// ldTogList: toggles.
#define VELKORA_SHELL_TOGGLE_SLOTS(X, E) X(E, RememberPassword, 0)
ENGINE_NAMED_SLOTS(ShellToggle, kShellToggleSlots, VELKORA_SHELL_TOGGLE_SLOTS)

// ldBtns: buttons.
#define VELKORA_SHELL_BUTTON_SLOTS(X, E)                                        \
    X(E, EventLink, 0)                                                         \
    X(E, SimpleConfirmOk, 1)
ENGINE_NAMED_SLOTS(ShellButton, kShellButtonSlots, VELKORA_SHELL_BUTTON_SLOTS)

// ldColorList: colours as texts ("#RRGGBBAA").
#define VELKORA_SHELL_COLOUR_SLOTS(X, E) X(E, MessageColour, 0)
ENGINE_NAMED_SLOTS(ShellColour, kShellColourSlots, VELKORA_SHELL_COLOUR_SLOTS)
// clang-format on

}  // namespace shell
