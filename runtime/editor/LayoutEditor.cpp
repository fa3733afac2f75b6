#include "tastora/runtime/editor/LayoutEditor.h"

#include <cstdlib>

#include "tastora/platform/controls/Shape.h"
#include "tastora/platform/input/Mouse.h"
#include "tastora/runtime/editor/KeyGrid.h"

namespace tastora {

namespace {
// A press that moves this far or less on both axes is still a click.
constexpr int kDragThreshold = 2;
}  // namespace

TTastoraLayoutEditor::TTastoraLayoutEditor(TComponent* owner) : TCustomPanel(owner) {
  FSnapX = 4;
  FSnapY = 4;
  FKeys = new TKeyCollection();
  FGridColor = clSilver;
  FLimitDesignArea = true;
  SetText("");
  FDefaultKeyFont = new TFont();
  FDefaultKeyFont->SetName("MS Sans Serif");
  FDefaultKeyFont->SetSize(8);
  CreateGrid();
  // The keys are worked with the keyboard too.
  SetTabStop(true);
}

TTastoraLayoutEditor::~TTastoraLayoutEditor() {
  delete FKeys;
  FKeys = nullptr;
  delete FDefaultKeyFont;
  FDefaultKeyFont = nullptr;
}

void TTastoraLayoutEditor::Loaded() {
  TCustomPanel::Loaded();
  // A panel read from a form never shows a caption.
  SetText("");
}

void TTastoraLayoutEditor::CreateGrid() { CreateKeyGrid(*this, FGridColor); }

TKeyControl* TTastoraLayoutEditor::CreateKeyControl() {
  auto* control = new TKeyControl(this);
  control->SetInternal(true);
  control->SetParent(this);
  control->OnMouseMove = FBtnMouseMove;
  control->OnMouseDown = FBtnMouseDown;
  control->OnMouseUp = FBtnMouseUp;
  control->OnClick = FBtnClick;
  return control;
}

void TTastoraLayoutEditor::CreateControls() {
  for (int i = 0; i < FKeys->GetCount(); ++i) FKeys->GetItem(i)->AssignControl(CreateKeyControl());
  UpdateFocusFrame();
}

void TTastoraLayoutEditor::DestroyControls() {
  for (int i = 0; i < FKeys->GetCount(); ++i) {
    TKey* key = FKeys->GetItem(i);
    if (key->Control == nullptr) continue;
    key->Control->SetParent(nullptr);
    delete key->Control;
  }
  ForgetPress();
}

void TTastoraLayoutEditor::ForgetPress() {
  // The pressed control may be among those just freed: its release never
  // comes, so the press and any drag end here.
  FMouseDown = false;
  FDragging = false;
}

void TTastoraLayoutEditor::BtnMouseDown(TObject* sender, TMouseButton button, TShiftState shift, int x, int y) {
  if (button == mbLeft) {
    FMouseDown = true;
    FDownX = x;
    FDownY = y;
    // A drag whose release missed its key got no click to end it; a new
    // press starts afresh, so that its click is reported.
    FDragging = false;
    return;
  }
  if (OnKeyRightClicked) OnKeyRightClicked.Raise(As<TKeyControl>(sender)->Key);
}

void TTastoraLayoutEditor::BtnMouseMove(TObject* sender, TShiftState shift, int x, int y) {
  if (FMouseDown && (std::abs(x - FDownX) > kDragThreshold || std::abs(y - FDownY) > kDragThreshold))
    FDragging = true;
  // Only a held button drags: after a release away from the key, the mouse
  // passing over key controls leaves them where they are.
  if (!FDragging || !FMouseDown) return;
  // The event's coordinates are relative to the control that moves with
  // the cursor, so the cursor itself gives the position.
  DragKeyTo(As<TKeyControl>(sender), ScreenToClient(Mouse.CursorPos()));
}

void TTastoraLayoutEditor::DragKeyTo(TKeyControl* control, TPoint p) {
  TKey* key = control->Key;
  // C++ integer division truncates toward zero, also for the negative
  // positions of a cursor left of or above the panel.
  key->SetLeft(((p.x / FSnapX) * FSnapX - control->Width() / 2) / kPixelsPerUnit);
  key->SetTop(((p.y / FSnapY) * FSnapY - control->Height() / 2) / kPixelsPerUnit);
  if (!FLimitDesignArea) return UpdateFocusFrame();
  // Each test looks at the cursor, not at the position just computed; for
  // a key larger than the client area the far edge wins.
  int hw = 2 * key->Width();
  int hh = 2 * key->Height();
  if (p.x < hw) key->SetLeft(0);
  if (p.x > ClientWidth() - hw) key->SetLeft((ClientWidth() - 2 * hw) / kPixelsPerUnit);
  if (p.y < hh) key->SetTop(0);
  if (p.y > ClientHeight() - hh) key->SetTop((ClientHeight() - 2 * hh) / kPixelsPerUnit);
  UpdateFocusFrame();
}

void TTastoraLayoutEditor::BtnMouseUp(TObject* sender, TMouseButton button, TShiftState shift, int x, int y) {
  if (button == mbLeft) FMouseDown = false;
}

void TTastoraLayoutEditor::BtnClick(TObject* sender) {
  if (FDragging) {
    // The click that the platform raises at the end of a drag.
    FDragging = false;
    return;
  }
  TKey* key = As<TKeyControl>(sender)->Key;
  SetCurrentKey(key);
  if (OnKeyClicked) OnKeyClicked.Raise(key);
}

}  // namespace tastora
