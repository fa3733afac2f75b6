/*
 * Indexes a keymap once, in the constructor, from each keysym to the key, layout and level that
 * carry it, and then answers which key press gives a keysym. The index only proposes candidates:
 * Find has Types put FState into the modifiers, locks and group in question and ask xkb what the
 * key would give. That one state object changes even in const lookups, so two threads must not
 * call Find on the same object at once.
 */
#include "tastora/runtime/desktop/KeymapPlaces.h"

#include <xkbcommon/xkbcommon.h>

#include <bit>

namespace tastora {

namespace {
// Keycodes above this cannot be named by the core protocol's key events.
constexpr uint32_t kMaxCoreKeycode = 255;
}  // namespace

TKeymapPlaces::TKeymapPlaces(xkb_keymap* keymap) : FKeymap(xkb_keymap_ref(keymap)), FState(xkb_state_new(keymap)) {
  xkb_keycode_t last = std::min<xkb_keycode_t>(xkb_keymap_max_keycode(keymap), kMaxCoreKeycode);
  for (xkb_keycode_t code = xkb_keymap_min_keycode(keymap); code <= last; ++code) {
    xkb_layout_index_t layouts = xkb_keymap_num_layouts_for_key(keymap, code);
    for (xkb_layout_index_t layout = 0; layout < layouts; ++layout) {
      xkb_level_index_t levels = xkb_keymap_num_levels_for_key(keymap, code, layout);
      for (xkb_level_index_t level = 0; level < levels; ++level) {
        const xkb_keysym_t* syms = nullptr;
        // A level with several keysyms is left out, since pressing it would type more than the one
        // looked for.
        if (xkb_keymap_key_get_syms_by_level(keymap, code, layout, level, &syms) == 1)
          FLevels.emplace(syms[0], TLevel{code, layout, level});
      }
    }
  }
}

TKeymapPlaces::~TKeymapPlaces() {
  xkb_state_unref(FState);
  xkb_keymap_unref(FKeymap);
}

bool TKeymapPlaces::Types(uint32_t keysym, const TPlace& place, uint32_t locked, uint32_t group) const {
  // Every part of the state is set anew, so nothing of an earlier check remains; group goes in as
  // the locked layout.
  xkb_state_update_mask(FState, place.Mods, 0, locked, 0, 0, group);
  return xkb_state_key_get_one_sym(FState, place.Keycode) == keysym;
}

bool TKeymapPlaces::Find(uint32_t keysym, uint32_t locked, uint32_t group, TPlace& place) const {
  const uint32_t shift = ModMask("Shift");
  const uint32_t lock = ModMask("Lock");
  bool found = false;
  auto [begin, end] = FLevels.equal_range(keysym);
  for (auto it = begin; it != end; ++it) {
    const TLevel& level = it->second;
    xkb_mod_mask_t masks[16];
    size_t count = xkb_keymap_key_get_mods_for_level(FKeymap, level.Keycode, level.Layout, level.Level, masks, 16);
    // Take a letter key whose capital needs Shift, mask 1, while Caps Lock is on: Shift and the
    // lock together may give the small letter, but the toggled mask 1 ^ 1 = 0 leaves the lock
    // alone, which gives the capital and is accepted.
    for (size_t i = 0; i < count; ++i) {
      // Caps Lock turns a level around: the same key with Shift toggled
      // may give the keysym then. Lock itself is never pressed, since
      // pressing it would change what the user locked.
      for (uint32_t mods : {masks[i], masks[i] ^ shift}) {
        if ((mods & lock) != 0) continue;
        TPlace candidate{level.Keycode, mods};
        // place is read only after a first match, so what the caller passed in does not matter; on
        // a tie the earlier candidate stays.
        if (found && std::popcount(candidate.Mods) >= std::popcount(place.Mods)) continue;
        if (!Types(keysym, candidate, locked, group)) continue;
        place = candidate;
        found = true;
      }
    }
  }
  return found;
}

// The bound of 8 in the loop also keeps the unsigned code from wrapping below 0 when the keymap
// starts there.
std::vector<uint32_t> TKeymapPlaces::SpareKeycodes() const {
  std::vector<uint32_t> spare;
  xkb_keycode_t last = std::min<xkb_keycode_t>(xkb_keymap_max_keycode(FKeymap), kMaxCoreKeycode);
  // From the top: the codes that no keyboard sends.
  for (xkb_keycode_t code = last; code >= 8 && code >= xkb_keymap_min_keycode(FKeymap); --code)
    if (xkb_keymap_num_layouts_for_key(FKeymap, code) == 0) spare.push_back(code);
  return spare;
}

uint32_t TKeymapPlaces::ModMask(const char* name) const {
  xkb_mod_index_t index = xkb_keymap_mod_get_index(FKeymap, name);
  return index == XKB_MOD_INVALID ? 0 : uint32_t{1} << index;
}

}  // namespace tastora
