#pragma once
// Where a keyboard map (an xkb keymap) types each keysym.

#include <cstdint>
#include <unordered_map>
#include <vector>

#include "tastora/platform/core/Export.h"

struct xkb_keymap;
struct xkb_state;

TASTORA_API_BEGIN

namespace tastora {

/// The keys of one keymap by the keysyms they type, for outputs that make
/// up key presses: which key, with which modifiers, gives a keysym.
class TKeymapPlaces {
 public:
  /// A key and the real modifiers (xkb's mask: Shift, Lock, Control, Mod1 to
  /// Mod5) that are held while it is pressed.
  struct TPlace {
    uint32_t Keycode = 0;  ///< the key's xkb keycode
    uint32_t Mods = 0;     ///< the modifier mask held around it
  };

  /// Keeps a reference to keymap.
  explicit TKeymapPlaces(xkb_keymap* keymap);
  ~TKeymapPlaces();
  TKeymapPlaces(const TKeymapPlaces&) = delete;
  TKeymapPlaces& operator=(const TKeymapPlaces&) = delete;

  /// The key and modifiers that type keysym while the modifiers locked
  /// (Caps Lock, Num Lock) and the layout group are in force; the fewest
  /// modifiers win. False when no key of the keymap types it so.
  bool Find(uint32_t keysym, uint32_t locked, uint32_t group, TPlace& place) const;
  /// The keycodes that the core protocol can name (up to 255) and that
  /// have no symbols: keys that a character can be bound to for a moment.
  std::vector<uint32_t> SpareKeycodes() const;
  /// The mask of the real modifier of that name ("Shift", "Control",
  /// "Mod1"); 0 when the keymap has none.
  uint32_t ModMask(const char* name) const;

 private:
  // Types keysym at place under those modifiers?
  bool Types(uint32_t keysym, const TPlace& place, uint32_t locked, uint32_t group) const;

  xkb_keymap* FKeymap;
  xkb_state* FState;
  struct TLevel {
    uint32_t Keycode;
    uint32_t Layout;
    uint32_t Level;
  };
  std::unordered_multimap<uint32_t, TLevel> FLevels;
};

}  // namespace tastora

TASTORA_API_END
