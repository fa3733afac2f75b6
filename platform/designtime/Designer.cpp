/*
 * Turns published methods of the root's class into handlers for event properties; listing and
 * binding both demand that a method's type equal the event's.
 */
#include "tastora/platform/designtime/Designer.h"

#include "tastora/platform/core/Exceptions.h"
#include "tastora/platform/streaming/TypeInfo.h"

namespace tastora {

std::any IDesigner::CreateMethod(const std::string& name, const TPropInfo& event) {
  TComponent* root = Root();
  // No root counts as no method, so both end in the same EPropertyError.
  const TMethodInfo* method = root != nullptr ? FindMethodInfo(root->ClassType(), name) : nullptr;
  if (method == nullptr) throw EPropertyError("Method " + name + " does not exist");
  if (method->Type != event.EventType)
    throw EPropertyError("Method " + name + " does not fit event " + event.Name);
  return method->Bind(*root);
}

std::vector<std::string> IDesigner::GetMethods(const TPropInfo& event) const {
  std::vector<std::string> names;
  TComponent* root = Root();
  // Without a root the list is empty rather than an error.
  if (root == nullptr) return names;
  for (const TMethodInfo* method : GetMethodList(root->ClassType()))
    if (method->Type == event.EventType) names.push_back(method->Name);
  return names;
}

}  // namespace tastora
