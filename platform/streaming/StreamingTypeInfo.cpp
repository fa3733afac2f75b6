// The published properties of components, fonts, pens and brushes.

#include "tastora/platform/streaming/StreamingTypeInfo.h"

#include "tastora/platform/graphics/Font.h"
#include "tastora/platform/graphics/PenBrush.h"
#include "tastora/platform/streaming/TypeInfo.h"

namespace tastora {

// Each name table is built on the first call and lives until the program ends, so the reference
// returned stays valid for whoever keeps it.
const TEnumNames& FontStyleNames() {
  static const TEnumNames n{"fsBold", "fsItalic", "fsUnderline", "fsStrikeOut"};
  return n;
}
const TEnumNames& FontPitchNames() {
  static const TEnumNames n{"fpDefault", "fpVariable", "fpFixed"};
  return n;
}
const TEnumNames& PenStyleNames() {
  static const TEnumNames n{"psSolid", "psDash", "psDot", "psDashDot", "psDashDotDot", "psClear", "psInsideFrame"};
  return n;
}
const TEnumNames& BrushStyleNames() {
  static const TEnumNames n{"bsSolid",     "bsClear",     "bsHorizontal", "bsVertical",
                            "bsFDiagonal", "bsBDiagonal", "bsCross",      "bsDiagCross"};
  return n;
}

TASTORA_PUBLISHED(TComponent) {
  // NotStored makes IsStored answer false whatever the name is, while the property stays in the
  // published list.
  b.String("Name", &TComponent::Name, &TComponent::SetName).NotStored();
  // With the default 0, a Tag of 0 is not stored.
  b.Integer("Tag", &TComponent::Tag, &TComponent::SetTag).Default(0);
}

TASTORA_PUBLISHED(TFont) {
  b.Integer("Charset", &TFont::Charset, &TFont::SetCharset, CharsetIdents());
  b.Color("Color", &TFont::Color, &TFont::SetColor);
  b.Integer("Height", &TFont::Height, &TFont::SetHeight);
  b.String("Name", &TFont::Name, &TFont::SetName);
  b.Enum("Pitch", &TFont::Pitch, &TFont::SetPitch, FontPitchNames()).Default(fpDefault);
  // Size remains readable and settable by name but is left out of what IsStored accepts; Height,
  // published above without NotStored, is not held back that way.
  b.Integer("Size", &TFont::Size, &TFont::SetSize).NotStored();
  b.SetOf("Style", &TFont::Style, &TFont::SetStyle, FontStyleNames());
}

// A black, solid pen of width 1 matches all three defaults, so IsStored is false for each of its
// properties.
TASTORA_PUBLISHED(TPen) {
  b.Color("Color", &TPen::Color, &TPen::SetColor).Default(clBlack);
  b.Enum("Style", &TPen::Style, &TPen::SetStyle, PenStyleNames()).Default(psSolid);
  b.Integer("Width", &TPen::Width, &TPen::SetWidth).Default(1);
}

TASTORA_PUBLISHED(TBrush) {
  b.Color("Color", &TBrush::Color, &TBrush::SetColor).Default(clWhite);
  b.Enum("Style", &TBrush::Style, &TBrush::SetStyle, BrushStyleNames()).Default(bsSolid);
}

void RegisterStreamingClasses() {
  static bool registered = false;
  if (registered) return;
  // Set before the classes are published, so even a call made during the publishing would return
  // at once.
  registered = true;
  TASTORA_PUBLISH(TComponent);
  TASTORA_PUBLISH(TFont);
  TASTORA_PUBLISH(TPen);
  TASTORA_PUBLISH(TBrush);
}

}  // namespace tastora
