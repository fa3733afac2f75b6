/*
 * Turns a key stroke into the xkb keysyms that type it, along with the modifiers an output must
 * hold around each. A stroke whose kind puts out a value goes through its text, which is converted
 * to UTF-8 and decoded one code point at a time; other strokes go through their virtual key. A
 * character or key without a keysym is dropped, and the callback is not called for it.
 */
#include "tastora/runtime/desktop/DesktopOutput.h"

#include <xkbcommon/xkbcommon.h>

#include "tastora/platform/controls/Messages.h"
#include "tastora/platform/core/CodePage.h"
#include "tastora/runtime/desktop/KeymapPlaces.h"
#include "tastora/runtime/keys/KeyKinds.h"

namespace tastora {

namespace {

// The code point of the UTF-8 sequence at text[i], and where the next one
// begins; a broken sequence reads as nothing (0).
uint32_t NextCodePoint(const std::string& text, size_t& i) {
  auto byte = [&](size_t at) { return static_cast<unsigned char>(text[at]); };
  unsigned char lead = byte(i);
  // The high bits of the lead byte give the length; a continuation byte or an impossible lead
  // gives 0. For the bytes C3 A9, C3 >> 5 is 6, so the length is 2, cp starts as 3, and (3 << 6) |
  // 0x29 makes 0xE9.
  int length = lead < 0x80 ? 1 : (lead >> 5) == 0x6 ? 2 : (lead >> 4) == 0xE ? 3 : (lead >> 3) == 0x1E ? 4 : 0;
  if (length == 0 || i + length > text.size()) {
    ++i;
    return 0;
  }
  uint32_t cp = length == 1 ? lead : lead & (0x7F >> length);
  for (int k = 1; k < length; ++k) {
    if ((byte(i + k) & 0xC0) != 0x80) {
      // Only one byte is skipped, so a good character right after a cut-off sequence is still
      // read: C3 41 gives 0 and then 41.
      ++i;
      return 0;
    }
    cp = (cp << 6) | (byte(i + k) & 0x3F);
  }
  i += length;
  return cp;
}

}  // namespace

uint32_t KeysymOfVirtualKey(int virtualKey) {
  switch (virtualKey) {
    case VK_BACK: return XKB_KEY_BackSpace;
    case VK_TAB: return XKB_KEY_Tab;
    case VK_RETURN: return XKB_KEY_Return;
    case VK_ESCAPE: return XKB_KEY_Escape;
    case VK_PRIOR: return XKB_KEY_Prior;
    case VK_NEXT: return XKB_KEY_Next;
    case VK_END: return XKB_KEY_End;
    case VK_HOME: return XKB_KEY_Home;
    case VK_LEFT: return XKB_KEY_Left;
    case VK_UP: return XKB_KEY_Up;
    case VK_RIGHT: return XKB_KEY_Right;
    case VK_DOWN: return XKB_KEY_Down;
    case VK_INSERT: return XKB_KEY_Insert;
    case VK_DELETE: return XKB_KEY_Delete;
    default: return 0;
  }
}

std::vector<uint32_t> KeysymsOfText(const std::string& text) {
  const std::string utf8 = AnsiToUtf8(text);
  std::vector<uint32_t> keysyms;
  for (size_t i = 0; i < utf8.size();) {
    uint32_t cp = NextCodePoint(utf8, i);
    uint32_t keysym = 0;
    switch (cp) {
      // A broken sequence leaves keysym at 0, which is XKB_KEY_NoSymbol, so it is not kept below.
      case 0: break;
      case '\r':
      case '\n': keysym = XKB_KEY_Return; break;
      case '\t': keysym = XKB_KEY_Tab; break;
      case '\b': keysym = XKB_KEY_BackSpace; break;
      default: keysym = xkb_utf32_to_keysym(cp); break;
    }
    if (keysym != XKB_KEY_NoSymbol) keysyms.push_back(keysym);
  }
  return keysyms;
}

void ForEachKeysymOfStroke(const TKeyStroke& stroke, const TKeymapPlaces& places,
                           const std::function<void(uint32_t keysym, uint32_t held)>& type) {
  uint32_t held = 0;
  if (stroke.Modifiers.Contains(ssCtrl)) held |= places.ModMask(XKB_MOD_NAME_CTRL);
  if (stroke.Modifiers.Contains(ssAlt)) held |= places.ModMask(XKB_MOD_NAME_ALT);
  if (KeyKindOf(stroke.Kind).Output == koValue) {
    // Each character gets the same held mask: the text "ab" with Ctrl calls type twice, both times
    // with the Control mask.
    for (uint32_t keysym : KeysymsOfText(stroke.Text)) type(keysym, held);
  } else if (uint32_t keysym = KeysymOfVirtualKey(stroke.VirtualKey)) {
    if (stroke.Modifiers.Contains(ssShift)) held |= places.ModMask(XKB_MOD_NAME_SHIFT);
    type(keysym, held);
  }
}

}  // namespace tastora
