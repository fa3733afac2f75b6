#include "apps/tastora/LayoutHints.h"

#include "tastora/platform/core/Exceptions.h"
#include "tastora/platform/core/SysUtils.h"
#include "tastora/platform/streaming/SafeSave.h"
#include "tastora/runtime/layouts/LayoutForms.h"

namespace tastora::tool {

void RefuseLayoutText(const std::string& fileName) {
  if (!FileExists(fileName)) return;
  TLayoutForm form = LayoutFormOf(LoadBytes(fileName));
  if (form == lfStream) return;
  throw Exception(fileName + " is the " + (form == lfJson ? "JSON" : "text") +
                  " form of a layout; compile it first: tastora compile " + fileName + " LAYOUT.kly");
}

}  // namespace tastora::tool
