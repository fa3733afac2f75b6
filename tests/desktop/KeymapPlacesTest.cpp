/*
 * Checks the lookup from a keysym to a keycode with modifiers against keymaps that libxkbcommon
 * compiles by layout name, and the conversion of text and virtual keys to keysyms. The lookup
 * cases are rows of a table, each run on a keymap of its own, so no row depends on an earlier one.
 * The conversion tests set the code page first, since the same bytes stand for other characters in
 * another one.
 */
#include <gtest/gtest.h>
#include <xkbcommon/xkbcommon-keysyms.h>
#include <xkbcommon/xkbcommon.h>

#include "tastora/runtime/desktop/DesktopOutput.h"
#include "tastora/runtime/desktop/KeymapPlaces.h"
#include "tastora/platform/controls/Messages.h"
#include "support/CodePageScope.h"

using namespace tastora;

namespace {

// A keymap of the desktop's keyboard maps, as an X server would have it.
class Keymap {
 public:
  // xkb_keymap_new_from_names gives null when the layout cannot be compiled, so a test asserts on
  // keymap before it builds on it.
  explicit Keymap(const char* layout) {
    context = xkb_context_new(XKB_CONTEXT_NO_FLAGS);
    xkb_rule_names names{"evdev", "pc105", layout, "", ""};
    keymap = xkb_keymap_new_from_names(context, &names, XKB_KEYMAP_COMPILE_NO_FLAGS);
  }
  ~Keymap() {
    xkb_keymap_unref(keymap);
    xkb_context_unref(context);
  }
  xkb_context* context;
  xkb_keymap* keymap;
};

struct TPlaceCase {
  const char* Layout;
  const char* Name;
  uint32_t Keysym;
  bool CapsLock;
  uint32_t Keycode;  // 0: no key types it
  const char* Mods;  // the modifiers by name, "+" between
};

// Keycodes of the evdev keymaps: 38 a, 24 q, 23 Tab, 10 1, 47 ö of de.
const TPlaceCase kPlaces[] = {
    {"us", "letter", XKB_KEY_a, false, 38, ""},
    {"us", "capital needs Shift", XKB_KEY_A, false, 38, "Shift"},
    {"us", "punctuation needs Shift", XKB_KEY_exclam, false, 10, "Shift"},
    {"us", "under Caps Lock the small letter needs Shift", XKB_KEY_a, true, 38, "Shift"},
    {"us", "under Caps Lock the capital needs nothing", XKB_KEY_A, true, 38, ""},
    {"us", "under Caps Lock digits stay", XKB_KEY_1, true, 10, ""},
    {"us", "a key of its own", XKB_KEY_Tab, false, 23, ""},
    {"us", "not in the map", XKB_KEY_eng, false, 0, ""},
    {"us", "umlaut not in the map", XKB_KEY_odiaeresis, false, 0, ""},
    {"de", "umlaut of the map", XKB_KEY_odiaeresis, false, 47, ""},
    {"de", "Alt Gr level", XKB_KEY_at, false, 24, "Mod5"},
};

// Walks the bits in the keymap's own modifier order, so a mask of several bits always gives one
// spelling: bits 0 and 2, Shift and Control, read "Shift+Control". An empty mask gives "", as the
// rows without modifiers expect.
std::string ModNames(xkb_keymap* keymap, uint32_t mods) {
  std::string names;
  for (xkb_mod_index_t i = 0; i < xkb_keymap_num_mods(keymap); ++i)
    if ((mods & (1u << i)) != 0) names += (names.empty() ? "" : "+") + std::string(xkb_keymap_mod_get_name(keymap, i));
  return names;
}

TEST(KeymapPlaces, FindsTheKeyAndTheModifiersOfEachKeysym) {
  for (const TPlaceCase& c : kPlaces) {
    SCOPED_TRACE(std::string(c.Layout) + ": " + c.Name);
    Keymap map(c.Layout);
    ASSERT_NE(map.keymap, nullptr);
    TKeymapPlaces places(map.keymap);
    // Caps Lock goes in as a modifier already locked, so Mods holds just what must be pressed
    // besides it: "A" under Caps Lock expects "", "a" expects "Shift".
    uint32_t locked = c.CapsLock ? places.ModMask(XKB_MOD_NAME_CAPS) : 0;
    TKeymapPlaces::TPlace place;
    bool found = places.Find(c.Keysym, locked, 0, place);
    EXPECT_EQ(found, c.Keycode != 0);
    // A row with keycode 0 ends here, as there is no place to compare.
    if (!found) continue;
    EXPECT_EQ(place.Keycode, c.Keycode);
    EXPECT_EQ(ModNames(map.keymap, place.Mods), c.Mods);
  }
}

TEST(KeymapPlaces, SpareKeycodesHaveNoSymbolsAndFitTheCoreProtocol) {
  Keymap map("us");
  TKeymapPlaces places(map.keymap);
  std::vector<uint32_t> spare = places.SpareKeycodes();
  ASSERT_FALSE(spare.empty());
  for (uint32_t code : spare) {
    // Keycodes in the core X protocol are one byte wide.
    EXPECT_LE(code, 255u);
    EXPECT_EQ(xkb_keymap_num_layouts_for_key(map.keymap, code), 0u) << code;
  }
  EXPECT_GT(spare.front(), spare.back());  // the highest first
}

TEST(DesktopKeysyms, TextAndKeysGiveTheirKeysyms) {
  tastora::test::TCodePageScope utf8("UTF-8");
  std::vector<uint32_t> expected = {XKB_KEY_H, XKB_KEY_odiaeresis, XKB_KEY_eng, XKB_KEY_Return, XKB_KEY_Tab};
  // C3 B6 is ö and C5 8B is ŋ, so two bytes must become one keysym; the line feed must come out as
  // Return.
  EXPECT_EQ(KeysymsOfText("H\xC3\xB6\xC5\x8B\n\t"), expected);
  EXPECT_EQ(KeysymOfVirtualKey(VK_PRIOR), uint32_t{XKB_KEY_Prior});
  EXPECT_EQ(KeysymOfVirtualKey(VK_BACK), uint32_t{XKB_KEY_BackSpace});
  EXPECT_EQ(KeysymOfVirtualKey(0), 0u);
}

TEST(DesktopKeysyms, CodePageTextIsReadInItsCodePage) {
  tastora::test::TCodePageScope cp1252("CP1252");
  std::vector<uint32_t> expected = {XKB_KEY_odiaeresis, XKB_KEY_EuroSign};
  // In CP1252 the byte F6 is ö and 80 is the euro sign; neither byte is valid UTF-8 by itself, so
  // reading the text as UTF-8 could not give these keysyms.
  EXPECT_EQ(KeysymsOfText("\xF6\x80"), expected);
}

}  // namespace
