// The operations that applications call on the layout editor panel.

#include "platform/controls/Shape.h"
#include "platform/core/Exceptions.h"
#include "platform/core/SysUtils.h"
#include "runtime/editor/LayoutEditor.h"
#include "runtime/resources/RunStrings.h"

namespace tastora {

void TTastoraLayoutEditor::NewKey() {
  auto* key = new TKey(ktNormal);
  key->SetTop(0);
  key->SetLeft(0);
  key->SetWidth(kStandardKeyUnits);
  key->SetHeight(kStandardKeyUnits);
  key->Font().Assign(*FDefaultKeyFont);
  FKeys->AddKey(key);
  key->AssignControl(CreateKeyControl());
}

void TTastoraLayoutEditor::DeleteKey(TKey* key) {
  TKeyControl* control = key->Control;
  FKeys->DeleteAndFreeKey(key);
  delete control;
}

void TTastoraLayoutEditor::ClearAll() {
  DestroyControls();
  FKeys->DeleteAllKeys();
}

template <class Refused, class Move>
void TTastoraLayoutEditor::MoveKeys(int delta, Refused refused, Move move) {
  if (delta < 1) throw Exception(Format(strings::SInvalidDelta, delta));
  if (FLimitDesignArea)
    for (TKey* key : *FKeys)
      if (refused(key)) return;
  for (TKey* key : *FKeys) move(key);
}

void TTastoraLayoutEditor::MoveKeysUp(int delta) {
  MoveKeys(
      delta, [&](TKey* k) { return k->Top() < delta; }, [&](TKey* k) { k->SetTop(k->Top() - delta); });
}

void TTastoraLayoutEditor::MoveKeysDown(int delta) {
  int bottom = ClientHeight() / kPixelsPerUnit;
  MoveKeys(
      delta, [&](TKey* k) { return k->Top() + k->Height() + delta > bottom; },
      [&](TKey* k) { k->SetTop(k->Top() + delta); });
}

void TTastoraLayoutEditor::MoveKeysLeft(int delta) {
  MoveKeys(
      delta, [&](TKey* k) { return k->Left() < delta; }, [&](TKey* k) { k->SetLeft(k->Left() - delta); });
}

void TTastoraLayoutEditor::MoveKeysRight(int delta) {
  int right = ClientWidth() / kPixelsPerUnit;
  MoveKeys(
      delta, [&](TKey* k) { return k->Left() + k->Width() + delta > right; },
      [&](TKey* k) { k->SetLeft(k->Left() + delta); });
}

void TTastoraLayoutEditor::SetGridColor(TColor value) {
  FGridColor = value;
  for (int i = 0; i < ControlCount(); ++i) {
    TControl* child = Controls(i);
    if (Is<TShape>(child)) static_cast<TShape*>(child)->Pen().SetColor(FGridColor);
  }
}

void TTastoraLayoutEditor::SetDefaultFont(const TFont& value) { FDefaultKeyFont->Assign(value); }

void TTastoraLayoutEditor::SetKeyFont(const TFont& font) {
  FDefaultKeyFont->Assign(font);
  for (TKey* key : *FKeys) {
    key->Font().Assign(*FDefaultKeyFont);
    key->UpdateControl();
  }
}

}  // namespace tastora
