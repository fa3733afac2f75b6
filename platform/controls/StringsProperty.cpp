/*
 * Copies and streams a string list that belongs to someone else, reached through the reference
 * FList. Writing is skipped for an empty list, so such a file holds no "Strings" entry.
 */
#include "tastora/platform/controls/StringsProperty.h"

#include "tastora/platform/streaming/Filer.h"

namespace tastora {

void TStringsProperty::Assign(const TPersistent* source) {
  if (Is<TStringsProperty>(source)) {
    // This copies the lines into the list behind the reference; the two objects stay bound to
    // their own lists.
    FList.Assign(static_cast<const TStringsProperty*>(source)->FList);
    return;
  }
  TPersistent::Assign(source);
}

void TStringsProperty::DefineProperties(TFiler& filer) {
  filer.DefineProperty(
      "Strings",
      [this](TReader& reader) {
        // Read into a copy: a list that breaks off leaves the items as they were.
        TStringList lines;
        // Lines carry no count, so the reader goes on until it meets the end mark that
        // WriteListEnd puts there.
        reader.ReadListBegin();
        while (!reader.EndOfList()) lines.Add(reader.ReadString());
        reader.ReadListEnd();
        FList.Assign(lines);
      },
      [this](TWriter& writer) {
        writer.WriteListBegin();
        for (const std::string& line : FList) writer.WriteString(line);
        writer.WriteListEnd();
      },
      FList.Count() > 0);
}

}  // namespace tastora
