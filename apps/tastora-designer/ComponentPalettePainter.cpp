// The palette: page tabs, the active one raised and joined to the button
// row, and the flat buttons of its classes, the armed one pressed. A class
// without a palette bitmap shows its name without the leading T.

#include "apps/tastora-designer/ComponentPalette.h"
#include "apps/tastora-designer/HostPainters.h"
#include "tastora/platform/graphics/Bitmap.h"
#include "tastora/platform/render/PainterRegistry.h"

namespace tastora::designer {

namespace {

// Centres the bitmap: one 24 pixels wide in a 28 pixel button starts 2 pixels in. Going pixel by
// pixel lets the button's face show through wherever the bitmap is transparent, so the button has
// to be painted first.
void PaintGlyph(TPaintCanvas& canvas, const TBitmap& glyph, const TRect& r) {
  int left = r.Left + (r.Width() - glyph.Width()) / 2;
  int top = r.Top + (r.Height() - glyph.Height()) / 2;
  for (int y = 0; y < glyph.Height(); ++y)
    for (int x = 0; x < glyph.Width(); ++x)
      if (!glyph.IsTransparentPixel(x, y))
        canvas.FillRect({left + x, top + y, left + x + 1, top + y + 1}, glyph.Pixel(x, y));
}

// Swapping the two edge colours makes the button look sunken, and the lighter face sets it apart
// from its neighbours.
void PaintButton(TPaintCanvas& canvas, TRect r, bool down) {
  if (down) {
    canvas.Frame3D(r, clBtnShadow, clBtnHighlight, 1);
    canvas.FillRect(r, clBtnHighlight);
  } else {
    canvas.Frame3D(r, clBtnHighlight, clBtnShadow, 1);
    canvas.FillRect(r, clBtnFace);
  }
}

// The arrow of the pointer button.
void PaintPointer(TPaintCanvas& canvas, const TRect& r) {
  // The arrow runs from row 6 to row 22 of the 28 pixel button, which leaves 6 rows free above and
  // below. Its head widens from 1 pixel in row 0 to 6 pixels in row 8.
  int x = r.Left + 10;
  int y = r.Top + 6;
  for (int i = 0; i < 12; ++i) canvas.FillRect({x, y + i, x + 1 + (i < 9 ? i * 2 / 3 : 8 - i), y + i + 1}, clBlack);
  canvas.FillRect({x + 4, y + 11, x + 6, y + 16}, clBlack);
}

// Paints from back to front: background, sheet, tabs, buttons. The tabs must follow the sheet's
// frame because they reach over its top row: the sheet starts at 20 and a tab ends at 21.
void PaintPalette(TPaintCanvas& canvas, const TComponentPalette& palette) {
  TRect all{0, 0, palette.Width(), palette.Height()};
  canvas.FillRect(all, palette.Color());
  const auto& tabs = palette.Tabs();
  TRect sheet{0, TComponentPalette::kTabHeight, palette.Width(), palette.Height()};
  canvas.Frame3D(sheet, clBtnHighlight, clBtnShadow, 1);
  for (int i = 0; i < static_cast<int>(tabs.size()); ++i) {
    TRect tab = palette.TabRect(i);
    bool active = i == palette.ActiveTab();
    // The other tabs start 2 pixels lower, so the active one stands out above them.
    if (!active) tab.Top += 2;
    TRect face = tab;
    canvas.HorzLine(face.Left, face.Right, face.Top, clBtnHighlight);
    canvas.VertLine(face.Left, face.Top, face.Bottom, clBtnHighlight);
    canvas.VertLine(face.Right - 1, face.Top, face.Bottom, clBtnShadow);
    canvas.FillRect({face.Left + 1, face.Top + 1, face.Right - 1, face.Bottom + (active ? 1 : 0)}, clBtnFace);
    canvas.TextRect({face.Left, face.Top, face.Right, face.Bottom}, tabs[static_cast<size_t>(i)].Name, palette.Font(),
                    clBtnText, taCenter);
  }
  TRect pointer = palette.PointerRect();
  PaintButton(canvas, pointer, palette.Armed().empty());
  PaintPointer(canvas, pointer);
  // With no tabs ActiveTab has nothing to point at; the pointer button is already painted by then.
  if (tabs.empty()) return;
  const TPaletteTab& tab = tabs[static_cast<size_t>(palette.ActiveTab())];
  for (int i = 0; i < static_cast<int>(tab.Buttons.size()); ++i) {
    const TPaletteButton& button = tab.Buttons[static_cast<size_t>(i)];
    TRect r = palette.ButtonRect(i);
    // Compared by class name, so a class armed on one page shows no pressed button while another
    // page is open, unless it stands there too.
    PaintButton(canvas, r, button.ClassName == palette.Armed());
    if (button.Glyph != nullptr) {
      PaintGlyph(canvas, *button.Glyph, r);
    } else {
      // Skips the first letter and keeps up to three more: "TEdit" shows as "Edi". A name of one
      // letter is shown whole.
      std::string name = button.ClassName.size() > 1 ? button.ClassName.substr(1, 3) : button.ClassName;
      canvas.TextRect(r, name, palette.Font(), clBtnText, taCenter);
    }
  }
}

}  // namespace

void RegisterPalettePainter() {
  // The cast holds because the painter is registered for the palette's own class.
  RegisterPainter(TComponentPalette::StaticClass(), [](TPaintCanvas& canvas, const TControl& control) {
    PaintPalette(canvas, static_cast<const TComponentPalette&>(control));
  });
}

}  // namespace tastora::designer
