// TPopupList: a raised frame around the rows of the menu's items, the row
// under the pointer highlighted, disabled items embossed grey.

#include "tastora/platform/forms/PopupList.h"
#include "tastora/platform/render/PainterRegistry.h"
#include "tastora/platform/render/painters/Painters.h"
#include "tastora/platform/render/painters/CaptionText.h"

namespace tastora {

namespace {
// Pixels between the left edge of a row and its caption.
constexpr int kTextMargin = 20;

void PaintPopupList(TPaintCanvas& canvas, const TPopupList& list) {
  TRect r{0, 0, list.Width(), list.Height()};
  // Each one-pixel frame shrinks r, so a 100 by 50 list leaves 2..98 by 2..48 for the fill.
  canvas.Frame3D(r, cl3DLight, cl3DDkShadow, 1);
  canvas.Frame3D(r, clBtnHighlight, clBtnShadow, 1);
  canvas.FillRect(r, list.Color());
  for (int i = 0; i < list.ItemCount(); ++i) {
    // A null item leaves its row as plain background; the rows after it keep their places, since
    // ItemRect goes by index.
    if (list.Items(i) == nullptr) continue;
    const TMenuItem& item = *list.Items(i);
    TRect row = list.ItemRect(i);
    bool hot = i == list.HotIndex();
    // Filled before the caption, which would otherwise be covered. A disabled item gets the bar
    // too, but keeps its embossed text.
    if (hot) canvas.FillRect(row, clHighlight);
    TRect text{row.Left + kTextMargin, row.Top, row.Right, row.Bottom};
    if (item.Enabled())
      DrawCaption(canvas, text, item.Caption(), list.Font(), hot ? clHighlightText : clMenuText, taLeftJustify, true);
    else
      DrawDisabledCaption(canvas, text, item.Caption(), list.Font(), taLeftJustify, true);
  }
}
}  // namespace

void RegisterPopupListPainters() {
  TASTORA_PAINTER(TPopupList, PaintPopupList);
}

}  // namespace tastora
