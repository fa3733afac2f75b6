#pragma once
// The names people read for the shipped layouts: "German", "Russian",
// "Arabic" rather than de, ru, ara. The imported layouts are named by the
// desktop's keyboard registry (libxkbregistry, from xkb-data); a hand-made
// one, whose file name is a registry name and a word for its arrangement
// (de-qwertz), by the registry's name of that part and the word.

#include <string>
#include <vector>

#include "tastora/platform/core/Export.h"

TASTORA_API_BEGIN

namespace tastora {

/// A layout's name for people, and its language.
struct TLayoutDescription {
  /// The layout's own short name, as FindShippedLayout takes it ("de").
  std::string Id;
  /// "German", "German (QWERTZ)", "Numeric keypad"; UTF-8.
  std::string Name;
  /// The language written with it ("German"), empty when the layout has
  /// none of its own (a numeric keypad); UTF-8.
  std::string Language;
};

/// The description of the layout of that short name. A name that the
/// registry does not know is shown as its words ("numeric-keypad":
/// "Numeric keypad").
TLayoutDescription DescribeLayout(const std::string& id);

/// The language that a layout types, as its two-letter ISO 639-1 code
/// where it has one ("de", "sv"), else its three-letter code: a layout
/// imported from the desktop's keyboard maps ("de", "se", "us") has the
/// language the maps give it; a hand-made one names a layout of the maps or
/// a language first ("de-qwertz"); a file name is taken by its stem
/// ("/usr/share/tastora/layouts/fr.kly"). Empty when the name tells no
/// language ("numeric-keypad").
std::string LayoutLanguage(const std::string& layoutName);

/// A layout of the layout folders (LayoutSearchPath), whatever the code
/// page.
struct TShippedLayout {
  /// Its name for people and its language.
  TLayoutDescription Description;
  /// What FindShippedLayout finds for it, or the file made for another code
  /// page when the active one can hold none.
  std::string File;
  /// Whether the active code page holds the layout (FindShippedLayout finds
  /// it).
  bool Fits = false;
};

/// Every shipped layout by name, in the order of their names for people.
std::vector<TShippedLayout> ListShippedLayouts();

}  // namespace tastora

TASTORA_API_END
