#pragma once
// TPen and TBrush: how shapes draw their outline and fill.

#include "tastora/platform/core/Component.h"
#include "tastora/platform/core/Export.h"
#include "tastora/platform/graphics/Font.h"

TASTORA_API_BEGIN

namespace tastora {

enum TPenStyle : uint8_t { psSolid, psDash, psDot, psDashDot, psDashDotDot, psClear, psInsideFrame };
enum TBrushStyle : uint8_t { bsSolid, bsClear, bsHorizontal, bsVertical, bsFDiagonal, bsBDiagonal, bsCross, bsDiagCross };

/// How a shape draws its outline: colour, line style and width.
class TPen : public TPersistent {
  TASTORA_CLASS(TPen, TPersistent)
 public:
  void Assign(const TPersistent* source) override;
  TColor Color() const { return FColor; }
  void SetColor(TColor value);
  TPenStyle Style() const { return FStyle; }
  void SetStyle(TPenStyle value);
  int Width() const { return FWidth; }
  void SetWidth(int value);
  TNotifyEvent OnChange;

 private:
  void Changed() { OnChange.Raise(this); }
  TColor FColor = clBlack;
  TPenStyle FStyle = psSolid;
  int FWidth = 1;
};

/// How a shape fills its inside: colour and fill pattern.
class TBrush : public TPersistent {
  TASTORA_CLASS(TBrush, TPersistent)
 public:
  void Assign(const TPersistent* source) override;
  TColor Color() const { return FColor; }
  void SetColor(TColor value);
  TBrushStyle Style() const { return FStyle; }
  void SetStyle(TBrushStyle value);
  TNotifyEvent OnChange;

 private:
  void Changed() { OnChange.Raise(this); }
  TColor FColor = clWhite;
  TBrushStyle FStyle = bsSolid;
};

}  // namespace tastora

TASTORA_API_END
