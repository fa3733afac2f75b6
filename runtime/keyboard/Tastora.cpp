#include "tastora/runtime/keyboard/Tastora.h"

namespace tastora {

TTastora::TTastora(TComponent* owner) : TCustomPanel(owner) {
  FShiftState = false;
  FCapsState = false;
  FAltGrState = false;
  FHighlightColor = clRed;
  SetBevelOuter(bvNone);
  SetBevelInner(bvNone);
  SetHeight(80);
  SetWidth(400);
  FKeys = new TKeyCollection();
  CreateControls();
}

TTastora::~TTastora() {
  delete FKeys;
  FKeys = nullptr;
}

void TTastora::SetKeys(TKeyCollection* value) {
  FKeys = value;
  ReCreateControls();
  ResizeKeyboard();
}

void TTastora::SetLinkedControl(TWinControl* value) { FLinkedControl = value == this ? nullptr : value; }

void TTastora::CreateControls() {
  if (FKeys == nullptr) return;
  for (int i = 0; i < FKeys->GetCount(); ++i) {
    auto* control = new TKeyControl(this);
    control->SetInternal(true);
    control->SetParent(this);
    control->OnClick = TASTORA_METHOD(this, TTastora, KeyClick);
    FKeys->GetItem(i)->AssignControl(control);
  }
}

void TTastora::FreeAllControls() {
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

void TTastora::Resize() {
  TCustomPanel::Resize();
  ResizeKeyboard();
}

}  // namespace tastora
