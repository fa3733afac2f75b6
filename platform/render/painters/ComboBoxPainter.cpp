// TComboBox: a sunken box like an edit's, the shown text, and a raised
// button with a down arrow at the right end; a focused drop-down list
// shows its text selected. The dropped-down list is a window of its own.

#include <algorithm>

#include "tastora/platform/controls/ComboBox.h"
#include "tastora/platform/render/PainterRegistry.h"
#include "tastora/platform/render/painters/ScrollBarPainter.h"
#include "tastora/platform/render/painters/Painters.h"

namespace tastora {

namespace {

void PaintArrow(TPaintCanvas& canvas, const TRect& button, TColor color) {
  int cx = (button.Left + button.Right) / 2;
  int cy = (button.Top + button.Bottom) / 2 - 1;
  // A triangle of 7, 5, 3 and 1 pixels.
  for (int row = 0; row < 4; ++row) canvas.HorzLine(cx - 3 + row, cx + 4 - row, cy + row, color);
}

void PaintComboBox(TPaintCanvas& canvas, const TComboBox& combo) {
  TRect r{0, 0, combo.Width(), combo.Height()};
  canvas.Frame3D(r, clBtnShadow, clBtnHighlight, 1);
  canvas.Frame3D(r, cl3DDkShadow, cl3DLight, 1);
  canvas.FillRect(r, combo.Enabled() ? combo.Color() : clBtnFace);
  TRect button = combo.ButtonRect();
  TRect face = button;
  if (combo.DroppedDown()) {
    canvas.FrameRect(face, clBtnShadow);
    face = {face.Left + 1, face.Top + 1, face.Right - 1, face.Bottom - 1};
  } else {
    canvas.Frame3D(face, cl3DLight, cl3DDkShadow, 1);
    canvas.Frame3D(face, clBtnHighlight, clBtnShadow, 1);
  }
  canvas.FillRect(face, clBtnFace);
  PaintArrow(canvas, combo.DroppedDown() ? TRect{button.Left + 1, button.Top + 1, button.Right + 1, button.Bottom + 1}
                                         : button,
             combo.Enabled() ? clBtnText : clGrayText);
  TRect text{r.Left + 1, r.Top + 1, button.Left - 1, r.Bottom - 1};
  std::string shown = combo.Text();
  bool selected = combo.Focused() && combo.Style() == csDropDownList;
  if (selected) canvas.FillRect(text, clHighlight);
  TColor color = !combo.Enabled() ? clGrayText : selected ? clHighlightText : combo.Font().Color();
  canvas.TextRect({text.Left + 2, text.Top, text.Right, text.Bottom}, shown, combo.Font(), color, taLeftJustify);
}

// The open list: a black frame, the items in rows of the item height, the
// selected one highlighted.
void PaintComboList(TPaintCanvas& canvas, const TComboListBox& list) {
  const TComboBox& combo = list.Combo();
  TRect r{0, 0, list.Width(), list.Height()};
  canvas.FrameRect(r, cl3DDkShadow);
  canvas.FillRect({1, 1, r.Right - 1, r.Bottom - 1}, clWindow);
  TRect rows = list.RowsRect();
  int h = std::max(1, combo.ItemHeight());
  for (int i = list.TopIndex(), row = 0; i < combo.Items().Count() && 1 + row * h < r.Bottom - 1; ++i, ++row) {
    TRect item{rows.Left, 1 + row * h, rows.Right, 1 + (row + 1) * h};
    bool selected = i == combo.ItemIndex();
    if (selected) canvas.FillRect(item, clHighlight);
    canvas.TextRect({item.Left + 2, item.Top, item.Right, item.Bottom}, combo.Items()[i], combo.Font(),
                    selected ? clHighlightText : combo.Font().Color(), taLeftJustify);
  }
  if (list.HasScrollBar()) PaintScrollBar(canvas, list.ScrollBar(), combo.Enabled());
}

}  // namespace

void RegisterComboBoxPainters() {
  TASTORA_PAINTER(TComboBox, PaintComboBox);
  TASTORA_PAINTER(TComboListBox, PaintComboList);
}

}  // namespace tastora
