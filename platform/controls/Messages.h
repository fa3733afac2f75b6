#pragma once
// The messages that a control's WndProc takes (Perform hands them over) and
// the key codes they carry.

#include <cstdint>

#include "tastora/platform/controls/ControlTypes.h"
#include "tastora/platform/core/Export.h"

TASTORA_API_BEGIN

namespace tastora {

constexpr uint32_t WM_KEYDOWN = 0x0100;  ///< a key went down: WParam is its key code (VK_*)
constexpr uint32_t WM_KEYUP = 0x0101;    ///< a key came up: WParam is its key code
constexpr uint32_t WM_CHAR = 0x0102;     ///< a character was typed: WParam is its code-page byte

// Key codes: what WM_KEYDOWN carries in WParam.
constexpr int VK_BACK = 0x08;  ///< Backspace
constexpr int VK_TAB = 0x09;  ///< Tab
constexpr int VK_RETURN = 0x0D;  ///< Enter
constexpr int VK_SHIFT = 0x10;  ///< Shift
constexpr int VK_ESCAPE = 0x1B;  ///< Escape
constexpr int VK_SPACE = 0x20;  ///< the space bar
constexpr int VK_PRIOR = 0x21;  ///< Page Up
constexpr int VK_NEXT = 0x22;  ///< Page Down
constexpr int VK_END = 0x23;  ///< End
constexpr int VK_HOME = 0x24;  ///< Home
constexpr int VK_LEFT = 0x25;  ///< Left arrow
constexpr int VK_UP = 0x26;  ///< Up arrow
constexpr int VK_RIGHT = 0x27;  ///< Right arrow
constexpr int VK_DOWN = 0x28;  ///< Down arrow
constexpr int VK_INSERT = 0x2D;  ///< Insert
constexpr int VK_DELETE = 0x2E;  ///< Delete
constexpr int VK_F1 = 0x70;  ///< F1 (F2 to F12 follow it)

/// One message to a control: what happened (Msg) with its two arguments,
/// the modifiers held with a key (Shift, Ctrl, Alt; none unless the sender
/// says so), and the control's answer in Result.
///
/// Keys with modifiers come the same way from a physical keyboard and from
/// an on-screen one: a key going down is WM_KEYDOWN with its key code and
/// Shift; a character typed with Ctrl is WM_CHAR of the plain character
/// ('a', not 1) with ssCtrl in Shift, and Ctrl+Backspace is WM_CHAR 8 with
/// ssCtrl.
struct TMessage {
  uint32_t Msg = 0;     ///< WM_KEYDOWN, WM_KEYUP or WM_CHAR
  intptr_t WParam = 0;  ///< the key code or the character
  intptr_t LParam = 0;  ///< 0 for the keys
  intptr_t Result = 0;  ///< the control's answer: not 0 when it used the message
  TShiftState Shift;    ///< the modifiers held
};

}  // namespace tastora

TASTORA_API_END
