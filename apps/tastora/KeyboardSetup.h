#pragma once
// Gives a keyboard of the tool its keys: the built-in sample layout, or a
// layout file.

#include <memory>
#include <string>

#include "apps/tastora/Command.h"
#include "tastora/platform/forms/Form.h"
#include "tastora/runtime/keyboard/SpeechDispatcher.h"
#include "tastora/runtime/editor/LayoutEditor.h"
#include "tastora/runtime/keyboard/Tastora.h"
#include "tastora/runtime/look/KeyTheme.h"

namespace tastora {

// The layout file that --layout (or the layout argument of dump and check)
// names: the file itself when it exists, else the shipped layout of that
// name ("de-qwertz"). Raises naming both when there is neither; an empty
// value stays empty (the built-in layout), and - stays standard input.
std::string LayoutFileOrShipped(const std::string& fileOrName);
// Loads a layout file; a layout's text form raises with the hint to
// compile it first.
void LoadToolLayout(TTastora& keyboard, const std::string& layoutFile);
// An empty file name fills the keyboard with the sample layout; the key
// controls are then built and fitted to the keyboard's size.
void FillKeyboard(TTastora& keyboard, const std::string& layoutFile);

// How the commands that show a keyboard draw it: --theme NAME|FILE and
// --fixed-captions (the captions at their keys' stored font sizes, as a
// keyboard draws them by default), and whether its keys sound.
struct TKeyboardLook {
  std::string Theme;
  bool FixedCaptions = false;
  /// --key-sound: a short tone with every key typed.
  bool KeySound = false;
};
// Declares both options; defaultTheme is the theme without --theme (empty:
// the platform's own buttons).
void AddLookOptions(CLI::App& command, TKeyboardLook& look, const std::string& defaultTheme);
// The theme of --theme: a shipped one or a theme file; raises EUsageError
// for a name that is neither.
std::shared_ptr<const TKeyTheme> ToolKeyTheme(const std::string& name);
// --key-sound, for the commands whose keyboard types.
void AddKeySoundOption(CLI::App& command, TKeyboardLook& look);
// Raises EUsageError for a theme that is neither shipped nor a file.
void ApplyLook(TTastora& keyboard, const TKeyboardLook& look);
// The layout editor's keys as the tool's keyboards draw theirs: in the
// theme given (the platform's buttons without one), with captions fitted
// to the keys unless --fixed-captions keeps their stored sizes.
void ApplyEditorLook(TTastoraLayoutEditor& editor, const TKeyboardLook& look);

// Every key as "key INDEX X Y WIDTH HEIGHT CAPTION" in the coordinates of
// form's client area, between "keys WIDTH HEIGHT" and "end": where the live
// tests click them.
void PrintKeyPlaces(const TCustomForm& form, const TTastora& keyboard);

// The access aids of the commands that show a keyboard: --scan
// row-column|step, --scan-interval MS, --switch-keys PICK[,MOVE], --dwell
// MS, --slow-keys MS and --bounce-keys MS and --speak; all off by default.
struct TKeyboardAccess {
  std::string Scan;
  uint32_t ScanInterval = 1000;
  // The names of the switch keys as given; empty: Return picks, Space
  // moves.
  std::string SwitchKeys;
  uint32_t Dwell = 0;
  uint32_t SlowKeys = 0;
  uint32_t BounceKeys = 0;
  bool Speak = false;
};
void AddAccessOptions(CLI::App& command, TKeyboardAccess& access);
/// Only --scan, --scan-interval and --switch-keys, for a window without a
/// keyboard that types (the layout editor).
void AddScanOptions(CLI::App& command, TKeyboardAccess& access);
/// The scanning of every window of the program, from --scan; raises
/// EUsageError for switch keys it does not know, or one key for two
/// switches.
void ApplyWindowScanning(const TKeyboardAccess& access);
void ApplyAccess(TTastora& keyboard, const TKeyboardAccess& access);
/// With --speak, the speech server that says what the keyboard types (keep
/// it while the keyboard lives); without a server, a note on stderr and
/// nil: the keyboard works on, silent.
std::unique_ptr<TSpeechDispatcher> StartSpeech(TTastora& keyboard, const TKeyboardAccess& access);

}  // namespace tastora
