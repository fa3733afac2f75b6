#pragma once

#include <pango/pangocairo.h>

#include <string>
#include <unordered_map>

#include "tastora/platform/core/Export.h"
#include "tastora/platform/graphics/Font.h"

TASTORA_API_BEGIN

namespace tastora {

/// One caption laid out in one font; owned by the engine.
struct TTextLayout {
  PangoLayout* Layout = nullptr;
  // The logical extents, in pixels.
  int X = 0;
  int Y = 0;
  int Width = 0;
  int Height = 0;
};

/// Text for drawing: turns a TFont and a caption of code-page bytes into a
/// Pango layout, and keeps the layouts it made, since a keyboard draws the
/// same few captions in the same few fonts every frame.
class TTextEngine {
 public:
  /// The engine of the user-interface thread.
  static TTextEngine& Instance();

  TTextEngine();
  ~TTextEngine();
  TTextEngine(const TTextEngine&) = delete;
  TTextEngine& operator=(const TTextEngine&) = delete;

  /// The layout of text (code-page bytes, or glyph codes of a symbol font)
  /// in font. Valid until the next call that adds a layout.
  const TTextLayout& Layout(const TFont& font, const std::string& text);

  /// The families, in order of preference, that a font name is drawn with:
  /// the name itself first, then faces of this machine that look alike.
  static std::string FamilyList(const std::string& fontName);
  /// The em size in pixels that a font's Height stands for.
  double PixelSize(const TFont& font);

  /// Layouts kept; bounded, so that changing captions cannot grow it without
  /// end.
  size_t CachedLayouts() const { return FLayouts.size(); }

 private:
  PangoFontDescription* NewDescription(const TFont& font, double pixelSize) const;
  PangoAttrList* NewAttributes(const TFont& font) const;
  void Clear();

  PangoContext* FContext = nullptr;
  std::unordered_map<std::string, TTextLayout> FLayouts;
  /// Cell height per em of each family, for fonts given by cell height.
  std::unordered_map<std::string, double> FCellPerEm;
};

}  // namespace tastora

TASTORA_API_END
