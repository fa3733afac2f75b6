// The keyboard and the platform's forms are used together by every host
// application: their headers must not clash.
#include <gtest/gtest.h>

#include "platform/forms/Form.h"
#include "runtime/editor/KeyPropertiesF.h"
#include "runtime/editor/LayoutEditor.h"
#include "runtime/keyboard/Tastora.h"

using namespace tastora;

TEST(Headers, KeyboardOnAForm) {
  TForm form(nullptr);
  auto* keyboard = new TTastora(&form);
  keyboard->SetParent(&form);
  EXPECT_EQ(keyboard->Owner(), &form);
}
