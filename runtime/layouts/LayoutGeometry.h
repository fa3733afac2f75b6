#pragma once
// Where the keys of a desktop keyboard stand, in layout units: the slots
// that an importer fills with the symbols of a keyboard map. Each slot
// names its key as the desktop's keyboard maps do ("AE01" for the key of
// the digit 1, "AC01" for the first letter of the home row, ...).

#include <string>
#include <vector>

#include "tastora/platform/core/Export.h"
#include "tastora/runtime/keys/KeyKinds.h"

TASTORA_API_BEGIN

namespace tastora {

/// The place of one key of a desktop keyboard, and for the keys that a
/// keyboard map does not fill (Shift, Enter, the arrows, ...) what it shows.
struct TKeySlot {
  std::string Name;     ///< the key's name in the keyboard maps
  TKeyType Kind;        ///< ktNormal for a key whose symbols come from the map
  std::string Caption;  ///< for the other kinds: the caption it shows (UTF-8)
  int Left;    ///< the key's left edge in layout units
  int Top;     ///< its top edge in layout units
  int Width;   ///< its width in layout units
  int Height;  ///< its height in layout units
  /// For Enter, the arrows and the page keys: the glyph of the symbol font
  /// that shows the key where the code page has no byte for the caption.
  char Glyph = 0;
  /// For a page key: the page it shows.
  std::string Value = {};
};

/// The page that the imported layouts' page key shows.
constexpr const char* kSymbolsPage = "symbols";

/// A slot for a key of a kind other than ktNormal, showing the kind's symbol
/// (with its glyph) or else its caption.
TKeySlot KindSlot(const std::string& name, TKeyType kind, int left, int top, int width, int height);

/// "pc105": the function row, the main block of the 105-key keyboard (with
/// the key beside the left Shift and the tall Enter) and the navigation
/// block; "touch": the main block alone, with larger keys in the bottom row.
const std::vector<TKeySlot>& LayoutGeometry(const std::string& name);
/// The names LayoutGeometry knows, for messages.
std::vector<std::string> LayoutGeometryNames();

/// The fonts of imported keys: characters, labels, and the symbol font whose
/// glyphs show Enter and the arrows.
constexpr const char* kImportTextFont = "MS Sans Serif";
constexpr const char* kImportSymbolFont = kSymbolFontName;  ///< the symbol font of Enter and the arrows
constexpr int kImportCharacterPoints = 12;  ///< points of a character key's caption
constexpr int kImportLabelPoints = 9;       ///< points of a label ("Shift", "Enter")
constexpr int kImportSymbolPoints = 16;     ///< points of a symbol in kImportSymbolFont


}  // namespace tastora

TASTORA_API_END
