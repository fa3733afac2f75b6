#pragma once
// The form the live benchmarks type on: a memo above a keyboard of the
// built-in layout, kWidth x kHeight for the keyboard, the memo focused.

#include <cstdlib>
#include <string>

#include "apps/tastora/SampleLayout.h"
#include "tastora/platform/controls/Memo.h"
#include "tastora/platform/forms/Form.h"
#include "tastora/runtime/keyboard/Tastora.h"
#include "tastora/runtime/keys/Key.h"

namespace tastora::bench {

constexpr int kWidth = 1280;
constexpr int kHeight = 400;
constexpr int kMemoHeight = 100;

struct TTypingForm {
  TTypingForm() {
    Form.SetBounds(20, 20, 100, 100);
    Form.SetClientWidth(kWidth);
    Form.SetClientHeight(kMemoHeight + kHeight);
    Memo = new TMemo(&Form);
    Memo->SetParent(&Form);
    Memo->SetAlign(alTop);
    Memo->SetHeight(kMemoHeight);
    Keyboard = new TTastora(&Form);
    Keyboard->SetParent(&Form);
    Keyboard->SetAlign(alClient);
    BuildSampleLayout(*Keyboard->Keys());
    Keyboard->ReCreateKeys();
    Keyboard->ResizeKeyboard();
    Keyboard->SetLinkedControl(Memo);
    Form.SetActiveControl(Memo);
  }
  // The control of the key with that caption on its normal level.
  TKeyControl& Key(const std::string& caption) {
    for (TKey* key : *Keyboard->Keys())
      if (key->GetKeyCaption(klNormal) == caption) return *key->Control;
    std::abort();
  }
  TForm Form{nullptr};
  TMemo* Memo;
  TTastora* Keyboard;
};

}  // namespace tastora::bench
