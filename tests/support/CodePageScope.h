#pragma once
// Makes a code page active for one test and restores the one before.

#include <string>

#include "tastora/platform/core/CodePage.h"

namespace tastora::test {

class TCodePageScope {
 public:
  explicit TCodePageScope(const std::string& name) : FOld(AnsiCodePage()) { SetAnsiCodePage(name); }
  ~TCodePageScope() { SetAnsiCodePage(FOld); }
  TCodePageScope(const TCodePageScope&) = delete;
  TCodePageScope& operator=(const TCodePageScope&) = delete;

 private:
  std::string FOld;
};

}  // namespace tastora::test
