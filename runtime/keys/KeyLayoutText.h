#pragma once
// The key layout stream as the text form file shows the Keys.Items data:
//
//   Keys.Items = (
//     0
//     'a'
//     ...
//     0)
//
// one value per line, in the record order of the stream. Layouts are kept
// and reviewed in this form and compiled back to layout files.

#include <string>

#include "tastora/platform/core/Export.h"
#include "tastora/platform/streaming/Filer.h"
#include "tastora/runtime/keys/KeyRecord.h"

TASTORA_API_BEGIN

namespace tastora {

/// Reads one key layout stream and returns its text, ending in a newline.
/// A stream that is no key layout raises EReadError telling the key and
/// value where it broke.
std::string KeyLayoutToText(TReader& reader);
/// The same for the bytes of a whole stream (a .kly file's content).
std::string KeyLayoutToText(const std::string& bytes);

/// Parses that text (with or without "Keys.Items =") into the bytes of the
/// key layout stream. Text that is no key layout raises EParserError with
/// the line.
std::string KeyLayoutFromText(const std::string& text);

}  // namespace tastora

TASTORA_API_END
