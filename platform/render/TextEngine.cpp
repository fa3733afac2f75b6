#include "tastora/platform/render/TextEngine.h"

#include <strings.h>

#include <algorithm>
#include <array>
#include <cmath>

#include "tastora/platform/core/CodePage.h"
#include "tastora/platform/render/SymbolFont.h"

namespace tastora {

namespace {

constexpr size_t kMaxLayouts = 4096;
constexpr int kMetricsProbePixels = 1000;

// The faces that draw the font names which layouts and forms carry (MS Sans
// Serif, Arial, Courier New, ...) and which a Linux machine seldom has. Only
// packaged fonts are named; fontconfig picks the first one present.
constexpr const char* kUiSans = "Noto Sans,DejaVu Sans,Liberation Sans,sans-serif";
constexpr const char* kSerif = "Noto Serif,DejaVu Serif,Liberation Serif,serif";
constexpr const char* kMono = "DejaVu Sans Mono,Noto Sans Mono,Liberation Mono,monospace";
// Faces that carry the arrows and signs that symbol-font captions become.
constexpr const char* kSymbols = "DejaVu Sans,Noto Sans Symbols,Noto Sans Symbols2,Noto Sans,sans-serif";

struct TFallback {
  const char* Name;
  const char* Families;
};

constexpr std::array<TFallback, 12> kFallbacks = {{
    {"MS Sans Serif", kUiSans},
    {"Microsoft Sans Serif", kUiSans},
    {"MS Shell Dlg", kUiSans},
    {"MS Shell Dlg 2", kUiSans},
    {"Tahoma", kUiSans},
    {"Segoe UI", kUiSans},
    {"Arial", kUiSans},
    {"Verdana", kUiSans},
    {"Times New Roman", kSerif},
    {"MS Serif", kSerif},
    {"Courier New", kMono},
    {"Courier", kMono},
}};

std::string StyleKey(const TFont& font) {
  std::string key;
  for (TFontStyle s : {fsBold, fsItalic, fsUnderline, fsStrikeOut}) key += font.Style().Contains(s) ? '1' : '0';
  return key;
}

}  // namespace

TTextEngine& TTextEngine::Instance() {
  static TTextEngine engine;
  return engine;
}

TTextEngine::TTextEngine() {
  FContext = pango_font_map_create_context(pango_cairo_font_map_get_default());
  pango_cairo_context_set_resolution(FContext, TFont::PixelsPerInch);
  // Fixed options, so that a picture does not depend on the desktop's
  // settings: greyscale edges, light hinting, unhinted advances.
  cairo_font_options_t* options = cairo_font_options_create();
  cairo_font_options_set_antialias(options, CAIRO_ANTIALIAS_GRAY);
  cairo_font_options_set_hint_style(options, CAIRO_HINT_STYLE_SLIGHT);
  cairo_font_options_set_hint_metrics(options, CAIRO_HINT_METRICS_OFF);
  pango_cairo_context_set_font_options(FContext, options);
  cairo_font_options_destroy(options);
}

TTextEngine::~TTextEngine() {
  Clear();
  g_object_unref(FContext);
}

void TTextEngine::Clear() {
  for (auto& [key, layout] : FLayouts) g_object_unref(layout.Layout);
  FLayouts.clear();
}

std::string TTextEngine::FamilyList(const std::string& fontName) {
  if (IsSymbolFont(fontName)) return kSymbols;
  for (const auto& f : kFallbacks)
    if (strcasecmp(f.Name, fontName.c_str()) == 0) return fontName + "," + f.Families;
  // Unknown names still fall back to a UI face rather than to whatever
  // fontconfig calls its default.
  return fontName + "," + kUiSans;
}

namespace {
// Font sizes come unchecked from files; Pango refuses sizes its fixed point
// cannot hold, with a warning. Text is drawn at most this tall, more than
// any screen shows, and at least one pixel.
constexpr double kMaxDrawnPixels = 4096;
}  // namespace

PangoFontDescription* TTextEngine::NewDescription(const TFont& font, double pixelSize) const {
  PangoFontDescription* desc = pango_font_description_new();
  pango_font_description_set_family(desc, FamilyList(font.Name()).c_str());
  pango_font_description_set_weight(desc, font.Style().Contains(fsBold) ? PANGO_WEIGHT_BOLD : PANGO_WEIGHT_NORMAL);
  pango_font_description_set_style(desc, font.Style().Contains(fsItalic) ? PANGO_STYLE_ITALIC : PANGO_STYLE_NORMAL);
  pango_font_description_set_absolute_size(desc, std::clamp(pixelSize, 1.0, kMaxDrawnPixels) * PANGO_SCALE);
  return desc;
}

double TTextEngine::PixelSize(const TFont& font) {
  int height = font.Height();
  // A negative height is the character height without internal leading:
  // the em size itself.
  if (height <= 0) return height == 0 ? 1.0 : -static_cast<double>(height);
  // A positive height is the whole cell, ascent plus descent.
  std::string families = FamilyList(font.Name());
  auto it = FCellPerEm.find(families);
  if (it == FCellPerEm.end()) {
    TFont probe;
    probe.SetName(font.Name());
    PangoFontDescription* desc = NewDescription(probe, kMetricsProbePixels);
    PangoFontMetrics* metrics = pango_context_get_metrics(FContext, desc, nullptr);
    double cell = static_cast<double>(pango_font_metrics_get_ascent(metrics) + pango_font_metrics_get_descent(metrics)) /
                  PANGO_SCALE / kMetricsProbePixels;
    pango_font_metrics_unref(metrics);
    pango_font_description_free(desc);
    it = FCellPerEm.emplace(families, cell > 0 ? cell : 1.0).first;
  }
  return height / it->second;
}

PangoAttrList* TTextEngine::NewAttributes(const TFont& font) const {
  bool underline = font.Style().Contains(fsUnderline);
  bool strikeOut = font.Style().Contains(fsStrikeOut);
  if (!underline && !strikeOut) return nullptr;
  PangoAttrList* attrs = pango_attr_list_new();
  if (underline) pango_attr_list_insert(attrs, pango_attr_underline_new(PANGO_UNDERLINE_SINGLE));
  if (strikeOut) pango_attr_list_insert(attrs, pango_attr_strikethrough_new(TRUE));
  return attrs;
}

const TTextLayout& TTextEngine::Layout(const TFont& font, const std::string& text) {
  std::string key = font.Name();
  key += '\0';
  key += std::to_string(font.Height());
  key += StyleKey(font);
  key += '\0';
  key += text;
  auto it = FLayouts.find(key);
  if (it != FLayouts.end()) return it->second;
  if (FLayouts.size() >= kMaxLayouts) Clear();

  TTextLayout entry;
  entry.Layout = pango_layout_new(FContext);
  PangoFontDescription* desc = NewDescription(font, PixelSize(font));
  pango_layout_set_font_description(entry.Layout, desc);
  pango_font_description_free(desc);
  if (PangoAttrList* attrs = NewAttributes(font)) {
    pango_layout_set_attributes(entry.Layout, attrs);
    pango_attr_list_unref(attrs);
  }
  // Captions are one line: a line break in one shows as a mark, it does not
  // start a second line on a button, a panel or a key.
  pango_layout_set_single_paragraph_mode(entry.Layout, TRUE);
  std::string utf8 = IsSymbolFont(font.Name()) ? WingdingsToUtf8(text) : AnsiToUtf8(text);
  pango_layout_set_text(entry.Layout, utf8.data(), static_cast<int>(utf8.size()));
  PangoRectangle logical;
  pango_layout_get_pixel_extents(entry.Layout, nullptr, &logical);
  entry.X = logical.x;
  entry.Y = logical.y;
  entry.Width = logical.width;
  entry.Height = logical.height;
  return FLayouts.emplace(std::move(key), entry).first->second;
}

}  // namespace tastora
