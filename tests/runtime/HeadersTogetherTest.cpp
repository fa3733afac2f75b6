// The keyboard and the platform's forms are used together by every host
// application: their headers must not clash.
#include <gtest/gtest.h>

#include "tastora/platform/forms/Form.h"
#include "tastora/runtime/editor/KeyPropertiesF.h"
#include "tastora/runtime/editor/LayoutEditor.h"
#include "tastora/runtime/keyboard/Tastora.h"

using namespace tastora;

TEST(Headers, KeyboardOnAForm) {
  TForm form(nullptr);
  auto* keyboard = new TTastora(&form);
  keyboard->SetParent(&form);
  EXPECT_EQ(keyboard->Owner(), &form);
}
