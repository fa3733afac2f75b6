// The object inspector: a title with the selected component, then a grid
// of rows, names on the button face and values on the window colour, with
// a raised "..." button on the rows that open a dialog, and a scroll bar
// when the rows do not fit.

#include "apps/tastora-designer/HostPainters.h"
#include "apps/tastora-designer/PropertyGrid.h"
#include "tastora/platform/render/PainterRegistry.h"
#include "tastora/platform/render/painters/ScrollBarPainter.h"

namespace tastora::designer {

namespace {

void PaintDialogButton(TPaintCanvas& canvas, TRect r, const TFont& font) {
  canvas.Frame3D(r, clBtnHighlight, cl3DDkShadow, 1);
  canvas.FillRect(r, clBtnFace);
  canvas.TextRect(r, "...", font, clBtnText, taCenter);
}

// index must be valid in Rows(). RowRect already takes the scrolling into account, so the rest of
// the function works from r alone.
void PaintRow(TPaintCanvas& canvas, const TPropertyGrid& inspector, int index) {
  const TInspectorRow& row = inspector.Rows()[static_cast<size_t>(index)];
  TRect r = inspector.RowRect(index);
  const TFont& font = inspector.Font();
  // A heading fills the whole width and has neither columns nor a button, so it is finished here.
  if (row.Heading) {
    canvas.FillRect(r, clBtnShadow);
    canvas.TextRect({r.Left + 4, r.Top, r.Right, r.Bottom}, row.Label, font, clBtnHighlight, taLeftJustify);
    return;
  }
  int split = inspector.NameWidth();
  // The two fills leave out the pixel column at split, which the vertical line takes: with a name
  // width of 130 the value side starts at 131. The lines come after the fills, which would
  // otherwise paint over the bottom one.
  canvas.FillRect({r.Left, r.Top, split, r.Bottom}, clBtnFace);
  canvas.FillRect({split + 1, r.Top, r.Right, r.Bottom}, clWindow);
  canvas.HorzLine(r.Left, r.Right, r.Bottom - 1, clBtnShadow);
  canvas.VertLine(split, r.Top, r.Bottom, clBtnShadow);
  // Each level moves the name 10 pixels in: 4 at depth 0, 14 at depth 1, 24 at depth 2.
  int indent = 4 + 10 * row.Depth;
  canvas.TextRect({r.Left + indent, r.Top, split - 2, r.Bottom - 1}, row.Label, font, clBtnText, taLeftJustify);
  // The value text ends before the "..." button where the row has one.
  int valueRight = row.HasDialog ? r.Right - TPropertyGrid::kButtonWidth : r.Right;
  canvas.TextRect({split + 4, r.Top, valueRight - 2, r.Bottom - 1}, row.Value, font,
                  row.ReadOnly ? clGrayText : clNavy, taLeftJustify);
  if (row.HasDialog) PaintDialogButton(canvas, inspector.DialogButtonRect(index), font);
}

void PaintInspector(TPaintCanvas& canvas, const TPropertyGrid& inspector) {
  TRect all{0, 0, inspector.Width(), inspector.Height()};
  canvas.FillRect(all, inspector.Color());
  TRect title{0, 0, inspector.Width(), TPropertyGrid::kTitleHeight};
  canvas.Frame3D(title, clBtnShadow, clBtnHighlight, 1);
  canvas.FillRect(title, clWindow);
  canvas.TextRect({title.Left + 4, title.Top, title.Right - 2, title.Bottom},
                  inspector.Title().empty() ? "(nothing selected)" : inspector.Title(), inspector.Font(),
                  clWindowText, taLeftJustify);
  int count = static_cast<int>(inspector.Rows().size());
  canvas.Save();
  // The last row is drawn as long as its top is inside, so it may reach past the bottom edge; the
  // clip cuts it there. Restore ends the clip before the scroll bar is painted over the rows.
  canvas.ClipRect({0, TPropertyGrid::kTitleHeight, inspector.Width(), inspector.Height()});
  for (int i = inspector.TopRow(); i < count && inspector.RowRect(i).Top < inspector.Height(); ++i)
    PaintRow(canvas, inspector, i);
  canvas.Restore();
  if (inspector.HasScrollBar()) PaintScrollBar(canvas, inspector.ScrollBar(), true);
}

}  // namespace

void RegisterInspectorPainter() {
  // The cast relies on this painter being registered for TPropertyGrid's class.
  RegisterPainter(TPropertyGrid::StaticClass(), [](TPaintCanvas& canvas, const TControl& control) {
    PaintInspector(canvas, static_cast<const TPropertyGrid&>(control));
  });
}

}  // namespace tastora::designer
