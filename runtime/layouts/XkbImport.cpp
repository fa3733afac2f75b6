/*
 * Builds keys from one of the desktop's keyboard maps, with libxkbcommon doing the lookup.
 * ImportXkbLayout splits the map's name, compiles the map and makes three keyboard states from it:
 * nothing held, left Shift held, and right Alt held where the map uses it for the third level. It
 * then asks these states what the character keys of the chosen geometry give, turns the keysyms
 * into text, and hands the finished list on in one call at the end, so an error raised before that
 * leaves the collection as it was.
 */
#include "tastora/runtime/layouts/XkbImport.h"

#include <xkbcommon/xkbcommon.h>

#include <cctype>
#include <cstring>
#include <memory>
#include <unordered_map>

#include "tastora/platform/core/Exceptions.h"
#include "tastora/runtime/layouts/ImportedKeys.h"

namespace tastora {

namespace {

// The library counts references to its objects; these deleters give up the one reference that a
// smart pointer holds, also when an exception is thrown.
struct TContextFree {
  void operator()(xkb_context* c) const { xkb_context_unref(c); }
};
struct TKeymapFree {
  void operator()(xkb_keymap* k) const { xkb_keymap_unref(k); }
};
struct TStateFree {
  void operator()(xkb_state* s) const { xkb_state_unref(s); }
};
using TContext = std::unique_ptr<xkb_context, TContextFree>;
using TKeymap = std::unique_ptr<xkb_keymap, TKeymapFree>;
using TState = std::unique_ptr<xkb_state, TStateFree>;

// The spacing forms of the dead keys: what the key shows, and types, since
// the keyboard composes no accents.
const std::unordered_map<std::string, const char*>& SpacingAccents() {
  static const std::unordered_map<std::string, const char*> accents = {
      {"dead_grave", "`"},           {"dead_acute", "\u00B4"},       {"dead_circumflex", "^"},
      {"dead_tilde", "~"},           {"dead_perispomeni", "~"},      {"dead_macron", "\u00AF"},
      {"dead_breve", "\u02D8"},      {"dead_abovedot", "\u02D9"},    {"dead_diaeresis", "\u00A8"},
      {"dead_abovering", "\u02DA"},  {"dead_doubleacute", "\u02DD"}, {"dead_caron", "\u02C7"},
      {"dead_cedilla", "\u00B8"},    {"dead_ogonek", "\u02DB"},      {"dead_iota", "\u037A"},
      {"dead_voiced_sound", "\u309B"}, {"dead_semivoiced_sound", "\u309C"}, {"dead_belowdot", "."},
      {"dead_hook", "\u02C0"},       {"dead_horn", "\u031B"},        {"dead_stroke", "/"},
      {"dead_abovecomma", "\u1FBF"}, {"dead_psili", "\u1FBF"},       {"dead_abovereversedcomma", "\u1FFE"},
      {"dead_dasia", "\u1FFE"},      {"dead_doublegrave", "\u02F5"}, {"dead_belowring", "\u02F3"},
      {"dead_belowmacron", "\u02CD"}, {"dead_belowcircumflex", "\uA788"}, {"dead_belowtilde", "\u02F7"},
      {"dead_belowcomma", ","},      {"dead_currency", "\u00A4"},    {"dead_lowline", "_"},
      {"dead_aboveverticalline", "\u02C8"}, {"dead_belowverticalline", "\u02CC"},
      {"dead_longsolidusoverlay", "/"}, {"dead_greek", "\u00B5"},    {"dead_invertedbreve", "\u02D8"},
      {"dead_belowbreve", "\u02D8"}, {"dead_belowdiaeresis", "\u00A8"}, {"dead_semivoiced_sound", "\u309C"},
  };
  return accents;
}

// Encodes one code point in one to four bytes: U+00E9 gives 0xC0 | 3 and 0x80 | 0x29, that is C3
// A9.
std::string Utf8Of(uint32_t cp) {
  std::string out;
  if (cp < 0x80) out += static_cast<char>(cp);
  else if (cp < 0x800) out += {static_cast<char>(0xC0 | (cp >> 6)), static_cast<char>(0x80 | (cp & 0x3F))};
  else if (cp < 0x10000)
    out += {static_cast<char>(0xE0 | (cp >> 12)), static_cast<char>(0x80 | ((cp >> 6) & 0x3F)),
            static_cast<char>(0x80 | (cp & 0x3F))};
  else
    out += {static_cast<char>(0xF0 | (cp >> 18)), static_cast<char>(0x80 | ((cp >> 12) & 0x3F)),
            static_cast<char>(0x80 | ((cp >> 6) & 0x3F)), static_cast<char>(0x80 | (cp & 0x3F))};
  return out;
}

// The text of a keysym: its character, a dead key's spacing accent, or
// nothing (control keys, modifiers, keysyms without a character).
std::string TextOf(xkb_keysym_t sym) {
  if (sym == XKB_KEY_NoSymbol) return "";
  char name[64];
  // Dead keys are told by their name, ahead of the character lookup. One that the table does not
  // hold gives no text, as a key without a character does.
  if (xkb_keysym_get_name(sym, name, sizeof name) > 0 && std::strncmp(name, "dead_", 5) == 0) {
    auto it = SpacingAccents().find(name);
    return it != SpacingAccents().end() ? it->second : "";
  }
  uint32_t cp = xkb_keysym_to_utf32(sym);
  // A keysym without a character comes back as 0 and falls under the first test; the others drop
  // delete and the control characters from 0x80 to 0x9F.
  if (cp < 0x20 || cp == 0x7F || (cp >= 0x80 && cp < 0xA0)) return "";
  return Utf8Of(cp);
}

void ParseName(const std::string& name, std::string& layout, std::string& variant) {
  size_t open = name.find('(');
  layout = name.substr(0, open);
  variant.clear();
  if (open != std::string::npos) {
    // At least one character has to stand between the parentheses: de() has 4 characters where
    // open + 3 is 5, so it is refused. For de(nodeadkeys), open is 2 and the size 14, which leaves
    // 14 - 2 - 2 = 10 characters for the variant.
    if (name.back() != ')' || name.size() < open + 3)
      throw Exception("'" + name + "' is no keyboard map name (LAYOUT or LAYOUT(VARIANT), for example de(nodeadkeys))");
    variant = name.substr(open + 1, name.size() - open - 2);
  }
  // Lets through letters, digits, _ and - alone. A comma, for one, would ask libxkbcommon for
  // several layouts at once.
  auto valid = [](const std::string& s) {
    for (char c : s)
      if (!(std::isalnum(static_cast<unsigned char>(c)) || c == '_' || c == '-')) return false;
    return true;
  };
  if (layout.empty() || !valid(layout) || !valid(variant))
    throw Exception("'" + name + "' is no keyboard map name (LAYOUT or LAYOUT(VARIANT), for example de(nodeadkeys))");
}

// Presses the key in a fresh state, so that its modifier holds for the
// lookups that follow.
TState StateWith(xkb_keymap* keymap, xkb_keycode_t modifier) {
  TState state(xkb_state_new(keymap));
  if (!state) throw Exception("libxkbcommon could not make a keyboard state");
  // Without a valid key nothing is pressed, and the state gives the plain level.
  if (modifier != XKB_KEYCODE_INVALID) xkb_state_update_key(state.get(), modifier, XKB_KEY_DOWN);
  return state;
}

// Right Alt counts as AltGr when the map makes it the third-level key. Where it is an ordinary
// Alt, the result is XKB_KEYCODE_INVALID and the import goes without a third level.
xkb_keycode_t LevelThreeKey(xkb_keymap* keymap, xkb_state* plain) {
  xkb_keycode_t ralt = xkb_keymap_key_by_name(keymap, "RALT");
  if (ralt != XKB_KEYCODE_INVALID && xkb_state_key_get_one_sym(plain, ralt) == XKB_KEY_ISO_Level3_Shift) return ralt;
  return XKB_KEYCODE_INVALID;
}

}  // namespace

void ImportXkbLayout(const std::string& name, const std::string& geometry, TKeyCollection& keys,
                     std::vector<std::string>* leftOut) {
  const std::vector<TKeySlot>& slots = LayoutGeometry(geometry);
  std::string layout, variant;
  ParseName(name, layout, variant);
  // The flag keeps the library from taking names out of the XKB_DEFAULT_ variables of the
  // environment, so that the user's settings do not change which map a name gives.
  TContext context(xkb_context_new(XKB_CONTEXT_NO_ENVIRONMENT_NAMES));
  if (!context) throw Exception("libxkbcommon could not start");
  xkb_context_set_log_level(context.get(), XKB_LOG_LEVEL_CRITICAL);
  xkb_rule_names names{"evdev", "pc105", layout.c_str(), variant.c_str(), nullptr};
  TKeymap keymap(xkb_keymap_new_from_names(context.get(), &names, XKB_KEYMAP_COMPILE_NO_FLAGS));
  if (!keymap)
    throw Exception("the desktop's keyboard maps have no layout '" + name +
                    "' (the names are those of the X keyboard configuration: de, fr, ru, ara, de(nodeadkeys), ...)");
  TState plain = StateWith(keymap.get(), XKB_KEYCODE_INVALID);
  TState shifted = StateWith(keymap.get(), xkb_keymap_key_by_name(keymap.get(), "LFSH"));
  xkb_keycode_t levelThree = LevelThreeKey(keymap.get(), plain.get());
  TState third = StateWith(keymap.get(), levelThree);
  // In the order of the levels that index Texts: normal, Shift, AltGr.
  xkb_state* states[3] = {plain.get(), shifted.get(), third.get()};

  std::vector<TImportedKey> imported;
  int characterKeys = 0;
  for (const TKeySlot& slot : slots) {
    // Without a third level an AltGr key would have nothing to switch to.
    if (slot.Kind == ktAltGr && levelThree == XKB_KEYCODE_INVALID) continue;
    TImportedKey key{slot, {}};
    if (slot.Kind == ktNormal) {
      xkb_keycode_t code = xkb_keymap_key_by_name(keymap.get(), slot.Name.c_str());
      if (code == XKB_KEYCODE_INVALID) continue;
      for (int level = 0; level < 3; ++level) {
        if (level == klAltGr && levelThree == XKB_KEYCODE_INVALID) break;
        key.Texts[static_cast<size_t>(level)] = TextOf(xkb_state_key_get_one_sym(states[level], code));
      }
      // A key that the map leaves empty is left out.
      if (key.Texts[0].empty() && key.Texts[1].empty() && key.Texts[2].empty()) continue;
      // The letter rows: a layout fills them, a map that adds to one does not.
      if (slot.Name.rfind("AD", 0) == 0 || slot.Name.rfind("AC", 0) == 0 || slot.Name.rfind("AB", 0) == 0)
        ++characterKeys;
    }
    // Keys of other kinds come here without a lookup: Shift or Enter is taken over from the
    // geometry as it is.
    imported.push_back(std::move(key));
  }
  // Maps such as "pc", "inet" or "level3" only add to a layout: alone they
  // type no letter.
  if (characterKeys == 0)
    throw Exception("the keyboard map '" + name +
                    "' gives no keys of the letter rows: it is a part of layouts, not a layout (de, fr, ru, ara, "
                    "de(nodeadkeys), ...)");
  AddImportedKeys(imported, keys, leftOut);
}

}  // namespace tastora
