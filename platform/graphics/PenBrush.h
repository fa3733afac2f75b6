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
  /// A black solid pen one pixel wide.
  TPen() = default;
  /// The same pen as a part of owner (a shape's own), whose PartChanged
  /// hears of every change.
  explicit TPen(TPersistent* owner) : FOwner(owner) {}
  void Assign(const TPersistent* source) override;
  TColor Color() const { return FColor; }
  void SetColor(TColor value);
  TPenStyle Style() const { return FStyle; }
  void SetStyle(TPenStyle value);
  int Width() const { return FWidth; }
  void SetWidth(int value);
  TNotifyEvent OnChange;

 private:
  void Changed() {
    if (FOwner != nullptr) FOwner->PartChanged(this);
    OnChange.Raise(this);
  }
  TPersistent* FOwner = nullptr;
  TColor FColor = clBlack;
  TPenStyle FStyle = psSolid;
  int FWidth = 1;
};

/// How a shape fills its inside: colour and fill pattern.
class TBrush : public TPersistent {
  TASTORA_CLASS(TBrush, TPersistent)
 public:
  /// A white solid brush.
  TBrush() = default;
  /// The same brush as a part of owner (a shape's own), whose PartChanged
  /// hears of every change.
  explicit TBrush(TPersistent* owner) : FOwner(owner) {}
  void Assign(const TPersistent* source) override;
  TColor Color() const { return FColor; }
  void SetColor(TColor value);
  TBrushStyle Style() const { return FStyle; }
  void SetStyle(TBrushStyle value);
  TNotifyEvent OnChange;

 private:
  void Changed() {
    if (FOwner != nullptr) FOwner->PartChanged(this);
    OnChange.Raise(this);
  }
  TPersistent* FOwner = nullptr;
  TColor FColor = clWhite;
  TBrushStyle FStyle = bsSolid;
};

}  // namespace tastora

TASTORA_API_END
