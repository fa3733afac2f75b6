#include "tastora/runtime/editor/KeyGrid.h"

#include "tastora/platform/controls/Shape.h"
#include "tastora/platform/controls/WinControl.h"

namespace tastora {

namespace {
constexpr int kGridWidth = 2000;
constexpr int kGridHeight = 1500;
constexpr int kGridStep = 8;
}  // namespace

void CreateKeyGrid(TWinControl& panel, TColor color) {
  auto addLine = [&](int left, int top, int width, int height) {
    auto* line = new TShape(&panel);
    // Made by the editor itself: never written with a form.
    line->SetInternal(true);
    line->SetShape(stRectangle);
    line->Pen().SetStyle(psSolid);
    line->Pen().SetColor(color);
    line->SetBounds(left, top, width, height);
    // Parent last: the line joins the panel with its final bounds.
    line->SetParent(&panel);
  };
  for (int x = 0; x <= kGridWidth; x += kGridStep) addLine(x, 0, 1, kGridHeight);
  for (int y = 0; y <= kGridHeight; y += kGridStep) addLine(0, y, kGridWidth, 1);
}

}  // namespace tastora
