/*
 * Keeps a label's bounds fitted to its shown text. Changes of caption, font or accelerator display
 * go through AdjustBounds into SetBounds, which measures the text. While the control loads, bounds
 * are taken as given, and Loaded fits them afterwards.
 */
#include "tastora/platform/controls/Label.h"

#include "tastora/platform/controls/WinControl.h"
#include "tastora/platform/graphics/TextExtent.h"

namespace tastora {

// A '&' is dropped and the byte after it copied, so "&&" gives one '&' and a '&' at the very end
// stays. The first mark sets the index, counted in the output: "A&&B &C" gives "A&B C" and 4.
std::string StripAccelChars(const std::string& caption, int* accelIndex) {
  std::string out;
  if (accelIndex != nullptr) *accelIndex = -1;
  for (size_t i = 0; i < caption.size(); ++i) {
    if (caption[i] == '&' && i + 1 < caption.size()) {
      ++i;
      if (caption[i] != '&' && accelIndex != nullptr && *accelIndex < 0) *accelIndex = static_cast<int>(out.size());
    }
    out += caption[i];
  }
  return out;
}

TLabel::TLabel(TComponent* owner) : TGraphicControl(owner) {
  SetColor(clBtnFace);
  SetBounds(0, 0, 65, 17);
  AdjustBounds();
}

void TLabel::SetAutoSize(bool value) {
  if (value == FAutoSize) return;
  FAutoSize = value;
  AdjustBounds();
}

void TLabel::SetAlignment(TAlignment value) {
  FAlignment = value;
  Invalidate();
}

void TLabel::SetTransparent(bool value) {
  FTransparent = value;
  Invalidate();
}

void TLabel::SetShowAccelChar(bool value) {
  if (value == FShowAccelChar) return;
  FShowAccelChar = value;
  AdjustBounds();
  Invalidate();
}

void TLabel::SetFocusControl(TWinControl* value) { FFocusControl = value; }

std::string TLabel::DisplayText() const { return FShowAccelChar ? StripAccelChars(Caption()) : Caption(); }

void TLabel::SetBounds(int left, int top, int width, int height) {
  if (FAutoSize && !FAdjusting && !IsLoading()) {
    // An auto-sized label keeps the size of its text wherever it goes.
    TTextSize size = TextExtent(Font(), DisplayText().empty() ? " " : DisplayText());
    // Moves the left edge so that the right one stays: left 10, width 65 and text 40 wide give
    // left 35, and both end at 75.
    if (FAlignment == taRightJustify) left += width - size.Width;
    width = size.Width;
    height = size.Height;
  }
  TGraphicControl::SetBounds(left, top, width, height);
}

void TLabel::AdjustBounds() {
  if (!FAutoSize || IsLoading()) return;
  SetBounds(Left(), Top(), Width(), Height());
}

void TLabel::TextChanged() {
  TGraphicControl::TextChanged();
  AdjustBounds();
}

void TLabel::FontChanged() {
  TGraphicControl::FontChanged();
  AdjustBounds();
}

void TLabel::Loaded() {
  TGraphicControl::Loaded();
  AdjustBounds();
}

}  // namespace tastora
