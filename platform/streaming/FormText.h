#pragma once
// The text form of form files and its conversion to and from binary form
// streams, in the layout the platform's own form files have:
//
//   object Tastora1: TTastora
//     Left = 8
//     BevelOuter = bvRaised
//     Font.Style = [fsBold]
//     Keys.Items = (
//       0
//       'a'
//       ...)
//   end
//
// Objects nest with two spaces per level; "inherited" and "inline" stand
// for objects flagged so, "[N]" after the class for a child position.

#include <string>

#include "tastora/platform/core/Export.h"
#include "tastora/platform/streaming/Stream.h"

TASTORA_API_BEGIN

namespace tastora {

/// Converts the binary form stream at input's position (signature first)
/// to text. Bad data raises EReadError.
void ObjectBinaryToText(TStream& input, TStream& output);
/// Converts text to a binary form stream. Bad text raises EParserError
/// naming the line.
void ObjectTextToBinary(TStream& input, TStream& output);

std::string FormBinaryToText(const std::string& binary);
std::string FormTextToBinary(const std::string& text);

}  // namespace tastora

TASTORA_API_END
