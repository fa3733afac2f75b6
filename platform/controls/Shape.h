#pragma once

#include "tastora/platform/controls/Control.h"
#include "tastora/platform/core/Export.h"
#include "tastora/platform/graphics/PenBrush.h"

TASTORA_API_BEGIN

namespace tastora {

enum TShapeType : uint8_t { stRectangle, stSquare, stRoundRect, stRoundSquare, stEllipse, stCircle };

/// A rectangle, rounded rectangle or ellipse drawn with a pen and a brush.
class TShape : public TGraphicControl {
  TASTORA_CLASS(TShape, TGraphicControl)
 public:
  /// 65 x 65 pixels, a black pen and a white brush.
  explicit TShape(TComponent* owner);

  TShapeType Shape() const { return FShape; }
  void SetShape(TShapeType value);
  TPen& Pen() { return FPen; }
  const TPen& Pen() const { return FPen; }
  TBrush& Brush() { return FBrush; }
  const TBrush& Brush() const { return FBrush; }

 protected:
  /// The pen or the brush changed: the shape draws again.
  void PartChanged(TPersistent* part) override {
    if (part == &FPen || part == &FBrush) Invalidate();
    else TGraphicControl::PartChanged(part);
  }

 private:

  TShapeType FShape = stRectangle;
  // Held by value: a grid of hundreds of shapes is built in one go.
  TPen FPen{this};
  TBrush FBrush{this};
};

}  // namespace tastora

TASTORA_API_END
