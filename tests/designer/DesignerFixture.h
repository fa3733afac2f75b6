#pragma once
// A designer host with a palette of its own: the keyboard on "Touch
// Screen" and a few standard controls on "Standard", registered as a
// package would, and taken off again after each test.

#include <gtest/gtest.h>

#include <memory>

#include "apps/tastora-designer/DesignerHost.h"
#include "apps/tastora-designer/HostPainters.h"
#include "tastora/platform/controls/Button.h"
#include "tastora/platform/controls/Edit.h"
#include "tastora/platform/designtime/Palette.h"
#include "tastora/runtime/keyboard/Tastora.h"

namespace tastora::test {

class DesignerFixture : public ::testing::Test {
 protected:
  void SetUp() override {
    designer::RegisterHostPainters();
    RegisterComponents("Touch Screen", {ClassOf<TTastora>()});
    RegisterComponents("Standard", {ClassOf<TButton>(), ClassOf<TEdit>()});
    host = std::make_unique<designer::TDesignerHost>();
    host->Designer().New();
  }
  void TearDown() override {
    host.reset();
    for (const TClassInfo* cls : {&TTastora::StaticClass(), &TButton::StaticClass(), &TEdit::StaticClass()})
      Palette().Remove(*cls);
  }

  designer::TFormDesigner& Designer() { return host->Designer(); }
  TCustomForm& Form() { return *host->Designer().Form(); }
  std::string Value(const std::string& path) { return host->FindEditor(path)->GetValue(); }

  std::unique_ptr<designer::TDesignerHost> host;
};

}  // namespace tastora::test
