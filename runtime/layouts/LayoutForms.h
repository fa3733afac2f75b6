#pragma once
// The three forms of a layout: the layout file's bytes (the key layout
// stream), the text form of a form file's Keys.Items, and JSON.

#include <cstdint>
#include <string>

#include "tastora/platform/core/Export.h"

TASTORA_API_BEGIN

namespace tastora {

/// The forms a layout is kept in.
enum TLayoutForm : uint8_t {
  lfStream,  ///< a compiled layout file (.kly): the key layout stream
  lfText,    ///< the text form, as `tastora dump` writes it
  lfJson     ///< the JSON form
};

/// The form that content is in, told by its first bytes: 0x01 starts a
/// layout file, '{' JSON, anything else is taken for the text form.
TLayoutForm LayoutFormOf(const std::string& content);

/// The layout file's bytes of content in any form; the errors of the
/// readers name the line and the key.
std::string LayoutStreamOf(const std::string& content);

}  // namespace tastora

TASTORA_API_END
