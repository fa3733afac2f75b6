// The keyboard's look: its theme, caption scaling and the preview bubble
// of a pressed key. Drawing itself is the painters' (runtime/look).

#include "tastora/runtime/keyboard/Tastora.h"

#include "tastora/platform/forms/Timer.h"
#include "tastora/runtime/look/KeyPreview.h"
#include "tastora/runtime/look/KeyTheme.h"

namespace tastora {

void TTastora::SetTheme(const std::string& value) {
  // Resolved before any member changes, so a lookup that throws leaves the old theme in force. An
  // empty name gives the classic theme, while FTheme stays empty.
  std::shared_ptr<const TKeyTheme> theme = value.empty() ? ShippedKeyTheme("classic") : FindKeyTheme(value);
  FTheme = value;
  FKeyTheme = std::move(theme);
  InvalidateKeys();
}

void TTastora::SetKeyTheme(std::shared_ptr<const TKeyTheme> theme) {
  if (theme == nullptr) theme = ShippedKeyTheme("classic");
  // A theme handed over as an object replaces one chosen by name, so the earlier name must not
  // linger.
  FTheme.clear();
  FKeyTheme = std::move(theme);
  InvalidateKeys();
}

void TTastora::SetCaptionScaling(bool value) {
  if (value == FCaptionScaling) return;
  FCaptionScaling = value;
  InvalidateKeys();
}

void TTastora::SetKeyPreview(bool value) {
  FKeyPreview = value;
  UpdatePreview();
}

const TKeyPreview* TTastora::Preview() const {
  // A hidden bubble is kept for the next press, so a set FPreview alone does not mean that one is
  // showing.
  return FPreview && FPreview->Visible() && FPreview->Key() != nullptr ? FPreview.Get() : nullptr;
}

void TTastora::Flash(TKeyControl* control) {
  if (control == nullptr || FKeyTheme->Classic || FKeyTheme->FlashMs <= 0) return;
  // One key flashes at a time: the key before is repainted while FFlashed still refers to it.
  if (FFlashed) FFlashed->Invalidate();
  FFlashed = control;
  control->Invalidate();
  if (!FFlashTimer) {
    FFlashTimer = std::make_unique<TTimer>(nullptr);
    FFlashTimer->OnTimer = TNotifyEvent(this, &TTastora::EndFlash);
  }
  // Each flash runs its whole length.
  FFlashTimer->SetEnabled(false);
  FFlashTimer->SetInterval(static_cast<uint32_t>(FKeyTheme->FlashMs));
  FFlashTimer->SetEnabled(true);
}

void TTastora::EndFlash(TObject*) {
  // The timer would go on firing; switching it off makes each flash end once.
  FFlashTimer->SetEnabled(false);
  if (FFlashed) FFlashed->Invalidate();
  FFlashed = nullptr;
}

void TTastora::InvalidateKeys() {
  Invalidate();
  for (int i = 0; i < ControlCount(); ++i) Controls(i)->Invalidate();
}

void TTastora::UpdatePreview() {
  TKey* key = nullptr;
  // The newest press wins: with two fingers down the index is 1, the second key. Open alternates
  // suppress the bubble.
  if (FKeyPreview && FKeyTheme->Bubble && FPresses->PressCount() > 0 && FPresses->Popup() == nullptr) key = FPresses->PressedKey(FPresses->PressCount() - 1);
  bool shows = key != nullptr && key->KeyType() == ktNormal && key->Control != nullptr && !key->Control->Caption().empty();
  if (!shows) {
    if (FPreview) FPreview->Hide();
    return;
  }
  if (!FPreview) FPreview = new TKeyPreview(*this);
  FPreview->ShowFor(*key->Control);
}

}  // namespace tastora
