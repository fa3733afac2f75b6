// The README's first application draws its form into form.png; at the size
// it gives the form, every key's caption fits its key, so that the picture
// reads (at the form's default size "Backspace" showed as "ckspa").

#include <gtest/gtest.h>

#include <cstdlib>
#include <regex>
#include <string>

#include "support/TempDir.h"
#include "tastora/platform/controls/Edit.h"
#include "tastora/platform/controls/NewControl.h"
#include "tastora/platform/forms/Form.h"
#include "tastora/platform/graphics/TextExtent.h"
#include "tastora/runtime/RunClasses.h"
#include "tastora/runtime/keys/Key.h"
#include "tastora/runtime/keys/KeyControl.h"
#include "tastora/runtime/layouts/ShippedLayouts.h"

namespace tastora::test {
namespace {

// The room a key leaves its caption: its width but the button's edges.
constexpr int kCaptionEdges = 2 * 2;

// The C++ block of the README's section "A first application".
std::string FirstApplication() {
  const std::string readme = ReadFileBytes(std::string(std::getenv("TASTORA_SOURCE_DIR")) + "/README.md");
  size_t section = readme.find("\n## A first application");
  size_t start = readme.find("```cpp\n", section);
  size_t end = readme.find("\n```", start + 7);
  if (section == std::string::npos || start == std::string::npos || end == std::string::npos) return {};
  return readme.substr(start + 7, end - start - 7);
}

TEST(ReadmeForm, EveryCaptionFitsItsKeyAtTheFormsSize) {
  const std::string program = FirstApplication();
  ASSERT_FALSE(program.empty()) << "no C++ block in the README's first application";
  ASSERT_NE(program.find("LoadShippedLayout(*keyboard, \"de-qwertz\")"), std::string::npos);
  RegisterRunClasses();
  TForm form(nullptr);
  std::smatch size;
  if (std::regex_search(program, size, std::regex(R"(form\.SetBounds\((\d+), (\d+), (\d+), (\d+)\))")))
    form.SetBounds(std::stoi(size[1]), std::stoi(size[2]), std::stoi(size[3]), std::stoi(size[4]));
  NewControl<TEdit>(form, alTop);
  auto* keyboard = NewControl<TTastora>(form, alClient);
  LoadShippedLayout(*keyboard, "de-qwertz");
  form.Show();
  std::string clipped;
  for (TKey* key : *keyboard->Keys()) {
    if (key->Control == nullptr || !key->Visible()) continue;
    const TKeyControl& control = *key->Control;
    const int room = control.Width() - kCaptionEdges;
    if (TextExtent(control.Font(), control.Caption()).Width > room) clipped += " '" + control.Caption() + "'";
  }
  EXPECT_EQ(clipped, "") << "captions wider than their keys at " << form.Width() << " x " << form.Height();
}

}  // namespace
}  // namespace tastora::test
