#pragma once
// How a keyboard looks: the colours, corners and gaps of its keys, read
// from a small JSON file. The shipped themes are carried inside the
// run-time package; an application may load files of its own.

#include <memory>
#include <string>
#include <vector>

#include "tastora/platform/core/Export.h"
#include "tastora/platform/graphics/Color.h"

TASTORA_API_BEGIN

namespace tastora {

/// One keyboard theme. Sizes are pixels at scale 1.
struct TKeyTheme {
  std::string Name = "Classic";  ///< the theme's name for people ("name")
  /// Keys drawn as the platform's bevelled speed buttons, on the
  /// keyboard's own colour: the look a keyboard has without a theme.
  bool Classic = true;
  TColor Background = clBtnFace;  ///< the keyboard between the keys ("background")
  // Character keys, and keys of every other kind.
  TColor KeyFace = clBtnFace;  ///< a character key's face ("keyFace")
  TColor KeyCaption = clBtnText;  ///< a character key's caption ("keyCaption")
  TColor ActionFace = clBtnFace;  ///< the face of the other kinds' keys ("actionFace")
  TColor ActionCaption = clBtnText;  ///< their caption ("actionCaption")
  // A key held down.
  TColor PressedFace = clBtnShadow;  ///< the face of a key held down ("pressedFace")
  TColor PressedCaption = clBtnText;  ///< its caption ("pressedCaption")
  /// An active modifier key (Shift, Caps Lock, Alt Gr), and the mark that a
  /// locked Caps Lock shows.
  TColor LitFace = clHighlight;
  TColor LitCaption = clHighlightText;  ///< the caption of a lit modifier ("litCaption")
  TColor LitMark = clLime;  ///< the lamp of a locked Caps Lock ("litMark")
  /// The frame around the keys that switch scanning lights, and the
  /// countdown of a dwell click.
  TColor Scan = clHighlight;
  /// The line around each key; none at width 0.
  TColor Outline = clBtnShadow;
  int OutlineWidth = 0;  ///< pixels ("outlineWidth", 0 to 20)
  /// A darker band under each key, as a key's side seen from above; none
  /// at height 0.
  TColor Shadow = clBtnShadow;
  int ShadowHeight = 0;  ///< pixels ("shadowHeight", 0 to 20)
  int Radius = 0;  ///< the keys' corner radius in pixels, 0 for square ("radius", 0 to 100)
  /// Room between neighbouring keys, taken from each key's own rectangle.
  int Gap = 0;
  /// The preview bubble over a pressed character key.
  bool Bubble = false;
  TColor BubbleFace = clWindow;  ///< the bubble's face ("bubbleFace")
  TColor BubbleCaption = clWindowText;  ///< its caption ("bubbleCaption")
  TColor BubbleOutline = clBtnShadow;  ///< its outline ("bubbleOutline")
  /// A pressed key shows PressedFace at least this long (milliseconds), a
  /// flash a quick tap can see; 0 for none.
  int FlashMs = 0;
  /// A caption's em height as a share of its key's height, before it
  /// shrinks to fit the key's width: one character, and longer captions.
  double CaptionShare = 0.45;
  double WordShare = 0.28;  ///< the share for captions longer than one character ("wordShare")
};

/// The shipped themes' names, as --theme takes them: "classic", "light",
/// "dark", "high-contrast".
const std::vector<std::string>& ShippedKeyThemeNames();
/// A shipped theme by name; nil when there is none of that name.
std::shared_ptr<const TKeyTheme> ShippedKeyTheme(const std::string& name);
/// The theme in JSON text; fileName names the text in errors. Bad text
/// raises EParserError naming the file, the line and the field.
TKeyTheme ParseKeyTheme(const std::string& text, const std::string& fileName);
/// A theme file (EFOpenError when it cannot be read).
TKeyTheme LoadKeyThemeFile(const std::string& fileName);
/// A shipped theme's name, or else a theme file.
std::shared_ptr<const TKeyTheme> FindKeyTheme(const std::string& nameOrFile);

}  // namespace tastora

TASTORA_API_END
