#pragma once

#include "tastora/platform/controls/Control.h"
#include "tastora/platform/core/Export.h"

TASTORA_API_BEGIN

namespace tastora {

enum TDialogIconKind : uint8_t { diNone, diWarning, diError, diInformation, diQuestion };

/// The 32 x 32 picture at the left of a message box that says what kind of
/// message it is: a warning triangle, an error circle with a cross, an
/// information "i" or a question mark.
class TDialogIcon : public TGraphicControl {
  TASTORA_CLASS(TDialogIcon, TGraphicControl)
 public:
  /// 32 x 32 pixels, no picture.
  explicit TDialogIcon(TComponent* owner);

  TDialogIconKind Kind() const { return FKind; }
  void SetKind(TDialogIconKind value);

 private:
  TDialogIconKind FKind = diNone;
};

}  // namespace tastora

TASTORA_API_END
