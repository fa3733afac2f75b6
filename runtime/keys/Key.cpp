#include "runtime/keys/Key.h"

#include "runtime/keys/KeyControl.h"

namespace tastora {

TKey::TKey(TKeyType aKeyType) : FKeyType(aKeyType), FFont(std::make_unique<TFont>()) {}

TKey::~TKey() = default;

void TKey::SetKeyType(TKeyType value) {
  FKeyType = value;
  if (value != ktNormal)
    for (auto& v : FValues) v.clear();
}

void TKey::SetTop(int value) {
  FTop = value;
  if (Control != nullptr) Control->SetTop(value * kPixelsPerUnit);
}

void TKey::SetLeft(int value) {
  FLeft = value;
  if (Control != nullptr) Control->SetLeft(value * kPixelsPerUnit);
}

void TKey::SetWidth(TKeyWidth value) {
  FWidth = value;
  if (Control != nullptr) Control->SetWidth(value * kPixelsPerUnit);
}

void TKey::SetHeight(TKeyHeight value) {
  FHeight = value;
  if (Control != nullptr) Control->SetHeight(value * kPixelsPerUnit);
}

void TKey::SetVisible(bool value) {
  FVisible = value;
  if (Control != nullptr) Control->SetVisible(value);
}

void TKey::SetEnabled(bool value) {
  FEnabled = value;
  if (Control != nullptr) Control->SetEnabled(value);
}

void TKey::SetFont(const TFont& value) {
  FFont->Assign(value);
  if (Control != nullptr) Control->Font().Assign(value);
}

void TKey::AssignControl(TKeyControl* aControl) {
  Control = aControl;
  aControl->Key = this;
  aControl->SetTop(FTop * kPixelsPerUnit);
  aControl->SetLeft(FLeft * kPixelsPerUnit);
  aControl->SetWidth(FWidth * kPixelsPerUnit);
  aControl->SetHeight(FHeight * kPixelsPerUnit);
  aControl->SetEnabled(FEnabled);
  aControl->SetVisible(FVisible);
  aControl->Font().Assign(*FFont);
  aControl->SetText(FCaptions[klNormal]);
}

void TKey::UpdateControl() {
  if (Control == nullptr) return;
  Control->SetTop(FTop * kPixelsPerUnit);
  Control->SetLeft(FLeft * kPixelsPerUnit);
  Control->SetWidth(FWidth * kPixelsPerUnit);
  Control->SetHeight(FHeight * kPixelsPerUnit);
  Control->SetEnabled(FEnabled);
  Control->SetVisible(FVisible);
  Control->SetText(FCaptions[klNormal]);
  Control->Font().Assign(*FFont);
}

}  // namespace tastora
