/*
 * Tells a layout's form from its content and brings each form to the same stream bytes; the stream
 * form is parsed only as a check and returned unchanged.
 */
#include "tastora/runtime/layouts/LayoutForms.h"

#include "tastora/runtime/keys/KeyLayoutText.h"
#include "tastora/runtime/keys/KeyRecord.h"
#include "tastora/runtime/layouts/LayoutJson.h"

namespace tastora {

TLayoutForm LayoutFormOf(const std::string& content) {
  // Empty content passes both tests and counts as text.
  if (!content.empty() && content[0] == '\x01') return lfStream;
  return LooksLikeJson(content) ? lfJson : lfText;
}

std::string LayoutStreamOf(const std::string& content) {
  switch (LayoutFormOf(content)) {
    case lfStream:
      ReadKeyRecords(content);  // a broken file is refused here, with the key
      return content;
    case lfJson:
      return KeyLayoutFromJson(content);
    case lfText:
      break;
  }
  return KeyLayoutFromText(content);
}

}  // namespace tastora
