#pragma once

#include "tastora/platform/core/Component.h"
#include "tastora/platform/core/Export.h"
#include "tastora/platform/core/StringList.h"

TASTORA_API_BEGIN

namespace tastora {

/// The persistent face of a control's string list (a radio group's or a
/// combo box's Items): form files store the lines as the defined property
/// "Strings", a list of strings.
class TStringsProperty : public TPersistent {
  TASTORA_CLASS(TStringsProperty, TPersistent)
 public:
  explicit TStringsProperty(TStringList& list) : FList(list) {}

  TStringList& List() { return FList; }
  const TStringList& List() const { return FList; }

  void Assign(const TPersistent* source) override;
  void DefineProperties(TFiler& filer) override;

 private:
  TStringList& FList;
};

}  // namespace tastora

TASTORA_API_END
