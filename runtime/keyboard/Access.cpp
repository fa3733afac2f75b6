// The keyboard's access for users who cannot tap precisely: switch
// scanning and dwell clicking (slow and bounce keys are the presses').

#include "tastora/runtime/keyboard/Tastora.h"


#include "tastora/platform/forms/Form.h"

namespace tastora {

void TTastora::SetScanMode(TScanMode value) {
  if (value == FScanMode) return;
  FScanner->Stop();
  FScanMode = value;
}

bool TTastora::ScanKeyDown(uint16_t key) {
  if (FScanMode == smNone || (key != FScanSelectKey && key != FScanMoveKey)) return false;
  bool moves = FScanMode == smStep && key == FScanMoveKey && key != FScanSelectKey;
  FScanner->Switch(moves ? swMove : swSelect);
  return true;
}

void TTastora::SetDwellClicking(bool value) {
  FDwellClicking = value;
  FDwell->Reset();
}

void TTastora::MouseDown(TMouseButton button, TShiftState shift, int x, int y) {
  TCustomPanel::MouseDown(button, shift, x, y);
  if (FScanMode != smNone) PressSwitch(button == mbLeft ? swSelect : swMove);
}

void TTastora::PressSwitch(TScanSwitch which) {
  TCustomForm* form = GetParentForm(this);
  if (form != nullptr && ScanSettings().Mode != smNone &&
      (form->Scanner().Scanning() || form->Scanner().Home() == this)) {
    form->Scanner().Switch(which);
    return;
  }
  FScanner->Switch(which);
}

void TTastora::MouseMove(TShiftState shift, int x, int y) {
  TCustomPanel::MouseMove(shift, x, y);
  // Between the keys the pointer rests on none.
  if (FDwellClicking && !shift.Contains(ssLeft)) FDwell->Hover(nullptr);
}

}  // namespace tastora
