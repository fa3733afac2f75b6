/*
 * Interns method names in a set whose growth leaves earlier strings, and pointers to them, in
 * place.
 */
#include "tastora/platform/core/Method.h"

#include <unordered_set>

namespace tastora {

const char* InternMethodName(const std::string& name) {
  if (name.empty()) return "";
  static std::unordered_set<std::string> names;
  return names.insert(name).first->c_str();
}

}  // namespace tastora
