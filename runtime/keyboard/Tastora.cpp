#include "tastora/runtime/keyboard/Tastora.h"

#include "tastora/platform/forms/Timer.h"
#include "tastora/platform/input/Mouse.h"
#include "tastora/runtime/look/KeyTheme.h"

namespace tastora {

TTastora::TTastora(TComponent* owner)
    : TCustomPanel(owner),
      FPresses(std::make_unique<TPressTracker>(*this)),
      FScanner(std::make_unique<TKeyScanner>(*this)),
      FDwell(std::make_unique<TDwellClicker>(*this)) {
  FShiftState = false;
  FCapsState = false;
  FAltGrState = false;
  FHighlightColor = clRed;
  FKeyTheme = ShippedKeyTheme("classic");
  SetBevelOuter(bvNone);
  SetBevelInner(bvNone);
  SetHeight(80);
  SetWidth(400);
  FKeys = new TKeyCollection();
  CreateControls();
}

TTastora::~TTastora() {
  DropPage();
  delete FKeys;
  FKeys = nullptr;
}

void TTastora::SetKeys(TKeyCollection* value) {
  FreeAllControls();
  if (value != FKeys) {
    DropPage();
  } else if (FHomeKeys != nullptr) {
    // The page's keys become the keyboard's own.
    delete FHomeKeys;
    FHomeKeys = nullptr;
    FPage.clear();
  }
  FLayoutFileName.clear();
  FKeys = value;
  ReCreateControls();
  ResizeKeyboard();
}

void TTastora::SetLinkedControl(TWinControl* value) {
  FLinkedControl = value == this ? nullptr : value;
  FWatchers.Notify();
}

void TTastora::CreateControls() {
  if (FKeys == nullptr) return;
  // Bound once: every key control shares the four handlers.
  const TNotifyEvent click = TASTORA_METHOD(this, TTastora, KeyClick);
  const TMouseEvent down = TASTORA_METHOD(this, TTastora, KeyMouseDown);
  const TMouseMoveEvent move = TASTORA_METHOD(this, TTastora, KeyMouseMove);
  const TMouseEvent up = TASTORA_METHOD(this, TTastora, KeyMouseUp);
  for (int i = 0; i < FKeys->GetCount(); ++i) {
    auto* control = new TKeyControl(this);
    control->SetInternal(true);
    control->SetParent(this);
    control->OnClick = click;
    control->OnMouseDown = down;
    control->OnMouseMove = move;
    control->OnMouseUp = up;
    FKeys->GetItem(i)->AssignControl(control);
  }
  if (FScanner) FScanner->KeysChanged();
  if (FDwell) FDwell->Reset();
}

void TTastora::FreeAllControls() {
  // A key held while its control goes types nothing more.
  FPresses->CancelAll();
  // Every key control leaves the owned components, the others stay in
  // their order. One pass, then the frees from the last control, which the
  // child list finds at its end.
  std::vector<TComponent*> controls = ExtractComponents([](TComponent* c) { return Is<TKeyControl>(c); });
  for (auto it = controls.rbegin(); it != controls.rend(); ++it) delete *it;
}

void TTastora::ReCreateControls() {
  FreeAllControls();
  CreateControls();
}

void TTastora::ReCreateKeys() { ReCreateControls(); }

void TTastora::Loaded() {
  TCustomPanel::Loaded();
  SetText("");
  // A form read into a keyboard that already shows keys adds keys to the
  // ones there: every key gets one new control, none a second one.
  ReCreateControls();
  ResizeKeyboard();
}

void TTastora::KeyMouseDown(TObject* sender, TMouseButton button, TShiftState, int, int) {
  if (FScanMode != smNone) {
    // The whole keyboard is the switch: the key under the press types
    // nothing of its own.
    FSwitchPressed = As<TKeyControl>(sender);
    PressSwitch(button == mbLeft ? swSelect : swMove);
    return;
  }
  if (button != mbLeft) return;
  if (auto* control = As<TKeyControl>(sender)) FPresses->Press(DispatchedPointer(), *control);
  UpdatePreview();
}

void TTastora::KeyMouseMove(TObject* sender, TShiftState shift, int x, int y) {
  if (FDwellClicking && !shift.Contains(ssLeft)) FDwell->Hover(As<TKeyControl>(sender));
  if (auto* control = As<TKeyControl>(sender)) FPresses->Move(DispatchedPointer(), control->ClientToScreen({x, y}));
  UpdatePreview();
}

void TTastora::KeyMouseUp(TObject* sender, TMouseButton button, TShiftState, int x, int y) {
  if (button != mbLeft) return;
  if (auto* control = As<TKeyControl>(sender)) FPresses->Release(DispatchedPointer(), control->ClientToScreen({x, y}));
  UpdatePreview();
}

void TTastora::Resize() {
  TCustomPanel::Resize();
  ResizeKeyboard();
}

}  // namespace tastora
