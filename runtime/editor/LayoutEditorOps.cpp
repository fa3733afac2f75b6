// The operations that applications call on the layout editor panel.

#include <climits>
#include <cstdint>

#include "tastora/platform/controls/Shape.h"
#include "tastora/platform/core/Exceptions.h"
#include "tastora/platform/core/SysUtils.h"
#include "tastora/runtime/editor/LayoutEditor.h"
#include "tastora/runtime/resources/RunStrings.h"

namespace tastora {

// Changes the key collection together with the controls that show it: a key gets its control when
// it is made and loses it when it is freed. The four Move methods pass their own limit and new
// position to MoveKeys, which does the checking and the moving. Operations that add, free or move
// keys end with UpdateFocusFrame, since the current key or its place may have changed.
void TTastoraLayoutEditor::NewKey() {
  auto* key = new TKey(ktNormal);
  key->SetTop(0);
  key->SetLeft(0);
  key->SetWidth(kStandardKeyUnits);
  key->SetHeight(kStandardKeyUnits);
  key->Font().Assign(*FDefaultKeyFont);
  FKeys->AddKey(key);
  key->AssignControl(CreateKeyControl());
  UpdateFocusFrame();
}

void TTastoraLayoutEditor::DeleteKey(TKey* key) {
  // Read before the key is freed, because the pointer to the control goes with it.
  TKeyControl* control = key->Control;
  FKeys->DeleteAndFreeKey(key);
  if (control != nullptr) ForgetPress();
  delete control;
  UpdateFocusFrame();
}

void TTastoraLayoutEditor::ClearAll() {
  // The controls go first: DestroyControls reaches them through the keys, which the next call
  // frees.
  DestroyControls();
  FKeys->DeleteAllKeys();
  UpdateFocusFrame();
}

namespace {

// Keys loaded from a file may stand anywhere in the 32-bit range: the
// limits are tested, and new positions computed, without overflow.
bool OutOfIntRange(int64_t v) { return v < INT32_MIN || v > INT32_MAX; }

}  // namespace

// Two passes make a move all or nothing: the first only tests, so one key that may not go ends the
// call before any has moved. With FLimitDesignArea off, just the 32-bit range can refuse.
template <class Refused, class NewPosition, class Set>
void TTastoraLayoutEditor::MoveKeys(int delta, Refused refused, NewPosition newPosition, Set set) {
  if (delta < 1) throw Exception(Format(strings::SInvalidDelta, delta));
  for (TKey* key : *FKeys) {
    // A move that no 32-bit position can hold is refused as a whole, like
    // one beyond the design area.
    if ((FLimitDesignArea && refused(key)) || OutOfIntRange(newPosition(key))) return;
  }
  // The first pass has shown that each new position fits, so the cast loses nothing.
  for (TKey* key : *FKeys) set(key, static_cast<int>(newPosition(key)));
  UpdateFocusFrame();
}

void TTastoraLayoutEditor::MoveKeysUp(int delta) {
  MoveKeys(
      delta, [&](TKey* k) { return k->Top() < delta; }, [&](TKey* k) { return int64_t{k->Top()} - delta; },
      [](TKey* k, int top) { k->SetTop(top); });
}

void TTastoraLayoutEditor::MoveKeysDown(int delta) {
  // Whole units only: at 4 pixels a unit, a client height of 303 gives 75. A key at top 60 with
  // height 10 may move down 5, to end exactly at 75, but not 6.
  int64_t bottom = ClientHeight() / kPixelsPerUnit;
  MoveKeys(
      delta, [&](TKey* k) { return int64_t{k->Top()} + k->Height() + delta > bottom; },
      [&](TKey* k) { return int64_t{k->Top()} + delta; }, [](TKey* k, int top) { k->SetTop(top); });
}

void TTastoraLayoutEditor::MoveKeysLeft(int delta) {
  MoveKeys(
      delta, [&](TKey* k) { return k->Left() < delta; }, [&](TKey* k) { return int64_t{k->Left()} - delta; },
      [](TKey* k, int left) { k->SetLeft(left); });
}

void TTastoraLayoutEditor::MoveKeysRight(int delta) {
  int64_t right = ClientWidth() / kPixelsPerUnit;
  MoveKeys(
      delta, [&](TKey* k) { return int64_t{k->Left()} + k->Width() + delta > right; },
      [&](TKey* k) { return int64_t{k->Left()} + delta; }, [](TKey* k, int left) { k->SetLeft(left); });
}

void TTastoraLayoutEditor::SetGridColor(TColor value) {
  FGridColor = value;
  for (int i = 0; i < ControlCount(); ++i) {
    TControl* child = Controls(i);
    if (Is<TShape>(child)) static_cast<TShape*>(child)->Pen().SetColor(FGridColor);
  }
}

void TTastoraLayoutEditor::SetKeyLook(std::shared_ptr<const TKeyTheme> theme, bool captionScaling) {
  FKeyTheme = std::move(theme);
  FCaptionScaling = captionScaling;
  Invalidate();
  for (int i = 0; i < ControlCount(); ++i) Controls(i)->Invalidate();
}

void TTastoraLayoutEditor::SetDefaultFont(const TFont& value) { FDefaultKeyFont->Assign(value); }

void TTastoraLayoutEditor::SetKeyFont(const TFont& font) {
  // NewKey copies this font, so keys made later match the ones changed here.
  FDefaultKeyFont->Assign(font);
  for (TKey* key : *FKeys) {
    key->Font().Assign(*FDefaultKeyFont);
    key->UpdateControl();
  }
}

}  // namespace tastora
