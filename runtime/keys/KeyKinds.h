#pragma once
// What each key kind is and does, in one table: its enumerator and label,
// the caption and glyph a key of the kind shows, what it sends to the
// linked control, whether it is a modifier and whether it repeats while
// held. The dialog, the painters, the checker, the layout forms, the
// importers and the keyboard's output all read it here.

#include <array>
#include <cstdint>
#include <string>

#include "tastora/platform/core/Export.h"
#include "tastora/runtime/keys/KeyTypes.h"

TASTORA_API_BEGIN

namespace tastora {

/// What a key of the kind gives the linked control.
enum TKindOutput : uint8_t {
  koNone,       ///< nothing (modifiers; function keys, which the application handles in OnKey)
  koValue,      ///< one WM_CHAR per byte of the value at the current key level
  koCharacter,  ///< one WM_CHAR of Code
  koKeyDown,    ///< one WM_KEYDOWN of the virtual key Code
  koPage        ///< nothing: the keyboard shows the page that the key's value names
};

/// Whether a key of the kind repeats while it is held.
enum TKeyRepeat : uint8_t {
  krNever,   ///< never repeats
  krAlways,  ///< repeats (Backspace, Delete, the arrows)
  /// a character key: the space bar always, the others only where the
  /// keyboard repeats characters (a long press on them opens alternates)
  krCharacter
};

/// Which of a key's values the kind uses, and so which the key properties
/// dialog lets the user type.
enum TKeyValues : uint8_t {
  kvNone,    ///< only the kind counts
  kvNormal,  ///< the value at klNormal (a page key's page)
  kvLevels   ///< a value at each key level
};

/// One row of the table of kinds.
struct TKeyKind {
  TKeyType Kind;      ///< the kind the row is for
  const char* Name;   ///< the enumerator's spelling: "ktNormal", "KtTab"
  const char* Label;  ///< what the key properties dialog shows: "Tabulator"
  /// The caption a new key of the kind gets (UTF-8), "" for character keys.
  const char* Caption;
  /// The symbol the kind shows where it has one (UTF-8: "\u21B5" for Enter),
  /// and its glyph code in the symbol font kSymbolFontName, for code pages
  /// without the symbol; "" and 0 for kinds shown by their caption.
  const char* Symbol;
  unsigned char Glyph;  ///< the glyph code of Symbol in kSymbolFontName, or 0
  TKindOutput Output;  ///< what the linked control gets
  int Code;  ///< the character (koCharacter) or virtual key (koKeyDown)
  bool Modifier;       ///< Shift, Caps Lock, Alt Gr and Ctrl: changes the keys that follow
  TKeyRepeat Repeat;   ///< whether a held key of the kind repeats
  TKeyValues Values;   ///< which of the key's values count
  /// Keeps its Shift and Alt Gr captions (and values) when chosen in the
  /// dialog: character and function keys.
  bool LevelCaptions;
};

/// The symbol font whose glyph codes TKeyKind::Glyph gives.
constexpr const char* kSymbolFontName = "Wingdings";

/// The table, indexed by kind.
const std::array<TKeyKind, kKeyTypeCount>& KeyKinds();
/// The entry of a kind; for a byte that names no kind, an entry that does
/// nothing (no name, no output, no modifier, no repeat).
const TKeyKind& KeyKindOf(TKeyType kind);
/// True for 0..kKeyTypeCount - 1.
constexpr bool IsKeyType(int kind) { return kind >= 0 && kind < kKeyTypeCount; }
/// Whether the kind is a modifier: Shift, Caps Lock, Alt Gr or Ctrl.
inline bool IsModifierKind(TKeyType kind) { return KeyKindOf(kind).Modifier; }
/// Whether a held key of the kind with that value repeats; characters
/// other than the space bar repeat only with repeatCharacters.
bool KindRepeats(TKeyType kind, const std::string& value, bool repeatCharacters);

}  // namespace tastora

TASTORA_API_END
