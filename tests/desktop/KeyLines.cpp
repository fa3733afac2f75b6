/*
 * Records each key press twice in one call: as a printable line, and as an edit to the running
 * text, which Backspace shortens by a whole UTF-8 character.
 */
#include "desktop/KeyLines.h"

#include <xkbcommon/xkbcommon.h>

namespace tastora::testing {

namespace {

bool IsModifierKeysym(uint32_t keysym) {
  return (keysym >= XKB_KEY_Shift_L && keysym <= XKB_KEY_Hyper_R) ||
         (keysym >= XKB_KEY_ISO_Lock && keysym <= XKB_KEY_ISO_Level5_Lock) || keysym == XKB_KEY_Mode_switch ||
         keysym == XKB_KEY_Num_Lock;
}

}  // namespace

void TKeyLines::Add(uint32_t keysym, bool ctrl) {
  if (IsModifierKeysym(keysym)) return;
  char utf8[16] = "";
  xkb_keysym_to_utf8(keysym, utf8, sizeof utf8);
  char name[64] = "NoSymbol";
  if (keysym != XKB_KEY_NoSymbol) xkb_keysym_get_name(keysym, name, sizeof name);
  std::string line = std::string("key ") + name;
  // A keysym without a character leaves utf8 empty and Tab gives 0x09, so both show by name alone.
  // The cast keeps UTF-8 lead bytes, negative where char is signed, above the limit.
  if (static_cast<unsigned char>(utf8[0]) >= 0x20) line += std::string(" '") + utf8 + "'";
  if (ctrl) line += " ctrl";
  FLines.push_back(line);
  if (keysym == XKB_KEY_Return) {
    FTyped += '\n';
  } else if (keysym == XKB_KEY_BackSpace) {
    // As an edit box takes it: the last character goes, with all its bytes.
    while (!FTyped.empty() && (static_cast<unsigned char>(FTyped.back()) & 0xC0) == 0x80) FTyped.pop_back();
    if (!FTyped.empty()) FTyped.pop_back();
  } else if (!ctrl) {
    FTyped += utf8;
  }
}

}  // namespace tastora::testing
