#pragma once
// Sets an environment variable for one test and puts the old value back.

#include <cstdlib>
#include <string>

namespace tastora::test {

class TEnvScope {
 public:
  TEnvScope(const char* name, const char* value) : FName(name) {
    const char* old = std::getenv(name);
    FHad = old != nullptr;
    if (FHad) FOld = old;
    if (value != nullptr) setenv(name, value, 1);
    else unsetenv(name);
  }
  ~TEnvScope() {
    if (FHad) setenv(FName, FOld.c_str(), 1);
    else unsetenv(FName);
  }

 private:
  const char* FName;
  bool FHad = false;
  std::string FOld;
};

}  // namespace tastora::test
