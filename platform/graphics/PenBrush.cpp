/*
 * Changes the values of a pen or brush and announces each change through Changed, which tells the
 * owner first and then raises OnChange.
 */
#include "tastora/platform/graphics/PenBrush.h"

namespace tastora {

void TPen::Assign(const TPersistent* source) {
  if (const auto* pen = dynamic_cast<const TPen*>(source)) {
    // The fields are written directly so that listeners hear once, with all values in place.
    // FOwner and OnChange stay the target's own.
    FColor = pen->FColor;
    FStyle = pen->FStyle;
    FWidth = pen->FWidth;
    Changed();
    return;
  }
  TPersistent::Assign(source);
}

void TPen::SetColor(TColor value) {
  // Setting the present value again notifies nobody.
  if (value == FColor) return;
  FColor = value;
  Changed();
}

void TPen::SetStyle(TPenStyle value) {
  if (value == FStyle) return;
  FStyle = value;
  Changed();
}

void TPen::SetWidth(int value) {
  if (value == FWidth) return;
  FWidth = value;
  Changed();
}

void TBrush::Assign(const TPersistent* source) {
  if (const auto* brush = dynamic_cast<const TBrush*>(source)) {
    FColor = brush->FColor;
    FStyle = brush->FStyle;
    Changed();
    return;
  }
  TPersistent::Assign(source);
}

void TBrush::SetColor(TColor value) {
  if (value == FColor) return;
  FColor = value;
  Changed();
}

void TBrush::SetStyle(TBrushStyle value) {
  if (value == FStyle) return;
  FStyle = value;
  Changed();
}

}  // namespace tastora
